#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/PixelSurface.h"
#include "model/GameData.h"

namespace fenmap::SpriteFrames {

// The unit type that stands for the item of a neutral-area chamber.
constexpr uint32_t kChamberItemType = 121;
// Entry of the chamber item table meaning "no sprite of its own".
constexpr uint16_t kNoChamberSprite = 0xFFFF;

// A frame is found at the file offset of its frame list's sprite pointer
// (through phSprite) plus an 8-bit frame offset:
//   byte 0          n, the number of sprite entries
//   bytes 1 to 4n   entries: tile, signed x offset, signed y offset, attributes
//                   (bits 0-1 sub-palette, bit 6 horizontal flip, bit 7
//                   vertical flip)
//   byte 4n + 1     trailer: bits 0-6 duration in ticks, bit 7 a jump follows
//   bytes 4n + 2/3  with the jump: the pointer of the frame list that
//                   continues the animation at its offset 0
// Without a jump the next frame starts at frame offset + 4n + 2 (8 bits).
// Every read goes through ReadRomByte / ReadRomWord, so a frame lying partly
// or wholly outside the image reads as 0x55 bytes.

// Frames draw from the 256 sprite tiles of 16 bytes each in the first 4 KB
// of PatternMemory.
constexpr uint32_t kSpriteTileBytes = 16;
constexpr uint32_t kSpritePatternBytes = 256 * kSpriteTileBytes;

// The colours of the four sprite sub-palettes: colour k of sub-palette p is
// entry 4p + k.
using FrameColours = std::array<uint32_t, 16>;

// One 8 x 8 tile of a frame as it is drawn: its top-left corner relative to
// the frame's anchor, its tile number in the sprite half of PatternMemory,
// its sub-palette and its flips.
struct FramePiece {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t tile = 0;
    uint8_t subPalette = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool operator==(const FramePiece&) const = default;
};
constexpr int32_t kPieceSize = 8;

// Draws one frame with its top-left reference at (anchorX, anchorY), in the
// current Room's sprite palettes (bytes 16 to 31 of its palette record). With
// highlight on, colour 3 of every sub-palette becomes the pulse colour of
// level (0 to 1). With mirror on, the frame is mirrored around the anchor.
void DrawFrame(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
               bool mirror, bool highlight, double level, uint16_t spritePointer,
               uint8_t frameOffset);
// The same with colour k of sub-palette p taken from colours[4p + k]; there
// is no highlight.
void DrawFrame(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
               bool mirror, uint16_t spritePointer, uint8_t frameOffset,
               const std::array<uint32_t, 16>& colours);

// The current Room's sprite palettes (bytes 16 to 31 of its palette record)
// as DrawFrame uses them: with highlight on, colour 3 of every sub-palette is
// the pulse colour of level.
FrameColours RoomFrameColours(const GameData& game, bool highlight, double level);

// The pulse colour of a highlighted sprite: (trunc(255 level), trunc(95
// level), trunc(63 level)), level limited to 0 to 1.
uint32_t HighlightColour(double level);

// The frame list a unit of unitType is drawn from: for the chamber item type
// in a neutral-area chamber Room, the chamber's sprite pointer unless that is
// 0xFFFF; otherwise the type's own animation's frame list.
uint16_t UnitFrameList(const GameData& game, uint32_t unitType);

// Draws the current frame of unitType at the anchor in the Room's sprite
// palettes, unmirrored. Types of 144 and more have no animation state and
// draw nothing.
void DrawUnit(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
              uint32_t unitType, bool highlight, double level);

// Appends the tiles DrawUnit draws for unitType, in drawing order (later ones
// over earlier ones), relative to the anchor; nothing for types of 144 and
// more. Drawing them with DrawPieces at an anchor and in the Room's colours
// gives DrawUnit's pixels there.
void AppendUnitPieces(const GameData& game, uint32_t unitType, std::vector<FramePiece>& pieces);
// Appends the tiles of the frame at frameOffset of the frame list at
// spritePointer, in drawing order, relative to the anchor, unmirrored.
void AppendFramePieces(const GameData& game, uint16_t spritePointer, uint8_t frameOffset,
                       std::vector<FramePiece>& pieces);
// The frame list a unit of unitType starts its animation with: the chamber
// item's sprite pointer as for UnitFrameList, otherwise the type's
// unitSpriteAddress; 0 for types of 144 and more. Its frame at offset 0 is
// the unit's first frame.
uint16_t FirstFrameList(const GameData& game, uint32_t unitType);
// Draws count pieces with the anchor at (anchorX, anchorY), clipped to the
// surface.
void DrawPieces(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
                const FramePiece* pieces, size_t count, const FrameColours& colours);

// Marker colour of a unit type without sprite, from the bits of its number:
// red 128 x bit 2 + 64 x bit 5, green 128 x bit 1 + 64 x bit 4 + 32 x bit 7,
// blue 128 x bit 0 + 64 x bit 3 + 32 x bit 6.
uint32_t MarkerColour(uint32_t unitType);
// A 16 x 16 square of the marker colour from (centreX - 8, centreY - 8) in a
// black 22 x 22 edge with white 20 x 20 and 18 x 18 edges inside; clipped to
// the surface. The marker takes only the bits of the type, so every type
// number can be shown with it. It sets pixels only within kMarkerReach of
// the centre: columns centreX - 11 to centreX + 10, rows likewise.
constexpr int32_t kMarkerReach = 11;
void DrawUnitMarker(PixelSurface& surface, int32_t centreX, int32_t centreY, uint32_t unitType);

// One tick for every type whose unitSpriteReg is exactly 1: the countdown
// drops by one (8 bits) and, on reaching 0, the next frame becomes current
// and the countdown its duration (0 lasts 256 ticks).
void StepAnimations(GameData& game);

}  // namespace fenmap::SpriteFrames
