#include "model/DataAllocation.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/CommonTools.h"
#include "model/IdenticalRecordIndex.h"
#include "model/RecordSpans.h"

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

// Every entry's record length, measured once for a whole operation: a Map
// allocation list may run to 0x10000 words, and measuring it again for every
// pair of entries made the searches below take minutes on a damaged image.
// The operations that use it keep every length as it was (joined entries take
// over an equal record; a removal only moves records, and only bytes that no
// record covers go).
std::vector<uint32_t> RecordLengths(const GameData& game, DataCategory category) {
    const PointerArrayHandler& handler = category.Handler(game);
    const uint32_t count = handler.EntryCount();
    std::vector<uint32_t> lengths(count);
    if (category.GetKind() != DataCategory::Kind::MapAllocation) {
        for (uint32_t e = 0; e < count; ++e) {
            lengths[e] = category.RecordLength(game, e);
        }
        return lengths;
    }
    // A Map Allocation list's length depends on its pointer alone, and lists
    // share their tails: all are counted at once, each address read once. A
    // damaged table holds thousands of lists without end mark.
    std::vector<uint16_t> pointers(count);
    for (uint32_t e = 0; e < count; ++e) {
        pointers[e] = handler.Pointer(game.image, 0, e);
    }
    const std::vector<uint32_t> words = game.ScreenCounts(pointers);
    for (uint32_t e = 0; e < count; ++e) {
        lengths[e] = 2 * words[e] + 2;
    }
    return lengths;
}

// The lists of MoveInWalkOrder, kept from one join to the next.
struct WalkLists {
    // 1 for an entry that waits, among the pending or in the heap.
    std::vector<uint8_t> queued;
    std::vector<uint32_t> pending;
    std::vector<uint32_t> touched;
    std::vector<uint32_t> touchedLater;
};

// Moves the entries in written (the later entries at pointerJ) to i's
// pointer on a table whose words overlap by a byte: in order, as a walk over
// every later entry would meet them, an entry whose word a write touched
// looked at again. written then names the entries written. The entries at
// pointerJ come in order; the touched ones that are not among them wait in a
// heap, each once.
void MoveInWalkOrder(GameData& game, const PointerArrayHandler& handler,
                     const IdenticalRecordIndex& index, uint32_t i, uint16_t pointerJ,
                     WalkLists& walk, std::vector<uint32_t>& written) {
    const uint32_t count = handler.EntryCount();
    if (!std::is_sorted(written.begin(), written.end())) {
        std::sort(written.begin(), written.end());
    }
    std::vector<uint32_t>& pending = walk.pending;
    std::vector<uint32_t>& touchedLater = walk.touchedLater;
    std::vector<uint8_t>& queued = walk.queued;
    pending.swap(written);
    written.clear();
    touchedLater.clear();
    for (const uint32_t k : pending) {
        queued[k] = 1;
    }
    uint16_t pointerI = handler.Pointer(game.image, 0, i);
    for (size_t next = 0; next < pending.size() || !touchedLater.empty();) {
        uint32_t k = 0;
        if (touchedLater.empty() ||
            (next < pending.size() && pending[next] < touchedLater.front())) {
            k = pending[next++];
        } else {
            std::pop_heap(touchedLater.begin(), touchedLater.end(), std::greater<>());
            k = touchedLater.back();
            touchedLater.pop_back();
        }
        queued[k] = 0;
        if (handler.Pointer(game.image, 0, k) != pointerJ) {
            continue;
        }
        handler.SetPointer(game.image, pointerI, k);
        written.push_back(k);
        index.Neighbours(k, walk.touched);
        for (const uint32_t e : walk.touched) {
            if (e == i) {
                pointerI = handler.Pointer(game.image, 0, i);  // i's word was touched
            }
            if (e > k && e < count && queued[e] == 0) {
                queued[e] = 1;
                touchedLater.push_back(e);
                std::push_heap(touchedLater.begin(), touchedLater.end(), std::greater<>());
            }
        }
    }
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

void DeleteData(GameData& game, Dialogs& /*dialogs*/, DataCategory category,
                const std::function<void()>& refresh) {
    game.image.NameEdit("Delete data");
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
    if (!IsRoom(game, roomB)) {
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
    PointerArrayHandler& handler = category.Handler(game);
    const uint32_t count = handler.EntryCount();
    uint32_t total = 0;
    uint32_t chunks = 0;
    const std::vector<uint32_t> lengths = RecordLengths(game, category);
    RecordSpans spans(handler, lengths);
    spans.Read(game.image);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t length = lengths[i];
        if (length == 0) {
            continue;
        }
        const uint16_t p = handler.Pointer(game.image, 0, i);
        const auto end = static_cast<uint16_t>(p + length);
        uint32_t next = 0x10000;
        bool gapFound = false;
        // Going round the other entries, a record that starts at i's end or
        // covers the byte after it (i lies inside it, or it starts inside i
        // and runs on past its end) stops the search, and the nearest record
        // above the end bounds the gap; the answer does not depend on the
        // order, so it comes from the records ordered by pointer.
        if (end < handler.dataEdge && count > 1) {
            const uint32_t limit = std::max<uint32_t>(uint32_t{p} + 1, end);
            gapFound = !spans.CoversEnd(i, end, limit);
            if (gapFound) {
                next = spans.NextAbove(i, end);
            }
        }
        if (gapFound && next != 0x10000) {
            const uint32_t gap = next - end;
            // Only a removal that took place is counted: a refused one (such
            // as a gap reaching past the used data) changes nothing.
            if (handler.RemoveAt(game.image, end, gap) == PointerArrayHandler::kDone) {
                total += gap;
                ++chunks;
                spans.Read(game.image);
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
    PointerArrayHandler& handler = category.Handler(game);
    const uint32_t count = handler.EntryCount();
    bool joined = false;
    std::vector<uint8_t> record;
    std::vector<uint8_t> other;
    std::vector<uint32_t> written;
    WalkLists walk;
    walk.queued.assign(count, 0);
    const std::vector<uint32_t> lengths = RecordLengths(game, category);
    // Entry i is compared only with the later entries whose record has the
    // same length and hash; the others cannot be equal. A table of thousands
    // of entries (a damaged table start) made comparing every pair take
    // minutes.
    IdenticalRecordIndex index(game.image, handler, lengths);
    for (uint32_t i = 0; i + 1 < count; ++i) {
        if (i > 0) {
            index.Retire(i - 1);
        }
        const uint32_t length = lengths[i];
        if (length == 0) {
            continue;
        }
        // Byte k of a record lies at its pointer plus k, as DataByte finds it.
        // Entry i's record is read when the first candidate turns up, before
        // any join changes the image: most entries have none, and a damaged
        // Map Allocation record is 128 KB long.
        bool read = false;
        const uint64_t key = index.Key(i);
        for (uint32_t j = index.Next(key, i, handler.Pointer(game.image, 0, i)); j < count;
             j = index.Next(key, j, handler.Pointer(game.image, 0, i))) {
            const uint16_t pointerJ = handler.Pointer(game.image, 0, j);
            if (pointerJ == handler.Pointer(game.image, 0, i) || lengths[j] != length) {
                continue;
            }
            if (!read) {
                IdenticalRecordIndex::ReadRecord(game.image, handler,
                                                 handler.Pointer(game.image, 0, i), length, record);
                read = true;
            }
            IdenticalRecordIndex::ReadRecord(game.image, handler, pointerJ, length, other);
            if (other != record) {
                continue;
            }
            // The later entries that share j's record move to i's. The index
            // names them at once; where writing one pointer can change
            // another, they are taken in walk order.
            if (index.EntriesAt(pointerJ, j, written)) {
                const uint16_t pointerI = handler.Pointer(game.image, 0, i);
                for (const uint32_t k : written) {
                    handler.SetPointer(game.image, pointerI, k);
                }
            } else {
                MoveInWalkOrder(game, handler, index, i, pointerJ, walk, written);
            }
            // j's bytes are removed unless another record still covers some
            // of them, or the handler refuses the removal; they then stay
            // where they are, unused by j, and sharing i's equal record is
            // sound either way. A removal the handler would refuse is not
            // looked at further.
            IdenticalRecordIndex::Removal removal;
            bool removed = false;
            if (handler.CanRemoveAt(handler.Pointer(game.image, 0, j), length) ==
                    PointerArrayHandler::kDone &&
                !index.CoveredByOther(j, pointerJ, length)) {
                removal.at = handler.Pointer(game.image, 0, j);
                removal.n = length;
                removal.behind = static_cast<uint16_t>(UsedEnd(handler) - removal.at);
                removed =
                    handler.RemoveBytes(game.image, 0, length, j) == PointerArrayHandler::kDone;
            }
            handler.SetPointer(game.image, handler.Pointer(game.image, 0, i), j);
            written.push_back(j);
            index.Update(removed ? &removal : nullptr, &written);
            ShowOk(dialogs, JoinMessage(game, i, j));
            joined = true;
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
