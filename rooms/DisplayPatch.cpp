/*
 * Turns display coordinates into surface pixels and paints there: Fill and Blend go through Clip,
 * Outline is four calls of Fill, and Text shifts its corner by the area's own and leaves the
 * drawing to PixelFont.
 */
#include "rooms/DisplayPatch.h"

#include <algorithm>

#include "core/PixelFont.h"

namespace fenmap {

DisplayPatch::Area DisplayPatch::Clip(const Area& rect) const {
    // With the area starting at display column 100, a left edge of 130 becomes 30 and one of 90
    // becomes 0.
    return {std::max(rect.left, area_.left) - area_.left, std::max(rect.top, area_.top) - area_.top,
            std::min(rect.right, area_.right) - area_.left,
            std::min(rect.bottom, area_.bottom) - area_.top};
}

void DisplayPatch::Fill(const Area& rect, uint32_t colour) {
    const Area clipped = Clip(rect);
    for (int32_t y = clipped.top; y < clipped.bottom; ++y) {
        std::fill(&pixels_.At(clipped.left, y),
                  &pixels_.At(clipped.left, y) + clipped.right - clipped.left, colour);
    }
}

void DisplayPatch::Blend(const Area& rect, uint32_t colour, uint32_t alpha) {
    const Area clipped = Clip(rect);
    const uint32_t keep = 256 - alpha;
    // Red and blue share one multiplication: with alpha at most 256 the blue sum stays below 65536
    // and cannot carry into red. The masks after the shift drop the fractions. Red 64 under red
    // 128 at alpha 64 gives (64 x 192 + 128 x 64) / 256 = 80.
    const uint32_t redBlue = (colour & 0xFF00FF) * alpha;
    const uint32_t green = (colour & 0xFF00) * alpha;
    for (int32_t y = clipped.top; y < clipped.bottom; ++y) {
        for (int32_t x = clipped.left; x < clipped.right; ++x) {
            uint32_t& pixel = pixels_.At(x, y);
            const uint32_t mixedRedBlue = ((pixel & 0xFF00FF) * keep + redBlue) >> 8;
            const uint32_t mixedGreen = ((pixel & 0xFF00) * keep + green) >> 8;
            pixel = (mixedRedBlue & 0xFF00FF) | (mixedGreen & 0xFF00);
        }
    }
}

void DisplayPatch::Outline(const Area& rect, uint32_t colour) {
    if (rect.Empty()) {
        return;
    }
    Fill({rect.left, rect.top, rect.right, rect.top + 1}, colour);
    Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void DisplayPatch::Text(int32_t x, int32_t y, std::string_view text, uint32_t colour,
                        int32_t scale) {
    PixelFont::DrawText(pixels_, x - area_.left, y - area_.top, text, colour, scale);
}

}  // namespace fenmap
