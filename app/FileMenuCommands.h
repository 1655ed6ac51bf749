#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/StatusReport.h"

namespace fenmap {

class Dialogs;
class GameData;
class RomImage;
class MainMenu;
class MainWindowTitle;
class PageSwitcher;

// The File menu's commands in the main window, over the image the game data
// holds: Open ROM (chosen in a file dialog or a recent one), Revert, Save,
// Save As, the exports, and the question about unsaved changes asked before
// an image is left. Each brings the page, the recent images and the title up
// to date with what it did.
class FileMenuCommands {
  public:
    static constexpr const char* kSaveChangesText = "Save changes to the ROM file?";
    static constexpr const char* kReloadQuestion =
        "The ROM file was changed by another program. Reload it?";
    // The question's second line when the editor holds edits of its own.
    static constexpr const char* kEditsLostText = "Your unsaved changes would be lost.";
    // The undo step of a reload.
    static constexpr const char* kReloadStepName = "Reload";

    FileMenuCommands(GameData& gameData, Dialogs& dialogs, PageSwitcher& pages, MainMenu& menu,
                     MainWindowTitle& title);

    // Where the saves and exports that succeed are reported.
    void SetStatusReport(StatusReport report) { status_ = std::move(report); }

    // Open ROM with a file dialog (no path) or with a file given. Returns
    // false when the program is to end (the file could not be read).
    bool OpenRom(const std::optional<std::string>& path);
    // Returns false when the program is to end, as OpenRom.
    bool Revert();
    void Save();
    void SaveAs();
    // The current Room's picture and a patch of the image in memory, written
    // to files the user names; the ROM file is never written.
    void ExportRoomPng();
    void CreatePatch();
    // Graphics and palettes to files for outside editors, and back into the
    // image in memory as one undo step (GraphicsCommands).
    void ExportGraphics();
    void ImportGraphics();

    // Asks "Save changes to the ROM file?" when the image differs from its
    // file. True when the caller may go on (saved, or No); false for Cancel
    // and for a save that failed.
    bool AskToSaveChanges();

    // The ROM file may have been written by another program. When its bytes
    // differ from those the editor last read or wrote, asks whether to reload
    // it: Yes reads it as one undo step (the image in memory one undo away),
    // No keeps the editor's copy, unsaved. A file that is gone or cannot be
    // read changes nothing (Save writes it again).
    void FileChangedOnDisk();

  private:
    // The image just read stays, parsed, when it fits the game definition or
    // the user says so; otherwise previous, the image open before, comes
    // back. True when the image read stays.
    bool KeepImageRead(RomImage& previous);
    // The image at the image's path was opened or saved.
    void RememberRom();

    GameData& gameData_;
    Dialogs& dialogs_;
    PageSwitcher& pages_;
    MainMenu& menu_;
    MainWindowTitle& title_;
    StatusReport status_;
};

}  // namespace fenmap
