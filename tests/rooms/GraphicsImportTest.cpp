/*
 * Tests writing an edited picture of tile graphics back into the game's image. Prepare compares
 * the picture with what the sheet shows now and either accepts it or sets a Refusal text; Apply
 * then writes the changed tiles as one undo step, or nothing after a refusal. ChangedTiles,
 * SharingRooms and Summary are read once Prepare has run. An indexed picture that keeps the chosen
 * palette is read by its values, other pictures by their colours. The demo test checks that
 * unedited exports change no byte, the others make small edits in a built game.
 */
#include "rooms/GraphicsImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "core/ScriptedDialogs.h"
#include "core/SurfaceTools.h"
#include "rooms/GraphicsExport.h"
#include "rooms/GraphicsTestGame.h"
#include "support/GameFolder.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

using Kind = GraphicsSheet::Kind;

// The byte offsets where two images differ.
std::vector<uint32_t> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Only the common length is compared, so extra bytes at the end of the longer image are not
    // reported.
    std::vector<uint32_t> offsets;
    for (uint32_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            offsets.push_back(i);
        }
    }
    return offsets;
}

// Exports the sheet, reads the PNG back (as an indexed picture, or as RGB
// when asked) and imports it: the count of changed tiles, or -1 when refused.
int RoundTrip(GameData& game, const GraphicsSheet& sheet, const GraphicsPalette& palette,
              bool rgb) {
    std::vector<uint8_t> png;
    std::string error;
    const PngPicture exported = GraphicsExport::Picture(game, sheet, palette);
    // Writing colours instead of indices leaves the palette out of the PNG, so the import has to
    // find each index from its colour.
    if (rgb) {
        SurfaceBuffer surface;
        CommonTools::CreateSurfaceBuffer(surface, exported.height, exported.width);
        for (size_t i = 0; i < exported.indices.size(); ++i) {
            surface.surface.pixels[i] = exported.palette[exported.indices[i]];
        }
        EXPECT_TRUE(PngFile::Encode(surface.surface, png, error)) << error;
    } else {
        EXPECT_TRUE(GraphicsExport::Encode(game, sheet, palette, png, error)) << error;
    }
    PngPicture read;
    EXPECT_TRUE(PngFile::Decode(png.data(), png.size(), read, error)) << error;
    // Makes sure the PNG took the intended path; an RGB export that came back indexed would not
    // test the lookup by colour.
    EXPECT_EQ(read.indexed, !rgb);
    GraphicsImport import(game, sheet, palette);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a refusal is recorded as a
    // failure and returned as -1, which no caller accepts.
    if (!import.Prepare(read)) {
        ADD_FAILURE() << import.Refusal();
        return -1;
    }
    import.Apply();
    return static_cast<int>(import.ChangedTiles());
}

TEST(GraphicsImportDemoTest, EveryBankTheSpriteBankAndEveryRoomsSlotsComeBackByteIdentical) {
    GameData game;
    ScriptedDialogs dialogs;
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    // Kept from before the first import, so that a wrong byte written by any of the round trips
    // shows up at the end with its offset.
    const std::vector<uint8_t> original = game.image.bytes;
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    // With no banks the loop below would pass without testing anything.
    ASSERT_GT(game.module.bgTileBanks, 0u);
    for (uint32_t bank = 0; bank < game.module.bgTileBanks; ++bank) {
        SCOPED_TRACE("bank " + std::to_string(bank));
        const GraphicsSheet sheet(game, Kind::BackgroundBank, bank);
        EXPECT_EQ(RoundTrip(game, sheet, neutral, false), 0);
        EXPECT_EQ(RoundTrip(game, sheet, neutral, true), 0);
    }
    // The sprite bank in the Room's sprite colours, whose colour 0 may be one
    // of the others: an unchanged pixel keeps its index.
    EXPECT_EQ(RoundTrip(game, GraphicsSheet(game, Kind::SpriteBank), neutral, false), 0);
    EXPECT_EQ(
        RoundTrip(game, GraphicsSheet(game, Kind::SpriteBank), GraphicsPalette(game, 4), true), 0);
    size_t mirrored = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        SCOPED_TRACE("Room " + std::to_string(room));
        game.currentRoom = static_cast<uint8_t>(room);
        // The slots sheet shows the current Room, so the Room is selected before the sheet is
        // built.
        game.SelectRoom();
        const GraphicsSheet sheet(game, Kind::RoomSlots);
        mirrored += sheet.MirroredSlots().size();
        EXPECT_EQ(RoundTrip(game, sheet, neutral, false), 0);
        // These are the Room's background sub-palettes. Where one repeats a colour, the RGB
        // picture alone cannot tell the indices apart, and still no tile may change.
        for (int palette = 0; palette < 4; ++palette) {
            EXPECT_EQ(RoundTrip(game, sheet, GraphicsPalette(game, palette), true), 0);
        }
    }
    // The demo mirrors slots, so the round trip went through mirroring too.
    EXPECT_GT(mirrored, 0u);
    EXPECT_EQ(Differences(game.image.bytes, original), std::vector<uint32_t>{});
}

class GraphicsImportTest : public ::testing::Test {
  protected:
    void SetUp() override { test::BuildGraphicsRooms(game); }

    // The sheet's picture with the pixels given changed to new values.
    PngPicture Changed(const GraphicsSheet& sheet, const GraphicsPalette& palette,
                       const std::vector<std::pair<size_t, uint8_t>>& pixels) const {
        // Each pair is a pixel's place in the picture, counted row by row, and its new value. The
        // game's image is not touched; only the returned picture differs.
        PngPicture picture = GraphicsExport::Picture(game, sheet, palette);
        for (const auto& [index, value] : pixels) {
            picture.indices[index] = value;
        }
        return picture;
    }
    size_t Index(const GraphicsSheet& sheet, int32_t x, int32_t y) const {
        // In a sheet 128 pixels wide, (53, 4) is 4 x 128 + 53 = 565.
        return static_cast<size_t>(y) * sheet.Width() + x;
    }

    GameData game;
};

TEST_F(GraphicsImportTest, OnePixelChangedChangesExactlyItsTwoPlaneBits) {
    TileAllocationEditor editor(game);
    // x and y give the pixel in the sheet; place says where its bits must turn up in the image, as
    // the low plane's byte offset and a bit number.
    struct Case {
        const char* name;
        Kind kind;
        uint32_t bank;
        int palette;
        bool rgb;
        uint32_t x;
        uint32_t y;
        test::PixelPlace place;
    };
    const uint32_t bg = game.module.startGfxBg;
    const uint32_t sprites = game.module.startGfxType2;
    // Pixels (255, 255) and (0, 511) lie in the last row of their banks, where a wrong offset
    // would leave the bank. In the slots sheet, (25, 30) is slot 8 x 1 + 1 = 9 at row 14, column
    // 9, and (35, 11) is slot 2 at row 11, column 3.
    const std::vector<Case> cases = {
        {"bank 0, indexed", Kind::BackgroundBank, 0, -1, false, 37, 201,
         test::BankPlace(bg, 37, 201)},
        {"bank 1, RGB", Kind::BackgroundBank, 1, -1, true, 255, 255,
         test::BankPlace(bg + 1, 255, 255)},
        {"sprite bank, indexed", Kind::SpriteBank, 0, 4, false, 77, 300,
         test::SpritePlace(sprites, 77, 300)},
        {"sprite bank, RGB", Kind::SpriteBank, 0, 4, true, 0, 511,
         test::SpritePlace(sprites, 0, 511)},
        {"slot 9, indexed", Kind::RoomSlots, 0, -1, false, 16 + 9, 16 + 14,
         test::SlotPlace(editor, 16 + 9, 16 + 14)},
        // The mirrored slot's pixel in column 3 is its group's column 12.
        {"mirrored slot 2, RGB", Kind::RoomSlots, 0, -1, true, 32 + 3, 11,
         test::GroupPlace(editor.SourceOffset(test::kMirroredSlot), 11, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has changed the image, so each case starts again from the saved bytes.
        game.image.bytes = game.image.SavedBytes();
        const std::vector<uint8_t> before = game.image.bytes;
        const GraphicsSheet sheet(game, c.kind, c.bank);
        const GraphicsPalette palette(game, c.palette);
        const size_t index = Index(sheet, static_cast<int32_t>(c.x), static_cast<int32_t>(c.y));
        PngPicture picture = GraphicsExport::Picture(game, sheet, palette);
        const uint8_t old = picture.indices[index];
        // Flipping both bits of the index (0 and 3 change places, as do 1 and 2) makes both plane
        // bytes change. A new value differing in one bit would leave one of the two expected
        // offsets unchanged.
        picture.indices[index] = static_cast<uint8_t>(old ^ 3);
        if (c.rgb) {
            picture = test::InColours(picture);
        }
        GraphicsImport import(game, sheet, palette);
        ASSERT_TRUE(import.Prepare(picture)) << import.Refusal();
        EXPECT_EQ(import.ChangedTiles(), 1u);
        import.Apply();
        const std::vector<uint32_t> expected = {c.place.offset, c.place.offset + 8};
        ASSERT_EQ(Differences(before, game.image.bytes), expected);
        for (uint32_t offset : expected) {
            // The exclusive or leaves just the changed bits. It must be the one bit of this pixel,
            // so its seven neighbours in the tile row stay as they were.
            EXPECT_EQ(before[offset] ^ game.image.bytes[offset], 1u << c.place.bit);
        }
    }
}

// A group shown by several slots has several copies in the picture. A copy that still matches the
// game does not count against one that was changed, but changed copies have to agree.
TEST_F(GraphicsImportTest, TwoSlotsShowingOneGroupTakeTheCopyThatChanged) {
    const GraphicsSheet sheet(game, Kind::RoomSlots);
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    // Slots 3 and 10 both show group 3; pixel (4, 5) of the group is at
    // (53, 4) in slot 3 and at (37, 20) in slot 10.
    const size_t inSlot3 = Index(sheet, 53, 4);
    const size_t inSlot10 = Index(sheet, 37, 20);
    const uint8_t old = GraphicsExport::Indices(game, sheet)[inSlot3];
    ASSERT_EQ(GraphicsExport::Indices(game, sheet)[inSlot10], old);
    // Group 3 starts 64 x 3 = 192 bytes into bank 0, after the 16 bytes of file header.
    const test::PixelPlace place =
        test::GroupPlace((game.module.startGfxBg) * 0x4000 + 64 * 3 + 16, 4, 5);

    struct Case {
        const char* name;
        std::vector<std::pair<size_t, uint8_t>> pixels;
        bool accepted;
    };
    // In the last case one copy flips the low bit and the other the high bit. The edits touch
    // different planes but are not merged: if old is 0 the copies become 1 and 2, which is a
    // conflict, and the picture is refused.
    const std::vector<Case> cases = {
        {"one copy changed", {{inSlot10, static_cast<uint8_t>(old ^ 3)}}, true},
        {"both changed alike",
         {{inSlot3, static_cast<uint8_t>(old ^ 3)}, {inSlot10, static_cast<uint8_t>(old ^ 3)}},
         true},
        {"changed differently",
         {{inSlot3, static_cast<uint8_t>(old ^ 1)}, {inSlot10, static_cast<uint8_t>(old ^ 2)}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.image.bytes = game.image.SavedBytes();
        GraphicsImport import(game, sheet, neutral);
        ASSERT_EQ(import.Prepare(Changed(sheet, neutral, c.pixels)), c.accepted);
        if (!c.accepted) {
            // The conflict counts as 1 pixel, although two pixels of the picture take part in it.
            EXPECT_EQ(import.Refusal(),
                      "Pixel (53, 4) and pixel (37, 20) show the same pixel of one tile group "
                      "(slots 3 and 10) but were changed to different colours; 1 pixel was "
                      "changed differently in shared groups.");
            EXPECT_EQ(import.ChangedTiles(), 0u);
            continue;
        }
        import.Apply();
        const std::vector<uint32_t> expected = {place.offset, place.offset + 8};
        EXPECT_EQ(Differences(game.image.SavedBytes(), game.image.bytes), expected);
    }
}

TEST_F(GraphicsImportTest, RefusalsNameTheFirstOffendingPixelAndTheCountAndChangeNothing) {
    TileAllocationEditor editor(game);
    const GraphicsSheet slots(game, Kind::RoomSlots);
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    const GraphicsPalette repeating(game, 1);  // colours 1 and 3 are one colour
    const PngPicture plain = GraphicsExport::Picture(game, slots, neutral);

    // The indices are cut to 128 x 127 as well, so that the size is the only thing wrong.
    PngPicture small = plain;
    small.height = 127;
    small.indices.resize(128 * 127);
    PngPicture values = plain;
    // 257 = 2 x 128 + 1 is in row 2 and 5 is in row 0, so the message must name the value 4,
    // although 9 is set first, and count both.
    values.indices[257] = 9;  // (1, 2)
    values.indices[5] = 4;    // (5, 0), first in reading order
    PngPicture colours = test::InColours(plain);
    // Places 131 and 12800 are pixels (3, 1) and (0, 100): the first is named, and the count is 2.
    colours.colours[128 * 1 + 3] = 0x123456;
    colours.colours[128 * 100] = 0x123456;
    PngPicture inexact = test::InColours(plain);
    inexact.colours[0] = PngPicture::kInexactColour;
    // A pixel of index 0 or 2 given the colour of indices 1 and 3.
    PngPicture ambiguous = test::InColours(GraphicsExport::Picture(game, slots, repeating));
    size_t first = 0;
    // Looks for a pixel that would need a new index. One that already has 1 or 3 would count as
    // unchanged and keep its index, so nothing would be refused. The indices do not depend on the
    // palette, so plain can be searched for the other picture too.
    while (plain.indices[first] == 1 || plain.indices[first] == 3) {
        ++first;
    }
    ambiguous.colours[first] = repeating.Colours()[1];
    // Slot 4's group lies in bank offset 2, past the end of the image.
    PngPicture outside = plain;
    // Place 64 is pixel (64, 0), the top left corner of slot 4. The pixel has to change, because a
    // tile outside the image is no obstacle while nothing would be written to it.
    outside.indices[64] ^= 3;

    struct Case {
        const char* name;
        PngPicture picture;
        const GraphicsPalette* palette;
        std::string refusal;
    };
    const std::string neutralColours = "(#000000, #F0F0F0, #909090, #404040)";
    const std::vector<Case> cases = {
        {"size", small, &neutral,
         "The picture is 128 x 127 pixels, but the 64 loaded slots of Room 0x00 (0) Room 0 is "
         "128 x 128."},
        {"value", values, &neutral,
         "Pixel (5, 0) has the value 4, but only 0 to 3 are colour indices; 2 pixels have values "
         "above 3."},
        {"colour", colours, &neutral,
         "Pixel (3, 1) has the colour #123456, which is not in the neutral tile palette " +
             neutralColours + "; 2 pixels have colours outside it."},
        {"16-bit colour", inexact, &neutral,
         "Pixel (0, 0) has a 16-bit colour that no 8-bit colour gives exactly, which is not in "
         "the neutral tile palette " +
             neutralColours + "; 1 pixel has colours outside it."},
        {"colour held twice", ambiguous, &repeating,
         "Pixel (" + std::to_string(first % 128) + ", " + std::to_string(first / 128) +
             ") was changed to a colour that background sub-palette 1 of Room 0x00 (0) holds at "
             "indices 1 and 3, so its index is not known; 1 pixel was changed to such a colour. "
             "Import an indexed PNG that keeps the exported palette, or choose a palette without "
             "repeated colours."},
        {"outside the image", outside, &neutral,
         "The tile at pixel (64, 0) would change bytes outside the image (file offset $" +
             CommonTools::ToHexText(static_cast<int32_t>(editor.SourceOffset(4))) + ")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsImport import(game, slots, *c.palette);
        EXPECT_FALSE(import.Prepare(c.picture));
        EXPECT_EQ(import.Refusal(), c.refusal);
        // A refusal leaves no changed tiles, so Apply, called here all the same, must keep the
        // image as saved.
        EXPECT_EQ(import.ChangedTiles(), 0u);
        import.Apply();
        EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
    }

    // The picture is 128 x 128 and a bank 256 x 256, but the missing bank is reported and not the
    // size: the sheet's own problem comes first.
    GraphicsImport noBank(game, GraphicsSheet(game, Kind::BackgroundBank, 5), neutral);
    EXPECT_FALSE(noBank.Prepare(plain));
    EXPECT_EQ(noBank.Refusal(), "There is no background bank 5: the game has 2 (0 to 1).");
}

// Outside programs (ImageMagick among them) sort an indexed picture's palette
// and add to it when they write it: its values are then no longer the colour
// indices, and its colours are read instead.
TEST_F(GraphicsImportTest, AnIndexedPictureWhosePaletteWasResortedIsReadByItsColours) {
    const GraphicsSheet bank(game, Kind::BackgroundBank, 0);
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    const size_t index = Index(bank, 200, 19);
    const test::PixelPlace place = test::BankPlace(game.module.startGfxBg, 200, 19);
    PngPicture picture = GraphicsExport::Picture(game, bank, neutral);
    const uint8_t old = picture.indices[index];
    picture.indices[index] = static_cast<uint8_t>(old ^ 3);
    // Entries in the order of their brightness, white added at the end.
    const std::vector<uint8_t> order = {0, 3, 2, 1};  // new entry of each index
    // After sorting, entry 1 is #404040 and entry 3 is #F0F0F0, the reverse of the neutral
    // palette. The values are still 0 to 3, so only the palette shows that they are no longer
    // colour indices. Taking them as such would swap 1 and 3 all over the bank, where just the one
    // edited pixel may change.
    PngPicture sorted = picture;
    sorted.palette = {0x000000, 0x404040, 0x909090, 0xF0F0F0, 0xFFFFFF};
    for (uint8_t& value : sorted.indices) {
        value = order[value];
    }
    GraphicsImport import(game, bank, neutral);
    ASSERT_TRUE(import.Prepare(sorted)) << import.Refusal();
    import.Apply();
    const std::vector<uint32_t> expected = {place.offset, place.offset + 8};
    EXPECT_EQ(Differences(game.image.SavedBytes(), game.image.bytes), expected);

    // A palette given another colour is no longer the palette chosen.
    game.image.bytes = game.image.SavedBytes();
    PngPicture recoloured = picture;
    recoloured.palette[2] = 0x123456;
    // Every pixel of value 2 now has a colour outside the palette. The message must give the first
    // of them in reading order and their number.
    size_t first = 0;
    while (recoloured.indices[first] != 2) {
        ++first;
    }
    const size_t twos = static_cast<size_t>(
        std::count(recoloured.indices.begin(), recoloured.indices.end(), uint8_t{2}));
    GraphicsImport refused(game, bank, neutral);
    EXPECT_FALSE(refused.Prepare(recoloured));
    EXPECT_EQ(refused.Refusal(),
              "Pixel (" + std::to_string(first % 256) + ", " + std::to_string(first / 256) +
                  ") has the colour #123456, which is not in the neutral tile palette (#000000, "
                  "#F0F0F0, #909090, #404040); " +
                  std::to_string(twos) +
                  " pixels have colours outside it. The picture's palette is not the one "
                  "exported, so its colours were read.");
    EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
}

TEST_F(GraphicsImportTest, AnUnchangedPixelKeepsItsIndexWhenItsColourIsHeldTwice) {
    const GraphicsSheet slots(game, Kind::RoomSlots);
    // Background sub-palette 1 has one colour at indices 1 and 3, which look the same in an RGB
    // picture. The index the pixel has now decides: as its colour still fits, it is kept and no
    // tile changes.
    EXPECT_EQ(RoundTrip(game, slots, GraphicsPalette(game, 1), true), 0);
    EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
}

TEST_F(GraphicsImportTest, TheRoomsThatLoadAChangedGroupAreNamed) {
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    const GraphicsSheet slots(game, Kind::RoomSlots);
    // Pixel (50, 3) is in slot 3, and (65, 41) is in slot 8 x 2 + 4 = 20 at row 9, column 1. Room
    // 0 is the current Room and so is not in its own lists.
    struct Case {
        const char* name;
        int32_t x;
        int32_t y;
        std::vector<uint32_t> rooms;
    };
    // Group 3 of bank 0 is Room 1's slot 7 too; Room 2 shares Room 0's
    // record; Room 3 loads only bank 1's groups 0x80 on.
    const std::vector<Case> cases = {
        {"group 3", 48 + 2, 3, {1, 2}},
        {"group 20", 64 + 1, 32 + 9, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t index = Index(slots, c.x, c.y);
        const uint8_t old = GraphicsExport::Indices(game, slots)[index];
        GraphicsImport import(game, slots, neutral);
        ASSERT_TRUE(
            import.Prepare(Changed(slots, neutral, {{index, static_cast<uint8_t>(old ^ 1)}})));
        // The Rooms are known after Prepare, before anything is written. Nothing is applied here,
        // so both cases start from the same image.
        EXPECT_EQ(import.SharingRooms(), c.rooms);
    }
    // Room 3's groups are its own.
    test::MakeCurrent(game, 3);
    const GraphicsSheet own(game, Kind::RoomSlots);
    GraphicsImport alone(game, own, neutral);
    const uint8_t old = GraphicsExport::Indices(game, own)[Index(own, 100, 100)];
    ASSERT_TRUE(alone.Prepare(
        Changed(own, neutral, {{Index(own, 100, 100), static_cast<uint8_t>(old ^ 2)}})));
    EXPECT_EQ(alone.ChangedTiles(), 1u);
    EXPECT_EQ(alone.SharingRooms(), std::vector<uint32_t>{});
    // The last argument limits how many Rooms are named; the others are only counted, here 3 - 2 =
    // 1.
    EXPECT_EQ(GraphicsImport::RoomList(game, {1, 2, 3}, 2),
              "Room 0x01 (1) Room 1\nRoom 0x02 (2) Room 2\nand 1 more");
    // A whole bank is chosen as a whole: nobody is asked about it.
    const GraphicsSheet bank(game, Kind::BackgroundBank, 0);
    GraphicsImport whole(game, bank, neutral);
    // Both pixels lie in group 3, which Rooms 1 and 2 load as well, yet for a bank sheet no Room
    // is listed.
    ASSERT_TRUE(
        whole.Prepare(Changed(bank, neutral, {{Index(bank, 50, 3), 3}, {Index(bank, 51, 3), 0}})));
    EXPECT_EQ(whole.SharingRooms(), std::vector<uint32_t>{});
}

TEST_F(GraphicsImportTest, AnImportIsOneUndoStepAndReloadsThePatternMemory) {
    const GraphicsSheet slots(game, Kind::RoomSlots);
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    // Two tiles of slot 9 change, in two different groups' tiles.
    const size_t a = Index(slots, 16 + 1, 16 + 1);
    // Pixel (17, 17) is row 1, column 1 of slot 9, in its top left tile; (28, 28) is row 12,
    // column 12, in its bottom right tile. ChangedTiles counts 8 x 8 tiles and not slots, so it
    // gives 2.
    const size_t b = Index(slots, 16 + 12, 16 + 12);
    const std::vector<uint8_t> plain = GraphicsExport::Indices(game, slots);
    // Slot 9 takes the 64 bytes from 0x1000 + 64 x 9 in the background pattern table. Each call
    // copies them afresh, so the contents before and after Apply can be compared.
    const auto slotPatterns = [this] {
        return std::vector<uint8_t>(game.PatternMemory.begin() + 0x1000 + 64 * 9,
                                    game.PatternMemory.begin() + 0x1000 + 64 * 10);
    };
    const std::vector<uint8_t> before = slotPatterns();
    game.image.BeginEdit("Edit");
    // Counted before the import. Afterwards there must be one step more, not one for each tile,
    // and a single Undo must restore both tiles.
    const size_t steps = game.image.journal.UndoCount();
    GraphicsImport import(game, slots, neutral);
    ASSERT_TRUE(import.Prepare(Changed(
        slots, neutral,
        {{a, static_cast<uint8_t>(plain[a] ^ 2)}, {b, static_cast<uint8_t>(plain[b] ^ 1)}})));
    EXPECT_EQ(import.ChangedTiles(), 2u);
    EXPECT_EQ(import.Summary(),
              "Imported 2 changed tiles into the 64 loaded slots of Room 0x00 (0) Room 0.");
    import.Apply();
    EXPECT_NE(slotPatterns(), before);
    // Apply has to leave the whole pattern memory as a rebuild from the image makes it, or the
    // screen and the image would disagree.
    const auto patterns = game.PatternMemory;
    game.RebuildPatternMemory();
    EXPECT_EQ(game.PatternMemory, patterns);

    game.image.BeginEdit("Edit");
    EXPECT_EQ(game.image.journal.UndoCount(), steps + 1);
    EXPECT_EQ(game.image.journal.UndoName(), GraphicsImport::kStepName);
    ASSERT_TRUE(game.image.Undo());
    EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
}

TEST_F(GraphicsImportTest, AFileIsReadWithItsSizeCheckedAndItsFailureNamed) {
    const std::string dir = test::MakeTempDir("graphics-import-file");
    const GraphicsSheet bank(game, Kind::BackgroundBank, 1);
    const GraphicsSheet slots(game, Kind::RoomSlots);
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    std::string error;
    ASSERT_TRUE(GraphicsExport::Write(game, slots, neutral, dir + "/slots.png", error)) << error;

    GraphicsImport same(game, slots, neutral);
    // A picture without changes is accepted and not refused; the Summary is what says that nothing
    // changed.
    EXPECT_TRUE(same.PrepareFile(dir + "/slots.png")) << same.Refusal();
    EXPECT_EQ(same.Summary(),
              "The picture matches the 64 loaded slots of Room 0x00 (0) Room 0: nothing was "
              "changed.");
    GraphicsImport other(game, bank, neutral);
    // The same file does not fit another kind of sheet: the slots are 128 x 128, a bank is 256 x
    // 256. Background bank 1 is 16 KB bank 7 because the test game's background banks start at 6.
    EXPECT_FALSE(other.PrepareFile(dir + "/slots.png"));
    EXPECT_EQ(other.Refusal(),
              "The picture is 128 x 128 pixels, but background bank 1 (16 KB bank 7) is 256 x "
              "256.");
    GraphicsImport missing(game, slots, neutral);
    EXPECT_FALSE(missing.PrepareFile(dir + "/none.png"));
    EXPECT_EQ(missing.Refusal().substr(0, missing.Refusal().find('\n')),
              "Failed to read the file " + dir + "/none.png.");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fenmap
