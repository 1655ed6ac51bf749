/*
 * Watches input events across the application and divides the changes they cause into undo steps
 * of the image's journal. An event meets the filter before its widget does: undo and redo keys are
 * consumed there, while another press or wheel turn first opens a step through BeginEdit and then
 * goes on to the widget. Undo and redo, from keys or menu, ask the current page first and then the
 * journal, and after a journal step have the window concerned redrawn. The registered dialogs
 * decide both where the keys work and which dialogs count as boxes belonging to a running
 * operation.
 */
#include "app/EditHistory.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "app/EditorPage.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"

namespace fenmap {

namespace {

// Texts shown after a tab in a menu line are Qt's way of showing a shortcut;
// the keys themselves are read by the event filter.
const char* const kUndoKeys = "\tCtrl+Z";
const char* const kRedoKeys = "\tCtrl+Y";

}  // namespace

// gameData is kept by reference and must outlive this object. mainWindow is only compared by
// address, and either callback may be empty, since each is tested before it is called.
EditHistory::EditHistory(GameData& gameData, QWidget* mainWindow,
                         std::function<EditorPage*()> currentPage, std::function<void()> showUndone,
                         QObject* parent)
    : QObject(parent),
      gameData_(gameData),
      mainWindow_(mainWindow),
      currentPage_(std::move(currentPage)),
      showUndone_(std::move(showUndone)) {
    // On the application object the filter sees events for the widgets of each window, modal
    // dialogs included, before the widgets handle them.
    qApp->installEventFilter(this);
}

EditHistory::~EditHistory() {
    qApp->removeEventFilter(this);
}

// The menu belongs to the menu bar and the two actions to the menu, while this object keeps plain
// pointers to them. The menu must therefore stay alive as long as UpdateActions can run.
QMenu* EditHistory::AddMenu(QMenuBar* menuBar, QAction* before) {
    QMenu* menu = new QMenu(QStringLiteral("&Edit"), menuBar);
    if (before != nullptr) {
        menuBar->insertMenu(before, menu);
    } else {
        menuBar->addMenu(menu);
    }
    // Both actions start without text; the UpdateActions call below fills it in.
    undoAction_ = menu->addAction(QString());
    redoAction_ = menu->addAction(QString());
    connect(undoAction_, &QAction::triggered, this, [this]() { Undo(mainWindow_); });
    connect(redoAction_, &QAction::triggered, this, [this]() { Redo(mainWindow_); });
    // Edits between two openings of the menu need not report themselves, because the texts and
    // states are worked out again just before it shows.
    connect(menu, &QMenu::aboutToShow, this, &EditHistory::UpdateActions);
    UpdateActions();
    return menu;
}

// Registering a dialog again replaces its refresh function instead of adding a second entry.
void EditHistory::RegisterDialog(QWidget* dialog, std::function<void()> refresh) {
    UnregisterDialog(dialog);
    dialogs_.push_back({dialog, std::move(refresh)});
}

void EditHistory::UnregisterDialog(QWidget* dialog) {
    // Entries whose dialog has been destroyed are dropped here too, as their QPointer has become
    // null.
    dialogs_.erase(std::remove_if(dialogs_.begin(), dialogs_.end(),
                                  [dialog](const RegisteredDialog& entry) {
                                      return entry.dialog.isNull() || entry.dialog == dialog;
                                  }),
                   dialogs_.end());
}

bool EditHistory::CanUndo() const {
    const EditorPage* page = currentPage_ ? currentPage_() : nullptr;
    const EditJournal& journal = gameData_.image.journal;
    // Writes noted in the step still open count as well, so an edit can be undone before the next
    // press closes its step.
    return (page != nullptr && page->CanUndoPageEdit()) || journal.HasOpenNotes() ||
           journal.CanUndo();
}

bool EditHistory::CanRedo() const {
    const EditorPage* page = currentPage_ ? currentPage_() : nullptr;
    return (page != nullptr && page->CanRedoPageEdit()) || gameData_.image.journal.CanRedo();
}

// The name is looked up in the order in which Undo works: the page's edit, then the open step,
// then the last closed one.
QString EditHistory::UndoText() const {
    const EditorPage* page = currentPage_ ? currentPage_() : nullptr;
    const EditJournal& journal = gameData_.image.journal;
    std::string name;
    if (page != nullptr && page->CanUndoPageEdit()) {
        name = page->PageEditName();
    } else if (journal.HasOpenNotes()) {
        name = journal.OpenStepName();
    } else {
        name = journal.UndoName();
    }
    const QString text = QString::fromLatin1(kUndoText);
    // A step named "Paint" gives "Undo Paint"; with an empty name the text is "Undo" without a
    // trailing space.
    return name.empty() ? text : text + QLatin1Char(' ') + WindowTools::TextFromBytes(name);
}

QString EditHistory::RedoText() const {
    const EditorPage* page = currentPage_ ? currentPage_() : nullptr;
    std::string name = page != nullptr && page->CanRedoPageEdit()
                           ? page->PageRedoName()
                           : gameData_.image.journal.RedoName();
    const QString text = QString::fromLatin1(kRedoText);
    return name.empty() ? text : text + QLatin1Char(' ') + WindowTools::TextFromBytes(name);
}

void EditHistory::UpdateActions() {
    // The keys work without a menu, so Undo and Redo can get here before AddMenu has run. Both
    // actions are set together, which makes one test enough.
    if (undoAction_ == nullptr) {
        return;
    }
    undoAction_->setText(UndoText() + QLatin1String(kUndoKeys));
    undoAction_->setEnabled(CanUndo());
    redoAction_->setText(RedoText() + QLatin1String(kRedoKeys));
    redoAction_->setEnabled(CanRedo());
}

// A null refreshWindow counts as the main window. From a registered dialog the page's own edits
// are passed over and the image's step is undone at once.
void EditHistory::Undo(QWidget* refreshWindow) {
    const bool inMainWindow = refreshWindow == nullptr || refreshWindow == mainWindow_;
    EditorPage* page = inMainWindow && currentPage_ ? currentPage_() : nullptr;
    if (page != nullptr && page->CanUndoPageEdit()) {
        // The name is read first because afterwards PageEditName would speak of the state after
        // the undo.
        const std::string name = page->PageEditName();
        page->UndoPageEdit();
        status_.Undid(name);
    } else if (gameData_.image.Undo()) {
        // The step just taken back is the one Redo would do again.
        status_.Undid(gameData_.image.journal.RedoName());
        Refresh(refreshWindow);
    }
    UpdateActions();
}

void EditHistory::Redo(QWidget* refreshWindow) {
    const bool inMainWindow = refreshWindow == nullptr || refreshWindow == mainWindow_;
    EditorPage* page = inMainWindow && currentPage_ ? currentPage_() : nullptr;
    if (page != nullptr && page->CanRedoPageEdit()) {
        const std::string name = page->PageRedoName();
        page->RedoPageEdit();
        status_.Redid(name);
    } else if (gameData_.image.Redo()) {
        // The step just done again is the one Undo would take back.
        status_.Redid(gameData_.image.journal.UndoName());
        Refresh(refreshWindow);
    }
    UpdateActions();
}

// Null, the main window and a dialog registered with an empty refresh function all end at
// showUndone_.
void EditHistory::Refresh(QWidget* window) {
    for (const RegisteredDialog& entry : dialogs_) {
        if (!entry.dialog.isNull() && entry.dialog == window && entry.refresh) {
            entry.refresh();
            return;
        }
    }
    if (showUndone_) {
        showUndone_();
    }
}

EditHistory::KeyCommand EditHistory::CommandOf(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return KeyCommand::None;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Other flags, such as the keypad's, are masked out, and the rest must match exactly:
    // Ctrl+Alt+Z is no command, and neither is Ctrl+Shift+Y.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key->key() == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        return KeyCommand::Undo;
    }
    if ((key->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (key->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)) {
        return KeyCommand::Redo;
    }
    return KeyCommand::None;
}

QWidget* EditHistory::ActingWindow(QObject* target) const {
    QWidget* window = nullptr;
    // A target that is no widget, such as the window object that gets a key first, has no window()
    // to ask, so the focus widget and then the active window stand in for it.
    if (target != nullptr && target->isWidgetType()) {
        window = static_cast<QWidget*>(target)->window();
    } else if (QWidget* focus = QApplication::focusWidget()) {
        window = focus->window();
    } else {
        window = QApplication::activeWindow();
    }
    if (window == nullptr) {
        return nullptr;
    }
    if (window == mainWindow_) {
        return window;
    }
    for (const RegisteredDialog& entry : dialogs_) {
        if (!entry.dialog.isNull() && entry.dialog == window) {
            return window;
        }
    }
    return nullptr;
}

// The target must be a widget, as it is cast unchecked; eventFilter tests that before calling.
// Windows that are no QDialog, such as popup menus, give false, so a press in them does open a
// step.
bool EditHistory::InOperationBox(QObject* target) const {
    QWidget* window = static_cast<QWidget*>(target)->window();
    if (window == nullptr || qobject_cast<QDialog*>(window) == nullptr ||
        ActingWindow(target) != nullptr) {
        return false;
    }
    // A dialog that is neither the main window nor one of the editing
    // dialogs is a box or a file dialog that an operation opened: its OK
    // belongs to that operation.
    return true;
}

// Climbs from the pressed widget to the first button with a text, so "&Next room: " becomes "Next
// room". A button without text is passed over.
std::string EditHistory::FallbackName(QObject* target) {
    for (QObject* object = target; object != nullptr; object = object->parent()) {
        if (const auto* button = qobject_cast<QAbstractButton*>(object)) {
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            text = text.trimmed();
            while (text.endsWith(QLatin1Char(':'))) {
                text.chop(1);
            }
            if (!text.isEmpty()) {
                return text.toStdString();
            }
        }
        // The climb ends at the window, since a dialog's parent may lie in another window whose
        // buttons have nothing to do with this press.
        if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) {
            break;
        }
    }
    return kDefaultName;
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    const KeyCommand command = CommandOf(event);
    if (command != KeyCommand::None) {
        QWidget* window = ActingWindow(watched);
        if (window != nullptr) {
            // One keystroke brings both a ShortcutOverride and a KeyPress here. Acting on both
            // would undo two steps.
            if (event->type() == QEvent::KeyPress) {
                if (command == KeyCommand::Undo) {
                    Undo(window);
                } else {
                    Redo(window);
                }
            }
            // A shortcut override taken here keeps an edit field from
            // treating the keys as its own undo; the key press that follows
            // is this filter's.
            event->accept();
            return true;
        }
    }
    // The casts to QWidget below, and the one in InOperationBox, rely on this test.
    if (!watched->isWidgetType()) {
        // The window object sees an input event before its widgets do.
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            if (InOperationBox(watched)) {
                break;
            }
            const int key = static_cast<QKeyEvent*>(event)->key();
            // A modifier arrives as a key press of its own. Without this test the Ctrl of Ctrl+Z
            // would open a step just before the undo.
            if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                key == Qt::Key_Meta || key == Qt::Key_AltGr) {
                break;
            }
            // A key press that the focus widget leaves travels on to its
            // parents as the same event: that is still the same keystroke.
            const bool travelling =
                event == lastKey_ && !lastKeyTarget_.isNull() && watched != lastKeyTarget_ &&
                static_cast<QWidget*>(watched)->isAncestorOf(lastKeyTarget_.data());
            // The event pointer is only compared, never followed, as the event may be gone by
            // then. A later event can have the same address, which is why the widget must also be
            // an ancestor of the last one. Each stop is recorded, so the next parent is measured
            // against the widget just before it.
            lastKey_ = event;
            lastKeyTarget_ = static_cast<QWidget*>(watched);
            if (!travelling) {
                gameData_.image.BeginEdit(FallbackName(watched));
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::Wheel: {
            if (InOperationBox(watched)) {
                break;
            }
            // A turn of the wheel changes a list's selection or a scroll bar
            // as a key would: a step of its own. Each widget a press or a
            // turn travels through gets a copy with the same time stamp.
            const quint64 timestamp = static_cast<QInputEvent*>(event)->timestamp();
            // A press stamped 1200 opens a step at the first widget, and its copies at the parents
            // match type and stamp and open none. A double click differs in type and so gets its
            // own step.
            if (event->type() != lastType_ || timestamp != lastTimestamp_) {
                lastType_ = event->type();
                lastTimestamp_ = timestamp;
                gameData_.image.BeginEdit(FallbackName(watched));
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            // After the release has done its work.
            QTimer::singleShot(0, this, &EditHistory::UpdateActions);
            break;
        default:
            break;
    }
    // Presses are only observed: the base class returns false, and the widget still receives the
    // event.
    return QObject::eventFilter(watched, event);
}

}  // namespace fenmap
