/*
 * Draws the grid and the dashed outlines straight into the scaled display. Both turn map positions
 * into display positions through ToDisplay, so lines and outlines meet on the same pixels. Grid
 * lines darken the pixel they find, so the grid needs a freshly copied map each time or it would
 * grow darker with every call; outlines replace pixels and don't depend on what is below.
 */
#include "rooms/MapDisplayOverlay.h"

#include <algorithm>

namespace fenmap {

namespace {

constexpr int32_t kTileSize = MapDrawingState::kTileSize;
constexpr int32_t kBlockSize = 2 * kTileSize;

// The first d with trunc(d x visible / display) >= v: where v begins on the
// display.
int32_t ToDisplay(int32_t v, int32_t visible, int32_t display) {
    if (visible <= 0) {
        return 0;
    }
    // The product is taken in 64 bits so that large map positions can't overflow.
    const int64_t scaled = static_cast<int64_t>(v) * display;
    // Both branches round up, since integer division already rounds negative values towards zero.
    // With v 16, visible 300 and display 448 the result is 24: display pixel 24 shows map pixel
    // 16, while 23 still shows 15.
    return static_cast<int32_t>(v >= 0 ? (scaled + visible - 1) / visible : scaled / visible);
}

uint32_t Darkened(uint32_t colour, uint32_t keep) {
    // Each channel is scaled on its own: 192 with keep 96 becomes 72. The bits above the red
    // channel come out as 0.
    const uint32_t r = ((colour >> 16) & 0xFF) * keep / 256;
    const uint32_t g = ((colour >> 8) & 0xFF) * keep / 256;
    const uint32_t b = (colour & 0xFF) * keep / 256;
    return (r << 16) | (g << 8) | b;
}

// A screen border is drawn in its colour, the other lines darken what lies
// under them.
void Mark(PixelSurface& display, int32_t x, int32_t y, bool border, uint32_t keep) {
    uint32_t& pixel = display.At(x, y);
    pixel = border ? MapDisplayOverlay::kScreenBorderColour : Darkened(pixel, keep);
}

}  // namespace

// A v equal to the visible width gives exactly displayWidth, so a right edge converted here is one
// past the last column.
int32_t MapDisplayOverlay::DisplayX(const MapDrawingState& state, int32_t displayWidth, int32_t v) {
    return ToDisplay(v, state.visibleWidth, displayWidth);
}

int32_t MapDisplayOverlay::DisplayY(const MapDrawingState& state, int32_t displayHeight,
                                    int32_t v) {
    return ToDisplay(v, state.visibleHeight, displayHeight);
}

void MapDisplayOverlay::DrawGrid(PixelSurface& display, const MapDrawingState& state,
                                 int32_t mapWidth, int32_t mapHeight) {
    if (state.visibleWidth <= 0 || state.visibleHeight <= 0) {
        return;
    }
    // The display's part that shows the map.
    const int32_t right = std::min(
        display.width,
        DisplayX(state, display.width, std::min(mapWidth - state.scrollX, state.visibleWidth)));
    // Whichever ends first, the map or the visible part, limits the lines, so nothing is drawn
    // over the empty area beyond a small map.
    const int32_t bottom = std::min(
        display.height,
        DisplayY(state, display.height, std::min(mapHeight - state.scrollY, state.visibleHeight)));
    if (right <= 0 || bottom <= 0) {
        return;
    }
    // Scroll positions are multiples of 16, so every line lies on a tile edge.
    for (int32_t mapX = state.scrollX; mapX < state.scrollX + state.visibleWidth;
         mapX += kTileSize) {
        const int32_t x = DisplayX(state, display.width, mapX - state.scrollX);
        if (mapX >= mapWidth || x >= right) {
            break;
        }
        const bool border = mapX % MapDrawingState::kScreenWidth == 0;
        // A screen is eight blocks wide, so the map position itself gives the block lines: 288 is
        // one, 272 only a tile line.
        const uint32_t keep = mapX % kBlockSize == 0 ? kBlockLineKeep : kTileLineKeep;
        for (int32_t y = 0; y < bottom; ++y) {
            Mark(display, x, y, border, keep);
        }
    }
    for (int32_t mapY = state.scrollY; mapY < state.scrollY + state.visibleHeight;
         mapY += kTileSize) {
        const int32_t y = DisplayY(state, display.height, mapY - state.scrollY);
        if (mapY >= mapHeight || y >= bottom) {
            break;
        }
        // The 32 x 32 blocks start again at the top of every screen.
        const int32_t inScreen = mapY % MapDrawingState::kScreenHeight;
        const bool border = inScreen == 0;
        const uint32_t keep = inScreen % kBlockSize == 0 ? kBlockLineKeep : kTileLineKeep;
        for (int32_t x = 0; x < right; ++x) {
            // Vertical lines are already there, so crossings are darkened twice: with two tile
            // lines a channel of 200 goes to 137, then 94.
            Mark(display, x, y, border, keep);
        }
    }
}

// Keeps the edges as converted next to their clipped range, so that an edge scrolled out of view
// is left out instead of being moved to the display's border.
void MapDisplayOverlay::DrawOutline(PixelSurface& display, const MapDrawingState& state,
                                    const MapRegion& region, uint32_t colour) {
    if (region.Empty() || state.visibleWidth <= 0 || state.visibleHeight <= 0) {
        return;
    }
    const int32_t left = DisplayX(state, display.width, region.left * kTileSize - state.scrollX);
    const int32_t right =
        DisplayX(state, display.width, region.Right() * kTileSize - state.scrollX);
    const int32_t top = DisplayY(state, display.height, region.top * kTileSize - state.scrollY);
    const int32_t bottom =
        DisplayY(state, display.height, region.Bottom() * kTileSize - state.scrollY);
    const int32_t x0 = std::max(left, 0);
    const int32_t x1 = std::min(right, display.width);
    const int32_t y0 = std::max(top, 0);
    const int32_t y1 = std::min(bottom, display.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Dashes run by x + y: sums 0 to 3 take colour, 4 to 7 kDashColour, and so on, which carries
    // the pattern through the top left corner. Clipping keeps both coordinates from being negative
    // here.
    auto dash = [&](int32_t x, int32_t y) {
        display.At(x, y) = ((x + y) / kDash) % 2 == 0 ? colour : kDashColour;
    };
    // Each turn draws one ring a pixel further in. With left at -10, columns -10 and -9 fail the
    // test against x0, so the left edge is not drawn at all.
    for (int32_t i = 0; i < kOutlineWidth; ++i) {
        if (top + i >= y0 && top + i < y1) {
            for (int32_t x = x0; x < x1; ++x) {
                dash(x, top + i);
            }
        }
        if (bottom - 1 - i >= y0 && bottom - 1 - i < y1) {
            for (int32_t x = x0; x < x1; ++x) {
                dash(x, bottom - 1 - i);
            }
        }
        if (left + i >= x0 && left + i < x1) {
            for (int32_t y = y0; y < y1; ++y) {
                dash(left + i, y);
            }
        }
        if (right - 1 - i >= x0 && right - 1 - i < x1) {
            for (int32_t y = y0; y < y1; ++y) {
                dash(right - 1 - i, y);
            }
        }
    }
}

}  // namespace fenmap
