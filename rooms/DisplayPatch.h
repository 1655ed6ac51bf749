#pragma once

#include <cstdint>
#include <string_view>

#include "core/PixelSurface.h"
#include "core/Resampler.h"

namespace fenmap {

// Part of a zoomed picture of a Room's map being drawn: the pixels of one
// area of the display, pixel (0, 0) of the surface being display pixel
// (area.left, area.top). What is drawn on it is placed in display
// coordinates and clipped to the area, so that any part of the display can be
// drawn by itself with the same result.
class DisplayPatch {
  public:
    using Area = Resampler::Area;

    // pixels holds area's width x height pixels.
    DisplayPatch(PixelSurface& pixels, const Area& area) : pixels_(pixels), area_(area) {}

    const Area& Bounds() const { return area_; }
    // True when rect reaches into the area.
    bool Meets(const Area& rect) const {
        return rect.left < area_.right && rect.right > area_.left && rect.top < area_.bottom &&
               rect.bottom > area_.top;
    }
    // Display pixel (x, y), which must lie in the area.
    uint32_t& At(int32_t x, int32_t y) { return pixels_.At(x - area_.left, y - area_.top); }

    void Fill(const Area& rect, uint32_t colour);
    // colour laid over what is there with weight alpha of 256, channel by
    // channel: (colour x alpha + pixel x (256 - alpha)) / 256.
    void Blend(const Area& rect, uint32_t colour, uint32_t alpha);
    // The one-pixel edges of rect, inside it.
    void Outline(const Area& rect, uint32_t colour);
    // A line of text (PixelFont) with its top-left corner at (x, y).
    void Text(int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t scale);

  private:
    // rect clipped to the area, in the surface's pixels.
    Area Clip(const Area& rect) const;

    PixelSurface& pixels_;
    Area area_;
};

}  // namespace fenmap
