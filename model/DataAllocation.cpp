#include "model/DataAllocation.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/CommonTools.h"
#include "model/TableDamage.h"

namespace fenmap::DataAllocation {

namespace {

using CommonTools::JoinStrings;

void Refresh(const std::function<void()>& refresh) {
    if (refresh) {
        refresh();
    }
}

void ShowOk(Dialogs& dialogs, const std::string& text) {
    dialogs.ShowMessage({Dialogs::kDefaultCaption, text, BoxIcon::None, BoxButtons::Ok});
}

BoxAnswer Ask(Dialogs& dialogs, const std::string& text, BoxButtons buttons) {
    return dialogs.ShowMessage({Dialogs::kDefaultCaption, text, BoxIcon::Question, buttons});
}

// Map layout: asks whether Room (B)'s width and height go along with its
// record, and copies them on Yes.
void OfferSizeCopy(GameData& game, Dialogs& dialogs, PointerArrayHandler& handler, uint32_t roomB) {
    if (Ask(dialogs, kCopySizeQuestion, BoxButtons::YesNo) != BoxAnswer::Yes) {
        return;
    }
    for (uint32_t k : {DataCategory::kWidthByte, DataCategory::kHeightByte}) {
        handler.SetTableByte(game.image, k, handler.TableByte(game.image, k, roomB));
    }
}

// Room (B) comes from a list of the Rooms; an id beyond them names no Room.
bool IsRoom(const GameData& game, uint32_t room) {
    return room < game.RoomCount();
}

// CPU address just past the used data of the handler's area.
uint16_t UsedEnd(const PointerArrayHandler& handler) {
    return static_cast<uint16_t>(handler.dataEdge - handler.FreeSpace);
}

// Every entry's record length, measured once for a whole operation. The
// operations keep every length as it was: joined entries take over an equal
// record, a removal only moves records, and only bytes that no record covers
// go.
std::vector<uint32_t> RecordLengths(const GameData& game, DataCategory category) {
    const uint32_t count = category.Handler(game).EntryCount();
    std::vector<uint32_t> lengths(count);
    for (uint32_t e = 0; e < count; ++e) {
        lengths[e] = category.RecordLength(game, e);
    }
    return lengths;
}

// Shows why command cannot work on category's damaged table (damage, when
// there is some); true when it is damaged, and then nothing is changed.
bool Refuse(Dialogs& dialogs, const std::optional<TableDamage>& damage, const char* command) {
    if (!damage) {
        return false;
    }
    dialogs.ShowMessage(
        {Dialogs::kDefaultCaption, damage->Message(command), BoxIcon::Stop, BoxButtons::Ok});
    return true;
}

// The commands that walk every record refuse any damage of the table.
bool RefuseDamaged(const GameData& game, Dialogs& dialogs, DataCategory category,
                   const char* command) {
    return Refuse(dialogs, TableDamage::Find(game, category), command);
}

// The commands that move the current Room's record refuse the table's own
// damage and that record's.
bool RefuseDamagedRecord(const GameData& game, Dialogs& dialogs, DataCategory category,
                         const char* command) {
    return Refuse(dialogs,
                  TableDamage::FindForRecord(game, category, category.Handler(game).current),
                  command);
}

// The entries of a table grouped by the bytes of their records (each of its
// length measured at the start), in entry order, so that Join identical data
// compares an entry only with those holding its bytes.
class RecordGroups {
  public:
    RecordGroups(const PointerArrayHandler& handler, const std::vector<uint32_t>& lengths)
        : handler_(handler), lengths_(lengths) {}

    // Reads every record again at its entry's pointer.
    void Read(const RomImage& image) {
        groups_.clear();
        std::vector<uint8_t> bytes;
        for (uint32_t e = 0; e < lengths_.size(); ++e) {
            if (lengths_[e] == 0) {
                continue;
            }
            handler_.ReadRecord(image, handler_.Pointer(image, 0, e), lengths_[e], bytes);
            groups_[std::string(bytes.begin(), bytes.end())].push_back(e);
        }
    }

    // The first entry after entry whose record holds bytes, or the entry
    // count when there is none.
    uint32_t Next(const std::string& bytes, uint32_t entry) const {
        const auto group = groups_.find(bytes);
        if (group == groups_.end()) {
            return static_cast<uint32_t>(lengths_.size());
        }
        const auto next = std::upper_bound(group->second.begin(), group->second.end(), entry);
        return next == group->second.end() ? static_cast<uint32_t>(lengths_.size()) : *next;
    }

  private:
    const PointerArrayHandler& handler_;
    const std::vector<uint32_t>& lengths_;
    std::unordered_map<std::string, std::vector<uint32_t>> groups_;
};

// True when a record other than entry's covers one of the length bytes from
// pointer on.
bool CoveredByOther(const GameData& game, const PointerArrayHandler& handler,
                    const std::vector<uint32_t>& lengths, uint32_t entry, uint16_t pointer,
                    uint32_t length) {
    for (uint32_t m = 0; m < lengths.size(); ++m) {
        const uint32_t start = handler.Pointer(game.image, 0, m);
        if (m != entry && lengths[m] != 0 && start < pointer + length &&
            pointer < start + lengths[m]) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string RemovedReport(uint32_t total, uint32_t chunks) {
    const auto count = static_cast<int32_t>(total);
    return JoinStrings(CommonTools::ToDecimalText(count), " ", "(0x", CommonTools::ToHexText(count),
                       ") bytes removed in ",
                       CommonTools::ToDecimalText(static_cast<int32_t>(chunks)), " chunks.");
}

std::string JoinMessage(const GameData& game, uint32_t i, uint32_t j) {
    const NameLists& names = game.resources.names;
    return JoinStrings("Room \"", names.RoomName(i), "\" and Room \"", names.RoomName(j),
                       "\" had identical data and has been joined to use the same data.");
}

void AllocateUniqueData(GameData& game, Dialogs& dialogs, DataCategory category,
                        const std::function<void()>& refresh) {
    game.image.NameEdit("Allocate unique data");
    PointerArrayHandler& handler = category.Handler(game);
    const std::vector<uint8_t> record = category.InitialRecord(game);
    const auto n = static_cast<int64_t>(record.size());
    // An unknown free space (-1) is too small as well.
    const bool made = handler.FreeSpace >= n;
    if (!made) {
        ShowOk(dialogs, kNotEnoughSpaceText);
    } else {
        handler.SetPointer(game.image, UsedEnd(handler));
        for (uint32_t k = 0; k < record.size(); ++k) {
            handler.SetDataByte(game.image, k, record[k]);
        }
        handler.FreeSpace -= static_cast<int32_t>(n);
        Refresh(refresh);
    }
    if (category.KeepsSizeInTable() && made) {
        handler.SetTableByte(game.image, DataCategory::kWidthByte, 3);
        handler.SetTableByte(game.image, DataCategory::kHeightByte, 1);
    }
    if (category.FeedsPatternMemory()) {
        game.LoadTileGroups();
    }
}

void DeleteData(GameData& game, Dialogs& dialogs, DataCategory category,
                const std::function<void()>& refresh) {
    game.image.NameEdit("Delete data");
    if (RefuseDamagedRecord(game, dialogs, category, "Delete data")) {
        return;
    }
    PointerArrayHandler& handler = category.Handler(game);
    const uint32_t current = handler.current;
    const uint32_t n = category.RecordLength(game, current);
    // A refused removal (unknown free space, or one the handler will not do
    // without corrupting data) leaves everything as it was: the Room keeps
    // its record, pointer and size.
    const bool removed = handler.RemoveBytes(game.image, 0, n) == PointerArrayHandler::kDone;
    if (removed && handler.Pointer(game.image) == UsedEnd(handler)) {
        // The record was the last one, so the pointer now points at free
        // space: share the next entry's record (going round) instead.
        const uint16_t pointer = handler.Pointer(game.image);
        const uint32_t count = handler.EntryCount();
        for (uint32_t t = 1; t <= count; ++t) {
            const uint16_t other = handler.Pointer(game.image, 0, (current + t) % count);
            if (other != pointer) {
                handler.SetPointer(game.image, other);
                break;
            }
        }
    }
    Refresh(refresh);
    if (category.KeepsSizeInTable() && removed) {
        handler.SetTableByte(game.image, DataCategory::kWidthByte, 0);
        handler.SetTableByte(game.image, DataCategory::kHeightByte, 0);
    }
    if (category.FeedsPatternMemory()) {
        game.LoadTileGroups();
    }
}

void SetPointerToRoom(GameData& game, Dialogs& dialogs, DataCategory category, uint32_t roomB,
                      const std::function<void()>& refresh) {
    game.image.NameEdit("Set pointer to Room (B)");
    if (!IsRoom(game, roomB)) {
        return;
    }
    PointerArrayHandler& handler = category.Handler(game);
    handler.SetPointer(game.image, handler.Pointer(game.image, 0, roomB));
    Refresh(refresh);
    if (category.KeepsSizeInTable()) {
        OfferSizeCopy(game, dialogs, handler, roomB);
    }
    if (category.FeedsPatternMemory()) {
        game.LoadTileGroups();
    }
}

namespace {

// Steps of Clone before the category's extra steps.
int32_t CloneRecord(GameData& game, Dialogs& dialogs, DataCategory category, uint32_t roomB,
                    const std::function<void()>& refresh) {
    PointerArrayHandler& handler = category.Handler(game);
    if (handler.Pointer(game.image, 0, roomB) == handler.Pointer(game.image)) {
        ShowOk(dialogs, kSamePointerText);
        return kCloneNothing;
    }
    const uint32_t lengthB = category.RecordLength(game, roomB);
    const uint32_t lengthA = category.RecordLength(game, handler.current);
    if (lengthA == 0 || lengthB == 0) {
        return kCloneNothing;
    }
    uint32_t n = lengthB;
    bool full = true;
    if (lengthA != lengthB) {
        const BoxAnswer answer = Ask(dialogs, kLengthsDifferQuestion, BoxButtons::YesNoCancel);
        if (answer == BoxAnswer::Yes) {
            if (lengthB < lengthA) {
                if (handler.RemoveBytes(game.image, 0, lengthA - lengthB) != 0) {
                    ShowOk(dialogs, kDeletionFailedText);
                    return kCloneNothing;
                }
            } else if (handler.InsertBlankBytes(game.image, 0, lengthB - lengthA) != 0) {
                ShowOk(dialogs, kInsertionFailedText);
                return kCloneNothing;
            }
        } else if (answer == BoxAnswer::No) {
            n = lengthA < lengthB ? lengthA : lengthB;
            full = false;
        } else {
            return kCloneNothing;
        }
    }
    for (uint32_t k = 0; k < n; ++k) {
        handler.SetDataByte(game.image, k, handler.DataByte(game.image, k, roomB));
    }
    Refresh(refresh);
    if (full) {
        return kCloneFull;
    }
    return lengthB > lengthA ? kClonePartialFromLonger : kClonePartialFromShorter;
}

}  // namespace

int32_t CloneDataOfRoom(GameData& game, Dialogs& dialogs, DataCategory category, uint32_t roomB,
                        const std::function<void()>& refresh) {
    game.image.NameEdit("Clone data of Room (B)");
    if (!IsRoom(game, roomB) ||
        RefuseDamagedRecord(game, dialogs, category, "Clone data of Room(B)")) {
        return kCloneNothing;
    }
    const int32_t result = CloneRecord(game, dialogs, category, roomB, refresh);
    if (category.KeepsSizeInTable() &&
        (result == kCloneFull || result == kClonePartialFromShorter)) {
        OfferSizeCopy(game, dialogs, category.Handler(game), roomB);
    }
    if (category.FeedsPatternMemory()) {
        game.RebuildPatternMemory();
    }
    return result;
}

void DeleteUnusedData(GameData& game, Dialogs& dialogs, DataCategory category,
                      const std::function<void()>& refresh) {
    game.image.NameEdit("Delete unused data");
    if (RefuseDamaged(game, dialogs, category, "Delete unused data")) {
        return;
    }
    PointerArrayHandler& handler = category.Handler(game);
    const uint32_t count = handler.EntryCount();
    uint32_t total = 0;
    uint32_t chunks = 0;
    const std::vector<uint32_t> lengths = RecordLengths(game, category);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t length = lengths[i];
        if (length == 0) {
            continue;
        }
        const uint16_t p = handler.Pointer(game.image, 0, i);
        const auto end = static_cast<uint16_t>(p + length);
        uint32_t next = 0x10000;
        bool gapFound = end < handler.dataEdge;
        // Going round the other entries: a record that starts at i's end, or
        // covers the byte after it (i lies inside it, or it starts inside i
        // and runs on past its end), stops the search; the nearest record
        // above the end bounds the gap.
        for (uint32_t j = (i + 1) % count; gapFound && j != i; j = (j + 1) % count) {
            const uint16_t q = handler.Pointer(game.image, 0, j);
            if (q == end || ((p >= q || (q > p && q < end)) && end < q + lengths[j])) {
                gapFound = false;
            } else if (q > end && q < next) {
                next = q;
            }
        }
        if (gapFound && next != 0x10000) {
            const uint32_t gap = next - end;
            // Only a removal that took place is counted: a refused one (such
            // as a gap reaching past the used data) changes nothing.
            if (handler.RemoveAt(game.image, end, gap) == PointerArrayHandler::kDone) {
                total += gap;
                ++chunks;
            }
        }
    }
    if (chunks == 0) {
        ShowOk(dialogs, kNoUnusedDataText);
    } else {
        ShowOk(dialogs, RemovedReport(total, chunks));
    }
    Refresh(refresh);
}

void JoinIdenticalData(GameData& game, Dialogs& dialogs, DataCategory category,
                       const std::function<void()>& refresh) {
    game.image.NameEdit("Join identical data");
    if (RefuseDamaged(game, dialogs, category, "Join identical data")) {
        return;
    }
    PointerArrayHandler& handler = category.Handler(game);
    const uint32_t count = handler.EntryCount();
    bool joined = false;
    const std::vector<uint32_t> lengths = RecordLengths(game, category);
    RecordGroups groups(handler, lengths);
    groups.Read(game.image);
    std::vector<uint8_t> record;
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const uint32_t length = lengths[i];
        if (length == 0) {
            continue;
        }
        // Entry i's bytes as they are before its joins; the later entries
        // whose record holds them are the candidates, in entry order.
        handler.ReadRecord(game.image, handler.Pointer(game.image, 0, i), length, record);
        const std::string bytes(record.begin(), record.end());
        for (uint32_t j = groups.Next(bytes, i); j < count; j = groups.Next(bytes, j)) {
            const uint16_t pointerJ = handler.Pointer(game.image, 0, j);
            if (pointerJ == handler.Pointer(game.image, 0, i)) {
                continue;
            }
            // The later entries that share j's record move to i's.
            for (uint32_t k = j + 1; k < count; ++k) {
                if (handler.Pointer(game.image, 0, k) == pointerJ) {
                    handler.SetPointer(game.image, handler.Pointer(game.image, 0, i), k);
                }
            }
            // j's bytes are removed unless another record still covers some
            // of them, or the handler refuses the removal; they then stay
            // where they are, unused by j, and sharing i's equal record is
            // sound either way.
            const bool removed =
                !CoveredByOther(game, handler, lengths, j, pointerJ, length) &&
                handler.RemoveBytes(game.image, 0, length, j) == PointerArrayHandler::kDone;
            handler.SetPointer(game.image, handler.Pointer(game.image, 0, i), j);
            ShowOk(dialogs, JoinMessage(game, i, j));
            joined = true;
            if (removed) {
                // The records behind the removal moved, and a record in the
                // free space above the used data reads other bytes now.
                groups.Read(game.image);
            }
        }
    }
    if (!joined) {
        ShowOk(dialogs, kNothingJoinedText);
    }
    Refresh(refresh);
}

void EditPointerField(GameData& game, DataCategory category, bool settingText,
                      const std::string& text, const std::function<void()>& refresh) {
    game.image.NameEdit("Edit pointer");
    if (settingText) {
        return;
    }
    PointerArrayHandler& handler = category.Handler(game);
    handler.SetPointer(game.image, static_cast<uint16_t>(CommonTools::ParseHex(text) & 0xFFFF));
    Refresh(refresh);
    if (category.FeedsPatternMemory()) {
        game.LoadTileGroups();
    }
}

}  // namespace fenmap::DataAllocation
