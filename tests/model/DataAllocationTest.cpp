/*
 * Tests the operations that allocate, delete, clone, re-point, compact and join the data records
 * which Rooms reach through pointer tables in a ROM image. The fixture builds a small game. A test
 * places records with SetRecord, has the free space computed or sets it by hand, selects the Room
 * to act on where one is needed, and scripts the dialog answers before it calls the operation. The
 * checks then compare pointers, record bytes, size bytes, free space and the shown boxes. The
 * Refresh callback logs when the page was refreshed, which lets the tests pin down the order of
 * refresh, questions and later writes.
 */
#include "model/DataAllocation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using namespace DataAllocation;
using test::TinyGame;
using Kind = DataCategory::Kind;

// Record lengths differ by category, and the addresses in the tests rest on them: a palette is 32
// bytes, a tile allocation 96, a map layout width times height of its Room, and a map allocation
// list runs up to and including its 0xFF 0xFF end marker.
const DataCategory kMapAllocation(Kind::MapAllocation);
const DataCategory kMapLayout(Kind::MapLayout);
const DataCategory kTileAllocation(Kind::TileAllocation);
const DataCategory kPalette(Kind::Palette);

// A palette whose bytes tell it apart: seed, seed + 1, ...
std::vector<uint8_t> Palette(uint8_t seed) {
    std::vector<uint8_t> bytes(32);
    for (uint32_t k = 0; k < 32; ++k) {
        bytes[k] = static_cast<uint8_t>(seed + k);
    }
    return bytes;
}

// Gives count rising bytes from first, wrapping at 256. The order makes a record that was shifted
// or cut by even one byte compare unequal.
std::vector<uint8_t> Sequence(uint8_t first, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint32_t k = 0; k < count; ++k) {
        bytes[k] = static_cast<uint8_t>(first + k);
    }
    return bytes;
}

class DataAllocationTest : public ::testing::Test {
  protected:
    // Tests that loop over cases call this again to rebuild the image in place, so handler
    // references taken earlier still refer to the same game object. It leaves refreshes,
    // dialogs.messages and boxesAtRefresh alone; a loop that checks those per case must reset them
    // itself.
    void SetUp() override { Configure(4); }

    void Configure(uint32_t rooms) {
        TinyGame::Configure(game, rooms);
        // Every VRAM load list is empty, so pattern memory holds only tiles.
        for (uint32_t r = 0; r < rooms + 2; ++r) {
            // The loop runs over two entries more than there are Rooms, and they all share one
            // list at kVramListData holding nothing but 0xFF.
            TinyGame::SetRecord(game, game.module.pahTileLoadType2, r, TinyGame::kVramListData,
                                {0xFF});
        }
    }

    // Allocate, delete, clone and the pointer edits take no target Room, so they work on the one
    // made current here. Call it after the records are in place, because selecting a Room also
    // loads pattern memory from its tile allocation.
    void Select(uint8_t room) {
        game.currentRoom = room;
        game.SelectRoom();
    }

    // The refresh callback: counts the calls and notes how many boxes had
    // been shown at each, plus whatever probe the test adds.
    std::function<void()> Refresh() {
        // The probe is looked up when the callback runs, not when it is created. It runs inside
        // the operation, so it sees the state between the steps before the refresh and those after
        // it.
        return [this] {
            ++refreshes;
            boxesAtRefresh.push_back(dialogs.messages.size());
            if (probe) {
                probe();
            }
        };
    }

    // Reads count bytes from a fixed address in the handler's bank, whatever the pointers say.
    // Tests use it for space that was freed or for an old record that no pointer reaches any more.
    std::vector<uint8_t> Bytes(const PointerArrayHandler& handler, uint16_t address,
                               uint32_t count) const {
        std::vector<uint8_t> out;
        for (uint32_t k = 0; k < count; ++k) {
            out.push_back(
                game.image.ReadRomByte(handler.ToFileOffset(static_cast<uint16_t>(address + k))));
        }
        return out;
    }
    // Follows the entry's pointer as it is now, so it finds a record that an operation has moved.
    // Compare with Bytes, which keeps looking at the same place.
    std::vector<uint8_t> Record(const PointerArrayHandler& handler, uint32_t entry,
                                uint32_t count) const {
        return Bytes(handler, handler.Pointer(game.image, 0, entry), count);
    }
    uint16_t PointerOf(const PointerArrayHandler& handler, uint32_t entry) const {
        return handler.Pointer(game.image, 0, entry);
    }
    // Width and height sit in tables 2 and 3 of the layout handler, indexed by Room and not by
    // record. Two Rooms sharing one layout address can therefore have different sizes and so
    // different record lengths.
    void SetSize(uint32_t room, uint8_t width, uint8_t height) {
        game.module.pahMapLayout.SetTableByte(game.image, 2, width, room);
        game.module.pahMapLayout.SetTableByte(game.image, 3, height, room);
    }
    std::pair<uint8_t, uint8_t> SizeOf(uint32_t room) const {
        return {game.module.pahMapLayout.TableByte(game.image, 2, room),
                game.module.pahMapLayout.TableByte(game.image, 3, room)};
    }

    static void ExpectBox(const MessageBoxRequest& box, const std::string& text, BoxIcon icon,
                          BoxButtons buttons) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, buttons);
    }
    void ExpectOkBoxes(const std::vector<std::string>& texts) {
        // The assertion leaves this helper when the counts differ, which keeps the loop from
        // indexing past the shown boxes. The calling test still goes on with its other checks.
        ASSERT_EQ(dialogs.messages.size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            ExpectBox(dialogs.messages[i], texts[i], BoxIcon::None, BoxButtons::Ok);
        }
    }

    GameData game;
    test::CheckedDialogs dialogs;
    int refreshes = 0;
    // Holds one number per refresh. For example {1} means a single refresh that came after the
    // first box, and {0, 1} two refreshes with one box shown between them.
    std::vector<size_t> boxesAtRefresh;
    // Usually captures locals of a test by reference, so it must not be run once those locals are
    // out of scope. Loops assign it anew for each case.
    std::function<void()> probe;
};

TEST_F(DataAllocationTest, AllocatePaletteNeedsTheWholeRecordFree) {
    const std::vector<uint8_t> defaultPalette = {0x0F, 0x30, 0x10, 0x00, 0x0F, 0x30, 0x10, 0x00,
                                                 0x0F, 0x30, 0x10, 0x00, 0x0F, 0x30, 0x10, 0x00,
                                                 0x0F, 0x36, 0x06, 0x0F, 0x0F, 0x20, 0x2A, 0x0F,
                                                 0x0F, 0x36, 0x15, 0x0F, 0x0F, 0x30, 0x21, 0x0F};
    struct Case {
        int32_t freeSpace;
        bool made;
    };
    // The cases sit at the limit of the 32-byte record: exactly 32 free bytes suffice, 31 do not,
    // and -1 stands for free space that is unknown and is refused as well.
    for (const Case c : {Case{32, true}, Case{31, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.freeSpace);
        SetUp();
        dialogs.messages.clear();
        refreshes = 0;
        PointerArrayHandler& pal = game.module.pahPal;
        // Room 2's record ends freeSpace bytes before the end of the area.
        const int32_t free = c.freeSpace < 0 ? 32 : c.freeSpace;
        // Free space is counted from the end of the highest record, so gaps lower down do not add
        // to it. With dataEdge 0x8C00 and free 32 the record starts at 0x8BC0 and ends at 0x8BE0,
        // where the new palette has to go.
        const auto last = static_cast<uint16_t>(pal.dataEdge - free - 32);
        TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x40));
        TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x60));
        TinyGame::SetRecord(game, pal, 2, last, Palette(0x80));
        TinyGame::SetRecord(game, pal, 3, 0x8800, Palette(0x40));
        game.ComputeFreeSpace();
        ASSERT_EQ(pal.FreeSpace, free);
        // Changes nothing for 32 and 31. For -1 it replaces the computed 32, so the refusal comes
        // from the unknown value and not from a lack of bytes.
        pal.SetFreeSpace(c.freeSpace);
        Select(1);
        const std::vector<uint8_t> before = game.image.bytes;
        if (!c.made) {
            // The wording is written out here, and so is checked itself; later tests pass the
            // constant kNotEnoughSpaceText.
            dialogs.ExpectMessage(
                "Not enough free space. Try \"Delete unused data\" or \"Join identical data\".");
        }

        AllocateUniqueData(game, dialogs, kPalette, Refresh());

        if (c.made) {
            // The new record starts right behind the highest used byte and here fills the area to
            // its very end.
            EXPECT_EQ(PointerOf(pal, 1), pal.dataEdge - 32);
            EXPECT_EQ(Record(pal, 1, 32), defaultPalette);
            EXPECT_EQ(pal.FreeSpace, 0);
            EXPECT_EQ(Bytes(pal, 0x8820, 32), Palette(0x60));  // the old record stays
            EXPECT_EQ(refreshes, 1);
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ExpectOkBoxes(
                {"Not enough free space. Try \"Delete unused data\" or \"Join identical data\"."});
            // A refusal must leave the whole image as it was, not just the pointer of the current
            // Room.
            EXPECT_EQ(game.image.bytes, before);
            EXPECT_EQ(pal.FreeSpace, c.freeSpace);
            EXPECT_EQ(refreshes, 0);
        }
    }
}

TEST_F(DataAllocationTest, AllocateMapAllocationGivesAListOfScreenZeroAlone) {
    game.module.mapAllocDataStart = 0x8640;
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    // Entries are 16-bit addresses with the low byte first: 0x40, 0x86 is 0x8640, the start of the
    // screen data set above. Two entries and the end marker make 6 bytes, so the free space begins
    // at 0x8006.
    TinyGame::SetRecord(game, lists, 0, 0x8000, {0x40, 0x86, 0x80, 0x86, 0xFF, 0xFF});
    game.ComputeFreeSpace();
    const int32_t free = lists.FreeSpace;
    Select(1);

    AllocateUniqueData(game, dialogs, kMapAllocation, Refresh());

    EXPECT_EQ(PointerOf(lists, 1), 0x8006);
    // The new list holds the address of the first screen and the end marker, 4 bytes in all, which
    // is also what RecordLength and the drop in free space must say.
    EXPECT_EQ(Record(lists, 1, 4), (std::vector<uint8_t>{0x40, 0x86, 0xFF, 0xFF}));
    EXPECT_EQ(game.ScreenCount(1), 1u);
    EXPECT_EQ(kMapAllocation.RecordLength(game, 1), 4u);
    EXPECT_EQ(lists.FreeSpace, free - 4);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DataAllocationTest, AllocateMapLayoutSetsItsSizeAfterTheRefresh) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 8));
    SetSize(0, 4, 2);
    SetSize(1, 5, 2);  // Room 1 points at 0x0000, below Room 0's record
    game.ComputeFreeSpace();
    // A layout of 4 by 2 takes 8 of the 0x400 bytes. Room 1's pointer lies below the area, so its
    // 5 by 2 size takes nothing from the free space.
    ASSERT_EQ(layouts.FreeSpace, 0x400 - 8);
    // Leftovers in the free space are overwritten by the new record.
    for (uint16_t k = 0; k < 4; ++k) {
        game.image.WriteRomByte(layouts.ToFileOffset(static_cast<uint16_t>(0x8408 + k)), 0x77);
    }
    Select(1);
    std::pair<uint8_t, uint8_t> sizeAtRefresh;
    // Reads the size during the refresh. It must still be the old 5 by 2 then, which proves that
    // the new size is written afterwards.
    probe = [&] { sizeAtRefresh = SizeOf(1); };

    AllocateUniqueData(game, dialogs, kMapLayout, Refresh());

    EXPECT_EQ(PointerOf(layouts, 1), 0x8408);
    // Three zero bytes replace the leftovers, while the fourth keeps 0x77, so exactly 3 by 1 bytes
    // were written and nothing beyond them.
    EXPECT_EQ(Bytes(layouts, 0x8408, 4), (std::vector<uint8_t>{0, 0, 0, 0x77}));
    EXPECT_EQ(sizeAtRefresh, std::make_pair(uint8_t{5}, uint8_t{2}));
    EXPECT_EQ(SizeOf(1), std::make_pair(uint8_t{3}, uint8_t{1}));
    EXPECT_EQ(layouts.FreeSpace, 0x400 - 11);

    // Without room the size stays as it was.
    layouts.SetFreeSpace(2);
    Select(2);
    SetSize(2, 6, 1);
    dialogs.ExpectMessage(kNotEnoughSpaceText);
    AllocateUniqueData(game, dialogs, kMapLayout, Refresh());
    EXPECT_EQ(SizeOf(2), std::make_pair(uint8_t{6}, uint8_t{1}));
    // Still the count from the first allocation, as the refused one does not refresh.
    EXPECT_EQ(refreshes, 1);
}

// Tile Allocation reloads the tile groups (Clone: the whole pattern memory)
// after the page has been refreshed, and Allocate does so even when it made
// nothing.
TEST_F(DataAllocationTest, TileAllocationReloadsPatternsAfterTheRefresh) {
    struct Case {
        const char* name;
        std::function<void()> run;
        // -2 is a marker of this table alone. It cannot be -1, which is itself a value of
        // FreeSpace.
        int32_t freeSpace;  // -2: as computed
        uint8_t group;      // the tile group Room 0 ends up with
        int refreshes;
    };
    const Case cases[] = {
        {"allocate", [this] { AllocateUniqueData(game, dialogs, kTileAllocation, Refresh()); }, -2,
         0, 1},
        {"allocate without room",
         [this] {
             dialogs.ExpectMessage(kNotEnoughSpaceText);
             AllocateUniqueData(game, dialogs, kTileAllocation, Refresh());
         },
         95, 1, 0},
        {"delete", [this] { DeleteData(game, dialogs, kTileAllocation, Refresh()); }, -2, 2, 1},
        {"set pointer", [this] { SetPointerToRoom(game, dialogs, kTileAllocation, 1, Refresh()); },
         -2, 2, 1},
        {"clone",
         [this] {
             EXPECT_EQ(CloneDataOfRoom(game, dialogs, kTileAllocation, 1, Refresh()), kCloneFull);
         },
         -2, 2, 1},
        {"pointer field",
         [this] { EditPointerField(game, kTileAllocation, false, "8c60", Refresh()); }, -2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        dialogs.messages.clear();
        PointerArrayHandler& allocation = game.module.pahTileLoad;
        // A record's bytes are numbers of tile groups. Room 0 uses group 1 and Room 1 group 2, so
        // the first pattern byte tells whose record is in use: 0x11 or 0x12, or 0x10 for a newly
        // made record of zeros.
        TinyGame::SetRecord(game, allocation, 0, 0x8C00, std::vector<uint8_t>(64, 1));
        TinyGame::SetRecord(game, allocation, 1, 0x8C60, std::vector<uint8_t>(64, 2));
        TinyGame::SetRecord(game, allocation, 2, 0x8C60, {});
        TinyGame::SetRecord(game, allocation, 3, 0x8C60, {});
        // Tile groups 0, 1, 2 of the first background bank, each filled with
        // 0x10 + its number.
        for (uint32_t g = 0; g < 3; ++g) {
            for (uint32_t i = 0; i < 64; ++i) {
                // A group is 64 bytes, so group g starts 64 * g bytes into the bank. The fill
                // value is what shows up in pattern memory.
                game.image.WriteRomByte(6 * 0x4000 + 64 * g + i + 16,
                                        static_cast<uint8_t>(0x10 + g));
            }
        }
        game.ComputeFreeSpace();
        if (c.freeSpace != -2) {
            allocation.SetFreeSpace(c.freeSpace);
        }
        Select(0);
        ASSERT_EQ(game.PatternMemory[0x1000], 0x11);
        // Overwrites the patterns that Select has just loaded with a value no group contains.
        // Whatever differs from 0xEE later was written by the operation.
        game.PatternMemory.fill(0xEE);
        std::optional<uint8_t> atRefresh;
        probe = [&] { atRefresh = game.PatternMemory[0x1000]; };

        c.run();

        EXPECT_EQ(refreshes, c.refreshes);
        // Without a refresh the probe never ran and atRefresh holds no value, so there is nothing
        // to compare.
        if (c.refreshes > 0) {
            EXPECT_EQ(atRefresh, uint8_t{0xEE});
        }
        // The first and the last byte of the upper half are checked, so a reload that stops early
        // would be noticed.
        EXPECT_EQ(game.PatternMemory[0x1000], 0x10 + c.group);
        EXPECT_EQ(game.PatternMemory[0x1FFF], 0x10 + c.group);
        // Only Clone rebuilds the sprite half as well.
        EXPECT_EQ(game.PatternMemory[0], std::string(c.name) == "clone" ? 0x00 : 0xEE);
    }
}

TEST_F(DataAllocationTest, DeleteLastRecordSharesTheNextDifferentRecordGoingRound) {
    PointerArrayHandler& pal = game.module.pahPal;
    // The records lie in another order than the Rooms: Room 1 first, then Room 0, then the one
    // shared by Rooms 2 and 3. A search in address order would thus give another result than one
    // in Room order.
    TinyGame::SetRecord(game, pal, 0, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 1, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 2, 0x8840, Palette(0x40));
    TinyGame::SetRecord(game, pal, 3, 0x8840, {});
    game.ComputeFreeSpace();
    ASSERT_EQ(pal.FreeSpace, 0x400 - 0x60);
    Select(2);

    DeleteData(game, dialogs, kPalette, Refresh());

    // Room 3 shares the removed record, so the search goes round to Room 0.
    EXPECT_EQ(PointerOf(pal, 2), 0x8820);
    // Room 3 is not re-pointed. Its pointer stays on 0x8840, which is now the first free byte,
    // because a deletion changes the pointer of the current Room alone.
    EXPECT_EQ(PointerOf(pal, 3), 0x8840);
    EXPECT_EQ(PointerOf(pal, 0), 0x8820);
    EXPECT_EQ(PointerOf(pal, 1), 0x8800);
    // The removed record was the last one, so nothing moves up and its 32 bytes are cleared.
    EXPECT_EQ(Bytes(pal, 0x8840, 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(Bytes(pal, 0x8800, 64), [] {
        std::vector<uint8_t> both = Palette(0x00);
        const std::vector<uint8_t> second = Palette(0x20);
        both.insert(both.end(), second.begin(), second.end());
        return both;
    }());
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x40);
    EXPECT_EQ(refreshes, 1);

    // When every Room shares the last record, the pointer stays.
    SetUp();
    for (uint32_t r = 0; r < 4; ++r) {
        TinyGame::SetRecord(game, pal, r, 0x8800, Palette(0x00));
    }
    game.ComputeFreeSpace();
    Select(1);
    DeleteData(game, dialogs, kPalette, Refresh());
    for (uint32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(PointerOf(pal, r), 0x8800);
    }
    // The bytes are removed even though no other record could take their place, so the whole area
    // counts as free while four pointers still lead to its start.
    EXPECT_EQ(pal.FreeSpace, 0x400);
}

TEST_F(DataAllocationTest, DeleteMiddleRecordSharesTheFollowingOne) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 2, 0x8840, Palette(0x40));
    TinyGame::SetRecord(game, pal, 3, 0x8800, {});
    game.ComputeFreeSpace();
    Select(0);

    DeleteData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(PointerOf(pal, 0), 0x8800);
    // Removing 32 bytes at 0x8800 moves the records behind them down by 32. Room 1's record lands
    // on 0x8800, so the unchanged pointers of Rooms 0 and 3 now read Room 1's palette.
    EXPECT_EQ(PointerOf(pal, 3), 0x8800);  // shared the removed record
    EXPECT_EQ(PointerOf(pal, 1), 0x8800);
    EXPECT_EQ(PointerOf(pal, 2), 0x8820);
    EXPECT_EQ(Record(pal, 0, 32), Palette(0x20));
    EXPECT_EQ(Record(pal, 2, 32), Palette(0x40));
    EXPECT_EQ(Bytes(pal, 0x8840, 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DataAllocationTest, DeleteMapLayoutClearsItsSizeAfterTheRefresh) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, {1, 2, 3});
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(10, 8));
    SetSize(0, 3, 1);
    SetSize(1, 4, 2);
    game.ComputeFreeSpace();
    Select(0);
    std::pair<uint8_t, uint8_t> sizeAtRefresh;
    probe = [&] { sizeAtRefresh = SizeOf(0); };

    DeleteData(game, dialogs, kMapLayout, Refresh());

    // At the refresh the size is still 3 by 1. It is cleared only after that, although the record
    // itself is already gone.
    EXPECT_EQ(sizeAtRefresh, std::make_pair(uint8_t{3}, uint8_t{1}));
    EXPECT_EQ(SizeOf(0), std::make_pair(uint8_t{0}, uint8_t{0}));
    // The 3 bytes of Room 0's layout are cut out and Room 1's record moves from 0x8403 to 0x8400.
    EXPECT_EQ(PointerOf(layouts, 1), 0x8400);
    EXPECT_EQ(Record(layouts, 1, 8), Sequence(10, 8));
    EXPECT_EQ(layouts.FreeSpace, 0x400 - 8);
}

// A removal the handler refuses leaves the Room as it was: no new pointer,
// no cleared size, though the page is refreshed.
TEST_F(DataAllocationTest, DeleteRefusedByTheHandlerChangesNothing) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    struct Case {
        const char* name;
        int32_t freeSpace;
    };
    // 0x400 - 0x06: the used data ends where Room 1's record starts, as if
    // that record lay in the free space.
    for (const Case c :
         {Case{"unknown free space", -1}, Case{"record past the used data", 0x3FA}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 6));
        TinyGame::SetRecord(game, layouts, 1, 0x8406, Sequence(20, 6));
        SetSize(0, 3, 2);
        SetSize(1, 3, 2);
        // Set by hand in place of ComputeFreeSpace, which would find the true value and let the
        // removal succeed.
        layouts.SetFreeSpace(c.freeSpace);
        Select(1);
        const std::vector<uint8_t> before = game.image.bytes;

        DeleteData(game, dialogs, kMapLayout, Refresh());

        EXPECT_EQ(game.image.bytes, before);
        EXPECT_EQ(layouts.FreeSpace, c.freeSpace);
        EXPECT_EQ(refreshes, 1);
    }
}

TEST_F(DataAllocationTest, CloneShortListIntoLongerOneAnsweringNoCopiesWhatFits) {
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    // The source list has one entry and is 4 bytes long, the destination has four entries and is
    // 10. The source lies lower in memory, so a change of the destination's length would not move
    // it.
    TinyGame::SetRecord(game, lists, 1, 0x8000, {0x40, 0x80, 0xFF, 0xFF});
    const std::vector<uint8_t> longer = {0x00, 0x80, 0x40, 0x80, 0x80,
                                         0x80, 0xC0, 0x80, 0xFF, 0xFF};
    TinyGame::SetRecord(game, lists, 0, 0x8004, longer);
    game.ComputeFreeSpace();
    Select(0);
    dialogs.ExpectMessage(kLengthsDifferQuestion, BoxAnswer::No);

    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapAllocation, 1, Refresh()),
              kClonePartialFromShorter);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectBox(dialogs.messages[0],
              "Source and Destination rooms doesn't have the same data lengths. \nDo you want to "
              "re-adjust Dest. data size by adding/removing bytes? \n(YES to adjust, NO to copy "
              "possible number of bytes without adjusting, CANCEL to not do anything.)",
              BoxIcon::Question, BoxButtons::YesNoCancel);
    // The first 4 bytes come from the source, the other 6 are the old ones. The end marker now
    // stands after the first entry, yet the record keeps its place and the bytes behind it.
    EXPECT_EQ(Record(lists, 0, 10),
              (std::vector<uint8_t>{0x40, 0x80, 0xFF, 0xFF, 0x80, 0x80, 0xC0, 0x80, 0xFF, 0xFF}));
    EXPECT_EQ(PointerOf(lists, 0), 0x8004);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DataAllocationTest, CloneLayoutAnsweringYesGrowsTheRecordThenAsksForTheSize) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    // The destination lies in front of the source here. Growing it from 3 to 10 bytes pushes the
    // source up before it is copied, so the copy has to read from the moved address.
    TinyGame::SetRecord(game, layouts, 0, 0x8400, {1, 2, 3});
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(10, 10));
    TinyGame::SetRecord(game, layouts, 2, 0x840D, {0x21, 0x22, 0x23});
    SetSize(0, 3, 1);
    SetSize(1, 5, 2);
    SetSize(2, 3, 1);
    game.ComputeFreeSpace();
    const int32_t free = layouts.FreeSpace;
    Select(0);
    dialogs.ExpectMessage(kLengthsDifferQuestion, BoxAnswer::Yes);
    dialogs.ExpectMessage(
        "Do you want to copy Width and Height bytes as well? (Recommended, specific to Map Layout "
        "data)",
        BoxAnswer::Yes);

    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapLayout, 1, Refresh()), kCloneFull);

    EXPECT_EQ(PointerOf(layouts, 0), 0x8400);
    EXPECT_EQ(Record(layouts, 0, 10), Sequence(10, 10));
    EXPECT_EQ(PointerOf(layouts, 1), 0x840A);  // moved up by the 7 inserted bytes
    EXPECT_EQ(Record(layouts, 1, 10), Sequence(10, 10));
    // Room 2's record lies behind the insertion too and moves by the same 7 bytes, from 0x840D to
    // 0x8414.
    EXPECT_EQ(PointerOf(layouts, 2), 0x8414);
    EXPECT_EQ(Record(layouts, 2, 3), (std::vector<uint8_t>{0x21, 0x22, 0x23}));
    EXPECT_EQ(layouts.FreeSpace, free - 7);
    EXPECT_EQ(SizeOf(0), std::make_pair(uint8_t{5}, uint8_t{2}));
    // The size question comes after the refresh.
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{1}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    ExpectBox(dialogs.messages[1], kCopySizeQuestion, BoxIcon::Question, BoxButtons::YesNo);
}

TEST_F(DataAllocationTest, CloneLayoutResultsDecideTheSizeQuestion) {
    struct Case {
        const char* name;
        // Sizes of the current Room 0 (a) and of the source Room 1 (b). Their products are the
        // lengths compared: 3 by 2 and 2 by 3 are both 6 bytes, so no length question comes
        // although the shapes differ.
        uint8_t aWidth, aHeight, bWidth, bHeight;
        std::optional<BoxAnswer> lengthAnswer;  // none: lengths are equal
        int32_t result;
        std::optional<BoxAnswer> sizeAnswer;  // none: no size question
        uint32_t copied;
    };
    const Case cases[] = {
        {"equal lengths", 3, 2, 2, 3, std::nullopt, kCloneFull, BoxAnswer::No, 6},
        {"shorter source", 4, 2, 3, 1, BoxAnswer::No, kClonePartialFromShorter, BoxAnswer::Yes, 3},
        {"longer source", 3, 1, 4, 2, BoxAnswer::No, kClonePartialFromLonger, std::nullopt, 3},
        {"cancel", 3, 1, 4, 2, BoxAnswer::Cancel, kCloneNothing, std::nullopt, 0},
    };
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        // Both Rooms get 8 bytes whatever their sizes, which is the largest product in the table.
        // Bytes beyond the copied length are thus known and can be checked as unchanged.
        TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 8));
        TinyGame::SetRecord(game, layouts, 1, 0x8408, Sequence(0x50, 8));
        SetSize(0, c.aWidth, c.aHeight);
        SetSize(1, c.bWidth, c.bHeight);
        game.ComputeFreeSpace();
        Select(0);
        if (c.lengthAnswer) {
            dialogs.ExpectMessage(kLengthsDifferQuestion, *c.lengthAnswer);
        }
        if (c.sizeAnswer) {
            dialogs.ExpectMessage(kCopySizeQuestion, *c.sizeAnswer);
        }

        EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapLayout, 1, Refresh()), c.result);

        std::vector<uint8_t> expected = Sequence(1, 8);
        for (uint32_t k = 0; k < c.copied; ++k) {
            expected[k] = static_cast<uint8_t>(0x50 + k);
        }
        EXPECT_EQ(Bytes(layouts, 0x8400, 8), expected);
        EXPECT_EQ(PointerOf(layouts, 1), 0x8408);
        // An empty optional compares unequal to Yes, so the cases without a size question count as
        // not copied.
        const bool sizeCopied = c.sizeAnswer == BoxAnswer::Yes;
        EXPECT_EQ(SizeOf(0), sizeCopied ? std::make_pair(c.bWidth, c.bHeight)
                                        : std::make_pair(c.aWidth, c.aHeight));
        EXPECT_EQ(refreshes, c.result == kCloneNothing ? 0 : 1);
        // A scripted question that was never asked would be caught here, beside the comparison of
        // results.
        EXPECT_TRUE(dialogs.AllExpectationsMet());
    }
}

TEST_F(DataAllocationTest, CloneStopsForASharedRecordOrAnEmptyOne) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0));
    TinyGame::SetRecord(game, pal, 2, 0x8800, {});
    game.ComputeFreeSpace();
    Select(0);
    dialogs.ExpectMessage("Rooms have the same pointer! Copying is pointless!");
    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kPalette, 2, Refresh()), kCloneNothing);
    ExpectOkBoxes({"Rooms have the same pointer! Copying is pointless!"});

    // A layout of width 0 has no bytes to copy: no question, no refresh.
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 3));
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(9, 3));
    SetSize(0, 3, 1);
    // The length is width times height, so 0 by 1 gives 0 bytes even though the pointer leads to
    // real data.
    SetSize(1, 0, 1);
    game.ComputeFreeSpace();
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapLayout, 1, Refresh()), kCloneNothing);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(refreshes, 0);
    // The one message is from the palette attempt above; the empty layout adds none.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(DataAllocationTest, CloneAbortsWhenTheAdjustmentFails) {
    struct Case {
        const char* name;
        std::vector<uint8_t> current;  // Room 0's list, the last record
        int32_t freeSpace;
        const char* failure;
    };
    const Case cases[] = {
        // Room 1's list is 4 bytes; growing the 2-byte list needs 2, only 1 is free.
        {"insertion",
         {0xFF, 0xFF},
         1,
         "Insertion failed. (Likely not enough free space). Copying aborted."},
        // The used data is taken to end 3 bytes into the 8-byte list, so the
        // 4 bytes to remove do not all lie in it.
        {"removal",
         {0x00, 0x80, 0x40, 0x80, 0x80, 0x80, 0xFF, 0xFF},
         0x400 - 7,
         "Deletion failed. Copying aborted."},
    };
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        dialogs.messages.clear();
        TinyGame::SetRecord(game, lists, 1, 0x8000, {0x40, 0x80, 0xFF, 0xFF});
        TinyGame::SetRecord(game, lists, 0, 0x8004, c.current);
        // The free space is set by hand to bring about the failure. The area starts at 0x8000, so
        // 0x400 - 7 puts the end of the used data at 0x8007, inside the list that runs from 0x8004
        // to 0x800B.
        lists.SetFreeSpace(c.freeSpace);
        Select(0);
        const std::vector<uint8_t> before = game.image.bytes;
        dialogs.ExpectMessage(kLengthsDifferQuestion, BoxAnswer::Yes);
        dialogs.ExpectMessage(c.failure);

        EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapAllocation, 1, Refresh()), kCloneNothing);

        ASSERT_EQ(dialogs.messages.size(), 2u);
        ExpectBox(dialogs.messages[1], c.failure, BoxIcon::None, BoxButtons::Ok);
        // The adjustment comes before the copy, and when it fails not a single source byte may
        // have been written.
        EXPECT_EQ(game.image.bytes, before);
        EXPECT_EQ(lists.FreeSpace, c.freeSpace);
        EXPECT_EQ(refreshes, 0);
    }
}

TEST_F(DataAllocationTest, SetPointerSharesRoomBRecord) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 3));
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(9, 8));
    SetSize(0, 3, 1);
    SetSize(1, 4, 2);
    game.ComputeFreeSpace();
    Select(0);
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
        // Puts the current Room back on its own record, so that the second round has a pointer to
        // change again.
        layouts.SetPointer(game.image, 0x8400);
        dialogs.ExpectMessage(kCopySizeQuestion, answer);
        SetPointerToRoom(game, dialogs, kMapLayout, 1, Refresh());
        EXPECT_EQ(PointerOf(layouts, 0), 0x8403);
        // The No round comes first and leaves 3 by 1, so the Yes round starts from the original
        // size. With the order reversed, 4 by 2 would already be in place when No is tested.
        EXPECT_EQ(SizeOf(0), answer == BoxAnswer::Yes ? std::make_pair(uint8_t{4}, uint8_t{2})
                                                      : std::make_pair(uint8_t{3}, uint8_t{1}));
    }
    // Both questions came after their refresh.
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{0, 1}));

    // Other categories ask nothing; an id beyond the Rooms names no Room.
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 3, 0x8860, Palette(3));
    SetPointerToRoom(game, dialogs, kPalette, 3, Refresh());
    EXPECT_EQ(PointerOf(pal, 0), 0x8860);
    const std::vector<uint8_t> before = game.image.bytes;
    // With four Rooms the valid ids are 0 to 3, so 4 is the first one outside. Both calls must
    // return without touching the image or refreshing.
    SetPointerToRoom(game, dialogs, kPalette, 4, Refresh());
    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kPalette, 4, Refresh()), kCloneNothing);
    EXPECT_EQ(game.image.bytes, before);
    // Two layout changes and one palette change refreshed; the two calls with id 4 did not.
    EXPECT_EQ(refreshes, 3);
}

TEST_F(DataAllocationTest, DeleteUnusedDataSqueezesTheGapBetweenTwoRecords) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    // Room 0's palette ends at 0x8820, so the 16 bytes up to 0x8830 belong to no record.
    TinyGame::SetRecord(game, pal, 1, 0x8830, Palette(0x30));
    TinyGame::SetRecord(game, pal, 2, 0x8800, {});
    TinyGame::SetRecord(game, pal, 3, 0x8830, {});
    game.ComputeFreeSpace();
    const int32_t free = pal.FreeSpace;
    dialogs.ExpectMessage("16 (0x10) bytes removed in 1 chunks.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    ExpectOkBoxes({"16 (0x10) bytes removed in 1 chunks."});
    EXPECT_EQ(PointerOf(pal, 1), 0x8820);
    // Room 3 shares the moved record, and its pointer has to follow or it would read 16 bytes too
    // far in.
    EXPECT_EQ(PointerOf(pal, 3), 0x8820);
    EXPECT_EQ(Record(pal, 1, 32), Palette(0x30));
    EXPECT_EQ(Record(pal, 0, 32), Palette(0x00));
    EXPECT_EQ(pal.FreeSpace, free + 16);
    // The space gained appears at the end of the used data and is cleared there.
    EXPECT_EQ(Bytes(pal, 0x8840, 16), std::vector<uint8_t>(16, 0));
    // The report is shown before the refresh, unlike the size question of a cloned layout.
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{1}));
}

TEST_F(DataAllocationTest, DeleteUnusedDataReportsEveryChunk) {
    PointerArrayHandler& pal = game.module.pahPal;
    // Room 3's record follows Room 0's directly; then gaps of 20 and 17
    // bytes, the later record being examined after the first removal has
    // moved it.
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 3, 0x8820, Palette(0xC0));
    TinyGame::SetRecord(game, pal, 1, 0x8854, Palette(0x40));
    // Room 1's record ends at 0x8874, which leaves 17 bytes up to 0x8885. After the first 20 bytes
    // are gone this record stands at 0x8871, so the second gap must be worked out from the
    // pointers as they are then.
    TinyGame::SetRecord(game, pal, 2, 0x8885, Palette(0x80));
    game.ComputeFreeSpace();
    dialogs.ExpectMessage("37 (0x25) bytes removed in 2 chunks.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(RemovedReport(37, 2), "37 (0x25) bytes removed in 2 chunks.");
    // Listed by Room, while in memory the order is Rooms 0, 3, 1, 2, packed in steps of 0x20.
    const uint16_t address[4] = {0x8800, 0x8840, 0x8860, 0x8820};
    const uint8_t seed[4] = {0x00, 0x40, 0x80, 0xC0};
    for (uint32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(PointerOf(pal, r), address[r]) << r;
        EXPECT_EQ(Record(pal, r, 32), Palette(seed[r])) << r;
    }
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x80);
}

// Bytes after a record are no gap while another record covers them: the
// short layout lies inside a longer one starting at the same address.
TEST_F(DataAllocationTest, DeleteUnusedDataKeepsBytesOfAnEnclosingRecord) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 6));
    TinyGame::SetRecord(game, layouts, 1, 0x8400, {});
    TinyGame::SetRecord(game, layouts, 2, 0x8406, Sequence(0x40, 3));
    // Room 0's 3 by 1 layout ends at 0x8403, but Room 1 reads 6 bytes from the same start. The
    // bytes up to 0x8406 are in use, and Room 2 follows without a gap.
    SetSize(0, 3, 1);
    SetSize(1, 3, 2);
    SetSize(2, 3, 1);
    game.ComputeFreeSpace();
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage("No unused data found between normal data.");

    DeleteUnusedData(game, dialogs, kMapLayout, Refresh());

    ExpectOkBoxes({"No unused data found between normal data."});
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(refreshes, 1);
}

// A record that starts inside another and runs on past its end covers the
// bytes after it too; only the bytes after the overlapping record are a gap.
TEST_F(DataAllocationTest, DeleteUnusedDataKeepsBytesOfAnOverlappingRecord) {
    PointerArrayHandler& pal = game.module.pahPal;
    // Writes 0x30 bytes at once to cover both records: Room 0 reads 0x8800 to 0x881F and Room 1
    // reads 0x8810 to 0x882F. The gap is therefore the 16 bytes from 0x8830, not the 32 from
    // 0x8820.
    TinyGame::SetRecord(game, pal, 0, 0x8800, Sequence(0, 0x30));
    TinyGame::SetRecord(game, pal, 1, 0x8810, {});
    TinyGame::SetRecord(game, pal, 2, 0x8840, Palette(0x80));
    TinyGame::SetRecord(game, pal, 3, 0x8840, {});
    game.ComputeFreeSpace();
    dialogs.ExpectMessage("16 (0x10) bytes removed in 1 chunks.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(Record(pal, 0, 32), Sequence(0, 32));
    EXPECT_EQ(Record(pal, 1, 32), Sequence(0x10, 32));
    EXPECT_EQ(PointerOf(pal, 2), 0x8830);
    EXPECT_EQ(Record(pal, 2, 32), Palette(0x80));
}

// A gap that the handler will not remove (here the next record lies past the
// used data) is neither removed nor counted.
TEST_F(DataAllocationTest, DeleteUnusedDataCountsOnlyRemovedBytes) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 2, 0x8860, Palette(0x60));
    TinyGame::SetRecord(game, pal, 3, 0x8800, {});
    // The used data is taken to end at 0x8840, so the 32 bytes in front of Room 2's record at
    // 0x8860 lie in the free space.
    pal.SetFreeSpace(0x400 - 0x40);
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage("No unused data found between normal data.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x40);
}

TEST_F(DataAllocationTest, JoinEqualPalettesToTheLowestRoom) {
    Configure(8);
    PointerArrayHandler& pal = game.module.pahPal;
    // Records packed from 0x8800 in Room order; Rooms 1, 4 and 6 are equal,
    // Room 2 already shares Room 1's record and Room 7 shares Room 6's.
    const uint16_t address[8] = {0x8800, 0x8820, 0x8820, 0x8840, 0x8860, 0x8880, 0x88A0, 0x88A0};
    const uint8_t seed[8] = {0x00, 0x20, 0x20, 0x40, 0x20, 0x80, 0x20, 0x20};
    for (uint32_t r = 0; r < 8; ++r) {
        TinyGame::SetRecord(game, pal, r, address[r], Palette(seed[r]));
    }
    game.ComputeFreeSpace();
    ASSERT_EQ(pal.FreeSpace, 0x400 - 0xC0);
    const std::string first =
        "Room \"Room 1\" and Room \"Room 4\" had identical data and has been joined to use the "
        "same data.";
    const std::string second =
        "Room \"Room 1\" and Room \"Room 6\" had identical data and has been joined to use the "
        "same data.";
    // Room 2 gets no message because it already has Room 1's pointer, and Room 7 none because it
    // moves along with Room 6.
    dialogs.ExpectMessage(first);
    dialogs.ExpectMessage(second);

    JoinIdenticalData(game, dialogs, kPalette, Refresh());

    ExpectOkBoxes({first, second});
    EXPECT_EQ(JoinMessage(game, 1, 4), first);
    // The later equal records are dropped and their Rooms take the pointer of the lowest one. Room
    // 7 must be moved too, since the record it shared with Room 6 no longer exists.
    for (uint32_t r : {1u, 2u, 4u, 6u, 7u}) {
        EXPECT_EQ(PointerOf(pal, r), 0x8820) << r;
    }
    EXPECT_EQ(PointerOf(pal, 0), 0x8800);
    EXPECT_EQ(PointerOf(pal, 3), 0x8840);
    // Removing Room 4's record brings Room 5's down from 0x8880 to 0x8860. Room 6's comes down to
    // 0x8880 as well, so the second removal happens at an address that differs from the one first
    // written.
    EXPECT_EQ(PointerOf(pal, 5), 0x8860);
    for (uint32_t r = 0; r < 8; ++r) {
        EXPECT_EQ(Record(pal, r, 32), Palette(seed[r])) << r;
    }
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x80);
    EXPECT_EQ(Bytes(pal, 0x8880, 64), std::vector<uint8_t>(64, 0));
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{2}));
}

TEST_F(DataAllocationTest, JoinReportsWhenNothingIsEqual) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 2, 0x8800, {});  // equal, but already shared
    // Differs from Room 1's palette in its first byte already, so Room 0 and Room 2 are the sole
    // equal pair, and they have one pointer.
    TinyGame::SetRecord(game, pal, 3, 0x8840, Palette(0x21));
    game.ComputeFreeSpace();
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage("Found no identical Rooms with different pointers.");

    JoinIdenticalData(game, dialogs, kPalette, Refresh());

    ExpectOkBoxes({"Found no identical Rooms with different pointers."});
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(refreshes, 1);
}

// When j's bytes cannot be removed (other records still cover some of them,
// or the handler refuses), the Rooms are joined by their pointers alone and
// every record keeps its contents.
TEST_F(DataAllocationTest, JoinWithoutRemovalKeepsEveryRecord) {
    struct Case {
        const char* name;
        uint16_t second;  // Room 1's all-zero record
        bool unknownFreeSpace;
    };
    const Case cases[] = {
        {"overlapping records", 0x8C10, false},
        {"unknown free space", 0x8C60, true},
    };
    PointerArrayHandler& allocation = game.module.pahTileLoad;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        TinyGame::SetRecord(game, allocation, 0, 0x8C00, std::vector<uint8_t>(96, 0));
        TinyGame::SetRecord(game, allocation, 1, c.second, std::vector<uint8_t>(96, 0));
        // Room 2's record follows Room 1's.
        const auto third = static_cast<uint16_t>(c.second + 96);
        TinyGame::SetRecord(game, allocation, 2, third, Sequence(1, 96));
        TinyGame::SetRecord(game, allocation, 3, third, {});
        game.ComputeFreeSpace();
        if (c.unknownFreeSpace) {
            // Applied after the computation, so the records are laid out normally and just the
            // free space is unknown.
            allocation.SetFreeSpace(-1);
        }
        const int32_t free = allocation.FreeSpace;
        dialogs.ExpectMessage(JoinMessage(game, 0, 1));

        JoinIdenticalData(game, dialogs, kTileAllocation, Refresh());

        // The join still succeeds by pointer, and the message is the same as when the bytes are
        // removed.
        EXPECT_EQ(PointerOf(allocation, 1), 0x8C00);
        EXPECT_EQ(Record(allocation, 0, 96), std::vector<uint8_t>(96, 0));
        EXPECT_EQ(PointerOf(allocation, 2), third);
        EXPECT_EQ(Record(allocation, 2, 96), Sequence(1, 96));
        EXPECT_EQ(allocation.FreeSpace, free);
    }
}

TEST_F(DataAllocationTest, PointerFieldEditSetsTheTypedPointer) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 1, 0x8800, Palette(0));
    game.ComputeFreeSpace();
    Select(1);
    struct Case {
        bool settingText;
        const char* text;
        uint16_t pointer;
        int refreshes;
    };
    // The cases build on each other, as nothing is reset between them: the pointer and the number
    // of refreshes carry over from one row to the next. The text is read as hexadecimal, so "8"
    // gives 0x0008.
    const Case cases[] = {
        {true, "8123", 0x8800, 0},  // the program's own text changes nothing
        {false, "8", 0x0008, 1},      {false, "8010", 0x8010, 2},
        {false, "1c8010", 0x8010, 3},  // only the low 16 bits
        {false, "", 0x0000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EditPointerField(game, kPalette, c.settingText, c.text, Refresh());
        EXPECT_EQ(PointerOf(pal, 1), c.pointer);
        // Room 0 is not current and never had a pointer set, so a changed value here would mean
        // that the edit reached the wrong entry.
        EXPECT_EQ(PointerOf(pal, 0), 0x0000);
        EXPECT_EQ(refreshes, c.refreshes);
    }
}

}  // namespace
}  // namespace fenmap
