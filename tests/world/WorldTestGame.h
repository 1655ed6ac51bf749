#pragma once

#include <cstdint>
#include <vector>

#include "model/GameData.h"
#include "support/TestImage.h"
#include "support/TinyGame.h"
#include "world/WorldMap.h"

namespace fenmap::test {

// A small overworld for the world map's tests (header only: the test
// programs take only *Test.cpp files from this folder), on a TinyGame of four
// Rooms. Everything of the world lies in bank 0 from 0xB000:
//
//   tile map 0xB000, attributes 0xB200, map palette 0xB240 (byte i = i + 1, so
//   every colour differs), Area positions 0xB260 (areas = 3, four entries),
//   truck starts 0xB270 (three trucks), quad sprites 0xB280, path previews
//   0xB300; truck pattern table 0xB400 (four sets), data 0xB410-0xB420.
//   Chopper movements: table 0x8800 (bank 0), records from 0x9C00 in the data
//   window of banks 1 and 2, edge kMovementEdge.
//
// Graphics: VRAM list 111 loads background tiles 0-15 and sprite tiles 0-15;
// background and sprite tile t is solid colour t & 3. Room 0's own list loads
// nothing, so its pattern memory stays zero.
constexpr uint16_t kTileMapAddress = 0xB000;
constexpr uint16_t kAttributeAddress = 0xB200;
constexpr uint16_t kMapPaletteAddress = 0xB240;
constexpr uint16_t kAreaAddress = 0xB260;
constexpr uint16_t kTruckStartAddress = 0xB270;
constexpr uint16_t kQuadAddress = 0xB280;
constexpr uint16_t kPreviewAddress = 0xB300;
constexpr uint16_t kTruckTable = 0xB400;
constexpr uint16_t kTruckData = 0xB410;
constexpr uint16_t kTruckEdge = 0xB420;
constexpr uint16_t kMovementTable = 0x8800;
constexpr uint16_t kMovementData = 0x9C00;
constexpr uint16_t kMovementEdge = 0x9C20;
constexpr uint16_t kPreviewSprite = 0x9000;

inline uint32_t Bank0(uint16_t address) {
    return FileOffset(0, address);
}

// Area positions (screen pixels) and one record of chopper movements each.
inline void SetAreas(GameData& game, const std::vector<GameData::Point>& positions) {
    for (size_t i = 0; i < positions.size(); ++i) {
        TinyGame::WriteBytes(
            game, Bank0(static_cast<uint16_t>(kAreaAddress + 2 * i)),
            {static_cast<uint8_t>(positions[i].x), static_cast<uint8_t>(positions[i].y)});
    }
}

// Writes the movement records one after the other from kMovementData and
// points the Areas' entries at them.
inline void SetMovements(GameData& game, const std::vector<std::vector<uint8_t>>& records) {
    uint16_t address = kMovementData;
    for (size_t a = 0; a < records.size(); ++a) {
        TinyGame::SetRecord(game, game.module.pahMapAreaMovement, static_cast<uint32_t>(a), address,
                            records[a]);
        address = static_cast<uint16_t>(address + records[a].size());
    }
}

// Writes the pattern sets one after the other and their offsets.
inline void SetTruckPatterns(GameData& game, const std::vector<std::vector<uint8_t>>& sets) {
    uint8_t offset = 0;
    for (size_t p = 0; p < sets.size(); ++p) {
        TinyGame::WriteBytes(game, Bank0(static_cast<uint16_t>(kTruckTable + p)), {offset});
        TinyGame::WriteBytes(game, Bank0(static_cast<uint16_t>(kTruckData + offset)), sets[p]);
        offset = static_cast<uint8_t>(offset + sets[p].size());
    }
}

inline void SetTruckStarts(GameData& game, const std::vector<uint8_t>& starts) {
    TinyGame::WriteBytes(game, Bank0(kTruckStartAddress), starts);
}

inline void BuildWorld(GameData& game) {
    TinyGame::Configure(game, 4);
    GameModule& m = game.module;
    m.ptrMapTileMap = Bank0(kTileMapAddress);
    m.ptrMapAttributeTable = Bank0(kAttributeAddress);
    m.ptrMapPalette = Bank0(kMapPaletteAddress);
    m.ptrMapAreaXY = Bank0(kAreaAddress);
    m.ptrMapTruckInit = Bank0(kTruckStartAddress);
    m.ptrMapQuadSpriteTable = Bank0(kQuadAddress);
    m.ptrMapPathPreviewSpriteAddr = Bank0(kPreviewAddress);
    m.areas = 3;
    m.numOfMapTrucks = 3;
    m.bpahTruckMovement_bank = 0;
    m.bpahTruckMovement_pMemStart = kTruckTable;
    m.bpahTruckMovement_pMemEdge = kTruckTable + 4;
    m.bpahTruckMovement_dMemStart = kTruckData;
    m.bpahTruckMovement_dMemEdge = kTruckEdge;
    PointerArrayHandler& movement = m.pahMapAreaMovement;
    movement.tableBank = 0;
    movement.tableStart = kMovementTable;
    movement.tableEdge = kMovementTable + 2 * 4;
    movement.banks[0] = 1;
    movement.banks[1] = 2;
    movement.dataEdge = kMovementEdge;
    // Presets: preset n is tiles 4n + 0 to 4n + 3 (top-left, bottom-left,
    // top-right, bottom-right).
    for (uint32_t i = 0; i < m.gameMapTileChunks.size(); ++i) {
        m.gameMapTileChunks[i] = static_cast<uint8_t>(i);
    }
    std::vector<uint8_t> palette(32);
    for (uint32_t i = 0; i < palette.size(); ++i) {
        palette[i] = static_cast<uint8_t>(i + 1);
    }
    TinyGame::WriteBytes(game, Bank0(kMapPaletteAddress), palette);

    // Graphics: tile t of bank 5 is solid colour t & 3, background tiles at
    // 0x0000, sprite tiles at 0x0100.
    for (uint32_t t = 0; t < 32; ++t) {
        const uint8_t plane0 = (t & 1) != 0 ? 0xFF : 0x00;
        const uint8_t plane1 = (t & 2) != 0 ? 0xFF : 0x00;
        const uint32_t base = 5 * 0x4000 + 16 + 16 * t;
        for (uint32_t r = 0; r < 8; ++r) {
            game.image.WriteRomByte(base + r, plane0);
            game.image.WriteRomByte(base + 8 + r, plane1);
        }
    }
    TinyGame::WriteBytes(game, TinyGame::TableBankOffset(TinyGame::kVramDescriptors),
                         {0x00, 0x00, 0x10, 0x00, 16, 0x00, 0x01, 0x00, 0x00, 16});
    m.pahTileLoadType2.tableEdge = static_cast<uint16_t>(m.pahTileLoadType2.tableStart +
                                                         2 * (WorldMap::kOverworldVramList + 1));
    TinyGame::SetRecord(game, m.pahTileLoadType2, 0, TinyGame::kVramListData, {0xFF});
    TinyGame::SetRecord(game, m.pahTileLoadType2, WorldMap::kOverworldVramList,
                        TinyGame::kVramListData + 0x10, {0x00, 0x01, 0xFF});

    // Quad sprite q: one frame of four tiles at offset 16 + 8q, tile q & 3
    // everywhere (so colour q & 3), no flips, sub-palette 0.
    std::vector<uint8_t> quads;
    for (uint32_t q = 0; q < 16; ++q) {
        quads.push_back(static_cast<uint8_t>(16 + 8 * q));
    }
    for (uint32_t q = 0; q < 16; ++q) {
        for (uint32_t k = 0; k < 4; ++k) {
            quads.push_back(static_cast<uint8_t>(q & 3));
            quads.push_back(0);
        }
    }
    TinyGame::WriteBytes(game, Bank0(kQuadAddress), quads);

    // Every path preview is the same frame: no sprites (so it draws nothing
    // unless a test writes one).
    for (uint32_t p = 0; p < 16; ++p) {
        TinyGame::WriteBytes(game, Bank0(static_cast<uint16_t>(kPreviewAddress + 2 * p)),
                             {kPreviewSprite & 0xFF, kPreviewSprite >> 8});
    }
    TinyGame::WriteBytes(game, game.module.phSprite.ToFileOffset(kPreviewSprite), {0, 8});

    SetAreas(game, {{48, 48}, {112, 48}, {48, 112}, {200, 160}});
    SetMovements(game, {{2, 0, 0x12, 0x34},
                        {4, 0, 0x21, 0x43, 0x56, 0x78},
                        {2, 0, 0x30, 0x00},
                        {2, 0, 0x40, 0x00}});
    SetTruckStarts(game, {0x00, 0x01, 0x22});
    SetTruckPatterns(game, {{0x00, 0x82}, {0x84}, {0x02, 0x00, 0x86}, {0x80}});
    game.image.MarkSaved();
    game.ParseImage();
}

}  // namespace fenmap::test
