#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/SurfaceTools.h"
#include "model/GameData.h"
#include "rooms/MapEditor.h"
#include "rooms/RoomTestTools.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// Small Rooms for the map editor's tests (header only: the test programs
// take only *Test.cpp files from this folder). Every builder configures a
// TinyGame of four Rooms with Room 0 current, gives it background and sprite
// patterns, a palette record, sixteen physics icons, a button-face colour and
// the hero's frame, then lays out its Room.

constexpr uint16_t kEditSet = TinyGame::kTile32Data;
constexpr uint16_t kEditList = TinyGame::kMapAllocData;
constexpr uint16_t kEditLayout = TinyGame::kLayoutData;
constexpr uint32_t kEditBackground = 0xC0B0A0;
// The icons are 24 x 16; icon k is filled with kIconColourBase + k.
constexpr uint32_t kIconColourBase = 0x203040;

// The two kinds of block the main Room is made of.
inline Tile32Block MixedBlock() {
    return MakeBlock({0x04, 1, 2}, {0x08, 2, 3}, {0x0C, 3, 4}, {0x10, 0, 5});
}

inline void SetUpGraphics(GameData& game) {
    // Background tile n: every row of plane 0 is n, of plane 1 is ~n, so
    // neighbouring tiles differ. Sprite tiles are all colour 1.
    for (uint32_t n = 0; n < 256; ++n) {
        for (uint32_t row = 0; row < 8; ++row) {
            game.PatternMemory[0x1000 + 16 * n + row] = static_cast<uint8_t>(n * 37 + row);
            game.PatternMemory[0x1000 + 16 * n + 8 + row] = static_cast<uint8_t>(~(n * 11 + row));
            game.PatternMemory[16 * n + row] = 0xFF;
            game.PatternMemory[16 * n + 8 + row] = 0x00;
        }
    }
    std::vector<uint8_t> palette(32);
    for (uint32_t i = 0; i < palette.size(); ++i) {
        palette[i] = static_cast<uint8_t>((7 * i + 3) & 0x3F);
    }
    TinyGame::SetRecord(game, game.module.pahPal, 0, TinyGame::kPaletteData, palette);
    for (uint32_t k = 0; k < 16; ++k) {
        SurfaceBuffer& icon = game.resources.bitmaps.PhysicsIcons[k];
        CommonTools::CreateSurfaceBuffer(icon, 16, 24);
        CommonTools::FillSurface(icon, kIconColourBase + k);
    }
    game.BackgroundPixel = kEditBackground;
    // The hero's frame: one sprite tile at the anchor, duration 8.
    const uint32_t frame = game.module.phSprite.ToFileOffset(MapEditor::kHeroSpritePointer) +
                           MapEditor::kHeroFrameOffset;
    TinyGame::WriteBytes(game, frame, {1, 0x01, 0, 0, 0, 8});
}

inline void StartGame(GameData& game) {
    TinyGame::Configure(game, 4, 64);
    MakeCurrent(game, 0);
    SetUpGraphics(game);
}

// Room 0: Map Allocation list [screen 0, 1, 2]; a layout of 4 x 2 cells
// {0, 1, 2, 7 / 1, 2, 0, 1} (7 names no screen); screen 0 holds block 1 in
// its top-left corner and block 0 elsewhere, screen 1 block 2 with block 3 at
// byte 9, screen 2 block 1 everywhere. Room 2 shares the Tile32 set with a
// list of its own, [screen 5], all block 2.
inline void BuildEditRoom(GameData& game) {
    StartGame(game);
    SetList(game, 0, kEditList, {ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    SetLayout(game, 0, kEditLayout, 6, 2, {9, 0, 1, 2, 7, 9, 9, 1, 2, 0, 1, 9});
    SetTile32Set(game, 0, kEditSet,
                 {UniformBlock({0x00, 0, 0}), MixedBlock(), UniformBlock({0x14, 2, 7}),
                  UniformBlock({0x04, 3, 9})});
    std::vector<uint8_t> screen0(64, 0);
    screen0[0] = 1;
    std::vector<uint8_t> screen1(64, 2);
    screen1[9] = 3;
    TinyGame::SetScreen(game, ScreenAt(0), screen0);
    TinyGame::SetScreen(game, ScreenAt(1), screen1);
    TinyGame::SetScreen(game, ScreenAt(2), std::vector<uint8_t>(64, 1));
    game.module.pahTile32.SetPointer(game.image, kEditSet, 2);
    SetList(game, 2, kEditList + 0x20, {ScreenAt(5)});
    TinyGame::SetScreen(game, ScreenAt(5), std::vector<uint8_t>(64, 2));
    for (uint32_t room : {1u, 3u}) {
        game.module.pahTile32.SetPointer(game.image, kEditSet + 0x400, room);
        SetList(game, room, static_cast<uint16_t>(kEditList + 0x40 + 0x10 * room), {});
    }
    game.image.MarkSaved();
}

// Room 0 of a single screen: list [screen 3], layout 1 x 1, screen 3 showing
// four different blocks in its corners.
inline void BuildOneScreenRoom(GameData& game) {
    StartGame(game);
    SetList(game, 0, kEditList, {ScreenAt(3)});
    SetLayout(game, 0, kEditLayout, 3, 1, {9, 0, 9});
    SetTile32Set(game, 0, kEditSet,
                 {UniformBlock({0x00, 0, 0}), MixedBlock(), UniformBlock({0x14, 2, 7}),
                  UniformBlock({0x20, 1, 6})});
    std::vector<uint8_t> screen(64, 0);
    screen[0] = 1;
    screen[7] = 2;
    screen[63] = 3;
    TinyGame::SetScreen(game, ScreenAt(3), screen);
    game.image.MarkSaved();
}

// Room 0 whose three screens use all 146 blocks of its set: block i is
// uniform with tile i. Screen 0 holds blocks 0 to 63, screen 1 blocks 64 to
// 127, screen 2 block 0 at byte 0, blocks 128 to 145 at bytes 1 to 18 and
// block 0 after them. The layout is 2 x 1 cells {0, 2}.
inline void BuildFullSetRoom(GameData& game) {
    StartGame(game);
    SetList(game, 0, kEditList, {ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    SetLayout(game, 0, kEditLayout, 4, 1, {9, 0, 2, 9});
    std::vector<Tile32Block> blocks;
    for (uint32_t i = 0; i < Tile32Conversion::kMaxBlocks; ++i) {
        blocks.push_back(UniformBlock({static_cast<uint8_t>(i), 0, 0}));
    }
    SetTile32Set(game, 0, kEditSet, blocks);
    std::vector<uint8_t> screens[3] = {std::vector<uint8_t>(64), std::vector<uint8_t>(64),
                                       std::vector<uint8_t>(64, 0)};
    for (uint32_t i = 0; i < 64; ++i) {
        screens[0][i] = static_cast<uint8_t>(i);
        screens[1][i] = static_cast<uint8_t>(64 + i);
    }
    for (uint32_t i = 0; i < 18; ++i) {
        screens[2][1 + i] = static_cast<uint8_t>(128 + i);
    }
    for (uint32_t k = 0; k < 3; ++k) {
        TinyGame::SetScreen(game, ScreenAt(k), screens[k]);
    }
    game.image.MarkSaved();
}

// Rooms for copying and pasting cells. Room 0: list [screens 0 to 4]; a
// layout of 3 x 2 cells {1, 2, 3 / 4, 0, 9} (9 names no screen), so its map
// is 48 x 30 cells; a set of eight blocks whose quadrants all differ (tile
// values multiples of 4); screen k holds block (i + 3k) mod 8 at byte i.
// Room 1, of another size: list [screens 6, 7]; a layout of 2 x 1 cells
// {1, 0}; its own set of the same blocks; both screens all block 0. Rooms 2
// and 3 share nothing with them.
constexpr uint16_t kRegionSecondList = kEditList + 0x40;
inline std::vector<Tile32Block> RegionBlocks() {
    std::vector<Tile32Block> blocks;
    for (uint32_t b = 0; b < 8; ++b) {
        std::array<TSA, 4> quadrants{};
        for (uint32_t q = 0; q < 4; ++q) {
            quadrants[q] = {static_cast<uint8_t>(4 * ((4 * b + q + 1) % 64)),
                            static_cast<uint8_t>((b + q) % 4),
                            static_cast<uint8_t>((3 * b + q) % 16)};
        }
        blocks.push_back(MakeBlock(quadrants[0], quadrants[1], quadrants[2], quadrants[3]));
    }
    return blocks;
}
inline void BuildRegionRooms(GameData& game) {
    StartGame(game);
    SetList(game, 0, kEditList, {ScreenAt(0), ScreenAt(1), ScreenAt(2), ScreenAt(3), ScreenAt(4)});
    SetLayout(game, 0, kEditLayout, 5, 2, {9, 1, 2, 3, 9, 9, 4, 0, 9, 9});
    SetTile32Set(game, 0, kEditSet, RegionBlocks());
    for (uint32_t k = 0; k < 5; ++k) {
        std::vector<uint8_t> screen(64);
        for (uint32_t i = 0; i < 64; ++i) {
            screen[i] = static_cast<uint8_t>((i + 3 * k) % 8);
        }
        TinyGame::SetScreen(game, ScreenAt(k), screen);
    }
    SetList(game, 1, kRegionSecondList, {ScreenAt(6), ScreenAt(7)});
    SetLayout(game, 1, kEditLayout + 0x20, 4, 1, {9, 1, 0, 9});
    SetTile32Set(game, 1, kEditSet + 0x400, RegionBlocks());
    TinyGame::SetScreen(game, ScreenAt(6), std::vector<uint8_t>(64, 0));
    TinyGame::SetScreen(game, ScreenAt(7), std::vector<uint8_t>(64, 0));
    game.module.pahPal.SetPointer(game.image, TinyGame::kPaletteData, 1);
    for (uint32_t room : {2u, 3u}) {
        game.module.pahTile32.SetPointer(game.image, kEditSet + 0x800, room);
        SetList(game, room, static_cast<uint16_t>(kRegionSecondList + 0x10 * room), {});
    }
    game.image.MarkSaved();
}

// Room 0 with a layout of width and height 0.
inline void BuildRoomWithoutLayout(GameData& game) {
    StartGame(game);
    SetList(game, 0, kEditList, {ScreenAt(0)});
    SetLayout(game, 0, kEditLayout, 0, 0, {});
    game.image.MarkSaved();
}

// A position on the map display.
struct DisplayPoint {
    int32_t x;
    int32_t y;
};
// The display position of the middle of map cell (column, row) of the
// whole map as the editor shows it now (scrolled and scaled).
inline DisplayPoint DisplayOfCell(const MapEditor& editor, int32_t column, int32_t row) {
    return {(16 * column + 8 - editor.ScrollX()) * MapEditor::kDisplayWidth / editor.VisibleWidth(),
            (16 * row + 8 - editor.ScrollY()) * MapEditor::kDisplayHeight / editor.VisibleHeight()};
}
// Scrolls so that map cell (column, row) lies at the display's top-left
// corner and gives its display position.
inline DisplayPoint ScrollToCell(MapEditor& editor, int32_t column, int32_t row) {
    editor.ScrollTo(false, 16 * column);
    editor.ScrollTo(true, 16 * row);
    return DisplayOfCell(editor, column, row);
}
// The display position of the middle of tile (tileRow, tileColumn) of map
// screen (screenRow, screenColumn), for a view scrolled to (0, 0) whose
// visible part is visibleWidth x visibleHeight.
inline DisplayPoint DisplayOf(int32_t visibleWidth, int32_t visibleHeight, int32_t screenRow,
                              int32_t screenColumn, int32_t tileRow, int32_t tileColumn) {
    const int32_t mapX = 256 * screenColumn + 16 * tileColumn + 8;
    const int32_t mapY = 240 * screenRow + 16 * tileRow + 8;
    return {mapX * MapEditor::kDisplayWidth / visibleWidth,
            mapY * MapEditor::kDisplayHeight / visibleHeight};
}

}  // namespace fenmap::test
