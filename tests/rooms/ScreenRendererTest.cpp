#include "rooms/ScreenRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/Resampler.h"
#include "rooms/RoomTestTools.h"
#include "rooms/ScaledScreen.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;

constexpr uint32_t kUntouched = 0xDEADBEEF;
constexpr uint16_t kScreen = 0x8040;

// A surface of exactly width x height pixels, so that the address sanitizer
// sees any write outside it.
struct TestSurface {
    TestSurface(int32_t width, int32_t height)
        : pixels(static_cast<size_t>(width) * height, kUntouched),
          surface{width, height, pixels.data()} {}
    uint32_t At(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(y) * surface.width + x];
    }
    std::vector<uint32_t> pixels;
    PixelSurface surface;
};

// Room 1 with a background pattern half of varied bytes, a palette record of
// distinct colours, eight blocks of different tiles and sub-palettes, and one
// screen that uses them all.
class ScreenRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TinyGame::Configure(game);
        for (uint32_t i = 0x1000; i < GameData::kPatternMemorySize; ++i) {
            game.PatternMemory[i] = static_cast<uint8_t>(i * 37 + (i >> 4) * 11 + (i >> 9));
        }
        std::vector<uint8_t> palette(32);
        for (uint32_t k = 0; k < 32; ++k) {
            palette[k] = static_cast<uint8_t>(k + 1);
        }
        TinyGame::SetRecord(game, game.module.pahPal, 1, 0x8820, palette);
        for (uint32_t i = 0; i < 8; ++i) {
            std::array<TSA, 4> q;
            for (uint32_t j = 0; j < 4; ++j) {
                q[j] = {static_cast<uint8_t>(36 * i + 8 * j + 1), static_cast<uint8_t>((i + j) & 3),
                        static_cast<uint8_t>(i)};
            }
            blocks.push_back(test::MakeBlock(q[0], q[1], q[2], q[3]));
        }
        test::SetTile32Set(game, 1, 0x8400, blocks);
        for (uint32_t i = 0; i < 64; ++i) {
            screen.push_back(static_cast<uint8_t>((i / 8 * 3 + i % 8 * 5) % 8));
        }
        TinyGame::SetScreen(game, kScreen, screen);
        test::MakeCurrent(game, 1);
    }

    // Colour index of pixel (column, row) of 8 x 8 background tile t, worked
    // out from the pattern bytes; tiles past the pattern memory are blank.
    uint32_t ColourIndex(uint32_t t, uint32_t column, uint32_t row) const {
        const uint32_t offset = 0x1000 + 16 * t;
        if (offset + 16 > GameData::kPatternMemorySize) {
            return 0;
        }
        const uint32_t plane0 = game.PatternMemory[offset + row] >> (7 - column) & 1;
        const uint32_t plane1 = game.PatternMemory[offset + row + 8] >> (7 - column) & 1;
        return plane0 | plane1 << 1;
    }

    // The expected pixel (px, py) of a 16 x 16 tile of tile value t.
    uint32_t MetatilePixel(uint32_t t, uint32_t px, uint32_t py,
                           const std::array<uint32_t, 4>& colours) const {
        return colours[ColourIndex(t + py / 8 + 2 * (px / 8), px % 8, py % 8)];
    }

    // The expected pixel (px, py) of the screen: palette bytes are k + 1, so
    // sub-palette p has colours 17, 4p + 2, 4p + 3, 4p + 4.
    uint32_t ScreenPixel(uint32_t px, uint32_t py) const {
        const uint32_t y = py / 16, x = px / 16;
        const TSA& q = blocks[screen[x / 2 + 8 * (y / 2)]].At(y % 2, x % 2);
        const auto& nes = game.resources.colours.NesPalette;
        const std::array<uint32_t, 4> colours = {nes[17], nes[4 * q.palette + 2],
                                                 nes[4 * q.palette + 3], nes[4 * q.palette + 4]};
        return MetatilePixel(q.tile, px % 16, py % 16, colours);
    }

    GameData game;
    std::vector<Tile32Block> blocks;
    std::vector<uint8_t> screen;
};

TEST_F(ScreenRendererTest, DrawScreenDrawsEveryTileFromTheRoomsRecords) {
    TestSurface out(256, 240);
    ScreenRenderer::DrawScreen(game, out.surface, 0, 0, kScreen);
    for (int32_t py = 0; py < 240; ++py) {
        for (int32_t px = 0; px < 256; ++px) {
            ASSERT_EQ(out.At(px, py), ScreenPixel(px, py)) << px << "," << py;
        }
    }
}

TEST_F(ScreenRendererTest, SmallSurfaceGetsOnlyTilesWhoseCornerIsInside) {
    // Into 40 x 20: at (8, 8) the tiles with corners at x 8 and 24, y 8 are
    // drawn (cut at the bottom edge) and the one at x 40 is not; at (-8, -8)
    // the 8 x 8 tiles whose corner lies inside fill the whole surface.
    struct Case {
        int32_t y0;
        int32_t x0;
    };
    for (const Case& c : {Case{8, 8}, Case{-8, -8}}) {
        TestSurface out(40, 20);
        ScreenRenderer::DrawScreen(game, out.surface, c.y0, c.x0, kScreen);
        for (int32_t py = 0; py < 20; ++py) {
            for (int32_t px = 0; px < 40; ++px) {
                const bool drawn = px >= c.x0 && py >= c.y0;
                const uint32_t expected = drawn ? ScreenPixel(px - c.x0, py - c.y0) : kUntouched;
                ASSERT_EQ(out.At(px, py), expected) << c.x0 << ": " << px << "," << py;
            }
        }
    }
}

// Only the rows asked for are drawn, each as DrawScreen draws it: single
// rows at the edges of 8 x 8 and 16 x 16 tiles, runs across them, pairs as a
// shrink reads them, all rows and none, and rows cut off by a small surface.
TEST_F(ScreenRendererTest, DrawScreenRowsDrawsJustTheRowsAskedFor) {
    auto rowsOf = [](std::initializer_list<int> list) {
        ScreenRenderer::ScreenRows rows;
        for (int r : list) {
            rows.set(static_cast<size_t>(r));
        }
        return rows;
    };
    ScreenRenderer::ScreenRows pairs;
    for (int r = 0; r + 1 < 240; r += 9) {
        pairs.set(static_cast<size_t>(r)).set(static_cast<size_t>(r + 1));
    }
    ScreenRenderer::ScreenRows everyThird;
    for (int r = 0; r < 240; r += 3) {
        everyThird.set(static_cast<size_t>(r));
    }
    struct Case {
        const char* what;
        ScreenRenderer::ScreenRows rows;
        int32_t width, height;
    };
    const Case cases[] = {
        {"tile edges", rowsOf({0, 7, 8, 15, 16, 231, 232, 239}), 256, 240},
        {"runs across tiles", rowsOf({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}), 256, 240},
        {"pairs", pairs, 256, 240},
        {"every third row", everyThird, 256, 240},
        {"all rows", ScreenRenderer::ScreenRows().set(), 256, 240},
        {"no row", ScreenRenderer::ScreenRows(), 256, 240},
        {"small surface", everyThird, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSurface out(c.width, c.height);
        ScreenRenderer::DrawScreenRows(game, out.surface, kScreen, c.rows);
        for (int32_t py = 0; py < c.height; ++py) {
            for (int32_t px = 0; px < c.width; ++px) {
                const uint32_t expected =
                    c.rows[static_cast<size_t>(py)] ? ScreenPixel(px, py) : kUntouched;
                ASSERT_EQ(out.At(px, py), expected) << px << "," << py;
            }
        }
    }
}

// A screen drawn for scaling, over the rows of another screen drawn before,
// scales to the same cell as the whole screen, at cell sizes from a pixel to
// larger than the screen.
TEST_F(ScreenRendererTest, ScaledScreenScalesLikeTheWholeScreen) {
    constexpr uint16_t kOther = 0x8080;
    std::vector<uint8_t> other(64);
    for (uint32_t i = 0; i < 64; ++i) {
        other[i] = static_cast<uint8_t>((i * 7 + 3) % 8);
    }
    TinyGame::SetScreen(game, kOther, other);
    TestSurface whole(256, 240);
    ScreenRenderer::DrawScreen(game, whole.surface, 0, 0, kScreen);
    ScaledScreen scaled;
    for (const auto& [width, height] : std::vector<std::pair<int32_t, int32_t>>{{1, 1},
                                                                                {14, 28},
                                                                                {34, 54},
                                                                                {76, 115},
                                                                                {196, 228},
                                                                                {255, 239},
                                                                                {256, 240},
                                                                                {594, 459},
                                                                                {34, 54}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        scaled.Draw(game, kOther, width, height);
        std::vector<uint32_t> expected(static_cast<size_t>(width) * height);
        std::vector<uint32_t> cell(expected.size());
        Resampler::ResizeImage(width, height, expected.data(), 256, 240, whole.pixels.data());
        Resampler::ResizeImage(width, height, cell.data(), 256, 240,
                               scaled.Draw(game, kScreen, width, height).pixels);
        ASSERT_EQ(cell, expected);
    }
}

TEST_F(ScreenRendererTest, DrawScreenBlockDrawsOneTileOfTheScreen) {
    TestSurface out(20, 20);
    ScreenRenderer::DrawScreenBlock(game, out.surface, kScreen, 2, 3, 13, 6);
    for (int32_t py = 0; py < 20; ++py) {
        for (int32_t px = 0; px < 20; ++px) {
            const bool inside = px >= 3 && px < 19 && py >= 2 && py < 18;
            const uint32_t expected =
                inside ? ScreenPixel(6 * 16 + px - 3, 13 * 16 + py - 2) : kUntouched;
            ASSERT_EQ(out.At(px, py), expected) << px << "," << py;
        }
    }
}

TEST_F(ScreenRendererTest, MetatileWithSubPaletteUsesByte16AsColourZero) {
    TestSurface out(16, 16);
    ScreenRenderer::DrawMetatile(game, out.surface, 0, 0, 0x24, 2);
    const auto& nes = game.resources.colours.NesPalette;
    // Bytes 16, 9, 10, 11 hold 17, 10, 11, 12.
    const std::array<uint32_t, 4> colours = {nes[17], nes[10], nes[11], nes[12]};
    for (int32_t py = 0; py < 16; ++py) {
        for (int32_t px = 0; px < 16; ++px) {
            ASSERT_EQ(out.At(px, py), MetatilePixel(0x24, px, py, colours)) << px << "," << py;
        }
    }
}

TEST_F(ScreenRendererTest, TilesPastThePatternMemoryAreBlank) {
    // Whatever follows the pattern memory must not be drawn: make it and the
    // last pattern bytes anything but blank.
    game.BackgroundPixel = 0xFFFFFFFF;
    for (uint32_t i = 0x1FC0; i < GameData::kPatternMemorySize; ++i) {
        game.PatternMemory[i] = 0xA5;
    }
    const std::array<uint32_t, 4> colours = {0x000011, 0x002200, 0x330000, 0x444444};
    // Quadrants that still lie inside: 0xFD the first three, 0xFE two, 0xFF one.
    for (uint32_t t : {0xFCu, 0xFDu, 0xFEu, 0xFFu}) {
        TestSurface out(16, 16);
        ScreenRenderer::DrawMetatile(game, out.surface, 0, 0, static_cast<uint8_t>(t), colours);
        uint32_t blankQuadrants = 0;
        for (uint32_t quadrant = 0; quadrant < 4; ++quadrant) {
            bool blank = true;
            for (uint32_t py = 0; py < 8; ++py) {
                for (uint32_t px = 0; px < 8; ++px) {
                    const uint32_t x = px + 8 * (quadrant / 2), y = py + 8 * (quadrant % 2);
                    const uint32_t pixel = out.At(static_cast<int32_t>(x), static_cast<int32_t>(y));
                    ASSERT_EQ(pixel, MetatilePixel(t, x, y, colours)) << t << ": " << x << "," << y;
                    blank = blank && pixel == colours[0];
                }
            }
            blankQuadrants += blank ? 1 : 0;
        }
        EXPECT_EQ(blankQuadrants, t - 0xFC) << "tile value " << t;
    }
}

}  // namespace
}  // namespace fenmap
