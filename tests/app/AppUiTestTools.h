#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "app/EditorPage.h"
#include "core/SpinArrows.h"

namespace fenmap::test {

// What the recording pages were asked to do, in order: "create 2", "init 2",
// "show 2", "confirm 2", "paused 4", "destroy 2", "shift press 2", ...
struct PageLog {
    std::vector<std::string> calls;
    int alive = 0;
    // Whether the shared fonts existed when each page was made.
    std::vector<bool> fontsMadeAtCreation;
    // Whether the busy cursor was shown at each ShowRoom.
    std::vector<bool> busyAtShow;

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
};

// A page that records every call of the page protocol and the Shift keys it
// receives.
class RecordingPage : public EditorPage {
  public:
    RecordingPage(int pageIndex, PageLog& log, const PageContext& context, QWidget* parent)
        : EditorPage(context, parent), index(pageIndex), log_(log) {
        Record("create");
        ++log_.alive;
        log_.fontsMadeAtCreation.push_back(fonts.made);
    }
    ~RecordingPage() override {
        Record("destroy");
        --log_.alive;
    }

    void InitPage() override { Record("init"); }
    void ShowRoom() override {
        Record("show");
        const QCursor* cursor = QGuiApplication::overrideCursor();
        log_.busyAtShow.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    }
    void ConfirmMapConversion() override { Record("confirm"); }
    void SetAnimationPaused(bool paused) override { Record(paused ? "paused" : "unpaused"); }

    const int index;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Shift) {
            Record("shift press");
        }
        EditorPage::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Shift) {
            Record("shift release");
        }
        EditorPage::keyReleaseEvent(event);
    }

  private:
    void Record(const std::string& what) {
        log_.calls.push_back(what + " " + std::to_string(index));
    }
    PageLog& log_;
};

// A page factory that makes recording pages.
inline auto RecordingPages(PageLog& log) {
    return [&log](int index, const PageContext& context, QWidget* parent) -> EditorPage* {
        return new RecordingPage(index, log, context, parent);
    };
}

// The first visible top-level widget of type T, or none.
template <typename T>
T* FindVisible() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (T* found = qobject_cast<T*>(widget); found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// Runs action on the first visible T as soon as an event loop runs: the modal
// run of the window that the code under test opens.
template <typename T>
void WhenShown(std::function<void(T&)> action) {
    QTimer::singleShot(0, [action] {
        if (T* window = FindVisible<T>()) {
            action(*window);
        } else {
            ADD_FAILURE() << "the expected window was not shown";
        }
    });
}

// The menu item text under the menu bar entry menu, or none.
inline QAction* FindMenuItem(QMenuBar* bar, const QString& menu, const QString& item) {
    for (QAction* entry : bar->actions()) {
        if (entry->text() == menu && entry->menu() != nullptr) {
            for (QAction* action : entry->menu()->actions()) {
                if (action->text() == item) {
                    return action;
                }
            }
        }
    }
    return nullptr;
}

// The widgets a user works with.
inline bool IsControl(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
           qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QLabel*>(widget) ||
           qobject_cast<QListWidget*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QTabBar*>(widget) || qobject_cast<SpinArrows*>(widget);
}

// Scrolls every control of contents into view in turn: each one wholly, or
// as much of it as the view holds. Returns how many were looked at.
inline int CheckEveryControlReachable(QScrollArea* area, QWidget* contents) {
    int checked = 0;
    const QRect viewport = area->viewport()->rect();
    for (QWidget* control : contents->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(contents) || !IsControl(control)) {
            continue;
        }
        area->ensureWidgetVisible(control, 0, 0);
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        const std::string name = control->metaObject()->className() + std::string(" ") +
                                 control->objectName().toStdString();
        if (control->width() <= viewport.width() && control->height() <= viewport.height()) {
            EXPECT_TRUE(viewport.contains(shown)) << name;
        } else {
            EXPECT_TRUE(viewport.intersects(shown)) << name;
        }
        ++checked;
    }
    return checked;
}

}  // namespace fenmap::test
