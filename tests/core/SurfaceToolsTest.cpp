/*
 * Checks the helpers that create, fill, move, copy and tint blocks of 32-bit pixels, and the one
 * that swaps colour order. A surface's pixels are either released by FreeSurface or lie in a
 * ByteBuffer, passed separately or bundled in a SurfaceBuffer, so the tests compare pixel pointers
 * with buffer addresses. The creating functions take the height first, while PixelSurface itself
 * is initialised width first.
 */
#include "core/SurfaceTools.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenmap {
namespace {

using namespace CommonTools;

// Reads width x height pixels in one run, which relies on rows following each other without
// padding.
std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

// Height and width differ in each pair, so swapped arguments would show.
TEST(SurfaceToolsTest, CreationTakesHeightBeforeWidth) {
    PixelSurface owned;
    uint32_t* pixels = CreateSurface(owned, 3, 5);
    EXPECT_EQ(owned.height, 3);
    EXPECT_EQ(owned.width, 5);
    ASSERT_EQ(owned.pixels, pixels);
    FillSurface(owned, 0x123456);  // all 15 pixels are writable
    EXPECT_EQ(Pixels(owned), std::vector<uint32_t>(15, 0x123456));
    FreeSurface(owned);
    EXPECT_EQ(owned.pixels, nullptr);
    EXPECT_EQ(owned.width, 0);
    FreeSurface(owned);  // freeing an empty surface does nothing

    PixelSurface inBuffer;
    ByteBuffer buffer;
    CreateSurfaceIn(inBuffer, 2, 7, buffer);
    EXPECT_EQ(inBuffer.height, 2);
    EXPECT_EQ(inBuffer.width, 7);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(inBuffer.pixels), buffer.Data());
    // 14 pixels of 4 bytes each, 56 bytes with nothing extra.
    EXPECT_EQ(buffer.Size(), 2u * 7u * 4u);

    SurfaceBuffer surfaceBuffer;
    CreateSurfaceBuffer(surfaceBuffer, 4, 1);
    EXPECT_EQ(surfaceBuffer.surface.height, 4);
    EXPECT_EQ(surfaceBuffer.surface.width, 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(surfaceBuffer.surface.pixels),
              surfaceBuffer.buffer.Data());
    FillSurface(surfaceBuffer, 0xFF00FF);
    EXPECT_EQ(Pixels(surfaceBuffer.surface), std::vector<uint32_t>(4, 0xFF00FF));

    // Negative sizes count as 0.
    CreateSurfaceBuffer(surfaceBuffer, -3, 4);
    // The same object held 4 x 1 pixels, 16 bytes, so the zero sizes show that the old contents
    // were given up.
    EXPECT_EQ(surfaceBuffer.surface.height, 0);
    EXPECT_EQ(surfaceBuffer.buffer.Size(), 0u);
}

TEST(SurfaceToolsTest, MovedSurfaceBufferKeepsItsPixels) {
    SurfaceBuffer first;
    CreateSurfaceBuffer(first, 2, 2);
    FillSurface(first, 0xABCDEF);
    SurfaceBuffer second = std::move(first);
    // The source must let go of its pointer, as the memory now belongs to the second buffer.
    EXPECT_EQ(first.surface.pixels, nullptr);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(second.surface.pixels), second.buffer.Data());
    EXPECT_EQ(Pixels(second.surface), std::vector<uint32_t>(4, 0xABCDEF));
}

TEST(SurfaceToolsTest, EnsureSurfaceBufferRemakesOnlyForANewSize) {
    SurfaceBuffer kept;
    EXPECT_TRUE(EnsureSurfaceBuffer(kept, 2, 3));
    EXPECT_EQ(kept.surface.height, 2);
    EXPECT_EQ(kept.surface.width, 3);
    FillSurface(kept, 0x102030);
    // Remembered to show that the next call makes no new surface.
    const uint32_t* pixels = kept.surface.pixels;
    // The same size keeps the surface and its pixels.
    EXPECT_FALSE(EnsureSurfaceBuffer(kept, 2, 3));
    EXPECT_EQ(kept.surface.pixels, pixels);
    EXPECT_EQ(Pixels(kept.surface), std::vector<uint32_t>(6, 0x102030));
    // Another size, either way round, makes it anew.
    EXPECT_TRUE(EnsureSurfaceBuffer(kept, 3, 2));
    // 3 x 2 has the same 6 pixels as 2 x 3, so comparing pixel counts or byte sizes would not be
    // enough to notice the change.
    EXPECT_EQ(kept.surface.height, 3);
    EXPECT_EQ(kept.surface.width, 2);
    EXPECT_TRUE(EnsureSurfaceBuffer(kept, 3, 4));
    EXPECT_EQ(kept.surface.width, 4);
}

TEST(SurfaceToolsTest, CopySurfaceTakesSizeAndEveryBit) {
    std::vector<uint32_t> pixels = {0xFF000001, 0x00ABCDEF, 0x7F123456,
                                    0x00000000, 0x80808080, 0x01020304};
    // Width first here: 3 wide and 2 high. The top bytes vary, so a copy that masked them would
    // fail.
    const PixelSurface source{3, 2, pixels.data()};
    PixelSurface copy;
    ByteBuffer buffer;
    CopySurface(copy, buffer, source);
    EXPECT_EQ(copy.width, 3);
    EXPECT_EQ(copy.height, 2);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(copy.pixels), buffer.Data());
    EXPECT_EQ(Pixels(copy), pixels);
}

// Each channel becomes channel x colour / 255, cut to a whole number, and the top byte is cleared.
// On white, 0x4860F0 gives its own channels in surface order: red F0, green 60, blue 48.
TEST(SurfaceToolsTest, TintScalesEachChannelByTheSystemOrderColour) {
    struct Case {
        uint32_t colour;  // system order 0x00BBGGRR
        uint32_t pixel;   // 0x00RRGGBB
        uint32_t expected;
    };
    const Case cases[] = {
        {0x0000FF, 0xFF123456, 0x00120000},  // red only keeps the red byte
        {0x0000FF, 0x00FFFFFF, 0x00FF0000},
        {0xFFFFFF, 0xAB123456, 0x00123456},  // white keeps the colour bytes
        {0x000000, 0x00FFFFFF, 0x00000000},
        {0xFF0000, 0x00ABCDEF, 0x000000EF},  // system blue scales surface blue
        // 147 / 255 x 85 is 48.99... in double precision: truncated to 48.
        {0x930000, 0x00000055, 0x00000030},
        {0x4860F0, 0x00FFFFFF, 0x00F06048},
    };
    for (const Case& c : cases) {
        uint32_t pixel = c.pixel;
        // The surface borrows the local variable, so the tint shows up directly in it.
        PixelSurface surface{1, 1, &pixel};
        TintSurface(surface, c.colour);
        EXPECT_EQ(pixel, c.expected) << std::hex << c.colour << " on " << c.pixel;
    }
}

// The outer colour bytes trade places, the middle one stays and the top byte is dropped:
// 0x12345678 loses 12, and 34 and 78 swap. Swapping twice therefore gives the value back only if
// its top byte was 0.
TEST(SurfaceToolsTest, SwapColourOrderExchangesRedAndBlue) {
    EXPECT_EQ(SwapColourOrder(0x12345678), 0x00785634u);
    EXPECT_EQ(SwapColourOrder(0x00F0F0F0), 0x00F0F0F0u);
    EXPECT_EQ(SwapColourOrder(0x000000FF), 0x00FF0000u);
    EXPECT_EQ(SwapColourOrder(SwapColourOrder(0x00A1B2C3)), 0x00A1B2C3u);
}

}  // namespace
}  // namespace fenmap
