/*
 * Drives a MapEditor page by clicks, scrolling and Locate, and checks the status, edit mark, view
 * and pictures left behind. Each test builds its room in the test game first and then calls Show.
 * A display point is scaled to the visible part and offset by the scroll position to give a map
 * cell; a click there is refused with a status text, or else a left click paints and a right click
 * copies.
 */
#include "rooms/MapEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/MapEditorTestFixture.h"

namespace fenmap {
namespace {

using test::DisplayOf;
using test::MapEditorTest;

TEST_F(MapEditorTest, ScreenZeroIsRefusedForPaintingButNotForCopying) {
    test::BuildEditRoom(game);
    Show();
    editor.Picker(MapEditor::kTileChooser).SelectIndex(20);
    // The revision is taken after the selection, so that only a redraw caused by the clicks could
    // change it.
    const uint32_t mapRevision = editor.MapPicture().revision;
    // Screen 0 lies at map cell (0, 0) and (1, 2).
    LeftAt(0, 0, 0, 0);
    EXPECT_EQ(editor.Status(), "Restricted from editing Screen 0.");
    EXPECT_EQ(editor.View().Screen(0).At(0, 0), (TSA{0x04, 1, 2}));
    EXPECT_FALSE(editor.EditMark());
    EXPECT_EQ(editor.MapPicture().revision, mapRevision);
    RightAt(0, 0, 0, 0);
    EXPECT_EQ(editor.Status(), "");
    // The copy moves the selection from 20 to 1: tiles are chosen in groups of four, and 0x04 / 4
    // = 1. Palette 1 and physics 2 come from the same TSA.
    EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), 1);
    EXPECT_EQ(editor.SelectedPalette(), 1);
    EXPECT_EQ(editor.SelectedPhysics(), 2);
}

TEST_F(MapEditorTest, CellsNamingNoScreenAreRefusedBothWays) {
    test::BuildEditRoom(game);
    Show();
    // Map cell (0, 3) names list index 7 of a list of three.
    editor.ScrollTo(false, 768);
    // DisplayOf is given no scroll offset, so the map cell 0, 0 passed here counts from the
    // visible part, not from the map's corner.
    const auto p = DisplayOf(320, 320, 0, 0, 1, 1);
    editor.LeftOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
    EXPECT_FALSE(editor.EditMark());
    // Index 30 is a marker: finding it still selected below shows that the refused copy left the
    // chooser alone.
    editor.Picker(MapEditor::kTileChooser).SelectIndex(30);
    editor.RightOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
    EXPECT_EQ(editor.Picker(MapEditor::kTileChooser).SelectedIndex(), 30);
}

TEST_F(MapEditorTest, LeftClickOnAValidCellClearsTheLastStatus) {
    test::BuildEditRoom(game);
    Show();
    LeftAt(0, 0, 0, 0);
    // Without a status to begin with, the empty text below would prove nothing.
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

TEST_F(MapEditorTest, ScrollPositionsAreMultiplesOfSixteen) {
    test::BuildEditRoom(game);
    Show();
    // Four screens of 256 pixels across and two of 240 down. The visible part stops at 320 each
    // way, which leaves room to scroll on both axes.
    EXPECT_EQ(editor.MapWidth(), 1024);
    EXPECT_EQ(editor.MapHeight(), 480);
    EXPECT_EQ(editor.VisibleWidth(), 320);
    EXPECT_EQ(editor.VisibleHeight(), 320);
    editor.ScrollTo(false, 37);
    EXPECT_EQ(editor.ScrollX(), 32);
    // The first argument picks the axis, true being vertical. 47 gives 32 and not 48, so positions
    // are rounded down, not to the nearest multiple.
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
    // Both axes scale by 4 / 7 (256 / 448 and 240 / 420) and drop the fraction: 447 gives 255.4,
    // so pixel 255 in column 255 / 16 = 15, while 27 gives 15.4 and stays in tile 0.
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

TEST_F(MapEditorTest, RoomWithoutLayoutRemovesThePicturesAndRefusesClicks) {
    test::BuildEditRoom(game);
    Show();
    LeftAt(0, 1, 0, 0);
    ASSERT_TRUE(editor.EditMark());
    ASSERT_EQ(editor.SharingNames(), std::vector<std::string>{"Room 2"});
    test::BuildRoomWithoutLayout(game);
    EXPECT_FALSE(editor.ShowRoom());
    // The unwritten edit is dropped without a question, so a caller that wants to offer writing it
    // must call ConfirmMapConversion before ShowRoom.
    EXPECT_FALSE(editor.EditMark());
    EXPECT_FALSE(editor.View().valid);
    for (int32_t k = 0; k < MapEditor::kChooserCount; ++k) {
        EXPECT_FALSE(editor.ChooserPicture(static_cast<MapEditor::Chooser>(k)).present);
    }
    EXPECT_FALSE(editor.MapPicture().present);
    EXPECT_FALSE(editor.Tile32Picture().present);
    EXPECT_TRUE(editor.SharingNames().empty());
    EXPECT_EQ(editor.CountText(), "");
    // With no valid view these calls do nothing at all; they do not even set the "Bad Map
    // Allocation index." status.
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
    // A count of one also shows that the failed ShowRoom raised no message itself; telling the
    // user is left to the caller.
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
    // Unlike a room without layout, this one keeps its picture, and its clicks are answered with a
    // status.
    EXPECT_TRUE(editor.MapPicture().present);
    // Even the far corner of the display has to be handled with a visible width of 0; the result
    // is marked by inLayout.
    const MapEditor::Cell cell = editor.Locate(447, 419);
    EXPECT_FALSE(cell.inLayout);
    editor.LeftOnMap(447, 419);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
    EXPECT_FALSE(editor.EditMark());
    editor.RightOnMap(0, 0);
    EXPECT_EQ(editor.Status(), "Bad Map Allocation index.");
}

}  // namespace
}  // namespace fenmap
