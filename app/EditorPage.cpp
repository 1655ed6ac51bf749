/*
 * Supplies the behaviour a page has when it overrides nothing: the hooks do nothing and report no
 * pending or undoable edits, so EditHistory goes straight to the image's journal. The real work
 * here is to save the list rows and scroll positions and put them back without leaving a change in
 * the image.
 */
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

bool EditorPage::HasPendingEdits() const {
    return false;
}

void EditorPage::SetAnimationPaused(bool) {}

bool EditorPage::CentreMapOn(int32_t, int32_t) {
    return false;
}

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

// A page that uses one name for both directions needs to override only PageEditName.
std::string EditorPage::PageRedoName() const {
    return PageEditName();
}

// Values are stored by the order in which findChildren returns the controls, so the page must have
// the same controls in the same order when they are restored.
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
    // the undo has just closed: such a control is taken back at once, the
    // Room shown again, and the others restored once more without it.
    std::vector<bool> skipRow(state.rows.size(), false);
    std::vector<bool> skipPosition(state.positions.size(), false);
    auto restore = [&]() {
        const QList<QListWidget*> lists = findChildren<QListWidget*>();
        for (size_t i = 0; i < state.rows.size() && i < static_cast<size_t>(lists.size()); ++i) {
            QListWidget* list = lists[static_cast<int>(i)];
            const int row = state.rows[i];
            // A list without a selection was saved as row -1 and is left alone, as is row 12 in a
            // list that now has ten lines.
            if (skipRow[i] || row < 0 || row >= list->count() || row == list->currentRow()) {
                continue;
            }
            list->setCurrentRow(row);
            if (image.journal.RevertOpenNotes(image.bytes)) {
                skipRow[i] = true;
                return false;
            }
        }
        // Scroll positions come after the rows, so each range is read as the row changes left it.
        const QList<ScrollAdapter*> adapters = findChildren<ScrollAdapter*>();
        for (size_t i = 0; i < state.positions.size() && i < static_cast<size_t>(adapters.size());
             ++i) {
            ScrollAdapter* adapter = adapters[static_cast<int>(i)];
            const int position = state.positions[i];
            const ScrollState& range = adapter->State();
            // With a minimum of 0 and a limit of -1 the upper bound becomes 0, so position 0 still
            // counts as in range.
            if (skipPosition[i] || position < range.minimum ||
                position > std::max(range.minimum, range.Limit()) ||
                position == adapter->Position()) {
                continue;
            }
            adapter->MoveTo(position);
            if (image.journal.RevertOpenNotes(image.bytes)) {
                skipPosition[i] = true;
                return false;
            }
        }
        return true;
    };
    // Each failed pass leaves out one more control, so this ends.
    while (!restore()) {
        // Three rows and two positions allow at most five failed passes. Each is followed by
        // ShowRoom, and the next pass looks the controls up afresh.
        ShowRoom();
    }
}

// Accepting these keys keeps them from travelling to a parent QDialog, where Enter would press the
// default button and Escape would close the dialog.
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
