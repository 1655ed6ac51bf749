#pragma once

#include <cstdint>

#include "core/PixelSurface.h"
#include "rooms/MapDrawingState.h"
#include "rooms/MapRegion.h"

namespace fenmap {

// What the Map editing page draws over the scaled map display and never
// into a picture of the map: the grid (16 x 16 lines, 32 x 32 lines a little
// stronger, the screen borders) and the dashed outlines of the selection and
// of the floating paste. Everything is drawn in display pixels, one pixel
// wide lines on the first display pixel that shows the map pixel behind them.
class MapDisplayOverlay {
  public:
    // How much of a pixel's colour a line keeps (of 256).
    static constexpr uint32_t kTileLineKeep = 176;
    static constexpr uint32_t kBlockLineKeep = 96;
    static constexpr uint32_t kScreenBorderColour = 0xF8D800;
    // The outlines' two dash colours; dashes are kDash pixels long.
    static constexpr uint32_t kSelectionColour = 0xFFFFFF;
    static constexpr uint32_t kPasteColour = 0x00E0FF;
    static constexpr uint32_t kDashColour = 0x000000;
    static constexpr int32_t kDash = 4;
    static constexpr int32_t kOutlineWidth = 2;

    // The display column (row) where visible-map pixel v begins: the first
    // display pixel whose pixel of the map, as Locate finds it, is v or later.
    static int32_t DisplayX(const MapDrawingState& state, int32_t displayWidth, int32_t v);
    static int32_t DisplayY(const MapDrawingState& state, int32_t displayHeight, int32_t v);

    // The grid over the part of the display that shows the map (a map of
    // mapWidth x mapHeight pixels).
    static void DrawGrid(PixelSurface& display, const MapDrawingState& state, int32_t mapWidth,
                         int32_t mapHeight);
    // A dashed outline of colour and kDashColour just inside the cells of
    // region; the edges outside the visible part are not drawn.
    static void DrawOutline(PixelSurface& display, const MapDrawingState& state,
                            const MapRegion& region, uint32_t colour);
};

}  // namespace fenmap
