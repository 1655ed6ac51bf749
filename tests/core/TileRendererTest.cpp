#include "core/TileRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace fenmap {
namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;
constexpr uint32_t kPalette[4] = {0x000011, 0x002200, 0x330000, 0x444444};

// The colour index of every pixel of the test tile: all four indexes, varying
// along rows and columns, with no symmetry.
int Index(int column, int row) {
    return (column + 3 * row + column / 3) % 4;
}

// Encodes a tile from its pixel indexes: plane 0 in bytes 0-7, plane 1 in
// bytes 8-15, bit 7 leftmost.
std::array<uint8_t, 16> MakeTile(int (*index)(int, int)) {
    std::array<uint8_t, 16> tile{};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int i = index(c, r);
            tile[r] |= static_cast<uint8_t>((i & 1) << (7 - c));
            tile[r + 8] |= static_cast<uint8_t>(((i >> 1) & 1) << (7 - c));
        }
    }
    return tile;
}

// A surface of exactly width x height pixels, so that the address sanitizer
// sees any write outside it.
struct TestSurface {
    TestSurface(int32_t width, int32_t height)
        : pixels(static_cast<size_t>(width) * height, kUntouched),
          surface{width, height, pixels.data()} {}
    std::vector<uint32_t> pixels;
    PixelSurface surface;
};

TEST(TileRendererTest, DrawTileInsideDrawsAllEightRowsOpaque) {
    TestSurface target(12, 10);
    const auto tile = MakeTile(Index);
    TileRenderer::DrawTile(target.surface, 1, 2, tile.data(), kPalette);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 1 && y < 9;
            const uint32_t expected = inside ? kPalette[Index(x - 2, y - 1)] : kUntouched;
            ASSERT_EQ(target.surface.At(x, y), expected) << x << "," << y;
        }
    }
}

// Every pair of plane bytes, on full and cut rows, against the pixel-by-pixel
// reading of bit 7 - c of each plane.
TEST(TileRendererTest, DrawTileMatchesBitByBitDecodingForEveryPlanePair) {
    for (int32_t width : {8, 5, 1}) {
        TestSurface target(width, 8);
        for (uint32_t pair = 0; pair < 0x10000; pair += 8) {
            std::array<uint8_t, 16> tile{};
            for (uint32_t r = 0; r < 8; ++r) {
                const uint32_t value = pair + r;
                tile[r] = static_cast<uint8_t>(value & 0xFF);
                tile[r + 8] = static_cast<uint8_t>(value >> 8);
            }
            TileRenderer::DrawTile(target.surface, 0, 0, tile.data(), kPalette);
            for (int32_t r = 0; r < 8; ++r) {
                for (int32_t c = 0; c < width; ++c) {
                    const int shift = 7 - c;
                    const uint32_t index =
                        ((tile[r] >> shift) & 1u) | (((tile[r + 8] >> shift) & 1u) << 1);
                    ASSERT_EQ(target.pixels[r * width + c], kPalette[index])
                        << width << " " << pair << " " << r << "," << c;
                }
            }
        }
    }
}

TEST(TileRendererTest, DrawTileIsCutAtTheRightAndBottomEdges) {
    // Left edge 3 columns before the right edge and top 2 rows above the bottom:
    // the 3 leftmost columns of the first 2 rows, each row starting at column x.
    TestSurface target(16, 12);
    const auto tile = MakeTile(Index);
    TileRenderer::DrawTile(target.surface, 10, 13, tile.data(), kPalette);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 13 && y >= 10;
            const uint32_t expected = inside ? kPalette[Index(x - 13, y - 10)] : kUntouched;
            ASSERT_EQ(target.surface.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST(TileRendererTest, DrawTileWithItsCornerOutsideDrawsNothing) {
    const auto tile = MakeTile(Index);
    const int32_t corners[][2] = {{-1, 0}, {0, -1}, {-7, -7}, {6, 0}, {0, 8}, {100, 100}};
    for (const auto& corner : corners) {
        TestSurface target(8, 6);
        TileRenderer::DrawTile(target.surface, corner[0], corner[1], tile.data(), kPalette);
        EXPECT_EQ(target.pixels, std::vector<uint32_t>(48, kUntouched))
            << "y " << corner[0] << " x " << corner[1];
    }
}

// Expected picture of DrawSprite, written from the definition: target pixel
// (x + c, y + r) shows tile pixel (flipH ? 7 - c : c, flipV ? 7 - r : r)
// unless its index is 0.
std::vector<uint32_t> ExpectedSprite(int32_t width, int32_t height, int32_t y, int32_t x,
                                     bool flipH, bool flipV) {
    std::vector<uint32_t> expected(static_cast<size_t>(width) * height, kUntouched);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int64_t tx = int64_t{x} + c;
            const int64_t ty = int64_t{y} + r;
            const int index = Index(flipH ? 7 - c : c, flipV ? 7 - r : r);
            if (tx >= 0 && tx < width && ty >= 0 && ty < height && index != 0) {
                expected[static_cast<size_t>(ty) * width + tx] = kPalette[index];
            }
        }
    }
    return expected;
}

TEST(TileRendererTest, DrawSpriteClipsFlipsAndKeepsIndexZeroTransparent) {
    const auto tile = MakeTile(Index);
    struct Case {
        int32_t y, x;
        bool flipH, flipV;
    };
    const Case cases[] = {
        {0, -4, false, false},  // only the right half shows
        {0, -4, true, false},   // the mirrored left half shows
        {2, 3, false, false},  {2, 3, false, true},   {2, 3, true, true},
        {-6, 5, false, true},  // bottom two rows, cut at the right too
        {7, -7, true, false},  // one pixel at the bottom-left corner
        {-8, 0, false, false}, {0, 10, false, false}, {-1000000, 2147483640, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "y " << c.y << " x " << c.x << " flip " << c.flipH << c.flipV);
        TestSurface target(10, 8);
        TileRenderer::DrawSprite(target.surface, c.y, c.x, tile.data(), kPalette, c.flipH, c.flipV);
        EXPECT_EQ(target.pixels, ExpectedSprite(10, 8, c.y, c.x, c.flipH, c.flipV));
    }
}

TEST(TileRendererTest, DrawSpriteAtMinusFourShowsTheRightOrMirroredLeftHalf) {
    // Row 0 of a tile whose columns have the indexes 0 1 2 3 3 2 1 2.
    std::array<uint8_t, 16> tile{};
    tile[0] = 0b01011010;  // plane 0
    tile[8] = 0b00111101;  // plane 1
    TestSurface plain(4, 1);
    TileRenderer::DrawSprite(plain.surface, 0, -4, tile.data(), kPalette, false, false);
    EXPECT_EQ(plain.pixels,
              (std::vector<uint32_t>{kPalette[3], kPalette[2], kPalette[1], kPalette[2]}));
    TestSurface mirrored(4, 1);
    TileRenderer::DrawSprite(mirrored.surface, 0, -4, tile.data(), kPalette, true, false);
    EXPECT_EQ(mirrored.pixels,
              (std::vector<uint32_t>{kPalette[3], kPalette[2], kPalette[1], kUntouched}));
}

TEST(TileRendererTest, AllZeroSpriteChangesNothing) {
    const std::array<uint8_t, 16> tile{};
    TestSurface target(8, 8);
    TileRenderer::DrawSprite(target.surface, 0, 0, tile.data(), kPalette, false, false);
    TileRenderer::DrawSprite(target.surface, 3, -2, tile.data(), kPalette, true, true);
    EXPECT_EQ(target.pixels, std::vector<uint32_t>(64, kUntouched));
}

}  // namespace
}  // namespace fenmap
