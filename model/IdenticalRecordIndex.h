#pragma once

#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/RomImage.h"
#include "model/AddressSpaceHash.h"
#include "model/PointerArrayHandler.h"
#include "model/SortedBlocks.h"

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
// moved down with the bytes behind a removal included. Places of length 0
// have no hash and no group; entries the join has passed are retired. The
// places live in slots linked into lists, so that the thousands of moves a
// join or a removal makes cost no allocation each.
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
    // True when the record of another entry than entry (one with a record)
    // covers any of the length bytes from pointer on.
    bool CoveredByOther(uint32_t entry, uint16_t pointer, uint32_t length) const;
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
    static constexpr uint32_t kNone = UINT32_MAX;
    // A place is live (listed at its pointer and, with a length, near its
    // bytes and in its group), held by Update between leaving and landing,
    // or a free slot.
    enum class State : uint8_t { kFree, kHeld, kLive };
    struct Place {
        uint16_t pointer = 0;
        uint32_t length = 0;
        State state = State::kFree;
        uint64_t hash = 0;
        uint64_t key = 0;
        // File offsets the record reads: the lowest and the highest.
        uint32_t low = 0;
        uint32_t high = 0;
        SortedBlocks<uint32_t> entries;
        // The lists of places at one pointer and of places near one file
        // offset (or of the wide ones), linked through the slots.
        uint32_t prevAt = kNone;
        uint32_t nextAt = kNone;
        uint32_t bucket = kNone;
        uint32_t prevNear = kNone;
        uint32_t nextNear = kNone;
    };
    // A group's places by their lowest entry, as lowest << 32 | slot: the
    // entries of different places differ, and the members after an entry
    // that do not share its pointer are then found among the places that
    // start at or below it.
    using Group = SortedBlocks<uint64_t>;
    static uint64_t Element(uint32_t lowest, uint32_t slot) {
        return (uint64_t{lowest} << 32) | slot;
    }

    // The group of a record of length with hash.
    static uint64_t KeyOf(uint64_t hash, uint32_t length) {
        return hash ^ (uint64_t{length} * 0x9E3779B97F4A7C15u);
    }
    // A byte that the last change altered.
    struct Change {
        uint32_t offset;
        uint8_t before;
        uint8_t after;
    };

    // The live place at pointer with length, or kNone.
    uint32_t Find(uint16_t pointer, uint32_t length) const;
    // A free slot for a place of length at pointer, not yet live.
    uint32_t Make(uint16_t pointer, uint32_t length);
    // Makes a place with its hash, bytes and entries live, and takes a live
    // place out of every list (it is then held); Release frees the slot.
    void Attach(uint32_t slot);
    void Detach(uint32_t slot);
    void Release(uint32_t slot);
    // Hashes the place's record as the image is now.
    void Measure(Place& place);
    // Brings the place's hash up to date with the changed bytes it reads.
    void Adjust(Place& place);
    void Enter(uint32_t slot);
    void Leave(uint32_t slot);
    // The place's lowest entry was was: its element in the group moves.
    void Relowest(uint32_t slot, uint32_t was);
    // Calls visit(e, offset) for every entry e whose word lies at a file
    // offset within reach of the slot's, the slot's own included.
    template <typename Visit>
    void ForEachSlotNear(uint32_t slot, uint32_t reach, Visit visit) const;
    // The head of the list of places near the bucket's file offsets.
    uint32_t& NearHead(uint32_t bucket);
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
    // Every entry's word's file offset, and its place in slots_, by entry.
    std::vector<uint32_t> offsets_;
    std::vector<uint32_t> slotOf_;
    // The longest record, and how far around a pointer CoveredByOther
    // looks first.
    uint32_t maxLength_ = 0;
    static constexpr uint32_t kNearbyPointers = 256;
    static constexpr uint32_t kNearbyEntries = 4;
    bool partlyOverlapping_ = false;
    // The entries taken out by Retire.
    std::vector<uint8_t> retired_;
    std::vector<Place> places_;
    std::vector<uint32_t> free_;
    uint32_t live_ = 0;
    // Update's lists, kept for the next change: an entry whose pointer
    // changed, and the entries of a place on their way to another pointer
    // (the whole place's slot, or else a range of heldEntries_).
    struct Moving {
        uint32_t entry;
        uint16_t from;
        uint16_t to;
    };
    struct Held {
        uint16_t to;
        uint16_t from;
        uint32_t length;
        uint64_t hash;
        uint32_t low;
        uint32_t high;
        uint32_t slot;
        size_t first;
        size_t end;
    };
    std::vector<Moving> moving_;
    std::vector<Moving> spare_;
    std::vector<Held> held_;
    std::vector<uint32_t> heldEntries_;
    std::vector<uint32_t> leaving_;
    std::vector<uint32_t> slotOrder_;
    std::vector<uint32_t> slotSpare_;
    // The first live place at each pointer.
    std::vector<uint32_t> at_;
    // The places that read fewer than kNarrowSpan bytes, by their lowest
    // file offset in buckets of kNarrowSpan; the others.
    static constexpr uint32_t kNarrowSpan = 256;
    static constexpr uint32_t kWide = kNone - 1;
    std::vector<uint32_t> near_;
    uint32_t wide_ = kNone;
    // The groups by key, in reused slots; the map's nodes come from a pool:
    // a damaged table makes and drops millions of groups of one place.
    std::pmr::unsynchronized_pool_resource groupPool_;
    std::pmr::unordered_map<uint64_t, uint32_t> groups_{&groupPool_};
    std::vector<Group> groupSlots_;
    std::vector<uint32_t> freeGroups_;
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
