#pragma once

#include <array>
#include <cstdint>

#include "rooms/TSA.h"

namespace fenmap {

// A screen expanded into 16 x 16 tiles for editing: 15 rows of 16 tiles, each
// with tile value, sub-palette and physics, kept in three planes indexed
// 16 x row + column.
struct ExpandedScreen {
    static constexpr uint32_t kRows = 15;
    static constexpr uint32_t kColumns = 16;
    static constexpr uint32_t kPlaneSize = kRows * kColumns;

    static constexpr uint32_t Index(uint32_t y, uint32_t x) { return kColumns * y + x; }

    TSA At(uint32_t y, uint32_t x) const {
        const uint32_t i = Index(y, x);
        return {tiles[i], palettes[i], physics[i]};
    }
    void Set(uint32_t y, uint32_t x, const TSA& value) {
        const uint32_t i = Index(y, x);
        tiles[i] = value.tile;
        palettes[i] = value.palette;
        physics[i] = value.physics;
    }

    std::array<uint8_t, kPlaneSize> tiles{};
    std::array<uint8_t, kPlaneSize> palettes{};
    std::array<uint8_t, kPlaneSize> physics{};

    bool operator==(const ExpandedScreen&) const = default;
};

}  // namespace fenmap
