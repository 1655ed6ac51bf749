#include "core/TileRenderer.h"

#include <array>
#include <cstddef>

namespace fenmap::TileRenderer {

namespace {

// Bit 7 - c of a plane byte moved to bit 8c: the eight pixels of a tile row
// one byte each, the leftmost pixel in the lowest byte.
constexpr std::array<uint64_t, 256> MakeSpread() {
    std::array<uint64_t, 256> spread{};
    for (uint32_t value = 0; value < 256; ++value) {
        uint64_t bits = 0;
        for (uint32_t c = 0; c < 8; ++c) {
            bits |= static_cast<uint64_t>((value >> (7 - c)) & 1) << (8 * c);
        }
        spread[value] = bits;
    }
    return spread;
}
constexpr std::array<uint64_t, 256> kSpread = MakeSpread();

}  // namespace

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
        // The colour index of pixel c in byte c: plane 0 in bit 0, plane 1
        // in bit 1.
        const uint64_t indexes = kSpread[tile[r]] | kSpread[tile[r + 8]] << 1;
        if (columns == 8) {
            row[0] = palette[indexes & 3];
            row[1] = palette[(indexes >> 8) & 3];
            row[2] = palette[(indexes >> 16) & 3];
            row[3] = palette[(indexes >> 24) & 3];
            row[4] = palette[(indexes >> 32) & 3];
            row[5] = palette[(indexes >> 40) & 3];
            row[6] = palette[(indexes >> 48) & 3];
            row[7] = palette[(indexes >> 56) & 3];
            continue;
        }
        for (int32_t c = 0; c < columns; ++c) {
            row[c] = palette[(indexes >> (8 * c)) & 3];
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
