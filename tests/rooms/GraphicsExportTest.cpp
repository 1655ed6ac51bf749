/*
 * Tests drawing the game's tile graphics as indexed pictures. A GraphicsSheet says which pixels
 * are shown (a background bank, the current Room's 64 loaded slots or the sprite bank), a
 * GraphicsPalette gives the four colours, and GraphicsExport combines them into indices, a picture
 * or PNG bytes. The expected indices are worked out separately from the ROM bytes, the pattern
 * memory or the tile allocation editor. A sheet that cannot be shown has a Problem text, which
 * Encode returns as its error.
 */
#include "rooms/GraphicsExport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/PngFile.h"
#include "rooms/GraphicsPalette.h"
#include "rooms/GraphicsSheet.h"
#include "rooms/GraphicsTestGame.h"
#include "rooms/PaletteRecord.h"
#include "rooms/TileAllocationEditor.h"

namespace fenmap {
namespace {

using Kind = GraphicsSheet::Kind;

class GraphicsExportTest : public ::testing::Test {
  protected:
    void SetUp() override { test::BuildGraphicsRooms(game); }

    // An NES tile keeps a pixel in two bit planes eight bytes apart: the low bit of its colour
    // index at place.offset and the high bit at place.offset + 8, in the same bit position. Low
    // bit 0 and high bit 1 give index 2.
    uint32_t Value(const test::PixelPlace& place) const {
        return ((game.image.ReadRomByte(place.offset) >> place.bit) & 1) |
               (((game.image.ReadRomByte(place.offset + 8) >> place.bit) & 1) << 1);
    }

    GameData game;
};

TEST_F(GraphicsExportTest, ABankIsItsGroupsSixteenToARowAsTheTileAllocationPageReadsThem) {
    TileAllocationEditor editor(game);
    for (uint32_t bank = 0; bank < 2; ++bank) {
        const GraphicsSheet sheet(game, Kind::BackgroundBank, bank);
        ASSERT_EQ(sheet.Problem(), "");
        ASSERT_EQ(sheet.Width(), 256);
        ASSERT_EQ(sheet.Height(), 256);
        const std::vector<uint8_t> indices = GraphicsExport::Indices(game, sheet);
        const uint32_t fileBank = game.module.startGfxBg + bank;
        for (uint32_t y = 0; y < 256; ++y) {
            for (uint32_t x = 0; x < 256; ++x) {
                // Pixel (37, 201) lies in group 16 x 12 + 2 = 194, at row 9 and column 5. A group
                // takes 64 bytes, so the 256 groups fill the 0x4000 bytes of a bank; the 16 added
                // to the offset below skips the file header.
                const uint32_t group = 16 * (y / 16) + x / 16;
                // ASSERT ends the test at the first wrong pixel, where EXPECT could print
                // thousands of failures.
                ASSERT_EQ(indices[256 * y + x],
                          editor.GroupPixel(fileBank * 0x4000 + 64 * group + 16, y % 16, x % 16))
                    << "bank " << bank << " pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(GraphicsExportTest, TheRoomsSlotsAreShownAsLoadedMirroredSlotsMirrored) {
    const GraphicsSheet sheet(game, Kind::RoomSlots);
    ASSERT_EQ(sheet.Width(), 128);
    ASSERT_EQ(sheet.Height(), 128);
    EXPECT_EQ(sheet.MirroredSlots(), std::vector<uint32_t>{test::kMirroredSlot});
    const std::vector<uint8_t> indices = GraphicsExport::Indices(game, sheet);
    // The background pattern table as loaded: slot s is tiles 4s to 4s + 3.
    for (uint32_t y = 0; y < 128; ++y) {
        for (uint32_t x = 0; x < 128; ++x) {
            // Pixel (37, 20) is in slot 8 x 1 + 2 = 10, at row 4 and column 5.
            const uint32_t slot = 8 * (y / 16) + x / 16;
            const uint32_t r = y % 16;
            const uint32_t c = x % 16;
            // The four tiles of a slot run down before they run right: top left, bottom left, top
            // right, bottom right. Slot 10 at row 4, column 5 is tile 40; at column 8 it would be
            // tile 42.
            const uint8_t* tile =
                game.PatternMemory.data() + 0x1000 + 16 * (4 * slot + 2 * (c / 8) + r / 8);
            // Bit 7 is a tile's leftmost pixel, so column 5 is bit 2.
            const uint32_t bit = 7 - c % 8;
            const uint32_t loaded =
                ((tile[r % 8] >> bit) & 1) | (((tile[8 + r % 8] >> bit) & 1) << 1);
            ASSERT_EQ(indices[128 * y + x], loaded) << "pixel (" << x << ", " << y << ")";
        }
    }
    // The mirrored slot is its group's columns in reverse.
    TileAllocationEditor editor(game);
    const uint32_t group = editor.SourceOffset(test::kMirroredSlot);
    // This works because slot 2 is in the top row of slots: its row 5 is row 5 of the picture and
    // its left edge is x = 32.
    for (uint32_t c = 0; c < 16; ++c) {
        EXPECT_EQ(indices[128 * 5 + 16 * test::kMirroredSlot + c],
                  editor.GroupPixel(group, 5, 15 - c));
    }
}

TEST_F(GraphicsExportTest, TheSpriteBankIsItsTilesSixteenToARow) {
    const GraphicsSheet sheet(game, Kind::SpriteBank);
    ASSERT_EQ(sheet.Problem(), "");
    ASSERT_EQ(sheet.Width(), 128);
    // Sixteen tiles across and 64 down are 1024 tiles of 16 bytes, one whole 16 KB bank.
    ASSERT_EQ(sheet.Height(), 512);
    const std::vector<uint8_t> indices = GraphicsExport::Indices(game, sheet);
    for (uint32_t y = 0; y < 512; ++y) {
        for (uint32_t x = 0; x < 128; ++x) {
            ASSERT_EQ(indices[128 * y + x],
                      Value(test::SpritePlace(game.module.startGfxType2, x, y)))
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(GraphicsExportTest, PalettesAreTheNeutralOneOrTheRoomsSubPalettesAsDrawn) {
    const PaletteRecord record(game);
    struct Case {
        int choice;
        std::array<uint32_t, 4> colours;
        std::string name;
        std::string text;
    };
    const auto nes = [this](uint32_t value) {
        return PaletteRecord::NesColour(game, static_cast<uint8_t>(value));
    };
    // Choices from 4 on are sprite sub-palettes, so choice 5 is sprite sub-palette 1. Its numbers
    // 21 to 24 are decimal here but hexadecimal in the text: 15 16 17 18.
    const std::vector<Case> cases = {
        {GraphicsPalette::kNeutral, game.resources.colours.NeutralTilePalette,
         "the neutral tile palette", "Neutral tile palette"},
        {1,
         {nes(0x30), nes(0x10), nes(0x20), nes(0x10)},
         "background sub-palette 1 of Room 0x00 (0)",
         "Background sub-palette 1 (30 10 20 10)"},
        {5,
         {nes(21), nes(22), nes(23), nes(24)},
         "sprite sub-palette 1 of Room 0x00 (0)",
         "Sprite sub-palette 1 (15 16 17 18)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GraphicsPalette palette(game, c.choice);
        EXPECT_EQ(palette.Colours(), c.colours);
        EXPECT_EQ(palette.Name(), c.name);
        EXPECT_EQ(GraphicsPalette::ChoiceText(game, c.choice), c.text);
        const PngPicture picture =
            GraphicsExport::Picture(game, GraphicsSheet(game, Kind::BackgroundBank, 1), palette);
        EXPECT_EQ(picture.palette, std::vector<uint32_t>(c.colours.begin(), c.colours.end()));
    }
    // Colours 1 and 3 of background sub-palette 1 are one colour.
    EXPECT_EQ(GraphicsPalette(game, 1).IndicesOf(nes(0x10)), 0b1010u);
    // The result is a mask with bit i set for index i, so 0b1010 above means indices 1 and 3, and
    // 0 means that the palette lacks the colour.
    EXPECT_EQ(GraphicsPalette(game, 1).IndicesOf(0x123456), 0u);
}

TEST_F(GraphicsExportTest, ThePngSaysWhatItShowsAndWhichSlotsAreMirrored) {
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    std::vector<uint8_t> png;
    std::string error;
    const GraphicsSheet slots(game, Kind::RoomSlots);
    ASSERT_TRUE(GraphicsExport::Encode(game, slots, neutral, png, error)) << error;
    PngPicture read;
    ASSERT_TRUE(PngFile::Decode(png.data(), png.size(), read, error)) << error;
    EXPECT_TRUE(read.indexed);
    EXPECT_EQ(read.indices, GraphicsExport::Indices(game, slots));
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Title", "Fenmap graphics: the 64 loaded slots of Room 0x00 (0) Room 0"},
        {"Comment",
         "The 64 background tile slots as loaded, slot s at column s mod 8 and row s div 8. "
         "Pixel values are the colour indices 0 to 3, shown in the neutral tile palette. "
         "Mirrored slots, shown mirrored as loaded and written back unmirrored into their "
         "groups: 2."},
        {"Software", "Fenmap"}};
    EXPECT_EQ(read.texts, texts);

    test::MakeCurrent(game, 1);
    const std::vector<std::pair<std::string, std::string>> plain =
        GraphicsSheet(game, Kind::RoomSlots).Texts(neutral);
    // Entry 1 is the Comment, after the Title. Room 1 mirrors no slot, so the sentence listing
    // mirrored slots is replaced.
    EXPECT_NE(plain[1].second.find(" No slot is mirrored."), std::string::npos);
}

TEST_F(GraphicsExportTest, BanksTheGameOrTheImageDoesNotHaveAreRefused) {
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    struct Case {
        const char* name;
        uint32_t bgTileBanks;
        uint32_t startGfxType2;
        Kind kind;
        uint32_t bank;
        std::string problem;
    };
    // The image holds a 16-byte header and eight 16 KB banks, 0 to 7. Background banks start at
    // bank 6, so background bank 2 is 16 KB bank 8 and would end at 9 x 0x4000 + 0x10 = 0x24010.
    // That is true in the first case as well, but there the game's number of banks is what gets
    // reported.
    const std::vector<Case> cases = {
        {"no such bank", 2, 5, Kind::BackgroundBank, 2,
         "There is no background bank 2: the game has 2 (0 to 1)."},
        {"bank past the image", 3, 5, Kind::BackgroundBank, 2,
         "Background bank 2 (16 KB bank 8) lies outside the image: it would end at file offset "
         "$24010, but the image has $20010 bytes."},
        {"sprite bank past the image", 2, 8, Kind::SpriteBank, 0,
         "The sprite bank (16 KB bank 8) lies outside the image: it would end at file offset "
         "$24010, but the image has $20010 bytes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.module.bgTileBanks = c.bgTileBanks;
        game.module.startGfxType2 = c.startGfxType2;
        const GraphicsSheet sheet(game, c.kind, c.bank);
        EXPECT_EQ(sheet.Problem(), c.problem);
        std::vector<uint8_t> png;
        std::string error;
        EXPECT_FALSE(GraphicsExport::Encode(game, sheet, neutral, png, error));
        EXPECT_EQ(error, c.problem);
        EXPECT_TRUE(png.empty());
    }
}

}  // namespace
}  // namespace fenmap
