#pragma once

#include <cstdint>

#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "world/WorldMap.h"

namespace fenmap {

class TruckPatterns;

// Draws the overworld map at 1:1 (208 x 144 pixels, one pixel per map pixel)
// from the background half of PatternMemory, with the Area overlay (markers,
// the selected Area's frame, chopper and path preview) or the truck overlay
// (every truck at its start and the selected truck's route). The overworld's
// graphics must be in PatternMemory (WorldMap::LoadOverworldGraphics), except
// for RenderWorldMap, which loads them itself.
namespace WorldMapRenderer {

constexpr uint32_t kRouteColour = 0xFF4040;
constexpr uint32_t kSelectedPhaseColour = 0x4040FF;
constexpr uint32_t kRouteEdgeColour = 0xFFFFFF;
constexpr float kMarkerTransparency = 0.5f;

// What to add over the map, and for which selection.
struct Overlay {
    bool areas = false;
    uint32_t selectedArea = 0;
    uint32_t selectedMovement = 0;
    // trucks needs the truck patterns.
    bool trucks = false;
    const TruckPatterns* truckPatterns = nullptr;
    uint32_t selectedTruck = 0;
    uint32_t selectedPhase = 0;
};

// The map and the overlays onto surface (its size should be 208 x 144;
// anything outside it is clipped), coloured with palette.
void DrawWorldMap(const GameData& game, PixelSurface& surface, const WorldMap::MapPalette& palette,
                  const Overlay& overlay);
// The tiles alone.
void DrawTiles(const GameData& game, PixelSurface& surface, const WorldMap::MapPalette& palette);
void DrawAreaOverlay(const GameData& game, PixelSurface& surface,
                     const WorldMap::MapPalette& palette, uint32_t selectedArea,
                     uint32_t selectedMovement);
void DrawTruckOverlay(const GameData& game, PixelSurface& surface,
                      const WorldMap::MapPalette& palette, const TruckPatterns& trucks,
                      uint32_t selectedTruck, uint32_t selectedPhase);
// Frame f of quad sprite q (four 8 x 8 sprite tiles) centred at (cx, cy).
void DrawQuadSprite(const GameData& game, PixelSurface& surface,
                    const WorldMap::MapPalette& palette, uint32_t quad, uint32_t frame, int32_t cx,
                    int32_t cy);
// Preset n (its four tiles) with its top-left at (x, y), in four colours.
void DrawPreset(const GameData& game, PixelSurface& surface, uint32_t preset, int32_t x, int32_t y,
                const uint32_t* colours);
// One 16-pixel segment of a route from map point (sx, sy) in direction d, in
// colour with white edges; pixels outside the surface are skipped.
void DrawSegment(PixelSurface& surface, int32_t sx, int32_t sy, uint8_t direction, uint32_t colour);
// The mirror rule of the path preview: number 14 always, else chopper
// sprites 2-5 and 10-13 (bit 2 of sprite + 2).
bool PreviewMirrored(uint32_t chopperSprite, uint32_t pathPreview);

// The whole world map of the game at 1:1 into surface, which is made 208 x
// 144, with the Area overlay (Area 0, its first movement) and the truck
// overlay (truck 0, its first phase) when asked: loads the overworld's
// graphics, reads the map palette, draws, and gives the current Room its own
// graphics back. The image is not changed.
void RenderWorldMap(GameData& game, SurfaceBuffer& surface, bool areas, bool trucks);

}  // namespace WorldMapRenderer

}  // namespace fenmap
