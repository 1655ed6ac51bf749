#pragma once

#include <QWidget>

namespace fenmap {

class Dialogs;
class GameData;
struct AppFonts;

// What every page is given: the game data it edits, the dialogs through which
// it talks to the user, and the main window's shared fonts.
struct PageContext {
    GameData& gameData;
    Dialogs& dialogs;
    const AppFonts& fonts;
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

  protected:
    void keyPressEvent(QKeyEvent* event) override;

    GameData& gameData;
    Dialogs& dialogs;
    const AppFonts& fonts;
};

}  // namespace fenmap
