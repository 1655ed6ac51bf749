#pragma once

#include <cstdint>
#include <vector>

#include "core/PngPicture.h"
#include "model/GameData.h"
#include "rooms/GraphicsExport.h"
#include "rooms/TileAllocationEditor.h"
#include "rooms/TileAllocationTestGame.h"

namespace fenmap::test {

// The graphics tests' game (header only, as the test programs take only
// *Test.cpp files from this folder): the Rooms of BuildTileRooms with slot 2
// of Room 0 mirrored; Room 2 sharing Room 0's tile allocation record and
// Room 3 loading only groups 0x80 to 0xBF of bank 1; the sprite bank (5)
// filled with a pattern; and one palette record for every Room whose
// background sub-palette 1 holds one colour twice (colours 1 and 3).
constexpr uint16_t kRoom3TileLoad = kRoom1TileLoad + 96;
constexpr uint32_t kMirroredSlot = 2;

inline void BuildGraphicsRooms(GameData& game) {
    BuildTileRooms(game);
    PointerArrayHandler& tiles = game.module.pahTileLoad;
    // Byte 65: slot 2 (high nibble) mirrored, slot 3 (low nibble) plain.
    tiles.SetDataByte(game.image, 65, 0x40);
    tiles.SetPointer(game.image, kRoom0TileLoad, 2);
    std::vector<uint8_t> room3(96, 0x11);
    for (uint32_t s = 0; s < 64; ++s) {
        room3[s] = static_cast<uint8_t>(0x80 + s);
    }
    TinyGame::SetRecord(game, tiles, 3, kRoom3TileLoad, room3);
    const uint32_t sprites = game.module.startGfxType2 * TileAllocationEditor::kBankSize + 16;
    for (uint32_t i = 0; i < TileAllocationEditor::kBankSize; ++i) {
        game.image.WriteRomByte(sprites + i, static_cast<uint8_t>(i * 11 + (i >> 5)));
    }
    std::vector<uint8_t> palette(32);
    for (uint32_t k = 0; k < 32; ++k) {
        palette[k] = static_cast<uint8_t>(k + 1);
    }
    palette[16] = 0x30;
    palette[5] = 0x10;
    palette[6] = 0x20;
    palette[7] = 0x10;
    for (uint32_t room = 0; room < 4; ++room) {
        TinyGame::SetRecord(game, game.module.pahPal, room, TinyGame::kPaletteData, palette);
    }
    MakeCurrent(game, 0);
    game.RebuildPatternMemory();
    game.image.MarkSaved();
}

// The exported picture in colours: each index replaced by its palette entry.
inline PngPicture InColours(const PngPicture& indexed) {
    PngPicture picture;
    picture.width = indexed.width;
    picture.height = indexed.height;
    for (uint8_t index : indexed.indices) {
        picture.colours.push_back(indexed.palette[index]);
    }
    return picture;
}

// Where pixel (x, y) of a sheet keeps its plane-0 bit: the byte's file
// offset and the bit, worked out from the layouts alone.
struct PixelPlace {
    uint32_t offset = 0;
    uint32_t bit = 0;
};

// Pixel (r, c) of a 16 x 16 group at groupOffset: four tiles in column order.
inline PixelPlace GroupPlace(uint32_t groupOffset, uint32_t r, uint32_t c) {
    const uint32_t tile = 2 * (c / 8) + r / 8;
    return {groupOffset + 16 * tile + r % 8, 7 - c % 8};
}

inline PixelPlace BankPlace(uint32_t fileBank, uint32_t x, uint32_t y) {
    const uint32_t group = 16 * (y / 16) + x / 16;
    return GroupPlace(fileBank * 0x4000 + 16 + 64 * group, y % 16, x % 16);
}

inline PixelPlace SpritePlace(uint32_t fileBank, uint32_t x, uint32_t y) {
    const uint32_t tile = 16 * (y / 8) + x / 8;
    return {fileBank * 0x4000 + 16 + 16 * tile + y % 8, 7 - x % 8};
}

// A mirrored slot shows column c of its group at column 15 - c.
inline PixelPlace SlotPlace(const TileAllocationEditor& editor, uint32_t x, uint32_t y) {
    const uint32_t slot = 8 * (y / 16) + x / 16;
    const bool mirrored = (editor.Selector(slot) & 4) != 0;
    const uint32_t c = mirrored ? 15 - x % 16 : x % 16;
    return GroupPlace(editor.SourceOffset(slot), y % 16, c);
}

}  // namespace fenmap::test
