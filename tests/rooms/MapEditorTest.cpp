#include "rooms/MapEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Resampler.h"
#include "core/RomFileCommands.h"
#include "core/SurfaceTools.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapEditTestGame.h"
#include "rooms/PaletteRecord.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/ScreenRenderer.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

using test::DisplayOf;
using test::ScreenAt;

// The pixels of a surface, for comparisons.
std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

class MapEditorTest : public ::testing::Test {
  protected:
    void Show() {
        editor.InitPage();
        ASSERT_TRUE(editor.ShowRoom());
    }
    // Left and right clicks in the middle of a tile of the main Room's map
    // (320 x 320 visible).
    void LeftAt(int32_t screenRow, int32_t screenColumn, int32_t tileRow, int32_t tileColumn) {
        const auto p = DisplayOf(320, 320, screenRow, screenColumn, tileRow, tileColumn);
        editor.LeftOnMap(p.x, p.y);
    }
    void RightAt(int32_t screenRow, int32_t screenColumn, int32_t tileRow, int32_t tileColumn) {
        const auto p = DisplayOf(320, 320, screenRow, screenColumn, tileRow, tileColumn);
        editor.RightOnMap(p.x, p.y);
    }
    // The chooser pick of cell (column, row) of the tile chooser (pitch 35).
    void PickTile(int32_t group) {
        editor.PickChooser(35 * (group % 8) + 10, 35 * (group / 8) + 10);
    }

    GameData game;
    test::CheckedDialogs dialogs;
    MapEditor editor{game};
};

TEST_F(MapEditorTest, ModeTextsAreEmptyUntilARoomWithLayoutIsShownThenFollowTheMode) {
    test::BuildEditRoom(game);
    editor.InitPage();
    EXPECT_EQ(editor.ChooserText(), "");
    EXPECT_EQ(editor.ModifyText(), "");
    EXPECT_EQ(editor.CopyText(), "");
    ASSERT_TRUE(editor.ShowRoom());
    struct Case {
        int32_t mode;
        const char* chooser;
        const char* modify;
        const char* copy;
    };
    const Case cases[] = {
        {0, "Left button : Select Tile with associated Palette and Physics.",
         "Left button : Modify Tile, Palette and Physics with selected TSA.",
         "Right button : Copy Tile."},
        {1, "Left button : Select Tile.", "Left button : Modify Tile.",
         "Right button : Copy Tile."},
        {2, "Left button : Select Palette.", "Left button : Modify Palette.",
         "Right button : Copy Palette."},
        {3, "Left button : Select Physics property.", "Left button : Modify Physics property.",
         "Right button : Copy Physics property."},
    };
    for (const Case& c : cases) {
        editor.SetMode(c.mode);
        EXPECT_EQ(editor.ChooserText(), c.chooser) << c.mode;
        EXPECT_EQ(editor.ModifyText(), c.modify) << c.mode;
        EXPECT_EQ(editor.CopyText(), c.copy) << c.mode;
        // Only the mode's own chooser has a picture.
        for (int32_t k = 0; k < MapEditor::kChooserCount; ++k) {
            const auto chooser = static_cast<MapEditor::Chooser>(k);
            EXPECT_EQ(editor.ChooserPicture(chooser).present,
                      chooser == MapEditor::ChooserOf(c.mode))
                << c.mode << " " << k;
        }
    }
    const auto& tiles = editor.ChooserPicture(MapEditor::kTileChooser);
    const auto& physics = editor.ChooserPicture(MapEditor::kPhysicsChooser);
    const auto& palettes = editor.ChooserPicture(MapEditor::kPaletteChooser);
    EXPECT_EQ(physics.image.surface.width, 282);
    EXPECT_EQ(physics.image.surface.height, 322);
    editor.SetMode(2);
    EXPECT_EQ(palettes.image.surface.width, 256);
    EXPECT_EQ(palettes.image.surface.height, 282);
    editor.SetMode(0);
    EXPECT_EQ(tiles.image.surface.width, 282);
    EXPECT_EQ(tiles.image.surface.height, 282);
}

TEST_F(MapEditorTest, EachModePaintsItsOwnPartOfTheTile) {
    struct Case {
        int32_t mode;
        TSA expected;
    };
    // Tile (3, 1) of screen 2 (map cell row 1, column 1) is quadrant (1, 1) of
    // the mixed block: tile 0x10, palette 0, physics 5. The choosers hold tile
    // group 9, palette 2 and physics 12; the selected TSA palette 3 and
    // physics 9 (copied from screen 1's block 3).
    const Case cases[] = {
        {0, {0x24, 3, 9}},
        {1, {0x24, 0, 5}},
        {2, {0x10, 2, 5}},
        {3, {0x10, 0, 12}},
    };
    for (const Case& c : cases) {
        test::BuildEditRoom(game);
        MapEditor fresh(game);
        fresh.InitPage();
        ASSERT_TRUE(fresh.ShowRoom());
        const auto block3 = DisplayOf(320, 320, 0, 1, 2, 2);
        fresh.RightOnMap(block3.x, block3.y);
        ASSERT_EQ(fresh.SelectedPalette(), 3);
        ASSERT_EQ(fresh.SelectedPhysics(), 9);
        fresh.Picker(MapEditor::kTileChooser).SelectIndex(9);
        fresh.Picker(MapEditor::kPaletteChooser).SelectIndex(2);
        fresh.Picker(MapEditor::kPhysicsChooser).SelectIndex(12);
        fresh.SetMode(c.mode);
        ASSERT_EQ(fresh.View().Screen(2).At(3, 1), (TSA{0x10, 0, 5}));
        const uint32_t mapRevision = fresh.MapPicture().revision;
        const auto p = DisplayOf(320, 320, 1, 1, 3, 1);
        fresh.LeftOnMap(p.x, p.y);
        EXPECT_EQ(fresh.View().Screen(2).At(3, 1), c.expected) << c.mode;
        EXPECT_EQ(fresh.View().Screen(2).At(3, 0), (TSA{0x0C, 3, 4})) << c.mode;
        EXPECT_TRUE(fresh.EditMark());
        EXPECT_EQ(fresh.Status(), "");
        EXPECT_NE(fresh.MapPicture().revision, mapRevision);
        // Nothing reaches the image before a conversion is written.
        EXPECT_FALSE(game.image.IsModified());
        // The count is that of the edited view.
        Tile32Conversion again;
        RoomMapConverter::ConvertRoomMapView(fresh.View(), again);
        EXPECT_EQ(fresh.CountText(), std::to_string(again.count));
    }
}

TEST_F(MapEditorTest, RightClickCopiesByModeAndTheNextPaintUsesTheCopy) {
    test::BuildEditRoom(game);
    Show();
    // Mode 0: group 1 of tile 0x04 with its palette 3 and physics 9 ...
    RightAt(0, 1, 2, 2);
    EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), 1);
    EXPECT_EQ(editor.SelectedPalette(), 3);
    EXPECT_EQ(editor.SelectedPhysics(), 9);
    EXPECT_EQ(editor.Status(), "");
    // ... painted elsewhere as tile 4 x group with that palette and physics.
    LeftAt(1, 1, 4, 3);
    EXPECT_EQ(editor.View().Screen(2).At(4, 3), (TSA{0x04, 3, 9}));

    // Mode 1 takes the group only; the selected TSA stays.
    editor.SetMode(1);
    RightAt(0, 1, 0, 0);  // tile 0x14, palette 2, physics 7
    EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), 5);
    EXPECT_EQ(editor.SelectedPalette(), 3);
    EXPECT_EQ(editor.SelectedPhysics(), 9);
    // Mode 2 the palette, mode 3 the physics.
    editor.SetMode(2);
    RightAt(0, 1, 0, 0);
    EXPECT_EQ(editor.Picker(MapEditor::kPaletteChooser).SelectedIndex(), 2);
    editor.SetMode(3);
    RightAt(0, 1, 0, 0);
    EXPECT_EQ(editor.Picker(MapEditor::kPhysicsChooser).SelectedIndex(), 7);
    // Switching modes kept every selection.
    editor.SetMode(0);
    EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), 5);
    EXPECT_EQ(editor.Picker(MapEditor::kPaletteChooser).SelectedIndex(), 2);
    // Copies change nothing of the map.
    EXPECT_EQ(editor.View().Screen(1).At(0, 0), (TSA{0x14, 2, 7}));
}

TEST_F(MapEditorTest, ScreenZeroIsRefusedForPaintingButNotForCopying) {
    test::BuildEditRoom(game);
    Show();
    editor.Picker(MapEditor::kTileChooser).SelectIndex(20);
    const uint32_t mapRevision = editor.MapPicture().revision;
    // Screen 0 lies at map cell (0, 0) and (1, 2).
    LeftAt(0, 0, 0, 0);
    EXPECT_EQ(editor.Status(), "Restricted from editing Screen 0.");
    EXPECT_EQ(editor.View().Screen(0).At(0, 0), (TSA{0x04, 1, 2}));
    EXPECT_FALSE(editor.EditMark());
    EXPECT_EQ(editor.MapPicture().revision, mapRevision);
    RightAt(0, 0, 0, 0);
    EXPECT_EQ(editor.Status(), "");
    EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), 1);
    EXPECT_EQ(editor.SelectedPalette(), 1);
    EXPECT_EQ(editor.SelectedPhysics(), 2);
}

TEST_F(MapEditorTest, CellsNamingNoScreenAreRefusedBothWays) {
    test::BuildEditRoom(game);
    Show();
    // Map cell (0, 3) names list index 7 of a list of three.
    editor.ScrollTo(false, 768);
    const auto p = DisplayOf(320, 320, 0, 0, 1, 1);
    editor.LeftOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
    EXPECT_FALSE(editor.EditMark());
    editor.Picker(MapEditor::kTileChooser).SelectIndex(30);
    editor.RightOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
    EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), 30);
}

TEST_F(MapEditorTest, LeftClickOnAValidCellClearsTheLastStatus) {
    test::BuildEditRoom(game);
    Show();
    LeftAt(0, 0, 0, 0);
    ASSERT_EQ(editor.Status(), "Restricted from editing Screen 0.");
    LeftAt(0, 1, 0, 0);
    EXPECT_EQ(editor.Status(), "");
}

TEST_F(MapEditorTest, ShowingARoomLeavesTheEditingStatusOfTheLastClick) {
    test::BuildEditRoom(game);
    Show();
    LeftAt(0, 0, 0, 0);
    ASSERT_EQ(editor.Status(), "Restricted from editing Screen 0.");
    // Only a click on the map changes the status: showing a Room, with or
    // without layout, does not.
    ASSERT_TRUE(editor.ShowRoom());
    EXPECT_EQ(editor.Status(), "Restricted from editing Screen 0.");
    test::BuildRoomWithoutLayout(game);
    ASSERT_FALSE(editor.ShowRoom());
    EXPECT_EQ(editor.Status(), "Restricted from editing Screen 0.");
}

TEST_F(MapEditorTest, TileChooserTakesTheFirstSeenPaletteAndPhysics) {
    test::BuildEditRoom(game);
    Show();
    struct Case {
        int32_t group;
        uint8_t palette;
        uint8_t physics;
    };
    // Group 1 is first seen in screen 0's mixed block (palette 1, physics 2),
    // before block 3 of screen 1 (3, 9); group 5 in screen 1; group 10 not at
    // all.
    const Case cases[] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 0, 5}, {5, 2, 7}, {10, 0, 0}};
    for (const Case& c : cases) {
        editor.SetMode(c.group % 2);  // the same in mode 0 and mode 1
        PickTile(c.group);
        EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), c.group);
        EXPECT_EQ(editor.SelectedPalette(), c.palette) << c.group;
        EXPECT_EQ(editor.SelectedPhysics(), c.physics) << c.group;
    }
    EXPECT_TRUE(editor.FirstSeen().entries[5].seen);
    EXPECT_FALSE(editor.FirstSeen().entries[10].seen);
}

TEST_F(MapEditorTest, ChooserCellsShowWhatTheModePaints) {
    test::BuildEditRoom(game);
    Show();
    const PaletteRecord palette(game);
    // Tile chooser, mode 0: cell 1 is tile 4 in its first-seen sub-palette 1,
    // scaled from 16 x 16 into the 33 x 33 slot at (37, 2).
    auto expectedCell = [&](const std::array<uint32_t, 4>& colours) {
        SurfaceBuffer cell;
        SurfaceBuffer slot;
        CommonTools::CreateSurfaceBuffer(cell, 16, 16);
        CommonTools::CreateSurfaceBuffer(slot, 33, 33);
        ScreenRenderer::DrawMetatile(game, cell.surface, 0, 0, 4, colours);
        Resampler::ResizeImage(slot.surface, cell.surface);
        return Pixels(slot.surface);
    };
    auto slotOf = [](const PixelSurface& picture, int32_t left, int32_t top) {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < 33; ++y) {
            for (int32_t x = 0; x < 33; ++x) {
                pixels.push_back(picture.At(left + x, top + y));
            }
        }
        return pixels;
    };
    const PixelSurface& tiles = editor.ChooserPicture(MapEditor::kTileChooser).image.surface;
    EXPECT_EQ(slotOf(tiles, 37, 2), expectedCell(palette.BackgroundColours(1)));
    editor.SetMode(1);
    EXPECT_EQ(slotOf(tiles, 37, 2), expectedCell(game.resources.colours.NeutralTilePalette));
    // The selection frame fills the gap around the selected cell 0.
    EXPECT_EQ(tiles.At(0, 0), CellGridPicker::kPlainFrameColour);
    EXPECT_EQ(tiles.At(35, 1), CellGridPicker::kPlainFrameColour);

    // Palette chooser: cell p shows bytes 4p to 4p + 3 as four squares.
    editor.SetMode(2);
    const PixelSurface& palettes = editor.ChooserPicture(MapEditor::kPaletteChooser).image.surface;
    for (uint32_t p = 0; p < 4; ++p) {
        for (uint32_t i = 0; i < 4; ++i) {
            // The middle of square i of slot p (244 x 63 at (6, 6 + 69p)).
            const int32_t x = 6 + static_cast<int32_t>(244 * (2 * i + 1) / 8);
            const int32_t y = 6 + 69 * static_cast<int32_t>(p) + 31;
            EXPECT_EQ(palettes.At(x, y), palette.Colour(4 * p + i)) << p << " " << i;
        }
    }
    // Physics chooser: cell k is icon k (24 x 16, scaled to 138 x 38).
    editor.SetMode(3);
    const PixelSurface& physics = editor.ChooserPicture(MapEditor::kPhysicsChooser).image.surface;
    EXPECT_EQ(physics.At(2 + 60, 2 + 20), test::kIconColourBase + 0);
    EXPECT_EQ(physics.At(142 + 60, 2 + 20), test::kIconColourBase + 1);
    EXPECT_EQ(physics.At(142 + 60, 2 + 7 * 40 + 20), test::kIconColourBase + 15);
}

TEST_F(MapEditorTest, ScrollPositionsAreMultiplesOfSixteen) {
    test::BuildEditRoom(game);
    Show();
    EXPECT_EQ(editor.MapWidth(), 1024);
    EXPECT_EQ(editor.MapHeight(), 480);
    EXPECT_EQ(editor.VisibleWidth(), 320);
    EXPECT_EQ(editor.VisibleHeight(), 320);
    editor.ScrollTo(false, 37);
    EXPECT_EQ(editor.ScrollX(), 32);
    editor.ScrollTo(true, 47);
    EXPECT_EQ(editor.ScrollY(), 32);
    // Locate counts the scroll offset in.
    const MapEditor::Cell cell = editor.Locate(0, 0);
    EXPECT_EQ(cell.mapX, 32);
    EXPECT_EQ(cell.mapY, 32);
    EXPECT_EQ(cell.tileColumn, 2u);
    EXPECT_EQ(cell.tileRow, 2u);
}

TEST_F(MapEditorTest, LocateStretchesTheVisiblePartOverTheDisplay) {
    test::BuildOneScreenRoom(game);
    Show();
    EXPECT_EQ(editor.VisibleWidth(), 256);
    EXPECT_EQ(editor.VisibleHeight(), 240);
    struct Case {
        int32_t dx;
        int32_t dy;
        int32_t mapX;
        int32_t mapY;
        uint32_t tileColumn;
        uint32_t tileRow;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {447, 419, 255, 239, 15, 14},
        {28, 28, 16, 16, 1, 1},  // 28 x 4 / 7 = 16 exactly
        {27, 27, 15, 15, 0, 0},
    };
    for (const Case& c : cases) {
        const MapEditor::Cell cell = editor.Locate(c.dx, c.dy);
        EXPECT_EQ(cell.mapX, c.mapX) << c.dx;
        EXPECT_EQ(cell.mapY, c.mapY) << c.dy;
        EXPECT_EQ(cell.tileColumn, c.tileColumn) << c.dx;
        EXPECT_EQ(cell.tileRow, c.tileRow) << c.dy;
        EXPECT_TRUE(cell.inLayout);
        EXPECT_EQ(cell.k, 0u);
    }
}

TEST_F(MapEditorTest, TheHundredAndFortySeventhBlockOverflows) {
    test::BuildFullSetRoom(game);
    Show();
    ASSERT_EQ(editor.CountText(), "146");
    ASSERT_EQ(editor.Conversion().overflow, 0u);
    const std::vector<uint32_t> plain = Pixels(editor.Tile32Picture().image.surface);

    // Tile 252 at tile (0, 0) of screen 2 makes its block new.
    editor.SetMode(1);
    editor.Picker(MapEditor::kTileChooser).SelectIndex(63);
    const auto p = DisplayOf(320, 240, 0, 1, 0, 0);
    editor.LeftOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "Tile32 LIMIT EXCEEDED!");
    EXPECT_EQ(editor.CountText(), "146");
    EXPECT_EQ(editor.Conversion().overflow, 146u);
    // The edit stays in the view.
    EXPECT_EQ(editor.View().Screen(2).At(0, 0).tile, 252);
    EXPECT_TRUE(editor.EditMark());
    // Blue is kept, red and green are scaled by 0x40 / 255.
    const std::vector<uint32_t> blue = Pixels(editor.Tile32Picture().image.surface);
    ASSERT_EQ(blue.size(), plain.size());
    bool anyBlue = false;
    for (size_t i = 0; i < blue.size(); ++i) {
        ASSERT_LE((blue[i] >> 16) & 0xFF, 0x40u) << i;
        ASSERT_LE((blue[i] >> 8) & 0xFF, 0x40u) << i;
        anyBlue = anyBlue || (blue[i] & 0xFF) > 0x80;
    }
    EXPECT_TRUE(anyBlue);
    // Written: the new block became block 128, which pushed the last of
    // screen 2's blocks out; that one is written as block 0.
    editor.ConvertAndWrite();
    EXPECT_FALSE(editor.EditMark());
    const std::vector<uint8_t> written = test::ReadScreenBytes(game, ScreenAt(2));
    EXPECT_EQ(written[0], 128);
    EXPECT_EQ(written[1], 129);
    EXPECT_EQ(written[17], 145);
    EXPECT_EQ(written[18], 0);
    EXPECT_EQ(test::ReadSetBytes(game, 0, 7 * 128, 7),
              (std::vector<uint8_t>{252, 0, 0, 0, 0, 0, 0}));
    // The next paint that fits again clears the status and the tint.
    editor.Picker(MapEditor::kTileChooser).SelectIndex(0);
    editor.LeftOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "");
    EXPECT_EQ(editor.Conversion().overflow, 0u);
    EXPECT_EQ(Pixels(editor.Tile32Picture().image.surface), plain);
}

TEST_F(MapEditorTest, LeavingWithEditsAsksAndYesWritesNoDrops) {
    for (const BoxAnswer answer : {BoxAnswer::Yes, BoxAnswer::No}) {
        test::BuildEditRoom(game);
        MapEditor fresh(game);
        fresh.InitPage();
        ASSERT_TRUE(fresh.ShowRoom());
        // Without edits nothing is asked.
        fresh.ConfirmMapConversion(dialogs);
        // Painting the value that is already there is an edit too.
        const TSA before = fresh.View().Screen(1).At(0, 0);
        fresh.Picker(MapEditor::kTileChooser).SelectIndex(before.tile >> 2);
        fresh.SetMode(1);
        const auto p = DisplayOf(320, 320, 0, 1, 0, 0);
        fresh.LeftOnMap(p.x, p.y);
        ASSERT_EQ(fresh.View().Screen(1).At(0, 0), before);
        ASSERT_TRUE(fresh.EditMark());
        const std::vector<uint8_t> bytes = game.image.bytes;
        dialogs.ExpectMessage("Convert and Write 16x16 Map Data to ROM first?", answer);
        fresh.ConfirmMapConversion(dialogs);
        ASSERT_FALSE(dialogs.messages.empty());
        const MessageBoxRequest& box = dialogs.messages.back();
        EXPECT_EQ(box.caption, "Fenmap");
        EXPECT_EQ(box.icon, BoxIcon::Question);
        EXPECT_EQ(box.buttons, BoxButtons::YesNo);
        EXPECT_FALSE(fresh.EditMark());
        if (answer == BoxAnswer::Yes) {
            // The conversion is written: the new set and screen bytes.
            EXPECT_NE(game.image.bytes, bytes);
            EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(0))[0], 0);
        } else {
            EXPECT_EQ(game.image.bytes, bytes);
        }
        // The mark is gone: no second question.
        fresh.ConfirmMapConversion(dialogs);
    }
}

TEST_F(MapEditorTest, SaveAsLeavesTheEditMarkSet) {
    test::BuildEditRoom(game);
    Show();
    LeftAt(0, 1, 0, 0);
    ASSERT_TRUE(editor.EditMark());
    const std::string folder = test::MakeTempDir("mapeditor-saveas");
    dialogs.ExpectSaveFile("Input filename to Save to.", folder + "/copy.nes");
    ASSERT_EQ(RomFileCommands::SaveRomAs(game.image, dialogs), RomFileCommands::Result::Saved);
    // The file holds the image without the edit; the question still comes.
    EXPECT_TRUE(editor.EditMark());
    dialogs.ExpectMessage("Convert and Write 16x16 Map Data to ROM first?", BoxAnswer::No);
    editor.ConfirmMapConversion(dialogs);
}

TEST_F(MapEditorTest, ConvertAndWriteThenRebuildingShowsTheEdit) {
    test::BuildEditRoom(game);
    Show();
    editor.Picker(MapEditor::kTileChooser).SelectIndex(12);
    LeftAt(1, 1, 2, 3);
    editor.ConvertAndWrite();
    EXPECT_FALSE(editor.EditMark());
    EXPECT_TRUE(game.image.IsModified());
    MapEditor rebuilt(game);
    rebuilt.InitPage();
    ASSERT_TRUE(rebuilt.ShowRoom());
    EXPECT_EQ(rebuilt.View().Screen(2).At(2, 3).tile, 48);
    EXPECT_EQ(Pixels(rebuilt.MapPicture().image.surface),
              Pixels(editor.MapPicture().image.surface));
}

TEST_F(MapEditorTest, MapOfOneScreenIsTheScreenStretchedOverTheDisplay) {
    test::BuildOneScreenRoom(game);
    Show();
    SurfaceBuffer screen;
    SurfaceBuffer display;
    CommonTools::CreateSurfaceBuffer(screen, 240, 256);
    CommonTools::CreateSurfaceBuffer(display, 420, 448);
    ScreenRenderer::DrawScreen(game, screen.surface, 0, 0, ScreenAt(3));
    Resampler::ResizeImage(display.surface, screen.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));

    // Physics mode draws every tile in the shaded colours of its physics.
    editor.SetMode(3);
    CommonTools::FillSurface(screen, 0);
    for (uint32_t y = 0; y < 15; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            const TSA value = editor.View().Screen(0).At(y, x);
            ScreenRenderer::DrawMetatile(game, screen.surface, static_cast<int32_t>(16 * y),
                                         static_cast<int32_t>(16 * x), value.tile,
                                         game.resources.colours.ShadedPhysicsColors[value.physics]);
        }
    }
    Resampler::ResizeImage(display.surface, screen.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));
}

TEST_F(MapEditorTest, CellsNamingNoScreenAreDimmedWithTheBackgroundColour) {
    test::BuildEditRoom(game);
    Show();
    // Scrolled to map x 704: map cell (0, 3), list index 7, shows in the
    // first 64 pixels of the visible part.
    editor.ScrollTo(false, 704);
    SurfaceBuffer visible;
    CommonTools::CreateSurfaceBuffer(visible, 320, 320);
    CommonTools::FillSurface(visible, MapEditor::kEmptyMapColour);
    const MapAllocationList list(game);
    const auto tint = CommonTools::SwapColourOrder(game.BackgroundPixel);
    for (int32_t y = 0; y < 320; y += 16) {
        for (int32_t x = 0; x < 320; x += 16) {
            const int32_t mapX = 704 + x;
            const uint32_t row = static_cast<uint32_t>(y) / 240;
            const uint32_t tileRow = (static_cast<uint32_t>(y) % 240) / 16;
            const uint32_t tileColumn = (static_cast<uint32_t>(mapX) % 256) / 16;
            const uint32_t k = editor.View().layout[row * 4 + static_cast<uint32_t>(mapX) / 256];
            if (k < 3) {
                const TSA value = editor.View().Screen(k).At(tileRow, tileColumn);
                ScreenRenderer::DrawMetatile(game, visible.surface, y, x, value.tile,
                                             value.palette);
            } else {
                SurfaceBuffer cell;
                CommonTools::CreateSurfaceBuffer(cell, 16, 16);
                ScreenRenderer::DrawScreenBlock(game, cell.surface, list.Entry(k), 0, 0, tileRow,
                                                tileColumn);
                CommonTools::TintSurface(cell.surface, tint);
                Resampler::BlitImage(visible.surface, cell.surface, x, y, 0.5f);
            }
        }
    }
    SurfaceBuffer display;
    CommonTools::CreateSurfaceBuffer(display, 420, 448);
    Resampler::ResizeImage(display.surface, visible.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));
    // The dimmed cells are not the empty colour and not the plain drawing.
    EXPECT_NE(visible.surface.At(8, 8), MapEditor::kEmptyMapColour);
}

TEST_F(MapEditorTest, Tile32PictureShowsTheBlocksAndFillsTheLastPlace) {
    test::BuildOneScreenRoom(game);
    Show();
    const Tile32Conversion& conversion = editor.Conversion();
    ASSERT_EQ(conversion.count, 4u);
    SurfaceBuffer picture;
    CommonTools::CreateSurfaceBuffer(picture, 224, 672);
    for (uint32_t i = 0; i < 146; ++i) {
        const int32_t left = 32 * static_cast<int32_t>(i % 21);
        const int32_t top = 32 * static_cast<int32_t>(i / 21);
        for (uint32_t qy = 0; qy < 2; ++qy) {
            for (uint32_t qx = 0; qx < 2; ++qx) {
                const TSA& value = conversion.blocks[i].At(qy, qx);
                ScreenRenderer::DrawMetatile(
                    game, picture.surface, top + 16 * static_cast<int32_t>(qy),
                    left + 16 * static_cast<int32_t>(qx), value.tile, value.palette);
            }
        }
    }
    GameData::Fill(picture.surface, 192, 640, 32, 32, game.BackgroundPixel);
    SurfaceBuffer display;
    CommonTools::CreateSurfaceBuffer(display, 140, 280);
    Resampler::ResizeImage(display.surface, picture.surface);
    EXPECT_EQ(Pixels(editor.Tile32Picture().image.surface), Pixels(display.surface));
    EXPECT_EQ(editor.Tile32Picture().image.surface.At(274, 130), game.BackgroundPixel);
}

TEST_F(MapEditorTest, ShiftShowsTheHeroOnlyWithTheCheckBoxOn) {
    test::BuildEditRoom(game);
    Show();
    const std::vector<uint32_t> plain = Pixels(editor.MapPicture().image.surface);
    const uint32_t revision = editor.MapPicture().revision;
    // Off: neither the pointer nor Shift does anything.
    editor.MoveHero(200, 210);
    editor.SetShift(true);
    EXPECT_FALSE(editor.HeroShown());
    EXPECT_EQ(editor.MapPicture().revision, revision);
    EXPECT_EQ(game.lastHeroPosition.x, -1);
    editor.SetShift(false);

    editor.SetHeroEnabled(true);
    editor.MoveHero(200, 210);
    // trunc(200 x 320 / 448), trunc(210 x 320 / 420)
    EXPECT_EQ(game.lastHeroPosition.x, 142);
    EXPECT_EQ(game.lastHeroPosition.y, 160);
    EXPECT_EQ(editor.HeroPosition().x, 148);
    EXPECT_EQ(editor.HeroPosition().y, 166);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), plain);
    editor.SetShift(true);
    EXPECT_TRUE(editor.HeroShown());
    const std::vector<uint32_t> withHero = Pixels(editor.MapPicture().image.surface);
    EXPECT_NE(withHero, plain);
    // The hero's frame tile lies at the anchor (148, 166) of the visible part,
    // in sprite colour 1 (palette byte 17).
    const PaletteRecord palette(game);
    const PixelSurface& shown = editor.MapPicture().image.surface;
    EXPECT_EQ(shown.At(152 * 448 / 320, 170 * 420 / 320), palette.Colour(17));
    editor.SetShift(false);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), plain);
    // Unticking while Shift is held hides the hero as well.
    editor.SetShift(true);
    editor.SetHeroEnabled(false);
    EXPECT_FALSE(editor.HeroShown());
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), plain);
}

TEST_F(MapEditorTest, HeroOverlayDrawsItsTrailAndFrameAroundTheAnchor) {
    test::BuildOneScreenRoom(game);
    Show();
    editor.SetHeroEnabled(true);
    // trunc(196 x 256 / 448) + 6, trunc(210 x 240 / 420) + 6
    editor.MoveHero(196, 210);
    ASSERT_EQ(editor.HeroPosition().x, 118);
    ASSERT_EQ(editor.HeroPosition().y, 126);
    editor.SetShift(true);
    // Every sprite tile of the test game is a solid square of colour 1,
    // palette byte 17: tile 0x80 at (hx - 66, hy - 67), six tiles 0x83 on
    // the diagonal after it, and the frame's one tile at the anchor.
    SurfaceBuffer visible;
    CommonTools::CreateSurfaceBuffer(visible, 240, 256);
    ScreenRenderer::DrawScreen(game, visible.surface, 0, 0, ScreenAt(3));
    const uint32_t colour = PaletteRecord(game).Colour(17);
    for (int32_t i = 0; i <= 6; ++i) {
        GameData::Fill(visible.surface, 59 + 8 * i, 52 + 8 * i, 8, 8, colour);
    }
    GameData::Fill(visible.surface, 126, 118, 8, 8, colour);
    SurfaceBuffer display;
    CommonTools::CreateSurfaceBuffer(display, 420, 448);
    Resampler::ResizeImage(display.surface, visible.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));
}

TEST_F(MapEditorTest, TheLastHeroPositionIsSharedByEveryPage) {
    test::BuildEditRoom(game);
    Show();
    editor.SetHeroEnabled(true);
    editor.MoveHero(100, 100);
    const GameData::Point last = game.lastHeroPosition;
    // A later page starts with the hero where the pointer was left.
    MapEditor next(game);
    EXPECT_EQ(next.HeroPosition().x, last.x + 6);
    EXPECT_EQ(next.HeroPosition().y, last.y + 6);
    next.InitPage();
    ASSERT_TRUE(next.ShowRoom());
    next.SetHeroEnabled(true);
    next.SetShift(true);
    const uint32_t revision = next.MapPicture().revision;
    // The same spot moves nothing and draws nothing.
    next.MoveHero(100, 100);
    EXPECT_EQ(next.MapPicture().revision, revision);
    next.MoveHero(101, 103);
    EXPECT_NE(next.MapPicture().revision, revision);
}

TEST_F(MapEditorTest, RoomWithoutLayoutRemovesThePicturesAndRefusesClicks) {
    test::BuildEditRoom(game);
    Show();
    LeftAt(0, 1, 0, 0);
    ASSERT_TRUE(editor.EditMark());
    ASSERT_EQ(editor.SharingNames(), std::vector<std::string>{"Room 2"});
    test::BuildRoomWithoutLayout(game);
    EXPECT_FALSE(editor.ShowRoom());
    EXPECT_FALSE(editor.EditMark());
    EXPECT_FALSE(editor.View().valid);
    for (int32_t k = 0; k < MapEditor::kChooserCount; ++k) {
        EXPECT_FALSE(editor.ChooserPicture(static_cast<MapEditor::Chooser>(k)).present);
    }
    EXPECT_FALSE(editor.MapPicture().present);
    EXPECT_FALSE(editor.Tile32Picture().present);
    EXPECT_TRUE(editor.SharingNames().empty());
    EXPECT_EQ(editor.CountText(), "");
    editor.LeftOnMap(10, 10);
    editor.RightOnMap(10, 10);
    editor.PickChooser(10, 10);
    editor.SetMode(2);
    EXPECT_EQ(editor.Status(), "");
    EXPECT_FALSE(editor.EditMark());
    EXPECT_FALSE(editor.MapPicture().present);
    dialogs.ExpectMessage(
        "This Room has no Map Layout data. (Height and Width are both 0). If you want to use this "
        "Room Id, please go to Data Management and use the \"Allocate unique data\" function "
        "under the \"Map layout\" category.");
    MapEditor::ShowNoLayoutMessage(dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::Ok);
}

TEST_F(MapEditorTest, MapWithoutColumnsHasNoCellToEdit) {
    // A stored width of 2 gives a valid view with no columns.
    test::BuildEditRoom(game);
    test::SetLayout(game, 0, test::kEditLayout, 2, 1, {9, 9});
    Show();
    EXPECT_EQ(editor.VisibleWidth(), 0);
    EXPECT_TRUE(editor.MapPicture().present);
    const MapEditor::Cell cell = editor.Locate(447, 419);
    EXPECT_FALSE(cell.inLayout);
    editor.LeftOnMap(447, 419);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
    EXPECT_FALSE(editor.EditMark());
    editor.RightOnMap(0, 0);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
}

TEST_F(MapEditorTest, AScreenListedTwiceIsEditedThroughBothPositions) {
    test::BuildEditRoom(game);
    test::SetList(game, 0, test::kEditList, {ScreenAt(0), ScreenAt(1), ScreenAt(1)});
    Show();
    editor.Picker(MapEditor::kTileChooser).SelectIndex(40);
    editor.SetMode(1);
    // Map cell (1, 1) names list index 2, the second position of screen 1.
    LeftAt(1, 1, 0, 0);
    EXPECT_EQ(editor.View().Screen(1).At(0, 0).tile, 160);
    editor.ConvertAndWrite();
    MapEditor rebuilt(game);
    ASSERT_TRUE(rebuilt.ShowRoom());
    EXPECT_EQ(rebuilt.View().Screen(1).At(0, 0).tile, 160);
}

}  // namespace
}  // namespace fenmap
