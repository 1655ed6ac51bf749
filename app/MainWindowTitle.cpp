/*
 * Builds the caption from the image's path and the unsaved state, and keeps it current as the user
 * works. AfterEvent picks out the input events, UpdateSoon folds a burst of them into one queued
 * call, and Update sets the caption only if its text differs.
 */
#include "app/MainWindowTitle.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "app/PageSwitcher.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"

namespace fenmap {

MainWindowTitle::MainWindowTitle(QWidget& window, const GameData& gameData,
                                 const PageSwitcher& pages)
    : window_(window), gameData_(gameData), pages_(pages) {}

void MainWindowTitle::Update() {
    QString title =
        QString::fromLatin1(kTitlePrefix) + WindowTools::TextFromBytes(gameData_.image.path);
    if (HasUnsavedChanges()) {
        title += QLatin1String(kUnsavedMark);
    }
    if (title != window_.windowTitle()) {
        window_.setWindowTitle(title);
    }
}

bool MainWindowTitle::HasUnsavedChanges() const {
    return gameData_.image.IsModified() || pages_.HasPendingEdits();
}

void MainWindowTitle::AfterEvent(const QEvent* event) {
    // A mouse move counts only while a button is held, so a drag leads to an update and mere
    // hovering does not.
    const QEvent::Type type = event->type();
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::FocusOut:
            // Edits follow the user's input: the title's unsaved mark is
            // looked at again once the input has been handled.
            if (type != QEvent::MouseMove ||
                static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton) {
                UpdateSoon();
            }
            break;
        default:
            break;
    }
}

void MainWindowTitle::UpdateSoon() {
    if (updatePending_) {
        return;
    }
    updatePending_ = true;
    // The window is the timer's context, so the call is dropped if the window goes first. The flag
    // is cleared before Update, so later input can queue another one.
    QTimer::singleShot(0, &window_, [this] {
        updatePending_ = false;
        Update();
    });
}

}  // namespace fenmap
