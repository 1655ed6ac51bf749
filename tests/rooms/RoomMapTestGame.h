#pragma once

#include <cstdint>
#include <vector>

#include "model/GameData.h"
#include "rooms/MapEditTestGame.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// The Room Map's tests draw the file's map from a second game that loads
// its graphics from the image's bytes, so the Rooms they use get theirs from
// the image too (header only: the test programs take only *Test.cpp files).

// Gives Room 0 a tile allocation record that loads tile group g from byte
// 64 g of the first background bank, writes there the patterns
// SetUpGraphics puts into the pattern memory, gives the Room an empty VRAM
// load list and selects it, so that its pattern memory comes from the image.
inline void LoadBackgroundFromImage(GameData& game) {
    std::vector<uint8_t> allocation(96, 0);
    for (uint32_t g = 0; g < 64; ++g) {
        allocation[g] = static_cast<uint8_t>(g);
    }
    TinyGame::SetRecord(game, game.module.pahTileLoad, 0, TinyGame::kTileLoadData, allocation);
    TinyGame::SetRecord(game, game.module.pahTileLoadType2, 0, TinyGame::kVramListData, {0xFF});
    const uint32_t bank = game.module.startGfxBg * 0x4000u + 16;
    std::vector<uint8_t> patterns(256 * 16);
    for (uint32_t n = 0; n < 256; ++n) {
        for (uint32_t row = 0; row < 8; ++row) {
            patterns[16 * n + row] = static_cast<uint8_t>(n * 37 + row);
            patterns[16 * n + 8 + row] = static_cast<uint8_t>(~(n * 11 + row));
        }
    }
    TinyGame::WriteBytes(game, bank, patterns);
    game.SelectRoom();
    game.image.MarkSaved();
}

// BuildEditRoom (a 4 x 2 layout {0, 1, 2, 7 / 1, 2, 0, 1} over a list of
// three screens) with its graphics from the image.
inline void BuildMapRoom(GameData& game) {
    BuildEditRoom(game);
    LoadBackgroundFromImage(game);
}

}  // namespace fenmap::test
