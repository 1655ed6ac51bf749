#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace fenmap {

class MapEditingPage;

// The main window's commands on the Map editing page's map: Cut, Copy,
// Paste, Delete and Select All in the Edit menu and "Show grid" in the View
// menu, each with its key. They act on the Map editing page and are disabled
// while another page is shown; the grid's check mark is the window's, so the
// grid stays on or off across pages and Rooms.
class MapEditingCommands : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kShowGridText = "Show &grid";

    // currentPage gives the Map editing page when it is the one shown, else
    // null.
    MapEditingCommands(std::function<MapEditingPage*()> currentPage, QObject* parent = nullptr);

    // Adds the entries to the Edit menu, at its end.
    void AddToEditMenu(QMenu* edit);
    // Adds "Show grid" to the View menu, at its end.
    void AddToViewMenu(QMenu* view);
    // Another page (or none) is shown now: the entries follow, and a new Map
    // editing page shows the grid as checked.
    void PageShown();

    QAction* CutAction() const { return cut_; }
    QAction* CopyAction() const { return copy_; }
    QAction* PasteAction() const { return paste_; }
    QAction* DeleteAction() const { return delete_; }
    QAction* SelectAllAction() const { return selectAll_; }
    QAction* ShowGridAction() const { return showGrid_; }

  private:
    // Connects action to run on the Map editing page.
    void OnPage(QAction* action, void (MapEditingPage::*command)());

    std::function<MapEditingPage*()> currentPage_;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* selectAll_ = nullptr;
    QAction* showGrid_ = nullptr;
};

}  // namespace fenmap
