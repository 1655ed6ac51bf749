/*
 * Draws the scene through a scrolled or centred window and turns pointer positions back into map
 * pixels. DisplayRect links viewport and display coordinates; painting, hit testing and partial
 * updates share it, so they agree on where the map lies. A zoom change sets the zoom, then the
 * bars, and emits ZoomChanged last, so listeners read the new state. The fit flag decides whether
 * a resize picks a new zoom or only adjusts the bars.
 */
#include "app/RoomMapCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

// Wheel angle of one notch.
constexpr int kNotch = 120;
// Pixels a scroll bar's arrow moves.
constexpr int kLineStep = 32;

}  // namespace

RoomMapCanvas::RoomMapCanvas(RoomMapScene& scene, QWidget* parent)
    : QAbstractScrollArea(parent), scene_(scene) {
    // Without tracking, move events come only while a button is held, and PointerMoved would not
    // follow a free pointer.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so paintEvent must fill every pixel it is
    // asked for.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setToolTip(QStringLiteral("Scrolls the map left and right"));
    verticalScrollBar()->setToolTip(QStringLiteral("Scrolls the map up and down"));
}

// Each axis is placed on its own: a display 400 wide in a view of 1000 starts at 300, while one
// 2000 wide scrolled by 150 starts at -150.
QRect RoomMapCanvas::DisplayRect() const {
    const QSize view = viewport()->size();
    const int width = DisplayWidth();
    const int height = DisplayHeight();
    const int left =
        width < view.width() ? (view.width() - width) / 2 : -horizontalScrollBar()->value();
    const int top =
        height < view.height() ? (view.height() - height) / 2 : -verticalScrollBar()->value();
    return {left, top, width, height};
}

std::optional<QPoint> RoomMapCanvas::MapPointAt(QPoint position) const {
    const QRect display = DisplayRect();
    if (!scene_.HasMap() || !display.contains(position)) {
        return std::nullopt;
    }
    const QPoint d = position - display.topLeft();
    // The limits keep rounding at the right and bottom edges from giving a coordinate past the
    // last map pixel.
    return QPoint(std::min(zoom_.ToMap(d.x()), scene_.MapWidth() - 1),
                  std::min(zoom_.ToMap(d.y()), scene_.MapHeight() - 1));
}

void RoomMapCanvas::UpdateBars() {
    const QSize view = viewport()->size();
    // A display of 1000 in a view of 600 scrolls from 0 to 400; one that fits gets the range 0 to
    // 0.
    horizontalScrollBar()->setRange(0, std::max(DisplayWidth() - view.width(), 0));
    verticalScrollBar()->setRange(0, std::max(DisplayHeight() - view.height(), 0));
    horizontalScrollBar()->setPageStep(std::max(view.width(), 1));
    verticalScrollBar()->setPageStep(std::max(view.height(), 1));
}

void RoomMapCanvas::SetZoom(const RoomMapZoom& zoom, std::optional<QPoint> about) {
    fit_ = false;
    const QSize view = viewport()->size();
    const QPoint pointer = about.value_or(QPoint(view.width() / 2, view.height() / 2));
    // Must be read before the zoom changes. A display centred at left 300 gives a scroll of -300,
    // so a pointer at 500 lies on display pixel 200.
    const QRect before = DisplayRect();
    // Scroll positions as if the display filled the view from its left
    // edge, so that a centred display zooms about the pointer too.
    const int scrollX = -before.left();
    const int scrollY = -before.top();
    const RoomMapZoom old = zoom_;
    zoom_ = zoom;
    // The new ranges must be in place before the values are set: a bar limits a value to its
    // range, so zooming in would otherwise stop at the old maximum.
    UpdateBars();
    horizontalScrollBar()->setValue(RoomMapZoom::ScrollKeeping(scrollX, pointer.x(), old, zoom_,
                                                               horizontalScrollBar()->maximum()));
    verticalScrollBar()->setValue(RoomMapZoom::ScrollKeeping(scrollY, pointer.y(), old, zoom_,
                                                             verticalScrollBar()->maximum()));
    viewport()->update();
    emit ZoomChanged();
}

void RoomMapCanvas::SetFit() {
    fit_ = true;
    const QSize view = viewport()->size();
    zoom_ = RoomMapZoom::Fit(scene_.MapWidth(), scene_.MapHeight(), view.width(), view.height());
    UpdateBars();
    viewport()->update();
    emit ZoomChanged();
}

void RoomMapCanvas::ShowChanges(bool all, const std::vector<RoomMapScene::Area>& changed) {
    if (all) {
        // The map may have a new size, so Fit has to work out its zoom again; a fixed zoom needs
        // only new bar ranges.
        if (fit_) {
            SetFit();
        } else {
            UpdateBars();
            viewport()->update();
        }
        return;
    }
    const QRect display = DisplayRect();
    for (const RoomMapScene::Area& area : changed) {
        if (!area.Empty()) {
            // Areas are relative to the display, and their right and bottom are exclusive: left 32
            // and right 48 give a width of 16.
            viewport()->update(
                QRect(area.left, area.top, area.right - area.left, area.bottom - area.top)
                    .translated(display.topLeft()));
        }
    }
}

void RoomMapCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QColor background = QColor::fromRgb(kBackground);
    if (!scene_.HasMap()) {
        painter.fillRect(event->rect(), background);
        painter.setPen(Qt::white);
        // The text is laid out in the whole viewport, not the exposed part, so partial repaints
        // put it in the same place.
        painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         WindowTools::TextFromBytes(scene_.Problem()));
        return;
    }
    const QRect display = DisplayRect();
    // Going through the region's rectangles avoids drawing the unexposed space between them.
    for (const QRect& rect : event->region()) {
        const QRect part = rect.intersected(display);
        // What the display does not cover.
        for (const QRect& rest : QRegion(rect).subtracted(QRegion(part))) {
            painter.fillRect(rest, background);
        }
        if (part.isEmpty()) {
            continue;
        }
        // 32-bit pixels have no padding at the end of a line: the image's
        // pixels are a surface of its size.
        QImage image(part.size(), QImage::Format_RGB32);
        PixelSurface surface{part.width(), part.height(),
                             reinterpret_cast<uint32_t*>(image.bits())};
        // Back to display coordinates for the scene. QRect's right and bottom are the last pixels
        // inside, so one is added for exclusive ends: left 10 with width 5 has right 14 and passes
        // 15.
        const QRect area = part.translated(-display.topLeft());
        scene_.Draw(zoom_, {area.left(), area.top(), area.right() + 1, area.bottom() + 1}, surface);
        // The scene draws 0x00RRGGBB pixels; the image wants the top byte set.
        const size_t count = static_cast<size_t>(part.width()) * part.height();
        for (size_t i = 0; i < count; ++i) {
            surface.pixels[i] |= 0xFF000000u;
        }
        painter.drawImage(part.topLeft(), image);
    }
}

void RoomMapCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // In Fit mode the zoom follows the view. Bars that appear or vanish also resize the viewport,
    // so this can run as a result of UpdateBars.
    if (fit_) {
        SetFit();
    } else {
        UpdateBars();
    }
}

void RoomMapCanvas::wheelEvent(QWheelEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Whole notches only: 240 gives two steps in, and 60 gives none but is still accepted, so a
    // turn with Ctrl held does not scroll.
    const int notches = event->angleDelta().y() / kNotch;
    if (notches == 0) {
        event->accept();
        return;
    }
    // The steps are gathered in a copy so that several notches cause one SetZoom, with one
    // ZoomChanged.
    RoomMapZoom zoom = zoom_;
    for (int i = 0; i < std::abs(notches); ++i) {
        zoom = zoom.Step(notches > 0 ? 1 : -1);
    }
    SetZoom(zoom, event->position().toPoint());
    event->accept();
}

void RoomMapCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        // A drag is measured from its start and not from the last move, so reaching the end of a
        // bar does not shift the map against the pointer on the way back.
        panning_ = true;
        panStart_ = position;
        panValues_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (const auto point = MapPointAt(position)) {
            emit Clicked(point->x(), point->y());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void RoomMapCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (panning_) {
        const QPoint moved = position - panStart_;
        // The map follows the pointer: from a start value of 300, moving 40 pixels right sets 260.
        horizontalScrollBar()->setValue(panValues_.x() - moved.x());
        verticalScrollBar()->setValue(panValues_.y() - moved.y());
    }
    const auto point = MapPointAt(position);
    emit PointerMoved(point ? point->x() : -1, point ? point->y() : -1);
    event->accept();
}

void RoomMapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && panning_) {
        panning_ = false;
        viewport()->unsetCursor();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// Qt delivers the first press of a double-click as an ordinary press, so Clicked is emitted before
// DoubleClicked.
void RoomMapCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const auto point = MapPointAt(event->position().toPoint())) {
            emit DoubleClicked(point->x(), point->y());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void RoomMapCanvas::scrollContentsBy(int, int) {
    // Painting takes the display's place from the bars, so a repaint is enough and no pixels need
    // moving.
    viewport()->update();
}

}  // namespace fenmap
