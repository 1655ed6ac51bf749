#pragma once

#include <cstdint>
#include <vector>

#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "model/GameData.h"
#include "rooms/RoomTestTools.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// A TinyGame whose Room 1 has a 2 x 3 map (W' = 5, H = 2) over a Map
// Allocation list of four screens, each screen one flat colour, so that every
// cell of the map picture can be told by its colour:
//
//   layout of Room 1 at 0x8400: B0 | 1 2 3 | B1     (cells in the middle)
//                               B2 | 0 3 9 | B3     (9 names no entry)
//   layout of Room 2 at 0x840A (right behind): C0 | 1 | C1
//
// Screen s (address ScreenAt(s)) is 64 bytes of block s % 4, and block b is
// four 16 x 16 tiles of solid colour index b, sub-palette 0. The list names
// screens 0 to 3; list word 9 lies past the end mark and reads 0x0000, which
// resolves like screen 0.
struct MapLayoutTestRoom {
    static constexpr uint32_t kRoom = 1;
    static constexpr uint32_t kNextRoom = 2;
    static constexpr uint16_t kLayout = TinyGame::kLayoutData;
    static constexpr uint16_t kNextLayout = TinyGame::kLayoutData + 10;
    // Palette bytes: colour 0 (byte 16) and bytes 1 to 3; the labels take
    // byte 2.
    static constexpr uint8_t kColourBytes[4] = {0x05, 0x0A, 0x10, 0x20};

    static void Build(GameData& game, uint32_t rooms = 12) {
        TinyGame::Configure(game, rooms, 64);
        std::vector<uint8_t> palette(32, 0);
        palette[16] = kColourBytes[0];
        for (uint32_t k = 1; k < 4; ++k) {
            palette[k] = kColourBytes[k];
        }
        TinyGame::SetRecord(game, game.module.pahPal, kRoom, TinyGame::kPaletteData, palette);
        std::vector<Tile32Block> blocks;
        for (uint8_t b = 0; b < 4; ++b) {
            blocks.push_back(UniformBlock(TSA{static_cast<uint8_t>(4 * b), 0, 0}));
        }
        SetTile32Set(game, kRoom, TinyGame::kTile32Data, blocks);
        for (uint32_t s = 0; s < 8; ++s) {
            TinyGame::SetScreen(game, ScreenAt(s), std::vector<uint8_t>(64, s % 4));
        }
        SetList(game, kRoom, TinyGame::kMapAllocData,
                {ScreenAt(0), ScreenAt(1), ScreenAt(2), ScreenAt(3)});
        SetLayout(game, kRoom, kLayout, 5, 2, {0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3});
        SetLayout(game, kNextRoom, kNextLayout, 3, 1, {0xC0, 1, 0xC1});
        game.ComputeFreeSpace();
        MakeCurrent(game, kRoom);
        FillPatterns(game);
    }

    // Background tiles 4b to 4b + 3 of solid colour index b. (SelectRoom
    // rebuilds the pattern memory from the image, so tests that run it call
    // this again.)
    static void FillPatterns(GameData& game) {
        for (uint32_t b = 0; b < 4; ++b) {
            for (uint32_t t = 4 * b; t < 4 * b + 4; ++t) {
                const uint32_t offset = 0x1000 + 16 * t;
                for (uint32_t row = 0; row < 8; ++row) {
                    game.PatternMemory[offset + row] = (b & 1) ? 0xFF : 0x00;
                    game.PatternMemory[offset + row + 8] = (b & 2) ? 0xFF : 0x00;
                }
            }
        }
    }

    // The flat colour of list entry k's screen (k below 4), or of screen 0.
    static uint32_t ScreenColour(const GameData& game, uint32_t k) {
        return game.resources.colours.NesPalette[kColourBytes[k % 4]];
    }

    // Pixel (x, y) of a flat 256 x 240 picture of colour scaled to w x h.
    static uint32_t ScaledPixel(uint32_t colour, int32_t w, int32_t h, int32_t x, int32_t y) {
        std::vector<uint32_t> source(256 * 240, colour);
        std::vector<uint32_t> scaled(static_cast<size_t>(w) * h, 0);
        Resampler::ResizeImage(w, h, scaled.data(), 256, 240, source.data());
        return scaled[static_cast<size_t>(y) * w + x];
    }

    // colour tinted as an invalid cell is (red and blue x 0x98/255, green x
    // 0x88/255, truncated).
    static uint32_t Tinted(uint32_t colour) {
        auto scale = [](uint32_t value, uint32_t factor) {
            return static_cast<uint32_t>(static_cast<double>(factor) / 255.0 * value);
        };
        return scale(colour >> 16 & 0xFF, 0x98) << 16 | scale(colour >> 8 & 0xFF, 0x88) << 8 |
               scale(colour & 0xFF, 0x98);
    }

    // The first count bytes of a Room's layout record.
    static std::vector<uint8_t> LayoutBytes(const GameData& game, uint32_t room, uint32_t count) {
        std::vector<uint8_t> bytes(count);
        for (uint32_t k = 0; k < count; ++k) {
            bytes[k] = game.module.pahMapLayout.DataByte(game.image, k, room);
        }
        return bytes;
    }
    static uint8_t TableByte(const GameData& game, uint32_t room, uint32_t k) {
        return game.module.pahMapLayout.TableByte(game.image, k, room);
    }
};

}  // namespace fenmap::test
