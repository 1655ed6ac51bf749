#pragma once

#include <cstdint>

#include "core/PixelSurface.h"

namespace fenmap::TileRenderer {

// NES tiles are 16 bytes: bytes 0-7 are bit plane 0 of rows 0-7, bytes 8-15
// bit plane 1; bit 7 is the leftmost pixel. A pixel's colour index is
// (plane 0 bit) + 2 x (plane 1 bit) and selects one of the palette's four
// pixel values.

// Draws the opaque 8 x 8 tile with its top-left pixel at column x, row y,
// cut off at the right and bottom edges. A tile whose top-left pixel lies
// outside the surface draws nothing.
void DrawTile(PixelSurface& surface, int32_t y, int32_t x, const uint8_t* tile,
              const uint32_t* palette);
// Draws the 8 x 8 tile at any position, clipped pixel by pixel; colour index 0
// is transparent. flipHorizontal mirrors left and right, flipVertical top and
// bottom (NES sprite attribute bits 0x40 and 0x80).
void DrawSprite(PixelSurface& surface, int32_t y, int32_t x, const uint8_t* tile,
                const uint32_t* palette, bool flipHorizontal, bool flipVertical);

}  // namespace fenmap::TileRenderer
