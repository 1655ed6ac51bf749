#pragma once

#include <string>

class QMenu;
class QMenuBar;

namespace fenmap {

class EditHistory;
class MainDialog;
class MapEditingCommands;

// The main window's menu bar: File (with the recent images), the edit
// history's Edit menu with the Map editing page's Cut, Copy, Paste, Delete
// and Select All and Preferences after them, View (the Room Map, the Map
// editing page's grid), Tools (the further dialogs, the keys that move
// between pages and Rooms, Test in Emulator) and the disabled Config menu.
// Every entry runs the window's command of the same name.
class MainMenu {
  public:
    static constexpr const char* kRecentMenuText = "Recent ROMs";

    // Adds the menus to menuBar, in the order the window shows them.
    MainMenu(MainDialog& window, QMenuBar* menuBar, EditHistory& history);

    QMenu* RecentMenu() const { return recentMenu_; }
    MapEditingCommands& MapCommands() const { return *mapCommands_; }
    // The View menu, between Edit and Tools, made at the first call; what
    // shows the editor's windows and pictures goes there.
    QMenu* ViewMenu();
    // The image at path was opened or saved: it heads the recent images.
    void RememberRom(const std::string& path);

  private:
    void BuildFileMenu();
    void BuildViewMenu();
    void BuildToolsMenu();
    void BuildConfigMenu();
    // Lists the recent images in the "Recent ROMs" menu.
    void FillRecentMenu();

    MainDialog& window_;
    QMenuBar* menuBar_;
    QMenu* recentMenu_ = nullptr;
    MapEditingCommands* mapCommands_ = nullptr;
    QMenu* viewMenu_ = nullptr;
};

}  // namespace fenmap
