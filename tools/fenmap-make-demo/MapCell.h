#pragma once

#include <array>
#include <cstdint>

namespace fenmap::demo {

// One 16 x 16 tile of a Room's map: its tile value (four times the tile
// allocation slot), background sub-palette and physics type.
struct MapCell {
    uint8_t tile = 0;
    uint8_t palette = 0;
    uint8_t physics = 0;

    bool operator==(const MapCell&) const = default;
};

// A screen as the player sees it: 15 rows of 16 map cells, row by row.
using ScreenCells = std::array<MapCell, 240>;

}  // namespace fenmap::demo
