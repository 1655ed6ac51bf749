/*
 * Checks the pixel font in two steps: single glyph pixels first, then whole texts drawn into a
 * surface. Rows turns the answers of GlyphPixel into strings, so that a shape can be compared as a
 * picture. The drawing test takes GlyphPixel as its reference, so it covers placement, scale and
 * clipping and leaves the shapes to the first test.
 */
#include "core/PixelFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fenmap {
namespace {

// The glyph of c written out as rows of '#' and '.'.
std::vector<std::string> Rows(char c) {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < PixelFont::kGlyphHeight; ++row) {
        std::string line;
        for (int32_t column = 0; column < PixelFont::kGlyphWidth; ++column) {
            line += PixelFont::GlyphPixel(c, column, row) ? '#' : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(PixelFontTest, GlyphsAreTheirShapesAndSmallLettersAreCapitalsButX) {
    EXPECT_EQ(Rows('4'), (std::vector<std::string>{"...#.", "..##.", ".#.#.", "#..#.", "#####",
                                                   "...#.", "...#."}));
    EXPECT_EQ(Rows('$'), (std::vector<std::string>{"..#..", ".####", "#.#..", ".###.", "..#.#",
                                                   "####.", "..#.."}));
    EXPECT_EQ(Rows('x'), (std::vector<std::string>{".....", ".....", "#...#", ".#.#.", "..#..",
                                                   ".#.#.", "#...#"}));
    EXPECT_EQ(Rows('a'), Rows('A'));
    EXPECT_NE(Rows('x'), Rows('X'));
    // Anything without a glyph is a question mark.
    EXPECT_EQ(Rows('@'), Rows('?'));
    // A glyph is 5 columns by 7 rows, so column 5 and row 7 are the first ones outside; both have
    // to read as unset.
    EXPECT_FALSE(PixelFont::GlyphPixel('8', 5, 0));
    EXPECT_FALSE(PixelFont::GlyphPixel('8', 0, 7));
}

TEST(PixelFontTest, TextIsDrawnGlyphByGlyphAtItsScaleAndClipped) {
    // Each character takes 5 columns and a gap of 1, without a gap after the last: 3 x 6 - 1 = 17,
    // doubled at scale 2. Empty text has to give 0, where that sum alone would give -1.
    EXPECT_EQ(PixelFont::TextWidth("#03"), 17);
    EXPECT_EQ(PixelFont::TextWidth("#03", 2), 34);
    EXPECT_EQ(PixelFont::TextWidth(""), 0);
    EXPECT_EQ(PixelFont::TextHeight(2), 14);

    // At scale 2 the text is 22 pixels wide and starts at x = 1, so its last columns fall beyond
    // the 20 of the surface.
    std::vector<uint32_t> pixels(20 * 16, 0);
    PixelSurface surface{20, 16, pixels.data()};
    PixelFont::DrawText(surface, 1, 1, "10", 0xABCDEF, 2);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            // Glyph pixel (column, row) of character i covers the square at
            // (1 + 12 i + 2 column, 1 + 2 row).
            bool set = false;
            for (int32_t i = 0; i < 2; ++i) {
                const int32_t column = x - 1 - 12 * i;
                const int32_t row = y - 1;
                // Needed before the halving: -1 / 2 is 0 in C++, so a pixel just left of or above
                // a glyph would count as its first column or row. Too large values need no check,
                // as GlyphPixel answers false for them.
                if (column >= 0 && row >= 0) {
                    set = set || PixelFont::GlyphPixel("10"[i], column / 2, row / 2);
                }
            }
            EXPECT_EQ(surface.At(x, y), set ? 0xABCDEFu : 0u) << x << ", " << y;
        }
    }
    // Partly outside the surface: only what lies inside is drawn.
    std::vector<uint32_t> small(4 * 4, 0);
    // With the text at (-2, -3), surface pixel (0, 0) shows glyph pixel (2, 3), and (1, 3) shows
    // (3, 6), in the last row.
    PixelSurface corner{4, 4, small.data()};
    PixelFont::DrawText(corner, -2, -3, "8", 1);
    EXPECT_EQ(corner.At(0, 0), PixelFont::GlyphPixel('8', 2, 3) ? 1u : 0u);
    EXPECT_EQ(corner.At(1, 3), PixelFont::GlyphPixel('8', 3, 6) ? 1u : 0u);
}

}  // namespace
}  // namespace fenmap
