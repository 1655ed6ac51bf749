// Join identical data groups records by their contents; these tests hold it
// to the plain comparison of every pair of entries, and Delete unused data to
// the walk round every other entry, on the demo and on random tables full of
// equal, shared and overlapping records. On the random tables that are
// damaged, both refuse and change nothing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/AgreeingDialogs.h"
#include "model/DataAllocation.h"
#include "model/TableDamage.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using Kind = DataCategory::Kind;

// Notes the text of every box.
class NotingDialogs : public AgreeingDialogs {
  public:
    BoxAnswer ShowMessage(const MessageBoxRequest& box) override {
        texts.push_back(box.text);
        return AgreeingDialogs::ShowMessage(box);
    }
    std::vector<std::string> texts;
};

// The join as every pair of entries compared in turn: entry i against each
// later entry j, the later entries that shared j's pointer moved to i's, j's
// bytes removed unless another record covers them.
void JoinByPairs(GameData& game, Dialogs& dialogs, DataCategory category) {
    PointerArrayHandler& handler = category.Handler(game);
    const uint32_t count = handler.EntryCount();
    std::vector<uint32_t> lengths(count);
    for (uint32_t e = 0; e < count; ++e) {
        lengths[e] = category.RecordLength(game, e);
    }
    const auto overlapsOther = [&](uint32_t entry, uint16_t pointer, uint32_t length) {
        for (uint32_t m = 0; m < count; ++m) {
            const uint32_t start = handler.Pointer(game.image, 0, m);
            if (m != entry && start < pointer + length && lengths[m] != 0 &&
                pointer < start + lengths[m]) {
                return true;
            }
        }
        return false;
    };
    const auto show = [&](const std::string& text) {
        dialogs.ShowMessage({Dialogs::kDefaultCaption, text, BoxIcon::None, BoxButtons::Ok});
    };
    bool joined = false;
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const uint32_t length = lengths[i];
        if (length == 0) {
            continue;
        }
        const std::vector<uint8_t> record = [&] {
            std::vector<uint8_t> bytes(length);
            for (uint32_t k = 0; k < length; ++k) {
                bytes[k] = handler.DataByte(game.image, k, i);
            }
            return bytes;
        }();
        for (uint32_t j = i + 1; j < count; ++j) {
            const uint16_t pointerJ = handler.Pointer(game.image, 0, j);
            if (pointerJ == handler.Pointer(game.image, 0, i) || lengths[j] != length) {
                continue;
            }
            bool equal = true;
            for (uint32_t k = 0; k < length && equal; ++k) {
                equal = handler.DataByte(game.image, k, j) == record[k];
            }
            if (!equal) {
                continue;
            }
            for (uint32_t k = j + 1; k < count; ++k) {
                if (handler.Pointer(game.image, 0, k) == pointerJ) {
                    handler.SetPointer(game.image, handler.Pointer(game.image, 0, i), k);
                }
            }
            if (!overlapsOther(j, pointerJ, length)) {
                static_cast<void>(handler.RemoveBytes(game.image, 0, length, j));
            }
            handler.SetPointer(game.image, handler.Pointer(game.image, 0, i), j);
            show(DataAllocation::JoinMessage(game, i, j));
            joined = true;
        }
    }
    if (!joined) {
        show(DataAllocation::kNothingJoinedText);
    }
}

// Delete unused data as the walk round the other entries for every entry.
void DeleteUnusedByWalk(GameData& game, DataCategory category) {
    PointerArrayHandler& handler = category.Handler(game);
    const uint32_t count = handler.EntryCount();
    std::vector<uint32_t> lengths(count);
    for (uint32_t e = 0; e < count; ++e) {
        lengths[e] = category.RecordLength(game, e);
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (lengths[i] == 0) {
            continue;
        }
        const uint16_t p = handler.Pointer(game.image, 0, i);
        const auto end = static_cast<uint16_t>(p + lengths[i]);
        uint32_t next = 0x10000;
        bool gapFound = end < handler.dataEdge;
        for (uint32_t j = (i + 1) % count; gapFound && j != i; j = (j + 1) % count) {
            const uint16_t q = handler.Pointer(game.image, 0, j);
            if (q == end || ((p >= q || (q > p && q < end)) && end < q + lengths[j])) {
                gapFound = false;
            } else if (q > end && q < next) {
                next = q;
            }
        }
        if (gapFound && next != 0x10000) {
            static_cast<void>(handler.RemoveAt(game.image, end, next - end));
        }
    }
}

// Runs both joins on the same image and module and compares bytes, free
// space and boxes; returns the number of joins.
size_t ExpectSameJoins(GameData& game, DataCategory category) {
    const std::vector<uint8_t> bytes = game.image.bytes;
    const GameModule module = game.module;
    NotingDialogs pairs;
    JoinByPairs(game, pairs, category);
    const std::vector<uint8_t> pairsBytes = game.image.bytes;
    const int32_t pairsFree = category.Handler(game).FreeSpace;
    game.image.bytes = bytes;
    game.module = module;
    NotingDialogs grouped;
    DataAllocation::JoinIdenticalData(game, grouped, category, {});
    EXPECT_EQ(game.image.bytes, pairsBytes);
    EXPECT_EQ(category.Handler(game).FreeSpace, pairsFree);
    EXPECT_EQ(grouped.texts, pairs.texts);
    game.image.bytes = bytes;
    game.module = module;
    const bool none = pairs.texts == std::vector<std::string>{DataAllocation::kNothingJoinedText};
    return none ? 0 : pairs.texts.size();
}

// Runs both deletions on the same image and module and compares bytes and
// free space; returns whether anything was removed. The image is left as the
// deletion made it.
bool ExpectSameDeletion(GameData& game, DataCategory category) {
    const std::vector<uint8_t> bytes = game.image.bytes;
    const GameModule module = game.module;
    DeleteUnusedByWalk(game, category);
    const std::vector<uint8_t> walked = game.image.bytes;
    const int32_t walkedFree = category.Handler(game).FreeSpace;
    game.image.bytes = bytes;
    game.module = module;
    NotingDialogs dialogs;
    DataAllocation::DeleteUnusedData(game, dialogs, category, {});
    EXPECT_EQ(game.image.bytes, walked);
    EXPECT_EQ(category.Handler(game).FreeSpace, walkedFree);
    return walked != bytes;
}

// On a damaged table both commands show the damage's message alone and change
// nothing; false when the table is sound.
bool ExpectRefused(GameData& game, DataCategory category) {
    const std::optional<TableDamage> damage = TableDamage::Find(game, category);
    if (!damage) {
        return false;
    }
    const std::vector<uint8_t> bytes = game.image.bytes;
    const int32_t free = category.Handler(game).FreeSpace;
    using Command = void (*)(GameData&, Dialogs&, DataCategory, const std::function<void()>&);
    const std::pair<const char*, Command> commands[] = {
        {"Join identical data", DataAllocation::JoinIdenticalData},
        {"Delete unused data", DataAllocation::DeleteUnusedData},
    };
    for (const auto& [name, command] : commands) {
        NotingDialogs dialogs;
        command(game, dialogs, category, {});
        EXPECT_EQ(dialogs.texts, std::vector<std::string>{damage->Message(name)});
        EXPECT_EQ(game.image.bytes, bytes);
        EXPECT_EQ(category.Handler(game).FreeSpace, free);
    }
    return true;
}

TEST(JoinIdenticalDataTest, DemoJoinsAsComparingEveryPair) {
    test::CheckedDialogs loading;
    GameData game;
    if (!test::GameFolder::LoadDemo(game, loading, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "no demo game in " << FENMAP_DEMO_DIR;
    }
    // Every third Room's palette and tile allocation copied from Room 0's, so
    // that there is something to join.
    for (const Kind kind : {Kind::Palette, Kind::TileAllocation}) {
        const DataCategory category(kind);
        PointerArrayHandler& handler = category.Handler(game);
        const uint32_t length = category.RecordLength(game, 0);
        for (uint32_t room = 3; room < handler.EntryCount(); room += 3) {
            if (handler.Pointer(game.image, 0, room) == handler.Pointer(game.image, 0, 0)) {
                continue;
            }
            for (uint32_t k = 0; k < length; ++k) {
                game.image.WriteRomByte(handler.ToFileOffset(handler.Pointer(game.image, k, room)),
                                        handler.DataByte(game.image, k, 0));
            }
        }
    }
    size_t joins = 0;
    for (const DataCategory& category : DataCategory::All()) {
        SCOPED_TRACE(static_cast<int>(category.GetKind()));
        joins += ExpectSameJoins(game, category);
    }
    EXPECT_GT(joins, 0u);
}

// Delete unused data is held to the walk round every other entry as well.
// Random palettes and layouts from a pool of three contents, at random places
// of their areas (shared, overlapping and running into the free space), with
// layouts of random sizes (0 among them), and now and then an unknown free
// space.
TEST(JoinIdenticalDataTest, RandomTablesJoinAndDeleteAsWalkingEveryEntry) {
    std::mt19937 random(20240611);
    size_t joins = 0;
    size_t removals = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        GameData game;
        test::TinyGame::Configure(game, 64);
        const bool palettes = trial % 2 == 0;
        const DataCategory category(palettes ? Kind::Palette : Kind::MapLayout);
        PointerArrayHandler& handler = category.Handler(game);
        const uint16_t area = palettes ? test::TinyGame::kPaletteData : test::TinyGame::kLayoutData;
        const uint32_t slot = palettes ? 32 : 8;
        for (uint32_t room = 0; room < 64; ++room) {
            const auto pool = static_cast<uint8_t>(random() % 3);
            const uint32_t place = random() % 24;
            // One in four records starts half a slot on, overlapping others.
            const uint32_t half = random() % 4 == 0 ? slot / 2 : 0;
            const auto address = static_cast<uint16_t>(area + place * slot + half);
            std::vector<uint8_t> bytes(slot);
            for (uint32_t k = 0; k < slot; ++k) {
                bytes[k] = static_cast<uint8_t>(pool * 0x40 + (k & 7));
            }
            test::TinyGame::SetRecord(game, handler, room, address, bytes);
            if (!palettes) {
                handler.SetTableByte(game.image, DataCategory::kWidthByte,
                                     static_cast<uint8_t>(random() % 3), room);
                handler.SetTableByte(game.image, DataCategory::kHeightByte,
                                     static_cast<uint8_t>(1 + random() % 2), room);
            }
        }
        game.ComputeFreeSpace();
        if (trial % 7 == 3) {
            handler.SetFreeSpace(-1);
        }
        // Records that overlap or run into the free space do not make a
        // table damaged.
        ASSERT_FALSE(TableDamage::Find(game, category).has_value());
        joins += ExpectSameJoins(game, category);

        removals += ExpectSameDeletion(game, category);
    }
    EXPECT_GT(joins, 100u);
    EXPECT_GT(removals, 10u);
}

// Damaged palette tables whose words are not apart: one longer than the 32 KB
// it lies in, where every entry reads the same word as the entry 64 on (and
// one word falls on the first record), and one of stride 1, where every word
// shares a byte with the next, so that writing one pointer changes two. Both
// commands refuse them.
TEST(JoinIdenticalDataTest, TablesWhoseWordsRepeatOrOverlapAreRefused) {
    std::mt19937 random(20270102);
    size_t refused = 0;
    const DataCategory category(Kind::Palette);
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE(trial);
        GameData game;
        test::TinyGame::Configure(game, 64);
        PointerArrayHandler& handler = category.Handler(game);
        const bool repeating = trial % 2 == 0;
        // Records at eight places, four of one content and four of another,
        // those of the table of stride 1 overlapping in pairs.
        const std::vector<uint16_t> places =
            repeating ? std::vector<uint16_t>{0x8800, 0x8820, 0x8840, 0x8860,
                                              0x8880, 0x88A0, 0x88C0, 0x88E0}
                      : std::vector<uint16_t>{0x8888, 0x8889, 0x8988, 0x8989,
                                              0x8A8A, 0x8A8B, 0x8B8A, 0x8B8B};
        for (size_t p = 0; p < places.size(); ++p) {
            std::vector<uint8_t> bytes(33, static_cast<uint8_t>(p < 4 ? 0x11 : 0x22));
            if (random() % 3 == 0) {
                bytes[random() % 32] ^= 0x40;
            }
            test::TinyGame::WriteBytes(game, handler.ToFileOffset(places[p]), bytes);
        }
        if (repeating) {
            handler.tableStart = 0x1000;
            handler.stride = 0x200;
            handler.tableEdge = static_cast<uint16_t>(0x1000 + 100 * 0x200);
            for (uint32_t e = 0; e < handler.EntryCount(); ++e) {
                handler.SetPointer(game.image, places[random() % places.size()], e);
            }
        } else {
            handler.stride = 1;
            handler.tableEdge = static_cast<uint16_t>(handler.tableStart + 48);
            // Bytes of 0x88 and 0x89, or of 0x8A and 0x8B, make every word
            // one of the places.
            for (uint32_t e = 0; e <= handler.EntryCount(); ++e) {
                const auto base = static_cast<uint8_t>(e < 24 ? 0x88 : 0x8A);
                game.image.WriteRomByte(handler.EntryOffset(e),
                                        static_cast<uint8_t>(base + random() % 2));
            }
        }
        game.ComputeFreeSpace();
        if (trial % 4 == 1) {
            handler.SetFreeSpace(-1);
        }
        refused += ExpectRefused(game, category);
    }
    EXPECT_EQ(refused, 24u);
}

// Map Allocation lists from a pool of three contents: shared by several
// Rooms, starting inside other lists (sharing their tails), crossing the
// 16 KB window boundary at 0xC000, starting at odd addresses without an end
// mark (read round the whole address space), and in tables that lie inside
// the data area, where joins and removals move the pointers themselves.
TEST(JoinIdenticalDataTest, RandomMapAllocationTablesJoinAndDeleteAsWalkingEveryEntry) {
    std::mt19937 random(20240722);
    size_t joins = 0;
    size_t removals = 0;
    size_t endless = 0;
    size_t refused = 0;
    const DataCategory category(Kind::MapAllocation);
    for (int trial = 0; trial < 48; ++trial) {
        SCOPED_TRACE(trial);
        GameData game;
        test::TinyGame::Configure(game, 64);
        PointerArrayHandler& handler = category.Handler(game);
        const int variant = trial % 4;
        // 0: the area of the tiny game; 1: an area across 0xC000; 2: the
        // same with the window above 0xC000 in a bank apart, so that lists
        // read across it and removals across it are refused; 3: the table
        // inside the area.
        // Slot 31 of the areas across 0xC000 holds the bytes 0xBFFC to 0xC003.
        const bool across = variant == 1 || variant == 2;
        const uint16_t area = across ? 0xBF04 : test::TinyGame::kMapAllocData;
        handler.dataEdge = static_cast<uint16_t>(area + 0x200);
        if (variant == 2) {
            handler.banks[1] = 4;
        }
        // The table of variant 3 lies after the slots, an end mark after it;
        // one in six of its Rooms there points into the table, at a list of
        // pointers that every pointer write and every removal below changes.
        const auto table = static_cast<uint16_t>(area + 0x1E0);
        if (variant == 3) {
            handler.tableBank = 1;
            handler.tableStart = table;
            handler.tableEdge = static_cast<uint16_t>(table + 64 * 2);
            handler.dataEdge = static_cast<uint16_t>(table + 0xA0);
            test::TinyGame::WriteBytes(game, handler.ToFileOffset(table + 64 * 2), {0xFF, 0xFF});
        }
        // In every third table some lists start at odd addresses and have no
        // end mark. Their words then straddle those of the other lists, so
        // these tables keep each slot's list fixed and a gap after it: no
        // other bytes pair up into an end mark at odd addresses, and the
        // open lists run round the whole address space.
        const bool openTable = trial / 4 % 3 == 1;
        const uint32_t slot = openTable ? 10 : 8;
        std::vector<uint32_t> slotList(48);
        for (uint32_t& list : slotList) {
            list = random() % 12;
        }
        for (uint32_t room = 0; room < 64; ++room) {
            if (room > 0 && random() % 5 == 0) {
                handler.SetPointer(game.image, handler.Pointer(game.image, 0, random() % room),
                                   room);
                continue;
            }
            // One in four lists of the areas across 0xC000 lies in the slot
            // that the boundary cuts.
            const uint32_t place = across && random() % 4 == 0 ? 31 : random() % 48;
            const uint32_t list = openTable ? slotList[place] : random() % 12;
            const uint32_t pool = list % 3;
            const uint32_t words = list / 3;
            // Elsewhere one in eight lists starts a word on, inside another
            // list.
            const uint32_t shift = !openTable && random() % 8 == 0 ? 2 : 0;
            const bool open = openTable && random() % 6 == 0;
            const auto address =
                static_cast<uint16_t>(area + place * slot + shift + (open ? 1 : 0));
            std::vector<uint8_t> bytes;
            for (uint32_t w = 0; w < words; ++w) {
                bytes.push_back(static_cast<uint8_t>(pool * 0x40 + w));
                bytes.push_back(static_cast<uint8_t>(0x10 + pool));
            }
            if (!open) {
                bytes.insert(bytes.end(), {0xFF, 0xFF});
            }
            if (variant == 3 && random() % 6 == 0) {
                handler.SetPointer(game.image, static_cast<uint16_t>(table + 2 * (random() % 64)),
                                   room);
                continue;
            }
            test::TinyGame::SetRecord(game, handler, room, address, bytes);
        }
        for (uint32_t room = 0; room < 64; ++room) {
            endless += category.RecordLength(game, room) > 0x10000;
        }
        game.ComputeFreeSpace();
        if (trial % 7 == 3) {
            handler.SetFreeSpace(-1);
        }
        // Lists without end mark and tables inside the area are damaged.
        if (ExpectRefused(game, category)) {
            ++refused;
            continue;
        }
        joins += ExpectSameJoins(game, category);
        removals += ExpectSameDeletion(game, category);
    }
    EXPECT_GT(joins, 100u);
    EXPECT_GT(removals, 10u);
    EXPECT_GT(endless, 10u);
    EXPECT_GT(refused, 10u);
    EXPECT_LT(refused, 40u);
}

}  // namespace
}  // namespace fenmap
