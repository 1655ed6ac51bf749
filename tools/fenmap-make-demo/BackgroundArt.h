#pragma once

#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/PixelCanvas.h"

namespace fenmap::demo::BackgroundArt {

// The four background graphics banks of the demo, each 256 groups of four
// tiles (a 16 x 16 picture). Colour index 0 is the Room's shared background
// colour (sky, or darkness indoors); 1 is the dark, 2 the middle and 3 the
// light shade of the sub-palette the tile is drawn with. Page 0 of a bank
// (groups 0-63) holds its drawings, page 1 the same drawings with their
// shades rotated, page 2 the drawings upside down; page 3 is empty except in
// the cavern bank, which keeps its sign-board font there.

// Bank offset 0: outdoors.
enum Nature : uint8_t {
    kEmpty,
    kGrassTop,
    kGrassEdge,
    kDirt,
    kDirtRoots,
    kRock,
    kRockTop,
    kTrunk,
    kCanopyTop,
    kCanopyEdge,
    kCanopyBottom,
    kBush,
    kCloudLeft,
    kCloudMid,
    kHillTop,
    kHillFill,
    kFence,
    kFlowers,
    kLogBridge,
    kSand,
    kWaterTop,
    kWater,
    kVine,
    kCrate,
    kWoodLadder,
    kSnowTop,
    kIce,
    kPineTop,
    kPineMid,
    kPeak,
    kReeds,
    kStump,
    kMudTop,
    kMud,
    kBranch,
    kSignPost,
    kNatureCount
};

// Bank offset 1: fortress.
enum Fortress : uint8_t {
    kBrick,
    kBrickCracked,
    kBattlement,
    kStoneBlock,
    kBackBrick,
    kWindow,
    kPillar,
    kLadder,
    kLadderWall,
    kDoorTop,
    kDoorBottom,
    kGirder,
    kGirderPost,
    kChain,
    kTorch,
    kBanner,
    kTileFloor,
    kSpikes,
    kGate,
    kEmblem,
    kStoneTop,
    kArch,
    kFortressCount
};

// Bank offset 2: industry.
enum Industry : uint8_t {
    kPipeH,
    kPipeV,
    kPipeElbow,
    kPipeTee,
    kValve,
    kPanelLights,
    kPanelGauge,
    kVent,
    kFloorPlate,
    kGrating,
    kConveyor,
    kTankTop,
    kTankBody,
    kCables,
    kStripes,
    kTerminal,
    kCoil,
    kRivetWall,
    kFan,
    kCatwalk,
    kSparks,
    kMetalLadder,
    kSteelCrate,
    kBarrel,
    kIndustryCount
};

// Bank offset 3: caverns, water and fire.
enum Cavern : uint8_t {
    kCaveRock,
    kStalactite,
    kStalagmite,
    kCrystal,
    kWaterfall,
    kLavaTop,
    kLava,
    kIceBlock,
    kDarkBack,
    kCaveFloor,
    kMoss,
    kFossil,
    kMushroom,
    kCavernCount
};

// Page offsets inside a bank.
constexpr uint8_t kShadedPage = 64;
constexpr uint8_t kFlippedPage = 128;
constexpr uint8_t kFontPage = 192;

// The picture of one group (bank offset 0 to 3, group 0 to 255).
PixelCanvas DrawGroup(int bankOffset, int group);

// The 16 KB of one bank: group g at byte 64 g.
std::vector<uint8_t> BankBytes(int bankOffset);

// Sign-board font: the group and quadrant (0 top-left, 1 bottom-left,
// 2 top-right, 3 bottom-right) holding a character, or -1 for none.
int FontGroup(char c);
int FontQuadrant(char c);
// The 8 x 8 glyph of a character (digits, capitals and a few signs) drawn in
// colour onto a canvas at (x, y); used for tiles and the tool's own pictures.
void DrawGlyph(PixelCanvas& canvas, int x, int y, char c, uint8_t colour);

}  // namespace fenmap::demo::BackgroundArt
