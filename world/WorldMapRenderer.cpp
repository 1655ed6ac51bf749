/*
 * Composes the overworld picture in layers: tiles first, then the Area overlay, then the truck
 * overlay, so later layers cover earlier ones. RenderWorldMap wraps this for callers without
 * loaded graphics: it loads the overworld's tiles into PatternMemory, draws, and puts the Room's
 * graphics back. The other functions read the shared PatternMemory as they find it, so it must
 * hold the overworld's tiles before they run. Area and truck positions are screen pixels, and the
 * overlays subtract WorldMap::kScreenOffset to get picture pixels.
 */
#include "world/WorldMapRenderer.h"

#include <array>

#include "content/SpriteFrames.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/TileRenderer.h"
#include "world/TruckPatterns.h"

namespace fenmap::WorldMapRenderer {

namespace {

// Takes x before y, while GameData::SetPixel takes the row first; the swap is kept in this one
// place.
void SetPixel(PixelSurface& surface, int32_t x, int32_t y, uint32_t colour) {
    GameData::SetPixel(surface, y, x, colour);
}

}  // namespace

void DrawTiles(const GameData& game, PixelSurface& surface, const WorldMap::MapPalette& palette) {
    const WorldMap map(game);
    for (int32_t row = 0; row < WorldMap::kRows; ++row) {
        for (int32_t col = 0; col < WorldMap::kColumns; ++col) {
            // The field picks one of the four tile sub-palettes, four colours each: field 2 starts
            // at palette entry 8.
            const uint32_t p = map.PaletteField(col, row);
            game.DrawBackgroundTile(surface, WorldMap::kTileSize * row, WorldMap::kTileSize * col,
                                    map.Tile(col, row), palette.data() + 4 * p);
        }
    }
}

void DrawPreset(const GameData& game, PixelSurface& surface, uint32_t preset, int32_t x, int32_t y,
                const uint32_t* colours) {
    const WorldMap map(game);
    // Tiles in column order: top-left, bottom-left, top-right, bottom-right.
    for (uint32_t k = 0; k < 4; ++k) {
        // Bit 0 of k is the row and bit 1 the column, so k = 1 lands at (x, y + 8) and k = 2 at (x
        // + 8, y).
        game.DrawBackgroundTile(surface, y + 8 * static_cast<int32_t>(k & 1),
                                x + 8 * static_cast<int32_t>(k >> 1), map.PresetTile(preset, k),
                                colours);
    }
}

void DrawQuadSprite(const GameData& game, PixelSurface& surface,
                    const WorldMap::MapPalette& palette, uint32_t quad, uint32_t frame, int32_t cx,
                    int32_t cy) {
    const uint32_t table = game.module.ptrMapQuadSpriteTable;
    // The table opens with one byte per quad, giving where its frames start relative to the table
    // itself. A frame is 8 bytes: four pairs of tile number and attributes, in column order. With
    // base 20, frame 1 and the bottom-left tile (k = 1), the pair is at table + 20 + 8 + 2 = table
    // + 30.
    const uint32_t base = game.image.ReadRomByte(table + quad);
    for (int32_t column = 0; column < 2; ++column) {
        for (int32_t row = 0; row < 2; ++row) {
            const uint32_t k = static_cast<uint32_t>(row + 2 * column);
            const uint32_t entry = table + base + 8 * frame + 2 * k;
            const uint32_t tile = game.image.ReadRomByte(entry);
            const uint8_t attributes = game.image.ReadRomByte(entry + 1);
            // Starting 8 pixels up and left puts the 16 x 16 quad's middle at (cx, cy). The low
            // attribute bits choose among sub-palettes 4-7, and bits 6 and 7 mirror this one tile,
            // not the quad as a whole.
            TileRenderer::DrawSprite(surface, cy - 8 + 8 * row, cx - 8 + 8 * column,
                                     game.PatternMemory.data() + 16 * tile,
                                     palette.data() + 4 * (4 + (attributes & 3)),
                                     (attributes & 0x40) != 0, (attributes & 0x80) != 0);
        }
    }
}

bool PreviewMirrored(uint32_t chopperSprite, uint32_t pathPreview) {
    // Sprite 5 gives 7 >> 2 = 1, which is odd and mirrors; sprite 6 gives 8 >> 2 = 2, which is
    // even and does not.
    return pathPreview == 14 || (((chopperSprite + 2) >> 2) & 1) != 0;
}

void DrawAreaOverlay(const GameData& game, PixelSurface& surface,
                     const WorldMap::MapPalette& palette, uint32_t selectedArea,
                     uint32_t selectedMovement) {
    const WorldMap map(game);
    // One buffer serves every marker, because a preset's four tiles span its full 16 x 16 pixels.
    SurfaceBuffer marker;
    CommonTools::CreateSurfaceBuffer(marker, 16, 16);
    // An Area past the presets the game definition holds has no marker.
    for (uint32_t i = 0; i < map.AreaCount() && i < WorldMap::kPresetCount; ++i) {
        const GameData::Point at = map.AreaPosition(i);
        DrawPreset(game, marker.surface, i, 0, 0, palette.data());
        // The 32 is the 24-pixel screen offset plus half a marker, so the marker is centred on the
        // Area. An Area at (100, 80) gets its top-left at (68, 48) and its centre at (76, 56).
        Resampler::BlitImage(surface, marker.surface, at.x - 32, at.y - 32, kMarkerTransparency);
    }
    // Markers are already drawn here; a selection out of range only drops the frame, chopper and
    // path preview.
    if (selectedArea >= map.AreaCount()) {
        return;
    }
    const GameData::Point at = map.AreaPosition(selectedArea);
    const int32_t cx = at.x - WorldMap::kScreenOffset;
    const int32_t cy = at.y - WorldMap::kScreenOffset;
    GameData::Frame(surface, cy - 11, cx - 11, 22, 22);

    // Movement n is read from list 2 + 2 * n, one byte per Area: the high nibble is the chopper
    // sprite, the low nibble the path preview. A byte of 0x5E means sprite 5 with preview 14.
    const uint8_t byteA =
        game.module.pahMapAreaMovement.DataByte(game.image, 2 + 2 * selectedMovement, selectedArea);
    const uint32_t sprite = byteA >> 4;
    const uint32_t preview = byteA & 0x0Fu;
    DrawQuadSprite(game, surface, palette, sprite, 0, cx, cy);
    std::array<uint32_t, 16> spriteColours{};
    for (uint32_t k = 0; k < spriteColours.size(); ++k) {
        // DrawFrame gets just the sprite half of the palette, so entry 0 here is palette entry 16.
        spriteColours[k] = palette[16 + k];
    }
    // The preview table holds 16-bit pointers, hence two bytes per preview number.
    const uint16_t pointer =
        game.image.ReadRomWord(game.module.ptrMapPathPreviewSpriteAddr + 2 * preview);
    SpriteFrames::DrawFrame(game, surface, cx, cy + 1, PreviewMirrored(sprite, preview), pointer, 0,
                            spriteColours);
}

void DrawSegment(PixelSurface& surface, int32_t sx, int32_t sy, uint8_t direction,
                 uint32_t colour) {
    const uint32_t white = kRouteEdgeColour;
    // Sixteen steps match the distance to the next segment: going east from x = 10 paints 10 to
    // 25, and the next one begins at 26. On diagonals the white pixels sit beside and above or
    // below the line, so they do not cover the segment's own coloured pixels.
    for (int32_t j = 0; j < 16; ++j) {
        switch (direction) {
            case 0:  // east
                SetPixel(surface, sx + j, sy, colour);
                SetPixel(surface, sx + j, sy - 1, white);
                SetPixel(surface, sx + j, sy + 1, white);
                break;
            case 1:  // south-east
                SetPixel(surface, sx + j, sy + j, colour);
                SetPixel(surface, sx + j + 1, sy + j, white);
                SetPixel(surface, sx + j, sy + j + 1, white);
                break;
            case 2:  // south
                SetPixel(surface, sx, sy + j, colour);
                SetPixel(surface, sx - 1, sy + j, white);
                SetPixel(surface, sx + 1, sy + j, white);
                break;
            // South-west and north-east both start one pixel left of sx, which keeps them on the
            // same diagonal, x + y = sx + sy - 1. A route driven out and back along it therefore
            // overlaps exactly.
            case 3:  // south-west
                SetPixel(surface, sx - j - 1, sy + j, colour);
                SetPixel(surface, sx - j - 2, sy + j, white);
                SetPixel(surface, sx - j - 1, sy + j + 1, white);
                break;
            case 4:  // west
                SetPixel(surface, sx - j, sy, colour);
                SetPixel(surface, sx - j, sy - 1, white);
                SetPixel(surface, sx - j, sy + 1, white);
                break;
            case 5:  // north-west
                SetPixel(surface, sx - j, sy - j, colour);
                SetPixel(surface, sx - j - 1, sy - j, white);
                SetPixel(surface, sx - j, sy - j - 1, white);
                break;
            case 6:  // north
                SetPixel(surface, sx, sy - j, colour);
                SetPixel(surface, sx - 1, sy - j, white);
                SetPixel(surface, sx + 1, sy - j, white);
                break;
            case 7:  // north-east
                SetPixel(surface, sx + j - 1, sy - j, colour);
                SetPixel(surface, sx + j - 1, sy - j - 1, white);
                SetPixel(surface, sx + j, sy - j, white);
                break;
            // A phase byte can hold directions above 7; these return on the first step with
            // nothing drawn.
            default:
                return;
        }
    }
}

void DrawTruckOverlay(const GameData& game, PixelSurface& surface,
                      const WorldMap::MapPalette& palette, const TruckPatterns& trucks,
                      uint32_t selectedTruck, uint32_t selectedPhase) {
    const WorldMap map(game);
    for (uint32_t t = 0; t < trucks.TruckCount(); ++t) {
        const GameData::Point at = map.AreaPosition(trucks.StartArea(t));
        // The mask is needed even for phase 0, since a pattern of a single phase has its end bit
        // there. A byte of 0x82 gives direction 2 and so quad sprite 10.
        const uint32_t direction = trucks.Phase(trucks.PatternSetOf(t), 0) & 0x7Fu;
        DrawQuadSprite(game, surface, palette, 8 + direction, 0, at.x - WorldMap::kScreenOffset,
                       at.y - WorldMap::kScreenOffset);
    }
    if (selectedTruck >= trucks.TruckCount()) {
        return;
    }
    // The route is computed once and walked twice. Segments may cross or overlap, and a single
    // pass would let later ones and their white edges hide parts of the selected phase.
    const std::vector<TruckPatterns::Segment> route = trucks.Route(selectedTruck);
    for (const TruckPatterns::Segment& segment : route) {
        if (segment.phase != selectedPhase) {
            DrawSegment(surface, segment.x - WorldMap::kScreenOffset,
                        segment.y - WorldMap::kScreenOffset, segment.direction, kRouteColour);
        }
    }
    // The selected phase over everything else.
    for (const TruckPatterns::Segment& segment : route) {
        if (segment.phase == selectedPhase) {
            DrawSegment(surface, segment.x - WorldMap::kScreenOffset,
                        segment.y - WorldMap::kScreenOffset, segment.direction,
                        kSelectedPhaseColour);
        }
    }
}

void DrawWorldMap(const GameData& game, PixelSurface& surface, const WorldMap::MapPalette& palette,
                  const Overlay& overlay) {
    DrawTiles(game, surface, palette);
    if (overlay.areas) {
        DrawAreaOverlay(game, surface, palette, overlay.selectedArea, overlay.selectedMovement);
    }
    // Without truck patterns the truck overlay is skipped, even when asked for.
    if (overlay.trucks && overlay.truckPatterns != nullptr) {
        DrawTruckOverlay(game, surface, palette, *overlay.truckPatterns, overlay.selectedTruck,
                         overlay.selectedPhase);
    }
}

void RenderWorldMap(GameData& game, SurfaceBuffer& surface, bool areas, bool trucks) {
    CommonTools::CreateSurfaceBuffer(surface, WorldMap::kPictureHeight, WorldMap::kPictureWidth);
    CommonTools::FillSurface(surface, 0);
    // Both loading the overworld graphics and restoring the Room's change this list's current
    // entry, so it has to be saved before either runs.
    const uint32_t previousList = game.module.pahTileLoadType2.current;
    WorldMap::LoadOverworldGraphics(game);
    const TruckPatterns truckPatterns(game);
    Overlay overlay;
    overlay.areas = areas;
    overlay.trucks = trucks;
    overlay.truckPatterns = &truckPatterns;
    DrawWorldMap(game, surface.surface, WorldMap(game).ReadMapPalette(), overlay);
    // Must wait until drawing is done, because it replaces the tiles in PatternMemory that the
    // drawing reads. It also selects the Room's list, so the saved selection goes back last.
    WorldMap::RestoreRoomGraphics(game);
    game.module.pahTileLoadType2.SetCurrent(previousList);
}

}  // namespace fenmap::WorldMapRenderer
