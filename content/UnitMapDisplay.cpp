/*
 * Draws the map view with its units in two stages: background and units go into an overlay of the
 * visible map's size, which is then scaled to the display. Draw describes the units as a list of
 * looks and compares it with the list shown last, redrawing only the areas that differ, or
 * everything when overlayStale_ is set or too much changed. DrawBackground must have run before
 * the first Draw, since the overlay takes its size and pixels from the background.
 */
#include "content/UnitMapDisplay.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/SurfaceTools.h"

namespace fenmap {

UnitMapDisplay::UnitMapDisplay(const GameData& game, PlacementView& view, const UnitList& units)
    : game_(game), view_(view), units_(units) {
    CommonTools::CreateSurfaceBuffer(display_.image, view_.DisplayHeight(), view_.DisplayWidth());
}

void UnitMapDisplay::DrawBackground() {
    CommonTools::EnsureSurfaceBuffer(background_, view_.VisibleHeight(), view_.VisibleWidth());
    view_.DrawBackground(game_, background_.surface);
    // The looks describe units only, so comparing them could not reveal a new background.
    overlayStale_ = true;
}

// Sets x and y, the position in the visible area, only when the result is not kNot. The test uses
// a 16 x 16 box one pixel below the stored position: with visible.left at 100, a unit at x 85 is
// drawn at -15, while one at 84 is left out.
UnitMapDisplay::Drawn UnitMapDisplay::HowDrawn(const UnitList::Record& r, bool nesSprites,
                                               const Resampler::Area& visible, int32_t& x,
                                               int32_t& y) const {
    if (r[2] == 0) {
        return Drawn::kNot;
    }
    const GameData::Point p = UnitList::PositionOf(r);
    if (!(p.x < visible.right && p.y + 1 < visible.bottom && p.x + 16 > visible.left &&
          p.y + 17 > visible.top)) {
        return Drawn::kNot;
    }
    x = p.x - visible.left;
    y = p.y + 1 - visible.top;
    const uint32_t type = r[0];
    // Types beyond the sprite tables have no frames: they show as markers.
    if (type < GameData::kUnitTypes && game_.module.unitSpriteReg[type] != 0 && nesSprites) {
        return Drawn::kSprite;
    }
    return Drawn::kMarker;
}

// Overlay and background must have the same size, because the pixels are copied as one block; Draw
// sees to that before calling.
void UnitMapDisplay::DrawWhole(PixelSurface& overlay, PixelSurface& display,
                               const Style& style) const {
    const PixelSurface& background = background_.surface;
    std::memcpy(overlay.pixels, background.pixels,
                sizeof(uint32_t) * static_cast<size_t>(overlay.width) * overlay.height);
    ForEachUnit(style, [&](uint8_t type, Drawn how, int32_t x, int32_t y, bool highlighted) {
        switch (how) {
            case Drawn::kNot:
                break;
            case Drawn::kSprite:
                SpriteFrames::DrawUnit(game_, overlay, x, y, type, highlighted, style.pulseLevel);
                break;
            case Drawn::kMarker:
                SpriteFrames::DrawUnitMarker(overlay, x, y, type);
                break;
        }
    });
    Resampler::ResizeImage(display, overlay);
}

// Must choose the same drawing for each unit as DrawWhole, as either path may produce the overlay.
// Both colour sets are made once, since they depend on the Room and the pulse level but not on the
// unit.
void UnitMapDisplay::MakeLooks(UnitLooks& looks, const Style& style) const {
    looks.Clear();
    const SpriteFrames::FrameColours plain = SpriteFrames::RoomFrameColours(game_, false, 0.0);
    const SpriteFrames::FrameColours pulsing =
        SpriteFrames::RoomFrameColours(game_, true, style.pulseLevel);
    ForEachUnit(style, [&](uint8_t type, Drawn how, int32_t x, int32_t y, bool highlighted) {
        switch (how) {
            case Drawn::kNot:
                // An entry that draws nothing keeps the later entries in step with the list they
                // are compared with.
                looks.AddNothing();
                break;
            case Drawn::kSprite:
                looks.AddSprite(game_, x, y, type, highlighted ? pulsing : plain);
                break;
            case Drawn::kMarker:
                looks.AddMarker(x, y, type);
                break;
        }
    });
}

// Rebuilds one area in a scratch surface of just its size, so units crossing its border are
// clipped there and the overlay around it stays untouched. The area must lie inside the overlay,
// as the row copies do no clipping.
void UnitMapDisplay::RedrawPart(const UnitLooks& looks, const Resampler::Area& part) {
    const PixelSurface& background = background_.surface;
    PixelSurface& overlay = overlay_.surface;
    const int32_t width = part.right - part.left;
    const int32_t height = part.bottom - part.top;
    partPixels_.resize(static_cast<size_t>(width) * height);
    PixelSurface piece{width, height, partPixels_.data()};
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* from =
            background.pixels + static_cast<size_t>(part.top + row) * background.width + part.left;
        std::copy(from, from + width, &piece.At(0, row));
    }
    // Goes through the whole list, not just the changed entries: an unchanged unit overlapping the
    // area was wiped by the background copy and has to come back in its place in the order.
    looks.DrawPart(game_, piece, part);
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* from = &piece.At(0, row);
        std::copy(from, from + width, &overlay.At(part.left, part.top + row));
    }
}

void UnitMapDisplay::Draw(const Style& style) {
    const PixelSurface& background = background_.surface;
    if (CommonTools::EnsureSurfaceBuffer(overlay_, background.height, background.width)) {
        // Partial redraws build on the pixels of the previous Draw, which a renewed buffer no
        // longer holds.
        overlayStale_ = true;
    }
    PixelSurface& overlay = overlay_.surface;
    PixelSurface& display = display_.image.surface;
    MakeLooks(nextLooks_, style);
    // Sprite tiles change with the VRAM load list; the background is drawn
    // again then as well, but the looks do not hold the tiles' pixels.
    const uint8_t* patterns = game_.PatternMemory.data();
    if (!std::equal(shownPatterns_.begin(), shownPatterns_.end(), patterns)) {
        std::copy_n(patterns, shownPatterns_.size(), shownPatterns_.begin());
        overlayStale_ = true;
    }
    displayChanges_.clear();
    if (!overlayStale_) {
        UnitLooks::Changes(shownLooks_, nextLooks_, overlay.width, overlay.height, overlayChanges_);
        int64_t changed = 0;
        for (const Resampler::Area& area : overlayChanges_) {
            // The areas do not overlap, so their sum is the true pixel count. In a 256 x 240
            // overlay, one 22 x 22 area counts 484 and is redrawn alone; above 30720 the whole
            // overlay is drawn.
            changed += int64_t{area.right - area.left} * (area.bottom - area.top);
        }
        // Past half of the overlay, drawing it whole costs about as much.
        overlayStale_ = 2 * changed > int64_t{overlay.width} * overlay.height;
    }
    if (overlayStale_) {
        DrawWhole(overlay, display, style);
        displayChanges_.push_back({0, 0, display.width, display.height});
        overlayStale_ = false;
    } else {
        // Every area of the overlay is finished before any scaling starts, since a merged display
        // area can read from several of them.
        for (const Resampler::Area& area : overlayChanges_) {
            RedrawPart(nextLooks_, area);
        }
        // Areas apart in the overlay may reach into each other once scaled.
        for (const Resampler::Area& area : overlayChanges_) {
            UnitLooks::AddMerged(displayChanges_,
                                 Resampler::ResizedArea(display.width, display.height,
                                                        overlay.width, overlay.height, area));
        }
        for (const Resampler::Area& area : displayChanges_) {
            Resampler::ResizeImagePart(display, overlay, area);
        }
    }
    // The list just drawn becomes the one the next Draw compares with; the old one is cleared and
    // refilled by MakeLooks.
    std::swap(shownLooks_, nextLooks_);
    display_.present = true;
    // Goes up at every Draw, even when displayChanges_ is empty.
    ++display_.revision;
}

}  // namespace fenmap
