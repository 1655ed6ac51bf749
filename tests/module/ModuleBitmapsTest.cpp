/*
 * Checks how the physics icons and door images are loaded from BMP files under a game folder. Each
 * test that loads writes small pictures into a temporary folder, runs the loader on it and
 * compares the surfaces with expected pixels. Icons come out scaled down and tinted with the
 * colour of their physics type, door images unchanged. The expected tint comes from a separate
 * integer calculation, which is also compared directly with TintSurface. A picture that can't be
 * used must make the load fail with one message and exit code 1.
 */
#include "module/ModuleBitmaps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/SurfaceTools.h"
#include "module/ColourTables.h"
#include "support/BmpWriter.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

// Each channel times the colour's channel / 255, in integers.
uint32_t IntegerTint(uint32_t pixel, uint32_t colour) {
    // Works on the three low bytes and leaves the top byte 0. The product is formed before the
    // division, which cuts: 0x80 with 0x48 is 128 x 72 / 255 = 36.1, so 0x24.
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        result |= (((pixel >> shift) & 0xFF) * ((colour >> shift) & 0xFF) / 255) << shift;
    }
    return result;
}

class ModuleBitmapsTest : public testing::Test {
  protected:
    void SetUp() override { dir = test::MakeTempDir("modulebitmaps"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& relativePath, const std::vector<uint8_t>& bytes) {
        test::WriteFile(dir + "/" + relativePath, test::AsFileContents(bytes));
    }
    void WriteIcons(uint32_t pixel) {
        for (int n = 0; n < 16; ++n) {
            // The picture is wider than it is high, so an exchange of width and height would show
            // in the 56 x 34 icons expected from it.
            Write(ModuleBitmaps::PhysicsIconPath(n), test::MakeSolidBmp24(100, 60, pixel));
        }
    }
    std::string dir;
    const ColourTables colours;
};

TEST_F(ModuleBitmapsTest, PathsAndIconSizes) {
    EXPECT_EQ(ModuleBitmaps::PhysicsIconPath(0), "bitmap/0.bmp");
    EXPECT_EQ(ModuleBitmaps::PhysicsIconPath(15), "bitmap/15.bmp");
    EXPECT_EQ(ModuleBitmaps::DoorImagePath(4), "bitmap/door4.bmp");
    // 0.57 as a float lies below 0.57: 100 x 0.57 gives 56, not 57.
    EXPECT_EQ(ModuleBitmaps::IconSize(100), 56);
    // Sizes are cut, not rounded: 34.2 gives 34, 0.57 gives 0, and 200 x 0.57f stays just below
    // 114 and gives 113.
    EXPECT_EQ(ModuleBitmaps::IconSize(60), 34);
    EXPECT_EQ(ModuleBitmaps::IconSize(1), 0);
    EXPECT_EQ(ModuleBitmaps::IconSize(200), 113);
}

TEST_F(ModuleBitmapsTest, IconsAreScaledAndTintedWithTheirPhysicsColour) {
    for (uint32_t pixel : {0xFFFFFFu, 0x808080u}) {
        SCOPED_TRACE(testing::Message() << std::hex << pixel);
        WriteIcons(pixel);
        test::CheckedDialogs dialogs;
        ModuleBitmaps bitmaps;
        ASSERT_TRUE(bitmaps.LoadPhysicsIcons(dir, colours.PhysicsColors, dialogs));
        for (int n = 0; n < 16; ++n) {
            const PixelSurface& icon = bitmaps.PhysicsIcons[n].surface;
            ASSERT_EQ(icon.width, 56) << n;
            ASSERT_EQ(icon.height, 34) << n;
            // The top-left pixel samples the picture's top-left pixel exactly.
            EXPECT_EQ(icon.At(0, 0), IntegerTint(pixel, colours.PhysicsColors[n])) << n;
        }
        // Literal values guard against a mistake in IntegerTint itself. White gives the colour
        // unchanged; grey 0x80 turns 0x48, 0x60 and 0xF0 into 36.1, 48.2 and 120.5, cut to 0x24,
        // 0x30 and 0x78.
        EXPECT_EQ(bitmaps.PhysicsIcons[3].surface.At(0, 0),
                  pixel == 0xFFFFFF ? 0x4860F0u : 0x243078u);
    }
}

TEST_F(ModuleBitmapsTest, TintingMatchesIntegerScalingForEveryPhysicsColour) {
    // The icons are tinted as channel x colour channel / 255; TintSurface
    // computes colour channel / 255 x channel in double precision, which
    // agrees for every channel value of the physics colours.
    for (uint32_t colour : colours.PhysicsColors) {
        std::vector<uint32_t> ramp(256);
        for (uint32_t v = 0; v < 256; ++v) {
            ramp[v] = v * 0x010101;
        }
        // The surface points at the vector's own memory, so the tint is read back from ramp; ramp
        // must outlive it and not be resized.
        PixelSurface surface{256, 1, ramp.data()};
        // TintSurface wants red and blue in the opposite order to the physics table, so 0x4860F0
        // is passed as 0xF06048. Without the swap the two channels would be scaled by each other's
        // factor.
        CommonTools::TintSurface(surface, CommonTools::SwapColourOrder(colour));
        for (uint32_t v = 0; v < 256; ++v) {
            ASSERT_EQ(ramp[v], IntegerTint(v * 0x010101, colour)) << std::hex << colour << " " << v;
        }
    }
}

TEST_F(ModuleBitmapsTest, DoorImagesAreDecodedAsTheyAre) {
    Write("bitmap/door1.bmp", test::MakeSolidBmp24(16, 16, 0x102030));
    // Pixels 1, 0, 1 are palette indexes, so the first pixel is the second palette entry, whose
    // top byte 0xAB must survive. BMP rows are padded to four bytes, and widths 3, 5 and 1 here
    // all need that padding.
    Write("bitmap/door2.bmp", test::MakeBmp8(3, 1, {1, 0, 1}, {0x00FF00, 0xAB0000FF}));
    Write("bitmap/door3.bmp", test::MakeSolidBmp24(5, 7, 0xFFFFFF));
    Write("bitmap/door4.bmp", test::MakeSolidBmp24(1, 1, 0x000001));
    test::CheckedDialogs dialogs;
    ModuleBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.LoadDoorImages(dir, dialogs));
    EXPECT_EQ(bitmaps.DoorImages[0].surface.width, 16);
    EXPECT_EQ(bitmaps.DoorImages[0].surface.At(15, 15), 0x102030u);
    const PixelSurface& door2 = bitmaps.DoorImages[1].surface;
    ASSERT_EQ(door2.width, 3);
    EXPECT_EQ(door2.At(0, 0), 0xAB0000FFu);
    EXPECT_EQ(door2.At(1, 0), 0x00FF00u);
    EXPECT_EQ(bitmaps.DoorImages[2].surface.width, 5);
    EXPECT_EQ(bitmaps.DoorImages[2].surface.height, 7);
    EXPECT_EQ(bitmaps.DoorImages[2].surface.At(4, 6), 0xFFFFFFu);
    EXPECT_EQ(bitmaps.DoorImages[3].surface.At(0, 0), 0x000001u);
}

TEST_F(ModuleBitmapsTest, MissingOrUndecodableBitmapIsReportedAndEndsTheProgram) {
    WriteIcons(0xFFFFFF);
    std::filesystem::remove(dir + "/bitmap/5.bmp");
    {
        test::CheckedDialogs dialogs;
        dialogs.ExpectMessage("Couldn't load the bitmap file bitmap/5.bmp!\n" + dir +
                              "/bitmap/5.bmp: No such file or directory");
        ModuleBitmaps bitmaps;
        EXPECT_FALSE(bitmaps.LoadPhysicsIcons(dir, colours.PhysicsColors, dialogs));
        EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1});
        // A failure does not undo the icons before it: number 4 keeps its surface while number 5
        // has no pixels.
        EXPECT_EQ(bitmaps.PhysicsIcons[4].surface.width, 56);
        EXPECT_EQ(bitmaps.PhysicsIcons[5].surface.pixels, nullptr);
    }
    for (int n = 1; n <= 4; ++n) {
        Write(ModuleBitmaps::DoorImagePath(n), test::MakeSolidBmp24(2, 2, 0));
    }
    std::vector<uint8_t> thirtyTwoBit = test::MakeSolidBmp24(2, 2, 0);
    // Offset 28 of a BMP file holds the bits per pixel. Only this header field changes, so the
    // refusal must come from the declared depth; doors 1 and 2 stay valid and let the loader reach
    // door 3.
    test::Put16(thirtyTwoBit, 28, 32);
    Write("bitmap/door3.bmp", thirtyTwoBit);
    {
        test::CheckedDialogs dialogs;
        dialogs.ExpectMessage(
            "The bitmap file bitmap/door3.bmp is not an 8-bit or 24-bit BMP picture!");
        ModuleBitmaps bitmaps;
        EXPECT_FALSE(bitmaps.LoadDoorImages(dir, dialogs));
        EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1});
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    }
}

}  // namespace
}  // namespace fenmap
