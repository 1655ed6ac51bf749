#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/fenmap-make-demo/RoomMap.h"

namespace fenmap::demo {

// What the demo writer keeps of one Room while it lays the image out: the
// map painted for it, the screens of its Map Allocation list and its layout,
// and where each of its records went.
struct RoomWork {
    std::unique_ptr<RoomMap> map;
    int listOwner = -1;            // the Room whose list record this Room uses
    std::vector<int> listScreens;  // screen indices in list order
    int layoutCols = 0;
    int layoutRows = 0;
    std::vector<uint8_t> layoutCells;  // list index per layout cell, row by row
    uint16_t mapAlloc = 0, layout = 0, tile32 = 0, tileLoad = 0, palette = 0, unit = 0, vram = 0;
    uint8_t layoutWidth = 0, layoutHeight = 0;
};

}  // namespace fenmap::demo
