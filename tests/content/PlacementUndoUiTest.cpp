/*
 * Checks in the main window that a whole mouse gesture on a placement page becomes one undo step
 * with a fitting name. Each test copies the image bytes, places something through several mouse
 * events, undoes once and expects the copied bytes back. The tests need the demo game and are
 * built only when its folder is defined.
 */
#include <QAction>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/EditHistory.h"
#include "app/MainDialog.h"
#include "content/DoorPlacementPage.h"
#include "content/PlacementUiTools.h"
#include "content/UnitPlacementPage.h"
#include "support/qt/DemoWindowTest.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

// The placement pages in the main window over the demo game: each placement
// is one undo step, named after what it did.
class PlacementUndoUiTest : public test::DemoWindowTest {
  protected:
    // Sends the shortcut to the current page and then lets pending events run, so that the bytes
    // are compared after their effects.
    void Undo() {
        QTest::keyClick(window->CurrentPage(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // The action's text is brought up to date first; it includes a tab and the shortcut.
    std::string UndoText() {
        window->History()->UpdateActions();
        return window->History()->UndoAction()->text().toStdString();
    }
};

TEST_F(PlacementUndoUiTest, PlacingAnEntranceIsOneStep) {
    window->ShowPage(MainDialog::kDoorPlacementPage);
    auto* page = dynamic_cast<DoorPlacementPage*>(window->CurrentPage());
    ASSERT_NE(page, nullptr);
    const std::vector<uint8_t> before = game.image.bytes;
    const QPoint map = page->MapDisplay()->pos();
    test::PressMouse(page, map + QPoint(100, 100), Qt::LeftButton);
    // The press and this move can each place the entrance, yet the single Undo below has to take
    // back both.
    test::MoveMouse(page, map + QPoint(400, 300), Qt::LeftButton);
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, map + QPoint(400, 300));
    ASSERT_NE(game.image.bytes, before);
    EXPECT_EQ(UndoText(), "Undo Place entrance\tCtrl+Z");
    Undo();
    EXPECT_EQ(game.image.bytes, before);
}

TEST_F(PlacementUndoUiTest, CarryingAUnitIsOneStep) {
    window->ShowPage(MainDialog::kUnitPlacementPage);
    auto* page = dynamic_cast<UnitPlacementPage*>(window->CurrentPage());
    ASSERT_NE(page, nullptr);
    UnitPlacementEditor& editor = page->Editor();
    ASSERT_GT(editor.UnitCount(), 0u);
    // A placed unit well inside the view (the Room starts at scroll 0, 0).
    const PlacementView& view = editor.View();
    QPoint at(-1, -1);
    for (uint32_t i = 0; i < editor.UnitCount() && at.x() < 0; ++i) {
        const auto r = editor.UnitRecord(i);
        const int32_t x = (r[2] - 1) * 256 + r[1];
        // The record holds x and y within a screen and the screen's column and row. The column
        // counts from 1, and units with column 0 are passed over.
        const int32_t y = r[4] * 240 + r[3] + 1;
        // The margins keep the unit and the later moves of up to (50, 30) display pixels inside
        // the view.
        if (r[2] != 0 && x >= 20 && y >= 20 && x + 60 < view.VisibleWidth() &&
            y + 40 < view.VisibleHeight()) {
            // Rounds up, so that scaling back down does not land left of or above the unit. With
            // 384 map pixels on 640, x 100 becomes 167, which scales back to 100; 166 would give
            // 99.
            at = QPoint((x * UnitPlacementEditor::kDisplayWidth + view.VisibleWidth() - 1) /
                            view.VisibleWidth(),
                        (y * UnitPlacementEditor::kDisplayHeight + view.VisibleHeight() - 1) /
                            view.VisibleHeight());
        }
    }
    ASSERT_GE(at.x(), 0);
    const std::vector<uint8_t> before = game.image.bytes;
    const QPoint map = page->MapDisplay()->pos() + at;
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, map);
    // One click picks the unit up, and it then follows the mouse with no button held until a
    // second click puts it down.
    ASSERT_TRUE(editor.Moving());
    test::MoveMouse(page, map + QPoint(30, 20), Qt::NoButton);
    test::MoveMouse(page, map + QPoint(50, 30), Qt::NoButton);
    ASSERT_NE(game.image.bytes, before);
    // The step already has its name while the unit is still being carried.
    EXPECT_EQ(UndoText(), "Undo Move unit\tCtrl+Z");
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, map + QPoint(50, 30));
    EXPECT_FALSE(editor.Moving());
    Undo();
    EXPECT_EQ(game.image.bytes, before);
}

#endif

}  // namespace
}  // namespace fenmap
