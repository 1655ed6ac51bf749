#include "model/IdenticalRecordIndex.h"

#include <algorithm>
#include <array>

namespace fenmap {

namespace {

// FNV-1a, 64 bits.
constexpr uint64_t kHashStart = 0xCBF29CE484222325u;
constexpr uint64_t kHashFactor = 0x100000001B3u;

uint64_t Mix(uint64_t hash, uint8_t byte) {
    return (hash ^ byte) * kHashFactor;
}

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
    for (uint32_t e = 0; e < written; ++e) {
        const uint32_t offset = handler.EntryOffset(e);
        tableLow_ = std::min(tableLow_, offset);
        tableHigh_ = std::max(tableHigh_, offset + 1);
        words_[e] = image.ReadRomWord(offset);
    }
    entries_.resize(count_);
    measured_.clear();
    for (uint32_t e = 0; e < count_; ++e) {
        if (lengths_[e] != 0) {
            entries_[e] = Measure(e);
            Insert(e);
        }
    }
}

IdenticalRecordIndex::Entry IdenticalRecordIndex::Measure(uint32_t entry) {
    const uint32_t length = lengths_[entry];
    const uint16_t pointer = handler_.Pointer(image_, 0, entry);
    // Entries that share a pointer and a length read the same bytes: a
    // damaged Map Allocation table holds many lists of 128 KB that are read
    // once each instead of once for every entry.
    const uint64_t place = (uint64_t{length} << 16) | pointer;
    const auto known = measured_.find(place);
    if (known != measured_.end()) {
        return known->second;
    }
    Entry out;
    out.pointer = pointer;
    out.low = UINT32_MAX;
    uint64_t hash = kHashStart;
    for (uint32_t shift = 0; shift < 32; shift += 8) {
        hash = Mix(hash, static_cast<uint8_t>(length >> shift));
    }
    std::array<uint8_t, kWindow> run;  // filled run by run before it is read
    ForEachRun(handler_, pointer, length, [&](uint32_t, uint32_t offset, uint32_t count) {
        image_.ReadRomBytes(offset, count, run.data());
        for (uint32_t t = 0; t < count; ++t) {
            hash = Mix(hash, run[t]);
        }
        out.low = std::min(out.low, offset);
        out.high = std::max(out.high, offset + count - 1);
    });
    out.key = hash;
    measured_.emplace(place, out);
    return out;
}

void IdenticalRecordIndex::Insert(uint32_t entry) {
    Group& group = groups_[entries_[entry].key];
    group.members.insert(entry);
    ++group.pointers[entries_[entry].pointer];
}

void IdenticalRecordIndex::Erase(uint32_t entry) {
    const auto found = groups_.find(entries_[entry].key);
    Group& group = found->second;
    group.members.erase(entry);
    const auto pointer = group.pointers.find(entries_[entry].pointer);
    if (--pointer->second == 0) {
        group.pointers.erase(pointer);
    }
    if (group.members.empty()) {
        groups_.erase(found);
    }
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
    const Group& group = found->second;
    const auto sharing = group.pointers.find(shared);
    if (sharing != group.pointers.end() && sharing->second == group.members.size()) {
        return count_;
    }
    const auto next = group.members.upper_bound(after);
    return next == group.members.end() ? count_ : *next;
}

void IdenticalRecordIndex::Update(const Removal* removal) {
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
    // had changes no record that reads it.
    changed_.clear();
    for (uint32_t e = 0; e < words_.size(); ++e) {
        const uint32_t offset = handler_.EntryOffset(e);
        const uint16_t word = image_.ReadRomWord(offset);
        if (word != words_[e]) {
            words_[e] = word;
            changed_.push_back(offset);
            changed_.push_back(offset + 1);
        }
    }
    // The table's entries mostly lie in rising file offsets, and then the
    // list is in order already.
    if (!std::is_sorted(changed_.begin(), changed_.end())) {
        std::sort(changed_.begin(), changed_.end());
    }
    measured_.clear();
    for (uint32_t e = 0; e < count_; ++e) {
        const uint32_t length = lengths_[e];
        if (length == 0) {
            continue;
        }
        Entry& entry = entries_[e];
        const uint16_t pointer = words_[e];
        bool same = false;
        if (pointer == entry.pointer) {
            // Outside the moved bytes only pointer writes change bytes.
            same = (movedLow > movedHigh || !Overlap(entry.low, entry.high, movedLow, movedHigh)) &&
                   !TouchesChange(entry.low, entry.high);
        } else if (removal != nullptr && movedLow <= movedHigh &&
                   pointer == static_cast<uint16_t>(entry.pointer - removal->n) &&
                   uint32_t{entry.pointer} >= uint32_t{removal->at} + removal->n &&
                   uint32_t{entry.pointer} + length <= uint32_t{removal->at} + removal->behind &&
                   !TouchesTable(entry.low, entry.high) &&
                   !TouchesTable(entry.low - removal->n, entry.high - removal->n)) {
            // The record moved down with the bytes behind the removal, its
            // pointer with it, and no pointer write lies in its bytes before
            // or after: the same bytes at the new place.
            Erase(e);
            entry.pointer = pointer;
            entry.low -= removal->n;
            entry.high -= removal->n;
            Insert(e);
            continue;
        }
        if (!same) {
            Erase(e);
            entry = Measure(e);
            Insert(e);
        }
    }
}

}  // namespace fenmap
