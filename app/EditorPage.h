#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace fenmap {

class Dialogs;
class GameData;
class MapClipboardCells;
struct AppFonts;
struct RoomPictureCaches;

// What every page is given: the game data it edits, the dialogs through which
// it talks to the user, the main window's shared fonts and the screen
// pictures it keeps for the whole run, and the map cells the Map editing page
// copied last, which outlive the page (none: that page keeps its own).
struct PageContext {
    GameData& gameData;
    Dialogs& dialogs;
    const AppFonts& fonts;
    RoomPictureCaches& pictures;
    MapClipboardCells* mapCells = nullptr;
};

// The base of the nine editing pages on the main window's tabs. The main
// window makes one page at a time: it creates the page as a child of the tab
// control, calls InitPage (every page but the first tab's), then ShowRoom,
// and calls ShowRoom again after every change of the current Room. Changing
// tabs destroys the page; it is not told why.
//
// Enter and Escape inside a page are the page's own OK and Cancel commands,
// which do nothing: they never reach the main window.
class EditorPage : public QWidget {
    Q_OBJECT

  public:
    EditorPage(const PageContext& context, QWidget* parent = nullptr);
    ~EditorPage() override;

    // One-time set-up of the controls, right after creation.
    virtual void InitPage();
    // Fills every control and picture from the current Room (SelectRoom has
    // run for it).
    virtual void ShowRoom();
    // The Map editing page offers to convert and write its unconverted map
    // edits here; every other page has nothing to convert.
    virtual void ConfirmMapConversion();
    // True while the page holds edits that are not in the image yet (the Map
    // editing page's unconverted map); the title shows them as unsaved.
    virtual bool HasPendingEdits() const;
    // The Unit placement page stops animating while this is set (its ShowRoom
    // clears it); the other pages have no animation.
    virtual void SetAnimationPaused(bool paused);

    // Edits the page holds that are not in the image yet (the Map editing
    // page's unconverted paint): undone and redone on the page, before the
    // image's own steps. The other pages hold none.
    virtual bool CanUndoPageEdit() const;
    virtual bool CanRedoPageEdit() const;
    virtual void UndoPageEdit();
    virtual void RedoPageEdit();
    // What the Edit menu calls the page's edit that undo takes back, and the
    // one redo does again (the same unless the page says otherwise).
    virtual std::string PageEditName() const;
    virtual std::string PageRedoName() const;

    // The pages with a view of the Room's map (Map editing, Door and Unit
    // placement) scroll it so that map pixel (x, y) lies in its middle, as
    // far as the map reaches, and return true; the others do nothing.
    virtual bool CentreMapOn(int32_t x, int32_t y);

    // Where the user was looking: the selected row of every list and the
    // position of every scroll bar of the page, in the order the page holds
    // them. Kept across an undo, so that the page shows the undone state as
    // it was shown before, where those places still exist.
    struct ViewState {
        std::vector<int> rows;
        std::vector<int> positions;
    };
    virtual ViewState SaveViewState() const;
    // Selects each saved row and moves each scroll bar back, one at a time,
    // as the user would. A control whose change writes to the image is left
    // as ShowRoom set it (the write is taken back at once): restoring the
    // view must never redo what was undone.
    virtual void RestoreViewState(const ViewState& state);

    // Set while the page shows the image that an undo or a redo has just
    // made: a question a page asks when the user brings a Room up (the Map
    // layout page's shared-size question) is not asked then, as its answer
    // would write outside the step that was taken back or done again.
    void SetShowingUndone(bool showing) { showingUndone_ = showing; }
    bool ShowingUndone() const { return showingUndone_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

    GameData& gameData;
    Dialogs& dialogs;
    const AppFonts& fonts;

  private:
    bool showingUndone_ = false;
};

}  // namespace fenmap
