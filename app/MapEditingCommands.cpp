/*
 * Creates the map actions in the Edit and View menus and runs them on the page that currentPage_
 * returns at that moment. Pages are destroyed on every switch, so no page pointer is kept and each
 * use allows for null. PageShown brings the enabled state and the grid into step; it must run
 * again whenever the current page changes.
 */
#include "app/MapEditingCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "rooms/MapEditingPage.h"

namespace fenmap {

MapEditingCommands::MapEditingCommands(std::function<MapEditingPage*()> currentPage,
                                       QObject* parent)
    : QObject(parent), currentPage_(std::move(currentPage)) {}

void MapEditingCommands::OnPage(QAction* action, void (MapEditingPage::*command)()) {
    connect(action, &QAction::triggered, this, [this, command] {
        if (MapEditingPage* page = currentPage_()) {
            (page->*command)();
        }
    });
}

void MapEditingCommands::AddToEditMenu(QMenu* edit) {
    struct Entry {
        // Address of the member that keeps the new action; the loop also uses it to recognise
        // Select All, which gets a separator before it.
        QAction** action;
        const char* text;
        QKeySequence key;
        void (MapEditingPage::*command)();
    };
    const Entry entries[] = {
        {&cut_, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), &MapEditingPage::CutCells},
        {&copy_, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &MapEditingPage::CopyCells},
        {&paste_, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &MapEditingPage::PasteCells},
        {&delete_, "&Delete", QKeySequence(Qt::Key_Delete), &MapEditingPage::DeleteCells},
        {&selectAll_, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A),
         &MapEditingPage::SelectAll},
    };
    for (const Entry& entry : entries) {
        if (entry.action == &selectAll_) {
            edit->addSeparator();
        }
        *entry.action = edit->addAction(QString::fromLatin1(entry.text));
        (*entry.action)->setShortcut(entry.key);
        OnPage(*entry.action, entry.command);
    }
    PageShown();
}

void MapEditingCommands::AddToViewMenu(QMenu* view) {
    showGrid_ = view->addAction(QString::fromLatin1(kShowGridText));
    showGrid_->setCheckable(true);
    showGrid_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // toggled also fires when code changes the check mark, which triggered would not.
    connect(showGrid_, &QAction::toggled, this, [this](bool shown) {
        if (MapEditingPage* page = currentPage_()) {
            page->SetGridShown(shown);
        }
    });
    PageShown();
}

void MapEditingCommands::PageShown() {
    MapEditingPage* page = currentPage_();
    // AddToEditMenu ends with a call to this method, when showGrid_ may still be null, so actions
    // not yet made are skipped.
    for (QAction* action : {cut_, copy_, paste_, delete_, selectAll_, showGrid_}) {
        if (action != nullptr) {
            action->setEnabled(page != nullptr);
        }
    }
    if (page != nullptr && showGrid_ != nullptr) {
        // A newly made page doesn't know the check mark, so it is handed over here.
        page->SetGridShown(showGrid_->isChecked());
    }
}

}  // namespace fenmap
