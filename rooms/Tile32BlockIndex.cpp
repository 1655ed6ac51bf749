/*
 * Enters each block in two open-addressed hash tables, one keyed by the whole block and one by its
 * row 7 part. Insertion walks from the hashed slot to the first empty or equal one, the same path
 * the lookups follow.
 */
#include "rooms/Tile32BlockIndex.h"

namespace fenmap {

void Tile32BlockIndex::Clear() {
    whole_.fill(WholeSlot{});
    part_.fill(PartSlot{});
    added_ = 0;
}

void Tile32BlockIndex::Add(const Tile32Block& block, uint32_t number) {
    // Duplicates count too, so at most 256 of the 512 slots fill and the endless-looking loops
    // below reach an empty one.
    if (added_ >= kCapacity) {
        return;
    }
    ++added_;
    const auto& q = block.quadrants;
    const uint64_t top = HalfKey(Pack(q[Tile32Block::kTopLeft]), Pack(q[Tile32Block::kTopRight]));
    const uint64_t bottom =
        HalfKey(Pack(q[Tile32Block::kBottomLeft]), Pack(q[Tile32Block::kBottomRight]));
    // The mask wraps slot 511 to 0.
    for (uint32_t slot = WholeSlotOf(top, bottom);; slot = (slot + 1) & (kSlots - 1)) {
        WholeSlot& entry = whole_[slot];
        if (entry.number == kNotFound) {
            entry = {top, bottom, static_cast<int32_t>(number)};
            break;
        }
        if (entry.top == top && entry.bottom == bottom) {
            break;
        }
    }
    const uint64_t part = RowSevenKey(top, Pack(q[Tile32Block::kBottomLeft]));
    for (uint32_t slot = PartSlotOf(part);; slot = (slot + 1) & (kSlots - 1)) {
        PartSlot& entry = part_[slot];
        if (entry.number == kNotFound) {
            entry = {part, static_cast<int32_t>(number)};
            break;
        }
        if (entry.key == part) {
            break;
        }
    }
}

}  // namespace fenmap
