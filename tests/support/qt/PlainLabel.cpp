/*
 * Draws a text label straight into a surface with Qt, with an optional black shadow or halo
 * beneath it. The image wraps the surface's own pixels, so nothing is copied back; a last pass
 * clears the top byte of every pixel.
 */
#include "support/qt/PlainLabel.h"

#include <QImage>
#include <QPainter>

#include "core/WindowToolsQt.h"

namespace fenmap::test {

void DrawPlainLabel(const std::string& text, PixelSurface& surface, int32_t y, int32_t x,
                    int32_t charWidth, int32_t charHeight, uint32_t colour, uint32_t flags) {
    if (surface.width <= 0 || surface.height <= 0 || surface.pixels == nullptr) {
        return;
    }
    QImage image(reinterpret_cast<uchar*>(surface.pixels), surface.width, surface.height,
                 surface.width * 4, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(WindowTools::MakeFont(charHeight, charWidth, 700));
        const QString label = WindowTools::TextFromBytes(text);
        auto drawAt = [&](int left, int top, const QColor& pen) {
            // A QRect made from two points includes both corners, hence the - 1. The box runs to
            // the surface's right edge and is charHeight tall, which cuts off anything lower.
            const QRect box(QPoint(left, top), QPoint(surface.width - 1, top + charHeight - 1));
            painter.setClipRect(box);
            painter.setPen(pen);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, label);
        };
        if (flags & WindowTools::kLabelShadow) {
            drawAt(x + 3, y + 3, Qt::black);
        }
        if (flags & WindowTools::kLabelHalo) {
            // With an 8 x 16 character, w is 10, h is 20, dx is 1 and dy is 2. The loops then draw
            // 2 x 5 black copies, shifted by -1 to 0 across and -2 to 2 down.
            const int w = static_cast<int>(charWidth * 1.25);
            const int h = static_cast<int>(charHeight * 1.25);
            const int dx = (w - charWidth) / 2;
            const int dy = (h - charHeight) / 2;
            for (int j = 0; j < static_cast<int>(h * 0.25); ++j) {
                for (int i = 0; i < static_cast<int>(w * 0.25); ++i) {
                    drawAt(x + i - dx, y + j - dy, Qt::black);
                }
            }
        }
        // Drawn last so that it covers the black copies. The colour has red in its low byte:
        // 0x0000FF is red.
        drawAt(x, y, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    }
    const size_t count = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
    for (size_t i = 0; i < count; ++i) {
        // Format_RGB32 stores 0xFF in the top byte, but surface pixels are compared as 0x00RRGGBB.
        // The painter's scope has closed by now, so drawing is finished.
        surface.pixels[i] &= 0x00FFFFFFu;
    }
}

}  // namespace fenmap::test
