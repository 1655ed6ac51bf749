#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RoomSelectorDialog.h"
#include "core/SpinArrows.h"
#include "tests/app/MainDialogTest.h"

namespace fenmap {
namespace {

using test::MainDialogTest;
using test::WhenShown;
using Log = std::vector<std::string>;

TEST_F(MainDialogTest, ListAndSpinReachEveryRoomTheTablesHold) {
    game.module.rooms = 300;  // the 8-bit Room id reaches 256 Rooms
    Open();
    EXPECT_EQ(window->RoomList()->count(), 256);
    EXPECT_EQ(window->RoomSpin()->Maximum(), 255);
}

TEST_F(MainDialogTest, RoomListChangesTheRoomEvenToTheSameOne) {
    Open();
    QComboBox* list = window->RoomList();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(game.currentRoom, 1);
    EXPECT_EQ(game.module.pahMapAlloc.current, 1u);  // SelectRoom ran
    EXPECT_EQ(window->RoomSpin()->Position(), 1);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));

    // Choosing the current Room again repeats the change.
    game.module.pahMapAlloc.current = 3;
    emit list->activated(1);
    EXPECT_EQ(game.module.pahMapAlloc.current, 1u);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));
}

TEST_F(MainDialogTest, SpinChangesTheRoomOnlyWhenTheArrowIsReleased) {
    Open();
    SpinArrows* spin = window->RoomSpin();
    const QPoint up = spin->ArrowRect(1).center();
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    QTest::qWait(SpinArrows::kRepeatDelayMs + 6 * SpinArrows::kRepeatIntervalMs);
    // Held: the spin has run up to the last Room, the Room has not changed.
    EXPECT_EQ(spin->Position(), 3);
    EXPECT_EQ(game.currentRoom, 0);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(window->RoomList()->currentIndex(), 0);

    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(game.currentRoom, 3);
    EXPECT_EQ(game.module.pahMapAlloc.current, 3u);
    EXPECT_EQ(window->RoomList()->currentIndex(), 3);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));

    // One click on the lower arrow: one step, one change.
    const QPoint down = spin->ArrowRect(-1).center();
    QTest::mouseClick(spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));

    // The Up key steps while held and changes the Room on its release.
    spin->setFocus();
    QTest::keyPress(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Position(), 3);
    EXPECT_EQ(game.currentRoom, 2);
    QTest::keyRelease(spin, Qt::Key_Up);
    EXPECT_EQ(game.currentRoom, 3);
}

TEST_F(MainDialogTest, SpinDoesNothingWithoutRooms) {
    game.module.rooms = 0;
    Open();
    SpinArrows* spin = window->RoomSpin();
    QTest::mouseClick(spin, Qt::LeftButton, {}, spin->ArrowRect(1).center());
    EXPECT_EQ(window->RoomList()->count(), 0);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(MainDialogTest, RoomSelectorChoiceBecomesTheRoom) {
    Open();
    ClickTab(MainDialog::kUnitPlacementPage);
    log.Take();
    WhenShown<RoomSelectorDialog>([](RoomSelectorDialog& selector) {
        EXPECT_EQ(selector.roomId(), 0u);
        EXPECT_TRUE(selector.isModal());
        const QPoint centre = selector.Thumbnail(2)->geometry().center();
        QTest::mouseClick(&selector, Qt::LeftButton, {}, centre);
    });
    Trigger("&Tools", "&Room Selector");
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(game.module.pahMapAlloc.current, 2u);
    EXPECT_EQ(window->RoomList()->currentIndex(), 2);
    EXPECT_EQ(window->RoomSpin()->Position(), 2);
    // The Unit page stops animating while the selector draws Room after Room.
    EXPECT_EQ(log.Take(), (Log{"paused 4", "show 4"}));
    EXPECT_EQ(test::FindVisible<RoomSelectorDialog>(), nullptr);
}

TEST_F(MainDialogTest, RoomSelectorBackKeepsTheRoomAndReloadsThePage) {
    Open();
    window->ChangeRoom(1);
    window->RoomList()->setCurrentIndex(1);
    log.Take();
    WhenShown<RoomSelectorDialog>([](RoomSelectorDialog& selector) {
        EXPECT_EQ(selector.roomId(), 1u);
        selector.BackButton()->click();
    });
    window->RoomSelectorButton()->click();  // the hidden button runs the same command
    EXPECT_EQ(game.currentRoom, 1);
    // The selector selected other Rooms while drawing; Room 1 is current again.
    EXPECT_EQ(game.module.pahMapAlloc.current, 1u);
    EXPECT_EQ(window->RoomSpin()->Position(), 1);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));
}

}  // namespace
}  // namespace fenmap
