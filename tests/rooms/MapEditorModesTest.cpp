#include "rooms/MapEditor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapEditorTestFixture.h"
#include "rooms/PaletteRecord.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {
namespace {

using test::DisplayOf;
using test::MapEditorTest;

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

}  // namespace
}  // namespace fenmap
