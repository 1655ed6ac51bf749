/*
 * Sends wheel events straight to the tab bar and checks that neither the current page nor the
 * selection signal reacts, while a change of the bar's own index is still reported once.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QTabBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/PageTabCtrl.h"

namespace fenmap {
namespace {

TEST(PageTabCtrlTest, TheMouseWheelDoesNotChangeTheTab) {
    PageTabCtrl tabs;
    tabs.resize(600, 300);
    for (int i = 0; i < 3; ++i) {
        tabs.InsertItem(i, QString("Page %1 ").arg(i), 0);
    }
    // The middle of three tabs has a neighbour on both sides, so a wheel step either way could
    // show.
    tabs.SetCurSel(1);
    tabs.show();
    QSignalSpy selections(&tabs, &PageTabCtrl::SelectionChanged);
    QTabBar* bar = tabs.TabBar();
    const QPointF at = bar->tabRect(1).center();
    for (int delta : {120, -120}) {
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    }
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(selections.count(), 0);
    // A click still selects and is reported.
    bar->setCurrentIndex(2);
    EXPECT_EQ(selections.count(), 1);
}

}  // namespace
}  // namespace fenmap
