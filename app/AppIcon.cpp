#include "app/AppIcon.h"

#include <QColor>
#include <QPainter>

namespace fenmap {

QImage AppIcon::Draw(int size) {
    // The format a transparent QPixmap has, so that the window icon made from
    // this image has the pixels the editor always drew.
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const int cell = size / 2 - 1;
    const QColor colours[4] = {QColor(0x2E, 0x8B, 0x3A), QColor(0x2A, 0x5C, 0xC8),
                               QColor(0xC8, 0x8A, 0x2A), QColor(0x7A, 0x3E, 0xA8)};
    for (int k = 0; k < 4; ++k) {
        painter.fillRect(1 + (k % 2) * cell, 1 + (k / 2) * cell, cell, cell, colours[k]);
    }
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawRect(0, 0, size - 1, size - 1);
    painter.drawLine(size / 2, 0, size / 2, size - 1);
    painter.drawLine(0, size / 2, size - 1, size / 2);
    return icon;
}

}  // namespace fenmap
