/*
 * Drives the Room Map window from the outside, through the main window's menu, tabs, keys, mouse
 * events and scripted dialogs, and checks it against pictures drawn separately from the same
 * GameData. The fixture copies the demo image to a temporary folder and opens the main window on
 * that copy; a test then picks a Room, opens the map, sets zoom and overlays, and acts.
 * ExpectShowsAFreshScene is the usual check: it redraws the scene from nothing, so anything the
 * window failed to refresh shows up as differing pixels. The tests exist only in builds that
 * define FENMAP_DEMO_DIR.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/ExportCommands.h"
#include "app/FileMenuCommands.h"
#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "app/RoomMapCanvas.h"
#include "app/RoomMapWindow.h"
#include "content/DoorPlacementPage.h"
#include "content/UnitList.h"
#include "content/UnitPlacementPage.h"
#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapLayout.h"
#include "rooms/RoomPicture.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "support/qt/LabelPixels.h"
#include "tests/app/AppUiTestTools.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

using Area = RoomMapScene::Area;

// Room 0x48 of the demo: 8 x 3 screens with entrances and units; Room 102
// (0x66): 16 x 8 screens, the largest map.
constexpr uint32_t kStronghold = 0x48;
// At 100 % its screens of 256 x 240 pixels make 4096 x 1920, far larger than the views used here,
// so the tests have room to scroll both ways.
constexpr uint32_t kSewers = 102;

// The main window over a copy of the demo game, with the Room Map's
// settings as a fresh installation has them.
class RoomMapWindowUiTest : public ::testing::Test {
  protected:
    // A missing demo image skips the test instead of failing it. The settings and the file copy
    // must be ready before OpenWindow, which builds the window from them.
    void SetUp() override {
        if (!std::filesystem::exists(std::string(FENMAP_DEMO_DIR) + "/demo.nes")) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        // These settings are the user's stored ones and outlast a test. Without the removal, the
        // zoom of 150 % and the overlays left by the test of the next run would greet a later test
        // that expects Fit and no overlays. The temporary QSettings writes the removal out when it
        // is destroyed at the end of the statement.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Fenmap", "Fenmap")
            .remove("roomMap");
        // The tests work on a copy because one of them saves over the open file; the demo itself
        // has to stay as it is for the others.
        dir = test::MakeTempDir("roommap");
        romPath = dir + "/game.nes";
        std::filesystem::copy_file(std::string(FENMAP_DEMO_DIR) + "/demo.nes", romPath);
        OpenWindow();
    }
    // Runs after a skipped SetUp as well, when window is still null. The window goes before the
    // folder that holds its file.
    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(dir);
    }

    // Also called in the middle of a test to stand for a new run of the program. The old window is
    // built on *game, so it must be gone before game is replaced.
    void OpenWindow() {
        window.reset();
        game = std::make_unique<GameData>();
        ASSERT_TRUE(test::GameFolder::LoadDemo(*game, dialogs, FENMAP_DEMO_DIR));
        // LoadDemo fills the game from the demo folder; loading romPath over it makes the test's
        // own copy the open file. The tables have to be parsed again afterwards, from the image
        // just loaded.
        ASSERT_TRUE(game->image.Load(romPath));
        game->ParseImage();
        window = std::make_unique<MainDialog>(*game, dialogs);
        window->show();
    }
    // Returns null, with a failure recorded, when the menu has no such entry: an ASSERT cannot be
    // used in a function that returns a value, so callers assert on the result. The events are
    // processed so that the new window is laid out before anyone measures it.
    RoomMapWindow* OpenRoomMap() {
        QAction* action = test::FindMenuItem(window->MenuBar(), "&View", "&Room Map");
        EXPECT_NE(action, nullptr);
        if (action == nullptr) {
            return nullptr;
        }
        action->trigger();
        QApplication::processEvents();
        return window->RoomMap();
    }
    // Valid only once the Room Map has been opened, since RoomMap() is dereferenced unchecked.
    RoomMapCanvas* Canvas() const { return window->RoomMap()->Canvas(); }

    // The widget's pixels as 0x00RRGGBB, row by row.
    static std::vector<uint32_t> Grab(QWidget* widget) {
        const QPixmap grabbed = widget->grab();
        // Holds where one widget unit is one pixel. On a scaled display the pixmap would be larger
        // than the widget, and callers that index the pixels by the widget's width would read the
        // wrong rows.
        EXPECT_EQ(grabbed.size(), widget->size());
        return test::Pixels(grabbed);
    }

    // The window shows what a scene drawn anew from the game shows: the
    // display where it lies in the view, the background around it.
    void ExpectShowsAFreshScene(const char* what) {
        // Pending layout, scrolling and repainting must be finished before the viewport is
        // grabbed.
        QApplication::processEvents();
        RoomMapWindow* map = window->RoomMap();
        RoomMapCanvas* canvas = Canvas();
        // The new scene takes only the game and the overlay flags from the window, not anything
        // the window's scene has already drawn.
        RoomMapScene fresh(*game);
        fresh.SetOverlays(map->Scene().Overlays());
        std::vector<Area> ignored;
        auto* page = qobject_cast<MapEditingPage*>(window->CurrentPage());
        // Paint that is not converted yet lives in the Map editing page's editor and not in the
        // game, so it has to be handed over separately. With another page in front, or no edit
        // mark, the pointer stays null.
        const RoomMapView* paint =
            page != nullptr && page->Editor().EditMark() ? &page->Editor().View() : nullptr;
        fresh.Update(paint, canvas->Zoom(), ignored);
        SurfaceBuffer expected;
        std::string error;
        ASSERT_TRUE(fresh.DrawWhole(canvas->Zoom(), expected, error)) << error;
        const std::vector<uint32_t> shown = Grab(canvas->viewport());
        const QRect display = canvas->DisplayRect();
        const int width = canvas->viewport()->width();
        // Guards the indexing below, as the two size checks that follow guard the reads from the
        // expected surface.
        ASSERT_EQ(shown.size(), static_cast<size_t>(width) * canvas->viewport()->height());
        const int height = canvas->viewport()->height();
        ASSERT_EQ(display.width(), expected.surface.width) << what;
        ASSERT_EQ(display.height(), expected.surface.height) << what;
        // Differences are counted, so a wrong picture gives one failure and not one for each
        // pixel.
        uint32_t wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Turns a viewport pixel into a display pixel. With the map scrolled by 400 and
                // 300 the display's corner lies at -400, -300, so viewport pixel 0, 0 is display
                // pixel 400, 300.
                const QPoint d = QPoint(x, y) - display.topLeft();
                const uint32_t want = display.contains(x, y) ? expected.surface.At(d.x(), d.y())
                                                             : RoomMapCanvas::kBackground;
                wrong += shown[static_cast<size_t>(y) * width + x] != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0u) << what;
    }

    // The whole display as the window shows it, scrolled piece by piece.
    std::vector<uint32_t> GrabWholeDisplay(int32_t& width, int32_t& height) {
        // The display is larger than the viewport at 100 %, so it is put together from several
        // grabs. Both scroll bars are left at their ends.
        RoomMapCanvas* canvas = Canvas();
        QScrollBar* across = canvas->horizontalScrollBar();
        QScrollBar* down = canvas->verticalScrollBar();
        const QRect first = canvas->DisplayRect();
        width = first.width();
        height = first.height();
        std::vector<uint32_t> whole(static_cast<size_t>(width) * height, 0);
        // Steps by one viewport at a time and stops once the bar is at its maximum. setValue holds
        // a value beyond the maximum: with a maximum of 3096 and a view 1000 wide, left runs 0,
        // 1000, 2000, 3000, 4000 and the last becomes 3096. A display that fits has a maximum of 0
        // and takes a single pass.
        for (int top = 0;; top += canvas->viewport()->height()) {
            down->setValue(top);
            for (int left = 0;; left += canvas->viewport()->width()) {
                across->setValue(left);
                QApplication::processEvents();
                const int viewWidth = canvas->viewport()->width();
                const int viewHeight = canvas->viewport()->height();
                const std::vector<uint32_t> shown = Grab(canvas->viewport());
                // Read again after each scroll, because the corner has moved. Placing pixels by
                // the real corner, not by left and top, is what makes the shortened last step land
                // correctly; it only writes some pixels twice.
                const QRect display = canvas->DisplayRect();
                for (int y = 0; y < viewHeight; ++y) {
                    for (int x = 0; x < viewWidth; ++x) {
                        const QPoint d = QPoint(x, y) - display.topLeft();
                        if (display.contains(x, y)) {
                            whole[static_cast<size_t>(d.y()) * width + d.x()] =
                                shown[static_cast<size_t>(y) * viewWidth + x];
                        }
                    }
                }
                if (across->value() >= across->maximum()) {
                    break;
                }
            }
            if (down->value() >= down->maximum()) {
                break;
            }
        }
        return whole;
    }

    std::string dir;
    std::string romPath;
    // Holds the answers a test has scripted. A dialog's answer must be scripted before the action
    // that opens it.
    test::CheckedDialogs dialogs;
    std::unique_ptr<GameData> game;
    // Declared after game and dialogs, which it uses, so that it is destroyed before them.
    std::unique_ptr<MainDialog> window;
};

// Opens the window by its shortcut, then checks the state of a fresh installation: Fit, no
// overlay, not modal, a window of its own.
TEST_F(RoomMapWindowUiTest, ViewRoomMapOpensTheWindowAtFitWithEveryOverlayOff) {
    // The View menu lies between Edit and Tools; Room Map comes first in it.
    QStringList menus;
    for (QAction* entry : window->MenuBar()->actions()) {
        menus << entry->text();
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Config"}));
    QAction* action = test::FindMenuItem(window->MenuBar(), "&View", "&Room Map");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    // Index 2 is &View, as the list of menu names above has just confirmed.
    EXPECT_EQ(window->MenuBar()->actions()[2]->menu()->actions().front(), action);

    window->ChangeRoom(kSewers);
    window->activateWindow();
    // Shortcuts fire only in the active window, so the key press has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    QApplication::processEvents();
    RoomMapWindow* map = window->RoomMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(map->isModal());
    EXPECT_TRUE(map->isWindow());
    EXPECT_EQ(map->windowTitle(),
              "Room Map - Room 0x66 (102) " +
                  QString::fromStdString(game->resources.names.RoomName(kSewers)));
    EXPECT_TRUE(Canvas()->Fits());
    EXPECT_EQ(map->ZoomBox()->currentText(), "Fit");
    for (int i = 0; i < RoomMapWindow::kOverlayCount; ++i) {
        EXPECT_TRUE(map->OverlayAction(i)->isCheckable());
        EXPECT_FALSE(map->OverlayAction(i)->isChecked()) << i;
    }
    EXPECT_EQ(map->Scene().Overlays(), 0u);
    // The whole map shows, as large as the view allows.
    const QRect display = Canvas()->DisplayRect();
    EXPECT_TRUE(Canvas()->viewport()->rect().contains(display));
    // The map keeps its proportions, so only one of the two sides has to reach the view's edge;
    // the one pixel is for rounding.
    EXPECT_TRUE(display.width() >= Canvas()->viewport()->width() - 1 ||
                display.height() >= Canvas()->viewport()->height() - 1);
    ExpectShowsAFreshScene("opened");
    // The status line: the map's size and the zoom, and what lies under the
    // pointer.
    EXPECT_TRUE(
        map->StatusText()->text().startsWith("16 x 8 screens, 4096 x 1920 pixels, zoom Fit, "))
        << map->StatusText()->text().toStdString();
    // One pixel inside the corner, so that the pointer is surely on the map and in its first cell.
    const QPoint corner = display.topLeft() + QPoint(1, 1);
    QTest::mouseMove(Canvas()->viewport(), corner);
    const auto spot = Canvas()->MapPointAt(corner);
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(map->StatusText()->text().toStdString(), map->Scene().SpotText(spot->x(), spot->y()));
    EXPECT_NE(map->StatusText()->text().indexOf("cell 0, 0: list index 00, screen $"), -1)
        << map->StatusText()->text().toStdString();
    // Opening it again shows the same window.
    OpenRoomMap();
    // The same pointer as before: the command must not build a second window.
    EXPECT_EQ(window->RoomMap(), map);
}

// Compares the window with RoomPicture, a separate way of drawing a Room. The map stays open while
// the Rooms change, so following the current Room is tested too.
TEST_F(RoomMapWindowUiTest, AtOneHundredPerCentEveryDemoRoomIsTheRenderedRoom) {
    RoomMapWindow* map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    // At 100 % one display pixel is one map pixel, so the two pictures can be compared without any
    // scaling.
    map->ActualSizeAction()->trigger();
    ASSERT_EQ(Canvas()->Zoom().Percent(), 100);
    uint32_t compared = 0;
    for (uint32_t room = 0; room < game->RoomCount(); ++room) {
        window->ChangeRoom(room);
        SurfaceBuffer rendered;
        std::string error;
        // A Room that cannot be drawn is no error here, but the window must then agree that it has
        // no map.
        if (!RoomPicture::Draw(*game, rendered, error)) {
            EXPECT_FALSE(map->Scene().HasMap()) << room;
            continue;
        }
        int32_t width = 0;
        int32_t height = 0;
        const std::vector<uint32_t> shown = GrabWholeDisplay(width, height);
        ASSERT_EQ(width, rendered.surface.width) << room;
        ASSERT_EQ(height, rendered.surface.height) << room;
        for (size_t i = 0; i < shown.size(); ++i) {
            // Stops at the first difference. The position is worked out from the index: in a Room
            // 4096 wide, index 5000 is x 904, y 1.
            ASSERT_EQ(shown[i], rendered.surface.pixels[i])
                << "Room " << room << " at " << i % width << ", " << i / width;
        }
        ++compared;
    }
    // Keeps the test from passing by skipping: at most four Rooms may be without a picture.
    EXPECT_GE(compared, game->RoomCount() - 4);
}

TEST_F(RoomMapWindowUiTest, TheWindowKeepsItsSizeZoomAndOverlaysForTheNextRun) {
    RoomMapWindow* map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    map->resize(700, 500);
    map->ActualSizeAction()->trigger();
    map->ZoomInAction()->trigger();
    // Actions 0 and 4 belong to the screen grid and the units, as the flags below show; two that
    // are not neighbours would reveal a shift in the order.
    map->OverlayAction(0)->trigger();
    map->OverlayAction(4)->trigger();
    EXPECT_EQ(map->Scene().Overlays(), RoomMapScene::kScreenGrid | RoomMapScene::kUnits);
    QApplication::processEvents();
    // OpenWindow destroys the main window and the game but, unlike SetUp, leaves the settings
    // alone. What the next window shows can therefore come only from what was stored.
    map->close();
    // The next run.
    OpenWindow();
    map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->size(), QSize(700, 500));
    EXPECT_FALSE(Canvas()->Fits());
    EXPECT_EQ(Canvas()->Zoom().Percent(), 150);
    EXPECT_EQ(map->ZoomBox()->currentText(), "150 %");
    EXPECT_EQ(map->Scene().Overlays(), RoomMapScene::kScreenGrid | RoomMapScene::kUnits);
    for (int i = 0; i < RoomMapWindow::kOverlayCount; ++i) {
        EXPECT_EQ(map->OverlayAction(i)->isChecked(), i == 0 || i == 4) << i;
    }
    ExpectShowsAFreshScene("the next run");
}

TEST_F(RoomMapWindowUiTest, ZoomWithTheKeysTheBoxAndCtrlWheelAboutThePointer) {
    window->ChangeRoom(kSewers);
    RoomMapWindow* map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    // The size is fixed before the Fit factor is read, since that factor depends on the viewport;
    // the later return to Fit is compared with it.
    map->resize(900, 640);
    QApplication::processEvents();
    const double fit = Canvas()->Zoom().Factor();
    // The keys, as the actions carry them.
    EXPECT_EQ(map->ZoomInAction()->shortcuts().front(), QKeySequence(Qt::CTRL | Qt::Key_Equal));
    EXPECT_EQ(map->ZoomOutAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(map->FitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_EQ(map->ActualSizeAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    // Pressed in the window.
    map->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    QTest::keyClick(Canvas(), Qt::Key_Equal, Qt::ControlModifier);
    // Zooming in from Fit goes to the next fixed step, not to a multiple of the Fit factor.
    EXPECT_EQ(Canvas()->Zoom().Percent(), RoomMapZoom(fit).Step(1).Percent());
    QTest::keyClick(Canvas(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(Canvas(), Qt::Key_Minus, Qt::ControlModifier);
    // 25 % is the lowest step, and stepping out stops there. Fit can be lower still: 4096 pixels
    // in a window 900 wide need less than 22 %.
    EXPECT_EQ(Canvas()->Zoom().Percent(), 25);
    map->ZoomOutAction()->trigger();
    EXPECT_EQ(Canvas()->Zoom().Percent(), 25);
    QTest::keyClick(Canvas(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(map->ZoomBox()->currentText(), "100 %");
    QTest::keyClick(Canvas(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(Canvas()->Fits());
    EXPECT_DOUBLE_EQ(Canvas()->Zoom().Factor(), fit);

    // The zoom box: a step, or any per cent typed.
    map->ZoomBox()->setCurrentIndex(map->ZoomBox()->findText("300 %"));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand. The same goes for setText and editingFinished below.
    emit map->ZoomBox()->activated(map->ZoomBox()->currentIndex());
    EXPECT_EQ(Canvas()->Zoom().Percent(), 300);
    map->ZoomBox()->lineEdit()->setText("120");
    emit map->ZoomBox()->lineEdit()->editingFinished();
    EXPECT_EQ(Canvas()->Zoom().Percent(), 120);
    EXPECT_EQ(map->ZoomBox()->currentText(), "120 %");
    // Lower case on purpose: the box itself writes "Fit", but the typed word is accepted either
    // way.
    map->ZoomBox()->lineEdit()->setText("fit");
    emit map->ZoomBox()->lineEdit()->editingFinished();
    EXPECT_TRUE(Canvas()->Fits());

    // Ctrl and the wheel: the map pixel under the pointer stays there.
    map->ActualSizeAction()->trigger();
    QApplication::processEvents();
    const QPoint pointer(300, 200);
    const auto before = Canvas()->MapPointAt(pointer);
    ASSERT_TRUE(before.has_value());
    // An angle of 240 is two notches of 120, so the zoom goes two steps up, from 100 over 150 to
    // 200 %.
    QWheelEvent wheel(QPointF(pointer), Canvas()->viewport()->mapToGlobal(QPointF(pointer)),
                      QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Canvas()->viewport(), &wheel);
    EXPECT_EQ(Canvas()->Zoom().Percent(), 200);
    const auto after = Canvas()->MapPointAt(pointer);
    ASSERT_TRUE(after.has_value());
    // One map pixel of play for rounding, as scroll positions are whole numbers.
    EXPECT_LE(std::abs(after->x() - before->x()), 1);
    EXPECT_LE(std::abs(after->y() - before->y()), 1);
    ExpectShowsAFreshScene("200 %");
}

TEST_F(RoomMapWindowUiTest, PanWithTheWheelAndAMiddleButtonDrag) {
    window->ChangeRoom(kSewers);
    RoomMapWindow* map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    map->resize(800, 600);
    map->ActualSizeAction()->trigger();
    QApplication::processEvents();
    QScrollBar* across = Canvas()->horizontalScrollBar();
    QScrollBar* down = Canvas()->verticalScrollBar();
    // Away from both ends, so that neither the wheel nor the drag is cut short by a limit.
    across->setValue(400);
    down->setValue(300);
    // The wheel alone scrolls down.
    const QPoint middle(200, 200);
    QWheelEvent wheel(QPointF(middle), Canvas()->viewport()->mapToGlobal(QPointF(middle)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Canvas()->viewport(), &wheel);
    // Only the direction is checked, not the distance of a notch. The zoom must stay, as Ctrl is
    // not held.
    EXPECT_GT(down->value(), 300);
    EXPECT_EQ(Canvas()->Zoom().Percent(), 100);
    const int scrolled = down->value();
    // Dragging with the middle button moves the map with the pointer.
    QTest::mousePress(Canvas()->viewport(), Qt::MiddleButton, {}, QPoint(300, 300));
    QTest::mouseMove(Canvas()->viewport(), QPoint(200, 250));
    QTest::mouseRelease(Canvas()->viewport(), Qt::MiddleButton, {}, QPoint(200, 250));
    // The pointer goes 100 left and 50 up, and the map goes with it, so the scroll values grow by
    // the same amounts: 400 + 100 = 500 across, and 50 more than the wheel left down.
    EXPECT_EQ(across->value(), 500);
    EXPECT_EQ(down->value(), scrolled + 50);
    ExpectShowsAFreshScene("panned");
}

TEST_F(RoomMapWindowUiTest, TheWindowFollowsEveryChangeOfTheImageAndThePaint) {
    window->ChangeRoom(kStronghold);
    RoomMapWindow* map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    // With all overlays on, the change outlines are part of the compared picture as well.
    map->SetOverlays(RoomMapScene::kAllOverlays);
    map->ActualSizeAction()->trigger();
    // The top-left part, where the Map editing page paints.
    Canvas()->horizontalScrollBar()->setValue(0);
    // ExpectShowsAFreshScene sees only the visible part, so the painted cell has to be in view.
    Canvas()->verticalScrollBar()->setValue(0);
    ExpectShowsAFreshScene("overlays on");
    const QString title = map->windowTitle();

    // A painted tile, not converted: the title says so.
    QTabBar* bar = window->Tabs()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(MainDialog::kMapEditingPage).center());
    auto* page = qobject_cast<MapEditingPage*>(window->CurrentPage());
    ASSERT_NE(page, nullptr);
    QPoint cell;
    // Searches one line of the display, 16 pixels at a time, for a cell whose screen can be
    // painted: inside the layout, with k above 0 and below the screen count. A hit has y = 100, so
    // the null check below tells it from no hit.
    for (int dx = 10; dx < MapEditor::kDisplayWidth; dx += 16) {
        const MapEditor::Cell c = page->Editor().Locate(dx, 100);
        if (c.inLayout && c.k > 0 && c.k < page->Editor().View().ScreenCount()) {
            cell = QPoint(dx, 100);
            break;
        }
    }
    ASSERT_FALSE(cell.isNull());
    page->Editor().Picker(MapEditor::kTileChooser).SelectIndex(11);
    // The page takes the mouse events itself, so the display's position is added to the cell's.
    QTest::mouseClick(page, Qt::LeftButton, {}, page->MapDisplay()->pos() + cell);
    ASSERT_TRUE(page->Editor().EditMark());
    ExpectShowsAFreshScene("a painted tile");
    EXPECT_EQ(map->windowTitle(), title + RoomMapWindow::kPaintMark);
    EXPECT_TRUE(map->Scene().FromPaint());
    EXPECT_GT(map->Scene().Changes().Count(), 0u);

    // Undone on the page (Ctrl+Z): the paint is gone.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(page->Editor().EditMark());
    ExpectShowsAFreshScene("the paint undone");
    EXPECT_EQ(map->windowTitle(), title);
    EXPECT_EQ(map->Scene().Changes().Count(), 0u);

    // A layout change made by a press somewhere.
    const MapLayout layout(*game);
    // Writes straight to the image, past the pages. The click that follows is the first event
    // after which the map can catch up.
    game->image.BeginEdit("layout");
    // Gives the cell at 0, 1 the value of the cell at 0, 0, which is one the layout already uses.
    game->module.pahMapLayout.SetDataByte(
        game->image, MapLayout::CellOffset(layout.StoredWidth(), 0, 1), layout.Cell(0, 0));
    QTest::mouseClick(window->Client(), Qt::LeftButton, {}, QPoint(2, 2));
    ExpectShowsAFreshScene("a layout change");
    EXPECT_GT(map->Scene().Changes().Count(), 0u);

    // A unit moved on the Unit placement page: picked up, carried, dropped.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(MainDialog::kUnitPlacementPage).center());
    auto* units = qobject_cast<UnitPlacementPage*>(window->CurrentPage());
    ASSERT_NE(units, nullptr);
    const UnitList::Record before = units->Editor().UnitRecord(0);
    // These calls go to the editor itself; the mouse move over the page afterwards is the first
    // event the window gets after the drop. Coming before the comparison, it is needed for the map
    // to follow.
    units->Editor().StartMoving(0);
    units->Editor().MouseMove(true, 100, 100);
    units->Editor().LeftPress(true, 100, 100);
    QTest::mouseMove(units, QPoint(5, 5));
    ASSERT_NE(units->Editor().UnitRecord(0), before);
    ExpectShowsAFreshScene("a unit move");

    // An undo of an image step (the unit move).
    window->History()->Undo(window.get());
    EXPECT_EQ(units->Editor().UnitRecord(0), before);
    ExpectShowsAFreshScene("an undo");

    // Another Room.
    window->ChangeRoom(kSewers);
    ExpectShowsAFreshScene("a Room change");
    EXPECT_TRUE(map->windowTitle().startsWith("Room Map - Room 0x66 (102) "));

    // Revert reads the file again: no change is left to outline.
    window->ChangeRoom(kStronghold);
    // Back in kStronghold first, because that is the Room the edits were made in; in kSewers a
    // count of 0 would say little.
    window->OnRevert();
    ExpectShowsAFreshScene("revert");
    EXPECT_EQ(map->Scene().Changes().Count(), 0u);

    // The file written by another program, reloaded.
    GameData other;
    ASSERT_TRUE(test::GameFolder::LoadDemo(other, dialogs, FENMAP_DEMO_DIR));
    // The Room must be selected before its palette is touched, as the module's tables follow the
    // selected Room.
    other.currentRoom = kStronghold;
    other.SelectRoom();
    // XOR with 7 surely changes the byte, whatever it holds: 0x12 would become 0x15.
    other.module.pahPal.SetDataByte(other.image, 1,
                                    other.module.pahPal.DataByte(other.image, 1) ^ 7);
    ASSERT_TRUE(other.image.Save(romPath));
    dialogs.ExpectMessage(FileMenuCommands::kReloadQuestion, BoxAnswer::Yes);
    // Called directly, so the test need not wait for a notice from the file system. The answer Yes
    // is scripted first because the question comes up during this call.
    window->OnRomFileChanged();
    ExpectShowsAFreshScene("a reload");
}

TEST_F(RoomMapWindowUiTest, AClickCentresThePageAndADoubleClickGoesToMapEditingFirst) {
    window->ChangeRoom(kSewers);
    RoomMapWindow* map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    map->ActualSizeAction()->trigger();
    QApplication::processEvents();
    Canvas()->horizontalScrollBar()->setValue(1000);
    Canvas()->verticalScrollBar()->setValue(600);
    QApplication::processEvents();
    const QPoint at(120, 80);
    const auto point = Canvas()->MapPointAt(at);
    ASSERT_TRUE(point.has_value());
    // At 100 % the map point is the scroll position plus the pointer: 1000 + 120 and 600 + 80.
    EXPECT_EQ(*point, QPoint(1120, 680));

    QTabBar* bar = window->Tabs()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(MainDialog::kDoorPlacementPage).center());
    auto* doors = qobject_cast<DoorPlacementPage*>(window->CurrentPage());
    ASSERT_NE(doors, nullptr);
    QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, at);
    // The Door placement page's view of 384 x 384 centred on (1120, 680).
    EXPECT_EQ(doors->Editor().View().ScrollX(), 1120 - 192);
    EXPECT_EQ(doors->Editor().View().ScrollY(), 680 - 192);
    EXPECT_EQ(doors->HorizontalBar()->value(), 1120 - 192);

    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(MainDialog::kUnitPlacementPage).center());
    auto* units = qobject_cast<UnitPlacementPage*>(window->CurrentPage());
    ASSERT_NE(units, nullptr);
    QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, at);
    // 320 x 320, positions multiples of 16.
    EXPECT_EQ(units->Editor().View().ScrollX(), (1120 - 160) & ~15);
    EXPECT_EQ(units->Editor().View().ScrollY(), (680 - 160) & ~15);

    // A double-click: to the Map editing page, centred there.
    QTest::mouseDClick(Canvas()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(window->CurrentPageIndex(), MainDialog::kMapEditingPage);
    EXPECT_EQ(window->Tabs()->GetCurSel(), MainDialog::kMapEditingPage);
    auto* editing = qobject_cast<MapEditingPage*>(window->CurrentPage());
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(editing->Editor().ScrollX(), (1120 - 160) & ~15);
    EXPECT_EQ(editing->Editor().ScrollY(), (680 - 160) & ~15);
    EXPECT_EQ(editing->HorizontalBar()->value(), (1120 - 160) & ~15);
    // Near the map's corner the view goes no further than the map.
    QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {},
                      Canvas()->DisplayRect().bottomRight() - QPoint(2, 2));
    // Centred on the corner the view would start near 3930, so it is held at 3776, the last start
    // that still fills 320 pixels; likewise 1600 downwards.
    EXPECT_EQ(editing->Editor().ScrollX(), 4096 - 320);
    EXPECT_EQ(editing->Editor().ScrollY(), 1920 - 320);
}

TEST_F(RoomMapWindowUiTest, ExportViewWritesTheMapWithTheOverlaysAtOneHundredPerCentOrTheZoom) {
    window->ChangeRoom(kStronghold);
    RoomMapWindow* map = OpenRoomMap();
    ASSERT_NE(map, nullptr);
    map->SetOverlays(RoomMapScene::kScreenGrid | RoomMapScene::kDoors | RoomMapScene::kUnits);
    map->ZoomBox()->lineEdit()->setText("50");
    emit map->ZoomBox()->lineEdit()->editingFinished();
    // The window stays at 50 % for both exports, so the first one shows that the 100 % export does
    // not depend on the window's zoom.
    ASSERT_EQ(Canvas()->Zoom().Percent(), 50);
    struct Case {
        bool atZoom;
        double zoom;
        const char* file;
    };
    for (const Case c : {Case{false, 1.0, "actual.png"}, Case{true, 0.5, "half.png"}}) {
        const std::string path = dir + "/" + c.file;
        dialogs.ExpectSaveFile(RoomMapWindow::kExportTitle, path);
        map->ExportAction(c.atZoom)->trigger();
        SurfaceBuffer written;
        std::string error;
        ASSERT_TRUE(PngFile::Read(path, written, error)) << error;
        RoomMapScene fresh(*game);
        fresh.SetOverlays(map->Scene().Overlays());
        std::vector<Area> ignored;
        // No paint is passed, since nothing has been painted in this test.
        fresh.Update(nullptr, RoomMapZoom(c.zoom), ignored);
        SurfaceBuffer expected;
        ASSERT_TRUE(fresh.DrawWhole(RoomMapZoom(c.zoom), expected, error)) << error;
        // The sizes must agree before the pixels are compared, because std::equal reads as many
        // from the written picture as the expected one has.
        ASSERT_EQ(written.surface.width, expected.surface.width) << c.file;
        ASSERT_EQ(written.surface.height, expected.surface.height) << c.file;
        EXPECT_TRUE(
            std::equal(expected.surface.pixels,
                       expected.surface.pixels + expected.surface.width * expected.surface.height,
                       written.surface.pixels))
            << c.file;
    }
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    // The name carries the Room in decimal with three digits, 0x48 being 72, and ends with the per
    // cent of the picture, not that of the window.
    EXPECT_NE(dialogs.fileRequests[0].initialName.find("room-072-"), std::string::npos);
    EXPECT_NE(dialogs.fileRequests[0].initialName.find("-view-100.png"), std::string::npos);
    EXPECT_NE(dialogs.fileRequests[1].initialName.find("-view-50.png"), std::string::npos);
    // The ROM file itself is refused.
    dialogs.ExpectSaveFile(RoomMapWindow::kExportTitle, romPath);
    dialogs.ExpectMessage(ExportCommands::kNotTheRomFile);
    map->ExportAction(false)->trigger();
}

#endif

}  // namespace
}  // namespace fenmap
