/*
 * Drives a real map layout page with simulated clicks, drags and list choices, then checks what it
 * shows (pixels, texts, selection) and which bytes it leaves in the game image. The first fixture
 * builds a small game with a 2 x 3 map and marks it saved before the page exists. A test that
 * changes the game's tables behind an open page shows the Room again before checking the texts.
 * Expected message boxes are queued before the step that opens them. When FENMAP_DEMO_DIR is
 * defined, a second fixture runs the same page on the loaded demo game, and skips if it cannot be
 * loaded.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "core/CommonTools.h"
#include "rooms/MapLayoutPage.h"
#include "rooms/MapLayoutTestRoom.h"
#include "rooms/RoomPictureCaches.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

using test::MapLayoutTestRoom;
using Bytes = std::vector<uint8_t>;

// The label's picture as surface pixels 0x00RRGGBB.
QImage PictureOf(const QLabel* label) {
    // The image is a copy of the label's picture at this moment, so a test has to call this again
    // after each step that redraws the page.
    return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Format_RGB32 keeps 0xFF in the top byte; the mask removes it so that the result compares equal
// to plain 0x00RRGGBB values.
uint32_t PixelAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0x00FFFFFFu;
}

// How many pixels of the box from (x, y), w x h, have exactly this colour.
int CountColour(const QImage& image, int x, int y, int w, int h, uint32_t colour) {
    // The right and bottom edges are exclusive. Blended shades do not count, which is why the
    // label checks ask for more than 20 pixels and not for an exact number.
    int count = 0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            count += PixelAt(image, i, j) == colour ? 1 : 0;
        }
    }
    return count;
}

// Sends a move with a chosen set of held buttons, which is what tells a drag from plain hovering.
// The button argument is NoButton because no button changes state in a move. sendEvent delivers at
// once, so the result can be checked on the next line.
void SendMove(QWidget* widget, QPoint position, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, QPointF(position), widget->mapToGlobal(QPointF(position)),
                     Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

class MapLayoutPageTest : public ::testing::Test {
  protected:
    // Build writes the map into the image, so it has to come before MarkSaved; otherwise the
    // IsModified checks would see the fixture's own bytes.
    void SetUp() override {
        MapLayoutTestRoom::Build(game);
        // Only what the page writes counts as a change.
        game.image.MarkSaved();
        fonts.Make();
    }
    // The page is destroyed while the game, dialogs, fonts and caches it was made with still
    // exist.
    void TearDown() override { page.reset(); }

    // Made and shown as the main window does: InitPage, then ShowRoom.
    void Open() {
        page = std::make_unique<MapLayoutPage>(PageContext{game, dialogs, fonts, pictures});
        page->InitPage();
        page->ShowRoom();
        page->show();
    }
    // Shows another Room on the page already open, or the same one again; InitPage is not
    // repeated.
    void ChangeRoom(uint32_t room) {
        test::MakeCurrent(game, room);
        page->ShowRoom();
    }
    // A page position over pixel (x, y) of the map picture.
    QPoint OnMap(int x, int y) const { return page->MapDisplay()->pos() + QPoint(x, y); }
    // Reads from the Room's current pointer, so it still finds a record that has moved. The count
    // may run past the record's end to look at the bytes behind it.
    Bytes Layout(uint32_t count, uint32_t room = MapLayoutTestRoom::kRoom) const {
        return MapLayoutTestRoom::LayoutBytes(game, room, count);
    }
    std::string Text(const QLabel* label) const { return label->text().toStdString(); }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<MapLayoutPage> page;
};

TEST_F(MapLayoutPageTest, ShowsTheGridValuesListAndFonts) {
    Open();
    // The 2 x 3 map: cells 196 x 228, the picture the whole display.
    EXPECT_EQ(page->Editor().Geometry().cellWidth, 196);
    EXPECT_EQ(page->Editor().Geometry().cellHeight, 228);
    // Each cell takes its size plus a gap of 3, with one more gap at the end: 3 * (196 + 3) + 3 =
    // 600 and 2 * (228 + 3) + 3 = 465.
    EXPECT_EQ(page->MapDisplay()->pixmap().size(), QSize(600, 465));
    EXPECT_EQ(page->PreviewDisplay()->pixmap().size(), QSize(256, 240));
    EXPECT_EQ(Text(page->HeightValue()), "2");
    // The stored width byte is 5, because it counts the two border bytes of a row; the page shows
    // the 3 cells between them.
    EXPECT_EQ(Text(page->WidthValue()), "3");
    EXPECT_EQ(page->SynchronizedRoomsEdit()->text().toStdString(), "");
    EXPECT_TRUE(page->SynchronizedRoomsEdit()->isReadOnly());

    QListWidget* list = page->AllocationList();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text().toStdString(), "0: -- 8000 -- (index 0)");
    EXPECT_EQ(list->item(3)->text().toStdString(), "3: -- 80c0 -- (index 3)");
    EXPECT_EQ(list->currentRow(), 1);  // cell (0, 0) names entry 1
    // Showing the page wrote nothing.
    EXPECT_FALSE(game.image.IsModified());

    for (QPushButton* button :
         {page->HeightPlus(), page->HeightMinus(), page->WidthPlus(), page->WidthMinus()}) {
        EXPECT_EQ(button->font(), fonts.LargeFont);
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_EQ(page->HeightPlus()->text().toStdString(), "+");
    EXPECT_EQ(page->WidthMinus()->text().toStdString(), "-");
    EXPECT_EQ(page->HeightValue()->font(), fonts.MediumFont);
    EXPECT_EQ(page->WidthValue()->font(), fonts.MediumFont);
    EXPECT_EQ(page->SynchronizedRoomsEdit()->font(), fonts.BoldFont);
    // Directions 0 to 3 are up, down, left and right, as MoveButtonsRotateTheCells uses them.
    for (int direction = 0; direction < 4; ++direction) {
        EXPECT_FALSE(page->MoveButton(direction)->icon().isNull()) << direction;
    }
}

TEST_F(MapLayoutPageTest, InvalidCellIsTintedWithARedLabel) {
    Open();
    const QImage map = PictureOf(page->MapDisplay());
    // Cell (1, 2) holds 9, past the list of four: screen 0 tinted.
    const int left = 3 + 2 * 199;
    // The cell's corner is (401, 234): two pitches of 199 across and one of 231 down, each after
    // the first gap of 3.
    const int top = 3 + 231;
    const uint32_t tinted = MapLayoutTestRoom::Tinted(MapLayoutTestRoom::ScreenColour(game, 0));
    // The probe (100, 150) is relative to the cell and lies well below the label, so it sees the
    // scaled screen alone.
    EXPECT_EQ(PixelAt(map, left + 100, top + 150),
              MapLayoutTestRoom::ScaledPixel(tinted, 196, 228, 100, 150));
    // The text starts 6 pixels inside the cell. Its red is 0xF03030 here, in picture order; the
    // editor hands the same colour to its label drawer as 0x3030F0.
    EXPECT_GT(CountColour(map, left + 6, top + 6, 40, 24, 0xF03030), 20);
    // Black halo round the text.
    EXPECT_GT(CountColour(map, left, top, 50, 36, 0x000000), 20);

    // A valid cell's label is lifted from palette byte 2; it is not red.
    const uint32_t valid =
        game.resources.colours.NesPalette[MapLayoutTestRoom::kColourBytes[2]] | 0xC0C0C0;
    // The OR lifts each channel to at least 0xC0. This colour can therefore never equal the red
    // 0xF03030, whose green and blue are 0x30, and the two counts cannot be confused.
    EXPECT_GT(CountColour(map, 3 + 6, 3 + 6, 40, 24, valid), 20);
    EXPECT_EQ(CountColour(map, 3, 3, 196, 228, 0xF03030), 0);
    EXPECT_EQ(PixelAt(map, 3 + 100, 3 + 150),
              MapLayoutTestRoom::ScaledPixel(MapLayoutTestRoom::ScreenColour(game, 1), 196, 228,
                                             100, 150));
    // The map point (0, 0) is framed in white.
    EXPECT_EQ(PixelAt(map, 0, 100), 0xFFFFFFu);
    // x = 200 is in the gap from 199 to 201, but y = 300 is in the second row, beyond the frame of
    // cell (0, 0), so it stays black.
    EXPECT_EQ(PixelAt(map, 200, 300), 0x000000u);
}

TEST_F(MapLayoutPageTest, ClickingAndDraggingPickTheMapPoint) {
    Open();
    // The click goes to the page, not to the label, in page coordinates. 250 / 199 = 1 and 300 /
    // 231 = 1 give the cell.
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, OnMap(250, 300));  // cell (1, 1), 3
    EXPECT_EQ(page->Editor().MapRow(), 1);
    EXPECT_EQ(page->Editor().MapColumn(), 1);
    EXPECT_EQ(page->AllocationList()->currentRow(), 3);
    EXPECT_EQ(PixelAt(PictureOf(page->PreviewDisplay()), 128, 120),
              MapLayoutTestRoom::ScreenColour(game, 3));
    // The frame has moved: the gap left of column 1 is now white and the one left of column 0 is
    // black again.
    EXPECT_EQ(PixelAt(PictureOf(page->MapDisplay()), 199, 300), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(PictureOf(page->MapDisplay()), 0, 100), 0x000000u);

    // The invalid cell leaves the selection where it was.
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, OnMap(450, 300));
    // The pick itself succeeds, 450 / 199 = 2, although the cell's index 9 has no line in the list
    // to select.
    EXPECT_EQ(page->Editor().MapColumn(), 2);
    EXPECT_EQ(page->AllocationList()->currentRow(), 3);

    // Holding the button while moving picks at every new position.
    QTest::mousePress(page.get(), Qt::LeftButton, {}, OnMap(10, 10));
    EXPECT_EQ(page->Editor().MapRow(), 0);
    // 220 / 199 = 1 in the top row, so the drag reaches cell (0, 1), whose index 2 becomes the
    // selected line.
    SendMove(page.get(), OnMap(220, 20), Qt::LeftButton);
    EXPECT_EQ(page->Editor().MapColumn(), 1);
    EXPECT_EQ(page->AllocationList()->currentRow(), 2);
    // Position 420 is over column 2, but with no button held the move must not pick it.
    SendMove(page.get(), OnMap(420, 20), Qt::NoButton);
    EXPECT_EQ(page->Editor().MapColumn(), 1);
    QTest::mouseRelease(page.get(), Qt::LeftButton, {}, OnMap(420, 20));
    // Outside the map nothing is picked.
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, OnMap(610, 20));
    // x = 610 is past the picture's width of 600. Column 1 also shows that the release over column
    // 2 picked nothing.
    EXPECT_EQ(page->Editor().MapColumn(), 1);
    // Picking moves the list's selection too, and that must not count as choosing a line, which
    // would write to the image.
    EXPECT_FALSE(game.image.IsModified());
}

TEST_F(MapLayoutPageTest, ChoosingAListLineWritesTheCell) {
    Open();
    // A new current line counts as a choice for the map point, here (0, 0). Its byte is number 1,
    // after the row's left border, and goes from 1 to 2.
    page->AllocationList()->setCurrentRow(2);
    EXPECT_EQ(Layout(10), (Bytes{0xB0, 2, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3}));
    EXPECT_EQ(PixelAt(PictureOf(page->MapDisplay()), 103, 153),
              MapLayoutTestRoom::ScaledPixel(MapLayoutTestRoom::ScreenColour(game, 2), 196, 228,
                                             100, 150));
    EXPECT_EQ(PixelAt(PictureOf(page->PreviewDisplay()), 0, 0),
              MapLayoutTestRoom::ScreenColour(game, 2));

    // On the invalid cell the selection stays on line 2; clicking that line
    // still gives the cell its entry.
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, OnMap(450, 300));
    QListWidget* list = page->AllocationList();
    ASSERT_EQ(list->currentRow(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    // Cell (1, 2) is byte 1 * 5 + 2 + 1 = 8, which changes from 9 to 2.
    EXPECT_EQ(Layout(10), (Bytes{0xB0, 2, 2, 3, 0xB1, 0xB2, 0, 3, 2, 0xB3}));
    EXPECT_EQ(CountColour(PictureOf(page->MapDisplay()), 401, 234, 196, 228, 0xF03030), 0);
}

TEST_F(MapLayoutPageTest, PlusAndMinusChangeTheMapSize) {
    Open();
    // Picks a cell in row 1, so that the map point has to move when that row is removed further
    // down.
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, OnMap(450, 300));  // bottom row
    QTest::mouseClick(page->HeightPlus(), Qt::LeftButton);
    EXPECT_EQ(Text(page->HeightValue()), "3");
    EXPECT_EQ(Layout(15), (Bytes{0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3, 0, 0, 0, 0, 0}));
    // Three rows share 465 - 4 * 3 = 453 pixels, 151 each, which makes a pitch of 154.
    EXPECT_EQ(page->MapDisplay()->pixmap().size(), QSize(600, 3 * 154 + 3));

    // The column adds one zero before the right border of each of the 3 rows, so the record grows
    // from 15 to 18 bytes and the next Room's record moves along with it.
    QTest::mouseClick(page->WidthPlus(), Qt::LeftButton);
    EXPECT_EQ(Text(page->WidthValue()), "4");
    EXPECT_EQ(Layout(18),
              (Bytes{0xB0, 1, 2, 3, 0, 0xB1, 0xB2, 0, 3, 9, 0, 0xB3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Layout(3, MapLayoutTestRoom::kNextRoom), (Bytes{0xC0, 1, 0xC1}));

    // Each click takes a row of 6 bytes from the end of the record, leaving one row of the
    // original three.
    QTest::mouseClick(page->HeightMinus(), Qt::LeftButton);
    QTest::mouseClick(page->HeightMinus(), Qt::LeftButton);
    EXPECT_EQ(Text(page->HeightValue()), "1");
    EXPECT_EQ(page->Editor().MapRow(), 0);
    QTest::mouseClick(page->HeightMinus(), Qt::LeftButton);  // one row: nothing
    QTest::mouseClick(page->WidthMinus(), Qt::LeftButton);
    EXPECT_EQ(Text(page->WidthValue()), "3");
    EXPECT_EQ(Layout(5), (Bytes{0xB0, 1, 2, 3, 0xB1}));
    EXPECT_EQ(MapLayoutTestRoom::TableByte(game, 1, 2), 5);
    EXPECT_EQ(MapLayoutTestRoom::TableByte(game, 1, 3), 1);
    // The moves add up: the pointer began at kLayout + 10, then +5, +3, -6, -6 and -1 leave it
    // right behind the remaining 5 bytes.
    EXPECT_EQ(game.module.pahMapLayout.Pointer(game.image, 0, 2), MapLayoutTestRoom::kLayout + 5);
    EXPECT_EQ(Layout(3, MapLayoutTestRoom::kNextRoom), (Bytes{0xC0, 1, 0xC1}));
}

TEST_F(MapLayoutPageTest, GrowingPastTheLimitsShowsTheMessages) {
    Open();
    // One free byte is too few for either change: a row needs 5 bytes here and a column needs 2,
    // one per row.
    game.module.pahMapLayout.FreeSpace = 1;
    dialogs.ExpectMessage("Not enough free space in the Map Layout data.");
    QTest::mouseClick(page->HeightPlus(), Qt::LeftButton);
    dialogs.ExpectMessage("Not enough free space in the Map Layout data.");
    QTest::mouseClick(page->WidthPlus(), Qt::LeftButton);
    // With ample space again, the limit of 255 rows is what refuses the next click. The height is
    // set straight in the table, so the page has to be shown again to take it up.
    game.module.pahMapLayout.FreeSpace = 1000;
    game.module.pahMapLayout.SetTableByte(game.image, 3, 255, 1);
    page->ShowRoom();
    dialogs.ExpectMessage("Yup. This is as far as it goes.");
    QTest::mouseClick(page->HeightPlus(), Qt::LeftButton);
    // Sizes are shown in hexadecimal without a prefix, so 255 reads "ff".
    EXPECT_EQ(Text(page->HeightValue()), "ff");
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2].icon, BoxIcon::Warning);
    EXPECT_EQ(MapLayoutTestRoom::TableByte(game, 1, 3), 255);
    EXPECT_EQ(Layout(10), (Bytes{0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3}));
}

TEST_F(MapLayoutPageTest, MoveButtonsRotateTheCells) {
    Open();
    // The order of the cases matters, since each click starts from the layout the previous one
    // left: left undoes right and up undoes down. With two rows, up and down are the same swap;
    // the editor's 3 x 3 test tells them apart.
    struct Case {
        int button;
        Bytes layout;
    };
    // Cells [1 2 3] [0 3 9] after each click in turn; the borders stay.
    const Case cases[] = {
        {3, {0xB0, 3, 1, 2, 0xB1, 0xB2, 9, 0, 3, 0xB3}},  // right
        {2, {0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3}},  // left
        {1, {0xB0, 0, 3, 9, 0xB1, 0xB2, 1, 2, 3, 0xB3}},  // down
        {0, {0xB0, 1, 2, 3, 0xB1, 0xB2, 0, 3, 9, 0xB3}},  // up
    };
    for (const Case& c : cases) {
        // Picking (1, 2) first makes the return to (0, 0) visible after the move.
        QTest::mouseClick(page.get(), Qt::LeftButton, {}, OnMap(450, 300));
        QTest::mouseClick(page->MoveButton(c.button), Qt::LeftButton);
        EXPECT_EQ(Layout(10), c.layout) << c.button;
        // The page is shown again: the map point is back at (0, 0).
        EXPECT_EQ(page->Editor().MapRow(), 0);
        EXPECT_EQ(page->Editor().MapColumn(), 0);
    }
}

TEST_F(MapLayoutPageTest, PlusUpdatesTheSynchronizedRooms) {
    // All three Rooms point at Room 1's record, but Room 7 has height 3 instead of 2. A Room
    // counts as synchronized only when pointer and size both match.
    for (uint32_t room : {5u, 7u, 9u}) {
        game.module.pahMapLayout.SetPointer(game.image, MapLayoutTestRoom::kLayout, room);
        game.module.pahMapLayout.SetTableByte(game.image, 2, 5, room);
        game.module.pahMapLayout.SetTableByte(game.image, 3, room == 7 ? 3 : 2, room);
    }
    Open();
    EXPECT_EQ(page->SynchronizedRoomsEdit()->text().toStdString(), "5, 9");
    QTest::mouseClick(page->WidthPlus(), Qt::LeftButton);
    for (uint32_t room : {1u, 5u, 9u}) {
        EXPECT_EQ(MapLayoutTestRoom::TableByte(game, room, 2), 6) << room;
    }
    // Room 7 shares the data but not the size, so its own entry is left alone.
    EXPECT_EQ(MapLayoutTestRoom::TableByte(game, 7, 2), 5);
    QTest::mouseClick(page->HeightPlus(), Qt::LeftButton);
    EXPECT_EQ(MapLayoutTestRoom::TableByte(game, 5, 3), 3);
    EXPECT_EQ(MapLayoutTestRoom::TableByte(game, 9, 3), 3);
    // Room 7 had height 3 from the start. It now matches in height but still has width 5 against
    // 6, so the text below leaves it out.
    EXPECT_EQ(MapLayoutTestRoom::TableByte(game, 7, 3), 3);
    EXPECT_EQ(page->SynchronizedRoomsEdit()->text().toStdString(), "5, 9");
    // The list is made again when the Room is shown.
    game.module.pahMapLayout.SetTableByte(game.image, 2, 6, 7);
    // Room 7's width has just been set to 6, so all four Rooms now agree at width 6 and height 3,
    // and showing Room 1 again adds it to the text.
    ChangeRoom(1);
    EXPECT_EQ(page->SynchronizedRoomsEdit()->text().toStdString(), "5, 7, 9");
}

TEST_F(MapLayoutPageTest, RoomWithoutLayoutShowsTheMessageAndDisablesEditing) {
    Open();
    dialogs.ExpectMessage(
        "This Room has no Map Layout data. (Height and Width are both 0). If you want to use this "
        "Room Id, please go to Data Management and use the \"Allocate unique data\" function under "
        "the \"Map layout\" category.");
    ChangeRoom(3);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    // The pictures of Room 1, shown just before, must be gone and not left standing for a Room
    // without a map.
    EXPECT_TRUE(page->MapDisplay()->pixmap().isNull());
    EXPECT_TRUE(page->PreviewDisplay()->pixmap().isNull());
    EXPECT_EQ(page->AllocationList()->count(), 0);
    EXPECT_FALSE(page->AllocationList()->isEnabled());
    // The texts come from the stored size, 0 here, while the editor's Rows and Columns give at
    // least 1.
    EXPECT_EQ(Text(page->HeightValue()), "0");
    EXPECT_EQ(Text(page->WidthValue()), "0");
    EXPECT_EQ(page->SynchronizedRoomsEdit()->text().toStdString(), "");
    for (QPushButton* button :
         {page->HeightPlus(), page->HeightMinus(), page->WidthPlus(), page->WidthMinus(),
          page->MoveButton(0), page->MoveButton(1), page->MoveButton(2), page->MoveButton(3)}) {
        EXPECT_FALSE(button->isEnabled());
    }
    // With no map there is nothing to pick, and the click must not write either.
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, OnMap(10, 10));
    EXPECT_FALSE(game.image.IsModified());

    // Going back to a Room with a layout has to undo the disabling and fill the list again.
    ChangeRoom(1);
    EXPECT_TRUE(page->HeightPlus()->isEnabled());
    EXPECT_TRUE(page->AllocationList()->isEnabled());
    EXPECT_EQ(page->AllocationList()->count(), 4);
}

#ifdef FENMAP_DEMO_DIR
// The demo game, loaded as start-up loads it.
class MapLayoutPageDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp at once and the test body does not run.
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        fonts.Make();
    }
    // This runs after a skip as well; the page is then still null and reset does nothing.
    void TearDown() override { page.reset(); }

    void Open(uint32_t room) {
        // The Room has to be selected before the page is made and shown. ShowRoom may ask about a
        // shared layout, so a test queues its answer before calling Open.
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        page = std::make_unique<MapLayoutPage>(PageContext{game, dialogs, fonts, pictures});
        page->InitPage();
        page->ShowRoom();
        page->show();
    }
    // Byte 2 of a Room's entry is the stored width, borders included, and byte 3 the height.
    uint8_t TableByte(uint32_t room, uint32_t k) const {
        return game.module.pahMapLayout.TableByte(game.image, k, room);
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<MapLayoutPage> page;
};

TEST_F(MapLayoutPageDemoTest, Room6EAsksToTakeTheSizeOfRoom48) {
    PointerArrayHandler& layout = game.module.pahMapLayout;
    // These assertions check the demo data: the question depends on both Rooms sharing a pointer
    // while differing in size, and without that the rest of the test would mean nothing.
    ASSERT_EQ(layout.Pointer(game.image, 0, 0x6E), layout.Pointer(game.image, 0, 0x48));
    const uint8_t width48 = TableByte(0x48, 2);
    const uint8_t height48 = TableByte(0x48, 3);
    const uint8_t width6E = TableByte(0x6E, 2);
    const uint8_t height6E = TableByte(0x6E, 3);
    ASSERT_TRUE(width48 != width6E || height48 != height6E);

    // No: nothing changes and the page shows the Room's own size.
    dialogs.ExpectMessage(MapLayoutEditor::kSharedSizeQuestion, BoxAnswer::No);
    Open(0x6E);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "This Room Id points to the same data as \"Id 48: Area 2 Indoor\", but has different "
              "Height and Width, so changing those here will corrupt that Room's layout data. Do "
              "you want to fix the Room size to be synchronized with Id 48? (Once you do, this "
              "message won't appear anymore).");
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    // Answering No must leave the image untouched, which is also why the question returns at the
    // next ShowRoom.
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(page->HeightValue()->text().toStdString(), CommonTools::ToHexText(height6E));
    // Room 0x48 differs in size, so it is not synchronized.
    EXPECT_EQ(page->SynchronizedRoomsEdit()->text().toStdString().find("48"), std::string::npos);

    // It comes back at the next ShowRoom; Yes copies Room 0x48's size.
    dialogs.ExpectMessage(MapLayoutEditor::kSharedSizeQuestion, BoxAnswer::Yes);
    page->ShowRoom();
    EXPECT_EQ(TableByte(0x6E, 2), width48);
    EXPECT_EQ(TableByte(0x6E, 3), height48);
    EXPECT_EQ(page->HeightValue()->text().toStdString(), CommonTools::ToHexText(height48));
    // ColumnsFor turns the stored width into the number of cells, since the width byte counts the
    // borders too.
    EXPECT_EQ(page->WidthValue()->text().toStdString(),
              CommonTools::ToHexText(MapLayoutEditor::ColumnsFor(width48)));
    // With pointer and size now equal, Room 0x48 counts as synchronized and appears in the text.
    EXPECT_NE(page->SynchronizedRoomsEdit()->text().toStdString().find("48"), std::string::npos);
    // Now in step, the question is not asked again.
    page->ShowRoom();
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(MapLayoutPageDemoTest, RendersRoom48) {
    Open(0x48);
    const int rows = page->Editor().Rows();
    const int columns = page->Editor().Columns();
    // The expected size is worked out from the map because whole-number cell sizes can leave the
    // picture smaller than 600 x 465: a map of 15 x 16 gives cells of 34 x 27 and a picture of 595
    // x 453.
    const MapGridGeometry g = MapGridGeometry::For(rows, columns);
    EXPECT_EQ(page->MapDisplay()->pixmap().size(), QSize(g.PictureWidth(), g.PictureHeight()));
    EXPECT_EQ(page->AllocationList()->count(), static_cast<int>(game.ScreenCount()));
    const QString path = QStringLiteral("/tmp/maplayout-demo-48.png");
    // Keeps a picture of the whole page for looking at by eye. save returns false when the file
    // cannot be written, so the test needs a writable /tmp.
    EXPECT_TRUE(page->grab().save(path));
    // Every cell of this Room names an entry of its list: no red label.
    EXPECT_EQ(CountColour(PictureOf(page->MapDisplay()), 0, 0, g.PictureWidth(), g.PictureHeight(),
                          0xF03030),
              0);
}
#endif

}  // namespace
}  // namespace fenmap
