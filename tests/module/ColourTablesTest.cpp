/*
 * Checks the colours a ColourTables holds from construction and its reading of 64 NES colours from
 * a palette file. The tests of the built-in tables need no files and compare with literal values.
 * The file tests write fr_nesB.pal into a temporary folder, load it from there and look at both
 * the palette and what the scripted dialogs recorded: a good file leaves no exit code, a bad one
 * leaves a message and exit code 1.
 */
#include "module/ColourTables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

TEST(ColourTablesTest, ShadedPhysicsColoursUseTheSinglePrecisionFactors) {
    const ColourTables tables;
    using Shades = std::array<uint32_t, 4>;
    // The four shades are the colour times 0.1, 1, 0.7 and 0.4, each channel cut to an integer:
    // 0x98 is 152, so 15.2, 152, 106.4 and 60.8 become 0x0F, 0x98, 0x6A and 0x3C.
    EXPECT_EQ(tables.ShadedPhysicsColors[0], (Shades{0x0F0F0F, 0x989898, 0x6A6A6A, 0x3C3C3C}));
    // 240 x 0.7f is 167.99...: 0xA7, not 0xA8.
    EXPECT_EQ(tables.ShadedPhysicsColors[10], (Shades{0x180402, 0xF03018, 0xA72110, 0x601309}));
    // These types share one dark grey. Its channel value 40 times 0.7f falls just short of 28 and
    // is cut to 0x1B, not 0x1C.
    for (int type : {7, 9, 11, 12, 13, 14, 15}) {
        EXPECT_EQ(tables.PhysicsColors[type], 0x282828u) << type;
        EXPECT_EQ(tables.ShadedPhysicsColors[type],
                  (Shades{0x040404, 0x282828, 0x1B1B1B, 0x101010}))
            << type;
    }
    for (int type = 0; type < 16; ++type) {
        EXPECT_EQ(tables.ShadedPhysicsColors[type][1], tables.PhysicsColors[type]) << type;
    }
}

TEST(ColourTablesTest, FixedTables) {
    const ColourTables tables;
    EXPECT_EQ(tables.PhysicsColors,
              (std::array<uint32_t, 16>{0x989898, 0x80F080, 0xF0F080, 0x4860F0, 0xA060F0, 0xF0A000,
                                        0x80E0F0, 0x282828, 0xF09090, 0x282828, 0xF03018, 0x282828,
                                        0x282828, 0x282828, 0x282828, 0x282828}));
    EXPECT_EQ(tables.NeutralTilePalette,
              (std::array<uint32_t, 4>{0x000000, 0xF0F0F0, 0x909090, 0x404040}));
    EXPECT_EQ(tables.VramPreviewPalette,
              (std::array<uint32_t, 4>{0x700040, 0xF0F0F0, 0x686868, 0x000000}));
}

class ColourTablesFileTest : public testing::Test {
  protected:
    void SetUp() override { dir = test::MakeTempDir("colourtables"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(ColourTablesFileTest, ReadsRedGreenBlueTriples) {
    std::string file;
    for (int i = 0; i < 64 * 3; ++i) {
        // The bytes run from 1 to 192, so entry n must be 3n+1, 3n+2, 3n+3 with red in the highest
        // place; entry 63 is 190, 191, 192, or 0xBEBFC0.
        file += static_cast<char>(i + 1);
    }
    file += "extra bytes are ignored";
    test::WriteFile(dir + "/fr_nesB.pal", file);
    test::CheckedDialogs dialogs;
    ColourTables tables;
    ASSERT_TRUE(tables.LoadNesPalette(dir, dialogs));
    EXPECT_EQ(tables.NesPalette[0], 0x010203u);
    EXPECT_EQ(tables.NesPalette[1], 0x040506u);
    EXPECT_EQ(tables.NesPalette[63], 0xBEBFC0u);
    EXPECT_TRUE(dialogs.exitCodes.empty());
}

TEST_F(ColourTablesFileTest, MissingOrShortPaletteIsReportedAndEndsTheProgram) {
    struct Case {
        const char* what;
        bool write;
        size_t size;
        std::string text;
    };
    const std::string missing =
        "Couldn't load the palette file fr_nesB.pal!\n" + dir + "/fr_nesB.pal: ";
    const Case cases[] = {
        {"missing", false, 0, missing + "No such file or directory"},
        {"empty", true, 0, missing + "is empty"},
        {"one byte short", true, 191, "The palette file fr_nesB.pal holds fewer than 64 colours!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir + "/fr_nesB.pal");
        if (c.write) {
            test::WriteFile(dir + "/fr_nesB.pal", std::string(c.size, '\x7F'));
        }
        test::CheckedDialogs dialogs;
        dialogs.ExpectMessage(c.text);
        ColourTables tables;
        EXPECT_FALSE(tables.LoadNesPalette(dir, dialogs));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].caption, "Error");
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
        EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1});
        // Even 191 bytes, which hold 63 whole triples, leave the palette all zero: a failed load
        // must not fill part of it.
        EXPECT_EQ(tables.NesPalette, (std::array<uint32_t, 64>{}));
    }
}

}  // namespace
}  // namespace fenmap
