#pragma once

#include <array>
#include <cstdint>

#include "rooms/TSA.h"
#include "rooms/Tile32Block.h"

namespace fenmap {

// Finds, among the blocks of a Tile32 set being built, the lowest-numbered
// block equal to a candidate, without comparing the candidate with every
// block. Two lookups are kept, each mapping a key to the lowest block number
// that has it:
//   - the whole block (all four quadrants, every field);
//   - the part a candidate from block row 7 is compared by: the top-left and
//     top-right quadrants and the physics of the bottom-left quadrant.
// Blocks must be added in increasing number, so the first one added for a key
// is the lowest. Holds up to kCapacity blocks.
//
// Keys are built from quadrants packed by Pack: tile in bits 0-7, palette in
// bits 8-15, physics in bits 16-23, so every field takes part whole.
class Tile32BlockIndex {
  public:
    static constexpr uint32_t kCapacity = 256;
    static constexpr int32_t kNotFound = -1;

    static uint32_t Pack(const TSA& value) {
        return uint32_t{value.tile} | uint32_t{value.palette} << 8 | uint32_t{value.physics} << 16;
    }
    // Key of the top half and of the bottom half of a block, from the packed
    // quadrants left and right.
    static uint64_t HalfKey(uint32_t left, uint32_t right) {
        return uint64_t{left} | uint64_t{right} << 24;
    }
    // Key of a block row 7 comparison: the top half's key and the physics of
    // the packed bottom-left quadrant (its tile and palette do not count).
    static uint64_t RowSevenKey(uint64_t topHalf, uint32_t bottomLeft) {
        return topHalf | uint64_t{bottomLeft >> 16} << 48;
    }

    // Forgets every block.
    void Clear();
    // The lowest number of a block whose top and bottom halves have these keys.
    int32_t FindWhole(uint64_t topHalf, uint64_t bottomHalf) const {
        for (uint32_t slot = WholeSlotOf(topHalf, bottomHalf);; slot = (slot + 1) & (kSlots - 1)) {
            const WholeSlot& entry = whole_[slot];
            if (entry.number == kNotFound || (entry.top == topHalf && entry.bottom == bottomHalf)) {
                return entry.number;
            }
        }
    }
    // The lowest number of a block that matches a block row 7 candidate with
    // this key (RowSevenKey).
    int32_t FindRowSeven(uint64_t key) const {
        for (uint32_t slot = PartSlotOf(key);; slot = (slot + 1) & (kSlots - 1)) {
            const PartSlot& entry = part_[slot];
            if (entry.number == kNotFound || entry.key == key) {
                return entry.number;
            }
        }
    }
    // Records block as block number; a key already present keeps its number.
    // Blocks beyond the capacity are not recorded.
    void Add(const Tile32Block& block, uint32_t number);

  private:
    // Twice the capacity and a power of two: the tables are never more than
    // half full, so every probe ends, and probe runs stay short.
    static constexpr uint32_t kSlots = 2 * kCapacity;
    static constexpr uint32_t kSlotBits = 9;
    static_assert(1u << kSlotBits == kSlots);

    struct WholeSlot {
        uint64_t top = 0;
        uint64_t bottom = 0;
        int32_t number = kNotFound;
    };
    struct PartSlot {
        uint64_t key = 0;
        int32_t number = kNotFound;
    };

    static uint32_t PartSlotOf(uint64_t key) {
        return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    }
    static uint32_t WholeSlotOf(uint64_t top, uint64_t bottom) {
        return static_cast<uint32_t>(
            ((top * 0x9E3779B97F4A7C15ull) ^ (bottom * 0xC2B2AE3D27D4EB4Full)) >> (64 - kSlotBits));
    }

    std::array<WholeSlot, kSlots> whole_{};
    std::array<PartSlot, kSlots> part_{};
    uint32_t added_ = 0;
};

}  // namespace fenmap
