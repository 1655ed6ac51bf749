#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "content/PlacementView.h"
#include "core/SurfaceTools.h"
#include "model/GameData.h"
#include "rooms/MapEditTestGame.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// Rooms for the Door and Unit placement tests (header only: the test programs
// take only *Test.cpp files from this folder). Room 0 of a TinyGame with the
// map editor tests' graphics, a layout of storedWidth x height cells in which
// cell (r, c) names screen (r + 2c) mod 3 of a three-screen list, each screen
// a different uniform block, the entrance and exit tables in bank 0, four
// door pictures, units and a VRAM load list.

constexpr uint16_t kEntranceScreens = 0xB000;
constexpr uint16_t kEntranceBlocks = 0xB100;
constexpr uint16_t kExitRooms = 0xB200;
constexpr uint16_t kExitEntrances = 0xB300;
// Door picture e is a 16 x 16 square of kDoorColour + e.
constexpr uint32_t kDoorColour = 0xD01000;
// The sprite pointer of the one animated unit type, and that type.
constexpr uint16_t kSpritePointer = 0x8000;
constexpr uint32_t kSpriteType = 5;
// Sprite tile 3 is all colour 3, the colour the pulse replaces.
constexpr uint8_t kPulseTile = 3;

inline uint32_t EntranceScreenOffset(uint32_t room, uint32_t e) {
    return TinyGame::TableBankOffset(kEntranceScreens) + 4 * room + e;
}
inline uint32_t EntranceBlockOffset(uint32_t room, uint32_t e) {
    return TinyGame::TableBankOffset(kEntranceBlocks) + 4 * room + e;
}
inline uint32_t ExitRoomOffset(uint32_t room, uint32_t e) {
    return TinyGame::TableBankOffset(kExitRooms) + 4 * room + e;
}
inline uint32_t ExitEntranceOffset(uint32_t room, uint32_t e) {
    return TinyGame::TableBankOffset(kExitEntrances) + 4 * room + e;
}

inline void BuildPlacementRoom(GameData& game, uint8_t storedWidth, uint8_t height) {
    StartGame(game);
    SetList(game, 0, kEditList, {ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    std::vector<uint8_t> layout(uint32_t{storedWidth} * height, 9);
    for (uint32_t r = 0; r < height; ++r) {
        for (uint32_t c = 0; c + 2 < storedWidth; ++c) {
            layout[r * storedWidth + c + 1] = static_cast<uint8_t>((r + 2 * c) % 3);
        }
    }
    SetLayout(game, 0, kEditLayout, storedWidth, height, layout);
    SetTile32Set(
        game, 0, kEditSet,
        {UniformBlock({0x04, 0, 0}), UniformBlock({0x14, 1, 0}), UniformBlock({0x24, 2, 0})});
    for (uint32_t k = 0; k < 3; ++k) {
        TinyGame::SetScreen(game, ScreenAt(k), std::vector<uint8_t>(64, static_cast<uint8_t>(k)));
    }

    GameModule& m = game.module;
    m.roomEntrances = 4;
    m.roomExits = 4;
    m.ptrEntranceScreen = TinyGame::TableBankOffset(kEntranceScreens);
    m.ptrEntranceBlock = TinyGame::TableBankOffset(kEntranceBlocks);
    m.ptrExitRoom = TinyGame::TableBankOffset(kExitRooms);
    m.ptrExitEntrance = TinyGame::TableBankOffset(kExitEntrances);
    for (uint32_t e = 0; e < 4; ++e) {
        SurfaceBuffer& door = game.resources.bitmaps.DoorImages[e];
        CommonTools::CreateSurfaceBuffer(door, 16, 16);
        CommonTools::FillSurface(door, kDoorColour + e);
    }

    // Unit type kSpriteType animates through two frames of 2 ticks each, the
    // second jumping back to the first; every other type is a marker.
    m.unitSpriteReg[kSpriteType] = 1;
    m.unitSpriteAddress[kSpriteType] = kSpritePointer;
    const uint32_t frames = m.phSprite.ToFileOffset(kSpritePointer);
    TinyGame::WriteBytes(game, frames,
                         {1, kPulseTile, 0, 0, 0, 0x02, 1, 1, 0, 0, 0, 0x82,
                          static_cast<uint8_t>(kSpritePointer), kSpritePointer >> 8});
    for (uint32_t i = 0; i < 16; ++i) {
        game.PatternMemory[16 * kPulseTile + i] = 0xFF;
    }
    game.ResetAnimations();
    game.image.MarkSaved();
}

// Room 0's unit list: the records and the end byte, with the rest of the
// unit data area free (or spare bytes of it, when given).
inline void SetUnits(GameData& game, const std::vector<std::vector<uint8_t>>& units,
                     int32_t spare = -1) {
    std::vector<uint8_t> bytes;
    for (const auto& unit : units) {
        bytes.insert(bytes.end(), unit.begin(), unit.end());
    }
    bytes.push_back(0xFF);
    TinyGame::SetRecord(game, game.module.pahUnit, 0, TinyGame::kUnitData, bytes);
    game.module.pahUnit.SetFreeSpace(spare >= 0 ? spare
                                                : 0x400 - static_cast<int32_t>(bytes.size()));
    game.image.MarkSaved();
}

// Room 0's VRAM load list: the ids and an end byte of 0xFF.
inline void SetVramList(GameData& game, const std::vector<uint8_t>& ids, int32_t spare = -1) {
    // Made at its full size: copying the ids and appending the end byte
    // draws a false -Warray-bounds from GCC 12 where this is inlined.
    std::vector<uint8_t> bytes(ids.size() + 1, 0xFF);
    std::copy(ids.begin(), ids.end(), bytes.begin());
    TinyGame::SetRecord(game, game.module.pahTileLoadType2, 0, TinyGame::kVramListData, bytes);
    game.module.pahTileLoadType2.SetFreeSpace(
        spare >= 0 ? spare : 0x400 - static_cast<int32_t>(bytes.size()));
    game.image.MarkSaved();
}

inline std::vector<uint8_t> UnitBytes(const GameData& game, uint32_t i) {
    std::vector<uint8_t> bytes;
    for (uint32_t b = 0; b < 5; ++b) {
        bytes.push_back(game.module.pahUnit.DataByte(game.image, 5 * i + b));
    }
    return bytes;
}

inline std::vector<uint32_t> SurfacePixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

}  // namespace fenmap::test
