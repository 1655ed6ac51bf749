#include "app/MapEditingCommands.h"
#include "support/qt/LabelPixels.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/MainDialog.h"
#include "rooms/MapEditingPage.h"
#include "support/qt/DemoWindowTest.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

using test::Pixels;
using test::Shown;

// The main window over the demo game, its Map editing page driven by the
// mouse and by the keys of the Edit and View menus.
class MapEditingCommandsUiTest : public test::DemoWindowTest {
  protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        QGuiApplication::clipboard()->clear();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    MapEditingCommands& Commands() { return window->Menu().MapCommands(); }
    std::vector<QAction*> Actions() {
        return {Commands().CutAction(),       Commands().CopyAction(),
                Commands().PasteAction(),     Commands().DeleteAction(),
                Commands().SelectAllAction(), Commands().ShowGridAction()};
    }
    // A key as the window system delivers it: to the window, which hands it
    // to the focused control.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
    }
    // Mouse events on the page at display position (dx, dy) of the map.
    QPoint OnMap(MapEditingPage* page, int32_t dx, int32_t dy) const {
        return page->MapDisplay()->pos() + QPoint(dx, dy);
    }
    void Move(MapEditingPage* page, QPoint point, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(page->mapToGlobal(point)),
                         Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(page, &move);
    }
    // A display position on a cell of a screen to paint, or none when the
    // visible part has no such cell.
    static std::optional<QPoint> PaintablePoint(const MapEditor& editor) {
        for (int32_t dy = 14; dy < MapEditor::kDisplayHeight - 14; dy += 14) {
            for (int32_t dx = 14; dx < MapEditor::kDisplayWidth - 14; dx += 14) {
                const MapEditor::Cell cell = editor.Locate(dx, dy);
                if (cell.inLayout && cell.k > 0 && cell.k < editor.View().ScreenCount()) {
                    return QPoint(dx, dy);
                }
            }
        }
        return std::nullopt;
    }
    // The first Room from from on with such a cell.
    uint32_t PaintableRoom(uint32_t from) {
        for (uint32_t room = from; room < game.RoomCount(); ++room) {
            game.currentRoom = static_cast<uint8_t>(room);
            game.SelectRoom();
            MapEditor probe(game);
            if (probe.ShowRoom() && PaintablePoint(probe)) {
                return room;
            }
        }
        ADD_FAILURE() << "no Room with screens to paint from " << from;
        return from;
    }
};

TEST_F(MapEditingCommandsUiTest, TheCommandsActOnTheMapEditingPageOnlyAndTheGridStaysOn) {
    Show<EditorPage>(MainDialog::kMapAllocationPage);
    for (QAction* action : Actions()) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    EXPECT_EQ(Commands().CutAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(Commands().CopyAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(Commands().PasteAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Commands().DeleteAction()->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(Commands().SelectAllAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(Commands().ShowGridAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // Ctrl+G does nothing on another page.
    Key(Qt::Key_G);
    EXPECT_FALSE(Commands().ShowGridAction()->isChecked());

    window->ChangeRoom(PaintableRoom(0));
    auto* page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    for (QAction* action : Actions()) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
    const std::vector<uint32_t> plain = Shown(page->MapDisplay());
    Key(Qt::Key_G);
    EXPECT_TRUE(Commands().ShowGridAction()->isChecked());
    EXPECT_TRUE(page->Editor().GridShown());
    EXPECT_NE(Shown(page->MapDisplay()), plain);
    const std::vector<uint32_t> grid = Shown(page->MapDisplay());
    // A new Map editing page shows the grid as the check mark says.
    Show<EditorPage>(MainDialog::kMapLayoutPage);
    EXPECT_FALSE(Commands().ShowGridAction()->isEnabled());
    page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    EXPECT_TRUE(page->Editor().GridShown());
    EXPECT_EQ(Shown(page->MapDisplay()), grid);
    Commands().ShowGridAction()->trigger();
    EXPECT_EQ(Shown(page->MapDisplay()), plain);
}

TEST_F(MapEditingCommandsUiTest, CopiedCellsOutliveARoomAndAPageAndOnePasteIsOneUndo) {
    const uint32_t from = PaintableRoom(0);
    const uint32_t to = PaintableRoom(from + 1);
    window->ChangeRoom(from);
    auto* page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    // Ctrl + drag over some cells, then Ctrl+C.
    const QPoint start = PaintablePoint(page->Editor()).value_or(QPoint());
    // 150 x 100 pixels away, inside the display.
    const QPoint end(
        start.x() + 150 < MapEditor::kDisplayWidth - 20 ? start.x() + 150 : start.x() - 150,
        start.y() + 100 < MapEditor::kDisplayHeight - 20 ? start.y() + 100 : start.y() - 100);
    QTest::mousePress(page, Qt::LeftButton, Qt::ControlModifier, OnMap(page, start.x(), start.y()));
    Move(page, OnMap(page, end.x(), end.y()), Qt::LeftButton);
    QTest::mouseRelease(page, Qt::LeftButton, Qt::ControlModifier, OnMap(page, end.x(), end.y()));
    const MapEditor::CellPosition first = page->Editor().CellUnder(start.x(), start.y());
    const MapEditor::CellPosition last = page->Editor().CellUnder(end.x(), end.y());
    const MapRegion selected = MapRegion::Spanning(first.column, first.row, last.column, last.row);
    ASSERT_TRUE(page->Editor().Selection().Active());
    ASSERT_EQ(page->Editor().Selection().Region(), selected);
    ASSERT_GE(selected.CellCount(), 20);
    Key(Qt::Key_C);
    const MapClipboardCells copied = window->MapCells();
    ASSERT_EQ(copied.Columns(), selected.columns);
    ASSERT_EQ(copied.Rows(), selected.rows);
    // Another Room, another page and back, and a clipboard taken by another
    // program: the window still has the cells.
    window->ChangeRoom(to);
    Show<EditorPage>(MainDialog::kDoorPlacementPage);
    page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    const RoomMapView& view = page->Editor().View();
    std::vector<ExpandedScreen> before;
    for (uint32_t k = 0; k < view.ScreenCount(); ++k) {
        before.push_back(view.Screen(k));
    }

    const QPoint target = PaintablePoint(page->Editor()).value_or(QPoint());
    Move(page, OnMap(page, target.x(), target.y()), Qt::NoButton);
    Key(Qt::Key_V);
    ASSERT_TRUE(page->Editor().FloatingPaste().Active());
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, OnMap(page, target.x(), target.y()));
    // Every copied cell that lands on a screen to paint shows it.
    const int32_t column = page->Editor().FloatingPaste().Column();
    const int32_t row = page->Editor().FloatingPaste().Row();
    int32_t written = 0;
    for (int32_t y = 0; y < copied.Rows(); ++y) {
        for (int32_t x = 0; x < copied.Columns(); ++x) {
            const RoomMapView::Place place = view.PlaceOf(column + x, row + y);
            if (!copied.At(x, y).present || !place.inLayout || place.k == 0 ||
                place.k >= view.ScreenCount()) {
                continue;
            }
            EXPECT_EQ(view.Screen(place.k).At(place.tileRow, place.tileColumn),
                      copied.At(x, y).value)
                << x << " " << y;
            ++written;
        }
    }
    ASSERT_GT(written, 0);
    EXPECT_EQ(page->StatusText()->text().toStdString().rfind(
                  "Pasted " + std::to_string(written) + " cell", 0),
              0u)
        << page->StatusText()->text().toStdString();
    EXPECT_TRUE(window->HasUnsavedChanges());
    window->History()->UpdateActions();
    EXPECT_EQ(window->History()->UndoAction()->text().toStdString(), "Undo Paste cells\tCtrl+Z");

    // One Ctrl+Z takes the whole paste back.
    Key(Qt::Key_Z);
    for (uint32_t k = 0; k < view.ScreenCount(); ++k) {
        EXPECT_EQ(view.Screen(k), before[k]) << k;
    }
    EXPECT_EQ(window->History()->RedoAction()->text().toStdString(), "Redo Paste cells\tCtrl+Y");
    EXPECT_FALSE(page->Editor().EditMark());
    // Escape drops the floating paste, then ends a selection, wherever the
    // focus is; only then is it the window's own again.
    window->RoomList()->setFocus();
    Key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(page->Editor().FloatingPaste().Active());
    EXPECT_TRUE(window->isVisible());
    Key(Qt::Key_A);
    ASSERT_TRUE(page->Editor().Selection().Active());
    window->RoomList()->setFocus();
    Key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(page->Editor().Selection().Active());
    EXPECT_TRUE(window->isVisible());
}

#endif

}  // namespace
}  // namespace fenmap
