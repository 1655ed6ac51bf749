#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/StatusReport.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace fenmap {

class EditorPage;
class GameData;

// Undo and redo for the whole editor, over the image's edit journal.
//
// Watching every input event of the application, it opens a new undo step at
// each press of a mouse button or a key and at each turn of the mouse wheel,
// named after the button pressed until the operation that writes names it; so
// one click, one drag, one keystroke or one wheel turn is one step, whatever
// page or dialog made it. A press inside a box that an operation shows while
// it runs (every "OK" of Join identical data, a question, a file dialog) opens
// no step: it is part of that operation. Ctrl+Z undoes, Ctrl+Y and
// Ctrl+Shift+Z redo, in the main window and in the dialogs registered with
// it, also while an edit field has the focus (the field's own undo would
// only change its text, and through it the image, once more).
//
// Undo first takes back the current page's own unconverted edits (the Map
// editing page's paint, stroke by stroke), then the image's steps; after an
// image step the window or dialog is told to show the result.
class EditHistory : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kUndoText = "Undo";
    static constexpr const char* kRedoText = "Redo";
    // The name of a step that no operation named and no button labels.
    static constexpr const char* kDefaultName = "Edit";

    // currentPage gives the main window's page (or null); showUndone shows
    // the image after an image step was undone or redone there.
    EditHistory(GameData& gameData, QWidget* mainWindow, std::function<EditorPage*()> currentPage,
                std::function<void()> showUndone, QObject* parent = nullptr);
    ~EditHistory() override;

    // Adds the "Edit" menu, before `before` when it is given.
    QMenu* AddMenu(QMenuBar* menuBar, QAction* before = nullptr);

    // While dialog is open and active, the keys work in it too and refresh
    // shows it the result of an image step.
    void RegisterDialog(QWidget* dialog, std::function<void()> refresh);
    void UnregisterDialog(QWidget* dialog);

    bool CanUndo() const;
    bool CanRedo() const;
    // "Undo NAME" / "Redo NAME", or "Undo" / "Redo" when there is none.
    QString UndoText() const;
    QString RedoText() const;
    // Runs undo (redo) where the window is: the page's edits first, then the
    // image; refreshWindow is the window the keys came from (the main window
    // or a registered dialog).
    void Undo(QWidget* refreshWindow = nullptr);
    void Redo(QWidget* refreshWindow = nullptr);
    // Sets the Edit menu's texts and states from the history.
    void UpdateActions();
    // Where the steps undone and redone are reported, by name.
    void SetStatusReport(StatusReport report) { status_ = std::move(report); }

    QAction* UndoAction() const { return undoAction_; }
    QAction* RedoAction() const { return redoAction_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class KeyCommand { None, Undo, Redo };
    static KeyCommand CommandOf(const QEvent* event);
    // The window of target that the keys act in, or null when it is another
    // one (a message box, a file dialog, the Room Selector).
    QWidget* ActingWindow(QObject* target) const;
    void Refresh(QWidget* window);
    static std::string FallbackName(QObject* target);
    // True when target (a widget) lies in a message box or another dialog
    // that an operation opened while it runs (not the main window, not a
    // registered dialog): a press there opens no step of its own.
    bool InOperationBox(QObject* target) const;

    struct RegisteredDialog {
        QPointer<QWidget> dialog;
        std::function<void()> refresh;
    };

    GameData& gameData_;
    QWidget* mainWindow_;
    std::function<EditorPage*()> currentPage_;
    std::function<void()> showUndone_;
    std::vector<RegisteredDialog> dialogs_;
    StatusReport status_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    // The last press (or wheel turn) that opened a step, and the last key
    // press with the widget it reached: the same press reaches the filter
    // once for each widget it travels through.
    int lastType_ = 0;
    quint64 lastTimestamp_ = 0;
    const QEvent* lastKey_ = nullptr;
    QPointer<QWidget> lastKeyTarget_;
};

}  // namespace fenmap
