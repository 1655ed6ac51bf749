#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "core/CommonTools.h"
#include "core/QtDialogs.h"
#include "core/SpinArrows.h"
#include "model/GameData.h"
#include "rooms/MapEditingPage.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "world/AreaEditorDialog.h"
#include "world/MainMapEditorDialog.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

using Bytes = std::vector<uint8_t>;

constexpr int kActionsPerSeed = 500;

// "" when a and b are the same bytes, else how they differ (the images are
// too large to print).
std::string Difference(const Bytes& a, const Bytes& b) {
    if (a == b) {
        return std::string();
    }
    if (a.size() != b.size()) {
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    }
    size_t first = a.size();
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            first = std::min(first, i);
            ++count;
        }
    }
    return std::to_string(count) + " bytes differ, the first at offset 0x" +
           CommonTools::ToHexText(static_cast<int32_t>(first));
}

// What a user can see of an action's result: the image, and on the Map
// editing page the paint that is not converted yet.
struct Snapshot {
    struct Paint {
        QPointer<EditorPage> page;
        uint32_t room = 0;
        std::vector<ExpandedScreen> screens;
        bool mark = false;

        bool SameView(const Paint& other) const {
            return !page.isNull() && page == other.page && room == other.room;
        }
        bool SameEdits(const Paint& other) const {
            return screens == other.screens && mark == other.mark;
        }
        bool CanUndo() const { return !page.isNull() && page->CanUndoPageEdit(); }
    };
    Bytes bytes;
    std::optional<Paint> paint;
};

// A user who works the real main window with the mouse and the keyboard at
// random, from one seed: clicks and drags on every page's controls and
// pictures, keys on the control that has the focus, choices in the lists'
// pop-ups, tab and Room changes, Save, Revert, and sessions in the Area Editor
// and the Main Map Editor. Every message box is answered by a click on one of
// its buttons, also chosen at random.
//
// After each action, one Ctrl+Z must give back the image as it was before it
// and one Ctrl+Y the image after it (on the Map editing page, unconverted
// paint is undone on the page, leaving the image alone), and the journal must
// hold one step per action that changed the image. Half of the time such an
// action is checked only with the next one (up to two wait), as a user who
// does not undo leaves it: its step stays open, so that an action whose writes
// joined the step of the one before instead of opening its own shows there
// (one Ctrl+Z would then take back both).
class RandomUser {
  public:
    RandomUser(uint32_t seed, GameData& game, MainDialog& window)
        : seed_(seed), rng_(seed), game_(game), window_(window) {
        answer_.setInterval(1);
        QObject::connect(&answer_, &QTimer::timeout, [this] { AnswerBox(); });
        answer_.start();
    }

    void Run(int actions) {
        budget_ = actions;
        while (index_ < budget_ && !::testing::Test::HasFailure()) {
            MainWindowAction();
        }
        if (!::testing::Test::HasFailure()) {
            Flush(&window_);
        }
    }

    size_t ImageSteps() const { return imageSteps_; }
    size_t PaintSteps() const { return paintSteps_; }
    int QuestionsAnswered() const { return questions_; }
    const std::set<int>& PagesShown() const { return pagesShown_; }
    const std::set<std::string>& DialogsOpened() const { return dialogsOpened_; }

  private:
    // An image change not checked yet: the action (its trace) and the image
    // before and after it.
    struct Pending {
        std::string action;
        Bytes before;
        Bytes after;
    };

    int Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::string Trace() const {
        return "seed " + std::to_string(seed_) + ", action " + std::to_string(index_) + ": " +
               action_;
    }

    Snapshot Take() {
        Snapshot shot{game_.image.bytes, std::nullopt};
        if (window_.CurrentPageIndex() == MainDialog::kMapEditingPage &&
            window_.CurrentPage() != nullptr) {
            auto* page = static_cast<MapEditingPage*>(window_.CurrentPage());
            Snapshot::Paint paint{page, game_.currentRoom, {}, page->Editor().EditMark()};
            const RoomMapView& view = page->Editor().View();
            for (uint32_t k = 0; k < view.ScreenCount(); ++k) {
                paint.screens.push_back(view.Screen(k));
            }
            shot.paint = std::move(paint);
        }
        return shot;
    }

    void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Answers the message box on top, if one is showing, with a click on one
    // of its buttons. No action here opens a file dialog or another window.
    void AnswerBox() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
            QList<QAbstractButton*> buttons = box->buttons();
            if (buttons.isEmpty()) {
                return;
            }
            QAbstractButton* button = buttons[Pick(static_cast<int>(buttons.size()))];
            if (box->buttons().size() > 1) {
                ++questions_;
            }
            action_ += " [" + phase_ + "box \"" + box->text().left(40).toStdString() +
                       "\": " + button->text().remove(QLatin1Char('&')).toStdString() + "]";
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal);
                   dialog != nullptr && dialog->isVisible() &&
                   qobject_cast<AreaEditorDialog*>(dialog) == nullptr &&
                   qobject_cast<MainMapEditorDialog*>(dialog) == nullptr) {
            ADD_FAILURE() << Trace() << ": " << dialog->metaObject()->className() << " was opened";
            dialog->reject();
        }
    }

    void BeginAction(const std::string& what) {
        ++index_;
        action_ = what;
    }

    // ---- The checks.

    void PressUndo(QWidget* window) {
        phase_ = "Ctrl+Z: ";
        QTest::keyClick(KeyTarget(window), Qt::Key_Z, Qt::ControlModifier);
        Settle();
        phase_.clear();
    }
    void PressRedo(QWidget* window) {
        phase_ = "Ctrl+Y: ";
        QTest::keyClick(KeyTarget(window), Qt::Key_Y, Qt::ControlModifier);
        Settle();
        phase_.clear();
    }

    // The action just done started from before; window is where it was done
    // (the keys go there).
    void Check(const Snapshot& before, QWidget* window) {
        SCOPED_TRACE(Trace());
        const Snapshot after = Take();
        if (after.bytes != before.bytes) {
            ++imageSteps_;
            pending_.push_back({Trace(), before.bytes, after.bytes});
            // At most two actions wait, and never across paint that Ctrl+Z
            // would take back first.
            const bool paintWaits = after.paint && after.paint->CanUndo();
            if (pending_.size() < 3 && !paintWaits && Chance(50)) {
                return;
            }
            Flush(window);
            return;
        }
        // New paint on the map, marked as not converted yet. (A No to the
        // conversion question drops the paint and the mark: nothing to undo
        // then.)
        if (window == &window_ && before.paint && after.paint &&
            before.paint->SameView(*after.paint) && after.paint->mark &&
            !before.paint->SameEdits(*after.paint)) {
            // Unconverted paint: undone and redone on the page.
            ++paintSteps_;
            EXPECT_TRUE(after.paint->CanUndo()) << "the paint cannot be undone";
            PressUndo(window);
            const Snapshot undone = Take();
            EXPECT_EQ(Difference(undone.bytes, after.bytes), "") << "Ctrl+Z after paint";
            EXPECT_TRUE(undone.paint && before.paint->SameEdits(*undone.paint))
                << "Ctrl+Z did not take back the paint";
            PressRedo(window);
            const Snapshot redone = Take();
            EXPECT_EQ(Difference(redone.bytes, after.bytes), "") << "Ctrl+Y after paint";
            EXPECT_TRUE(redone.paint && after.paint->SameEdits(*redone.paint))
                << "Ctrl+Y did not paint again";
        }
    }

    // Ctrl+Z once for each waiting image change, the newest first, each
    // giving back the image before it; then Ctrl+Y as often, each giving the
    // image after it. Every change is then one closed step of the journal.
    void Flush(QWidget* window) {
        SCOPED_TRACE("checked at " + Trace());
        for (size_t n = pending_.size(); n-- > 0;) {
            SCOPED_TRACE("undoing " + pending_[n].action);
            PressUndo(window);
            EXPECT_EQ(Difference(game_.image.bytes, pending_[n].before), "")
                << "Ctrl+Z did not give back the image before the action";
        }
        for (const Pending& change : pending_) {
            SCOPED_TRACE("redoing " + change.action);
            PressRedo(window);
            EXPECT_EQ(Difference(game_.image.bytes, change.after), "")
                << "Ctrl+Y did not give the image after the action";
        }
        pending_.clear();
        EXPECT_EQ(game_.image.journal.UndoCount(), imageSteps_)
            << "the undo steps are not one per action that changed the image";
        EXPECT_FALSE(game_.image.journal.CanRedo());
    }

    // ---- Where input goes.

    // The control with the keyboard focus in window, or the window's page
    // (the dialog itself) when none has it.
    QWidget* KeyTarget(QWidget* window) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && focus->window() == window) {
            return focus;
        }
        if (window == &window_ && window_.CurrentPage() != nullptr) {
            return window_.CurrentPage();
        }
        return window;
    }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, key, modifiers);
        Settle();
    }

    // The widget of window under position, as the window system would
    // deliver a press there.
    static QWidget* WidgetAt(QWidget* window, QPoint position) {
        QWidget* target = window->childAt(position);
        return target != nullptr ? target : window;
    }

    void ClickAt(QWidget* window, QPoint position, Qt::MouseButton button) {
        QWidget* target = WidgetAt(window, position);
        QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(window, position));
        Settle();
    }

    // Press at from, a few moves, release at the last point: all to the
    // widget that took the press, as the mouse grab does.
    void DragAt(QWidget* window, QPoint from, const std::vector<QPoint>& through,
                Qt::MouseButton button) {
        QPointer<QWidget> target = WidgetAt(window, from);

        QTest::mousePress(target, button, Qt::NoModifier, target->mapFrom(window, from));
        QPoint last = from;
        for (const QPoint& point : through) {
            if (target.isNull()) {
                return;
            }
            QTest::mouseMove(target, target->mapFrom(window, point));
            last = point;
        }
        if (!target.isNull()) {
            QTest::mouseRelease(target, button, Qt::NoModifier, target->mapFrom(window, last));
        }
        Settle();
    }

    // A list's pop-up, opened by a click on it: a few Up or Down keys and
    // Return, or Escape.
    void ClosePopups() {
        for (int guard = 0; guard < 4; ++guard) {
            QWidget* popup = QApplication::activePopupWidget();
            if (popup == nullptr) {
                return;
            }
            auto* view = popup->findChild<QAbstractItemView*>();
            if (view != nullptr && Chance(80)) {
                const Qt::Key key = Chance(50) ? Qt::Key_Down : Qt::Key_Up;
                const int steps = 1 + Pick(6);
                action_ += ", " + std::to_string(steps) + (key == Qt::Key_Down ? " down" : " up") +
                           " and Return in the pop-up";
                for (int s = 0; s < steps; ++s) {
                    Key(view, key);
                }
                Key(view, Qt::Key_Return);
            } else {
                action_ += ", Escape in the pop-up";
                Key(view != nullptr ? view : popup, Qt::Key_Escape);
            }
        }
        ADD_FAILURE() << Trace() << ": a pop-up stays open";
    }

    static std::string Describe(const QWidget* widget) {
        std::string text = widget->metaObject()->className();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text += " \"" + button->text().remove(QLatin1Char('&')).toStdString() + "\"";
        }
        return text;
    }

    // ---- The actions.

    // The controls of root a user can work with the mouse: buttons, lists,
    // scroll bars and sliders, fields, spin arrows and the pictures that the
    // pages and dialogs take clicks on.
    static std::vector<QWidget*> Controls(QWidget* root, bool picturesOnly) {
        std::vector<QWidget*> controls;
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !widget->isEnabled() || widget->width() < 2 ||
                widget->height() < 2) {
                continue;
            }
            const bool picture = qobject_cast<QLabel*>(widget) != nullptr &&
                                 widget->testAttribute(Qt::WA_TransparentForMouseEvents);
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QListWidget*>(widget) ||
                qobject_cast<QLineEdit*>(widget) || qobject_cast<SpinArrows*>(widget);
            if (picturesOnly ? picture : (picture || control)) {
                controls.push_back(widget);
            }
        }
        return controls;
    }

    // A picture, the larger ones the more often, as a pointer moved at
    // random over the page would meet them.
    const QWidget* PickByArea(const std::vector<QWidget*>& pictures) {
        int total = 0;
        for (const QWidget* picture : pictures) {
            total += picture->width() * picture->height();
        }
        int at = Pick(total);
        for (const QWidget* picture : pictures) {
            at -= picture->width() * picture->height();
            if (at < 0) {
                return picture;
            }
        }
        return pictures.back();
    }

    QPoint RandomPointIn(const QWidget* control, QWidget* window) {
        QRect area = control->rect();
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(control)) {
            area = scroll->viewport()->geometry();
        }
        return control->mapTo(
            window, QPoint(area.left() + Pick(area.width()), area.top() + Pick(area.height())));
    }

    // One action on the controls of home (the current page or a dialog) in
    // window: a key, a drag over a picture, a turn of the wheel or a click.
    void WidgetAction(QWidget* window, QWidget* home) {
        // On the Map editing page, paint is what most of the work is.
        auto* mapPage = qobject_cast<MapEditingPage*>(home);
        const int roll = Pick(100);
        const std::vector<QWidget*> pictures = Controls(home, true);
        const std::vector<QWidget*> controls = Controls(home, false);
        if (roll < 25 || controls.empty()) {
            KeyAction(window);
        } else if (roll < (mapPage != nullptr ? 60 : 42) && !pictures.empty()) {
            Drag(window,
                 mapPage != nullptr && Chance(60) ? mapPage->MapDisplay() : PickByArea(pictures));
        } else if (roll < 50) {
            Wheel(window, controls[Pick(static_cast<int>(controls.size()))]);
        } else {
            Click(window, controls[Pick(static_cast<int>(controls.size()))]);
        }
    }

    // A press on picture, a few moves and the release.
    void Drag(QWidget* window, const QWidget* picture) {
        const Qt::MouseButton button = Chance(75) ? Qt::LeftButton : Qt::RightButton;
        const QPoint from = RandomPointIn(picture, window);
        std::vector<QPoint> through;
        QPoint point = from;
        for (int m = 1 + Pick(6); m > 0; --m) {
            point += QPoint(Pick(81) - 40, Pick(81) - 40);
            through.push_back(point);
        }
        action_ = "drag with the " + std::string(button == Qt::LeftButton ? "left" : "right") +
                  " button from " + std::to_string(from.x()) + "," + std::to_string(from.y()) +
                  " over " + Describe(picture);
        DragAt(window, from, through, button);
    }

    // One notch of the wheel, up or down, over control.
    void Wheel(QWidget* window, const QWidget* control) {
        const QPoint at = RandomPointIn(control, window);
        QWidget* target = WidgetAt(window, at);
        const QPoint local = target->mapFrom(window, at);
        const int delta = Chance(50) ? 120 : -120;
        action_ = "wheel " + std::to_string(delta) + " over " + Describe(control);
        QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Each turn comes at a time of its own, as from the window system.
        wheel.setTimestamp(++wheelTime_);
        QApplication::sendEvent(target, &wheel);
        Settle();
    }

    // A click somewhere on control: the right button now and then on a
    // picture. A list's pop-up that opens is answered.
    void Click(QWidget* window, const QWidget* control) {
        const bool picture = control->testAttribute(Qt::WA_TransparentForMouseEvents);
        const Qt::MouseButton button = picture && Chance(30) ? Qt::RightButton : Qt::LeftButton;
        const QPoint at = RandomPointIn(control, window);
        action_ = std::string(button == Qt::LeftButton ? "click" : "right click") + " at " +
                  std::to_string(at.x()) + "," + std::to_string(at.y()) + " on " +
                  Describe(control);
        ClickAt(window, at, button);
        ClosePopups();
    }

    // A key for the control with the focus: moves in lists, bars and spins,
    // Space for buttons and check boxes, Tab, digits for the fields. Return
    // and Escape would close the window or the dialog: they are not pressed.
    void KeyAction(QWidget* window) {
        static const Qt::Key kKeys[] = {
            Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
            Qt::Key_PageDown,  Qt::Key_Home,   Qt::Key_End,  Qt::Key_Space, Qt::Key_Tab,
            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_0,    Qt::Key_1,     Qt::Key_2,
            Qt::Key_5,         Qt::Key_7,      Qt::Key_8,    Qt::Key_9,     Qt::Key_A,
            Qt::Key_C,         Qt::Key_F,
        };
        const Qt::Key key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
        QWidget* target = KeyTarget(window);
        action_ = "key " + QKeySequence(key).toString().toStdString() + " on " + Describe(target);
        Key(target, key);
        ClosePopups();
    }

    void ChangeTab() {
        QTabBar* bar = window_.Tabs()->TabBar();
        if (Chance(75)) {
            // The Map editing page, with its paint and its question, more
            // often than the others.
            const int tab = Chance(25) ? MainDialog::kMapEditingPage : Pick(MainDialog::kPageCount);
            action_ = "click on tab " + std::to_string(tab);
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
            Settle();
        } else {
            const bool next = Chance(50);
            action_ = next ? "Ctrl+PgDown" : "Ctrl+PgUp";
            Key(KeyTarget(&window_), next ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
        }
    }

    void ChangeRoom() {
        const int roll = Pick(3);
        if (roll == 0) {
            SpinArrows* spin = window_.RoomSpin();
            const int direction = Chance(50) ? 1 : -1;
            action_ = direction > 0 ? "click on the Room spin's upper arrow"
                                    : "click on the Room spin's lower arrow";
            QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier,
                              spin->ArrowRect(direction).center());
            Settle();
        } else if (roll == 1) {
            QComboBox* list = window_.RoomList();
            action_ = "click on the Room list";
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
            Settle();
            ClosePopups();
        } else {
            const bool next = Chance(50);
            action_ = next ? "Alt+Down" : "Alt+Up";
            Key(KeyTarget(&window_), next ? Qt::Key_Down : Qt::Key_Up, Qt::AltModifier);
        }
    }

    // Clicks the menu bar's entry menu, then its item. before runs just
    // before the click on the item.
    void ClickMenuItem(const QString& menu, const QString& item,
                       const std::function<void()>& before = {}) {
        QMenuBar* bar = window_.MenuBar();
        QAction* entry = nullptr;
        for (QAction* action : bar->actions()) {
            if (action->text() == menu) {
                entry = action;
            }
        }
        ASSERT_NE(entry, nullptr) << Trace() << ": no menu " << menu.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
        Settle();
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << Trace() << ": the menu did not open";
        QAction* chosen = nullptr;
        for (QAction* action : popup->actions()) {
            if (action->text() == item) {
                chosen = action;
            }
        }
        ASSERT_NE(chosen, nullptr) << Trace() << ": no menu item " << item.toStdString();
        if (before) {
            before();
        }
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->actionGeometry(chosen).center());
        Settle();
    }

    void MainWindowAction() {
        if (!pending_.empty() && window_.CurrentPageIndex() == MainDialog::kMapEditingPage) {
            // The action may paint, which Ctrl+Z would take back before the
            // waiting image changes.
            Flush(&window_);
        }
        const Snapshot before = Take();
        BeginAction("");
        const int roll = Pick(100);
        if (roll < 10) {
            ChangeTab();
        } else if (roll < 14) {
            ChangeRoom();
        } else if (roll < 15) {
            action_ = "Ctrl+S";
            Key(KeyTarget(&window_), Qt::Key_S, Qt::ControlModifier);
        } else if (roll < 16) {
            action_ = "File, Revert";
            phase_ = "Revert: ";
            ClickMenuItem(QStringLiteral("&File"), QStringLiteral("&Revert"));
            phase_.clear();
        } else if (roll < 18) {
            RunDialog(before);
            return;
        } else {
            WidgetAction(&window_, window_.CurrentPage());
        }
        pagesShown_.insert(window_.CurrentPageIndex());
        Check(before, &window_);
    }

    // Opens the Area Editor or the Main Map Editor from the Tools menu, works
    // in it for a while and closes it. Opening (which converts the map edits
    // when asked to) and closing are actions of their own.
    void RunDialog(const Snapshot& before) {
        const bool area = Chance(50);
        const QString item =
            area ? QStringLiteral("&Area Editor") : QStringLiteral("Main &Map Editor");
        action_ = "Tools, " + item.toStdString();
        dialogsOpened_.insert(item.toStdString());
        session_ = Session{area,   std::max(0, std::min(budget_ - index_ - 1, 2 + Pick(12))),
                           before, {},
                           false,  true};
        ClickMenuItem(QStringLiteral("&Tools"), item,
                      [this] { QTimer::singleShot(0, [this] { DialogSession(); }); });
        session_.waiting = false;
        ASSERT_TRUE(session_.ran) << Trace() << ": the dialog did not open";
        // The window system gives the main window the focus back.
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        Settle();
        Check(session_.beforeClosing, &window_);
    }

    // Runs in the dialog's modal loop.
    void DialogSession() {
        if (!session_.waiting) {
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool editor = session_.area ? qobject_cast<AreaEditorDialog*>(dialog) != nullptr
                                          : qobject_cast<MainMapEditorDialog*>(dialog) != nullptr;
        if (!editor) {
            // The map conversion question comes first.
            QTimer::singleShot(2, [this] { DialogSession(); });
            return;
        }
        session_.waiting = false;
        session_.ran = true;
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        Settle();
        Check(session_.beforeOpening, dialog);
        for (int n = 0; n < session_.actions && !::testing::Test::HasFailure(); ++n) {
            const Snapshot shot = Take();
            BeginAction("");
            WidgetAction(dialog, dialog);
            if (!dialog->isVisible()) {
                // Its Close button (or Space on it): checked in the main
                // window, once the dialog has gone.
                session_.beforeClosing = shot;
                return;
            }
            Check(shot, dialog);
        }
        session_.beforeClosing = Take();
        BeginAction("");
        if (Chance(70)) {
            QPushButton* close = session_.area
                                     ? static_cast<AreaEditorDialog*>(dialog)->CloseButton()
                                     : static_cast<MainMapEditorDialog*>(dialog)->CloseButton();
            action_ = "click on Close";
            QTest::mouseClick(close, Qt::LeftButton);
        } else {
            action_ = "Escape in the dialog";
            QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
        }
    }

    // The dialog being worked in.
    struct Session {
        bool area = false;
        int actions = 0;
        Snapshot beforeOpening;
        Snapshot beforeClosing;
        bool ran = false;
        // Until the dialog shows.
        bool waiting = false;
    };

    const uint32_t seed_;
    std::mt19937 rng_;
    GameData& game_;
    MainDialog& window_;
    QTimer answer_;
    int budget_ = 0;
    int index_ = 0;
    std::string action_;
    // While the check's keys or Revert are pressed: which, for the boxes
    // they bring.
    std::string phase_;
    std::vector<Pending> pending_;
    quint64 wheelTime_ = 0;
    size_t imageSteps_ = 0;
    size_t paintSteps_ = 0;
    int questions_ = 0;
    std::set<int> pagesShown_;
    std::set<std::string> dialogsOpened_;
    Session session_;
};

// The main window over a copy of the demo game (Save and Revert work on the
// copy), with real message boxes.
class UndoPropertyUiTest : public ::testing::TestWithParam<uint32_t> {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(FENMAP_DEMO_DIR) + "/demo.nes")) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        dir = test::MakeTempDir("undo-property-" + std::to_string(GetParam()));
        std::filesystem::copy(FENMAP_DEMO_DIR, dir, std::filesystem::copy_options::recursive);
        test::CheckedDialogs loading;
        ASSERT_TRUE(test::GameFolder::LoadDemo(game, loading, dir));
        // No step may be dropped for the journal's size: the steps are
        // counted.
        game.image.journal.SetLimit(std::numeric_limits<size_t>::max());
        window = std::make_unique<MainDialog>(game, dialogs);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(dir);
    }

    std::string dir;
    GameData game;
    QtDialogs dialogs;
    std::unique_ptr<MainDialog> window;
};

TEST_P(UndoPropertyUiTest, EveryUserActionIsOneUndoStep) {
    RandomUser user(GetParam(), game, *window);
    user.Run(kActionsPerSeed);
    EXPECT_EQ(game.image.journal.UndoCount(), user.ImageSteps());
    // The run went everywhere the steps come from.
    EXPECT_GT(user.ImageSteps(), 20u);
    EXPECT_GT(user.PaintSteps(), 0u);
    EXPECT_GT(user.QuestionsAnswered(), 0);
    EXPECT_EQ(user.PagesShown().size(), static_cast<size_t>(MainDialog::kPageCount));
    EXPECT_EQ(user.DialogsOpened().size(), 2u);
}

// Fixed seeds, each of which goes through every page and both dialogs, paints,
// and answers questions (Join identical data, Clone, the map conversion).
INSTANTIATE_TEST_SUITE_P(Seeds, UndoPropertyUiTest, ::testing::Values(4u, 13u, 22u));

#endif

}  // namespace
}  // namespace fenmap
