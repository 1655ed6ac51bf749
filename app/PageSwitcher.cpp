/*
 * Manages the one live page on the tab control: ShowPage destroys the old page, has the factory
 * make the next one as a child of the tabs, sets it up and then runs the page-shown handler.
 * PlaceTabs must come before AddTabs, ShowPage, ShowNextPage and SelectedTab, which use tabs_
 * without a null test. currentPageIndex_ keeps its value after a page is destroyed, so it says
 * something about a live page only together with a non-null currentPage_.
 */
#include "app/PageSwitcher.h"

#include <QColor>

#include <utility>

#include "app/PageTabCtrl.h"
#include "content/DoorPlacementPage.h"
#include "content/MiscellaneousPage.h"
#include "content/UnitPlacementPage.h"
#include "core/BusyCursor.h"
#include "core/WindowToolsQt.h"
#include "model/DataManagementPage.h"
#include "rooms/MapAllocationPage.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapLayoutPage.h"
#include "rooms/PalettePage.h"
#include "rooms/TileAllocationPage.h"

namespace fenmap {

namespace {

// Where a page lies in the tab control's client area.
constexpr int kPageLeft = 5;
constexpr int kPageTop = 25;

}  // namespace

EditorPage* PageSwitcher::MakePage(int index, const PageContext& context, QWidget* parent) {
    switch (index) {
        case kMapAllocationPage:
            return new MapAllocationPage(context, parent);
        case kMapLayoutPage:
            return new MapLayoutPage(context, parent);
        case kMapEditingPage:
            return new MapEditingPage(context, parent);
        case kDoorPlacementPage:
            return new DoorPlacementPage(context, parent);
        case kUnitPlacementPage:
            return new UnitPlacementPage(context, parent);
        case 5:  // Tile allocation
            return new TileAllocationPage(context, parent);
        case 6:  // Palette
            return new PalettePage(context, parent);
        case kMiscellaneousPage:
            return new MiscellaneousPage(context, parent);
        case kDataManagementPage:
            return new DataManagementPage(context, parent);
        default:
            // Tabs whose page is not written yet show a plain page.
            return new EditorPage(context, parent);
    }
}

QString PageSwitcher::PageTitle(int index) {
    static const char* const kTitles[kPageCount] = {
        "Map allocation ",  "Map layout ", "Map editing ",   "Door placement ",  "Unit placement ",
        "Tile allocation ", "Palette ",    "Miscellaneous ", "Data management ",
    };
    // An index outside 0 to 8 gives an empty string.
    return index >= 0 && index < kPageCount ? QString::fromLatin1(kTitles[index]) : QString();
}

PageSwitcher::PageSwitcher(const PageContext& context, PageFactory factory)
    : context_(context), factory_(factory ? std::move(factory) : PageFactory(&MakePage)) {}

PageTabCtrl* PageSwitcher::PlaceTabs(QWidget* client) {
    using WindowTools::DialogX;
    using WindowTools::DialogY;
    tabs_ = new PageTabCtrl(client);
    tabs_->setGeometry(DialogX(6), DialogY(24), DialogX(618), DialogY(347));
    return tabs_;
}

void PageSwitcher::AddTabs(const QColor& buttonFace) {
    tabs_->SetImageBackground(buttonFace);
    const int tabIcon = tabs_->AddImage(PageTabCtrl::MakeTabIcon(buttonFace));
    for (int index = 0; index < kPageCount; ++index) {
        tabs_->InsertItem(index, PageTitle(index), tabIcon);
    }
}

// When a page is replaced the handler runs twice: first from DestroyCurrentPage with no page
// current, then at the end with the new one. Handlers must therefore cope with a null page.
void PageSwitcher::ShowPage(int index) {
    // The question about unconverted map edits comes before the busy cursor.
    DestroyCurrentPage(false);
    const BusyCursor busy;
    EditorPage* page = factory_(index, context_, tabs_);
    const QRect client = tabs_->ClientRect();
    // The margins are 5 on the left, right and bottom and 25 at the top. A client area of 600 x
    // 400 gives a page of 590 x 370 at (5, 25).
    page->setGeometry(kPageLeft, kPageTop, client.width() - 10, client.height() - 30);
    // The Map allocation page gets no InitPage call, so whatever setup it needs has to happen in
    // its constructor or in ShowRoom.
    if (index != kMapAllocationPage) {
        page->InitPage();
    }
    page->ShowRoom();
    page->show();
    // The page becomes current only after it is set up, so CurrentPage() is still null while
    // InitPage and ShowRoom run.
    currentPage_ = page;
    currentPageIndex_ = index;
    if (pageShown_) {
        pageShown_();
    }
}

void PageSwitcher::DestroyCurrentPage(bool discard) {
    if (currentPage_ == nullptr) {
        return;
    }
    // The question has to be asked while the page still exists, since its unconverted edits go
    // with it.
    if (currentPageIndex_ == kMapEditingPage && !discard) {
        currentPage_->ConfirmMapConversion();
    }
    EditorPage* page = currentPage_;
    // The pointer is cleared before the delete, so code that runs during destruction finds no
    // current page instead of one half destroyed.
    currentPage_ = nullptr;
    delete page;
    if (pageShown_) {
        pageShown_();
    }
}

void PageSwitcher::ConfirmMapConversion() {
    if (currentPageIndex_ == kMapEditingPage && currentPage_ != nullptr) {
        currentPage_->ConfirmMapConversion();
    }
}

void PageSwitcher::ShowRoomAgain() {
    if (currentPage_ != nullptr) {
        // The view is saved before ShowRoom, which may reset the lists. The undone flag stays set
        // until the view is restored, so that restoring the controls is covered by it as well.
        const EditorPage::ViewState view = currentPage_->SaveViewState();
        currentPage_->SetShowingUndone(true);
        currentPage_->ShowRoom();
        currentPage_->RestoreViewState(view);
        currentPage_->SetShowingUndone(false);
    }
}

void PageSwitcher::ShowNextPage(int step) {
    // Adding kPageCount before the second remainder keeps the index from going negative: from tab
    // 0 with step -1, -1 % 9 is -1, plus 9 is 8, the last tab. From tab 8 with step 1 the result
    // is 0.
    const int index = ((tabs_->GetCurSel() + step) % kPageCount + kPageCount) % kPageCount;
    // SetCurSel reports nothing, so the page has to be shown by the explicit call that follows.
    tabs_->SetCurSel(index);
    ShowPage(index);
}

void PageSwitcher::PauseAnimation() {
    if (currentPageIndex_ == kUnitPlacementPage && currentPage_ != nullptr) {
        currentPage_->SetAnimationPaused(true);
    }
}

int PageSwitcher::SelectedTab() const {
    return tabs_->GetCurSel();
}

bool PageSwitcher::HasPendingEdits() const {
    return currentPage_ != nullptr && currentPage_->HasPendingEdits();
}

}  // namespace fenmap
