#include "app/EditorPage.h"

#include <QKeyEvent>
#include <QListWidget>

#include "core/ScrollAdapter.h"
#include "model/GameData.h"

namespace fenmap {

EditorPage::EditorPage(const PageContext& context, QWidget* parent)
    : QWidget(parent), gameData(context.gameData), dialogs(context.dialogs), fonts(context.fonts) {}

EditorPage::~EditorPage() = default;

void EditorPage::InitPage() {}

void EditorPage::ShowRoom() {}

void EditorPage::ConfirmMapConversion() {}

void EditorPage::SetAnimationPaused(bool) {}

bool EditorPage::CanUndoPageEdit() const {
    return false;
}

bool EditorPage::CanRedoPageEdit() const {
    return false;
}

void EditorPage::UndoPageEdit() {}

void EditorPage::RedoPageEdit() {}

std::string EditorPage::PageEditName() const {
    return std::string();
}

EditorPage::ViewState EditorPage::SaveViewState() const {
    ViewState state;
    for (const QListWidget* list : findChildren<QListWidget*>()) {
        state.rows.push_back(list->currentRow());
    }
    for (const ScrollAdapter* adapter : findChildren<ScrollAdapter*>()) {
        state.positions.push_back(adapter->Position());
    }
    return state;
}

void EditorPage::RestoreViewState(const ViewState& state) {
    RomImage& image = gameData.image;
    // Whatever a restored control writes is noted in the open step, which
    // the undo has just closed: take it back, and show the Room again so the
    // control shows what the image holds.
    auto wrote = [&image]() { return image.journal.RevertOpenNotes(image.bytes); };
    const QList<QListWidget*> lists = findChildren<QListWidget*>();
    for (int i = 0; i < lists.size() && i < static_cast<int>(state.rows.size()); ++i) {
        QListWidget* list = lists[i];
        const int row = state.rows[static_cast<size_t>(i)];
        if (row < 0 || row >= list->count() || row == list->currentRow()) {
            continue;
        }
        list->setCurrentRow(row);
        if (wrote()) {
            ShowRoom();
            return;
        }
    }
    const QList<ScrollAdapter*> adapters = findChildren<ScrollAdapter*>();
    for (int i = 0; i < adapters.size() && i < static_cast<int>(state.positions.size()); ++i) {
        ScrollAdapter* adapter = adapters[i];
        const int position = state.positions[static_cast<size_t>(i)];
        const ScrollState& range = adapter->State();
        if (position < range.minimum || position > std::max(range.minimum, range.Limit()) ||
            position == adapter->Position()) {
            continue;
        }
        adapter->MoveTo(position);
        if (wrote()) {
            ShowRoom();
            return;
        }
    }
}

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
