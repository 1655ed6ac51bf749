/*
 * Draws the background graphics of a demo in code, as 16 x 16 pixel groups in four shades: 0 is
 * the empty ground, and 1, 2 and 3 run from dark to light. BankBytes asks DrawGroup for the 256
 * groups of a bank in order; DrawGroup passes the number to one of four drawers, then recolours or
 * flips the result according to its page of 64, or draws font characters instead. The drawers
 * paint in layers on an empty canvas with shared helpers, so later calls cover earlier ones.
 * Irregular detail comes from hashed coordinates and a seed, and no state is kept between calls.
 */
#include "tools/fenmap-make-demo/BackgroundArt.h"

#include <cstring>
#include <string_view>

namespace fenmap::demo::BackgroundArt {

namespace {

using C = PixelCanvas;

// A character's position here is its index in kGlyphs and also decides its group and quadrant.
// Both tables hold 42 entries and must grow together; inserting in the middle would move every
// later character to another place in the bank.
constexpr std::string_view kFontChars = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.!?:";

// 5 x 7 glyphs, one row per entry, bit 4 the leftmost pixel.
constexpr uint8_t kGlyphs[][7] = {
    {0, 0, 0, 0, 0, 0, 0},        {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},
    {14, 17, 1, 2, 4, 8, 31},     {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2},
    {31, 16, 30, 1, 1, 17, 14},   {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},
    {14, 17, 17, 14, 17, 17, 14}, {14, 17, 17, 15, 1, 2, 12},   {14, 17, 17, 31, 17, 17, 17},
    {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14}, {28, 18, 17, 17, 17, 18, 28},
    {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16}, {14, 17, 16, 23, 17, 17, 15},
    {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},      {7, 2, 2, 2, 2, 18, 12},
    {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31}, {17, 27, 21, 21, 17, 17, 17},
    {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14}, {30, 17, 17, 30, 16, 16, 16},
    {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17}, {15, 16, 16, 14, 1, 1, 30},
    {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14}, {17, 17, 17, 17, 17, 10, 4},
    {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},  {17, 17, 17, 10, 4, 4, 4},
    {31, 1, 2, 4, 8, 16, 31},     {0, 0, 0, 31, 0, 0, 0},       {0, 0, 0, 0, 0, 12, 12},
    {4, 4, 4, 4, 4, 0, 4},        {14, 17, 1, 2, 4, 0, 4},      {0, 12, 12, 0, 12, 12, 0},
};

// The unsigned result keeps every remainder the callers take from it at zero or above, so offsets
// built from it never turn negative. A negative coordinate would wrap to a large unsigned value.
uint32_t Hash(int x, int y, uint32_t seed) {
    return DemoHash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed);
}

// Earth: middle shade with dark pebbles and a few light grains.
void Earth(C& c, int top, uint32_t seed) {
    // Rows above top are left as they were, which is how Turf and kMudTop keep sky over the earth.
    // The height 16 - top ends the fill on row 15.
    c.Rect(0, top, 16, 16 - top, 2);
    for (int y = top; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Of the 23 remainders, 0 and 1 make a pebble two pixels wide and 2 makes a single
            // dark pixel.
            const uint32_t h = Hash(x, y, seed) % 23;
            if (h == 0 || h == 1) {
                c.Set(x, y, 1);
                c.Set(x + 1, y, 1);
            } else if (h == 2) {
                c.Set(x, y, 1);
            }
        }
    }
}

// A top edge of light turf over earth, with blades poking into the sky.
void Turf(C& c, uint32_t seed) {
    Earth(c, 4, seed);
    // Light rows 1 to 4 also cover the first row of the earth, so the loop below has turf into
    // which it can cut an uneven lower edge.
    c.Rect(0, 1, 16, 4, 3);
    for (int x = 0; x < 16; ++x) {
        const uint32_t h = Hash(x, 0, seed) % 4;
        if (h == 0) {
            c.Set(x, 0, 3);
        }
        // The dark edge lands in row 4, 5 or 6. At depth 4 the turf keeps light rows 1 to 3; at
        // depth 6 row 5 still shows earth above the edge.
        const int depth = 4 + static_cast<int>(Hash(x, 1, seed) % 3);
        c.Set(x, depth, 1);
        if (h == 1) {
            c.Set(x, depth + 1, 3);
        }
    }
    c.Speckle(3, 2, 7, seed + 1);
}

// Faceted stone: middle shade, dark cracks and light facet edges.
void Stone(C& c, uint32_t seed) {
    c.Fill(2);
    for (int k = 0; k < 4; ++k) {
        // Starts stay within 0 to 13 and lengths within 3 to 7, with half as much drop as run. For
        // x 2, y 5 and len 5 the crack runs from (2, 5) to (7, 7), and its light edge is the same
        // line one row higher.
        const int x = static_cast<int>(Hash(k, 0, seed) % 14);
        const int y = static_cast<int>(Hash(k, 1, seed) % 14);
        const int len = 3 + static_cast<int>(Hash(k, 2, seed) % 5);
        c.Line(x, y, x + len, y + len / 2, 1);
        c.Line(x, y - 1, x + len, y + len / 2 - 1, 3);
    }
    c.Speckle(2, 1, 19, seed + 5);
}

// Leaves: a blob texture in middle and light green with dark gaps.
void Leaves(C& c, uint32_t seed, int fromY, int toY) {
    for (int y = fromY; y < toY; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Halving the coordinates gives each 2 x 2 block one hash, which makes blobs instead
            // of single-pixel noise. Three remainders in seven give middle, three give light and
            // one gives a dark gap.
            const uint32_t h = Hash(x / 2, y / 2, seed) % 7;
            c.Set(x, y, h < 3 ? 2 : (h < 6 ? 3 : 1));
        }
    }
}

// course is the height of one row of bricks. It is the loop step and a divisor, so it must be
// above zero, and it should divide 16 to keep the last course whole. With 4, row 0 is light, rows
// 1 and 2 are brick and row 3 is mortar. The vertical joints come last and cut through the light
// row too.
void Bricks(C& c, uint8_t mortar, uint8_t brick, uint8_t light, int course) {
    c.Fill(brick);
    for (int y = 0; y < 16; y += course) {
        c.HLine(0, y + course - 1, 16, mortar);
        c.HLine(0, y, 16, light);
        const int shift = ((y / course) % 2) ? 4 : 12;
        c.VLine(shift, y, course, mortar);
        c.VLine((shift + 8) % 16, y, course, mortar);
    }
}

// Nothing is filled first, so the ladder can stand on an empty canvas or over a wall, as
// kLadderWall does. Rungs start in rows 1, 5, 9 and 13; that spacing of 4 divides 16, so ladders
// stacked on each other continue evenly.
void Rails(C& c, uint8_t rail, uint8_t shade, uint8_t rung) {
    for (int y = 0; y < 16; ++y) {
        c.Set(2, y, rail);
        c.Set(3, y, shade);
        c.Set(12, y, rail);
        c.Set(13, y, shade);
    }
    for (int y = 1; y < 16; y += 4) {
        c.HLine(4, y, 8, rung);
        c.HLine(4, y + 1, 8, shade);
    }
}

// Horizontal round bar (pipes, logs): dark edges, a light highlight.
void Bar(C& c, int top, int height) {
    for (int y = 0; y < height; ++y) {
        // The rim is tested first, then the highlight, then the shadow near the bottom, and the
        // first match wins. A height of 8 gives the shades 1 3 3 2 2 2 1 1 from top to bottom, and
        // a height of 7 gives 1 3 3 2 1 2 1.
        uint8_t shade = 2;
        if (y == 0 || y == height - 1) {
            shade = 1;
        } else if (y == 1 || y == 2) {
            shade = 3;
        } else if (y >= height - 3) {
            shade = 1 + (y % 2);
        }
        c.HLine(0, top + y, 16, shade);
    }
}

// The light falls from the left: a width of 10 gives the shades 1 3 3 2 2 2 2 1 1 1. Only the
// given rows and columns are painted, so a caller can lay the cylinder over a finished background.
void Ramp(C& c, int x0, int width, int y0, int height) {
    // Vertical cylinder shading across width columns.
    for (int x = 0; x < width; ++x) {
        uint8_t shade = 2;
        if (x == 0 || x == width - 1) {
            shade = 1;
        } else if (x == 1 || x == 2) {
            shade = 3;
        } else if (x >= width - 3) {
            shade = 1;
        }
        c.VLine(x0 + x, y0, height, shade);
    }
}

C DrawNature(int g) {
    C c(16, 16, 0);
    // DrawGroup passes g below 64, so the seeds of the four drawers, which start at 100, 300, 500
    // and 700, stay apart and pictures of different banks do not share a pattern. Changing a
    // picture's number also changes its random detail.
    const uint32_t s = 100 + static_cast<uint32_t>(g);
    switch (g) {
        case kGrassTop:
            Turf(c, s);
            break;
        case kGrassEdge: {
            Turf(c, s);
            // Round off the left end: sky above a curve, dark rim below it.
            for (int y = 0; y < 16; ++y) {
                // The cut moves one column left per row: row 0 clears columns 0 to 6 and puts the
                // rim in column 7, and row 7 clears nothing and has its rim in column 0. The rim
                // is light in the first three rows, where it meets the turf, and dark below.
                const int edge = y < 8 ? 7 - y : 0;
                for (int x = 0; x < edge; ++x) {
                    c.Set(x, y, 0);
                }
                if (edge < 16 && y < 8) {
                    c.Set(edge, y, y < 3 ? 3 : 1);
                }
            }
            c.VLine(0, 8, 8, 1);
            break;
        }
        case kDirt:
            Earth(c, 0, s);
            break;
        case kDirtRoots:
            Earth(c, 0, s);
            // Each root is two lines that share their middle point, so the bend has no gap.
            c.Line(2, 0, 6, 9, 1);
            c.Line(6, 9, 5, 15, 1);
            c.Line(11, 0, 13, 6, 1);
            c.Line(13, 6, 10, 12, 1);
            break;
        case kRock:
            Stone(c, s);
            break;
        case kRockTop:
            Stone(c, s);
            c.HLine(0, 0, 16, 3);
            c.HLine(0, 1, 16, 3);
            // Every third column hangs one pixel lower, which breaks up the straight edge of the
            // light cap.
            for (int x = 0; x < 16; x += 3) {
                c.Set(x, 2, 3);
            }
            break;
        case kTrunk:
            Ramp(c, 3, 10, 0, 16);
            // Bark marks sit in rows 2, 7 and 12 on the left and two rows lower on the right, over
            // the shading that Ramp has already laid down.
            for (int y = 2; y < 16; y += 5) {
                c.HLine(5, y, 3, 1);
                c.HLine(8, y + 2, 3, 1);
            }
            break;
        case kCanopyTop:
            Leaves(c, s, 0, 16);
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // The crown thins out towards the top: four in five pixels are cleared in row
                    // 0, one in five in row 3 and none in row 4. The loop must not go past row 4,
                    // because 4 - y would turn negative and the cast would make it huge, clearing
                    // the whole row.
                    if (Hash(x, y, s + 3) % 5 < static_cast<uint32_t>(4 - y)) {
                        c.Set(x, y, 0);
                    }
                }
            }
            break;
        case kCanopyEdge:
            Leaves(c, s, 0, 16);
            for (int y = 0; y < 16; ++y) {
                // A parabola cuts the left side: 10 columns are cleared in row 0, none in row 8
                // and 8 in row 15. The leaves are drawn in full first, so their pattern runs right
                // up to the cut.
                const int d = (y - 8) * (y - 8) / 6;
                for (int x = 0; x < d && x < 16; ++x) {
                    c.Set(x, y, 0);
                }
            }
            break;
        case kCanopyBottom:
            Leaves(c, s, 0, 10);
            for (int x = 0; x < 16; ++x) {
                // Each column becomes a strand 6 to 11 rows long in the shade it has in row 1,
                // read before the line overwrites it. This carries strands below row 9, where
                // Leaves stops. The rest of the column is cleared and the last pixel of the strand
                // is made dark.
                const int hang = 6 + static_cast<int>(Hash(x, 9, s) % 6);
                c.VLine(x, 0, hang, c.Get(x, 1));
                c.Rect(x, hang, 1, 16 - hang, 0);
                c.Set(x, hang - 1, 1);
            }
            c.Rect(6, 9, 4, 7, 1);  // the trunk's top between the leaves
            c.VLine(7, 9, 7, 2);
            break;
        case kBush:
            for (int y = 6; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const int dx = x - 8;
                    // The test is a flattened ellipse centred under the bottom edge. Row 6 stays
                    // empty because 10 * 10 is already over the limit, row 7 is filled from column
                    // 2 to 14, and from row 8 down the full width is filled.
                    if (dx * dx / 3 + (y - 16) * (y - 16) < 95) {
                        const uint32_t h = Hash(x / 2, y / 2, s) % 5;
                        c.Set(x, y, h < 2 ? 2 : (h < 4 ? 3 : 1));
                    }
                }
            }
            break;
        case kCloudLeft:
            c.Disc(11, 10, 5, 3);
            c.Disc(15, 8, 6, 3);
            // The two bottom rows are drawn after the discs to give the cloud a shaded, flat
            // underside. kCloudMid shades the same rows, so the two meet evenly side by side.
            c.HLine(6, 15, 10, 2);
            c.HLine(8, 14, 8, 2);
            break;
        case kCloudMid:
            c.Disc(4, 7, 6, 3);
            c.Disc(12, 9, 6, 3);
            c.Rect(0, 10, 16, 5, 3);
            c.HLine(0, 15, 16, 2);
            c.HLine(0, 14, 16, 2);
            c.Speckle(3, 2, 31, s);
            break;
        case kHillTop:
            for (int x = 0; x < 16; ++x) {
                // The crest is at row 6 in column 8 and drops to row 12 at the left edge and row
                // 10 at the right, since the division rounds down. The column below it is filled
                // to row 15.
                const int top = 6 + (x - 8) * (x - 8) / 10;
                c.Rect(x, top, 1, 16 - top, 1);
                c.Set(x, top, 2);
            }
            c.Speckle(1, 2, 9, s);
            break;
        case kHillFill:
            c.Fill(1);
            c.Speckle(1, 2, 9, s);
            break;
        case kFence:
            c.Rect(0, 5, 16, 2, 2);
            c.Rect(0, 11, 16, 2, 2);
            c.HLine(0, 7, 16, 1);
            c.HLine(0, 13, 16, 1);
            // Posts come after the rails so that they stand in front. They are 8 columns apart,
            // half the picture, so the spacing carries on into a repeated copy.
            for (int x : {2, 10}) {
                c.Rect(x, 2, 3, 14, 2);
                c.VLine(x + 2, 2, 14, 1);
                c.Set(x + 1, 1, 2);
                c.VLine(x, 2, 14, 3);
            }
            break;
        case kFlowers:
            for (int x = 0; x < 16; ++x) {
                const int h = 2 + static_cast<int>(Hash(x, 0, s) % 4);
                c.VLine(x, 16 - h, h, (x % 3) ? 2 : 1);
            }
            for (int k = 0; k < 4; ++k) {
                const int x = 1 + 4 * k;
                // The blossom sits in rows 9 to 11. The grass is 2 to 5 pixels tall and starts at
                // row 11 or lower, so most of a flower shows above it; it is drawn second to stay
                // in front.
                const int y = 9 + static_cast<int>(Hash(k, 3, s) % 3);
                c.Set(x, y, 3);
                c.Set(x + 1, y, 3);
                c.Set(x, y - 1, 3);
                c.Set(x + 1, y + 1, 1);
            }
            break;
        case kLogBridge:
            Bar(c, 0, 7);
            for (int x = 0; x < 16; x += 8) {
                // The dark lines in columns 0 and 8 divide the bar into logs. The light line
                // beside each covers only rows 1 to 5 and so leaves the dark rims of Bar intact.
                c.VLine(x, 0, 7, 1);
                c.VLine(x + 1, 1, 5, 3);
            }
            c.Line(0, 8, 7, 12, 1);
            c.Line(8, 12, 15, 8, 1);
            break;
        case kSand:
            c.Fill(3);
            c.Speckle(3, 2, 5, s);
            c.Speckle(3, 1, 29, s + 1);
            break;
        case kWaterTop:
            c.Rect(0, 4, 16, 12, 2);
            for (int x = 0; x < 16; ++x) {
                // The crest alternates between rows 3 and 4 every four columns. That period of 8
                // fits twice into the width, so the wave continues across repeated copies.
                const int crest = 3 + ((x / 4) % 2);
                c.Set(x, crest, 3);
                c.Set(x, crest + 1, 3);
            }
            for (int y = 8; y < 16; y += 4) {
                // The remainders scatter the ripples and also bound them: a start of at most 10
                // with length 4, or at most 12 with length 3, ends before column 15. In row 8 the
                // dark ripple starts at column 2, and the light one two rows below starts at
                // column 9.
                c.HLine((y * 3) % 11, y, 4, 1);
                c.HLine((y * 7 + 5) % 13, y + 2, 3, 3);
            }
            break;
        case kWater:
            c.Fill(2);
            for (int y = 1; y < 16; y += 4) {
                // The same scheme as in kWaterTop with other factors, starting at row 1. The last
                // light ripple falls in row 15, so the pattern fills the whole height.
                c.HLine((y * 5) % 12, y, 4, 1);
                c.HLine((y * 9 + 3) % 13, y + 2, 3, 3);
            }
            break;
        case kVine:
            for (int y = 0; y < 16; ++y) {
                // The stem swings between columns 6 and 8 every three rows. Leaves grow at rows 2,
                // 7 and 12, the right one two rows lower than the left; rows drawn later put the
                // stem over any leaf pixel in its way.
                const int x = 7 + ((y / 3) % 2 ? 1 : -1);
                c.Set(x, y, 2);
                c.Set(x + 1, y, 1);
                if (y % 5 == 2) {
                    c.Rect(x - 3, y, 3, 2, 3);
                    c.Rect(x + 2, y + 2, 3, 2, 3);
                }
            }
            break;
        case kCrate:
            c.Fill(2);
            c.Frame(0, 0, 16, 16, 1);
            c.Frame(1, 1, 14, 14, 3);
            c.Line(2, 2, 13, 13, 1);
            c.Line(2, 3, 12, 13, 3);
            c.HLine(1, 15, 15, 1);
            c.VLine(15, 1, 15, 1);
            break;
        case kWoodLadder:
            Rails(c, 2, 1, 3);
            break;
        case kSnowTop:
            Stone(c, s);
            for (int x = 0; x < 16; ++x) {
                // Three neighbouring columns share one hash, so the snow hangs down in steps three
                // pixels wide and 3 to 5 deep. The middle shade in the row below softens the
                // change to stone.
                const int depth = 3 + static_cast<int>(Hash(x / 3, 0, s) % 3);
                c.Rect(x, 0, 1, depth, 3);
                c.Set(x, depth, 2);
            }
            break;
        case kIce:
            c.Fill(3);
            // Starting at negative columns brings in the slants that enter from the left edge.
            // With k at -11 the line goes from (-11, 15) to (4, 0) and crosses the picture only in
            // rows 0 to 4.
            for (int k = -16; k < 16; k += 5) {
                c.Line(k, 15, k + 15, 0, 2);
            }
            c.Line(3, 4, 6, 1, 1);
            c.HLine(0, 15, 16, 1);
            break;
        case kPineTop:
            for (int y = 0; y < 16; ++y) {
                // The tree widens by one pixel on each side every two rows. In rows 0 and 1 half
                // is 0, which leaves the tip to the single dark pixel.
                const int half = y / 2;
                c.HLine(8 - half, y, half * 2, 2);
                c.Set(8 - half, y, 1);
            }
            c.Line(8, 0, 3, 10, 3);
            c.HLine(4, 15, 8, 1);
            break;
        case kPineMid:
            for (int y = 0; y < 16; ++y) {
                // Two tiers of eight rows each widen from half 3 to half 7. A row covers columns 8
                // - half to 7 + half, hence the uneven pair of edge positions below. The first row
                // of a tier gets its light left part last, over the dark edge pixel.
                const int half = 3 + (y % 8) * 5 / 8;
                c.HLine(8 - half, y, half * 2, 2);
                c.Set(8 - half, y, 1);
                c.Set(7 + half, y, 1);
                if (y % 8 == 0) {
                    c.HLine(8 - half, y, half, 3);
                }
            }
            c.Rect(7, 14, 2, 2, 1);
            break;
        case kPeak:
            for (int x = 0; x < 16; ++x) {
                // The summit is at row 2 in column 8, and the slope drops 13 rows over 8 columns,
                // down to row 15 in column 0.
                const int top = 2 + (x < 8 ? 8 - x : x - 8) * 13 / 8;
                c.Rect(x, top, 1, 16 - top, 1);
                // Snow always ends above row 9, however high the column is. The test keeps lower
                // columns, where 9 - top would be zero or negative, out of the Rect call.
                if (top < 9) {
                    c.Rect(x, top, 1, 9 - top, 3);
                }
            }
            c.Speckle(1, 2, 11, s);
            break;
        case kReeds:
            for (int x = 1; x < 16; x += 3) {
                // Stalks are 7 to 14 pixels tall and stand on the bottom row. The dark second
                // column starts two rows lower and is as much shorter, so both end on row 15.
                const int h = 7 + static_cast<int>(Hash(x, 2, s) % 8);
                c.VLine(x, 16 - h, h, 2);
                c.VLine(x + 1, 16 - h + 2, h - 2, 1);
                c.Rect(x, 16 - h, 2, 3, 1);  // the seed head
            }
            break;
        case kStump:
            Ramp(c, 2, 12, 6, 10);
            c.HLine(2, 6, 12, 3);
            c.HLine(4, 7, 8, 2);
            c.Set(7, 7, 1);
            break;
        case kMudTop:
            Earth(c, 3, s);
            c.Replace(2, 1);
            c.Speckle(1, 2, 4, s + 2);
            // The light rim of the mud is drawn after Replace and Speckle, so neither can change
            // it.
            c.HLine(0, 3, 16, 2);
            for (int x = 0; x < 16; x += 5) {
                c.Rect(x, 1, 3, 2, 1);
            }
            break;
        case kMud:
            Earth(c, 0, s);
            c.Replace(2, 1);
            c.Speckle(1, 2, 4, s + 2);
            break;
        case kBranch:
            Bar(c, 3, 6);
            c.Line(3, 9, 6, 14, 1);
            c.Rect(10, 0, 3, 3, 3);
            c.Set(11, 3, 2);
            break;
        case kSignPost:
            c.Rect(1, 1, 14, 8, 2);
            c.Frame(1, 1, 14, 8, 1);
            c.HLine(3, 3, 9, 3);
            c.HLine(3, 5, 6, 3);
            c.Rect(7, 9, 2, 7, 1);
            break;
        default:
            break;
    }
    return c;
}

C DrawFortress(int g) {
    C c(16, 16, 0);
    const uint32_t s = 300 + static_cast<uint32_t>(g);
    switch (g) {
        case kBrick:
            Bricks(c, 1, 2, 3, 4);
            break;
        case kBrickCracked:
            // The crack is three lines that share their end points, so it runs from the top row to
            // the bottom row without a break.
            Bricks(c, 1, 2, 3, 4);
            c.Line(3, 0, 7, 6, 1);
            c.Line(7, 6, 5, 11, 1);
            c.Line(5, 11, 10, 15, 1);
            c.Rect(11, 4, 3, 2, 1);
            break;
        case kBattlement:
            Bricks(c, 1, 2, 3, 4);
            // Two gaps of 4 x 6 pixels are cut out of the finished wall, and the caps redraw the
            // top row of the parts left standing, which covers the mortar joints there. The
            // pattern repeats every 8 columns.
            c.Rect(0, 0, 4, 6, 0);
            c.Rect(8, 0, 4, 6, 0);
            c.HLine(4, 0, 4, 3);
            c.HLine(12, 0, 4, 3);
            c.VLine(3, 6, 1, 1);
            break;
        case kStoneBlock:
            c.Fill(2);
            c.Speckle(2, 1, 13, s);
            // The bevel follows the speckles so that its edges stay unbroken. The dark sides come
            // after the light ones and therefore own the two corners where they meet.
            c.HLine(0, 0, 16, 3);
            c.VLine(0, 0, 16, 3);
            c.HLine(0, 15, 16, 1);
            c.VLine(15, 0, 16, 1);
            c.HLine(1, 1, 14, 3);
            break;
        case kBackBrick:
            // Mortar in shade 0 lets the ground show through, and equal brick and light shades
            // remove the highlight, so the wall recedes behind the brighter kBrick. Windows,
            // pillars, wall ladders and torches use the same call and fit into this wall.
            Bricks(c, 0, 1, 1, 4);
            c.Speckle(1, 2, 37, s);
            break;
        case kWindow:
            Bricks(c, 0, 1, 1, 4);
            // The opening is cleared to shade 0 in two parts, a rectangle and a disc that rounds
            // its top. The frame, bars and sill must come afterwards, or the clearing would remove
            // them.
            c.Rect(3, 3, 10, 13, 0);
            c.Disc(8, 6, 4, 0);
            c.Frame(2, 6, 12, 10, 2);
            for (int x = 5; x < 12; x += 3) {
                c.VLine(x, 3, 13, 2);
            }
            c.HLine(2, 15, 12, 3);
            break;
        case kPillar:
            Bricks(c, 0, 1, 1, 4);
            Ramp(c, 3, 10, 0, 16);
            c.HLine(3, 0, 10, 3);
            break;
        case kLadder:
            Rails(c, 3, 2, 3);
            break;
        case kLadderWall:
            Bricks(c, 0, 1, 1, 4);
            Rails(c, 3, 2, 3);
            break;
        case kDoorTop:
            c.Fill(1);
            // The disc is centred one row below the picture, so only its upper half appears, as
            // the arch of the door. The plank lines are in columns 2, 6, 10 and 14, the same as in
            // kDoorBottom, so the halves line up.
            c.Disc(8, 16, 8, 2);
            for (int x = 2; x < 15; x += 4) {
                c.VLine(x, 8, 8, 1);
            }
            c.HLine(0, 12, 16, 3);
            c.Frame(0, 0, 16, 16, 1);
            break;
        case kDoorBottom:
            c.Rect(1, 0, 14, 16, 2);
            for (int x = 2; x < 15; x += 4) {
                c.VLine(x, 0, 16, 1);
            }
            c.HLine(1, 4, 14, 3);
            c.HLine(1, 12, 14, 3);
            c.Rect(11, 7, 2, 2, 3);
            c.VLine(0, 0, 16, 1);
            c.VLine(15, 0, 16, 1);
            break;
        case kGirder:
            c.Rect(0, 0, 16, 3, 3);
            c.HLine(0, 2, 16, 2);
            c.Rect(0, 13, 16, 3, 2);
            c.HLine(0, 15, 16, 1);
            c.Line(0, 3, 8, 12, 2);
            c.Line(8, 12, 15, 4, 2);
            c.Line(1, 3, 9, 12, 1);
            for (int x = 2; x < 16; x += 5) {
                c.Set(x, 1, 1);
                c.Set(x, 14, 3);
            }
            break;
        case kGirderPost:
            c.Rect(0, 0, 3, 16, 3);
            c.Rect(13, 0, 3, 16, 2);
            c.VLine(15, 0, 16, 1);
            c.Line(3, 0, 12, 8, 2);
            c.Line(12, 8, 3, 15, 2);
            break;
        case kChain:
            for (int y = 0; y < 16; y += 8) {
                c.Frame(6, y, 4, 6, 2);
                c.Set(6, y, 1);
                // The connecting link covers rows 5 to 8 and so reaches into the first row of the
                // next ring. That ring is drawn in the next round and covers it there.
                c.VLine(7, y + 5, 4, 3);
                c.VLine(8, y + 5, 4, 1);
            }
            break;
        case kTorch:
            Bricks(c, 0, 1, 1, 4);
            c.Rect(6, 9, 4, 6, 2);
            c.HLine(5, 9, 6, 3);
            // The flame is built from the outside in: a light disc, a tip above it, then the
            // middle-shade core, which the disc would hide if drawn later.
            c.Disc(8, 5, 3, 3);
            c.Set(8, 1, 3);
            c.Rect(7, 5, 2, 3, 2);
            break;
        case kBanner:
            c.Rect(3, 0, 10, 14, 2);
            c.VLine(3, 0, 14, 1);
            c.VLine(12, 0, 14, 1);
            c.Set(3, 14, 2);
            c.Set(12, 14, 2);
            c.Rect(4, 14, 3, 1, 2);
            c.Rect(9, 14, 3, 1, 2);
            c.Disc(8, 6, 2, 3);
            c.HLine(4, 10, 8, 3);
            c.HLine(0, 0, 16, 1);
            break;
        case kTileFloor:
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // The picture holds four 8 x 8 squares, light where the two halved positions
                    // add up to an even number. The lines that follow give the upper squares a
                    // light top edge and both rows a dark bottom edge.
                    c.Set(x, y, ((x / 8) + (y / 8)) % 2 ? 2 : 3);
                }
            }
            c.HLine(0, 0, 16, 3);
            c.HLine(0, 7, 16, 1);
            c.HLine(0, 15, 16, 1);
            break;
        case kSpikes:
            for (int k = 0; k < 4; ++k) {
                for (int y = 0; y < 8; ++y) {
                    // A spike grows by two pixels every second row. From y 5, which is row 13, it
                    // is 6 wide on a spacing of 4, so neighbours merge at the foot and the light
                    // left edge of a later spike crosses the earlier one.
                    const int half = (y + 1) / 2;
                    c.HLine(4 * k + 2 - half, 8 + y, half * 2, 2);
                    c.Set(4 * k + 2 - half, 8 + y, 3);
                }
            }
            c.HLine(0, 15, 16, 1);
            break;
        case kGate:
            for (int x = 1; x < 16; x += 4) {
                c.VLine(x, 0, 16, 2);
                c.VLine(x + 1, 0, 16, 1);
            }
            c.HLine(0, 5, 16, 2);
            c.HLine(0, 12, 16, 2);
            c.HLine(0, 6, 16, 1);
            break;
        case kEmblem:
            c.Fill(1);
            c.Disc(8, 8, 6, 2);
            c.Disc(8, 8, 4, 3);
            c.Line(5, 8, 11, 8, 1);
            c.Line(8, 5, 8, 11, 1);
            break;
        case kStoneTop:
            c.Fill(2);
            c.Speckle(2, 1, 13, s);
            c.Rect(0, 0, 16, 3, 3);
            c.HLine(0, 3, 16, 1);
            c.VLine(7, 4, 12, 1);
            break;
        case kArch:
            Bricks(c, 1, 2, 3, 4);
            // The disc centred below the bottom edge makes the round top of the passage, and the
            // rectangle then squares off its lower four rows. Both clear to shade 0 and need the
            // bricks in place first.
            c.Disc(8, 16, 7, 0);
            c.Rect(1, 12, 14, 4, 0);
            break;
        default:
            break;
    }
    return c;
}

C DrawIndustry(int g) {
    C c(16, 16, 0);
    const uint32_t s = 500 + static_cast<uint32_t>(g);
    switch (g) {
        case kPipeH:
            Bar(c, 4, 8);
            // The collar is one row taller than the pipe at both sides and covers its rim there;
            // the dark column beside it separates the two.
            c.Rect(0, 3, 2, 10, 3);
            c.VLine(2, 3, 10, 1);
            break;
        case kPipeV:
            Ramp(c, 4, 8, 0, 16);
            c.Rect(3, 0, 10, 2, 3);
            c.HLine(3, 2, 10, 1);
            break;
        case kPipeElbow:
            // From the left side round to the bottom.
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const int dx = x, dy = y - 16;
                    const int d2 = dx * dx + dy * dy;
                    // Distances are squared and measured from the lower left corner, so the pipe
                    // lies between radius 4 and 12. In the bottom row that gives columns 4 to 11,
                    // the same as kPipeV. The inner limits split the ring into a dark, a light, a
                    // middle and a dark band.
                    if (d2 >= 16 && d2 <= 144) {
                        const int r = d2 < 36 ? 1 : (d2 < 64 ? 3 : (d2 < 110 ? 2 : 1));
                        c.Set(x, y, static_cast<uint8_t>(r));
                    }
                }
            }
            break;
        case kPipeTee:
            Bar(c, 4, 8);
            // The branch starts at row 8, in the middle of the horizontal pipe, so it overwrites
            // that pipe's dark lower rim and the two shapes open into each other.
            Ramp(c, 4, 8, 8, 8);
            c.HLine(4, 11, 8, 2);
            break;
        case kValve:
            Bar(c, 4, 8);
            c.Frame(3, 1, 10, 14, 1);
            c.Disc(8, 8, 5, 3);
            c.Disc(8, 8, 3, 2);
            c.Line(3, 8, 13, 8, 1);
            c.Line(8, 3, 8, 13, 1);
            break;
        case kPanelLights:
            c.Fill(2);
            c.Frame(0, 0, 16, 16, 1);
            c.HLine(1, 1, 14, 3);
            for (int y = 4; y < 13; y += 4) {
                for (int x = 3; x < 14; x += 4) {
                    // The hash leaves two lamps in three lit. It uses the lamp's position, so the
                    // pattern is fixed for this picture.
                    c.Rect(x, y, 2, 2, (Hash(x, y, s) % 3) ? 3 : 1);
                }
            }
            break;
        case kPanelGauge:
            c.Fill(2);
            c.Frame(0, 0, 16, 16, 1);
            c.Disc(8, 8, 5, 1);
            c.Disc(8, 8, 4, 3);
            c.Line(8, 8, 11, 5, 1);
            c.Set(8, 12, 1);
            c.Set(4, 8, 1);
            c.Set(12, 8, 1);
            break;
        case kVent:
            c.Fill(1);
            // Each slat takes three rows: light, middle and one row of the dark fill. The last
            // slat reaches row 15, so the frame has to be drawn after the loop to cover it.
            for (int y = 2; y < 15; y += 3) {
                c.HLine(2, y, 12, 3);
                c.HLine(2, y + 1, 12, 2);
            }
            c.Frame(0, 0, 16, 16, 2);
            break;
        case kFloorPlate:
            c.Fill(2);
            for (int y = 3; y < 16; y += 4) {
                // Alternate rows of studs start at column 3 and column 1, which shifts them by
                // half their spacing. The edge lines come last and cover the shadows that fall in
                // row 15 or below the light top.
                for (int x = (y / 4) % 2 ? 1 : 3; x < 16; x += 4) {
                    c.Set(x, y, 3);
                    c.Set(x + 1, y + 1, 1);
                }
            }
            c.HLine(0, 0, 16, 3);
            c.HLine(0, 1, 16, 3);
            c.HLine(0, 15, 16, 1);
            break;
        case kGrating:
            for (int k = 0; k < 16; k += 4) {
                c.HLine(0, k, 16, 2);
                c.VLine(k, 0, 16, 2);
                c.HLine(0, k + 1, 16, 1);
            }
            break;
        case kConveyor:
            c.Rect(0, 2, 16, 12, 1);
            c.HLine(0, 2, 16, 3);
            c.HLine(0, 13, 16, 2);
            for (int x = 4; x < 16; x += 8) {
                c.Disc(x, 8, 3, 2);
                c.Set(x, 8, 3);
            }
            for (int x = 0; x < 16; x += 3) {
                c.Set(x, 3, 2);
            }
            break;
        case kTankTop:
            for (int y = 0; y < 16; ++y) {
                const int inset = y < 6 ? (6 - y) : 0;
                for (int x = inset; x < 16 - inset; ++x) {
                    const int rel = x - inset;
                    // Shading follows the narrowed width so that the dome keeps its dark sides. In
                    // row 0 w is 4 and every pixel is dark; in row 3 w is 10 with one light
                    // column; from row 6 w is 16, with light columns 2 to 4 and middle up to
                    // column 13.
                    const int w = 16 - 2 * inset;
                    c.Set(x, y, rel < 2 ? 1 : (rel < w / 3 ? 3 : (rel < w - 2 ? 2 : 1)));
                }
            }
            c.HLine(2, 8, 12, 1);
            break;
        case kTankBody:
            Ramp(c, 0, 16, 0, 16);
            c.HLine(0, 5, 16, 1);
            c.Rect(6, 9, 4, 4, 3);
            c.Frame(6, 9, 4, 4, 1);
            break;
        case kCables:
            for (int k = 0; k < 4; ++k) {
                for (int x = 0; x < 16; ++x) {
                    // Each cable sags by one pixel for four columns out of eight, and the next one
                    // is shifted by four. With its shadow a cable needs three rows, exactly the
                    // spacing, so cables never overlap.
                    const int y = 3 + 3 * k + ((x + 4 * k) % 8 < 4 ? 0 : 1);
                    c.Set(x, y, static_cast<uint8_t>(1 + k % 3));
                    c.Set(x, y + 1, 1);
                }
            }
            break;
        case kStripes:
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // The stripes repeat every 8 pixels in both directions, so they run on without
                    // a break between copies placed side by side.
                    c.Set(x, y, ((x + y) / 4) % 2 ? 1 : 3);
                }
            }
            c.HLine(0, 0, 16, 2);
            c.HLine(0, 15, 16, 2);
            break;
        case kTerminal:
            c.Fill(2);
            c.Rect(2, 2, 12, 9, 0);
            c.Frame(1, 1, 14, 11, 1);
            for (int y = 3; y < 10; y += 2) {
                // Text lines are 3 to 10 pixels long from column 3, so the longest ends at column
                // 12, inside the frame.
                c.HLine(3, y, 3 + static_cast<int>(Hash(y, 0, s) % 8), 3);
            }
            c.Rect(3, 13, 2, 2, 3);
            c.Rect(7, 13, 6, 1, 1);
            break;
        case kCoil:
            c.Rect(3, 0, 10, 16, 1);
            for (int y = 0; y < 16; y += 4) {
                // One winding is three rows, light to dark, with the last one pixel shorter at
                // each end. The fourth row leaves the narrower core visible.
                c.HLine(1, y, 14, 3);
                c.HLine(1, y + 1, 14, 2);
                c.HLine(2, y + 2, 12, 1);
            }
            break;
        case kRivetWall:
            c.Fill(2);
            c.HLine(0, 7, 16, 1);
            c.VLine(0, 0, 16, 1);
            c.HLine(0, 8, 16, 3);
            for (int x = 3; x < 16; x += 8) {
                c.Set(x, 3, 3);
                c.Set(x + 1, 4, 1);
                c.Set(x, 11, 3);
                c.Set(x + 1, 12, 1);
            }
            break;
        case kFan:
            c.Fill(1);
            // A disc of radius 7 with one of radius 6 cleared inside it leaves a thin ring. The
            // blades all start at the centre, so the hub is drawn last to cover where they meet.
            c.Disc(8, 8, 7, 2);
            c.Disc(8, 8, 6, 0);
            c.Line(8, 8, 3, 4, 3);
            c.Line(8, 8, 13, 5, 3);
            c.Line(8, 8, 8, 14, 3);
            c.Disc(8, 8, 1, 2);
            break;
        case kCatwalk:
            c.HLine(0, 1, 16, 2);
            for (int x = 1; x < 16; x += 5) {
                c.VLine(x, 1, 9, 2);
            }
            c.Rect(0, 10, 16, 3, 3);
            c.HLine(0, 12, 16, 2);
            c.HLine(0, 13, 16, 1);
            for (int x = 2; x < 16; x += 4) {
                c.Line(x, 13, x + 2, 15, 1);
            }
            break;
        case kSparks:
            // Each stroke starts where the previous one ends. The bolt enters at row 8 and leaves
            // at row 9, so copies in a row nearly meet.
            c.Line(0, 8, 4, 3, 3);
            c.Line(4, 3, 7, 11, 3);
            c.Line(7, 11, 11, 2, 3);
            c.Line(11, 2, 15, 9, 3);
            c.Line(1, 9, 4, 5, 2);
            c.Line(8, 12, 11, 4, 2);
            c.Set(3, 13, 2);
            c.Set(12, 13, 3);
            break;
        case kMetalLadder:
            Rails(c, 2, 1, 3);
            c.VLine(2, 0, 16, 3);
            break;
        case kSteelCrate:
            c.Fill(2);
            c.Frame(0, 0, 16, 16, 1);
            c.HLine(1, 1, 14, 3);
            c.VLine(1, 1, 14, 3);
            c.Rect(4, 4, 8, 8, 1);
            c.Rect(5, 5, 6, 6, 2);
            c.Set(2, 2, 1);
            c.Set(13, 2, 1);
            c.Set(2, 13, 1);
            c.Set(13, 13, 1);
            break;
        case kBarrel:
            Ramp(c, 2, 12, 1, 15);
            c.HLine(2, 1, 12, 3);
            c.HLine(2, 5, 12, 1);
            c.HLine(2, 11, 12, 1);
            c.HLine(3, 0, 10, 2);
            break;
        default:
            break;
    }
    return c;
}

C DrawCavern(int g) {
    C c(16, 16, 0);
    const uint32_t s = 700 + static_cast<uint32_t>(g);
    switch (g) {
        case kCaveRock:
            c.Fill(2);
            for (int k = 0; k < 3; ++k) {
                const int cx = static_cast<int>(Hash(k, 0, s) % 16);
                const int cy = static_cast<int>(Hash(k, 1, s) % 16);
                // A boulder is a dark disc with a smaller middle-shade disc moved up and left,
                // which leaves a dark crescent at the lower right. The two light pixels mark the
                // lit side. Later boulders may cover earlier ones.
                c.Disc(cx, cy, 4, 1);
                c.Disc(cx - 1, cy - 1, 3, 2);
                c.Set(cx - 2, cy - 2, 3);
                c.Set(cx - 1, cy - 3, 3);
            }
            break;
        case kStalactite:
            c.Rect(0, 0, 16, 5, 2);
            c.Speckle(2, 1, 7, s);
            for (int k = 0; k < 3; ++k) {
                const int x = 2 + 5 * k;
                const int len = 6 + static_cast<int>(Hash(k, 2, s) % 9);
                for (int y = 0; y < len; ++y) {
                    // Integer division gives just two steps: five pixels wide in the first half of
                    // the length, three in the second. With len 8 that is rows 5 to 8 and rows 9
                    // to 12.
                    const int half = 2 - y * 2 / len;
                    c.HLine(x - half, 5 + y, half * 2 + 1, 2);
                    c.Set(x + half, 5 + y, 1);
                }
            }
            break;
        case kStalagmite:
            c.Rect(0, 12, 16, 4, 2);
            c.Speckle(2, 1, 7, s);
            for (int k = 0; k < 3; ++k) {
                const int x = 3 + 5 * k;
                const int len = 5 + static_cast<int>(Hash(k, 3, s) % 7);
                for (int y = 0; y < len; ++y) {
                    // The reverse of kStalactite: one pixel wide in the upper half, three in the
                    // lower. Starting at row 12 - len makes the last row meet the floor at row 12,
                    // whatever the length; with len 6 the tip is in row 6.
                    const int half = y * 2 / len;
                    c.HLine(x - half, 12 - len + y, half * 2 + 1, 2);
                    c.Set(x - half, 12 - len + y, 3);
                }
            }
            break;
        case kCrystal:
            for (int k = 0; k < 3; ++k) {
                const int x = 3 + 5 * k;
                const int top = 2 + static_cast<int>(Hash(k, 4, s) % 6);
                // The height 14 - top makes the body end on row 15 for every top from 2 to 7. The
                // light left and dark right sides are laid over it afterwards, and the ground line
                // after the loop closes the foot.
                c.Rect(x - 1, top + 2, 3, 14 - top, 2);
                c.VLine(x - 1, top + 2, 14 - top, 3);
                c.VLine(x + 1, top + 2, 14 - top, 1);
                c.Set(x, top, 3);
                c.HLine(x - 1, top + 1, 3, 3);
            }
            c.HLine(0, 15, 16, 1);
            break;
        case kWaterfall:
            c.Fill(2);
            for (int x = 0; x < 16; ++x) {
                for (int y = 0; y < 16; ++y) {
                    // The second argument equals y / 3 + x, so a hash holds for three rows and the
                    // streaks are three pixels tall. One remainder in six is light and one dark;
                    // the rest keep the fill.
                    const uint32_t h = Hash(x, (y + x * 3) / 3, s) % 6;
                    if (h == 0) {
                        c.Set(x, y, 3);
                    } else if (h == 1) {
                        c.Set(x, y, 1);
                    }
                }
            }
            break;
        case kLavaTop:
            c.Rect(0, 5, 16, 11, 2);
            for (int x = 0; x < 16; ++x) {
                c.Set(x, 4 + ((x / 3) % 2), 3);
            }
            c.Disc(4, 9, 2, 3);
            c.Disc(12, 12, 1, 3);
            c.Speckle(2, 1, 9, s);
            break;
        case kLava:
            c.Fill(2);
            c.Speckle(2, 3, 6, s);
            c.Speckle(2, 1, 9, s + 1);
            break;
        case kIceBlock:
            c.Fill(3);
            c.Frame(0, 0, 16, 16, 2);
            c.HLine(1, 14, 14, 1);
            c.VLine(14, 1, 14, 1);
            c.Line(3, 6, 7, 2, 2);
            c.Line(8, 12, 12, 8, 2);
            break;
        case kDarkBack:
            c.Fill(1);
            for (int k = 0; k < 3; ++k) {
                const int x = static_cast<int>(Hash(k, 5, s) % 14);
                const int y = static_cast<int>(Hash(k, 6, s) % 14);
                c.Line(x, y, x + 3, y + 2, 0);
            }
            c.Speckle(1, 2, 29, s);
            break;
        case kCaveFloor:
            c.Fill(2);
            c.Speckle(2, 1, 5, s);
            for (int x = 0; x < 16; ++x) {
                // The ground is uneven in steps three columns wide and 0 to 2 rows deep. The part
                // above is cleared after the speckles, and the two light rows follow the new
                // surface.
                const int top = static_cast<int>(Hash(x / 3, 7, s) % 3);
                c.Rect(x, 0, 1, top, 0);
                c.Set(x, top, 3);
                c.Set(x, top + 1, 3);
            }
            break;
        case kMoss:
            for (int x = 0; x < 16; ++x) {
                const int len = 3 + static_cast<int>(Hash(x, 8, s) % 11);
                c.VLine(x, 0, len, (x % 3) ? 2 : 3);
                c.Set(x, len, 1);
            }
            break;
        case kFossil:
            c.Fill(2);
            c.Speckle(2, 1, 9, s);
            for (int r = 5; r >= 1; r -= 2) {
                // Radii 5, 3 and 1 are drawn from large to small, or the first disc would hide the
                // rest. The remainder by 4 is 1, 3 and 1, which gives light, dark and light rings.
                c.Disc(8, 8, r, r % 4 == 1 ? 3 : 1);
            }
            c.Line(8, 8, 13, 8, 2);
            break;
        case kMushroom:
            for (int k = 0; k < 2; ++k) {
                const int x = 4 + 8 * k;
                const int top = 6 + 3 * k;
                // The stem comes first so that the dark underside of the cap can cover its top
                // row. It ends on row 15 for both tops, 6 and 9.
                c.Rect(x - 1, top + 2, 2, 14 - top, 2);
                c.HLine(x - 3, top, 7, 3);
                c.HLine(x - 4, top + 1, 9, 3);
                c.HLine(x - 4, top + 2, 9, 1);
                c.Set(x - 1, top, 1);
            }
            break;
        default:
            break;
    }
    return c;
}

C DrawPrimary(int bankOffset, int g) {
    // PrimaryCount has to branch in the same way, because DrawGroup checks g against that count
    // before it calls this. In both, any offset other than 0 to 2 means the cavern set.
    switch (bankOffset) {
        case 0:
            return DrawNature(g);
        case 1:
            return DrawFortress(g);
        case 2:
            return DrawIndustry(g);
        default:
            return DrawCavern(g);
    }
}

int PrimaryCount(int bankOffset) {
    switch (bankOffset) {
        case 0:
            return kNatureCount;
        case 1:
            return kFortressCount;
        case 2:
            return kIndustryCount;
        default:
            return kCavernCount;
    }
}

}  // namespace

void DrawGlyph(PixelCanvas& canvas, int x, int y, char c, uint8_t colour) {
    const size_t index = kFontChars.find(c);
    // Characters outside the table, lower case among them, draw nothing. Pixels outside the
    // strokes are left alone as well, so the caller must paint the ground of the glyph beforehand.
    if (index == std::string_view::npos) {
        return;
    }
    for (int r = 0; r < 7; ++r) {
        for (int b = 0; b < 5; ++b) {
            if (kGlyphs[index][r] & (16 >> b)) {
                canvas.Set(x + b, y + r, colour);
            }
        }
    }
}

int FontGroup(char c) {
    const size_t index = kFontChars.find(c);
    // Four characters share a group: 'A' has index 11 and lies in the third font group, quadrant
    // 3. DrawGroup rebuilds the index as base * 4 + q, which requires kFontPage to be 192, the
    // first group of page 3. Unknown characters give -1, which callers must test before using it.
    return index == std::string_view::npos ? -1 : kFontPage + static_cast<int>(index / 4);
}

// Quadrants count down the columns: 0 is top left, 1 bottom left, 2 top right and 3 bottom right.
// DrawGroup places the glyphs in the same order, so both have to change together.
int FontQuadrant(char c) {
    const size_t index = kFontChars.find(c);
    return index == std::string_view::npos ? -1 : static_cast<int>(index % 4);
}

PixelCanvas DrawGroup(int bankOffset, int group) {
    const int count = PrimaryCount(bankOffset);
    // group is expected in 0 to 255. Page 0 holds the pictures as drawn, page 1 the same with
    // other shades, page 2 upside down, and page 3 is for the font. Group 70, for example, is
    // picture 6 on page 1.
    const int page = group / 64;
    const int base = group % 64;
    if (page == 3) {
        C c(16, 16, 0);
        // Only the bank at offset 3 carries the font; page 3 of the others stays empty. This is
        // settled before the count test below, which concerns pictures and not characters.
        if (bankOffset == 3) {
            for (int q = 0; q < 4; ++q) {
                const size_t index = static_cast<size_t>(base * 4 + q);
                // With 42 characters the eleventh group has just two, and later groups have none.
                // Their remaining quadrants stay in shade 0 instead of getting the dark ground.
                if (index < kFontChars.size()) {
                    const int x = (q / 2) * 8, y = (q % 2) * 8;
                    c.Rect(x, y, 8, 8, 1);
                    // One column of margin on the left and two on the right centre the 5-pixel
                    // glyph as far as possible in its cell, and the eighth row stays free as line
                    // spacing.
                    DrawGlyph(c, x + 1, y, kFontChars[index], 3);
                }
            }
        }
        return c;
    }
    // Numbers past the end of a set give an empty group, so every bank has the full 256 groups
    // however many pictures it has.
    if (base >= count) {
        return C(16, 16, 0);
    }
    C c = DrawPrimary(bankOffset, base);
    if (page == 1) {
        // Shades rotated: dark becomes middle, middle light, light dark.
        C rotated(16, 16, 0);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const uint8_t v = c.Get(x, y);
                // Shade 0 needs its own case: the formula would turn it into 1 and fill the empty
                // ground with dark. The others go 1 to 2, 2 to 3 and 3 to 1.
                rotated.Set(x, y, v == 0 ? 0 : static_cast<uint8_t>(v % 3 + 1));
            }
        }
        return rotated;
    }
    if (page == 2) {
        c.FlipVertical();
    }
    return c;
}

std::vector<uint8_t> BankBytes(int bankOffset) {
    std::vector<uint8_t> bytes;
    // Room for 256 groups of 64 bytes, which is 16 x 16 pixels at two bits each. It only avoids
    // reallocation; the final size is whatever the groups add up to.
    bytes.reserve(0x4000);
    // The groups are appended in number order, so a group's place in the bank follows from its
    // number and the loop must not skip empty ones.
    for (int g = 0; g < 256; ++g) {
        const std::vector<uint8_t> group = DrawGroup(bankOffset, g).Group(0, 0);
        bytes.insert(bytes.end(), group.begin(), group.end());
    }
    return bytes;
}

}  // namespace fenmap::demo::BackgroundArt
