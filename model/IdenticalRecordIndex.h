#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/RomImage.h"
#include "model/PointerArrayHandler.h"

namespace fenmap {

// The entries of a pointer table grouped by the contents of their records
// (length and a hash of the bytes), for Join identical data: an entry's equal
// records are then found among the few entries of its group instead of among
// all entries. The index is kept exact while the join rewrites pointers and
// removes records: after every change, Update finds the entries whose record
// may have changed and hashes them again; the rest keep their hash, those that
// only moved down with the bytes behind a removal included. Entries of length
// 0 are left out.
class IdenticalRecordIndex {
  public:
    // A removal made by a change: n bytes at CPU address at, behind being the
    // bytes from there to the end of the used data before the removal.
    struct Removal {
        uint16_t at = 0;
        uint32_t n = 0;
        uint32_t behind = 0;
    };

    // Reads the length bytes of the record at pointer into out, byte k at
    // the file offset of pointer plus k (modulo 0x10000).
    static void ReadRecord(const RomImage& image, const PointerArrayHandler& handler,
                           uint16_t pointer, uint32_t length, std::vector<uint8_t>& out);

    IdenticalRecordIndex(const RomImage& image, const PointerArrayHandler& handler,
                         const std::vector<uint32_t>& lengths);

    // The group of the entry's record as it is now.
    uint64_t Key(uint32_t entry) const { return entries_[entry].key; }

    // The lowest entry above after in the group key, or the entry count when
    // there is none or when every entry of the group has the pointer shared
    // (no entry of it can be joined to that pointer's record).
    uint32_t Next(uint64_t key, uint32_t after, uint16_t shared) const;

    // Brings the index up to date after pointers were written and, when
    // removal is given, bytes removed.
    void Update(const Removal* removal);

  private:
    struct Entry {
        uint64_t key = 0;
        uint16_t pointer = 0;
        // File offsets the record reads: the lowest and the highest.
        uint32_t low = 0;
        uint32_t high = 0;
    };
    struct Group {
        std::set<uint32_t> members;
        std::unordered_map<uint16_t, uint32_t> pointers;
    };

    // Reads the entry's record at its current pointer (or takes the result
    // of an entry with the same pointer and length read since the image last
    // changed).
    Entry Measure(uint32_t entry);
    void Insert(uint32_t entry);
    void Erase(uint32_t entry);
    // True when a pointer byte of the table lies between the file offsets
    // low and high.
    bool TouchesTable(uint32_t low, uint32_t high) const;
    // True when a pointer byte that the last change altered lies there.
    bool TouchesChange(uint32_t low, uint32_t high) const;

    const RomImage& image_;
    const PointerArrayHandler& handler_;
    const std::vector<uint32_t>& lengths_;
    uint32_t count_ = 0;
    // The lowest and highest file offsets of the table's pointer bytes.
    uint32_t tableLow_ = 0;
    uint32_t tableHigh_ = 0;
    // The table's pointers as the index last saw them (one cut short by the
    // edge included), and the file offsets of their bytes that the last
    // change altered, in order.
    std::vector<uint16_t> words_;
    std::vector<uint32_t> changed_;
    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, Group> groups_;
    // Records read since the last change, by length and pointer.
    std::unordered_map<uint64_t, Entry> measured_;
};

}  // namespace fenmap
