#pragma once

#include <cstdint>
#include <string_view>

#include "core/PixelSurface.h"

namespace fenmap::PixelFont {

// A small bitmap font of the program's own, for labels drawn into pictures
// without the window system (the Room Map's cell labels, which fenmap-cli
// draws too): 5 x 7 pixel glyphs for the digits, the capital letters (small
// letters are drawn as capitals, but for x), a small x and the marks
// " :$#-/>.()?"; any other character is drawn as '?'. Each glyph pixel is a
// scale x scale square; glyphs stand kAdvance x scale apart.
constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;
constexpr int32_t kAdvance = 6;

// Whether the glyph of c sets pixel (column, row), 0 <= column < 5, 0 <=
// row < 7.
bool GlyphPixel(char c, int32_t column, int32_t row);
// The size of one line of text at scale.
int32_t TextWidth(std::string_view text, int32_t scale = 1);
constexpr int32_t TextHeight(int32_t scale = 1) {
    return kGlyphHeight * scale;
}
// Draws text with its top-left corner at (x, y) in colour, clipped to the
// surface.
void DrawText(PixelSurface& surface, int32_t x, int32_t y, std::string_view text, uint32_t colour,
              int32_t scale = 1);

}  // namespace fenmap::PixelFont
