#pragma once

#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/AppFonts.h"
#include "app/EditorPage.h"
#include "app/FileMenuCommands.h"
#include "app/MainMenu.h"
#include "app/MainWindowTitle.h"
#include "app/PageSwitcher.h"
#include "rooms/MapClipboardCells.h"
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
class EmulatorLauncher;
class RomFileWatcher;
class GameData;
class MainStatusBar;
class PageTabCtrl;
class RoomControls;
class RoomMapWindow;
class SpinArrows;

// The editor's main window: the Room list and spin, the menu with the file
// commands and the further dialogs, and the tab control hosting the nine
// editing pages, of which exactly one exists at a time. It ties those parts
// together, keeps the shared fonts and the screen pictures for the whole run,
// and asks its questions before it closes.
class MainDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kPageCount = PageSwitcher::kPageCount;
    // Tab indexes of the pages the window treats specially.
    static constexpr int kMapAllocationPage = PageSwitcher::kMapAllocationPage;
    static constexpr int kMapLayoutPage = PageSwitcher::kMapLayoutPage;
    static constexpr int kMapEditingPage = PageSwitcher::kMapEditingPage;
    static constexpr int kDoorPlacementPage = PageSwitcher::kDoorPlacementPage;
    static constexpr int kUnitPlacementPage = PageSwitcher::kUnitPlacementPage;
    static constexpr int kMiscellaneousPage = PageSwitcher::kMiscellaneousPage;
    static constexpr int kDataManagementPage = PageSwitcher::kDataManagementPage;

    static constexpr const char* kTitlePrefix = MainWindowTitle::kTitlePrefix;
    static constexpr const char* kUnsavedMark = MainWindowTitle::kUnsavedMark;
    static constexpr const char* kRecentMenuText = MainMenu::kRecentMenuText;
    static constexpr const char* kSaveChangesText = FileMenuCommands::kSaveChangesText;

    // Makes the page for a tab index as a child of parent.
    using PageFactory = PageSwitcher::PageFactory;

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
    // The ROM file may have been written by another program: the reload
    // question.
    void OnRomFileChanged();
    // The current Room's picture and a patch of the image in memory, written
    // to files the user names; the ROM file is never written.
    void OnExportRoomPng();
    void OnCreatePatch();
    // Graphics and palettes out to files and back (File > Export Graphics...,
    // Import Graphics...).
    void OnExportGraphics();
    void OnImportGraphics();
    void OnRoomSelector();
    void OnAreaEditor();
    void OnMainMapEditor();
    // Offers to convert the map edits as Save does, then runs the image in
    // memory in the emulator; the emulator command is set in Preferences.
    void OnTestInEmulator();
    void OnPreferences();
    // View > Room Map: shows the Room Map window (made at the first call).
    void OnRoomMap();
    // Opens path as Open ROM opens a chosen file (a recent file).
    void OnOpenRecent(const std::string& path);
    // The next and previous tab page, wrapping around; the next and previous
    // Room, through the Room list and spin as the spin changes them.
    void ShowNextPage(int step);
    void ShowNextRoom(int step);

    // Closing (Exit, Enter, Escape, the close box) offers to convert map edits,
    // then asks about unsaved changes and may stay open.
    void done(int result) override;

    EditorPage* CurrentPage() const { return pages_.CurrentPage(); }
    int CurrentPageIndex() const { return pages_.CurrentPageIndex(); }
    const AppFonts& Fonts() const { return fonts_; }
    // The screen pictures kept for the whole run, for the pages and dialogs.
    RoomPictureCaches& Pictures() { return pictures_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QMenu* RecentMenu() const { return menu_->RecentMenu(); }
    MainMenu& Menu() const { return *menu_; }
    const MapClipboardCells& MapCells() const { return mapCells_; }
    // The scroll area the window's controls moved into to fit a small screen,
    // or none.
    QScrollArea* FittedArea() const { return fittedArea_; }
    EditHistory* History() const { return history_; }
    // Below the controls: what the last command did, for a few seconds.
    MainStatusBar* StatusBar() const { return statusBar_; }
    // The Room Map window, or none before View > Room Map.
    RoomMapWindow* RoomMap() const { return roomMap_; }
    QComboBox* RoomList() const;
    SpinArrows* RoomSpin() const;
    PageTabCtrl* Tabs() const { return pages_.Tabs(); }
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
    // Open ROM with a file dialog (no path) or with a file given.
    void OpenRom(const std::optional<std::string>& path);
    // A file command ended the program: leave without any further question.
    void EndRun();
    // The Room Map window, when there is one, draws again what changed.
    void FollowRoomMap();

    GameData& gameData_;
    Dialogs& dialogs_;
    AppFonts fonts_;
    RoomPictureCaches pictures_;
    // The cells the Map editing page copied last, kept across pages and Rooms.
    MapClipboardCells mapCells_;
    PageSwitcher pages_;
    MainWindowTitle title_;

    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<FileMenuCommands> files_;
    QScrollArea* fittedArea_ = nullptr;
    EditHistory* history_ = nullptr;
    RomFileWatcher* fileWatcher_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    QWidget* client_ = nullptr;
    // The controls, in the template's order of members.
    QPushButton* saveButton_ = nullptr;
    QPushButton* roomSelectorButton_ = nullptr;
    QPushButton* mainMapEditorButton_ = nullptr;
    QPushButton* areaEditorButton_ = nullptr;
    std::unique_ptr<RoomControls> rooms_;
    QIcon largeIcon_;
    QIcon smallIcon_;
    QLabel* roomIdLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;

    bool programEnded_ = false;
    // Made at the first Test in Emulator; its private copy goes with it.
    std::unique_ptr<EmulatorLauncher> emulator_;
    RoomMapWindow* roomMap_ = nullptr;
};

}  // namespace fenmap
