#include "model/IdenticalRecordIndex.h"

#include <utility>

#include <algorithm>
#include <array>
#include <cstring>

namespace fenmap {

namespace {

// Size of a CPU window of the bank map.
constexpr uint32_t kWindow = 0x4000;

// Calls visit(k, offset, run) for every run of the record at pointer that
// lies in one 16 KB window, where the file offsets follow each other: bytes k
// to k + run - 1 of the record start at file offset offset.
template <typename Visit>
void ForEachRun(const PointerArrayHandler& handler, uint16_t pointer, uint32_t length,
                Visit visit) {
    for (uint32_t k = 0; k < length;) {
        const auto address = static_cast<uint16_t>(pointer + k);
        const uint32_t run = std::min<uint32_t>(length - k, kWindow - (address & (kWindow - 1)));
        visit(k, handler.ToFileOffset(address), run);
        k += run;
    }
}

bool Overlap(uint32_t lowA, uint32_t highA, uint32_t lowB, uint32_t highB) {
    return lowA <= highB && lowB <= highA;
}

// Sorts slot numbers (below 2^24), in three passes of a byte when there
// are many: the entries a join writes on a table longer than 32 KB come by
// entry, their words by file offset in a few interleaved runs.
void SortSlots(std::vector<uint32_t>& slots, std::vector<uint32_t>& spare) {
    if (std::is_sorted(slots.begin(), slots.end())) {
        return;
    }
    if (slots.size() < 256) {
        std::sort(slots.begin(), slots.end());
        return;
    }
    spare.resize(slots.size());
    for (const uint32_t shift : {0u, 8u, 16u}) {
        std::array<uint32_t, 257> start{};
        for (const uint32_t s : slots) {
            ++start[((s >> shift) & 0xFFu) + 1];
        }
        for (size_t d = 1; d < start.size(); ++d) {
            start[d] += start[d - 1];
        }
        for (const uint32_t s : slots) {
            spare[start[(s >> shift) & 0xFFu]++] = s;
        }
        slots.swap(spare);
    }
}

}  // namespace

void IdenticalRecordIndex::ReadRecord(const RomImage& image, const PointerArrayHandler& handler,
                                      uint16_t pointer, uint32_t length,
                                      std::vector<uint8_t>& out) {
    out.resize(length);
    ForEachRun(handler, pointer, length, [&](uint32_t k, uint32_t offset, uint32_t run) {
        image.ReadRomBytes(offset, run, out.data() + k);
    });
}

IdenticalRecordIndex::IdenticalRecordIndex(const RomImage& image,
                                           const PointerArrayHandler& handler,
                                           const std::vector<uint32_t>& lengths)
    : image_(image),
      handler_(handler),
      lengths_(lengths),
      count_(handler.EntryCount()),
      at_(0x10000, kNone) {
    // The pointer fix-up of a removal writes every entry below tableEdge, one
    // cut short by the edge included.
    tableLow_ = UINT32_MAX;
    tableHigh_ = 0;
    const uint32_t written = handler.stride == 0 ? 0 : count_ + 1;
    words_.resize(written);
    slots_.resize(written);
    offsets_.resize(written);
    retired_.assign(count_, 0);
    for (uint32_t e = 0; e < written; ++e) {
        const uint32_t offset = handler.EntryOffset(e);
        tableLow_ = std::min(tableLow_, offset);
        tableHigh_ = std::max(tableHigh_, offset + 1);
        words_[e] = image.ReadRomWord(offset);
        slots_[e] = {offset, e};
        offsets_[e] = offset;
    }
    std::sort(slots_.begin(), slots_.end());
    slotOf_.resize(written);
    for (uint32_t s = 0; s < written; ++s) {
        slotOf_[slots_[s].second] = s;
    }
    for (uint32_t e = 0; e < count_; ++e) {
        maxLength_ = std::max(maxLength_, lengths_[e]);
    }
    for (size_t s = 1; s < slots_.size(); ++s) {
        partlyOverlapping_ = partlyOverlapping_ || slots_[s].first == slots_[s - 1].first + 1;
    }
    // Entries come in rising order: each place's list and each group's
    // order by lowest entry grow at their ends.
    for (uint32_t e = 0; e < count_; ++e) {
        const uint32_t found = Find(words_[e], lengths_[e]);
        if (found != kNone) {
            places_[found].entries.Insert(e);
            continue;
        }
        const uint32_t slot = Make(words_[e], lengths_[e]);
        places_[slot].entries.Insert(e);
        Measure(places_[slot]);
        Attach(slot);
    }
}

uint32_t IdenticalRecordIndex::Find(uint16_t pointer, uint32_t length) const {
    for (uint32_t p = at_[pointer]; p != kNone; p = places_[p].nextAt) {
        if (places_[p].length == length) {
            return p;
        }
    }
    return kNone;
}

uint32_t IdenticalRecordIndex::Make(uint16_t pointer, uint32_t length) {
    uint32_t slot = 0;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(places_.size());
        places_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Place& place = places_[slot];
    place.pointer = pointer;
    place.length = length;
    place.state = State::kHeld;
    return slot;
}

uint32_t& IdenticalRecordIndex::NearHead(uint32_t bucket) {
    if (bucket == kWide) {
        return wide_;
    }
    if (bucket >= near_.size()) {
        near_.resize(bucket + 1, kNone);
    }
    return near_[bucket];
}

void IdenticalRecordIndex::Attach(uint32_t slot) {
    Place& place = places_[slot];
    place.state = State::kLive;
    ++live_;
    place.prevAt = kNone;
    place.nextAt = at_[place.pointer];
    if (place.nextAt != kNone) {
        places_[place.nextAt].prevAt = slot;
    }
    at_[place.pointer] = slot;
    if (place.length == 0) {
        return;
    }
    place.bucket = place.high - place.low < kNarrowSpan ? place.low / kNarrowSpan : kWide;
    uint32_t& head = NearHead(place.bucket);
    place.prevNear = kNone;
    place.nextNear = head;
    if (head != kNone) {
        places_[head].prevNear = slot;
    }
    head = slot;
    Enter(slot);
}

void IdenticalRecordIndex::Detach(uint32_t slot) {
    Place& place = places_[slot];
    place.state = State::kHeld;
    --live_;
    if (place.prevAt != kNone) {
        places_[place.prevAt].nextAt = place.nextAt;
    } else {
        at_[place.pointer] = place.nextAt;
    }
    if (place.nextAt != kNone) {
        places_[place.nextAt].prevAt = place.prevAt;
    }
    if (place.length == 0) {
        return;
    }
    Leave(slot);
    if (place.prevNear != kNone) {
        places_[place.prevNear].nextNear = place.nextNear;
    } else {
        NearHead(place.bucket) = place.nextNear;
    }
    if (place.nextNear != kNone) {
        places_[place.nextNear].prevNear = place.prevNear;
    }
}

void IdenticalRecordIndex::Release(uint32_t slot) {
    Place& place = places_[slot];
    place.state = State::kFree;
    place.entries.Clear();
    free_.push_back(slot);
}

void IdenticalRecordIndex::Measure(Place& place) {
    if (place.length == 0) {
        return;
    }
    const uint32_t length = place.length;
    const uint16_t pointer = place.pointer;
    place.low = UINT32_MAX;
    place.high = 0;
    ForEachRun(handler_, pointer, length, [&](uint32_t, uint32_t offset, uint32_t count) {
        place.low = std::min(place.low, offset);
        place.high = std::max(place.high, offset + count - 1);
    });
    // Records are read byte by byte until that has cost as much as reading
    // the whole address space once; from then on, until the image changes,
    // each record's hash comes from the space at once. A damaged table of
    // thousands of records of 128 KB, each covering the table's own pointers,
    // changes them all with every join.
    if (!space_.Built() && uint64_t{readSinceChange_} + length > kSpaceReadCost) {
        space_.Build(image_, handler_);
    }
    if (space_.Built()) {
        place.hash = space_.Of(pointer, length);
    } else {
        readSinceChange_ += length;
        AddressSpaceHash::Running running;
        std::array<uint8_t, kWindow> run;  // filled run by run before it is read
        ForEachRun(handler_, pointer, length, [&](uint32_t, uint32_t offset, uint32_t count) {
            image_.ReadRomBytes(offset, count, run.data());
            running.Add(run.data(), count);
        });
        place.hash = running.Value();
    }
    place.key = KeyOf(place.hash, length);
}

void IdenticalRecordIndex::Adjust(Place& place) {
    // Each changed byte's term of the hash, at every position where the
    // record reads it.
    ForEachRun(
        handler_, place.pointer, place.length, [&](uint32_t k, uint32_t offset, uint32_t count) {
            for (auto c = std::lower_bound(changed_.begin(), changed_.end(), offset, ChangedBefore);
                 c != changed_.end() && c->offset - offset < count; ++c) {
                place.hash = AddressSpaceHash::Shift(place.hash, c->before, c->after,
                                                     uint64_t{k} + (c->offset - offset));
            }
        });
    place.key = KeyOf(place.hash, place.length);
}

void IdenticalRecordIndex::Enter(uint32_t slot) {
    const Place& place = places_[slot];
    const auto [found, made] = groups_.try_emplace(place.key, 0);
    if (made) {
        if (freeGroups_.empty()) {
            found->second = static_cast<uint32_t>(groupSlots_.size());
            groupSlots_.emplace_back();
        } else {
            found->second = freeGroups_.back();
            freeGroups_.pop_back();
        }
    }
    groupSlots_[found->second].Insert(Element(place.entries.Lowest(), slot));
}

void IdenticalRecordIndex::Leave(uint32_t slot) {
    const Place& place = places_[slot];
    const auto found = groups_.find(place.key);
    Group& group = groupSlots_[found->second];
    group.Erase(Element(place.entries.Lowest(), slot));
    if (group.Empty()) {
        group.Clear();
        freeGroups_.push_back(found->second);
        groups_.erase(found);
    }
}

void IdenticalRecordIndex::Relowest(uint32_t slot, uint32_t was) {
    const Place& place = places_[slot];
    const uint32_t lowest = place.entries.Lowest();
    if (place.length == 0 || lowest == was) {
        return;
    }
    Group& group = groupSlots_[groups_.find(place.key)->second];
    group.Erase(Element(was, slot));
    group.Insert(Element(lowest, slot));
}

uint64_t IdenticalRecordIndex::Key(uint32_t entry) const {
    if (lengths_[entry] == 0) {
        return 0;
    }
    return places_[Find(words_[entry], lengths_[entry])].key;
}

bool IdenticalRecordIndex::TouchesTable(uint32_t low, uint32_t high) const {
    return Overlap(low, high, tableLow_, tableHigh_);
}

uint64_t IdenticalRecordIndex::ChangesWithin(uint32_t low, uint32_t high) const {
    if (changed_.empty() || high < changed_.front().offset || low > changed_.back().offset) {
        return 0;
    }
    const auto first = std::lower_bound(changed_.begin(), changed_.end(), low, ChangedBefore);
    const auto end = std::lower_bound(first, changed_.end(), uint64_t{high} + 1, ChangedBefore);
    return static_cast<uint64_t>(end - first);
}

uint32_t IdenticalRecordIndex::Next(uint64_t key, uint32_t after, uint16_t shared) const {
    const auto found = groups_.find(key);
    if (found == groups_.end()) {
        return count_;
    }
    // The places that start at or below after may have an entry above it;
    // of those that start above it, the first one not at shared has the
    // lowest such entry. The join takes each candidate in turn, so the
    // places that start below after are few: those at i's pointer and those
    // whose records became equal to i's after the join had passed them.
    uint32_t next = count_;
    groupSlots_[found->second].Walk([&](uint64_t element) {
        const auto lowest = static_cast<uint32_t>(element >> 32);
        const Place& place = places_[static_cast<uint32_t>(element)];
        if (place.pointer == shared) {
            return true;
        }
        if (lowest > after) {
            next = std::min(next, lowest);
            return false;
        }
        if (place.entries.Highest() > after) {
            next = std::min(next, place.entries.Above(after, count_));
        }
        return true;
    });
    return next;
}

bool IdenticalRecordIndex::EntriesAt(uint16_t pointer, uint32_t after,
                                     std::vector<uint32_t>& out) const {
    out.clear();
    // The entries at the places with that pointer, those of length 0
    // included.
    for (uint32_t p = at_[pointer]; p != kNone; p = places_[p].nextAt) {
        places_[p].entries.AppendAbove(after, out);
    }
    return !partlyOverlapping_;
}

bool IdenticalRecordIndex::CoveredByOther(uint32_t entry, uint16_t pointer, uint32_t length) const {
    // The pointers as the image holds them now: writes since the last
    // Update count.
    const uint32_t end = uint32_t{pointer} + length;
    const auto covers = [&](uint32_t m) {
        if (m == entry || lengths_[m] == 0) {
            return false;
        }
        const uint32_t start = image_.ReadRomWord(offsets_[m]);
        return start < end && pointer < start + lengths_[m];
    };
    // Where the answer is yes, a record that starts at or shortly before
    // pointer mostly gives it: a few entries of the places there are asked
    // first. Their pointers may have been written since, so each is read
    // again; a no from them proves nothing, and every entry is asked then.
    const auto nearby = [&](uint32_t p) {
        uint32_t asked = 0;
        for (uint32_t slot = at_[p]; slot != kNone && asked < kNearbyEntries;
             slot = places_[slot].nextAt) {
            bool found = false;
            places_[slot].entries.Walk([&](uint32_t m) {
                found = covers(m);
                return !found && ++asked < kNearbyEntries;
            });
            if (found) {
                return true;
            }
        }
        return false;
    };
    const uint32_t top = std::min<uint32_t>(end, 0x10000);
    for (uint32_t p = pointer; p < top && p - pointer < kNearbyPointers; ++p) {
        if (nearby(p)) {
            return true;
        }
    }
    const uint32_t reach = std::min({uint32_t{pointer}, maxLength_, kNearbyPointers});
    for (uint32_t p = pointer; p > pointer - reach;) {
        if (nearby(--p)) {
            return true;
        }
    }
    for (uint32_t m = 0; m < count_; ++m) {
        if (covers(m)) {
            return true;
        }
    }
    return false;
}

template <typename Visit>
void IdenticalRecordIndex::ForEachSlotNear(uint32_t slot, uint32_t reach, Visit visit) const {
    // From the slot out to the words within reach, which lie next to it in
    // the order by file offset.
    const uint32_t offset = slots_[slot].first;
    size_t first = slot;
    while (first > 0 && slots_[first - 1].first + reach >= offset) {
        --first;
    }
    for (size_t s = first; s < slots_.size() && slots_[s].first <= offset + reach; ++s) {
        visit(slots_[s].second, slots_[s].first);
    }
}

void IdenticalRecordIndex::Neighbours(uint32_t entry, std::vector<uint32_t>& out) const {
    out.clear();
    ForEachSlotNear(slotOf_[entry], 1, [&](uint32_t e, uint32_t) {
        if (e != entry) {
            out.push_back(e);
        }
    });
}

void IdenticalRecordIndex::Update(const Removal* removal, const std::vector<uint32_t>* written) {
    // The removal rewrote the bytes from its start to the end of the used
    // data, which lie at consecutive file offsets (the handler refuses any
    // other removal).
    uint32_t movedLow = 1;
    uint32_t movedHigh = 0;
    if (removal != nullptr && removal->behind != 0) {
        movedLow = handler_.ToFileOffset(removal->at);
        movedHigh = movedLow + removal->behind - 1;
    }
    // Pointer bytes whose value changed; a byte written with the value it
    // had changes no record that reads it. The entries whose pointer changed
    // (but those the join has passed) move afterwards.
    std::vector<Moving>& moving = moving_;
    moving.clear();
    changed_.clear();
    const auto check = [&](uint32_t e, uint32_t offset) {
        const uint16_t word = image_.ReadRomWord(offset);
        if (word == words_[e]) {
            return;
        }
        const uint16_t pointer = words_[e];
        for (uint32_t b = 0; b < 2; ++b) {
            const auto before = static_cast<uint8_t>(pointer >> (8 * b));
            const auto after = static_cast<uint8_t>(word >> (8 * b));
            // Words are read by file offset: a byte at or below the last
            // one listed was listed by another word or entry that reads it.
            if (before != after && (changed_.empty() || changed_.back().offset < offset + b)) {
                changed_.push_back({offset + b, before, after});
            }
        }
        words_[e] = word;
        if (e < count_ && !retired_[e]) {
            moving.push_back({e, pointer, word});
        }
    };
    if (removal == nullptr && written != nullptr) {
        // Only the written words, and those that share their bytes: at the
        // same offset, and where words overlap by a byte, one byte either
        // side.
        // Visited by file offset, the changed bytes come in rising order.
        const uint32_t reach = partlyOverlapping_ ? 1 : 0;
        std::vector<uint32_t>& order = slotOrder_;
        order.clear();
        for (const uint32_t k : *written) {
            order.push_back(slotOf_[k]);
        }
        SortSlots(order, slotSpare_);
        for (const uint32_t slot : order) {
            ForEachSlotNear(slot, reach, check);
        }
    } else {
        for (const auto& [offset, e] : slots_) {
            check(e, offset);
        }
    }
    // The words were read by file offset: the changed bytes are listed in
    // rising order, each once.
    space_.Clear();
    readSinceChange_ = 0;

    // The moving entries ordered by length, by where they come from and go
    // and by entry: the runs that leave one place, and in them the runs to
    // one pointer, then lie together, each in rising order. A removal moves
    // every entry above it: they are ordered in a few passes over them, byte
    // by byte, and the places, of one length mostly, then follow the same
    // order.
    const auto before = [](const Moving& a, const Moving& b) {
        return a.from != b.from ? a.from < b.from
                                : (a.to != b.to ? a.to < b.to : a.entry < b.entry);
    };
    if (moving.size() < 64) {
        std::sort(moving.begin(), moving.end(), before);
    } else {
        std::vector<Moving>& spare = spare_;
        spare.resize(moving.size());
        const auto key = [](const Moving& m) {
            return (uint64_t{m.from} << 48) | (uint64_t{m.to} << 32) | m.entry;
        };
        for (const uint32_t shift : {0u, 8u, 16u, 32u, 40u, 48u, 56u}) {
            if (shift == 16 && count_ <= 0x10000) {
                continue;  // entries fit in two bytes
            }
            const auto digit = [&](const Moving& m) { return (key(m) >> shift) & 0xFFu; };
            std::array<uint32_t, 257> start{};
            for (const Moving& m : moving) {
                ++start[digit(m) + 1];
            }
            for (size_t d = 1; d < start.size(); ++d) {
                start[d] += start[d - 1];
            }
            for (const Moving& m : moving) {
                spare[start[digit(m)]++] = m;
            }
            moving.swap(spare);
        }
    }
    if (std::any_of(moving.begin(), moving.end(), [&](const Moving& m) {
            return lengths_[m.entry] != lengths_[moving.front().entry];
        })) {
        std::sort(moving.begin(), moving.end(), [&](const Moving& a, const Moving& b) {
            const uint64_t la = lengths_[a.entry];
            const uint64_t lb = lengths_[b.entry];
            return la != lb ? la < lb : before(a, b);
        });
    }

    // Every run leaves before any lands, so that a place that a removal
    // moves onto one moving away is not mixed with it. A place whose entries
    // all go to one pointer is held whole; otherwise the runs' entries are
    // held in one list. What the records were is kept for a record that
    // only moved.
    std::vector<Held>& held = held_;
    std::vector<uint32_t>& heldEntries = heldEntries_;
    std::vector<uint32_t>& leaving = leaving_;
    held.clear();
    heldEntries.clear();
    for (size_t first = 0; first < moving.size();) {
        const uint16_t from = moving[first].from;
        const uint32_t length = lengths_[moving[first].entry];
        size_t end = first + 1;
        while (end < moving.size() && moving[end].from == from &&
               lengths_[moving[end].entry] == length) {
            ++end;
        }
        const uint32_t slot = Find(from, length);
        Place& place = places_[slot];
        const bool whole = end - first == place.entries.Size();
        if (whole && moving[first].to == moving[end - 1].to) {
            Detach(slot);
            held.push_back(
                {moving[first].to, from, length, place.hash, place.low, place.high, slot, 0, 0});
            first = end;
            continue;
        }
        for (size_t run = first; run < end;) {
            size_t runEnd = run + 1;
            while (runEnd < end && moving[runEnd].to == moving[run].to) {
                ++runEnd;
            }
            const size_t begin = heldEntries.size();
            for (size_t m = run; m < runEnd; ++m) {
                heldEntries.push_back(moving[m].entry);
            }
            const auto runFirst = heldEntries.begin() + static_cast<std::ptrdiff_t>(begin);
            if (!std::is_sorted(runFirst, heldEntries.end())) {
                std::sort(runFirst, heldEntries.end());
            }
            held.push_back({moving[run].to, from, length, place.hash, place.low, place.high, kNone,
                            begin, heldEntries.size()});
            run = runEnd;
        }
        if (whole) {
            Detach(slot);
            Release(slot);
        } else {
            // The leaving entries out of the place's list in one pass.
            leaving.clear();
            for (size_t m = first; m < end; ++m) {
                leaving.push_back(moving[m].entry);
            }
            if (!std::is_sorted(leaving.begin(), leaving.end())) {
                std::sort(leaving.begin(), leaving.end());
            }
            const uint32_t was = place.entries.Lowest();
            place.entries.EraseAll(leaving.data(), leaving.data() + leaving.size());
            Relowest(slot, was);
        }
        first = end;
    }

    // Places whose bytes may have changed: outside the moved bytes only
    // pointer writes change bytes. A place whose key stays keeps its element
    // in the group.
    const auto rekey = [&](uint32_t slot, uint64_t was) {
        Place& place = places_[slot];
        const uint64_t key = place.key;
        if (key == was) {
            return;
        }
        place.key = was;
        Leave(slot);
        place.key = key;
        Enter(slot);
    };
    const auto refresh = [&](uint32_t slot) {
        Place& place = places_[slot];
        const uint64_t was = place.key;
        const bool moved =
            movedLow <= movedHigh && Overlap(place.low, place.high, movedLow, movedHigh);
        if (moved) {
            Measure(place);
            rekey(slot, was);
            return;
        }
        const uint64_t changes = ChangesWithin(place.low, place.high);
        if (changes != 0) {
            // A few changed bytes are taken out of the hash and put in again;
            // a long record that reads many of them is hashed again, which
            // costs little once the whole space has been read.
            if (changes * (place.length / 0x8000 + 1) <= kAdjustLimit) {
                Adjust(place);
            } else {
                Measure(place);
            }
            rekey(slot, was);
        }
    };
    if (movedLow <= movedHigh || changed_.size() * 16 >= live_) {
        for (uint32_t slot = 0; slot < places_.size(); ++slot) {
            if (places_[slot].state == State::kLive && places_[slot].length != 0) {
                refresh(slot);
            }
        }
    } else {
        // A few changed bytes among many places: only the places that start
        // shortly before one (in its bucket or the one below), and the long
        // ones.
        for (uint32_t p = wide_; p != kNone; p = places_[p].nextNear) {
            refresh(p);
        }
        uint32_t visited = kNone;
        for (const Change& c : changed_) {
            const uint32_t top = c.offset / kNarrowSpan;
            for (uint32_t b = top == 0 ? 0 : top - 1; b <= top && b < near_.size(); ++b) {
                if (visited != kNone && b <= visited) {
                    continue;
                }
                visited = b;
                for (uint32_t p = near_[b]; p != kNone; p = places_[p].nextNear) {
                    refresh(p);
                }
            }
        }
    }

    // The entries whose pointer changed, at their new places.
    for (const Held& h : held) {
        const uint32_t target = Find(h.to, h.length);
        if (target != kNone) {
            // The smaller list goes into the larger one.
            Place& place = places_[target];
            const uint32_t was = place.entries.Lowest();
            if (h.slot != kNone) {
                SortedBlocks<uint32_t>& more = places_[h.slot].entries;
                if (more.Size() > place.entries.Size()) {
                    std::swap(more, place.entries);
                }
                leaving.clear();
                more.Walk([&](uint32_t e) {
                    leaving.push_back(e);
                    return true;
                });
                place.entries.Merge(leaving.data(), leaving.data() + leaving.size());
                Release(h.slot);
            } else {
                place.entries.Merge(heldEntries.data() + h.first, heldEntries.data() + h.end);
            }
            Relowest(target, was);
            continue;
        }
        uint32_t slot = h.slot;
        if (slot == kNone) {
            slot = Make(h.to, h.length);
            places_[slot].entries.Merge(heldEntries.data() + h.first, heldEntries.data() + h.end);
        }
        Place& place = places_[slot];
        place.pointer = h.to;
        if (removal != nullptr && movedLow <= movedHigh &&
            h.to == static_cast<uint16_t>(h.from - removal->n) &&
            uint32_t{h.from} >= uint32_t{removal->at} + removal->n &&
            uint32_t{h.from} + h.length <= uint32_t{removal->at} + removal->behind &&
            !TouchesTable(h.low, h.high) &&
            !TouchesTable(h.low - removal->n, h.high - removal->n)) {
            // The record moved down with the bytes behind the removal, its
            // pointer with it, and no pointer write lies in its bytes before
            // or after: the same bytes at the new place.
            place.hash = h.hash;
            place.key = KeyOf(h.hash, h.length);
            place.low = h.low - removal->n;
            place.high = h.high - removal->n;
        } else {
            Measure(place);
        }
        Attach(slot);
    }
}

void IdenticalRecordIndex::Retire(uint32_t entry) {
    if (entry >= count_ || retired_[entry]) {
        return;
    }
    retired_[entry] = 1;
    const uint32_t slot = Find(words_[entry], lengths_[entry]);
    Place& place = places_[slot];
    if (place.entries.Size() == 1) {
        Detach(slot);
        Release(slot);
        return;
    }
    const uint32_t was = place.entries.Lowest();
    place.entries.Erase(entry);
    Relowest(slot, was);
}

}  // namespace fenmap
