#include "core/TileRenderer.h"

#include <cstddef>

namespace fenmap::TileRenderer {

void DrawTile(PixelSurface& surface, int32_t y, int32_t x, const uint8_t* tile,
              const uint32_t* palette) {
    // One test per tile instead of one per pixel: the corner must lie inside,
    // and the right and bottom edges shorten the rows and the row count.
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) {
        return;
    }
    const int32_t columns = int64_t{x} + 7 >= surface.width ? surface.width - x : 8;
    const int32_t rows = int64_t{y} + 7 >= surface.height ? surface.height - y : 8;
    uint32_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.width + x;
    for (int32_t r = 0; r < rows; ++r, row += surface.width) {
        // Plane 0 in bit 0 and plane 1 in bit 1 of each pixel's pair, the
        // leftmost pixel in the top pair.
        const uint32_t plane0 = tile[r];
        const uint32_t plane1 = static_cast<uint32_t>(tile[r + 8]) << 1;
        for (int32_t c = 0; c < columns; ++c) {
            const int shift = 7 - c;
            row[c] = palette[((plane0 >> shift) & 1) | ((plane1 >> shift) & 2)];
        }
    }
}

void DrawSprite(PixelSurface& surface, int32_t y, int32_t x, const uint8_t* tile,
                const uint32_t* palette, bool flipHorizontal, bool flipVertical) {
    for (int32_t r = 0; r < 8; ++r) {
        const int64_t targetRow = static_cast<int64_t>(y) + r;
        if (targetRow < 0 || targetRow >= surface.height) {
            continue;
        }
        const int32_t sourceRow = flipVertical ? 7 - r : r;
        const uint32_t plane0 = tile[sourceRow];
        const uint32_t plane1 = static_cast<uint32_t>(tile[sourceRow + 8]) << 1;
        uint32_t* row = surface.pixels + targetRow * surface.width;
        for (int32_t c = 0; c < 8; ++c) {
            const int64_t targetColumn = static_cast<int64_t>(x) + c;
            if (targetColumn < 0 || targetColumn >= surface.width) {
                continue;
            }
            const int shift = flipHorizontal ? c : 7 - c;
            const uint32_t index = ((plane0 >> shift) & 1) | ((plane1 >> shift) & 2);
            if (index != 0) {
                row[targetColumn] = palette[index];
            }
        }
    }
}

}  // namespace fenmap::TileRenderer
