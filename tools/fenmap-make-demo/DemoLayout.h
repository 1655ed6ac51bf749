#pragma once

#include <cstdint>

// Where the demo game keeps what: the fixed plan of its cartridge image.
// The generator lays every table and data area out at these places and
// checks that everything fits; the records inside the areas are listed in
// the DemoManifest it returns.
namespace fenmap::demo::DemoLayout {

constexpr uint32_t kPrgBanks = 16;  // 256 KB of PRG ROM, no CHR ROM

// Bank 0: the per-Room pointer tables, unit lists, VRAM load lists and the
// VRAM load descriptors.
constexpr uint8_t kTableBank = 0;
constexpr uint16_t kMapAllocTable = 0x8000;
constexpr uint16_t kLayoutTable = 0x80E0;  // 4 bytes per entry: pointer, width, height
constexpr uint16_t kTile32Table = 0x82A0;
constexpr uint16_t kTileLoadTable = 0x8380;
constexpr uint16_t kPaletteTable = 0x8460;
constexpr uint16_t kUnitTable = 0x8540;
constexpr uint16_t kVramTable = 0x8620;  // Rooms + 2 entries
constexpr uint16_t kUnitData = 0x8800;
constexpr uint16_t kUnitDataEdge = 0x9F00;
constexpr uint16_t kVramData = 0x9F00;
constexpr uint16_t kVramDataEdge = 0xA200;
constexpr uint16_t kVramDescriptors = 0xA200;  // 128 descriptors of 5 bytes
constexpr int kDescriptorSlots = 128;

// Bank 1: palettes, tile allocations, the plain per-Room and per-Area tables
// and the overworld.
constexpr uint8_t kMiscBank = 1;
constexpr uint16_t kPaletteData = 0x8000;
constexpr uint16_t kPaletteDataEdge = 0x8700;
constexpr uint16_t kTileLoadData = 0x8700;
constexpr uint16_t kTileLoadDataEdge = 0x9200;
constexpr uint16_t kEntranceScreens = 0x9200;
constexpr uint16_t kEntranceBlocks = 0x93BC;
constexpr uint16_t kExitRooms = 0x9578;
constexpr uint16_t kExitEntrances = 0x9734;
constexpr uint16_t kRoomMusic = 0x98F0;
constexpr uint16_t kChamberItems = 0x9960;
constexpr uint16_t kChamberItemSprites = 0x9970;
constexpr uint16_t kAreaEndItems = 0x9990;
constexpr uint16_t kAreaParachute = 0x99A4;
constexpr uint16_t kAreaPositions = 0x99B8;
constexpr uint16_t kTruckStarts = 0x99E2;
constexpr uint16_t kMapPalette = 0x9A00;
constexpr uint16_t kMapAttributes = 0x9A20;
constexpr uint16_t kMapTiles = 0x9A60;
constexpr uint16_t kQuadSprites = 0x9C40;
constexpr uint16_t kPathPreviews = 0x9D10;
constexpr uint16_t kMovementTable = 0x9D40;
constexpr uint16_t kMovementData = 0x9D80;
constexpr uint16_t kMovementDataEdge = 0x9E80;
constexpr uint16_t kTruckTable = 0x9E80;
constexpr uint16_t kTruckData = 0x9E90;
constexpr uint16_t kTruckDataEdge = 0x9EE0;

// Banks 2 and 3: Map Allocation lists, the map screens (with the 8 bytes at
// 0xC800 that are not screen data) and the map layouts.
constexpr uint8_t kScreenBank = 2;
constexpr uint16_t kMapAllocData = 0x8000;
constexpr uint16_t kMapAllocDataEdge = 0x8600;
constexpr uint16_t kMapAllocDataStart = 0x8600;  // screen 0
constexpr uint32_t kMapIndexes = 360;
constexpr uint16_t kScreenHole = 0xC800;
// The CPU address of screen index: 64 bytes a screen from kMapAllocDataStart,
// 8 bytes later from screen 264 on, past the hole.
constexpr uint16_t ScreenAddress(int index) {
    return static_cast<uint16_t>(kMapAllocDataStart + 64 * index + (index >= 264 ? 8 : 0));
}
constexpr uint16_t kLayoutData = 0xE100;
constexpr uint16_t kLayoutDataEdge = 0xEC00;

// Banks 4 and 5: the Tile32 sets.
constexpr uint8_t kTile32Bank = 4;
constexpr uint16_t kTile32Data = 0x8000;
constexpr uint16_t kTile32DataEdge = 0xFF00;

// Banks 6-9: background graphics; 10: sprite graphics; 11: the overworld's
// background graphics (reached from bank 10 with offsets of 0x4000 and up);
// 12: sprite frame lists; 13-15: the game's program.
constexpr uint8_t kStartGfxBg = 6;
constexpr uint8_t kBgTileBanks = 4;
constexpr uint8_t kStartGfxType2 = 10;
constexpr uint8_t kWorldTileBank = 11;
constexpr uint8_t kSpriteBank = 12;

}  // namespace fenmap::demo::DemoLayout
