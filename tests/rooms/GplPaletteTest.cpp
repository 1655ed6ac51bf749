/*
 * Tests turning a Room's 32-byte palette record into GIMP palette text and back. Several NES
 * numbers can show one colour, so a colour left alone must keep its byte, while a changed one gets
 * the lower of two matching numbers. Parse only fills the byte array; Apply then writes it into
 * the image as one undo step and returns how many bytes changed. One test runs through the Rooms
 * of the demo game, the others use a small built game whose record holds two such ambiguous bytes.
 */
#include "rooms/GplPalette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PngFile.h"
#include "core/ScriptedDialogs.h"
#include "rooms/GraphicsTestGame.h"
#include "rooms/PaletteRecord.h"
#include "support/GameFolder.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

// Read from the record itself and not from the palette text, so the tests have something
// independent to compare Parse's result with.
std::array<uint8_t, 32> RecordBytes(const GameData& game) {
    std::array<uint8_t, 32> bytes{};
    const PaletteRecord record(game);
    for (uint32_t k = 0; k < 32; ++k) {
        bytes[k] = record.Byte(k);
    }
    return bytes;
}

// The GIMP palette with colour k (0 to 31) replaced: its seven lines of
// header and comments come first.
std::string WithColourLine(const std::string& text, uint32_t k, const std::string& line) {
    size_t at = 0;
    for (uint32_t n = 0; n < 7 + k; ++n) {
        at = text.find('\n', at) + 1;
    }
    return text.substr(0, at) + line + text.substr(text.find('\n', at));
}

TEST(GplPaletteDemoTest, EveryRoomsPaletteRecordComesBackAsItWas) {
    GameData game;
    ScriptedDialogs dialogs;
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        SCOPED_TRACE("Room " + std::to_string(room));
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        std::array<uint8_t, 32> bytes{};
        std::string error;
        ASSERT_TRUE(GplPalette::Parse(game, GplPalette::Text(game), bytes, error)) << error;
        EXPECT_EQ(bytes, RecordBytes(game));
        // Applying a record's own bytes must count no change and leave the image as saved, which
        // is checked after the loop.
        EXPECT_EQ(GplPalette::Apply(game, bytes), 0u);
    }
    EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
}

class GplPaletteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::BuildGraphicsRooms(game);
        // Byte 9 holds a number the Palette page's edit can store (0x45,
        // shown as colour 5); NES colours 0x3E and 0x3F are one colour.
        game.module.pahPal.SetDataByte(game.image, 9, 0x45);
        game.resources.colours.NesPalette[0x3E] = game.resources.colours.NesPalette[0x3F];
        game.module.pahPal.SetDataByte(game.image, 12, 0x3F);
        // The undo test compares with the saved bytes, so the two bytes set above have to be part
        // of them.
        game.image.MarkSaved();
    }
    GameData game;
};

TEST_F(GplPaletteTest, TheTextListsTheColoursInRecordOrderWithTheirBytes) {
    const std::string text = GplPalette::Text(game);
    EXPECT_EQ(text.substr(0, text.find("\n#")),
              "GIMP Palette\nName: Fenmap Room 0x00 (0) Room 0\nColumns: 16");
    // Byte 5 is NES colour 0x10: grey 0x40 in the test game's palette.
    EXPECT_NE(text.find("\n 64  64  64\tbyte 5: background 1.1, NES $10\n"), std::string::npos);
    // The greys are four times the colour number: 0x10 gives 64, and 0x45, shown as colour 5,
    // gives 20. The label still names the stored $45.
    EXPECT_NE(text.find("\n 20  20  20\tbyte 9: background 2.1, NES $45\n"), std::string::npos);
    // Bytes 16 to 31 are sprite colours, four to a sub-palette: 31 - 16 = 15 = 4 x 3 + 3, hence
    // sprite 3.3.
    EXPECT_NE(text.find("\tbyte 31: sprite 3.3, NES $20\n"), std::string::npos);

    std::array<uint8_t, 32> bytes{};
    std::string error;
    ASSERT_TRUE(GplPalette::Parse(game, text, bytes, error)) << error;
    // 0x45 and 0x3F come back as they are, not as 0x05 and 0x3E.
    EXPECT_EQ(bytes, RecordBytes(game));
}

TEST_F(GplPaletteTest, AChangedColourSetsTheNesNumberOfThatColourAsOneUndoStep) {
    // Grey 0x58 is NES colour 0x16; grey 0xFC is 0x3E and 0x3F, and byte 3
    // holds neither, so it takes the lower.
    std::string text = WithColourLine(GplPalette::Text(game), 2, "88 88 88\tanything");
    // Tabs separate the numbers as well as spaces do, and the label may be missing or, as above,
    // hold other words.
    text = WithColourLine(text, 3, "252\t252 252");
    std::array<uint8_t, 32> bytes{};
    std::string error;
    ASSERT_TRUE(GplPalette::Parse(game, text, bytes, error)) << error;
    std::array<uint8_t, 32> expected = RecordBytes(game);
    expected[2] = 0x16;
    expected[3] = 0x3E;
    EXPECT_EQ(bytes, expected);

    game.image.BeginEdit("Edit");
    EXPECT_EQ(GplPalette::Apply(game, bytes), 2u);
    EXPECT_EQ(RecordBytes(game), expected);
    game.image.BeginEdit("Edit");
    // The "Edit" just begun is empty and does not become the newest step. Apply's step carries its
    // own name, and one Undo takes back both bytes.
    EXPECT_EQ(game.image.journal.UndoName(), GplPalette::kStepName);
    ASSERT_TRUE(game.image.Undo());
    EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
}

TEST_F(GplPaletteTest, WhatIsNotAPaletteRecordOfNesColoursIsRefused) {
    const std::string text = GplPalette::Text(game);
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // Searching back from size() - 2 skips the text's last newline, so the cut removes just the
    // last colour line. In the last case colour 30 is replaced before colour 6, yet colour 6 is
    // named, because the message follows the record's order; the total of 2 covers both.
    const std::vector<Case> cases = {
        {"not GIMP", "JASC-PAL\n0100\n",
         "The file is not a GIMP palette: its first line is not \"GIMP Palette\"."},
        {"too few", text.substr(0, text.rfind('\n', text.size() - 2) + 1),
         "The palette holds 31 colours, but a Room's palette record has 32."},
        {"too many", text + "1 2 3\n",
         "The palette holds 33 colours, but a Room's palette record has 32."},
        {"not a number", WithColourLine(text, 7, "12 x3 4"),
         "Line 15 of the palette is not a colour (three numbers 0 to 255): \"12 x3 4\"."},
        {"above 255", WithColourLine(text, 7, "12 256 4"),
         "Line 15 of the palette is not a colour (three numbers 0 to 255): \"12 256 4\"."},
        {"not an NES colour", WithColourLine(WithColourLine(text, 30, "1 2 3"), 6, "0 0 1"),
         "Colour 6 (#000001, line 14) is not a colour of the NES palette; 2 colours are not."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<uint8_t, 32> bytes{};
        std::string error;
        EXPECT_FALSE(GplPalette::Parse(game, c.text, bytes, error));
        EXPECT_EQ(error, c.error);
    }
}

// The ending of the file name chooses the format, and capitals work too: .GPL gives palette text,
// .PNG an indexed picture.
TEST_F(GplPaletteTest, TheSwatchAndThePaletteFileAreWrittenByTheirNames) {
    const std::string dir = test::MakeTempDir("gpl-palette");
    std::string error;
    ASSERT_TRUE(GplPalette::Write(game, dir + "/room.GPL", error)) << error;
    std::array<uint8_t, 32> bytes{};
    ASSERT_TRUE(GplPalette::ReadFile(game, dir + "/room.GPL", bytes, error)) << error;
    EXPECT_EQ(bytes, RecordBytes(game));

    ASSERT_TRUE(GplPalette::Write(game, dir + "/room.PNG", error)) << error;
    PngPicture swatch;
    ASSERT_TRUE(PngFile::ReadPicture(dir + "/room.PNG", swatch, error)) << error;
    ASSERT_TRUE(swatch.indexed);
    EXPECT_EQ(swatch.width, 256);
    EXPECT_EQ(swatch.height, 32);
    const PaletteRecord record(game);
    // The swatch has two rows of sixteen squares, 16 pixels wide and high. Entry 17 has its middle
    // at (24, 24), which is index 256 x 24 + 24 = 6168.
    for (uint32_t k = 0; k < 32; ++k) {
        EXPECT_EQ(swatch.palette[k], record.Colour(k));
        // The middle of entry k's square.
        EXPECT_EQ(swatch.indices[256 * (16 * (k / 16) + 8) + 16 * (k % 16) + 8], k);
    }
    EXPECT_FALSE(GplPalette::ReadFile(game, dir + "/none.gpl", bytes, error));
    EXPECT_EQ(error.substr(0, error.find('\n')), "Failed to read the file " + dir + "/none.gpl.");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fenmap
