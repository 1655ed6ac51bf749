#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "content/PlacementView.h"
#include "content/SpriteFrames.h"
#include "content/UnitList.h"
#include "content/UnitLooks.h"
#include "core/EditorPicture.h"
#include "core/PixelSurface.h"
#include "core/Resampler.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// The map display of the Unit placement page. It keeps the map without
// units (the background, drawn again only when the view scrolls or the
// graphics change), draws the units over it (the overlay) and scales that to
// the view's display size. Over the same background it draws and scales
// again only the parts of the overlay where the units look different from
// the last drawing, which gives the same pixels as drawing it whole.
class UnitMapDisplay {
  public:
    // How the units are drawn: NES sprites or markers, and which unit, if
    // any, is carried and pulses at which level.
    struct Style {
        bool nesSprites = true;
        bool carrying = false;
        uint32_t carried = 0;
        double pulseLevel = 0.0;
    };

    UnitMapDisplay(const GameData& game, PlacementView& view, const UnitList& units);

    void DrawBackground();
    // Brings the overlay and the display up to date with the units.
    void Draw(const Style& style);
    // The overlay drawn whole over the background as it is now, and scaled to
    // display (of the view's display size); overlay has the background's
    // size. What Draw's result always equals.
    void DrawWhole(PixelSurface& overlay, PixelSurface& display, const Style& style) const;

    const EditorPicture& Display() const { return display_; }
    const PixelSurface& Background() const { return background_.surface; }
    // The overlay before scaling.
    const PixelSurface& Overlay() const { return overlay_.surface; }
    // The parts of the display the last Draw changed (the whole display when
    // it drew the overlay whole); they do not overlap.
    const std::vector<Resampler::Area>& Changes() const { return displayChanges_; }

  private:
    // How record r is drawn over the background, which shows the part
    // visible of the map: not at all, or at view position (x, y) as its
    // sprite or its marker.
    enum class Drawn : uint8_t { kNot, kSprite, kMarker };
    Drawn HowDrawn(const UnitList::Record& r, bool nesSprites, const Resampler::Area& visible,
                   int32_t& x, int32_t& y) const;
    // Calls draw(type, how, x, y, highlighted) for every unit in list order,
    // with its type, how and where HowDrawn draws it and whether it is the
    // carried one. Inline, for the loops of every tick; what stays the same
    // over the loop is read before it.
    template <typename Draw>
    void ForEachUnit(const Style& style, Draw&& draw) const {
        const bool nesSprites = style.nesSprites;
        const bool carrying = style.carrying;
        const uint32_t carried = style.carried;
        const PixelSurface& background = background_.surface;
        const Resampler::Area visible{view_.ScrollX(), view_.ScrollY(),
                                      view_.ScrollX() + background.width,
                                      view_.ScrollY() + background.height};
        const uint32_t count = units_.Count();
        for (uint32_t i = 0; i < count; ++i) {
            const UnitList::Record record = units_.At(i);
            int32_t x = 0;
            int32_t y = 0;
            const Drawn how = HowDrawn(record, nesSprites, visible, x, y);
            draw(record[0], how, x, y, carrying && i == carried);
        }
    }
    void MakeLooks(UnitLooks& looks, const Style& style) const;
    // Draws part of the overlay again from the background and looks.
    void RedrawPart(const UnitLooks& looks, const Resampler::Area& part);

    const GameData& game_;
    PlacementView& view_;
    // A view of the records held here, so that the loops over the units
    // reach the game's bytes as directly as through game_.
    const UnitList units_;
    SurfaceBuffer background_;
    SurfaceBuffer overlay_;
    // Set when the overlay and display must be drawn whole at the next Draw:
    // a new background or overlay surface.
    bool overlayStale_ = true;
    // What the overlay and display show now, and the sprite tiles they were
    // drawn with.
    UnitLooks shownLooks_;
    UnitLooks nextLooks_;
    std::array<uint8_t, SpriteFrames::kSpritePatternBytes> shownPatterns_{};
    std::vector<Resampler::Area> overlayChanges_;
    std::vector<Resampler::Area> displayChanges_;
    std::vector<uint32_t> partPixels_;
    EditorPicture display_;
};

}  // namespace fenmap
