#pragma once

#include <array>
#include <cstdint>

#include "rooms/TSA.h"

namespace fenmap {

// One 32 x 32 block of a Tile32 set: four 16 x 16 quadrants, each with its
// own tile, sub-palette and physics. Stored in 7 bytes:
//   0-3  tiles top-left, bottom-left, top-right, bottom-right (column by column)
//   4    sub-palettes, 2 bits each from bit 0: top-left, top-right,
//        bottom-left, bottom-right (row by row)
//   5    physics of the left column: top-left in bits 4-7, bottom-left in 0-3
//   6    physics of the right column: top-right in bits 4-7, bottom-right in 0-3
struct Tile32Block {
    static constexpr uint32_t kBytes = 7;
    static constexpr uint32_t kTopLeft = 0;
    static constexpr uint32_t kTopRight = 1;
    static constexpr uint32_t kBottomLeft = 2;
    static constexpr uint32_t kBottomRight = 3;

    // Quadrants in row order: top-left, top-right, bottom-left, bottom-right.
    std::array<TSA, 4> quadrants{};

    TSA& At(uint32_t qy, uint32_t qx) { return quadrants[2 * qy + qx]; }
    const TSA& At(uint32_t qy, uint32_t qx) const { return quadrants[2 * qy + qx]; }

    // The quadrant at quadrant row qy and column qx of the 7 stored bytes.
    static TSA QuadrantOf(const uint8_t* bytes, uint32_t qy, uint32_t qx) {
        return {bytes[qy + 2 * qx], static_cast<uint8_t>((bytes[4] >> (2 * (qx + 2 * qy))) & 3),
                static_cast<uint8_t>((bytes[5 + qx] >> (4 * (1 - qy))) & 15)};
    }
    static Tile32Block FromBytes(const uint8_t* bytes) {
        Tile32Block block;
        for (uint32_t qy = 0; qy < 2; ++qy) {
            for (uint32_t qx = 0; qx < 2; ++qx) {
                block.At(qy, qx) = QuadrantOf(bytes, qy, qx);
            }
        }
        return block;
    }
    // The 7 stored bytes; sub-palettes keep their low 2 bits, physics their
    // low 4 bits.
    std::array<uint8_t, kBytes> ToBytes() const;

    bool operator==(const Tile32Block&) const = default;
};

}  // namespace fenmap
