#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "content/RoomMapScene.h"
#include "rooms/RoomMapView.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QHideEvent;
class QLabel;
class QShowEvent;
class QToolBar;
class QToolButton;

namespace fenmap {

class Dialogs;
class GameData;
class RoomMapCanvas;

// View > Room Map: a window of its own beside the main window, resizable
// and not modal, showing the current Room's whole map as fenmap-cli render
// --room draws it (plus Map editing paint not yet converted), zoomed from
// 25 % to 800 % or to fit, with the overlays of RoomMapScene as tool-bar
// toggles. It follows the game: after every change it is told of (Follow),
// and after every input anywhere in the program, it draws again what
// changed. A click centres the current page's map view on that spot; a
// double-click switches to Map editing first. Size, place, zoom and
// overlays are kept in the settings.
class RoomMapWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr const char* kTitle = "Room Map";
    // After the title while the map shows paint not yet converted.
    static constexpr const char* kPaintMark = " (unconverted paint)";
    static constexpr const char* kExportTitle = "Export View as PNG";
    static constexpr int kOverlayCount = 6;
    // The overlays in the tool bar's order, with their texts.
    static constexpr std::array<uint32_t, kOverlayCount> kOverlays = {
        RoomMapScene::kScreenGrid, RoomMapScene::kTile32Grid, RoomMapScene::kTileGrid,
        RoomMapScene::kDoors,      RoomMapScene::kUnits,      RoomMapScene::kChanges};
    static constexpr std::array<const char*, kOverlayCount> kOverlayTexts = {
        "Screens", "Tile32 Grid", "16x16 Grid", "Doors", "Units", "Changes"};

    // What the window needs of the main window.
    struct Link {
        // The Map editing page's view while it holds paint not yet
        // converted; null otherwise.
        std::function<const RoomMapView*()> paint;
        // Centres the current page's map view on map pixel (x, y), after
        // switching to Map editing when asked.
        std::function<void(int32_t x, int32_t y, bool mapEditing)> centre;
    };

    RoomMapWindow(GameData& game, Dialogs& dialogs, Link link, QWidget* parent = nullptr);
    ~RoomMapWindow() override;

    // Brings the window up to date with the game: the parts of the map that
    // changed are drawn again, and the title. Nothing while hidden.
    void Follow();
    // Export View as PNG: the map with the overlays that are on, at 100 % or
    // at the window's zoom, to a file the user names.
    void ExportView(bool atZoom);
    void SetOverlays(uint32_t overlays);

    // For tests and the benchmarks.
    RoomMapCanvas* Canvas() const { return canvas_; }
    QComboBox* ZoomBox() const { return zoomBox_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QAction* OverlayAction(int i) const { return overlayActions_[static_cast<size_t>(i)]; }
    QAction* ZoomInAction() const { return zoomIn_; }
    QAction* ZoomOutAction() const { return zoomOut_; }
    QAction* FitAction() const { return fit_; }
    QAction* ActualSizeAction() const { return actualSize_; }
    QAction* ExportAction(bool atZoom) const { return atZoom ? exportAtZoom_ : exportActual_; }
    QLabel* StatusText() const { return status_; }
    const RoomMapScene& Scene() const { return scene_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void BuildToolBar();
    void UpdateTitle();
    void ShowZoom();
    // The map's size and the zoom, while the pointer is not over the map.
    void ShowStatus();
    void OnZoomBox();
    // Size, place, zoom and overlays into the settings, when the window is
    // closed (and the program ends with it).
    void KeepSettings();
    // Follow once the events now queued have been handled.
    void FollowSoon();

    GameData& game_;
    Dialogs& dialogs_;
    Link link_;
    RoomMapScene scene_;
    RoomMapCanvas* canvas_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* status_ = nullptr;
    std::array<QAction*, kOverlayCount> overlayActions_{};
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* fit_ = nullptr;
    QAction* actualSize_ = nullptr;
    QAction* exportActual_ = nullptr;
    QAction* exportAtZoom_ = nullptr;
    bool followPending_ = false;
};

}  // namespace fenmap
