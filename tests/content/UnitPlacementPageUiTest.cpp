/*
 * Drives the unit placement page through real Qt widgets and checks that its lists, edits, scroll
 * bars and map picture agree with the editor and with the bytes in the game data. Mouse and key
 * events go to the page, the page passes them to its UnitPlacementEditor, and the results are read
 * back from the widgets and the game image. Time stands still unless a test fires the manual
 * timer, so scrolling and pulsing can be checked tick by tick. A test has to fill the game data
 * before the page is opened, because opening it loads the lists into the widgets.
 */
#include "content/UnitPlacementPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppFonts.h"
#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "app/RoomSelectorDialog.h"
#include "content/PlacementTestGame.h"
#include "content/PlacementUiTools.h"
#include "content/SpriteFrames.h"
#include "core/CommonTools.h"
#include "core/ValueEdit.h"
#include "rooms/RoomPictureCaches.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/qt/LabelPixels.h"
#include "tests/app/AppUiTestTools.h"

namespace fenmap {
namespace {

using test::SetUnits;
using test::SetVramList;
using test::UnitBytes;
using Bytes = std::vector<uint8_t>;

class UnitPlacementPageUiTest : public ::testing::Test {
  protected:
    // Destroys the page, and with it the timer object that was given the fixture's timer state,
    // while the other members are still alive. A test that never called Open has a null page, for
    // which reset does nothing.
    void TearDown() override { page.reset(); }

    void Open() {
        // The ManualTimer is handed the fixture's timer state, so Fire(timer) can run the page's
        // ticks without an event loop delay.
        page = std::make_unique<UnitPlacementPage>(PageContext{game, dialogs, fonts, pictures},
                                                   nullptr,
                                                   std::make_unique<test::ManualTimer>(timer));
        page->resize(917, 533);
        page->InitPage();
        page->ShowRoom();
        page->show();
    }
    UnitPlacementEditor& Editor() { return page->Editor(); }
    // Page coordinates of visible-map pixel (x, y).
    QPoint OnMap(int32_t x, int32_t y) {
        const PlacementView& view = Editor().View();
        // Rounds up to the first display pixel that falls on the map pixel, because the display is
        // larger than the view. With 320 map pixels shown on 416, x = 102 gives (42432 + 319) /
        // 320 = 133, and 133 scales back to 102, whereas 132 would scale back to 101.
        const int32_t dx = (x * UnitPlacementEditor::kDisplayWidth + view.VisibleWidth() - 1) /
                           view.VisibleWidth();
        const int32_t dy = (y * UnitPlacementEditor::kDisplayHeight + view.VisibleHeight() - 1) /
                           view.VisibleHeight();
        return page->MapDisplay()->pos() + QPoint(dx, dy);
    }
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(page.get(), button, Qt::NoModifier, point);
    }
    // Moves with no button held: a unit is picked up by one click, follows the bare mouse and is
    // dropped by a second click.
    void Move(QPoint point) { test::MoveMouse(page.get(), point, Qt::NoButton); }
    // Compares the pixels the widget shows with the picture the editor has drawn, so a drawing
    // that the page failed to hand over makes the test fail.
    void ExpectMapShown() {
        EXPECT_EQ(test::Shown(page->MapDisplay()),
                  test::SurfacePixels(Editor().Display().image.surface));
    }
    std::vector<std::string> Lines(const QListWidget* list) const {
        std::vector<std::string> lines;
        for (int i = 0; i < list->count(); ++i) {
            lines.push_back(list->item(i)->text().toStdString());
        }
        return lines;
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    test::ManualTimer::State timer;
    // Declared last, so that it would be destroyed before the members its constructor was given.
    std::unique_ptr<UnitPlacementPage> page;
};

TEST_F(UnitPlacementPageUiTest, ShowsTheUnitsTheVramListAndTheirControls) {
    test::BuildPlacementRoom(game, 6, 2);
    game.resources.names.unitNames.assign(144, "Walker");
    game.resources.names.vramLoadNames.assign(255, "Set");
    // The first unit lies in screen column 1 and row 1. The second has 0 in its third byte and so
    // has no placement.
    SetUnits(game, {{1, 10, 2, 20, 1}, {0x20, 0, 0, 0, 0}});
    SetVramList(game, {3, 1});
    Open();
    EXPECT_EQ(timer.period, 16);
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(page->TypeList()->count(), 144);
    EXPECT_EQ(page->VramIdList()->count(), 255);
    EXPECT_EQ(Lines(page->UnitList()), (std::vector<std::string>{"0 : Walker", "1 : Walker"}));
    EXPECT_EQ(Lines(page->VramList()), (std::vector<std::string>{"0: - Set", "1: - Set"}));
    EXPECT_EQ(page->UnitList()->currentRow(), 0);
    EXPECT_EQ(page->TypeList()->currentIndex(), 1);
    EXPECT_TRUE(page->PlacementCheck()->isChecked());
    // The edits show hexadecimal text and the real column: the stored 2 reads as "1", 10 as "a"
    // and 20 as "14".
    EXPECT_EQ(page->ScreenXEdit()->text(), "1");
    EXPECT_EQ(page->PixelXEdit()->text(), "a");
    EXPECT_EQ(page->ScreenYEdit()->text(), "1");
    EXPECT_EQ(page->PixelYEdit()->text(), "14");
    EXPECT_TRUE(page->ScreenXEdit()->isEnabled());
    // The index in the drop-down list is the id itself, here the 3 of the first entry.
    EXPECT_EQ(page->VramIdList()->currentIndex(), 3);
    EXPECT_TRUE(page->AnimateCheck()->isChecked());
    EXPECT_TRUE(page->NesSpriteCheck()->isChecked());
    EXPECT_EQ(page->MapDisplay()->size(), QSize(416, 375));
    EXPECT_EQ(page->VramDisplay()->pixmap().size(), QSize(204, 204));
    // QRect::right() is the last column inside the rectangle, so one more is the first column
    // beside the map.
    EXPECT_EQ(page->VerticalBar()->x(), page->MapDisplay()->geometry().right() + 1);
    ExpectMapShown();

    // The unit without placement: edits off.
    page->UnitList()->setCurrentRow(1);
    EXPECT_FALSE(page->PlacementCheck()->isChecked());
    EXPECT_FALSE(page->ScreenXEdit()->isEnabled());
}

TEST_F(UnitPlacementPageUiTest, NewPlacesATypeZeroUnitAtTheViewCentreAndRemoveTakesItAway) {
    test::BuildPlacementRoom(game, 6, 2);
    SetUnits(game, {});
    Open();
    // With no unit to edit, the controls for the type and the placement are off; they come on once
    // a unit exists.
    EXPECT_FALSE(page->TypeList()->isEnabled());
    EXPECT_FALSE(page->PlacementCheck()->isEnabled());
    QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);  // nothing to remove
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{0, 160, 1, 160, 0}));
    // The record fills bytes 0 to 4, so the end byte has moved to offset 5.
    EXPECT_EQ(game.module.pahUnit.DataByte(game.image, 5), 0xFF);
    EXPECT_EQ(page->UnitList()->count(), 1);
    EXPECT_TRUE(page->TypeList()->isEnabled());
    EXPECT_EQ(page->PixelXEdit()->text(), "a0");
    // A marker at the centre of the view (type 0 has no sprite).
    EXPECT_EQ(Editor().OverlayPicture().At(160, 161), SpriteFrames::MarkerColour(0));
    ExpectMapShown();
    QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(page->UnitList()->count(), 0);
    EXPECT_FALSE(page->ScreenXEdit()->isEnabled());
    EXPECT_EQ(game.module.pahUnit.DataByte(game.image, 0), 0xFF);
}

TEST_F(UnitPlacementPageUiTest, BothFreeSpaceMessagesAppearWhenTheAreasAreFull) {
    test::BuildPlacementRoom(game, 6, 2);
    // Two free bytes cannot hold a five-byte record, and the VRAM list has no free byte at all.
    SetUnits(game, {{1, 10, 1, 20, 0}}, 2);
    SetVramList(game, {1}, 0);
    Open();
    const std::vector<uint8_t> before = game.image.bytes;
    // Each message is announced before the click that raises it, since the dialog is answered
    // while the click is still being handled.
    dialogs.ExpectMessage(std::string(UnitPlacementEditor::kNoUnitSpaceText));
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    dialogs.ExpectMessage(std::string(UnitPlacementEditor::kNoVramSpaceText));
    QTest::mouseClick(page->InsertButton(), Qt::LeftButton);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(page->UnitList()->count(), 1);
    EXPECT_EQ(page->VramList()->count(), 1);
}

TEST_F(UnitPlacementPageUiTest, PicksUpTheLaterOfTwoUnitsDropsInPlaceAndRevertsOnRightClick) {
    test::BuildPlacementRoom(game, 6, 2);
    SetUnits(game, {{1, 100, 1, 50, 0}, {2, 104, 1, 54, 0}});
    Open();
    // The point lies on both units. The later one in the list wins, so row 1 and type 2 become
    // current.
    Click(OnMap(102, 53));
    EXPECT_TRUE(Editor().Moving());
    EXPECT_EQ(page->UnitList()->currentRow(), 1);
    EXPECT_EQ(page->TypeList()->currentIndex(), 2);
    Click(OnMap(102, 53));  // dropped without moving
    EXPECT_FALSE(Editor().Moving());
    EXPECT_EQ(UnitBytes(game, 1), (Bytes{2, 104, 1, 54, 0}));
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 100, 1, 50, 0}));

    // Carried along, the edits follow; the right button puts it back.
    Click(OnMap(102, 53));
    // The mouse travels 100 map pixels both ways, which takes the unit from (104, 54) to about
    // (204, 154). Both stay inside the first screen, 256 by 240, so the pixel bytes alone tell the
    // position. The tolerance of 2 covers the rounding between display and map pixels.
    Move(OnMap(202, 153));
    const Bytes moved = UnitBytes(game, 1);
    EXPECT_NEAR(moved[1], 204, 2);
    EXPECT_NEAR(moved[3], 154, 2);
    EXPECT_EQ(page->PixelXEdit()->text().toStdString(), CommonTools::ToHexText(moved[1]));
    ExpectMapShown();
    Click(OnMap(202, 153), Qt::RightButton);
    EXPECT_FALSE(Editor().Moving());
    EXPECT_EQ(UnitBytes(game, 1), (Bytes{2, 104, 1, 54, 0}));
    // 104 in hexadecimal: the edit has gone back together with the bytes.
    EXPECT_EQ(page->PixelXEdit()->text(), "68");

    // A double-click in the list carries the unit with no grab offset.
    QListWidget* list = page->UnitList();
    // Forces the pending item layout, so that visualItemRect returns the real place of the row.
    list->doItemsLayout();
    const QPoint row0 = list->visualItemRect(list->item(0)).center();
    test::DoubleClick(list->viewport(), row0);
    EXPECT_TRUE(Editor().Moving());
    EXPECT_EQ(Editor().SelectedUnit(), 0u);
    EXPECT_EQ(Editor().GrabOffset().x, 0);
}

TEST_F(UnitPlacementPageUiTest, AutoScrollFollowsTheTimerTickByTick) {
    test::BuildPlacementRoom(game, 6, 2);  // 1024 x 480: scrolls to 704 across
    SetUnits(game, {{1, 100, 1, 50, 0}});
    Open();
    Click(OnMap(100, 51));
    ASSERT_TRUE(Editor().Moving());
    // Display x 410 is map pixel 410 * 320 / 416 = 315, five short of the right border at 320.
    // Display y 150 is map pixel 128, far from the top and bottom borders, so only the horizontal
    // bar moves.
    Move(page->MapDisplay()->pos() + QPoint(410, 150));  // within 12 map pixels of the right
    ASSERT_TRUE(Editor().AutoScroll());
    std::vector<int> bar;
    for (int tick = 0; tick < 5; ++tick) {
        test::Fire(timer);
        bar.push_back(page->HorizontalBar()->value());
        EXPECT_EQ(page->HorizontalBar()->value(), Editor().View().ScrollX());
    }
    // Each tick adds 0.6 and a full 1 is spent on a step of 16 pixels: 0.6, 1.2 (step), 0.8, 1.4
    // (step), 1.0 (step).
    EXPECT_EQ(bar, (std::vector<int>{0, 16, 16, 32, 48}));
    ExpectMapShown();
    // 200 ticks are worth 120 steps, or 1920 pixels, far more than the 656 left, so the scrolling
    // has to stop at 1024 - 320 = 704.
    test::Fire(timer, 200);
    EXPECT_EQ(page->HorizontalBar()->value(), 704);
    EXPECT_EQ(page->VerticalBar()->value(), 0);
    // Back inside the view, away from its border: the scrolling stops.
    Move(OnMap(160, 150));
    EXPECT_FALSE(Editor().AutoScroll());
    test::Fire(timer, 3);
    EXPECT_EQ(page->HorizontalBar()->value(), 704);
    // Scrolling by the bar goes in steps of 16.
    page->HorizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Editor().View().ScrollX(), 688);
}

TEST_F(UnitPlacementPageUiTest, TypingFfIntoScreenXRemovesThePlacement) {
    test::BuildPlacementRoom(game, 6, 2);
    SetUnits(game, {{1, 10, 2, 20, 0}});
    Open();
    ValueEdit* edit = page->ScreenXEdit();
    edit->selectAll();
    // The typed digit is written at once, without Enter or a change of focus; column 3 is stored
    // as 4.
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(UnitBytes(game, 0)[2], 4);
    EXPECT_TRUE(edit->isEnabled());
    edit->selectAll();
    // Column 0xFF plus one wraps to 0 in the stored byte, which is the value for no placement, so
    // the check box clears and the edit goes off.
    QTest::keyClicks(edit, "ff");
    EXPECT_EQ(UnitBytes(game, 0)[2], 0);
    EXPECT_FALSE(page->PlacementCheck()->isChecked());
    EXPECT_FALSE(edit->isEnabled());
    // The check box gives the unit screen column 0 again.
    QTest::mouseClick(page->PlacementCheck(), Qt::LeftButton);
    EXPECT_EQ(UnitBytes(game, 0)[2], 1);
    EXPECT_EQ(edit->text(), "0");
    // The page's own updates wrote nothing: Pixel X still holds its byte.
    EXPECT_EQ(UnitBytes(game, 0)[1], 10);
}

TEST_F(UnitPlacementPageUiTest, AVramIdOf128OrMoreEndsTheList) {
    test::BuildPlacementRoom(game, 6, 2);
    SetVramList(game, {4, 5, 6});
    Open();
    // Selecting a row brings the drop-down list to that entry's id, so the key press below changes
    // entry 1 and not entry 0.
    page->VramList()->setCurrentRow(1);
    EXPECT_EQ(page->VramIdList()->currentIndex(), 5);
    // The End key picks the last of the 255 ids. 254 is above 127 and therefore ends the list at
    // entry 1, while the 6 behind it keeps its byte.
    QTest::keyClick(page->VramIdList(), Qt::Key_End);  // id 254
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 1), 254);
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 2), 6);
    EXPECT_EQ(page->VramList()->count(), 1);
    // Deleting down to nothing disables the drop-down list.
    page->VramList()->setCurrentRow(0);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(page->VramList()->count(), 0);
    EXPECT_FALSE(page->VramIdList()->isEnabled());
    // Inserting works on an empty list too and switches the drop-down list on again.
    QTest::mouseClick(page->InsertButton(), Qt::LeftButton);
    EXPECT_EQ(Lines(page->VramList()).size(), 1u);
    EXPECT_TRUE(page->VramIdList()->isEnabled());
}

TEST_F(UnitPlacementPageUiTest, TheOverlayAndThePulseReachTheDisplayAtEveryTick) {
    test::BuildPlacementRoom(game, 6, 2);
    SetUnits(game, {{test::kSpriteType, 40, 1, 40, 0}, {7, 100, 1, 100, 0}});
    Open();
    // With the animation off the sprite's frame stays the same, so a change of colour at a fixed
    // pixel can only come from the pulse.
    QTest::mouseClick(page->AnimateCheck(), Qt::LeftButton);  // off: tile 3 stays
    EXPECT_FALSE(Editor().Animate());
    Click(OnMap(42, 43));
    ASSERT_TRUE(Editor().Moving());
    std::vector<uint32_t> pulse;
    for (int tick = 0; tick < 3; ++tick) {
        // Seven ticks add 7 * 0.04 = 0.28 to the phase. All three levels stay below 1, where the
        // pulse would turn back, so the three colours have to differ.
        test::Fire(timer, 7);  // levels 0.28, 0.56, 0.84
        ExpectMapShown();
        pulse.push_back(Editor().OverlayPicture().At(43, 44));
        EXPECT_EQ(pulse.back(), SpriteFrames::HighlightColour(Editor().PulseLevel()));
    }
    EXPECT_NE(pulse[0], pulse[1]);
    EXPECT_NE(pulse[1], pulse[2]);
    // The other unit is not carried and keeps its plain marker colour.
    EXPECT_EQ(Editor().OverlayPicture().At(100, 101), SpriteFrames::MarkerColour(7));
    // "Enable NES sprite" off: markers only.
    QTest::mouseClick(page->NesSpriteCheck(), Qt::LeftButton);
    EXPECT_EQ(Editor().OverlayPicture().At(40, 41), SpriteFrames::MarkerColour(test::kSpriteType));
    ExpectMapShown();
}

// A tick hands over only what it changed; a picture the display gave out
// before keeps its pixels.
TEST_F(UnitPlacementPageUiTest, EveryTickReachesTheDisplayAndEarlierPicturesStayAsTheyWere) {
    test::BuildPlacementRoom(game, 6, 2);
    SetUnits(game, {{test::kSpriteType, 40, 1, 40, 0}, {7, 100, 1, 100, 0}});
    Open();
    QTest::mouseClick(page->AnimateCheck(), Qt::LeftButton);  // off: tile 3 stays
    Click(OnMap(42, 43));
    ASSERT_TRUE(Editor().Moving());
    // Twelve ticks bring the phase to 0.48 at most, still on the rising half of the pulse, so no
    // two neighbouring ticks have the same level.
    for (int tick = 0; tick < 12; ++tick) {
        // A copied QPixmap shares its pixels with the original until one of them is painted on.
        // The separate pixel copy below shows whether the page's next drawing reached into the
        // picture held here.
        const QPixmap earlier = page->MapDisplay()->pixmap();
        const std::vector<uint32_t> earlierPixels = test::Pixels(earlier);
        test::Fire(timer);
        ExpectMapShown();
        // The carried sprite pulses: every tick shows another picture.
        EXPECT_TRUE(test::Shown(page->MapDisplay()) != earlierPixels) << "tick " << tick;
        EXPECT_TRUE(test::Pixels(earlier) == earlierPixels) << "tick " << tick;
    }
    // Drawings the page did not hand over one by one: the next one is
    // handed over whole.
    Editor().Tick();
    // Calls the editor directly, past the page, so the page has not shown this drawing or the one
    // of the Tick before it when the timer fires.
    Editor().MouseMove(true, 200, 180);
    test::Fire(timer);
    ExpectMapShown();
}

// The main window pauses the page's animation before the Room Selector draws
// other Rooms, and the page's ShowRoom after it lets the animation run again.
TEST_F(UnitPlacementPageUiTest, TheRoomSelectorPausesTheAnimationAndShowRoomResumesIt) {
    test::BuildPlacementRoom(game, 6, 2);
    SetUnits(game, {{test::kSpriteType, 40, 1, 40, 0}});
    game.ComputeFreeSpace();
    // Builds the real page with the manual timer for the one tab under test and plain EditorPage
    // objects for the other tabs.
    auto factory = [this](int index, const PageContext& context, QWidget* parent) -> EditorPage* {
        if (index == MainDialog::kUnitPlacementPage) {
            return new UnitPlacementPage(context, parent,
                                         std::make_unique<test::ManualTimer>(timer));
        }
        return new EditorPage(context, parent);
    };
    MainDialog window(game, dialogs, factory);
    window.show();
    QTabBar* bar = window.Tabs()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(MainDialog::kUnitPlacementPage).center());
    // The cast gives null if the tab click did not bring up the page made by the factory.
    auto* unitPage = dynamic_cast<UnitPlacementPage*>(window.CurrentPage());
    ASSERT_NE(unitPage, nullptr);
    test::Fire(timer);
    // The phase after one tick, kept as the mark for both later checks: it must not change while
    // the selector is open and must grow afterwards.
    const float running = unitPage->Editor().PulsePhase();
    EXPECT_GT(running, 0.0f);
    bool pausedInside = false;
    // Registered before the menu action is triggered, because the selector is opened and closed
    // inside trigger(). The Back click at the end closes it and lets trigger() return.
    test::WhenShown<RoomSelectorDialog>([&](RoomSelectorDialog& selector) {
        test::Fire(timer, 5);
        pausedInside =
            unitPage->Editor().AnimationPaused() && unitPage->Editor().PulsePhase() == running;
        selector.BackButton()->click();
    });
    QAction* action = test::FindMenuItem(window.MenuBar(), "&Tools", "&Room Selector");
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_TRUE(pausedInside);
    EXPECT_FALSE(unitPage->Editor().AnimationPaused());
    // A single tick is enough to show that the pulse goes on from where it stood.
    test::Fire(timer);
    EXPECT_GT(unitPage->Editor().PulsePhase(), running);
}

#ifdef FENMAP_DEMO_DIR
TEST_F(UnitPlacementPageUiTest, MovesAUnitOnTheDemoGame) {
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    Open();
    ExpectMapShown();
    ASSERT_GT(Editor().UnitCount(), 0u);
    // The first placed unit in view, carried 40 map pixels to the right.
    uint32_t unit = Editor().UnitCount();
    GameData::Point at{};
    for (uint32_t i = 0; i < Editor().UnitCount() && unit == Editor().UnitCount(); ++i) {
        const auto r = Editor().UnitRecord(i);
        const int32_t x = (r[2] - 1) * 256 + r[1];
        const int32_t y = r[4] * 240 + r[3];
        // Leaves room for the 40 pixel move plus the 12 pixel border that starts the automatic
        // scrolling, so the view stays still. Comparing map coordinates with the visible size
        // holds for a view scrolled to its origin.
        if (r[2] != 0 && x >= 12 && y >= 12 && x + 52 < Editor().View().VisibleWidth() &&
            y + 13 < Editor().View().VisibleHeight()) {
            unit = i;
            at = {x, y};
        }
    }
    ASSERT_LT(unit, Editor().UnitCount());
    page->UnitList()->setCurrentRow(static_cast<int>(unit));
    QListWidget* list = page->UnitList();
    list->doItemsLayout();
    // The row has to be inside the viewport, or the double-click would miss it.
    list->scrollToItem(list->item(static_cast<int>(unit)));
    test::DoubleClick(list->viewport(),
                      list->visualItemRect(list->item(static_cast<int>(unit))).center());
    ASSERT_TRUE(Editor().Moving());
    // The double-click gives no grab offset, so the unit lands on the mouse position itself,
    // within one pixel of rounding.
    Move(OnMap(at.x + 40, at.y));
    Click(OnMap(at.x + 40, at.y));
    EXPECT_FALSE(Editor().Moving());
    const auto r = Editor().UnitRecord(unit);
    EXPECT_NEAR((r[2] - 1) * 256 + r[1], at.x + 40, 1);
    EXPECT_NEAR(r[4] * 240 + r[3], at.y, 1);
    test::Fire(timer, 10);
    ExpectMapShown();
}
#endif

}  // namespace
}  // namespace fenmap
