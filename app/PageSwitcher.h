#pragma once

#include <QString>

#include <functional>
#include <utility>

#include "app/EditorPage.h"

class QColor;
class QWidget;

namespace fenmap {

class PageTabCtrl;

// The main window's tab control and the nine editing pages on it, of which
// exactly one exists at a time: the page kinds and tab titles by tab index,
// and the page protocol (creation, InitPage, ShowRoom, ConfirmMapConversion,
// destruction).
class PageSwitcher {
  public:
    static constexpr int kPageCount = 9;
    // Tab indexes of the pages the window treats specially.
    static constexpr int kMapAllocationPage = 0;
    static constexpr int kMapLayoutPage = 1;
    static constexpr int kMapEditingPage = 2;
    static constexpr int kDoorPlacementPage = 3;
    static constexpr int kUnitPlacementPage = 4;
    static constexpr int kMiscellaneousPage = 7;
    static constexpr int kDataManagementPage = 8;

    // Makes the page for a tab index as a child of parent.
    using PageFactory =
        std::function<EditorPage*(int index, const PageContext& context, QWidget* parent)>;

    // The page kinds by tab index.
    static EditorPage* MakePage(int index, const PageContext& context, QWidget* parent);
    // The tab titles, each ending in one space.
    static QString PageTitle(int index);

    // The pages are made with context by factory (MakePage when none is
    // given). No page exists until the first ShowPage.
    PageSwitcher(const PageContext& context, PageFactory factory);

    // handler runs whenever another page (or none) has become current.
    void SetPageShownHandler(std::function<void()> handler) { pageShown_ = std::move(handler); }

    // Makes the tab control on client at its place in the window's template;
    // the pages are its children.
    PageTabCtrl* PlaceTabs(QWidget* client);
    // The tab control's image list with the tab icon as image 0, drawn over
    // the window's button face, and the nine tabs showing it.
    void AddTabs(const QColor& buttonFace);

    // Destroys the current page, then creates, sets up and shows the page of
    // index.
    void ShowPage(int index);
    // Destroys the current page; unless discard is set, the Map editing page
    // first offers to convert its map edits.
    void DestroyCurrentPage(bool discard);
    // On the Map editing page, offers to convert and write its map edits.
    void ConfirmMapConversion();
    // The current page shows the Room again after the image changed under
    // it, keeping its lists' selections and scroll positions; anything a
    // restored control writes is taken back, so no undo step may be open
    // with edits in it. The page asks none of the questions it asks when
    // the user brings a Room up (EditorPage::ShowingUndone).
    void ShowRoomAgain();
    // Selects and shows the tab step tabs away, wrapping around.
    void ShowNextPage(int step);
    // The Unit placement page stops animating (while a dialog draws over the
    // current Room's graphics).
    void PauseAnimation();

    // The tab the user selected last.
    int SelectedTab() const;
    EditorPage* CurrentPage() const { return currentPage_; }
    int CurrentPageIndex() const { return currentPageIndex_; }
    // True while the current page holds edits not yet in the image.
    bool HasPendingEdits() const;
    PageTabCtrl* Tabs() const { return tabs_; }

  private:
    PageContext context_;
    PageFactory factory_;
    PageTabCtrl* tabs_ = nullptr;
    EditorPage* currentPage_ = nullptr;
    int currentPageIndex_ = 0;
    std::function<void()> pageShown_;
};

}  // namespace fenmap
