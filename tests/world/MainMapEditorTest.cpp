/*
 * Drives the map editor through the clicks, selections and mode changes a user would make, then
 * checks the game data and the drawn pictures. Each test starts from a newly built world with the
 * editor already open. Edits pass from a display point through the editor into the shared game
 * object, and tests read them back from there. Where nothing may be written, MarkSaved() comes
 * before the action, so that IsModified() reports that action alone.
 */
#include "world/MainMapEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Resampler.h"
#include "core/ScriptedDialogs.h"
#include "core/SurfaceTools.h"
#include "support/ScriptedDialogsCheck.h"
#include "world/WorldTestGame.h"

namespace fenmap {
namespace {

// Display point at the centre of map cell (col, row).
constexpr int32_t Display(int32_t cell) {
    // The 468 by 324 display gives each of its 26 columns and 18 rows 18 pixels, so one formula
    // serves both axes. Cell 25 gives 459, inside its span of 450 to 467.
    return 18 * cell + 9;
}

class MainMapEditorTest : public ::testing::Test {
  protected:
    // The order matters: the world must exist before its pattern memory is copied, and the copy
    // must be taken before Open() replaces that memory.
    void SetUp() override {
        test::BuildWorld(game);
        roomGraphics = game.PatternMemory;
        editor.Open();
    }

    WorldMap Map() { return WorldMap(game); }

    // Must stay declared before editor, which is constructed from it; members are initialised in
    // declaration order.
    GameData game;
    std::array<uint8_t, GameData::kPatternMemorySize> roomGraphics{};
    MainMapEditor editor{game};
    test::CheckedDialogs dialogs;
};

TEST_F(MainMapEditorTest, OpeningSelectsEverythingZeroAndClosingGivesTheRoomItsGraphicsBack) {
    EXPECT_EQ(editor.Mode(), MainMapEditor::kModeTile);
    EXPECT_NE(game.PatternMemory, roomGraphics);
    EXPECT_EQ(editor.TilePicker().SelectedIndex(), 0);
    EXPECT_EQ(editor.PresetPicker().SelectedIndex(), 0);
    EXPECT_EQ(editor.TilePicker().frameColour, 0x70F070u);
    EXPECT_EQ(editor.MapPicture().image.surface.width, 468);
    EXPECT_EQ(editor.MapPicture().image.surface.height, 324);
    EXPECT_EQ(editor.TileChooserPicture().image.surface.width, 258);
    EXPECT_EQ(editor.PresetChooserPicture().image.surface.height, 98);
    EXPECT_EQ(game.module.pahMapAreaMovement.FreeSpace, test::kMovementEdge - 0x9C12);
    EXPECT_EQ(editor.Trucks().CurrentPatternSet(), 0u);
    editor.Close();
    EXPECT_EQ(game.PatternMemory, roomGraphics);
}

TEST_F(MainMapEditorTest, TilesArePaintedWithTheChoosersTileAndPickedBackWithTheRightButton) {
    // Chooser cell (column 3, row 1): tile 19.
    editor.PickTile(editor.TilePicker().SlotLeft(3) + 2, editor.TilePicker().SlotTop(1) + 2);
    // The chooser has 16 tiles to a row, so row 1, column 3 is 16 + 3 = 19. The painting below
    // depends on it, hence the assertion that ends the test.
    ASSERT_EQ(editor.TilePicker().SelectedIndex(), 19);
    editor.LeftOnMap(Display(4), Display(2), false);
    EXPECT_EQ(Map().Tile(4, 2), 19);
    // A tile of 128 or more selects a cell below the eight rows shown, and
    // painting writes that same number.
    Map().SetTile(0, 0, 200);
    editor.RightOnMap(Display(0), Display(0), false);
    EXPECT_EQ(editor.TilePicker().SelectedIndex(), 200);
    EXPECT_EQ(editor.TilePicker().selectedRow, 12);
    editor.LeftOnMap(Display(25), Display(17), true);
    EXPECT_EQ(Map().Tile(25, 17), 200);
    // Outside the display nothing happens.
    game.image.MarkSaved();
    // 468 is the first x past column 25. In C++ -1 / 18 is 0, which would pass for column 0, so a
    // negative point must be refused before it is turned into a cell.
    editor.LeftOnMap(468, 0, false);
    editor.LeftOnMap(-1, 5, false);
    EXPECT_FALSE(game.image.IsModified());
}

TEST_F(MainMapEditorTest, PresetsArePaintedWholeOrCutAtTheLastColumnAndRow) {
    editor.PickPreset(editor.PresetPicker().SlotLeft(2) + 1, editor.PresetPicker().SlotTop(0) + 1);
    ASSERT_EQ(editor.Mode(), MainMapEditor::kModePreset);
    // Preset 2: tiles 8 (top-left), 9 (bottom-left), 10 (top-right), 11.
    struct Case {
        int32_t col, row;
        std::vector<int32_t> tiles;  // (col, row), (col+1, row), (col, row+1), (col+1, row+1)
    };
    // Presets number their tiles column by column but the cases list them row by row, so 10 comes
    // before 9. -1 stands for a cell that falls off the map.
    const Case cases[] = {
        {3, 4, {8, 10, 9, 11}},
        {25, 4, {8, -1, 9, -1}},
        {3, 17, {8, 10, -1, -1}},
        {25, 17, {8, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << ", " << c.row);
        // The rebuilt world has an empty tile map again, so the count below sees this case's tiles
        // alone.
        test::BuildWorld(game);
        editor.Open();
        editor.PickPreset(editor.PresetPicker().SlotLeft(2) + 1, 1);
        game.image.MarkSaved();
        editor.LeftOnMap(Display(c.col), Display(c.row), false);
        const int32_t at[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        int32_t written = 0;
        for (int k = 0; k < 4; ++k) {
            if (c.tiles[k] >= 0) {
                EXPECT_EQ(Map().Tile(c.col + at[k][0], c.row + at[k][1]), c.tiles[k]);
                ++written;
            }
        }
        // Nothing is written past the edges (the window's own cells only).
        uint32_t changed = 0;
        // Counting non-zero bytes works because tiles 8 to 11 are not zero. Uncut, the preset at
        // (25, 4) would put tile 10 at byte 26 * 4 + 26, which is column 0 of row 5, and the count
        // would exceed 2.
        for (size_t i = 0; i < game.image.bytes.size(); ++i) {
            changed += game.image.bytes[i] != 0 && i >= test::Bank0(test::kTileMapAddress) &&
                       i < test::Bank0(test::kTileMapAddress) + 26 * 18;
        }
        EXPECT_EQ(static_cast<int32_t>(changed), written);
    }
}

TEST_F(MainMapEditorTest, PaletteDragChangesEachQuadrantOnceAndAFreshClickAgain) {
    editor.SetMode(MainMapEditor::kModePalette);
    // Cells (1, 1) and (2, 2) share the quadrant (2, 2); (3, 1) starts the next.
    editor.LeftOnMap(Display(1), Display(1), false);
    editor.LeftOnMap(Display(2), Display(1), true);
    editor.LeftOnMap(Display(2), Display(2), true);
    EXPECT_EQ(Map().PaletteField(1, 1), 1u);
    editor.LeftOnMap(Display(3), Display(1), true);
    editor.LeftOnMap(Display(4), Display(2), true);
    EXPECT_EQ(Map().PaletteField(3, 1), 1u);
    EXPECT_EQ(Map().PaletteField(1, 1), 1u);
    editor.LeftOnMap(Display(3), Display(1), false);
    EXPECT_EQ(Map().PaletteField(3, 1), 2u);
    // The right button steps back and remembers its own quadrant.
    editor.RightOnMap(Display(1), Display(1), false);
    editor.RightOnMap(Display(1), Display(2), true);
    EXPECT_EQ(Map().PaletteField(1, 1), 0u);
    // The field has two bits, so stepping back from 0 wraps to 3.
    editor.RightOnMap(Display(1), Display(1), false);
    EXPECT_EQ(Map().PaletteField(1, 1), 3u);
    // Entry 0 belongs to the left button and entry 1 to the right. Column 3 is recorded as 4 and
    // column 1 as 2.
    EXPECT_EQ(game.lastPaletteQuadrant[0].x, 4);
    EXPECT_EQ(game.lastPaletteQuadrant[1].x, 2);
}

TEST_F(MainMapEditorTest, AChooserClickInAreaModeSwitchesToTileModeAndDropsTheOverlay) {
    editor.SetMode(MainMapEditor::kModeArea);
    EXPECT_TRUE(editor.AreaControlsEnabled());
    // A reference to the live surface, so later reads see each redraw. Area 0 is centred on (24,
    // 24), and (13, 13) is the outer black corner of its selection frame.
    const PixelSurface& map = editor.MapSurface();
    EXPECT_EQ(map.At(24 - 11, 24 - 11), 0x000000u);
    editor.PickTile(5, 5);
    EXPECT_EQ(editor.Mode(), MainMapEditor::kModeTile);
    EXPECT_FALSE(editor.AreaControlsEnabled());
    EXPECT_NE(map.At(24 - 11, 24 - 11), 0x000000u);
    editor.SetMode(MainMapEditor::kModeTrucks);
    editor.PickPreset(5, 5);
    EXPECT_EQ(editor.Mode(), MainMapEditor::kModePreset);
    EXPECT_FALSE(editor.TruckControlsEnabled());
}

TEST_F(MainMapEditorTest, MapDisplayIsTheMapScaledToFourSixtyEightByThreeTwentyFour) {
    Map().SetTile(3, 3, 3);
    editor.DrawMap();
    SurfaceBuffer expected;
    CommonTools::CreateSurfaceBuffer(expected, 324, 468);
    Resampler::ResizeImage(expected.surface, editor.MapSurface());
    const PixelSurface& shown = editor.MapPicture().image.surface;
    EXPECT_TRUE(std::equal(shown.pixels, shown.pixels + 468 * 324, expected.surface.pixels));
    // Display pixel 63 is map pixel 63 / 2.25 = 28, well inside tile 3 (24 to 31), so no neighbour
    // is mixed in. The palette field is 0, so colour 3 is entry 3.
    EXPECT_EQ(shown.At(Display(3), Display(3)), editor.MapPalette()[3]);
}

TEST_F(MainMapEditorTest, EveryRedrawShowsTheWholeMapScaledAfresh) {
    // Redraws rescale only what changed; after each kind of edit the display
    // must equal the whole 1:1 map scaled again, the edges (where the scaling
    // fades to black) included.
    SurfaceBuffer expected;
    CommonTools::CreateSurfaceBuffer(expected, 324, 468);
    const PixelSurface& shown = editor.MapPicture().image.surface;
    auto check = [&](const char* step) {
        Resampler::ResizeImage(expected.surface, editor.MapSurface());
        EXPECT_TRUE(std::equal(shown.pixels, shown.pixels + 468 * 324, expected.surface.pixels))
            << step;
    };
    const std::vector<std::pair<int32_t, int32_t>> cells = {{0, 0}, {25, 17}, {12, 9}, {25, 0}};
    for (const auto& [col, row] : cells) {
        // Takes whichever of tiles 7 and 8 is not there yet, so that the click really changes the
        // cell.
        editor.TilePicker().SelectIndex(Map().Tile(col, row) == 7 ? 8 : 7);
        editor.LeftOnMap(Display(col), Display(row), true);
        check("tile");
    }
    editor.SetMode(MainMapEditor::kModePreset);
    editor.PresetPicker().SelectIndex(1);
    editor.LeftOnMap(Display(24), Display(16), false);
    check("preset");
    editor.SetMode(MainMapEditor::kModePalette);
    // Cell (0, 17) is nametable tile (3, 20), whose quadrant spans columns 2 to 3 and rows 20 to
    // 21; just this one cell of it is on the map.
    editor.LeftOnMap(Display(0), Display(17), false);
    check("palette");
    editor.SetMode(MainMapEditor::kModeArea);
    check("area overlay");
    editor.LeftOnMap(Display(20), Display(3), false);
    check("area placed");
    editor.SetMode(MainMapEditor::kModeTrucks);
    check("truck overlay");
    // Undo() is called on the image, not the editor, so ShowUndone() must follow before the
    // display is compared.
    game.image.Undo();
    editor.ShowUndone();
    check("undo");
    editor.SetMode(MainMapEditor::kModeTile);
    check("no overlay");
}

TEST_F(MainMapEditorTest, PlacingAnAreaStoresTheDisplayPointPlusTwentySixRoundedToEight) {
    struct Case {
        int32_t px, py, x, y;
    };
    // The click is first divided by the scale of 2.25, then 26 is added and the sum rounded down
    // to a multiple of 8: 467 gives 207, 233, then 232; 323 gives 143, 169, then 168.
    const Case cases[] = {
        {0, 0, 24, 24},
        {18, 18, 32, 32},  // 8 + 26 = 34 -> 32
        {467, 323, 232, 168},
    };
    for (const Case& c : cases) {
        const GameData::Point at = MainMapEditor::PlacementOf(c.px, c.py);
        EXPECT_EQ(at.x, c.x) << c.px;
        EXPECT_EQ(at.y, c.y) << c.py;
    }
    editor.SetMode(MainMapEditor::kModeArea);
    editor.SelectArea(2);
    editor.LeftOnMap(0, 0, false);
    EXPECT_EQ(Map().AreaPosition(2).x, 24);
    EXPECT_EQ(Map().AreaPosition(2).y, 24);
    // The marker's frame is centred on the map's top-left corner.
    EXPECT_EQ(editor.MapSurface().At(10, 10), 0x000000u);
    EXPECT_EQ(editor.MapSurface().At(9, 9), 0xFFFFFFu);
    EXPECT_EQ(editor.MapSurface().At(8, 8), 0xFFFFFFu);
}

TEST_F(MainMapEditorTest, MovementsAreAddedAfterTheSelectedOneAndRemovedWithTheSliderBackAtZero) {
    editor.SetMode(MainMapEditor::kModeArea);
    editor.SelectArea(1);
    EXPECT_TRUE(editor.MovementSlider().enabled);
    EXPECT_EQ(editor.MovementSlider().maximum, 1);
    editor.SelectMovement(1);
    EXPECT_EQ(editor.ChopperSprite(), 5u);
    EXPECT_EQ(editor.PathPreview(), 6u);
    editor.AddMovement(dialogs);
    // Three movements now, indexes 0 to 2. The slider returns to 0 while the selected movement
    // stays 1, so neither value can be derived from the other.
    EXPECT_EQ(editor.MovementSlider().maximum, 2);
    EXPECT_EQ(editor.MovementSlider().position, 0);
    EXPECT_EQ(editor.SelectedMovement(), 1u);
    EXPECT_EQ(game.module.pahMapAreaMovement.DataByte(game.image, 0), 6);
    EXPECT_EQ(game.module.pahMapAreaMovement.DataByte(game.image, 6), 0);
    editor.RemoveMovement();
    editor.RemoveMovement();
    EXPECT_FALSE(editor.MovementSlider().enabled);
    EXPECT_EQ(editor.SelectedMovement(), 0u);
    game.image.MarkSaved();
    // One movement is left by now, and the last one cannot be removed.
    editor.RemoveMovement();
    EXPECT_FALSE(game.image.IsModified());

    // Without free space the message comes and the record stays.
    game.module.pahMapAreaMovement.SetFreeSpace(1);
    dialogs.ExpectMessage("not enough free space. (remove movements from other areas.)");
    editor.AddMovement(dialogs);
    EXPECT_FALSE(game.image.IsModified());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::None);
}

TEST_F(MainMapEditorTest, AreaSliderReachesTheExtraLastArea) {
    EXPECT_EQ(editor.AreaCount(), 4u);
    editor.SelectArea(3);
    EXPECT_EQ(editor.SelectedArea(), 3u);
    EXPECT_EQ(game.module.pahMapAreaMovement.current, 3u);
    EXPECT_EQ(editor.ChopperSprite(), 4u);
}

TEST_F(MainMapEditorTest, TrucksWithTheSameSetKeepThePhaseAndAnotherSetResetsIt) {
    editor.SetMode(MainMapEditor::kModeTrucks);
    editor.SelectPhase(1);
    EXPECT_EQ(editor.PhaseMaximum(), 1u);
    editor.SelectTruck(1);  // also pattern set 0
    EXPECT_EQ(editor.SelectedPhase(), 1u);
    EXPECT_EQ(editor.DirectionRadio(), 6);  // south: bottom
    editor.SelectTruck(2);                  // pattern set 2
    EXPECT_EQ(editor.SelectedPhase(), 0u);
    EXPECT_EQ(editor.PhaseMaximum(), 2u);
    EXPECT_EQ(game.lastPatternSet, 2);
    // Changing the set rewrites the high nibble only.
    editor.SetPatternSet(1);
    EXPECT_EQ(editor.Trucks().StartByte(2), 0x12);
    EXPECT_EQ(editor.StartArea(), 2u);
    // A direction button writes its direction under the old bit 7.
    editor.ChooseDirection(0);
    // Button 0 is direction 5, so 0x84 becomes 0x85; bit 7 must survive because it marks the set's
    // last phase.
    EXPECT_EQ(editor.Trucks().Phase(1, 0), 0x85);
    // A direction above 7 shows no button.
    editor.Trucks().SetDirection(0, 9);
    EXPECT_EQ(editor.DirectionRadio(), -1);
}

TEST_F(MainMapEditorTest, TruckPlusAndMinusOnTheLastPhase) {
    editor.SetMode(MainMapEditor::kModeTrucks);
    editor.SelectPhase(1);
    // Set 0 holds 0x00, 0x82. The copy goes in after the selected phase and takes over bit 7, so
    // the selection stays on 1 while the set now ends at 2.
    editor.AddPhase(dialogs);
    EXPECT_EQ(editor.SelectedPhase(), 1u);
    EXPECT_EQ(editor.PhaseMaximum(), 2u);
    EXPECT_EQ(editor.Trucks().Phase(0, 1), 0x02);
    EXPECT_EQ(editor.Trucks().Phase(0, 2), 0x82);
    editor.SelectPhase(2);
    // Removing the end of the set gives bit 7 back to phase 1; without it the set would run on
    // into the next set's bytes.
    editor.RemovePhase();
    EXPECT_EQ(editor.SelectedPhase(), 1u);
    EXPECT_EQ(editor.Trucks().Phase(0, 1), 0x82);
    editor.Trucks().Handler().FreeSpace = 0;
    game.image.MarkSaved();
    dialogs.ExpectMessage(
        "not enough free space. (remove one or more movement phase from other truck patterns.)");
    editor.AddPhase(dialogs);
    EXPECT_FALSE(game.image.IsModified());
}

}  // namespace
}  // namespace fenmap
