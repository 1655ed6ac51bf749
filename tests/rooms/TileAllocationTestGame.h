#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/SurfaceTools.h"
#include "model/GameData.h"
#include "rooms/RoomTestTools.h"
#include "rooms/TileAllocationEditor.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// Tile allocation records for the tests (header only: the test programs take
// only *Test.cpp files from this folder). A TinyGame of four Rooms with two
// background banks (6 and 7) filled with a pattern that differs from group to
// group and from bank to bank, so that every group's 16 x 16 pixels use all
// four colours and no two groups look alike.

constexpr uint16_t kRoom0TileLoad = TinyGame::kTileLoadData;
constexpr uint16_t kRoom1TileLoad = TinyGame::kTileLoadData + 96;
// Byte 66 holds the selectors of slots 4 (high nibble) and 5 (low nibble).
constexpr uint8_t kSelectors45 = 0xA3;

inline uint8_t BankPattern(uint32_t bank, uint32_t i) {
    return static_cast<uint8_t>((i * 7 + (i >> 6) * 13 + bank * 0x55) ^ (i >> 3));
}

// Room 0: slot s uses group s of bank 0 (slot 10 uses group 3 too, as slot 3
// does), unmirrored, except that byte 66 is kSelectors45. Room 1: slot 7 uses
// group 3 of bank 0, the other slots group 0x40 + s of bank 1.
inline void BuildTileRooms(GameData& game) {
    TinyGame::Configure(game, 4, 64);
    for (uint32_t bank = 0; bank < 2; ++bank) {
        const uint32_t base =
            (game.module.startGfxBg + bank) * TileAllocationEditor::kBankSize + 16;
        for (uint32_t i = 0; i < TileAllocationEditor::kBankSize; ++i) {
            game.image.WriteRomByte(base + i, BankPattern(bank, i));
        }
    }
    std::vector<uint8_t> room0(96, 0);
    for (uint32_t s = 0; s < 64; ++s) {
        room0[s] = static_cast<uint8_t>(s);
    }
    room0[10] = 3;
    room0[66] = kSelectors45;
    TinyGame::SetRecord(game, game.module.pahTileLoad, 0, kRoom0TileLoad, room0);
    std::vector<uint8_t> room1(96, 0);
    for (uint32_t s = 0; s < 64; ++s) {
        room1[s] = static_cast<uint8_t>(0x40 + s);
        room1[64 + s / 2] = 0x11;
    }
    room1[7] = 3;
    room1[64 + 3] = 0x10;  // slot 7 (low nibble): bank 0
    TinyGame::SetRecord(game, game.module.pahTileLoad, 1, kRoom1TileLoad, room1);
    MakeCurrent(game, 0);
    game.RebuildPatternMemory();
    game.image.MarkSaved();
}

// The 16 x 16 colour indices of the group at a file offset, read with an
// independent decoding of the four tiles (column order), mirrored left to
// right when asked.
inline std::array<uint8_t, 256> GroupIndices(const GameData& game, uint32_t offset, bool mirrored) {
    std::array<uint8_t, 256> indices{};
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            const uint32_t tile = 2 * (c / 8) + r / 8;
            const uint8_t p0 = game.image.ReadRomByte(offset + 16 * tile + r % 8);
            const uint8_t p1 = game.image.ReadRomByte(offset + 16 * tile + 8 + r % 8);
            const uint32_t bit = 7 - c % 8;
            const uint32_t shownColumn = mirrored ? 15 - c : c;
            indices[16 * r + shownColumn] =
                static_cast<uint8_t>(((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1));
        }
    }
    return indices;
}

// A 16 x 16 picture of the group in the neutral colours.
inline void DrawGroup(const GameData& game, SurfaceBuffer& picture, uint32_t offset,
                      bool mirrored) {
    CommonTools::CreateSurfaceBuffer(picture, 16, 16);
    const auto indices = GroupIndices(game, offset, mirrored);
    for (uint32_t i = 0; i < 256; ++i) {
        picture.surface.pixels[i] = game.resources.colours.NeutralTilePalette[indices[i]];
    }
}

}  // namespace fenmap::test
