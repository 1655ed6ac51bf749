#include "rooms/ScreenRenderer.h"

#include <algorithm>
#include <cstddef>

#include "core/TileRenderer.h"
#include "rooms/PaletteRecord.h"
#include "rooms/Tile32Block.h"

namespace fenmap::ScreenRenderer {

namespace {

constexpr uint32_t kTileBytes = 16;
constexpr uint32_t kBackgroundHalf = 0x1000;

// Byte 8 (y div 2) + (x div 2) of the screen at address.
uint8_t ScreenByte(const GameData& game, uint16_t address, uint32_t tileRow, uint32_t tileColumn) {
    const uint32_t offset = game.module.phMapScreenData.ToFileOffset(address);
    return game.image.ReadRomByte(offset + tileColumn / 2 + 8 * (tileRow / 2));
}

// Tile value and sub-palette of quadrant (qy, qx) of block number block of
// the current Room's Tile32 set; only the bytes needed are read.
void ReadQuadrant(const GameData& game, uint8_t block, uint32_t qy, uint32_t qx, uint8_t& tile,
                  uint32_t& subPalette) {
    const PointerArrayHandler& sets = game.module.pahTile32;
    const uint32_t base = Tile32Block::kBytes * block;
    tile = sets.DataByte(game.image, base + qy + 2 * qx);
    subPalette = (sets.DataByte(game.image, base + 4) >> (2 * (qx + 2 * qy))) & 3;
}

}  // namespace

void DrawMetatile(const GameData& game, PixelSurface& surface, int32_t y, int32_t x, uint8_t tile,
                  const std::array<uint32_t, 4>& colours) {
    // Tiles 0xFD to 0xFF reach past the 8 KB of pattern memory: what lies
    // beyond it reads as a blank tile.
    static constexpr uint8_t kBlankTile[kTileBytes] = {};
    const uint32_t origin = (kTileBytes * tile + kBackgroundHalf) & 0x1FFF;
    const int32_t dy[4] = {0, 8, 0, 8};
    const int32_t dx[4] = {0, 0, 8, 8};
    for (uint32_t i = 0; i < 4; ++i) {
        const int64_t top = int64_t{y} + dy[i];
        const int64_t left = int64_t{x} + dx[i];
        if (top >= surface.height || left >= surface.width) {
            continue;
        }
        const uint32_t offset = origin + kTileBytes * i;
        const uint8_t* pattern = offset + kTileBytes <= GameData::kPatternMemorySize
                                     ? game.PatternMemory.data() + offset
                                     : kBlankTile;
        TileRenderer::DrawTile(surface, static_cast<int32_t>(top), static_cast<int32_t>(left),
                               pattern, colours.data());
    }
}

void DrawMetatile(const GameData& game, PixelSurface& surface, int32_t y, int32_t x, uint8_t tile,
                  uint32_t subPalette) {
    DrawMetatile(game, surface, y, x, tile, PaletteRecord(game).BackgroundColours(subPalette));
}

void DrawScreenBlock(const GameData& game, PixelSurface& surface, uint16_t address, int32_t py,
                     int32_t px, uint32_t tileRow, uint32_t tileColumn) {
    const uint8_t block = ScreenByte(game, address, tileRow, tileColumn);
    uint8_t tile = 0;
    uint32_t subPalette = 0;
    ReadQuadrant(game, block, tileRow % 2, tileColumn % 2, tile, subPalette);
    DrawMetatile(game, surface, py, px, tile, subPalette);
}

void DrawScreenRows(const GameData& game, PixelSurface& surface, uint16_t address,
                    const ScreenRows& rows) {
    // DrawScreen's 8 x 8 tiles drawn only in the rows asked for: each run of
    // consecutive rows inside a tile is the tile drawn into a surface of just
    // those rows, starting at the run's first pattern row.
    static constexpr uint8_t kBlankTile[kTileBytes] = {};
    struct Run {
        int32_t first = 0;
        int32_t count = 0;
    };
    const PaletteRecord palette(game);
    std::array<std::array<uint32_t, 4>, 4> colours;
    for (uint32_t p = 0; p < 4; ++p) {
        colours[p] = palette.BackgroundColours(p);
    }
    const int32_t height = std::min<int32_t>(surface.height, static_cast<int32_t>(rows.size()));
    for (uint32_t row = 0; row < 15; ++row) {
        // The runs of the upper and the lower 8 x 8 tiles of this tile row.
        std::array<std::array<Run, 4>, 2> runs{};
        std::array<int32_t, 2> runCount{};
        for (uint32_t half = 0; half < 2; ++half) {
            const int32_t top = static_cast<int32_t>(16 * row + 8 * half);
            for (int32_t r = 0; r < 8 && top + r < height;) {
                if (!rows[static_cast<size_t>(top + r)]) {
                    ++r;
                    continue;
                }
                Run& run = runs[half][static_cast<size_t>(runCount[half]++)];
                run.first = r;
                while (r < 8 && top + r < height && rows[static_cast<size_t>(top + r)]) {
                    ++r;
                }
                run.count = r - run.first;
            }
        }
        if (runCount[0] == 0 && runCount[1] == 0) {
            continue;
        }
        for (uint32_t column = 0; column < 16; ++column) {
            const int32_t left = static_cast<int32_t>(16 * column);
            if (left >= surface.width) {
                break;
            }
            uint8_t tile = 0;
            uint32_t subPalette = 0;
            ReadQuadrant(game, ScreenByte(game, address, row, column), row % 2, column % 2, tile,
                         subPalette);
            const uint32_t origin = (kTileBytes * tile + kBackgroundHalf) & 0x1FFF;
            // The 8 x 8 tiles of a 16 x 16 tile lie column by column.
            for (uint32_t i = 0; i < 4; ++i) {
                const uint32_t half = i % 2;
                const uint32_t offset = origin + kTileBytes * i;
                const uint8_t* pattern = offset + kTileBytes <= GameData::kPatternMemorySize
                                             ? game.PatternMemory.data() + offset
                                             : kBlankTile;
                const int32_t top = static_cast<int32_t>(16 * row + 8 * half);
                for (int32_t k = 0; k < runCount[half]; ++k) {
                    const Run& run = runs[half][static_cast<size_t>(k)];
                    PixelSurface part{
                        surface.width, run.count,
                        surface.pixels +
                            static_cast<std::ptrdiff_t>(top + run.first) * surface.width};
                    TileRenderer::DrawTile(part, 0, left + static_cast<int32_t>(8 * (i / 2)),
                                           pattern + run.first, colours[subPalette].data());
                }
            }
        }
    }
}

void DrawScreen(const GameData& game, PixelSurface& surface, int32_t y, int32_t x,
                uint16_t address) {
    // The same as DrawScreenBlock for every tile, with the palette record and
    // the screen's bytes read once.
    const PaletteRecord palette(game);
    std::array<std::array<uint32_t, 4>, 4> colours;
    for (uint32_t p = 0; p < 4; ++p) {
        colours[p] = palette.BackgroundColours(p);
    }
    for (uint32_t row = 0; row < 15; ++row) {
        const int64_t top = int64_t{y} + 16 * row;
        if (top >= surface.height) {
            break;
        }
        for (uint32_t column = 0; column < 16; ++column) {
            const int64_t left = int64_t{x} + 16 * column;
            if (left >= surface.width) {
                break;
            }
            const uint8_t block = ScreenByte(game, address, row, column);
            uint8_t tile = 0;
            uint32_t subPalette = 0;
            ReadQuadrant(game, block, row % 2, column % 2, tile, subPalette);
            DrawMetatile(game, surface, static_cast<int32_t>(top), static_cast<int32_t>(left), tile,
                         colours[subPalette]);
        }
    }
}

}  // namespace fenmap::ScreenRenderer
