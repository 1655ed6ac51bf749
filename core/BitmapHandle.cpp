/*
 * Turns a surface's 32-bit pixels into the pixmap that a label shows. Show goes through
 * CreateFromSurface to CreateFromPixels, which drops the old pixmap, copies the rows into a
 * temporary QImage with their top byte forced to 0xFF, and converts that. The result stays in
 * bitmap_, so the returned reference changes with the next call.
 */
#include "core/BitmapHandle.h"

#include <QImage>
#include <QLabel>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fenmap {

namespace {

// Copies count pixels with their top byte set, as Format_RGB32 wants it; four
// at a time where the processor has SSE2 (every x86-64 one does).
void CopyOpaque(uint32_t* destination, const uint32_t* source, int32_t count) {
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // With a count of 10 this loop copies two groups of four and the loop below the last two. The
    // unaligned load and store matter because a row may start at any pixel address.
    for (; x + 4 <= count; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + x), _mm_or_si128(four, opaque));
    }
#endif
    for (; x < count; ++x) {
        destination[x] = source[x] | 0xFF000000u;
    }
}

}  // namespace

const QPixmap& BitmapHandle::CreateFromPixels(int32_t width, int32_t height,
                                              const uint32_t* pixels) {
    // Released before the checks, so unusable input leaves a null pixmap and not the previous
    // picture.
    Release();
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        return bitmap_;
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int32_t y = 0; y < height; ++y) {
        CopyOpaque(reinterpret_cast<uint32_t*>(image.scanLine(y)),
                   pixels + static_cast<size_t>(y) * static_cast<size_t>(width), width);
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
