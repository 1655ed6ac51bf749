#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/RomImage.h"
#include "model/AddressSpaceHash.h"
#include "model/PointerArrayHandler.h"

namespace fenmap {

// The entries of a pointer table grouped by the contents of their records
// (length and a hash of the bytes), for Join identical data: an entry's equal
// records are then found among the few entries of its group instead of among
// all entries. Entries that share a pointer and a length share a record, a
// place, and are hashed and grouped as one: a damaged table holds thousands
// of entries at a few hundred places. The index is kept exact while the join
// rewrites pointers and removes records: after every change, Update moves the
// entries whose pointer changed and brings the hash of the places whose bytes
// may have changed up to date; the rest keep their hash, places that only
// moved down with the bytes behind a removal included. Entries of length 0
// have no place; entries the join has passed are retired.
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

    // The group of the entry's record as it is now (0 for an entry of length
    // 0).
    uint64_t Key(uint32_t entry) const;

    // The lowest entry above after in the group key whose pointer is not
    // shared (an entry with that pointer already has that record), or the
    // entry count when there is none.
    uint32_t Next(uint64_t key, uint32_t after, uint16_t shared) const;

    // Puts the entries above after whose pointer is pointer into out. Returns
    // false when some of the table's words overlap others by one byte:
    // writing one then changes its neighbours' (Neighbours), and the
    // entries are to be taken in order, each looked at again when a write
    // has touched it.
    bool EntriesAt(uint16_t pointer, uint32_t after, std::vector<uint32_t>& out) const;
    // The other entries whose words share a byte with the entry's.
    void Neighbours(uint32_t entry, std::vector<uint32_t>& out) const;
    // Brings the index up to date after pointers were written and, when
    // removal is given, bytes removed. written, when given and no removal
    // took place, names every entry whose pointer was written, and nothing
    // else changed the image; otherwise every pointer is read again.
    void Update(const Removal* removal, const std::vector<uint32_t>* written);

    // Takes the entry out of the index once the join has passed it: no
    // later question names it, and the index no longer moves it.
    void Retire(uint32_t entry);

  private:
    // A place: length << 16 | pointer.
    using PlaceId = uint64_t;
    using Members = std::set<uint32_t>;
    struct Place {
        uint64_t hash = 0;
        uint64_t key = 0;
        // File offsets the record reads: the lowest and the highest.
        uint32_t low = 0;
        uint32_t high = 0;
        Members entries;
    };
    // A group's places, by the highest entry at each: the members after an
    // entry that do not share its pointer are then found without a walk over
    // those that do.
    struct Group {
        std::set<std::pair<uint32_t, PlaceId>> highest;
    };

    static PlaceId IdOf(uint16_t pointer, uint32_t length) {
        return (uint64_t{length} << 16) | pointer;
    }
    static uint64_t ByPointer(PlaceId id) { return ((id & 0xFFFFu) << 32) | (id >> 16); }
    // A byte that the last change altered.
    struct Change {
        uint32_t offset;
        uint8_t before;
        uint8_t after;
    };

    // The group of a record of length with hash.
    static uint64_t KeyOf(uint64_t hash, uint32_t length) {
        return hash ^ (uint64_t{length} * 0x9E3779B97F4A7C15u);
    }
    // Hashes the place's record as the image is now.
    void Measure(PlaceId id, Place& place);
    // Brings the place's hash up to date with the changed bytes it reads.
    void Adjust(PlaceId id, Place& place);
    void Enter(PlaceId id, const Place& place);
    void Leave(PlaceId id, const Place& place);
    // The place's highest entry was was: its node in the group moves.
    void Rehighest(PlaceId id, const Place& place, uint32_t was);
    // Puts the entry at its place, made and measured when new.
    void AddEntry(uint32_t entry, PlaceId id);
    // Takes an entry of length 0 from the list at pointer.
    void TakeEmpty(uint32_t entry, uint16_t pointer);
    // Takes the place away, and gives its entries.
    Members Drop(std::unordered_map<PlaceId, Place>::iterator place);
    // Calls visit(entry, offset) for every entry whose word lies at a file
    // offset within reach of offset.
    template <typename Visit>
    void ForEachSlotNear(uint32_t offset, uint32_t reach, Visit visit) const;
    // Notes a place made (measured) or about to go in the orders by pointer
    // and by file offset.
    void Track(PlaceId id, const Place& place);
    void Untrack(PlaceId id, const Place& place);
    // True when a pointer byte of the table lies between the file offsets
    // low and high.
    bool TouchesTable(uint32_t low, uint32_t high) const;
    // The number of pointer bytes that the last change altered there.
    uint64_t ChangesWithin(uint32_t low, uint32_t high) const;
    static bool ChangedBefore(const Change& change, uint64_t offset) {
        return change.offset < offset;
    }

    const RomImage& image_;
    const PointerArrayHandler& handler_;
    const std::vector<uint32_t>& lengths_;
    uint32_t count_ = 0;
    // The lowest and highest file offsets of the table's pointer bytes.
    uint32_t tableLow_ = 0;
    uint32_t tableHigh_ = 0;
    // The table's pointers as the index last saw them (one cut short by the
    // edge included), and their bytes that the last change altered, by file
    // offset.
    std::vector<uint16_t> words_;
    std::vector<Change> changed_;
    // Every entry's word by file offset: entries of a table longer than the
    // 32 KB it lies in read the same words as others.
    std::vector<std::pair<uint32_t, uint32_t>> slots_;
    bool partlyOverlapping_ = false;
    // The entries taken out by Retire.
    std::vector<bool> retired_;
    // The entries of length 0 by pointer.
    std::unordered_map<uint16_t, Members> emptyAt_;
    std::unordered_map<PlaceId, Place> places_;
    // The places by pointer: pointer << 32 | length.
    std::set<uint64_t> placesAt_;
    // The places by their lowest file offset, those that read fewer than
    // kNarrowSpan bytes; the others.
    static constexpr uint32_t kNarrowSpan = 256;
    std::set<std::pair<uint32_t, PlaceId>> narrow_;
    std::set<PlaceId> wide_;
    std::unordered_map<uint64_t, Group> groups_;
    // The bytes read since the last change, and the whole address space once
    // they would reach the cost of reading it.
    static constexpr uint32_t kSpaceReadCost = 0x10000;
    // Changed bytes, counted once for every turn of the space a record reads,
    // up to which a place's hash is adjusted instead of computed again.
    static constexpr uint64_t kAdjustLimit = 64;
    uint32_t readSinceChange_ = 0;
    AddressSpaceHash space_;
};

}  // namespace fenmap
