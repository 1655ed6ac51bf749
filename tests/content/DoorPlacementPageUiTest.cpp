/*
 * Drives the door placement page with widget events and compares the bytes in the game image, the
 * position fields and the picture on screen. A test first fills game, with BuildPlacementRoom or
 * the demo game, and then calls Open, which builds the page over that same object, so bytes a test
 * writes later are seen by the page too. Mouse events go to the page itself at points measured
 * from the map display. The page turns such a point into a map position by scale and scroll, and
 * the selected entrance takes it as one screen byte and one block byte.
 */
#include "content/DoorPlacementPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppFonts.h"
#include "content/PlacementTestGame.h"
#include "content/PlacementUiTools.h"
#include "rooms/RoomPictureCaches.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

using test::EntranceBlockOffset;
using test::EntranceScreenOffset;
using test::ExitEntranceOffset;
using test::ExitRoomOffset;
using Bytes = std::vector<uint8_t>;

class DoorPlacementPageUiTest : public ::testing::Test {
  protected:
    // The page works on the fixture's other members, so it is destroyed while they still exist.
    void TearDown() override { page.reset(); }

    // Must come after the game data is set up: InitPage and ShowRoom fill the controls from it.
    // The fixed size leaves room beside the 640 pixel wide display, which the click at x 700
    // relies on.
    void Open() {
        page = std::make_unique<DoorPlacementPage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(917, 533);
        page->InitPage();
        page->ShowRoom();
        page->show();
    }
    // Offsets are display pixels, not map pixels; with 384 map pixels across 640, an offset of 300
    // is map x 180.
    QPoint OnMap(int32_t dx, int32_t dy) const {
        return page->MapDisplay()->pos() + QPoint(dx, dy);
    }
    // Returns Room 0's screen byte, then its block byte. Each holds x in the high nibble and y in
    // the low one, and screen x counts from 1 while the other three count from 0, so {0x21, 0x67}
    // is the second screen across, second down, block (6, 7).
    Bytes Entrance(uint32_t e) const {
        return {game.image.ReadRomByte(EntranceScreenOffset(0, e)),
                game.image.ReadRomByte(EntranceBlockOffset(0, e))};
    }
    std::vector<std::string> Fields() const {
        return {page->ScreenXEdit()->text().toStdString(),
                page->ScreenYEdit()->text().toStdString(), page->BlockXEdit()->text().toStdString(),
                page->BlockYEdit()->text().toStdString()};
    }
    // Compares the label's pixels with the surface the editor drew, so it fails when the editor
    // redraws and the page does not pass the new picture on.
    void ExpectMapShown() const {
        EXPECT_EQ(test::Shown(page->MapDisplay()),
                  test::SurfacePixels(page->Editor().Display().image.surface));
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<DoorPlacementPage> page;
};

TEST_F(DoorPlacementPageUiTest, ShowsItsControlsAndTheRoomNames) {
    test::BuildPlacementRoom(game, 6, 3);
    Open();
    EXPECT_EQ(page->HintText()->text(), "Hint: Use Unit editor to place Exit doors!");
    ASSERT_EQ(page->TeleportRoomList()->count(), 4);
    EXPECT_EQ(page->TeleportRoomList()->itemText(2), "Room 2");
    EXPECT_TRUE(page->EntranceButton(0)->isChecked());
    EXPECT_TRUE(page->ExitButton(0)->isChecked());
    // Captions count from 1, indexes from 0.
    EXPECT_EQ(page->EntranceButton(3)->text(), "4");
    EXPECT_TRUE(page->ScreenXEdit()->isReadOnly());
    EXPECT_EQ(page->MapDisplay()->size(), QSize(640, 480));
    // The bars lie flush against the display's right and bottom edges.
    EXPECT_EQ(page->VerticalBar()->x(), page->MapDisplay()->geometry().right() + 1);
    EXPECT_EQ(page->HorizontalBar()->y(), page->MapDisplay()->geometry().bottom() + 1);
    EXPECT_TRUE(page->HorizontalBar()->isEnabled());
    ExpectMapShown();
}

TEST_F(DoorPlacementPageUiTest, ClickAtTheTopLeftPlacesTheEntranceInTheFirstBlock) {
    test::BuildPlacementRoom(game, 6, 3);
    Open();
    // Selecting entrance 1 instead of the preselected 0 shows that a click writes to the selected
    // entrance; entrance 0 must keep its zeros.
    QTest::mouseClick(page->EntranceButton(1), Qt::LeftButton);
    QTest::mouseClick(page.get(), Qt::LeftButton, Qt::NoModifier, OnMap(0, 0));
    EXPECT_EQ(Entrance(1), (Bytes{0x10, 0x00}));
    EXPECT_EQ(Entrance(0), (Bytes{0x00, 0x00}));
    EXPECT_EQ(Fields(), (std::vector<std::string>{"1", "0", "0", "0"}));
    // The door picture is on the display, as the editor drew it.
    EXPECT_EQ(page->Editor().MapPicture().At(0, 0), test::kDoorColour + 1);
    ExpectMapShown();
    // A click beside the display does nothing.
    QTest::mouseClick(page.get(), Qt::LeftButton, Qt::NoModifier, OnMap(700, 10));
    EXPECT_EQ(Entrance(1), (Bytes{0x10, 0x00}));
}

TEST_F(DoorPlacementPageUiTest, DraggingMovesTheEntranceAndARepeatedPositionChangesNothing) {
    test::BuildPlacementRoom(game, 6, 3);  // 384 x 384 of the map on 640 x 480
    Open();
    test::PressMouse(page.get(), OnMap(10, 10), Qt::LeftButton);
    test::MoveMouse(page.get(), OnMap(300, 10), Qt::LeftButton);
    EXPECT_EQ(Entrance(0), (Bytes{0x10, 0xB0}));  // map x 180: block 11
    // Map x 360 lies 104 pixels into the second screen, and 104 / 16 gives block column 6. Map y
    // 360 is in the second row of screens, as each is 240 high.
    test::MoveMouse(page.get(), OnMap(600, 450), Qt::LeftButton);
    EXPECT_EQ(Entrance(0), (Bytes{0x21, 0x67}));  // map (360, 360): block row 120 / 16
    EXPECT_EQ(Fields(), (std::vector<std::string>{"2", "1", "6", "7"}));
    ExpectMapShown();
    // The same position again is not a move.
    game.image.WriteRomByte(EntranceScreenOffset(0, 0), 0x13);
    // The 0x13 written behind the page's back is a marker: placing the entrance again here would
    // put 0x21 over it.
    test::MoveMouse(page.get(), OnMap(600, 450), Qt::LeftButton);
    EXPECT_EQ(Entrance(0)[0], 0x13);
    // Without the button nothing is placed.
    test::MoveMouse(page.get(), OnMap(20, 20), Qt::NoButton);
    EXPECT_EQ(Entrance(0)[0], 0x13);
    // Ends the press that began the drag.
    QTest::mouseRelease(page.get(), Qt::LeftButton, Qt::NoModifier, OnMap(20, 20));
}

TEST_F(DoorPlacementPageUiTest, SelectingAnEntranceAtTheRightEdgeScrollsToTheMapsEnd) {
    test::BuildPlacementRoom(game, 12, 1);  // 10 screens: 2560 x 240
    // Screen 10 and block 15 start at map x 9 * 256 + 15 * 16 = 2544, so the 16 pixel wide door
    // ends exactly at 2560. Block row 3 puts its top at y 48.
    game.image.WriteRomByte(EntranceScreenOffset(0, 2), 0xA0);
    game.image.WriteRomByte(EntranceBlockOffset(0, 2), 0xF3);
    Open();
    QTest::mouseClick(page->EntranceButton(2), Qt::LeftButton);
    EXPECT_EQ(page->Editor().View().ScrollX(), 2560 - 384);
    EXPECT_EQ(page->HorizontalBar()->value(), 2560 - 384);
    // The bar's range ends one past the furthest scroll position: the view stops at 2176 while the
    // maximum is 2177.
    EXPECT_EQ(page->HorizontalBar()->maximum(), 2560 - 384 + 1);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "0", "15", "3"}));
    // The door at the map's right edge ends the view.
    EXPECT_EQ(page->Editor().MapPicture().At(383, 48), test::kDoorColour + 2);
    ExpectMapShown();
    // The bar scrolls back in steps of 16.
    page->HorizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(page->Editor().View().ScrollX(), 2560 - 384 - 16);
    ExpectMapShown();
}

TEST_F(DoorPlacementPageUiTest, AnExitsDestinationIsWrittenForThatExitOnly) {
    test::BuildPlacementRoom(game, 6, 1);
    game.image.WriteRomByte(ExitRoomOffset(0, 1), 2);
    game.image.WriteRomByte(ExitEntranceOffset(0, 1), 3);
    // Exit 2 gets an entrance number with no button of its own, for the check at the end.
    game.image.WriteRomByte(ExitEntranceOffset(0, 2), 7);
    Open();
    QTest::mouseClick(page->ExitButton(1), Qt::LeftButton);
    EXPECT_EQ(page->TeleportRoomList()->currentIndex(), 2);
    EXPECT_TRUE(page->TeleportEntranceButton(3)->isChecked());
    // Moves the list from Room 2 to Room 3; the new choice is stored at once, without any
    // confirming step.
    QTest::keyClick(page->TeleportRoomList(), Qt::Key_Down);
    EXPECT_EQ(game.image.ReadRomByte(ExitRoomOffset(0, 1)), 3);
    QTest::mouseClick(page->TeleportEntranceButton(0), Qt::LeftButton);
    EXPECT_EQ(game.image.ReadRomByte(ExitEntranceOffset(0, 1)), 0);
    EXPECT_TRUE(page->TeleportEntranceButton(0)->isChecked());
    EXPECT_FALSE(page->TeleportEntranceButton(3)->isChecked());
    // The other three exits must still hold Room 0, which shows that the write used the selected
    // exit's offset.
    for (uint32_t e : {0u, 2u, 3u}) {
        EXPECT_EQ(game.image.ReadRomByte(ExitRoomOffset(0, e)), 0) << e;
    }
    // An entrance above 3 checks no button.
    QTest::mouseClick(page->ExitButton(2), Qt::LeftButton);
    for (int e = 0; e < 4; ++e) {
        EXPECT_FALSE(page->TeleportEntranceButton(e)->isChecked()) << e;
    }
}

TEST_F(DoorPlacementPageUiTest, AClickBeyondWhatTheNibblesCanNameIsClamped) {
    test::BuildPlacementRoom(game, 22, 20);  // 20 x 20 screens
    Open();
    // Scrolled by the bars to the far corner.
    for (int step = 0; step < 20; ++step) {
        page->HorizontalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        page->VerticalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    // The view now starts at map x 4736. Display x 639 scales to 383, so the click falls on map x
    // 5119, in screen column 20 counted from 1. A nibble holds at most 15, hence the 0xF in the
    // screen byte.
    EXPECT_EQ(page->Editor().View().ScrollX(), 20 * 256 - 384);
    QTest::mouseClick(page.get(), Qt::LeftButton, Qt::NoModifier, OnMap(639, 479));
    EXPECT_EQ(Entrance(0), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(Fields(), (std::vector<std::string>{"15", "15", "15", "14"}));
}

#ifdef FENMAP_DEMO_DIR
TEST_F(DoorPlacementPageUiTest, PlacesAnEntranceOnTheDemoGame) {
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    Open();
    ExpectMapShown();
    QTest::mouseClick(page.get(), Qt::LeftButton, Qt::NoModifier, OnMap(320, 240));
    // The demo Room's visible size is not fixed here, so the expected bytes are computed from the
    // view. The sum adds no scroll, so it holds only while the Room opens at scroll 0, 0. With 384
    // x 384 visible, the click would be map (192, 192), giving 0x10 and 0xCC.
    const PlacementView& view = page->Editor().View();
    const int32_t x = view.VisibleWidth() * 320 / 640;
    const int32_t y = view.VisibleHeight() * 240 / 480;
    const DoorPlacementEditor& editor = page->Editor();
    EXPECT_EQ((Bytes{editor.EntranceScreen(0), editor.EntranceBlock(0)}),
              (Bytes{static_cast<uint8_t>(((x / 256 + 1) << 4) | (y / 240)),
                     static_cast<uint8_t>(((x % 256 / 16) << 4) | (y % 240 / 16))}));
    ExpectMapShown();
    // Every Room of the demo shows.
    for (uint32_t r = 0; r < game.RoomCount(); ++r) {
        game.currentRoom = static_cast<uint8_t>(r);
        // The Room has to be selected in the game data before the page is told to show it.
        game.SelectRoom();
        page->ShowRoom();
        ExpectMapShown();
    }
}
#endif

}  // namespace
}  // namespace fenmap
