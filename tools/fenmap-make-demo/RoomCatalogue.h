#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/RoomPainter.h"
#include "tools/fenmap-make-demo/SpriteSheets.h"
#include "tools/fenmap-make-demo/Theme.h"

namespace fenmap::demo {

enum class LayoutKind : uint8_t {
    Normal,   // W' = columns + 2, H = rows
    None,     // W' = H = 0: the Room has no layout data
    Narrow,   // W' = 2: borders only
    ShareOf,  // the pointer of another Room's layout, with a width and height of its own
    CopyOf,   // a byte-identical copy of another Room's layout at its own address
};

// What the tool builds for one Room.
struct RoomPlan {
    std::string name;
    int area = -1;  // the overworld Area the Room belongs to, -1 for none
    ThemeId theme = kJungle;
    RoomShape shape;
    int layoutColumns = 0;  // layout columns when the painted columns repeat (0: as painted)
    int tile32Group = -1;   // Rooms with the same group share a Tile32 set; -1: a set of its own
    int shareListOf = -1;   // uses that Room's Map Allocation list (same pointer)
    int copyListOf = -1;    // a list of its own with the same bytes as that Room's
    int twinOf = -1;        // painted exactly like that Room, on screens of its own
    LayoutKind layout = LayoutKind::Normal;
    int layoutRoom = -1;        // for ShareOf and CopyOf
    uint8_t layoutWidth = 0;    // stored width for ShareOf and Narrow
    uint8_t layoutHeight = 0;   // height for ShareOf and Narrow
    int paletteKey = -1;        // Rooms with the same key share a palette record (-1: theme)
    bool paletteCopy = false;   // a byte-identical copy of the key's record
    bool nightPalette = false;  // darker colours of its theme
    int tileLoadKey = -1;       // as paletteKey, for the tile allocation record
    bool tileLoadCopy = false;
    int shareUnitsOf = -1;  // uses that Room's unit list (same pointer)
    bool noUnits = false;   // an empty unit list
    bool boss = false;
    bool chamber = false;
    int music = 0;
    SpriteSet setA = SpriteSet::Count;  // Count: none
    SpriteSet setB = SpriteSet::Count;
    bool statusBar = false;   // the VRAM list also loads the status bar tiles
    int nearLimitBlocks = 0;  // grow the Room's Tile32 set to this many blocks
};

namespace RoomCatalogue {

constexpr int kRooms = 111;
constexpr int kFirstChamber = 0x50;
constexpr int kLastChamber = 0x5F;

std::vector<RoomPlan> Plans();
// The music names, by music number.
std::vector<std::string> MusicNames();

}  // namespace RoomCatalogue

}  // namespace fenmap::demo
