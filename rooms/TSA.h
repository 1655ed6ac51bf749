#pragma once

#include <cstdint>

namespace fenmap {

// What one 16 x 16 tile of a Room's map carries: its tile value (the first of
// four 8 x 8 background tiles), its background sub-palette and its physics
// property.
struct TSA {
    uint8_t tile = 0;
    uint8_t palette = 0;
    uint8_t physics = 0;

    bool operator==(const TSA&) const = default;
};

}  // namespace fenmap
