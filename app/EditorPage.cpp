#include "app/EditorPage.h"

#include <QKeyEvent>

namespace fenmap {

EditorPage::EditorPage(const PageContext& context, QWidget* parent)
    : QWidget(parent), gameData(context.gameData), dialogs(context.dialogs), fonts(context.fonts) {}

EditorPage::~EditorPage() = default;

void EditorPage::InitPage() {}

void EditorPage::ShowRoom() {}

void EditorPage::ConfirmMapConversion() {}

bool EditorPage::HasPendingEdits() const {
    return false;
}

void EditorPage::SetAnimationPaused(bool) {}

void EditorPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // The page's OK and Cancel: nothing happens.
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace fenmap
