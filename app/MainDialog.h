#pragma once

#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/AppFonts.h"
#include "app/EditorPage.h"
#include "rooms/RoomPictureCaches.h"

class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QPushButton;

namespace fenmap {

class Dialogs;
class EditHistory;
class GameData;
class PageTabCtrl;
class SpinArrows;

// The editor's main window: the Room list and spin, the menu with the file
// commands and the further dialogs, and the tab control hosting the nine
// editing pages, of which exactly one exists at a time. It owns the page
// protocol (creation, InitPage, ShowRoom, ConfirmMapConversion, destruction)
// and the shared fonts.
class MainDialog : public QDialog {
    Q_OBJECT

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

    static constexpr const char* kTitlePrefix = "Tarvel - v4 - ";
    // After the path while the image differs from its file or a page holds
    // edits not yet in the image.
    static constexpr const char* kUnsavedMark = " *";
    static constexpr const char* kRecentMenuText = "Recent ROMs";
    static constexpr const char* kSaveChangesText = "Save changes to the ROM file?";

    // Makes the page for a tab index as a child of parent.
    using PageFactory =
        std::function<EditorPage*(int index, const PageContext& context, QWidget* parent)>;

    // The page kinds by tab index.
    static EditorPage* MakePage(int index, const PageContext& context, QWidget* parent);
    // The tab titles, each ending in one space.
    static QString PageTitle(int index);

    // Builds the window and its first page over a game whose image has been
    // parsed. factory makes the pages (MakePage when none is given).
    MainDialog(GameData& gameData, Dialogs& dialogs, PageFactory factory = PageFactory(),
               QWidget* parent = nullptr);
    ~MainDialog() override;

    // Destroys the current page, then creates, sets up and shows the page of
    // index.
    void ShowPage(int index);
    // Destroys the current page; unless discard is set, the Map editing page
    // first offers to convert its map edits.
    void DestroyCurrentPage(bool discard);
    // On the Map editing page, offers to convert and write its map edits.
    void ConfirmMapConversion();
    // Makes Room id (its low 8 bits) current and refreshes the page.
    void ChangeRoom(uint32_t id);
    void UpdateTitle();
    // True while something would be lost by leaving without saving.
    bool HasUnsavedChanges() const;
    // After an undo or redo of image bytes: everything derived from the
    // image is derived again and the page shows the Room as if it had just
    // been chosen, keeping its lists' selections and scroll positions.
    void ShowUndoneEdit();

    // The commands of the menu and of the hidden buttons.
    void OnOpenRom();
    void OnRevert();
    void OnSave();
    void OnSaveAs();
    // The current Room's picture and a patch of the image in memory, written
    // to files the user names; the ROM file is never written.
    void OnExportRoomPng();
    void OnCreatePatch();
    void OnRoomSelector();
    void OnAreaEditor();
    void OnMainMapEditor();
    // Opens path as Open ROM opens a chosen file (a recent file).
    void OnOpenRecent(const std::string& path);
    // The next and previous tab page, wrapping around; the next and previous
    // Room, through the Room list and spin as the spin changes them.
    void ShowNextPage(int step);
    void ShowNextRoom(int step);

    // Closing (Exit, Enter, Escape, the close box) offers to convert map edits,
    // then asks about unsaved changes and may stay open.
    void done(int result) override;

    EditorPage* CurrentPage() const { return currentPage_; }
    int CurrentPageIndex() const { return currentPageIndex_; }
    const AppFonts& Fonts() const { return fonts_; }
    // The screen pictures kept for the whole run, for the pages and dialogs.
    RoomPictureCaches& Pictures() { return pictures_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QMenu* RecentMenu() const { return recentMenu_; }
    // The scroll area the window's controls moved into to fit a small screen,
    // or none.
    QScrollArea* FittedArea() const { return fittedArea_; }
    EditHistory* History() const { return history_; }
    QComboBox* RoomList() const { return roomList_; }
    SpinArrows* RoomSpin() const { return roomSpin_; }
    PageTabCtrl* Tabs() const { return tabs_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* RoomSelectorButton() const { return roomSelectorButton_; }
    QPushButton* MainMapEditorButton() const { return mainMapEditorButton_; }
    QPushButton* AreaEditorButton() const { return areaEditorButton_; }
    QPushButton* OkButton() const { return okButton_; }
    // The widget holding the controls at their template positions.
    QWidget* Client() const { return client_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OnInitDialog();
    void BuildMenu();
    void BuildFileMenu();
    void BuildToolsMenu();
    void BuildConfigMenu();
    // Lists the recent images in the "Recent ROMs" menu.
    void FillRecentMenu();
    // The image at the image's path was opened or saved.
    void RememberRom();
    // Open ROM with a file dialog (no path) or with a file given.
    void OpenRom(const std::optional<std::string>& path);
    // Updates the title once the events now queued have been handled.
    void UpdateTitleSoon();
    void OnRoomListSelected(int index);
    void OnRoomSpin(int code, int position);
    // Asks "Save changes to the ROM file?" when the image differs from its
    // file. True when the caller may go on (saved, or No); false for Cancel
    // and for a save that failed.
    bool AskToSaveChanges();
    // A file command ended the program: leave without any further question.
    void EndRun();
    // The Room list and spin show Room id.
    void ShowRoomInControls(uint32_t id);

    GameData& gameData_;
    Dialogs& dialogs_;
    PageFactory factory_;
    AppFonts fonts_;
    RoomPictureCaches pictures_;
    PageContext context_;

    QMenuBar* menuBar_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QScrollArea* fittedArea_ = nullptr;
    bool titleUpdatePending_ = false;
    EditHistory* history_ = nullptr;
    QWidget* client_ = nullptr;
    // The controls, in the template's order of members.
    QPushButton* saveButton_ = nullptr;
    QPushButton* roomSelectorButton_ = nullptr;
    QPushButton* mainMapEditorButton_ = nullptr;
    QPushButton* areaEditorButton_ = nullptr;
    SpinArrows* roomSpin_ = nullptr;
    QComboBox* roomList_ = nullptr;
    PageTabCtrl* tabs_ = nullptr;
    QIcon largeIcon_;
    QIcon smallIcon_;
    QLabel* roomIdLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;

    EditorPage* currentPage_ = nullptr;
    int currentPageIndex_ = 0;
    bool programEnded_ = false;
};

}  // namespace fenmap
