#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "core/PixelSurface.h"
#include "model/GameData.h"

namespace fenmap::ScreenRenderer {

// Drawing of Room screens and 16 x 16 tiles from the current Room's pattern
// memory, Tile32 set and palette record. A screen is 64 bytes at a CPU address
// resolved through phMapScreenData: byte 8r + c is the Tile32 block of block
// row r, column c. It shows 15 rows of 16 tiles of 16 x 16 pixels; tile
// (row y, column x) is quadrant (y mod 2, x mod 2) of block (y div 2, x div 2),
// so block row 7 shows only its top half.

// Draws the screen's 15 x 16 tiles with the top-left corner at (x, y). A tile
// is drawn only when its top-left pixel lies inside the surface; tiles at the
// right and bottom edges are cut off there.
void DrawScreen(const GameData& game, PixelSurface& surface, int32_t y, int32_t x,
                uint16_t address);
// The pixel rows of a screen picture, 0 to 239, as a set.
using ScreenRows = std::bitset<240>;
// The same as DrawScreen at (0, 0), for only the picture rows in rows; every
// other row is left as it is.
void DrawScreenRows(const GameData& game, PixelSurface& surface, uint16_t address,
                    const ScreenRows& rows);
// Draws tile (tileRow, tileColumn) of the screen at (px, py).
void DrawScreenBlock(const GameData& game, PixelSurface& surface, uint16_t address, int32_t py,
                     int32_t px, uint32_t tileRow, uint32_t tileColumn);
// Draws the 16 x 16 tile of tile value tile (8 x 8 background tiles tile to
// tile + 3, column by column) at (x, y) with background sub-palette subPalette
// of the current Room's palette record.
void DrawMetatile(const GameData& game, PixelSurface& surface, int32_t y, int32_t x, uint8_t tile,
                  uint32_t subPalette);
// The same with four given pixel values for colour indices 0 to 3. Tile
// values 0xFD to 0xFF name 8 x 8 tiles beyond the background pattern table;
// those are drawn as if their 16 bytes were 0 (all colour 0).
void DrawMetatile(const GameData& game, PixelSurface& surface, int32_t y, int32_t x, uint8_t tile,
                  const std::array<uint32_t, 4>& colours);

}  // namespace fenmap::ScreenRenderer
