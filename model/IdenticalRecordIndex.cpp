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
        atPointer_[words_[e]].insert(e);
        if (lengths_[e] != 0) {
            AddEntry(e, IdOf(words_[e], lengths_[e]), {});
        }
    }
}

void IdenticalRecordIndex::Measure(PlaceId id, Place& place) {
    const auto length = static_cast<uint32_t>(id >> 16);
    const auto pointer = static_cast<uint16_t>(id);
    place.low = UINT32_MAX;
    place.high = 0;
    // Records are read byte by byte until that has cost as much as reading
    // the whole address space once; from then on, until the image changes,
    // each record's hash comes from the space at once. A damaged table of
    // thousands of records of 128 KB, each covering the table's own pointers,
    // changes them all with every join.
    if (!space_.Built() && uint64_t{readSinceChange_} + length > kSpaceReadCost) {
        space_.Build(image_, handler_);
    }
    uint64_t hash = 0;
    if (space_.Built()) {
        hash = space_.Of(pointer, length);
        ForEachRun(handler_, pointer, length, [&](uint32_t, uint32_t offset, uint32_t count) {
            place.low = std::min(place.low, offset);
            place.high = std::max(place.high, offset + count - 1);
        });
    } else {
        readSinceChange_ += length;
        AddressSpaceHash::Running running;
        std::array<uint8_t, kWindow> run;  // filled run by run before it is read
        ForEachRun(handler_, pointer, length, [&](uint32_t, uint32_t offset, uint32_t count) {
            image_.ReadRomBytes(offset, count, run.data());
            running.Add(run.data(), count);
            place.low = std::min(place.low, offset);
            place.high = std::max(place.high, offset + count - 1);
        });
        hash = running.Value();
    }
    // Records of other lengths fall into other groups.
    place.key = hash ^ (uint64_t{length} * 0x9E3779B97F4A7C15u);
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
    // The group's node is reused: joins move thousands of entries.
    auto& highest = groups_.find(place.key)->second.highest;
    auto node = highest.extract({was, id});
    node.value().first = *place.entries.rbegin();
    highest.insert(std::move(node));
}

void IdenticalRecordIndex::AddEntry(uint32_t entry, PlaceId id, Members::node_type node) {
    const auto [found, made] = places_.try_emplace(id);
    Place& place = found->second;
    if (node.empty()) {
        place.entries.insert(entry);
    } else {
        place.entries.insert(std::move(node));
    }
    if (made) {
        Measure(id, place);
        Enter(id, place);
        return;
    }
    const uint32_t was = *std::next(place.entries.rbegin());
    if (entry > was) {
        Rehighest(id, place, was);
    }
}

IdenticalRecordIndex::Members::node_type IdenticalRecordIndex::RemoveEntry(uint32_t entry,
                                                                           PlaceId id) {
    const auto found = places_.find(id);
    Place& place = found->second;
    const uint32_t was = *place.entries.rbegin();
    if (place.entries.size() == 1) {
        Leave(id, place);
        auto node = place.entries.extract(entry);
        places_.erase(found);
        return node;
    }
    auto node = place.entries.extract(entry);
    if (entry == was) {
        Rehighest(id, place, was);
    }
    return node;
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

bool IdenticalRecordIndex::TouchesChange(uint32_t low, uint32_t high) const {
    if (changed_.empty() || high < changed_.front() || low > changed_.back()) {
        return false;
    }
    const auto first = std::lower_bound(changed_.begin(), changed_.end(), low);
    return first != changed_.end() && *first <= high;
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
    if (partlyOverlapping_) {
        return false;
    }
    const auto found = atPointer_.find(pointer);
    if (found != atPointer_.end()) {
        out.assign(found->second.upper_bound(after), found->second.end());
    }
    return true;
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
    // had changes no record that reads it. An entry whose pointer changed
    // leaves its place; what its record was is kept for a record that only
    // moved.
    struct Moving {
        uint32_t entry;
        uint16_t pointer;
        uint64_t key;
        uint32_t low;
        uint32_t high;
        Members::node_type node;
    };
    std::vector<Moving> moving;
    changed_.clear();
    const auto check = [&](uint32_t e, uint32_t offset) {
        const uint16_t word = image_.ReadRomWord(offset);
        if (word == words_[e]) {
            return;
        }
        changed_.push_back(offset);
        changed_.push_back(offset + 1);
        const uint16_t pointer = words_[e];
        words_[e] = word;
        if (e >= count_) {
            return;
        }
        atPointer_[word].insert(atPointer_[pointer].extract(e));
        if (lengths_[e] != 0) {
            const PlaceId id = IdOf(pointer, lengths_[e]);
            const Place& place = places_.find(id)->second;
            moving.push_back({e, pointer, place.key, place.low, place.high, {}});
            moving.back().node = RemoveEntry(e, id);
        }
    };
    if (removal == nullptr && written != nullptr && !partlyOverlapping_) {
        // Only the written words, and those that share their bytes.
        for (const uint32_t k : *written) {
            const uint32_t offset = handler_.EntryOffset(k);
            const auto first = std::lower_bound(slots_.begin(), slots_.end(),
                                                std::pair<uint32_t, uint32_t>{offset, 0});
            for (auto s = first; s != slots_.end() && s->first == offset; ++s) {
                check(s->second, offset);
            }
        }
    } else {
        for (uint32_t e = 0; e < words_.size(); ++e) {
            check(e, handler_.EntryOffset(e));
        }
    }
    // The words lie in rising file offsets but for the wrap of a table at
    // the end of its 32 KB: two rising runs, merged; any other order sorted.
    const auto wrap = std::is_sorted_until(changed_.begin(), changed_.end());
    if (std::is_sorted(wrap, changed_.end())) {
        std::inplace_merge(changed_.begin(), wrap, changed_.end());
    } else {
        std::sort(changed_.begin(), changed_.end());
    }
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    space_.Clear();
    readSinceChange_ = 0;
    // Places whose bytes may have changed: outside the moved bytes only
    // pointer writes change bytes.
    for (auto& [id, place] : places_) {
        const bool moved =
            movedLow <= movedHigh && Overlap(place.low, place.high, movedLow, movedHigh);
        if (moved || TouchesChange(place.low, place.high)) {
            Leave(id, place);
            Measure(id, place);
            Enter(id, place);
        }
    }
    // The entries whose pointer changed, at their new places.
    for (Moving& m : moving) {
        const uint32_t e = m.entry;
        const uint32_t length = lengths_[e];
        const uint16_t pointer = words_[e];
        const PlaceId id = IdOf(pointer, length);
        if (places_.count(id) == 0 && removal != nullptr && movedLow <= movedHigh &&
            pointer == static_cast<uint16_t>(m.pointer - removal->n) &&
            uint32_t{m.pointer} >= uint32_t{removal->at} + removal->n &&
            uint32_t{m.pointer} + length <= uint32_t{removal->at} + removal->behind &&
            !TouchesTable(m.low, m.high) &&
            !TouchesTable(m.low - removal->n, m.high - removal->n)) {
            // The record moved down with the bytes behind the removal, its
            // pointer with it, and no pointer write lies in its bytes before
            // or after: the same bytes at the new place.
            Place& place = places_[id];
            place.key = m.key;
            place.low = m.low - removal->n;
            place.high = m.high - removal->n;
            place.entries.insert(std::move(m.node));
            Enter(id, place);
            continue;
        }
        AddEntry(e, id, std::move(m.node));
    }
}

}  // namespace fenmap
