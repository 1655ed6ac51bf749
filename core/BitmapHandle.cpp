#include "core/BitmapHandle.h"

#include <QImage>
#include <QLabel>

namespace fenmap {

const QPixmap& BitmapHandle::CreateFromPixels(int32_t width, int32_t height,
                                              const uint32_t* pixels) {
    Release();
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        return bitmap_;
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int32_t y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            line[x] = source[x] | 0xFF000000u;
        }
    }
    bitmap_ = QPixmap::fromImage(std::move(image));
    return bitmap_;
}

const QPixmap& BitmapHandle::CreateFromSurface(const PixelSurface& surface) {
    return CreateFromPixels(surface.width, surface.height, surface.pixels);
}

void BitmapHandle::Show(QLabel* label, const PixelSurface& surface) {
    CreateFromSurface(surface);
    label->setPixmap(bitmap_);
    label->resize(bitmap_.size());
}

}  // namespace fenmap
