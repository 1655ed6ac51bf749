#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <string>

#include "core/SurfaceBuffer.h"

class QLabel;
class QRect;
class QScrollArea;
class QSlider;
class QWidget;

// The helpers that touch windows: hit tests, placing controls, sliders, text
// labels drawn into surfaces, dialog units and fonts.
namespace fenmap::WindowTools {

// Label flags of DrawLabel.
constexpr uint32_t kLabelShadow = 1;
constexpr uint32_t kLabelHalo = 2;

// A picture control: a label that shows a bitmap at its top-left corner and
// lets the mouse through, so that its owner receives every press and move and
// finds the picture with HitTestChild.
QLabel* MakePicture(QWidget* parent);

// True when point (in parent's coordinates) lies in child's rectangle; local
// receives point relative to child's top-left corner either way.
bool HitTestChild(QPoint point, const QWidget* parent, const QWidget* child,
                  QPoint* local = nullptr);
// Moves window to anchor's position (relative to their parent) plus (dx, dy)
// and sizes it width x height; a negative width or height keeps the current.
void PlaceBeside(QWidget* window, const QWidget* anchor, int dx, int dy, int width, int height);
void SetUpSlider(QSlider* slider, int lineSize, int pageSize, int minimum, int maximum,
                 int position);

// Draws text in a bold font of the given cell size into the surface, in the
// box from (x, y) to the surface's right edge and y + charHeight; colour is in
// system order 0x00BBGGRR. flags: kLabelShadow, kLabelHalo. Returns 0.
int DrawLabel(const std::string& text, SurfaceBuffer& surfaceBuffer, int32_t y, int32_t x,
              int32_t charWidth, int32_t charHeight, uint32_t colour, uint32_t flags);
int DrawLabel(const std::string& text, PixelSurface& surface, int32_t y, int32_t x,
              int32_t charWidth, int32_t charHeight, uint32_t colour, uint32_t flags);

// The text of bytes that come from the game definition or the program: UTF-8
// where they are valid UTF-8, Latin-1 where they are not (name lists are
// bytes in whatever encoding their author used).
QString TextFromBytes(const std::string& bytes);

// Makes the top-level window fit the available area of its screen. contents
// is the child that holds the window's controls at their places (with a fixed
// size). When the window with its frame is larger than the area, contents
// moves into a scroll area that takes its place, and the window is sized to
// the area and placed at its top-left corner; every control stays reachable by
// scrolling. On a screen large enough nothing changes. Call it once the window
// is built; returns the scroll area, or none when nothing was changed.
QScrollArea* FitToScreen(QWidget* window, QWidget* contents);
// The same for an available area given in screen coordinates.
QScrollArea* FitToArea(QWidget* window, QWidget* contents, const QRect& available);

// Dialog units of the classic 8-point dialog font to pixels.
constexpr int DialogX(int du) {
    return du * 3 / 2;
}
constexpr int DialogY(int du) {
    return du * 13 / 8;
}

// A font of the given cell height, average character width and weight (100 to
// 900, 400 normal, 700 bold), in the application's default family.
QFont MakeFont(int height, int width, int weight);

}  // namespace fenmap::WindowTools
