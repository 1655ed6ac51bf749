#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdint>
#include <vector>

#include "core/PixelSurface.h"

namespace fenmap::test {

// The pixels of a picture, row by row, as 0x00RRGGBB.
inline std::vector<uint32_t> Pixels(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(line[x] & 0xFFFFFF);
        }
    }
    return pixels;
}

// The pixels a label shows, row by row, as 0x00RRGGBB.
inline std::vector<uint32_t> Shown(const QLabel* label) {
    return Pixels(label->pixmap());
}

// The pixels of a surface, row by row, to compare with Shown.
inline std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

}  // namespace fenmap::test
