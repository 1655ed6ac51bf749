#include "model/IdenticalRecordIndex.h"

#include <algorithm>
#include <array>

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

// Moves the entries of more into into, the smaller set's nodes into the
// larger set.
void MergeInto(std::set<uint32_t>& into, std::set<uint32_t>& more) {
    if (into.size() < more.size()) {
        into.swap(more);
    }
    into.merge(more);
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
    : image_(image), handler_(handler), lengths_(lengths), count_(handler.EntryCount()) {
    // The pointer fix-up of a removal writes every entry below tableEdge, one
    // cut short by the edge included.
    tableLow_ = UINT32_MAX;
    tableHigh_ = 0;
    const uint32_t written = handler.stride == 0 ? 0 : count_ + 1;
    words_.resize(written);
    slots_.resize(written);
    retired_.assign(count_, false);
    for (uint32_t e = 0; e < written; ++e) {
        const uint32_t offset = handler.EntryOffset(e);
        tableLow_ = std::min(tableLow_, offset);
        tableHigh_ = std::max(tableHigh_, offset + 1);
        words_[e] = image.ReadRomWord(offset);
        slots_[e] = {offset, e};
    }
    std::sort(slots_.begin(), slots_.end());
    for (size_t s = 1; s < slots_.size(); ++s) {
        partlyOverlapping_ = partlyOverlapping_ || slots_[s].first == slots_[s - 1].first + 1;
    }
    for (uint32_t e = 0; e < count_; ++e) {
        if (lengths_[e] == 0) {
            emptyAt_[words_[e]].insert(e);
        } else {
            AddEntry(e, IdOf(words_[e], lengths_[e]));
        }
    }
}

void IdenticalRecordIndex::Measure(PlaceId id, Place& place) {
    const auto length = static_cast<uint32_t>(id >> 16);
    const auto pointer = static_cast<uint16_t>(id);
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

void IdenticalRecordIndex::Adjust(PlaceId id, Place& place) {
    const auto length = static_cast<uint32_t>(id >> 16);
    const auto pointer = static_cast<uint16_t>(id);
    // Each changed byte's term of the hash, at every position where the
    // record reads it.
    ForEachRun(handler_, pointer, length, [&](uint32_t k, uint32_t offset, uint32_t count) {
        for (auto c = std::lower_bound(changed_.begin(), changed_.end(), offset, ChangedBefore);
             c != changed_.end() && c->offset - offset < count; ++c) {
            place.hash = AddressSpaceHash::Shift(place.hash, c->before, c->after,
                                                 uint64_t{k} + (c->offset - offset));
        }
    });
    place.key = KeyOf(place.hash, length);
}

void IdenticalRecordIndex::Enter(PlaceId id, const Place& place) {
    groups_[place.key].highest.insert({*place.entries.rbegin(), id});
}

void IdenticalRecordIndex::Leave(PlaceId id, const Place& place) {
    const auto group = groups_.find(place.key);
    group->second.highest.erase({*place.entries.rbegin(), id});
    if (group->second.highest.empty()) {
        groups_.erase(group);
    }
}

void IdenticalRecordIndex::Rehighest(PlaceId id, const Place& place, uint32_t was) {
    if (*place.entries.rbegin() == was) {
        return;
    }
    // The group's node is reused: joins move thousands of entries.
    auto& highest = groups_.find(place.key)->second.highest;
    auto node = highest.extract({was, id});
    node.value().first = *place.entries.rbegin();
    highest.insert(std::move(node));
}

void IdenticalRecordIndex::AddEntry(uint32_t entry, PlaceId id) {
    const auto [found, made] = places_.try_emplace(id);
    Place& place = found->second;
    if (made) {
        place.entries.insert(entry);
        Measure(id, place);
        Track(id, place);
        Enter(id, place);
        return;
    }
    const uint32_t was = *place.entries.rbegin();
    place.entries.insert(entry);
    Rehighest(id, place, was);
}

void IdenticalRecordIndex::Track(PlaceId id, const Place& place) {
    placesAt_.insert(ByPointer(id));
    if (place.high - place.low < kNarrowSpan) {
        narrow_.insert({place.low, id});
    } else {
        wide_.insert(id);
    }
}

void IdenticalRecordIndex::Untrack(PlaceId id, const Place& place) {
    placesAt_.erase(ByPointer(id));
    if (place.high - place.low < kNarrowSpan) {
        narrow_.erase({place.low, id});
    } else {
        wide_.erase(id);
    }
}

uint64_t IdenticalRecordIndex::Key(uint32_t entry) const {
    if (lengths_[entry] == 0) {
        return 0;
    }
    return places_.find(IdOf(words_[entry], lengths_[entry]))->second.key;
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
    // Only places with an entry above after have a candidate; each of them
    // is joined in turn, so the walk over them costs no more than the joins.
    const Group& group = found->second;
    uint32_t next = count_;
    for (auto p = group.highest.upper_bound({after, UINT64_MAX}); p != group.highest.end(); ++p) {
        if (static_cast<uint16_t>(p->second) == shared) {
            continue;
        }
        const Place& place = places_.find(p->second)->second;
        next = std::min(next, *place.entries.upper_bound(after));
    }
    return next;
}

bool IdenticalRecordIndex::EntriesAt(uint16_t pointer, uint32_t after,
                                     std::vector<uint32_t>& out) const {
    out.clear();
    // The entries at the places with that pointer, and those of length 0.
    const auto take = [&](const Members& entries) {
        out.insert(out.end(), entries.upper_bound(after), entries.end());
    };
    for (auto p = placesAt_.lower_bound(uint64_t{pointer} << 32);
         p != placesAt_.end() && (*p >> 32) == pointer; ++p) {
        take(places_.find(IdOf(pointer, static_cast<uint32_t>(*p)))->second.entries);
    }
    const auto empty = emptyAt_.find(pointer);
    if (empty != emptyAt_.end()) {
        take(empty->second);
    }
    return !partlyOverlapping_;
}

template <typename Visit>
void IdenticalRecordIndex::ForEachSlotNear(uint32_t offset, uint32_t reach, Visit visit) const {
    // File offsets of words start past the header, so offset - reach stays
    // in range.
    const auto first = std::lower_bound(slots_.begin(), slots_.end(),
                                        std::pair<uint32_t, uint32_t>{offset - reach, 0});
    for (auto s = first; s != slots_.end() && s->first <= offset + reach; ++s) {
        visit(s->second, s->first);
    }
}

void IdenticalRecordIndex::Neighbours(uint32_t entry, std::vector<uint32_t>& out) const {
    out.clear();
    ForEachSlotNear(handler_.EntryOffset(entry), 1, [&](uint32_t e, uint32_t) {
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
    struct Moving {
        uint32_t entry;
        uint16_t from;
        uint16_t to;
    };
    std::vector<Moving> moving;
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
            if (before != after) {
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
        const uint32_t reach = partlyOverlapping_ ? 1 : 0;
        for (const uint32_t k : *written) {
            ForEachSlotNear(handler_.EntryOffset(k), reach, check);
        }
    } else {
        for (uint32_t e = 0; e < words_.size(); ++e) {
            check(e, handler_.EntryOffset(e));
        }
    }
    // The words lie in rising file offsets but for the wrap of a table at
    // the end of its 32 KB: two rising runs, merged; any other order sorted.
    // Words read by several entries are listed once.
    const auto before = [](const Change& a, const Change& b) { return a.offset < b.offset; };
    const auto wrap = std::is_sorted_until(changed_.begin(), changed_.end(), before);
    if (std::is_sorted(wrap, changed_.end(), before)) {
        std::inplace_merge(changed_.begin(), wrap, changed_.end(), before);
    } else {
        std::sort(changed_.begin(), changed_.end(), before);
    }
    changed_.erase(
        std::unique(changed_.begin(), changed_.end(),
                    [](const Change& a, const Change& b) { return a.offset == b.offset; }),
        changed_.end());
    space_.Clear();
    readSinceChange_ = 0;

    // The moving entries in runs that share where they come from and where
    // they go, by keys from and to; visit gets each run's keys and bounds.
    // A removal moves every entry above it: they are ordered by their
    // pointers in a few passes over them, byte by byte, and the places, of
    // one length mostly, then follow the same order.
    std::vector<Moving> spare;
    const auto byPointers = [&] {
        if (moving.size() < 64) {
            std::sort(moving.begin(), moving.end(), [](const Moving& a, const Moving& b) {
                return a.from != b.from ? a.from < b.from : a.to < b.to;
            });
            return;
        }
        spare.resize(moving.size());
        for (const uint32_t shift : {0u, 8u, 16u, 24u}) {
            const auto digit = [&](const Moving& m) {
                const uint32_t pointers = (uint32_t{m.from} << 16) | m.to;
                return (pointers >> shift) & 0xFFu;
            };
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
    };
    const auto forEachRun = [&](auto from, auto to, auto visit) {
        for (size_t first = 0; first < moving.size();) {
            size_t end = first + 1;
            while (end < moving.size() && from(moving[end]) == from(moving[first]) &&
                   to(moving[end]) == to(moving[first])) {
                ++end;
            }
            visit(from(moving[first]), to(moving[first]), first, end);
            first = end;
        }
    };
    // Entries of length 0 have no place: they move one by one.
    for (const Moving& m : moving) {
        if (lengths_[m.entry] != 0) {
            continue;
        }
        TakeEmpty(m.entry, m.from);
        emptyAt_[m.to].insert(m.entry);
    }
    // A join moves thousands of entries from one place to another: a place
    // whose entries all move goes as a whole, and joins the place it lands on
    // the smaller set into the larger. All runs leave before any lands, so
    // that a place that a removal moves onto one moving away is not mixed
    // with it. What the records were is kept for a record that only moved.
    std::erase_if(moving, [&](const Moving& m) { return lengths_[m.entry] == 0; });
    byPointers();
    if (std::any_of(moving.begin(), moving.end(), [&](const Moving& m) {
            return lengths_[m.entry] != lengths_[moving.front().entry];
        })) {
        std::sort(moving.begin(), moving.end(), [&](const Moving& a, const Moving& b) {
            const uint64_t la = lengths_[a.entry];
            const uint64_t lb = lengths_[b.entry];
            return la != lb ? la < lb : (a.from != b.from ? a.from < b.from : a.to < b.to);
        });
    }
    struct Held {
        PlaceId to;
        PlaceId from;
        uint64_t hash;
        uint32_t low;
        uint32_t high;
        Members entries;
    };
    std::vector<Held> held;
    const auto fromPlace = [&](const Moving& m) { return IdOf(m.from, lengths_[m.entry]); };
    const auto toPlace = [&](const Moving& m) { return IdOf(m.to, lengths_[m.entry]); };
    forEachRun(fromPlace, toPlace, [&](PlaceId from, PlaceId to, size_t first, size_t end) {
        const auto found = places_.find(from);
        Place& place = found->second;
        held.push_back({to, from, place.hash, place.low, place.high, {}});
        if (end - first == place.entries.size()) {
            held.back().entries = Drop(found);
            return;
        }
        const uint32_t was = *place.entries.rbegin();
        for (size_t m = first; m < end; ++m) {
            held.back().entries.insert(place.entries.extract(moving[m].entry));
        }
        Rehighest(from, place, was);
    });
    // Places whose bytes may have changed: outside the moved bytes only
    // pointer writes change bytes.
    const auto refresh = [&](PlaceId id, Place& place) {
        const bool moved =
            movedLow <= movedHigh && Overlap(place.low, place.high, movedLow, movedHigh);
        if (moved) {
            Leave(id, place);
            Measure(id, place);
            Enter(id, place);
            return;
        }
        const uint64_t changes = ChangesWithin(place.low, place.high);
        if (changes != 0) {
            // A few changed bytes are taken out of the hash and put in again;
            // a long record that reads many of them is hashed again, which
            // costs little once the whole space has been read.
            Leave(id, place);
            const auto length = static_cast<uint32_t>(id >> 16);
            if (changes * (length / 0x8000 + 1) <= kAdjustLimit) {
                Adjust(id, place);
            } else {
                Measure(id, place);
            }
            Enter(id, place);
        }
    };
    if (movedLow <= movedHigh || changed_.size() * 16 >= places_.size()) {
        for (auto& [id, place] : places_) {
            refresh(id, place);
        }
    } else {
        // A few changed bytes among many places: only the places that start
        // shortly before one, and the long ones.
        std::vector<PlaceId> near(wide_.begin(), wide_.end());
        for (const Change& c : changed_) {
            const uint32_t from = c.offset >= kNarrowSpan ? c.offset - kNarrowSpan + 1 : 0;
            for (auto p = narrow_.lower_bound({from, 0});
                 p != narrow_.end() && p->first <= c.offset; ++p) {
                near.push_back(p->second);
            }
        }
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (const PlaceId id : near) {
            refresh(id, places_.find(id)->second);
        }
    }
    // The entries whose pointer changed, at their new places.
    for (Held& h : held) {
        const auto found = places_.find(h.to);
        if (found != places_.end()) {
            Place& place = found->second;
            const uint32_t was = *place.entries.rbegin();
            MergeInto(place.entries, h.entries);
            Rehighest(h.to, place, was);
            continue;
        }
        Place& place = places_[h.to];
        place.entries = std::move(h.entries);
        const auto length = static_cast<uint32_t>(h.to >> 16);
        const auto pointer = static_cast<uint16_t>(h.to);
        const auto was = static_cast<uint16_t>(h.from);
        if (removal != nullptr && movedLow <= movedHigh &&
            pointer == static_cast<uint16_t>(was - removal->n) &&
            uint32_t{was} >= uint32_t{removal->at} + removal->n &&
            uint32_t{was} + length <= uint32_t{removal->at} + removal->behind &&
            !TouchesTable(h.low, h.high) &&
            !TouchesTable(h.low - removal->n, h.high - removal->n)) {
            // The record moved down with the bytes behind the removal, its
            // pointer with it, and no pointer write lies in its bytes before
            // or after: the same bytes at the new place.
            place.hash = h.hash;
            place.key = KeyOf(h.hash, length);
            place.low = h.low - removal->n;
            place.high = h.high - removal->n;
        } else {
            Measure(h.to, place);
        }
        Track(h.to, place);
        Enter(h.to, place);
    }
}

void IdenticalRecordIndex::TakeEmpty(uint32_t entry, uint16_t pointer) {
    const auto list = emptyAt_.find(pointer);
    list->second.erase(entry);
    if (list->second.empty()) {
        emptyAt_.erase(list);
    }
}

IdenticalRecordIndex::Members IdenticalRecordIndex::Drop(
    std::unordered_map<PlaceId, Place>::iterator place) {
    Leave(place->first, place->second);
    Untrack(place->first, place->second);
    Members entries = std::move(place->second.entries);
    places_.erase(place);
    return entries;
}

void IdenticalRecordIndex::Retire(uint32_t entry) {
    if (entry >= count_ || retired_[entry]) {
        return;
    }
    retired_[entry] = true;
    if (lengths_[entry] == 0) {
        TakeEmpty(entry, words_[entry]);
        return;
    }
    const PlaceId id = IdOf(words_[entry], lengths_[entry]);
    const auto found = places_.find(id);
    Place& place = found->second;
    if (place.entries.size() == 1) {
        Drop(found);
        return;
    }
    const uint32_t was = *place.entries.rbegin();
    place.entries.erase(entry);
    Rehighest(id, place, was);
}

}  // namespace fenmap
