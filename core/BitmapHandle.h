#pragma once

#include <QPixmap>

#include <cstdint>

#include "core/PixelSurface.h"

class QLabel;

namespace fenmap {

// Holds the one display bitmap a picture control shows, made from 32-bit
// pixels 0x00RRGGBB. Making a new one releases the previous one.
class BitmapHandle {
  public:
    virtual ~BitmapHandle() = default;

    const QPixmap& CreateFromPixels(int32_t width, int32_t height, const uint32_t* pixels);
    const QPixmap& CreateFromSurface(const PixelSurface& surface);
    void Release() { bitmap_ = QPixmap(); }
    const QPixmap& Bitmap() const { return bitmap_; }

    // Makes the bitmap from surface and shows it in label at its natural size.
    void Show(QLabel* label, const PixelSurface& surface);

  private:
    QPixmap bitmap_;
};

}  // namespace fenmap
