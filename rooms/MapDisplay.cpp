/*
 * Draws the visible part of a room's map tile by tile into picture_ at map scale, scales that to
 * the display's fixed size, and lays the grid, outlines and floating paste over it. The scaled map
 * lives in display_.image while no overlay is on and in plain_ otherwise, and the drawing and
 * overlay methods all depend on that split. Draw leaves in key_ what the picture depended on;
 * RedrawTile patches single tiles as long as that key still matches and otherwise falls back to
 * Draw. Compose rebuilds the display from the map without overlays, so overlays never pile up on
 * each other.
 */
#include "rooms/MapDisplay.h"

#include <algorithm>
#include <array>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapDisplayOverlay.h"
#include "rooms/MapEditMode.h"
#include "rooms/MapRegionEdits.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

namespace {

constexpr int32_t kScreenWidth = MapDrawingState::kScreenWidth;
constexpr int32_t kScreenHeight = MapDrawingState::kScreenHeight;
constexpr int32_t kTileSize = MapDrawingState::kTileSize;

// destination becomes a copy of source.
void CopyPixels(SurfaceBuffer& destination, const PixelSurface& source) {
    CommonTools::EnsureSurfaceBuffer(destination, source.height, source.width);
    // The pixels are copied as one run, so both surfaces must keep their rows without gaps; the
    // cast widens the product before it is multiplied.
    std::copy(source.pixels, source.pixels + static_cast<size_t>(source.width) * source.height,
              destination.surface.pixels);
}

}  // namespace

MapDisplay::MapDisplay(const GameData& game, const RoomMapView& view) : game_(game), view_(view) {}

// Splits a map pixel into a layout cell and a tile inside that cell's screen, then draws that
// tile. With originY 240 and y 32, mapY is 272, which gives screenRow 1 and tileRow 2. A place
// outside the layout is left as it was and counts as drawn from the view, because nothing was read
// from the image for it.
bool MapDisplay::DrawPlace(PixelSurface& picture, const MapDrawingState& state, int32_t y,
                           int32_t x, int32_t originX, int32_t originY) {
    // The cast turns a negative map position into a huge number: -16 becomes 4294967280, whose
    // screenRow fails the bounds check below, so one comparison covers both ends.
    const auto mapY = static_cast<uint32_t>(originY + y);
    const uint32_t screenRow = mapY / kScreenHeight;
    const uint32_t tileRow = (mapY % kScreenHeight) / kTileSize;
    const auto mapX = static_cast<uint32_t>(originX + x);
    const uint32_t screenColumn = mapX / kScreenWidth;
    const uint32_t tileColumn = (mapX % kScreenWidth) / kTileSize;
    if (screenRow >= view_.rows || screenColumn >= view_.columns) {
        return true;
    }
    // The layout is stored row by row, and the bounds check above has to come first because this
    // index is not checked again.
    const uint32_t k = view_.layout[screenRow * view_.columns + screenColumn];
    if (k < view_.ScreenCount()) {
        const TSA value = view_.Screen(k).At(tileRow, tileColumn);
        ScreenRenderer::DrawMetatile(game_, picture, y, x, value.tile,
                                     state.Colours(game_, subPalettes_, value));
        return true;
    }
    // A cell naming an index beyond the list: what the word there names,
    // dimmed. The tint is BackgroundPixel in the system colour order that
    // TintSurface takes.
    const MapAllocationList list(game_);
    CommonTools::EnsureSurfaceBuffer(cellPicture_, kTileSize, kTileSize);
    ScreenRenderer::DrawScreenBlock(game_, cellPicture_.surface, list.Entry(k), 0, 0, tileRow,
                                    tileColumn);
    CommonTools::TintSurface(cellPicture_.surface,
                             CommonTools::SwapColourOrder(game_.BackgroundPixel));
    // The cell is drawn on its own surface first so that it can be blended with the fill already
    // in the picture. BlitImage takes x before y, while DrawMetatile takes y before x.
    Resampler::BlitImage(picture, cellPicture_.surface, x, y, 0.5f);
    return false;
}

// Draws at map scale, lets the hero go over the tiles, then scales the result into whichever
// buffer holds the map without overlays. An invalid view leaves the display as it was.
void MapDisplay::Draw(const MapDrawingState& state, const HeroOverlay& hero) {
    // Clearing the key first means that every path which doesn't set it again forces the next
    // RedrawTile to draw the whole map.
    key_.clear();
    if (!view_.valid) {
        return;
    }
    CommonTools::EnsureSurfaceBuffer(picture_, state.visibleHeight, state.visibleWidth);
    PixelSurface& picture = picture_.surface;
    // Only pictures made from the view alone can be brought up to date tile
    // by tile: cells beyond the list read the image, and the hero lies over
    // the tiles.
    bool fromViewAlone = DrawArea(picture, state, state.scrollX, state.scrollY) && !state.heroShown;
    if (state.heroShown) {
        hero.Draw(picture);
    }

    SurfaceBuffer& scaled = Scaled();
    CommonTools::EnsureSurfaceBuffer(scaled, kHeight, kWidth);
    // An empty picture has nothing to scale, so the display is filled instead and no key is kept
    // for it.
    if (picture.width > 0 && picture.height > 0) {
        Resampler::ResizeImage(scaled.surface, picture);
    } else {
        CommonTools::FillSurface(scaled.surface, kEmptyColour);
        fromViewAlone = false;
    }
    if (fromViewAlone) {
        key_ = state.Key(game_);
    }
    // Compose marks the display present and raises its revision itself, so the lines after this
    // branch must not run as well.
    if (overlays_.Any()) {
        Compose(state);
        return;
    }
    display_.present = true;
    ++display_.revision;
}

bool MapDisplay::DrawArea(PixelSurface& picture, const MapDrawingState& state, int32_t originX,
                          int32_t originY) {
    // The fill has to come first: DrawPlace draws nothing outside the layout and blends cells
    // beyond the list with what is there.
    CommonTools::FillSurface(picture, kEmptyColour);
    // DrawPlace takes its colours from subPalettes_, so they are read again before the first place
    // is drawn.
    subPalettes_ = MapDrawingState::SubPaletteColours(game_);
    bool fromViewAlone = true;
    // Places are stepped from the picture's corner, so the origin must lie on a tile edge for
    // whole tiles to land where they belong.
    for (int32_t y = 0; y < picture.height; y += kTileSize) {
        for (int32_t x = 0; x < picture.width; x += kTileSize) {
            // Unlike a short-circuit "and", this still calls DrawPlace after one place has
            // returned false.
            fromViewAlone &= DrawPlace(picture, state, y, x, originX, originY);
        }
    }
    return fromViewAlone;
}

void MapDisplay::RedrawTile(const MapDrawingState& state, const HeroOverlay& hero, uint32_t k,
                            uint32_t tileRow, uint32_t tileColumn) {
    // The rest of the picture is as drawn only when everything else it is
    // made of is unchanged; otherwise the whole map is drawn.
    if (key_.empty() || picture_.surface.width != state.visibleWidth ||
        picture_.surface.height != state.visibleHeight || state.Key(game_) != key_) {
        Draw(state, hero);
        return;
    }
    PixelSurface& picture = picture_.surface;
    subPalettes_ = MapDrawingState::SubPaletteColours(game_);
    // Every visible place of the changed tile: a screen may lie in several
    // cells of the layout.
    Resampler::Area changed{state.visibleWidth, state.visibleHeight, 0, 0};
    for (int32_t y = 0; y < state.visibleHeight; y += kTileSize) {
        const auto mapY = static_cast<uint32_t>(state.scrollY + y);
        // Rows of places that don't cross the changed tile row are skipped before any column is
        // looked at.
        if ((mapY % kScreenHeight) / kTileSize != tileRow) {
            continue;
        }
        const uint32_t screenRow = mapY / kScreenHeight;
        for (int32_t x = 0; x < state.visibleWidth; x += kTileSize) {
            const auto mapX = static_cast<uint32_t>(state.scrollX + x);
            const uint32_t screenColumn = mapX / kScreenWidth;
            if ((mapX % kScreenWidth) / kTileSize != tileColumn || screenRow >= view_.rows ||
                screenColumn >= view_.columns ||
                view_.layout[screenRow * view_.columns + screenColumn] != k) {
                continue;
            }
            // The place is drawn over the old tile in full, so no fill is needed here.
            DrawPlace(picture, state, y, x, state.scrollX, state.scrollY);
            // The area starts inside out, with left at the visible width and right at 0, so the
            // first match sets all four sides. Matches at x 16 and 272 in the same row give left
            // 16 and right 288; the unchanged tiles between them are scaled again too and come out
            // the same.
            changed.left = std::min(changed.left, x);
            changed.top = std::min(changed.top, y);
            changed.right = std::max(changed.right, x + kTileSize);
            changed.bottom = std::max(changed.bottom, y + kTileSize);
        }
    }
    const Resampler::Area reached =
        Resampler::ResizedArea(kWidth, kHeight, picture.width, picture.height, changed);
    // The part goes into the buffer without overlays, so plain_ stays current while an overlay is
    // on and Compose can start from it.
    Resampler::ResizeImagePart(Scaled().surface, picture, reached);
    if (overlays_.Any()) {
        Compose(state);
        return;
    }
    ++display_.revision;
}

// Moves the scaled map between display_.image and plain_ when the first overlay comes on or the
// last goes off. The old overlays_ tells which buffer holds it, so after ReplaceOverlays a Draw
// must come before the next call here.
void MapDisplay::SetOverlays(const MapDrawingState& state, const Overlays& overlays) {
    const bool had = overlays_.Any();
    overlays_ = overlays;
    if (!display_.present) {
        // Nothing drawn yet: the next Draw composes.
        return;
    }
    if (had && !overlays_.Any()) {
        // The display shows the plain map again, in its own buffer.
        CopyPixels(display_.image, plain_.surface);
        ++display_.revision;
        return;
    }
    // Until now the display itself was the only scaled copy, and Compose is about to write over
    // it, so it is saved first.
    if (!had) {
        CopyPixels(plain_, display_.image.surface);
    }
    Compose(state);
}

// Builds the display in layers: the map or the map with the paste, then the grid, then the
// selection's outline, then the paste's outline, which wins where the two overlap. The paste is
// drawn at map scale and scaled with the map, while the lines are drawn in display pixels and keep
// their width at any zoom.
void MapDisplay::Compose(const MapDrawingState& state) {
    if (overlays_.paste != nullptr && overlays_.paste->Active() && picture_.surface.width > 0 &&
        picture_.surface.height > 0) {
        DrawPaste(state);
        CommonTools::EnsureSurfaceBuffer(display_.image, kHeight, kWidth);
        Resampler::ResizeImage(display_.image.surface, pastePicture_.surface);
    } else {
        CopyPixels(display_.image, plain_.surface);
    }
    PixelSurface& display = display_.image.surface;
    if (overlays_.grid) {
        MapDisplayOverlay::DrawGrid(display, state, view_.CellColumns() * kTileSize,
                                    view_.CellRows() * kTileSize);
    }
    if (overlays_.selected) {
        MapDisplayOverlay::DrawOutline(display, state, overlays_.selection,
                                       MapDisplayOverlay::kSelectionColour);
    }
    if (overlays_.paste != nullptr && overlays_.paste->Active()) {
        MapDisplayOverlay::DrawOutline(display, state, overlays_.paste->Region(),
                                       MapDisplayOverlay::kPasteColour);
    }
    display_.present = true;
    ++display_.revision;
}

// Starts from a fresh copy of picture_, so the cells of an earlier paste position disappear and
// picture_ itself stays free of the paste for RedrawTile.
void MapDisplay::DrawPaste(const MapDrawingState& state) {
    CopyPixels(pastePicture_, picture_.surface);
    PixelSurface& picture = pastePicture_.surface;
    subPalettes_ = MapDrawingState::SubPaletteColours(game_);
    // Each cell the paste would write, as it would look then; over a cell it
    // would skip (Screen 0, an index beyond the list) the copied cell shows
    // faintly and what is there shows through.
    MapRegionEdits::ForEachTarget(
        view_, overlays_.paste->Cells(), overlays_.paste->Column(), overlays_.paste->Row(),
        [&](int32_t column, int32_t row, const RoomMapView::Place& place, const TSA& copied) {
            // Map cells become pixels of the visible part: column 20 with scrollX 256 gives x 64.
            const int32_t x = column * kTileSize - state.scrollX;
            const int32_t y = row * kTileSize - state.scrollY;
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
                return;
            }
            // A position beyond the list has no screen to read, so an empty TSA stands in for the
            // tile there.
            const bool listed = place.k < view_.ScreenCount();
            // Parts that are not pasted keep what the map has: with the palette part alone, the
            // tile drawn is the one already there in the copied palette.
            const TSA value = MapEditMode::Apply(
                overlays_.pasteParts, copied,
                listed ? view_.Screen(place.k).At(place.tileRow, place.tileColumn) : TSA{});
            const std::array<uint32_t, 4>& colours = state.Colours(game_, subPalettes_, value);
            if (listed && place.k != 0) {
                ScreenRenderer::DrawMetatile(game_, picture, y, x, value.tile, colours);
                return;
            }
            CommonTools::EnsureSurfaceBuffer(cellPicture_, kTileSize, kTileSize);
            ScreenRenderer::DrawMetatile(game_, cellPicture_.surface, 0, 0, value.tile, colours);
            Resampler::BlitImage(picture, cellPicture_.surface, x, y, kSkippedPasteTransparency);
        });
}

}  // namespace fenmap
