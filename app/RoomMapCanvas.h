#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

#include "content/RoomMapScene.h"
#include "rooms/RoomMapZoom.h"

class QMouseEvent;
class QPaintEvent;
class QResizeEvent;
class QWheelEvent;

namespace fenmap {

// The Room Map window's view of the map: the scene drawn at the zoom in a
// scrollable area, centred while it is smaller than the area. Only the parts
// of the display Qt asks for are drawn (RoomMapScene::Draw). Zoom with
// Ctrl and the wheel about the pointer, pan with the scroll bars, the wheel
// and a middle-button drag; a left click and a double-click are reported
// with the map pixel under the pointer.
class RoomMapCanvas : public QAbstractScrollArea {
    Q_OBJECT

  public:
    // Where the display does not reach, and the text of a Room without map.
    static constexpr uint32_t kBackground = 0x303030;

    explicit RoomMapCanvas(RoomMapScene& scene, QWidget* parent = nullptr);

    const RoomMapZoom& Zoom() const { return zoom_; }
    bool Fits() const { return fit_; }
    // Zooms keeping the map point under about (a viewport position; the
    // middle of the view when none) where it is.
    void SetZoom(const RoomMapZoom& zoom, std::optional<QPoint> about = std::nullopt);
    // Fit: the zoom at which the whole map shows, followed when the view
    // changes size.
    void SetFit();
    // After the scene's Update: the display parts that changed, or all of
    // it (the map may have changed size).
    void ShowChanges(bool all, const std::vector<RoomMapScene::Area>& changed);

    // The map pixel under a viewport position; none outside the map.
    std::optional<QPoint> MapPointAt(QPoint position) const;
    // Where the display lies in the viewport.
    QRect DisplayRect() const;

  signals:
    void ZoomChanged();
    void Clicked(int x, int y);
    void DoubleClicked(int x, int y);
    // The map pixel under the pointer, or (-1, -1) off the map.
    void PointerMoved(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    int32_t DisplayWidth() const { return zoom_.DisplaySize(scene_.MapWidth()); }
    int32_t DisplayHeight() const { return zoom_.DisplaySize(scene_.MapHeight()); }
    // The scroll bars' ranges and steps for the display and the viewport.
    void UpdateBars();

    RoomMapScene& scene_;
    RoomMapZoom zoom_;
    bool fit_ = true;
    // A middle-button drag: where it started and the bars' values then.
    bool panning_ = false;
    QPoint panStart_;
    QPoint panValues_;
};

}  // namespace fenmap
