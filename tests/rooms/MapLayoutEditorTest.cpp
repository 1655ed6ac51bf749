#include "rooms/MapLayoutEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ScriptedDialogs.h"
#include "core/SurfaceTools.h"
#include "rooms/MapGridGeometry.h"
#include "rooms/MapLayoutTestRoom.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::MapLayoutTestRoom;
using Bytes = std::vector<uint8_t>;

TEST(MapGridGeometryTest, CellSizesShareTheDisplayLeftByTheGaps) {
    struct Case {
        int32_t rows, columns, cellWidth, cellHeight;
    };
    const Case cases[] = {
        {2, 3, 196, 228},                                       // the 2 x 3 map
        {1, 1, 594, 459},  {15, 16, 34, 27}, {116, 1, 594, 0},  // (465 - 351) / 116 = 0.98
        {255, 253, 0, -1},  // (465 - 768) / 255 = -1.19, (600 - 762) / 253 = -0.64
    };
    for (const Case& c : cases) {
        const MapGridGeometry g = MapGridGeometry::For(c.rows, c.columns);
        EXPECT_EQ(g.cellWidth, c.cellWidth) << c.rows << " x " << c.columns;
        EXPECT_EQ(g.cellHeight, c.cellHeight) << c.rows << " x " << c.columns;
        EXPECT_GE(g.PitchX(), 1);
        EXPECT_GE(g.PitchY(), 1);
    }
    const MapGridGeometry g = MapGridGeometry::For(2, 3);
    EXPECT_EQ(g.PictureWidth(), 600);
    EXPECT_EQ(g.PictureHeight(), 465);
    EXPECT_EQ(g.CellLeft(2), 2 * 199 + 3);
    EXPECT_EQ(g.CellTop(1), 231 + 3);
    EXPECT_FALSE(MapGridGeometry::For(255, 253).CellsVisible());
}

class MapLayoutEditorTest : public ::testing::Test {
  protected:
    void SetUp() override { MapLayoutTestRoom::Build(game); }

    // An editor whose labels are recorded instead of drawn.
    MapLayoutEditor& Editor() {
        if (!editor) {
            editor = std::make_unique<MapLayoutEditor>(
                game, dialogs, cells,
                [this](PixelSurface&, const MapLayoutEditor::CellLabel& label) {
                    labels.push_back(label);
                });
        }
        return *editor;
    }
    Bytes Layout(uint32_t count, uint32_t room = MapLayoutTestRoom::kRoom) const {
        return MapLayoutTestRoom::LayoutBytes(game, room, count);
    }
    uint16_t PointerOf(uint32_t room) const {
        return game.module.pahMapLayout.Pointer(game.image, 0, room);
    }
    uint8_t Width(uint32_t room = MapLayoutTestRoom::kRoom) const {
        return MapLayoutTestRoom::TableByte(game, room, 2);
    }
    uint8_t Height(uint32_t room = MapLayoutTestRoom::kRoom) const {
        return MapLayoutTestRoom::TableByte(game, room, 3);
    }
    uint32_t MapPixel(int32_t x, int32_t y) const { return editor->MapPicture().At(x, y); }
    uint32_t FramedPixel(int32_t x, int32_t y) const { return editor->FramedPicture().At(x, y); }

    GameData game;
    test::CheckedDialogs dialogs;
    ScreenPictureCache cells;
    std::unique_ptr<MapLayoutEditor> editor;
    std::vector<MapLayoutEditor::CellLabel> labels;
};

TEST_F(MapLayoutEditorTest, GridShowsEveryCellScaledWithItsLabel) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    EXPECT_EQ(e.Rows(), 2);
    EXPECT_EQ(e.Columns(), 3);
    EXPECT_EQ(e.Geometry().cellWidth, 196);
    EXPECT_EQ(e.Geometry().cellHeight, 228);
    EXPECT_EQ(e.MapPicture().width, 600);
    EXPECT_EQ(e.MapPicture().height, 465);

    // Cells [1 2 3] [0 3 9], labelled in row order; 9 is past the list of 4.
    // The two cells of index 3 share one picture, labelled once.
    ASSERT_EQ(labels.size(), 5u);
    const char* texts[5] = {"1", "2", "3", "0", "9"};
    const uint32_t valid = CommonTools::SwapColourOrder(
        game.resources.colours.NesPalette[MapLayoutTestRoom::kColourBytes[2]] | 0xC0C0C0);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(labels[i].text, texts[i]);
        EXPECT_EQ(labels[i].colour, i == 4 ? 0x3030F0u : valid) << i;
        EXPECT_EQ(labels[i].x, 6);
        EXPECT_EQ(labels[i].y, 6);
        EXPECT_EQ(labels[i].charWidth, 18);
        EXPECT_EQ(labels[i].charHeight, 24);
        EXPECT_EQ(labels[i].flags, 2u);
    }

    const uint8_t cells[2][3] = {{1, 2, 3}, {0, 3, 9}};
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            const uint32_t colour =
                cells[r][c] == 9
                    ? MapLayoutTestRoom::Tinted(MapLayoutTestRoom::ScreenColour(game, 0))
                    : MapLayoutTestRoom::ScreenColour(game, cells[r][c]);
            const int32_t x = 3 + c * 199;
            const int32_t y = 3 + r * 231;
            EXPECT_EQ(MapPixel(x + 100, y + 150),
                      MapLayoutTestRoom::ScaledPixel(colour, 196, 228, 100, 150))
                << r << ", " << c;
            // The gaps stay black.
            EXPECT_EQ(MapPixel(x - 1, y + 150), 0u);
            EXPECT_EQ(MapPixel(x + 100, y - 1), 0u);
        }
    }
    EXPECT_EQ(MapLayoutTestRoom::Tinted(0x141414), 0x0B0A0Bu);
}

TEST_F(MapLayoutEditorTest, FrameFillsTheGapAroundTheMapPoint) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    ASSERT_TRUE(e.Pick(3 + 199 + 10, 3 + 231 + 10));  // cell (1, 1)
    EXPECT_EQ(e.MapRow(), 1);
    EXPECT_EQ(e.MapColumn(), 1);
    // The gap from x = 199 to 201 and from 398 to 400, y = 231 to 233 and 462
    // to 464, all round cell (1, 1); the cells themselves are unchanged.
    for (int32_t d = 0; d < 3; ++d) {
        EXPECT_EQ(FramedPixel(199 + d, 300), 0xFFFFFFu);
        EXPECT_EQ(FramedPixel(398 + d, 300), 0xFFFFFFu);
        EXPECT_EQ(FramedPixel(300, 231 + d), 0xFFFFFFu);
        EXPECT_EQ(FramedPixel(300, 462 + d), 0xFFFFFFu);
    }
    EXPECT_EQ(FramedPixel(199, 231), 0xFFFFFFu);
    EXPECT_EQ(FramedPixel(400, 464), 0xFFFFFFu);
    EXPECT_EQ(FramedPixel(300, 300), MapPixel(300, 300));
    EXPECT_EQ(FramedPixel(196 + 3, 100), 0u);  // the gap beside cell (0, 0)
    EXPECT_EQ(FramedPixel(100, 231), 0u);
    EXPECT_EQ(MapPixel(199, 300), 0u);  // the grid itself has no frame
}

TEST_F(MapLayoutEditorTest, PickTakesTheCellUnderThePositionAndLimitsIt) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    struct Case {
        int32_t x, y, row, column;
    };
    const Case cases[] = {
        {0, 0, 0, 0},     {198, 230, 0, 0},
        {199, 231, 1, 1}, {599, 464, 1, 2},  // the last gap counts as the last cell
        {450, 10, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(e.Pick(c.x, c.y));
        EXPECT_EQ(e.MapRow(), c.row) << c.x << ", " << c.y;
        EXPECT_EQ(e.MapColumn(), c.column) << c.x << ", " << c.y;
    }
    // Outside the picture nothing is picked.
    EXPECT_FALSE(e.Pick(600, 10));
    EXPECT_FALSE(e.Pick(-1, 10));
    EXPECT_FALSE(e.Pick(10, 465));
    EXPECT_EQ(e.MapColumn(), 2);

    // The preview is the map point's screen; an invalid cell keeps the list
    // selection where it was.
    e.Pick(10, 10);
    EXPECT_EQ(e.Preview().width, 256);
    EXPECT_EQ(e.Preview().At(100, 100), MapLayoutTestRoom::ScreenColour(game, 1));
    EXPECT_EQ(e.ListLineToSelect(), 1);
    e.Pick(450, 300);
    EXPECT_EQ(e.ListLineToSelect(), std::nullopt);
}

TEST_F(MapLayoutEditorTest, DraggingPicksOnlyWithTheLeftButtonAtNewPositions) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    EXPECT_FALSE(e.MouseMoved(300, 300, 300, 300, false));
    EXPECT_EQ(e.MapRow(), 0);
    EXPECT_TRUE(e.MouseMoved(301, 300, 301, 300, true));
    EXPECT_EQ(e.MapRow(), 1);
    EXPECT_EQ(e.MapColumn(), 1);
    e.Pick(10, 10);
    // The same position again picks nothing.
    EXPECT_FALSE(e.MouseMoved(301, 300, 301, 300, true));
    EXPECT_EQ(e.MapRow(), 0);
}

TEST_F(MapLayoutEditorTest, ChoosingALineWritesTheMapPointsCell) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    e.Pick(450, 300);  // cell (1, 2), index 9
    labels.clear();
    e.ChooseListLine(2);
    EXPECT_EQ(Layout(10), (Bytes{0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 2, 0xB3}));
    // Index 2's picture, label included, was drawn for the grid already.
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(MapPixel(450, 300),
              MapLayoutTestRoom::ScaledPixel(MapLayoutTestRoom::ScreenColour(game, 2), 196, 228,
                                             450 - 401, 300 - 234));
    EXPECT_EQ(FramedPixel(398, 300), 0xFFFFFFu);
    EXPECT_EQ(e.Preview().At(0, 0), MapLayoutTestRoom::ScreenColour(game, 2));
    EXPECT_EQ(e.ListLineToSelect(), 2);
}

TEST_F(MapLayoutEditorTest, AddRowAppendsAZeroRowAndMovesTheRecordsBehind) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    const int32_t freeBefore = game.module.pahMapLayout.FreeSpace;
    ASSERT_TRUE(e.AddRow());
    EXPECT_EQ(Height(), 3);
    EXPECT_EQ(Width(), 5);
    EXPECT_EQ(Layout(15), (Bytes{0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PointerOf(MapLayoutTestRoom::kNextRoom), MapLayoutTestRoom::kNextLayout + 5);
    EXPECT_EQ(Layout(3, MapLayoutTestRoom::kNextRoom), (Bytes{0xC0, 1, 0xC1}));
    EXPECT_EQ(game.module.pahMapLayout.FreeSpace, freeBefore - 5);
    EXPECT_EQ(e.RowsText(), "3");
    EXPECT_EQ(e.Geometry().cellHeight, (465 - 12) / 3);
    EXPECT_EQ(e.MapPicture().height, 3 * (151 + 3) + 3);
    // The new row shows Screen 0 in every cell.
    EXPECT_EQ(e.CellByte(2, 1), 0);
}

TEST_F(MapLayoutEditorTest, RemoveRowTakesTheBottomRowAndLiftsTheMapPoint) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    e.Pick(450, 300);
    ASSERT_TRUE(e.RemoveRow());
    EXPECT_EQ(Height(), 1);
    EXPECT_EQ(e.MapRow(), 0);
    EXPECT_EQ(e.MapColumn(), 2);
    EXPECT_EQ(Layout(5), (Bytes{0xB0, 1, 2, 3, 0xB1}));
    EXPECT_EQ(PointerOf(MapLayoutTestRoom::kNextRoom), MapLayoutTestRoom::kNextLayout - 5);
    EXPECT_EQ(Layout(3, MapLayoutTestRoom::kNextRoom), (Bytes{0xC0, 1, 0xC1}));
    // The bytes freed at the end of the used data are cleared.
    EXPECT_EQ(Layout(8, MapLayoutTestRoom::kNextRoom), (Bytes{0xC0, 1, 0xC1, 0, 0, 0, 0, 0}));
    // One row is the least: "-" then does nothing.
    EXPECT_FALSE(e.RemoveRow());
    EXPECT_EQ(Height(), 1);
}

TEST_F(MapLayoutEditorTest, AddColumnPutsANewCellBeforeEveryRightBorder) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    ASSERT_TRUE(e.AddColumn());
    EXPECT_EQ(Width(), 6);
    EXPECT_EQ(Height(), 2);
    EXPECT_EQ(Layout(12), (Bytes{0xB0, 1, 2, 3, 0, 0xB1, 0xB2, 0, 3, 9, 0, 0xB3}));
    EXPECT_EQ(PointerOf(MapLayoutTestRoom::kNextRoom), MapLayoutTestRoom::kNextLayout + 2);
    EXPECT_EQ(Layout(3, MapLayoutTestRoom::kNextRoom), (Bytes{0xC0, 1, 0xC1}));
    EXPECT_EQ(e.ColumnsText(), "4");
    EXPECT_EQ(e.Geometry().cellWidth, (600 - 15) / 4);
}

TEST_F(MapLayoutEditorTest, RemoveColumnTakesTheLastCellOfEveryRow) {
    // W' = 4 (2 columns) goes to W' = 3 (1 column); a further "-" does nothing.
    test::SetLayout(game, 1, MapLayoutTestRoom::kLayout, 4, 2,
                    {0xB0, 1, 2, 0xB1, 0xB2, 3, 0, 0xB3});
    test::SetLayout(game, 2, MapLayoutTestRoom::kLayout + 8, 3, 1, {0xC0, 1, 0xC1});
    game.ComputeFreeSpace();
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    e.Pick(599, 0);
    ASSERT_TRUE(e.RemoveColumn());
    EXPECT_EQ(Width(), 3);
    EXPECT_EQ(e.MapColumn(), 0);
    EXPECT_EQ(Layout(6), (Bytes{0xB0, 1, 0xB1, 0xB2, 3, 0xB3}));
    EXPECT_EQ(PointerOf(2), MapLayoutTestRoom::kLayout + 6);
    EXPECT_EQ(Layout(3, 2), (Bytes{0xC0, 1, 0xC1}));
    EXPECT_FALSE(e.RemoveColumn());
    EXPECT_EQ(Width(), 3);
    EXPECT_EQ(Layout(6), (Bytes{0xB0, 1, 0xB1, 0xB2, 3, 0xB3}));
}

TEST_F(MapLayoutEditorTest, GrowingStopsAtTheLimitsAndTheFreeSpace) {
    struct Case {
        const char* name;
        uint8_t width, height;
        int32_t freeSpace;
        bool addRow;
        const char* message;
    };
    const char* limit = MapLayoutEditor::kLimitMessage;
    const char* noSpace = MapLayoutEditor::kNoSpaceMessage;
    const Case cases[] = {
        {"255 rows", 5, 255, 1000, true, limit},
        {"W' 255", 255, 2, 1000, false, limit},
        {"row needs W' bytes", 5, 2, 4, true, noSpace},
        {"column needs a byte per row", 5, 2, 1, false, noSpace},
        {"row, free space unknown", 5, 2, -1, true, noSpace},
        {"column, free space unknown", 5, 2, -1, false, noSpace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapLayoutTestRoom::Build(game);
        game.module.pahMapLayout.SetTableByte(game.image, 2, c.width, 1);
        game.module.pahMapLayout.SetTableByte(game.image, 3, c.height, 1);
        game.module.pahMapLayout.FreeSpace = c.freeSpace;
        const std::vector<uint8_t> before = game.image.bytes;
        test::CheckedDialogs boxes;
        boxes.ExpectMessage(c.message);
        MapLayoutEditor e(game, boxes, cells);
        e.StartRoom();
        EXPECT_FALSE(c.addRow ? e.AddRow() : e.AddColumn());
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].caption, "Error");
        EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Warning);
        EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::Ok);
        EXPECT_EQ(game.image.bytes, before);
        EXPECT_EQ(game.module.pahMapLayout.FreeSpace, c.freeSpace);
    }
    // Exactly enough is enough.
    MapLayoutTestRoom::Build(game);
    game.module.pahMapLayout.FreeSpace = 5;
    EXPECT_TRUE(Editor().AddRow());
    EXPECT_EQ(game.module.pahMapLayout.FreeSpace, 0);
}

TEST_F(MapLayoutEditorTest, MoveRotatesTheCellsAndKeepsTheBorders) {
    // A 3 x 3 map, cells 1 to 9, borders 0xA0 + row and 0xB0 + row.
    test::SetLayout(game, 1, MapLayoutTestRoom::kLayout, 5, 3,
                    {0xA0, 1, 2, 3, 0xB0, 0xA1, 4, 5, 6, 0xB1, 0xA2, 7, 8, 9, 0xB2});
    struct Case {
        const char* name;
        int32_t dr, dc;
        Bytes cells;
    };
    const Case cases[] = {
        {"up", -1, 0, {4, 5, 6, 7, 8, 9, 1, 2, 3}},
        {"down", 1, 0, {7, 8, 9, 1, 2, 3, 4, 5, 6}},
        {"left", 0, -1, {2, 3, 1, 5, 6, 4, 8, 9, 7}},
        {"right", 0, 1, {3, 1, 2, 6, 4, 5, 9, 7, 8}},
    };
    const Bytes original = Layout(15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t k = 0; k < 15; ++k) {
            game.module.pahMapLayout.SetDataByte(game.image, k, original[k]);
        }
        Editor().MoveMap(c.dr, c.dc);
        const Bytes& x = c.cells;
        EXPECT_EQ(Layout(15), (Bytes{0xA0, x[0], x[1], x[2], 0xB0, 0xA1, x[3], x[4], x[5], 0xB1,
                                     0xA2, x[6], x[7], x[8], 0xB2}));
    }
    // The records behind are not touched.
    EXPECT_EQ(Width(), 5);
    EXPECT_EQ(Height(), 3);
}

TEST_F(MapLayoutEditorTest, MovingASingleRowOrColumnChangesNothingAlongIt) {
    // 1 x 3 with cells 1, 2, 3: right gives 3, 1, 2; down leaves it.
    test::SetLayout(game, 1, MapLayoutTestRoom::kLayout, 5, 1, {0xB0, 1, 2, 3, 0xB1});
    Editor().MoveMap(0, 1);
    EXPECT_EQ(Layout(5), (Bytes{0xB0, 3, 1, 2, 0xB1}));
    Editor().MoveMap(1, 0);
    EXPECT_EQ(Layout(5), (Bytes{0xB0, 3, 1, 2, 0xB1}));
    EXPECT_EQ(Layout(3, 2), (Bytes{0xC0, 1, 0xC1}));
}

class MapLayoutSyncTest : public MapLayoutEditorTest {
  protected:
    void SetUp() override {
        MapLayoutEditorTest::SetUp();
        // Rooms 5 and 9 share Room 1's layout and size; Room 7 its pointer
        // only, with another height.
        for (uint32_t room : {5u, 7u, 9u}) {
            game.module.pahMapLayout.SetPointer(game.image, MapLayoutTestRoom::kLayout, room);
            game.module.pahMapLayout.SetTableByte(game.image, 2, 5, room);
            game.module.pahMapLayout.SetTableByte(game.image, 3, room == 7 ? 1 : 2, room);
        }
    }
};

TEST_F(MapLayoutSyncTest, SizeChangesReachTheSynchronizedRooms) {
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    e.ComputeSynchronizedRooms();
    EXPECT_EQ(e.SynchronizedRooms(), (std::vector<uint32_t>{5, 9}));
    EXPECT_EQ(e.SynchronizedRoomsText(), "5, 9");
    ASSERT_TRUE(e.AddColumn());
    for (uint32_t room : {1u, 5u, 9u}) {
        EXPECT_EQ(Width(room), 6) << room;
        EXPECT_EQ(Height(room), 2) << room;
    }
    EXPECT_EQ(Width(7), 5);
    EXPECT_EQ(Height(7), 1);
    ASSERT_TRUE(e.AddRow());
    EXPECT_EQ(Height(5), 3);
    EXPECT_EQ(Height(9), 3);
    EXPECT_EQ(Height(7), 1);
    // All of them still point at the one record.
    EXPECT_EQ(PointerOf(5), MapLayoutTestRoom::kLayout);
    EXPECT_EQ(PointerOf(9), MapLayoutTestRoom::kLayout);
}

TEST_F(MapLayoutSyncTest, HexadecimalIdsAndTextsOfLargeMaps) {
    game.module.pahMapLayout.SetPointer(game.image, MapLayoutTestRoom::kLayout, 11);
    game.module.pahMapLayout.SetTableByte(game.image, 2, 5, 11);
    game.module.pahMapLayout.SetTableByte(game.image, 3, 2, 11);
    MapLayoutEditor& e = Editor();
    e.ComputeSynchronizedRooms();
    EXPECT_EQ(e.SynchronizedRoomsText(), "5, 9, b");
    // 16 columns show as 10.
    game.module.pahMapLayout.SetTableByte(game.image, 2, 18, 1);
    game.module.pahMapLayout.SetTableByte(game.image, 3, 0x1A, 1);
    EXPECT_EQ(e.ColumnsText(), "10");
    EXPECT_EQ(e.RowsText(), "1a");
}

TEST_F(MapLayoutEditorTest, NarrowAndEmptyLayoutsShowOneColumnOrRow) {
    struct Case {
        uint8_t width, height;
        int32_t rows, columns;
        bool hasLayout;
    };
    const Case cases[] = {
        {0, 0, 1, 1, false},
        {2, 3, 3, 1, true},
        {1, 2, 2, 1, true},
        {5, 0, 1, 3, true},
    };
    for (const Case& c : cases) {
        game.module.pahMapLayout.SetTableByte(game.image, 2, c.width, 1);
        game.module.pahMapLayout.SetTableByte(game.image, 3, c.height, 1);
        MapLayoutEditor& e = Editor();
        EXPECT_EQ(e.HasLayout(), c.hasLayout);
        EXPECT_EQ(e.Rows(), c.rows);
        EXPECT_EQ(e.Columns(), c.columns);
    }
    // W' = 2: the cell of row r is byte 2r + 1.
    game.module.pahMapLayout.SetTableByte(game.image, 2, 2, 1);
    game.module.pahMapLayout.SetTableByte(game.image, 3, 3, 1);
    EXPECT_EQ(Editor().CellByte(0, 0), 1);
    EXPECT_EQ(Editor().CellByte(2, 0), 0xB2);
}

TEST_F(MapLayoutEditorTest, RoomWithoutLayoutShowsTheMessageAndPicksNothing) {
    game.module.pahMapLayout.SetTableByte(game.image, 2, 0, 1);
    game.module.pahMapLayout.SetTableByte(game.image, 3, 0, 1);
    dialogs.ExpectMessage(MapLayoutEditor::kNoLayoutMessage);
    MapLayoutEditor& e = Editor();
    e.ClearPictures();
    e.ShowNoLayoutMessage();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "This Room has no Map Layout data. (Height and Width are both 0). If you want to use "
              "this Room Id, please go to Data Management and use the \"Allocate unique data\" "
              "function under the \"Map layout\" category.");
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(e.FramedPicture().pixels, nullptr);
    EXPECT_FALSE(e.Pick(0, 0));
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_FALSE(e.AddRow());
    EXPECT_FALSE(e.AddColumn());
    e.ChooseListLine(1);
    EXPECT_EQ(game.image.bytes, before);
}

// A Room with W' but no rows (H = 0) has an empty record: the row shown is
// the bytes that follow, which belong to the next Room. Nothing the page does
// may write them.
TEST_F(MapLayoutEditorTest, EmptyRecordIsShownButNeverWritten) {
    test::SetLayout(game, 1, MapLayoutTestRoom::kNextLayout, 5, 0, {});
    game.ComputeFreeSpace();
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    EXPECT_EQ(e.CellByte(0, 0), 1);  // Room 2's bytes C0 1 C1
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_FALSE(e.AddRow());
    EXPECT_FALSE(e.AddColumn());
    EXPECT_FALSE(e.RemoveColumn());
    e.MoveMap(0, 1);
    e.ChooseListLine(3);
    EXPECT_EQ(game.image.bytes, before);
}

// With W' = 1 the last row's cell lies one byte past the record; with W'
// below 2 no row has a right border for a new cell to go before.
TEST_F(MapLayoutEditorTest, NarrowRecordKeepsItsWritesInside) {
    test::SetLayout(game, 1, MapLayoutTestRoom::kLayout, 1, 2, {0xB0, 0xB1});
    test::SetLayout(game, 2, MapLayoutTestRoom::kLayout + 2, 3, 1, {0xC0, 1, 0xC1});
    game.ComputeFreeSpace();
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    e.ChooseListLine(2);  // cell (0, 0) is byte 1, inside
    EXPECT_EQ(Layout(2), (Bytes{0xB0, 2}));
    e.Pick(0, 464);
    ASSERT_EQ(e.MapRow(), 1);
    e.ChooseListLine(3);  // byte 2 is Room 2's first byte
    EXPECT_EQ(Layout(3, 2), (Bytes{0xC0, 1, 0xC1}));
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_FALSE(e.AddColumn());
    EXPECT_EQ(game.image.bytes, before);
    // A row is still added at the end of the record.
    ASSERT_TRUE(e.AddRow());
    EXPECT_EQ(Layout(3), (Bytes{0xB0, 2, 0}));
    EXPECT_EQ(Layout(3, 2), (Bytes{0xC0, 1, 0xC1}));
}

// A removal that the handler refuses (free space not known) must not leave
// the size changed over unchanged rows, which would skew every row after the
// first.
TEST_F(MapLayoutEditorTest, RefusedRemovalKeepsTheSize) {
    game.module.pahMapLayout.FreeSpace = -1;
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_FALSE(e.RemoveColumn());
    EXPECT_FALSE(e.RemoveRow());
    EXPECT_EQ(game.image.bytes, before);
}

// The second of a column's insertions is refused when the used data would
// cross into a data bank that does not follow the first: the first one is
// taken back and nothing has changed.
TEST_F(MapLayoutEditorTest, ColumnInsertionRefusedHalfWayIsUndone) {
    PointerArrayHandler& layout = game.module.pahMapLayout;
    layout.banks[1] = 5;
    layout.dataEdge = 0xC100;
    // The record ends at 0xBFFE, the last used byte.
    test::SetLayout(game, 1, 0xBFF5, 5, 2, {0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3});
    layout.SetTableByte(game.image, 2, 0, 2);
    layout.SetTableByte(game.image, 3, 0, 2);
    game.ComputeFreeSpace();
    ASSERT_EQ(layout.FreeSpace, 0xC100 - 0xBFFF);
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage(MapLayoutEditor::kNoSpaceMessage);
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    EXPECT_FALSE(e.AddColumn());
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(layout.FreeSpace, 0xC100 - 0xBFFF);
    EXPECT_EQ(Width(), 5);
}

// Room 0x6E's entry lies past the end of a short image, so it reads as
// pointer 0x5555 with size 0x55 x 0x55; Room 0x48 holds the same pointer with
// another size. Yes cannot write the size there: the Room is not shown again
// to ask once more, and a short image shows only the rows it holds.
TEST(MapLayoutEditorShortImageTest, SharedLayoutQuestionIsAskedOnceWhenTheSizeCannotBeWritten) {
    GameData game;
    test::TinyGame::Configure(game, 0x70);
    PointerArrayHandler& layout = game.module.pahMapLayout;
    layout.SetPointer(game.image, 0x5555, MapLayoutEditor::kSharedRoom);
    layout.SetTableByte(game.image, 2, 5, MapLayoutEditor::kSharedRoom);
    layout.SetTableByte(game.image, 3, 2, MapLayoutEditor::kSharedRoom);
    game.image.bytes.resize(layout.EntryOffset(MapLayoutEditor::kSharingRoom));
    game.currentRoom = MapLayoutEditor::kSharingRoom;
    game.SelectRoom();

    test::CheckedDialogs dialogs;
    ScreenPictureCache cells;
    MapLayoutEditor editor(game, dialogs, cells);
    ASSERT_EQ(editor.StoredHeight(), 0x55);
    dialogs.ExpectMessage(MapLayoutEditor::kSharedSizeQuestion, BoxAnswer::Yes);
    EXPECT_FALSE(editor.CheckSharedLayout());
    EXPECT_EQ(editor.StoredHeight(), 0x55);

    editor.StartRoom();
    EXPECT_EQ(editor.Geometry().rows, 1);
    EXPECT_EQ(editor.Geometry().columns, 0x53);
}

}  // namespace
}  // namespace fenmap
