#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/AppFonts.h"
#include "model/GameData.h"
#include "rooms/MapEditTestGame.h"
#include "rooms/MapEditingPage.h"
#include "rooms/RoomPictureCaches.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap::test {

// The fixture of the Map editing page's widget tests, which are split by
// topic over several files (header only: the test programs take only
// *Test.cpp files from this folder): a page over a small Room of its own,
// driven by mouse and key events at page coordinates.
class MapEditingPageUiTest : public ::testing::Test {
  protected:
    void TearDown() override { page.reset(); }

    void Open() {
        page = std::make_unique<MapEditingPage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(917, 533);
        page->InitPage();
        page->ShowRoom();
        page->show();
    }

    // Page coordinates of a position of the map display or of a chooser.
    QPoint OnMap(int32_t dx, int32_t dy) const {
        return page->MapDisplay()->pos() + QPoint(dx, dy);
    }
    QPoint OnMapTile(int32_t visibleWidth, int32_t visibleHeight, int32_t screenRow,
                     int32_t screenColumn, int32_t tileRow, int32_t tileColumn) const {
        const auto p =
            DisplayOf(visibleWidth, visibleHeight, screenRow, screenColumn, tileRow, tileColumn);
        return OnMap(p.x, p.y);
    }
    // The middle of map cell (column, row) as the page shows the map now.
    QPoint OnMapCell(int32_t column, int32_t row) const {
        const auto p = DisplayOfCell(page->Editor(), column, row);
        return OnMap(p.x, p.y);
    }
    QPoint OnTileChooser(int32_t group) const {
        return page->ChooserLabel(MapEditor::kTileChooser)->pos() +
               QPoint(35 * (group % 8) + 18, 35 * (group / 8) + 18);
    }

    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(page.get(), button, Qt::NoModifier, point);
    }
    // A mouse move with the given buttons held.
    void Move(QPoint point, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(page->mapToGlobal(point)),
                         Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(page.get(), &move);
    }
    void ChooseMode(int mode) { QTest::mouseClick(page->ModeButton(mode), Qt::LeftButton); }
    // The Shift key as the main window forwards it: posted to the page.
    void PostShift(bool press) {
        QCoreApplication::postEvent(
            page.get(), new QKeyEvent(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                                      Qt::ShiftModifier));
        QCoreApplication::processEvents();
    }

    MapEditor& Editor() { return page->Editor(); }

    GameData game;
    CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<MapEditingPage> page;
};

}  // namespace fenmap::test
