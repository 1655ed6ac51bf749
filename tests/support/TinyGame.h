#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/GameData.h"

namespace fenmap::test {

// A small game built in memory for tests: 8 banks of 16 KB and a module whose
// tables and data areas lie at the fixed places below. Every pointer table
// starts zeroed (all Rooms point at 0x0000); tests place records with
// SetRecord and then call ComputeFreeSpace or ParseImage as they need.
//
//   bank 0, CPU 0x8000+: the pointer tables (0x100 bytes apart) and, from
//                        0xA000, the VRAM load descriptors
//   bank 1, data window (banks 1, 2):
//       Map allocation lists 0x8000-0x8400   layouts      0x8400-0x8800
//       palettes             0x8800-0x8C00   tile alloc   0x8C00-0x9400
//       units                0x9400-0x9800   VRAM lists   0x9800-0x9C00
//   bank 2, CPU 0x8000+ (data banks 2, 3): Tile32 sets 0x8000-0xA000
//   banks 3, 4: screens from mapAllocDataStart 0x8000 (phMapScreenData)
//   banks 5, 6: sprites (phSprite, startGfxType2 = 5)
//   banks 6, 7: background graphics (startGfxBg = 6, bgTileBanks = 2)
class TinyGame {
  public:
    static constexpr uint32_t kBanks = 8;
    static constexpr uint16_t kMapAllocData = 0x8000;
    static constexpr uint16_t kLayoutData = 0x8400;
    static constexpr uint16_t kPaletteData = 0x8800;
    static constexpr uint16_t kTileLoadData = 0x8C00;
    static constexpr uint16_t kUnitData = 0x9400;
    static constexpr uint16_t kVramListData = 0x9800;
    static constexpr uint16_t kTile32Data = 0x8000;
    static constexpr uint16_t kVramDescriptors = 0xA000;

    // Configures game's module and image for rooms Rooms (at most 64) and
    // mapIndexes screens, with a grey-ramp NES palette and named Rooms.
    static void Configure(GameData& game, uint32_t rooms = 4, uint32_t mapIndexes = 64);

    // Points every Room at records an image check finds sound: empty Map
    // Allocation, unit and VRAM load lists and the first palette, tile
    // allocation and Tile32 records (layouts stay 0 x 0).
    static void MakeSound(GameData& game);
    // Points Room room's entry of handler at address and writes bytes there.
    static void SetRecord(GameData& game, PointerArrayHandler& handler, uint32_t room,
                          uint16_t address, const std::vector<uint8_t>& bytes);
    // Writes 64 screen bytes at a screen address (through phMapScreenData).
    static void SetScreen(GameData& game, uint16_t address, const std::vector<uint8_t>& bytes);
    // Writes bytes at a file offset of the image.
    static void WriteBytes(GameData& game, uint32_t offset, const std::vector<uint8_t>& bytes);
    // File offset of a CPU address in the pointer-table bank (bank 0).
    static uint32_t TableBankOffset(uint16_t address);
};

}  // namespace fenmap::test
