#include "rooms/MapEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/MapDisplayOverlay.h"
#include "rooms/MapEditorTestFixture.h"
#include "rooms/RoomMapConverter.h"

namespace fenmap {
namespace {

using test::DisplayOfCell;
using test::MapEditorTest;
using test::ScrollToCell;

// Room 0 of BuildRegionRooms: map cells of its screens. Screen k of the list
// lies at layout cell {1, 2, 3 / 4, 0, 9}; the map is 48 x 30 cells.
constexpr int32_t kMapColumns = 48;
constexpr int32_t kMapRows = 30;

// Selects region with a drag with Ctrl held, scrolled to its top-left cell
// (regions of up to 19 x 19 cells, so that the drag reaches no edge).
void SelectRegion(MapEditor& editor, const MapRegion& region) {
    const auto from = ScrollToCell(editor, region.left, region.top);
    editor.BeginStroke();
    editor.PressOnMap(from.x, from.y, true);
    const auto to = DisplayOfCell(editor, region.Right() - 1, region.Bottom() - 1);
    EXPECT_FALSE(editor.DragSelection(to.x, to.y));
    editor.ReleaseLeft();
    ASSERT_EQ(editor.Selection().Region(), region);
}

// The cells of region, selected with a drag and copied.
MapClipboardCells CopyRegion(MapEditor& editor, const MapRegion& region) {
    SelectRegion(editor, region);
    MapClipboardCells cells;
    EXPECT_TRUE(editor.CopySelection(cells));
    return cells;
}

// The value at map cell (column, row) of the editor's view.
TSA ValueAt(const MapEditor& editor, int32_t column, int32_t row) {
    const RoomMapView::Place place = editor.View().PlaceOf(column, row);
    return editor.View().Screen(place.k).At(place.tileRow, place.tileColumn);
}

// Every stored screen of the view, for comparisons.
std::vector<ExpandedScreen> Screens(const MapEditor& editor) {
    std::vector<ExpandedScreen> screens;
    for (uint32_t k = 0; k < editor.View().ScreenCount(); ++k) {
        screens.push_back(editor.View().Screen(k));
    }
    return screens;
}

// Paints the cells of source one by one at target as a user would: a right
// click on each copies it in the mode, a left click paints it.
void PaintOneByOne(MapEditor& editor, const MapRegion& source, int32_t column, int32_t row) {
    for (int32_t y = 0; y < source.rows; ++y) {
        for (int32_t x = 0; x < source.columns; ++x) {
            const auto from = ScrollToCell(editor, source.left + x, source.top + y);
            editor.RightOnMap(from.x, from.y);
            const auto to = ScrollToCell(editor, column + x, row + y);
            editor.BeginStroke();
            editor.LeftOnMap(to.x, to.y);
        }
    }
}

TEST_F(MapEditorTest, CopyThenPasteEqualsPaintingTheCellsOneByOneInEveryMode) {
    // From screen 3 into screen 1, then across the borders of screens 1, 2, 4
    // and Screen 0, whose cells both ways leave alone.
    const MapRegion source{34, 3, 6, 5};
    struct Target {
        int32_t column;
        int32_t row;
        const char* status;
    };
    const Target targets[] = {{5, 9, "Pasted 30 cells."},
                              {13, 12, "Pasted 24 cells. Skipped: 6 of Screen 0."}};
    for (int32_t mode = 0; mode < MapEditor::kModeCount; ++mode) {
        test::BuildRegionRooms(game);
        MapEditor pasted(game);
        pasted.InitPage();
        ASSERT_TRUE(pasted.ShowRoom());
        const std::vector<ExpandedScreen> before = Screens(pasted);
        const std::vector<uint8_t> imageBefore = game.image.bytes;
        pasted.SetMode(mode);
        SelectRegion(pasted, source);
        MapClipboardCells cells;
        ASSERT_TRUE(pasted.CopySelection(cells));
        EXPECT_EQ(pasted.Status(), "Copied 6 x 5 cells.");
        EXPECT_EQ(cells.Parts(), MapEditMode::PartsOf(mode));
        for (const Target& target : targets) {
            pasted.PasteCells(cells, target.column, target.row);
            EXPECT_EQ(pasted.Status(), target.status) << mode;
        }

        GameData paintedGame;
        test::BuildRegionRooms(paintedGame);
        MapEditor painted(paintedGame);
        painted.InitPage();
        ASSERT_TRUE(painted.ShowRoom());
        painted.SetMode(mode);
        for (const Target& target : targets) {
            PaintOneByOne(painted, source, target.column, target.row);
        }

        EXPECT_NE(Screens(pasted), before) << mode;
        EXPECT_EQ(Screens(pasted), Screens(painted)) << mode;
        EXPECT_EQ(pasted.EditMark(), painted.EditMark());
        EXPECT_EQ(pasted.CountText(), painted.CountText()) << mode;
        EXPECT_EQ(pasted.Conversion().blocks, painted.Conversion().blocks) << mode;
        EXPECT_EQ(pasted.Conversion().screenBytes, painted.Conversion().screenBytes) << mode;
        pasted.ConvertAndWrite();
        painted.ConvertAndWrite();
        EXPECT_NE(game.image.bytes, imageBefore) << mode;
        EXPECT_EQ(game.image.bytes, paintedGame.image.bytes) << mode;
    }
}

TEST_F(MapEditorTest, PasteSkipsScreenZeroAndBadIndicesAndReachesARoomOfOtherSize) {
    test::BuildRegionRooms(game);
    Show();
    // Three rows of screen 3 above three rows of the cell naming index 9.
    MapClipboardCells cells = CopyRegion(editor, {44, 12, 4, 6});
    EXPECT_EQ(cells.PresentCount(), 12);
    EXPECT_FALSE(cells.At(0, 3).present);
    EXPECT_EQ(cells.At(1, 2).value, ValueAt(editor, 45, 14));

    // Over screens 2 and 3, Screen 0 and index 9: the absent rows land on
    // nothing, and of the present ones only the screens take cells.
    const TSA screenZero = ValueAt(editor, 30, 15);
    editor.PasteCells(cells, 30, 13);
    EXPECT_EQ(editor.Status(), "Pasted 8 cells. Skipped: 2 of Screen 0, 2 with a bad index.");
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(ValueAt(editor, 30 + x, 13 + y), cells.At(x, y).value) << x << " " << y;
        }
    }
    EXPECT_EQ(ValueAt(editor, 30, 15), screenZero);

    // Room 1 is 32 x 15 cells, screen 1 on the left and Screen 0 on the right:
    // rows past its bottom are left out.
    test::MakeCurrent(game, 1);
    ASSERT_TRUE(editor.ShowRoom());
    ASSERT_EQ(editor.View().CellColumns(), 32);
    ASSERT_EQ(editor.View().CellRows(), 15);
    const TSA untouched = ValueAt(editor, 14, 13);
    editor.PasteCells(cells, 14, 10);
    EXPECT_EQ(editor.Status(), "Pasted 6 cells. Skipped: 6 of Screen 0.");
    EXPECT_EQ(ValueAt(editor, 14, 10), cells.At(0, 0).value);
    EXPECT_EQ(ValueAt(editor, 15, 12), cells.At(1, 2).value);
    EXPECT_EQ(ValueAt(editor, 14, 13), untouched);
    // Written and read back, Room 1 holds the cells.
    editor.ConvertAndWrite();
    ASSERT_TRUE(editor.ShowRoom());
    EXPECT_EQ(ValueAt(editor, 15, 12), cells.At(1, 2).value);
    EXPECT_EQ(ValueAt(editor, 14, 13), untouched);
}

TEST_F(MapEditorTest, CutAndDeleteFillTheSelectionWithTheChoosersValue) {
    test::BuildRegionRooms(game);
    Show();
    // Screens 1, 2 and 4, and Screen 0 at the bottom right.
    const MapRegion region{12, 13, 8, 4};
    EXPECT_FALSE(editor.DeleteSelection());
    EXPECT_EQ(editor.Status(), MapEditor::kNothingSelectedText);
    SelectRegion(editor, region);
    std::vector<TSA> before;
    for (int32_t y = region.top; y < region.Bottom(); ++y) {
        for (int32_t x = region.left; x < region.Right(); ++x) {
            before.push_back(ValueAt(editor, x, y));
        }
    }
    auto each = [&](auto check) {
        size_t i = 0;
        for (int32_t y = region.top; y < region.Bottom(); ++y) {
            for (int32_t x = region.left; x < region.Right(); ++x, ++i) {
                check(x, y, before[i], editor.View().PlaceOf(x, y).k == 0);
            }
        }
    };

    editor.SetMode(MapEditor::kModeGfxOnly);
    editor.Picker(MapEditor::kTileChooser).SelectIndex(9);
    ASSERT_TRUE(editor.DeleteSelection());
    EXPECT_EQ(editor.Status(), "Deleted 24 cells. Skipped: 8 of Screen 0.");
    EXPECT_TRUE(editor.EditMark());
    each([&](int32_t x, int32_t y, const TSA& old, bool screenZero) {
        const TSA expected = screenZero ? old : TSA{0x24, old.palette, old.physics};
        EXPECT_EQ(ValueAt(editor, x, y), expected) << x << " " << y;
    });
    Tile32Conversion again;
    RoomMapConverter::ConvertRoomMapView(editor.View(), again);
    EXPECT_EQ(editor.CountText(), std::to_string(again.count));
    EXPECT_EQ(editor.Conversion().screenBytes, again.screenBytes);

    // Cut in the palette mode carries the palettes it replaces.
    editor.SetMode(MapEditor::kModePalette);
    editor.Picker(MapEditor::kPaletteChooser).SelectIndex(3);
    MapClipboardCells cells;
    ASSERT_TRUE(editor.CutSelection(cells));
    EXPECT_EQ(editor.Status(), "Cut 24 cells. Skipped: 8 of Screen 0.");
    EXPECT_EQ(cells.Parts(), MapEditMode::kPartPalette);
    EXPECT_EQ(cells.PresentCount(), region.CellCount());
    each([&](int32_t x, int32_t y, const TSA& old, bool screenZero) {
        const MapClipboardCells::Cell& cut = cells.At(x - region.left, y - region.top);
        EXPECT_EQ(cut.value, (TSA{0, old.palette, 0}));
        const TSA now = ValueAt(editor, x, y);
        EXPECT_EQ(now.palette, screenZero ? old.palette : 3) << x << " " << y;
    });
}

TEST_F(MapEditorTest, EachPasteCutAndDeleteIsOneStrokeUndoneAsAWhole) {
    test::BuildRegionRooms(game);
    Show();
    const std::vector<ExpandedScreen> original = Screens(editor);
    const auto tile = ScrollToCell(editor, 3, 3);
    editor.BeginStroke();
    editor.LeftOnMap(tile.x, tile.y);
    const std::vector<ExpandedScreen> painted = Screens(editor);
    MapClipboardCells cells = CopyRegion(editor, {34, 3, 6, 5});
    editor.PasteCells(cells, 2, 2);
    const std::vector<ExpandedScreen> afterPaste = Screens(editor);
    editor.Picker(MapEditor::kTileChooser).SelectIndex(40);
    ASSERT_TRUE(editor.CutSelection(cells));
    const std::vector<ExpandedScreen> afterCut = Screens(editor);
    ASSERT_TRUE(editor.DeleteSelection());
    EXPECT_EQ(editor.UndoStrokeName(), MapEditor::kDeleteName);

    struct Step {
        std::string_view undone;
        const std::vector<ExpandedScreen>* then;
    };
    const Step steps[] = {{MapEditor::kDeleteName, &afterCut},
                          {MapEditor::kCutName, &afterPaste},
                          {MapEditor::kPasteName, &painted},
                          {MapEditor::kStrokeName, &original}};
    for (const Step& step : steps) {
        EXPECT_EQ(editor.UndoStrokeName(), step.undone);
        editor.UndoStroke();
        EXPECT_EQ(Screens(editor), *step.then) << step.undone;
        EXPECT_EQ(editor.RedoStrokeName(), step.undone);
    }
    EXPECT_FALSE(editor.CanUndoStroke());
    EXPECT_FALSE(editor.EditMark());
    editor.RedoStroke();
    editor.RedoStroke();
    EXPECT_EQ(Screens(editor), afterPaste);
    EXPECT_TRUE(editor.EditMark());
}

TEST_F(MapEditorTest, SelectingDragScrollsAtTheEdgesAndAPlainClickEndsIt) {
    test::BuildRegionRooms(game);
    Show();
    const auto start = DisplayOfCell(editor, 2, 3);
    editor.BeginStroke();
    editor.PressOnMap(start.x, start.y, true);
    EXPECT_TRUE(editor.Selecting());
    EXPECT_FALSE(editor.PaintsOnDrag());
    EXPECT_EQ(editor.Status(), "Selected 1 x 1 cell.");
    // Past the right edge the view scrolls a line per step up to the end of
    // the map (768 - 320), and the selection follows to the last column.
    int32_t steps = 0;
    while (editor.DragSelection(MapEditor::kDisplayWidth + 30, 200)) {
        ++steps;
        EXPECT_EQ(editor.ScrollX(), 16 * steps);
    }
    EXPECT_EQ(steps, 28);
    EXPECT_EQ(editor.ScrollX(), 448);
    EXPECT_EQ(editor.ScrollY(), 0);
    EXPECT_EQ(editor.Selection().Region(), (MapRegion{2, 3, kMapColumns - 2, 7}));
    EXPECT_EQ(editor.Status(), "Selected 46 x 7 cells.");
    // Within the edge band at the top left it scrolls back both ways.
    EXPECT_TRUE(editor.DragSelection(2, MapEditor::kAutoScrollEdge - 1));
    EXPECT_EQ(editor.ScrollX(), 432);
    EXPECT_EQ(editor.ScrollY(), 0);
    EXPECT_EQ(editor.Selection().Region(), (MapRegion{2, 0, 26, 4}));
    // Inside the display it only follows.
    EXPECT_FALSE(editor.DragSelection(200, 200));
    editor.ReleaseLeft();
    EXPECT_FALSE(editor.Selecting());
    EXPECT_FALSE(editor.DragSelection(MapEditor::kDisplayWidth + 30, 200));
    EXPECT_EQ(editor.ScrollX(), 432);

    // A plain click ends the selection and paints nothing.
    const std::vector<ExpandedScreen> before = Screens(editor);
    editor.BeginStroke();
    editor.PressOnMap(200, 200, false);
    EXPECT_FALSE(editor.Selection().Active());
    EXPECT_FALSE(editor.PaintsOnDrag());
    EXPECT_EQ(Screens(editor), before);
    EXPECT_FALSE(editor.EditMark());
    // The next one paints.
    editor.BeginStroke();
    editor.PressOnMap(200, 200, false);
    EXPECT_TRUE(editor.EditMark());

    editor.SelectAll();
    EXPECT_EQ(editor.Selection().Region(), (MapRegion{0, 0, kMapColumns, kMapRows}));
    EXPECT_TRUE(editor.EndRegion());
    EXPECT_FALSE(editor.Selection().Active());
    EXPECT_FALSE(editor.EndRegion());
}

TEST_F(MapEditorTest, FloatingPasteFollowsThePointerAndEveryClickPlacesIt) {
    test::BuildRegionRooms(game);
    Show();
    MapClipboardCells cells = CopyRegion(editor, {34, 3, 3, 2});
    ScrollToCell(editor, 0, 0);
    const std::vector<ExpandedScreen> before = Screens(editor);
    const auto first = DisplayOfCell(editor, 5, 5);
    ASSERT_TRUE(editor.StartPaste(cells, first.x, first.y));
    EXPECT_FALSE(editor.Selection().Active());
    EXPECT_EQ(editor.Status(), MapEditor::kPastingText);
    EXPECT_EQ(editor.FloatingPaste().Column(), 5);
    EXPECT_EQ(editor.FloatingPaste().Row(), 5);
    const uint32_t revision = editor.MapPicture().revision;
    const auto second = DisplayOfCell(editor, 7, 8);
    editor.MovePaste(second.x, second.y);
    EXPECT_EQ(editor.FloatingPaste().Column(), 7);
    EXPECT_EQ(editor.FloatingPaste().Row(), 8);
    EXPECT_NE(editor.MapPicture().revision, revision);
    // Floating changes nothing yet.
    EXPECT_EQ(Screens(editor), before);
    EXPECT_FALSE(editor.EditMark());
    // Moving within the same cell draws nothing again.
    const uint32_t moved = editor.MapPicture().revision;
    editor.MovePaste(second.x + 2, second.y + 2);
    EXPECT_EQ(editor.MapPicture().revision, moved);

    editor.BeginStroke();
    editor.PressOnMap(second.x, second.y, false);
    EXPECT_EQ(editor.Status(), "Pasted 6 cells.");
    EXPECT_EQ(ValueAt(editor, 7, 8), cells.At(0, 0).value);
    EXPECT_EQ(ValueAt(editor, 9, 9), cells.At(2, 1).value);
    EXPECT_TRUE(editor.FloatingPaste().Active());
    EXPECT_FALSE(editor.PaintsOnDrag());
    const std::vector<ExpandedScreen> once = Screens(editor);
    const auto third = DisplayOfCell(editor, 12, 1);
    editor.BeginStroke();
    editor.PressOnMap(third.x, third.y, false);
    EXPECT_EQ(ValueAt(editor, 12, 1), cells.At(0, 0).value);
    editor.UndoStroke();
    EXPECT_EQ(Screens(editor), once);

    EXPECT_TRUE(editor.DropPaste());
    EXPECT_FALSE(editor.FloatingPaste().Active());
    EXPECT_FALSE(editor.DropPaste());

    // Cells copied in one mode carry nothing another single mode pastes; the
    // combined mode takes the part they carry.
    editor.SetMode(MapEditor::kModePalette);
    cells = CopyRegion(editor, {34, 3, 3, 2});
    editor.SetMode(MapEditor::kModePhysics);
    EXPECT_FALSE(editor.StartPaste(cells, 10, 10));
    EXPECT_EQ(editor.Status(), MapEditor::kNoPartText);
    editor.SetMode(MapEditor::kModeCombined);
    const TSA target = ValueAt(editor, 1, 1);
    editor.PasteCells(cells, 1, 1);
    EXPECT_EQ(ValueAt(editor, 1, 1),
              (TSA{target.tile, cells.At(0, 0).value.palette, target.physics}));
    EXPECT_FALSE(editor.StartPaste(MapClipboardCells(), 10, 10));
    EXPECT_EQ(editor.Status(), MapEditor::kNothingCopiedText);
}

TEST_F(MapEditorTest, GridOutlinesAndTheFloatingPasteLieOverTheDisplayOnly) {
    test::BuildRegionRooms(game);
    Show();
    const std::vector<uint32_t> plain = Pixels(editor.MapPicture().image.surface);
    SurfaceBuffer whole;
    ASSERT_TRUE(editor.DrawWholeMap(whole));
    const std::vector<uint32_t> wholePlain = Pixels(whole.surface);

    editor.SetGridShown(true);
    const PixelSurface& shown = editor.MapPicture().image.surface;
    // Map x 0 and y 0 are screen borders; map x 16 begins at display x 23
    // (16 x 448 / 320 = 22.4), a tile line, and map x 32 at 45, a block line.
    auto plainAt = [&](int32_t x, int32_t y) { return plain[y * shown.width + x]; };
    auto darkened = [](uint32_t colour, uint32_t keep) {
        return (((colour >> 16) & 0xFF) * keep / 256) << 16 |
               (((colour >> 8) & 0xFF) * keep / 256) << 8 | ((colour & 0xFF) * keep / 256);
    };
    EXPECT_EQ(shown.At(0, 100), MapDisplayOverlay::kScreenBorderColour);
    EXPECT_EQ(shown.At(100, 0), MapDisplayOverlay::kScreenBorderColour);
    EXPECT_EQ(shown.At(23, 100), darkened(plainAt(23, 100), MapDisplayOverlay::kTileLineKeep));
    EXPECT_EQ(shown.At(45, 100), darkened(plainAt(45, 100), MapDisplayOverlay::kBlockLineKeep));
    EXPECT_EQ(shown.At(24, 100), plainAt(24, 100));
    EXPECT_NE(Pixels(shown), plain);
    // Painting with the grid on gives what drawing it all again gives.
    const auto tile = DisplayOfCell(editor, 3, 3);
    editor.BeginStroke();
    editor.LeftOnMap(tile.x, tile.y);
    const std::vector<uint32_t> painted = Pixels(shown);
    editor.DrawMap();
    EXPECT_EQ(Pixels(shown), painted);
    editor.UndoStroke();

    // The selection's outline runs just inside its cells.
    editor.SetGridShown(false);
    editor.SelectAll();
    EXPECT_EQ(shown.At(0, 0), MapDisplayOverlay::kSelectionColour);
    EXPECT_EQ(shown.At(MapDisplayOverlay::kDash, 1), MapDisplayOverlay::kDashColour);
    EXPECT_EQ(shown.At(100, 100), plainAt(100, 100));

    // The floating paste shows the cells exactly as placing them draws them.
    const MapClipboardCells cells = CopyRegion(editor, {34, 3, 3, 2});
    ScrollToCell(editor, 0, 0);
    const auto at = DisplayOfCell(editor, 6, 6);
    ASSERT_TRUE(editor.StartPaste(cells, at.x, at.y));
    const std::vector<uint32_t> floating = Pixels(shown);
    EXPECT_NE(floating, plain);
    editor.BeginStroke();
    editor.PressOnMap(at.x, at.y, false);
    EXPECT_EQ(Pixels(shown), floating);
    editor.UndoStroke();
    // Over Screen 0 the cells show faintly, and placing them changes nothing.
    editor.DropPaste();
    const std::vector<uint32_t> map = Pixels(shown);
    const std::vector<ExpandedScreen> screens = Screens(editor);
    const auto overScreenZero = DisplayOfCell(editor, 17, 16);
    ASSERT_TRUE(editor.StartPaste(cells, overScreenZero.x, overScreenZero.y));
    const std::vector<uint32_t> faint = Pixels(shown);
    EXPECT_NE(faint, map);
    // The middle of a floating cell over Screen 0 is no longer what it was.
    const auto middle = DisplayOfCell(editor, 18, 17);
    EXPECT_NE(shown.At(middle.x, middle.y), map[middle.y * shown.width + middle.x]);
    editor.BeginStroke();
    editor.PressOnMap(overScreenZero.x, overScreenZero.y, false);
    EXPECT_EQ(editor.Status(), "Pasted 0 cells. Skipped: 6 of Screen 0.");
    EXPECT_EQ(Screens(editor), screens);
    EXPECT_FALSE(editor.EditMark());
    EXPECT_EQ(Pixels(shown), faint);

    // Nothing of it reaches a picture of the map, and with all of it gone
    // the display is as before.
    ASSERT_TRUE(editor.DrawWholeMap(whole));
    EXPECT_EQ(Pixels(whole.surface), wholePlain);
    EXPECT_TRUE(editor.EndRegion());
    EXPECT_EQ(Pixels(shown), plain);
}

TEST_F(MapEditorTest, TheSelectionPictureIsThatPartOfTheWholeMap) {
    test::BuildRegionRooms(game);
    Show();
    SurfaceBuffer picture;
    EXPECT_FALSE(editor.DrawSelectionPicture(picture));
    editor.SetMode(MapEditor::kModePhysics);
    const MapRegion region{14, 12, 5, 7};
    SelectRegion(editor, region);
    ASSERT_TRUE(editor.DrawSelectionPicture(picture));
    ASSERT_EQ(picture.surface.width, 16 * region.columns);
    ASSERT_EQ(picture.surface.height, 16 * region.rows);
    SurfaceBuffer whole;
    ASSERT_TRUE(editor.DrawWholeMap(whole));
    for (int32_t y = 0; y < picture.surface.height; ++y) {
        for (int32_t x = 0; x < picture.surface.width; ++x) {
            ASSERT_EQ(picture.surface.At(x, y),
                      whole.surface.At(16 * region.left + x, 16 * region.top + y))
                << x << " " << y;
        }
    }
}

TEST_F(MapEditorTest, APasteThatNeedsAHundredAndFortySeventhBlockSaysSo) {
    test::BuildFullSetRoom(game);
    Show();
    ASSERT_EQ(editor.CountText(), "146");
    // One cell of block 1 (tile 1) into a quadrant of a block 0 of screen 2
    // makes a block the full set does not hold.
    MapClipboardCells cells = CopyRegion(editor, {2, 0, 1, 1});
    editor.PasteCells(cells, 16, 6);
    EXPECT_EQ(editor.Status(), "Tile32 LIMIT EXCEEDED! Pasted 1 cell.");
    EXPECT_EQ(editor.CountText(), "146");
    EXPECT_NE(editor.Conversion().overflow, 0u);
}

TEST_F(MapEditorTest, ShowingARoomEndsTheSelectionAndTheFloatingPaste) {
    test::BuildRegionRooms(game);
    Show();
    editor.SelectAll();
    MapClipboardCells cells;
    ASSERT_TRUE(editor.CopySelection(cells));
    ASSERT_TRUE(editor.StartPaste(cells, 0, 0));
    editor.SetGridShown(true);
    test::MakeCurrent(game, 1);
    ASSERT_TRUE(editor.ShowRoom());
    EXPECT_FALSE(editor.Selection().Active());
    EXPECT_FALSE(editor.FloatingPaste().Active());
    EXPECT_TRUE(editor.GridShown());
    // The copied cells are the caller's: they paste into the new Room.
    EXPECT_TRUE(editor.StartPaste(cells, 0, 0));
}

}  // namespace
}  // namespace fenmap
