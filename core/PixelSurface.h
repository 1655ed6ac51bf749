#pragma once

#include <cstdint>

namespace fenmap {

// A picture of 32-bit pixels 0x00RRGGBB in rows, top row first, no padding:
// pixel (x, y) is pixels[y * width + x]. It does not own its pixels.
struct PixelSurface {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t* pixels = nullptr;

    uint32_t& At(int32_t x, int32_t y) { return pixels[y * width + x]; }
    uint32_t At(int32_t x, int32_t y) const { return pixels[y * width + x]; }
};

}  // namespace fenmap
