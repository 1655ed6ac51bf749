// This file is compiled with -frounding-math and -ffp-contract=off (see the
// root CMakeLists.txt): ResizeImage changes the rounding mode at run time, and
// the compiler must neither fold nor fuse its arithmetic across that change.
#include "core/Resampler.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace fenmap::Resampler {
namespace {

// Rounds every floating-point operation toward negative infinity while it
// exists and restores the previous mode afterwards.
class RoundingDownward {
  public:
    RoundingDownward() : previous_(std::fegetround()) { std::fesetround(FE_DOWNWARD); }
    ~RoundingDownward() { std::fesetround(previous_); }
    RoundingDownward(const RoundingDownward&) = delete;
    RoundingDownward& operator=(const RoundingDownward&) = delete;

  private:
    int previous_;
};

inline double Channel(uint32_t pixel, int shift) {
    return static_cast<double>((pixel >> shift) & 0xFF);
}

// Bilinear mix of A (xi, yi), B (xi + 1, yi), C (xi, yi + 1) and D (xi + 1,
// yi + 1) with gx = 1 - fx and gy = 1 - fy, channel by channel.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, double fx, double gx, double fy,
                    double gy) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double top = Channel(a, shift) * gx + Channel(b, shift) * fx;
        const double bottom = Channel(c, shift) * gx + Channel(d, shift) * fx;
        const double v = top * gy + bottom * fy;
        result |= static_cast<uint32_t>(std::floor(v)) << shift;
    }
    return result;
}

// One destination row. top is source row yi, bottom row yi + 1 or null in an
// edge row (its pixels then count as 0 and are not read).
void ResizeRow(uint32_t* out, int32_t destinationWidth, const uint32_t* top, const uint32_t* bottom,
               int32_t sourceWidth, float xStep, double fy) {
    const double gy = 1.0 - fy;
    double sx = 0.0;
    int32_t column = 0;
    // Interior columns: both neighbours to the right exist. Positions only
    // grow, so once a column is an edge column all later ones are too.
    for (; column < destinationWidth; ++column, sx = sx + xStep) {
        const double floorX = std::floor(sx);
        const int32_t xi = static_cast<int32_t>(floorX);
        if (xi + 1 >= sourceWidth) {
            break;
        }
        const double fx = sx - floorX;
        const double gx = 1.0 - fx;
        if (bottom != nullptr) {
            out[column] = Mix(top[xi], top[xi + 1], bottom[xi], bottom[xi + 1], fx, gx, fy, gy);
        } else {
            out[column] = Mix(top[xi], top[xi + 1], 0, 0, fx, gx, fy, gy);
        }
    }
    // Edge columns: the right-hand neighbours count as 0.
    for (; column < destinationWidth; ++column, sx = sx + xStep) {
        const double floorX = std::floor(sx);
        if (floorX >= sourceWidth) {
            out[column] = 0;
            continue;
        }
        const int32_t xi = static_cast<int32_t>(floorX);
        const double fx = sx - floorX;
        const double gx = 1.0 - fx;
        out[column] = Mix(top[xi], 0, bottom != nullptr ? bottom[xi] : 0, 0, fx, gx, fy, gy);
    }
}

}  // namespace

void ResizeImage(int32_t destinationWidth, int32_t destinationHeight, uint32_t* destinationPixels,
                 int32_t sourceWidth, int32_t sourceHeight, const uint32_t* sourcePixels) {
    if (destinationWidth < 1 || destinationHeight < 1 || sourceWidth < 1 || sourceHeight < 1) {
        return;
    }
    if (destinationWidth == sourceWidth && destinationHeight == sourceHeight) {
        std::memcpy(destinationPixels, sourcePixels,
                    static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight) *
                        sizeof(uint32_t));
        return;
    }

    RoundingDownward rounding;
    const float xStep = static_cast<float>(sourceWidth) / static_cast<float>(destinationWidth);
    const float yStep = static_cast<float>(sourceHeight) / static_cast<float>(destinationHeight);
    float sy = 0.0f;
    uint32_t* out = destinationPixels;
    for (int32_t row = 0; row < destinationHeight;
         ++row, sy = sy + yStep, out += destinationWidth) {
        const float floorY = std::floor(sy);
        if (floorY >= sourceHeight) {
            std::fill(out, out + destinationWidth, 0u);
            continue;
        }
        const int32_t yi = static_cast<int32_t>(floorY);
        const double fy = static_cast<double>(sy - floorY);
        const uint32_t* top = sourcePixels + static_cast<std::ptrdiff_t>(yi) * sourceWidth;
        const uint32_t* bottom = yi + 1 < sourceHeight ? top + sourceWidth : nullptr;
        ResizeRow(out, destinationWidth, top, bottom, sourceWidth, xStep, fy);
    }
}

void ResizeImage(PixelSurface& destination, const PixelSurface& source) {
    ResizeImage(destination.width, destination.height, destination.pixels, source.width,
                source.height, source.pixels);
}

void BlitImage(int32_t destinationWidth, int32_t destinationHeight, uint32_t* destinationPixels,
               int32_t sourceWidth, int32_t sourceHeight, const uint32_t* sourcePixels, int32_t x,
               int32_t y, float transparency) {
    if (transparency == 1.0f) {
        return;
    }
    if (sourceWidth < 1 || sourceHeight < 1 || destinationWidth < 1 || destinationHeight < 1) {
        return;
    }
    // 64-bit sums: a position near the 32-bit limits must not wrap around.
    const int64_t right = int64_t{x} + sourceWidth;
    const int64_t bottom = int64_t{y} + sourceHeight;
    if (x >= destinationWidth || right <= 0 || y >= destinationHeight || bottom <= 0) {
        return;
    }
    const int32_t firstRow = std::max(0, -y);
    const int32_t endRow = bottom >= destinationHeight ? destinationHeight - y : sourceHeight;
    const int32_t firstColumn = std::max(0, -x);
    const int32_t endColumn = right >= destinationWidth ? destinationWidth - x : sourceWidth;

    const float keep = 1.0f - transparency;
    const double sourceWeight = keep;
    const double destinationWeight = transparency;
    const int32_t count = endColumn - firstColumn;
    for (int32_t row = firstRow; row < endRow; ++row) {
        // First visible pixel of the row in both arrays.
        const uint32_t* in =
            sourcePixels + static_cast<std::ptrdiff_t>(row) * sourceWidth + firstColumn;
        uint32_t* out = destinationPixels +
                        (static_cast<std::ptrdiff_t>(y) + row) * destinationWidth +
                        (static_cast<std::ptrdiff_t>(x) + firstColumn);
        if (transparency == 0.0f) {
            std::copy(in, in + count, out);
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            uint32_t blended = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const double v = Channel(in[i], shift) * sourceWeight +
                                 Channel(out[i], shift) * destinationWeight;
                blended |= static_cast<uint32_t>(std::trunc(v)) << shift;
            }
            out[i] = blended;
        }
    }
}

void BlitImage(int32_t destinationWidth, int32_t destinationHeight, uint32_t* destinationPixels,
               int32_t sourceWidth, int32_t sourceHeight, const uint32_t* sourcePixels, int32_t x,
               int32_t y) {
    BlitImage(destinationWidth, destinationHeight, destinationPixels, sourceWidth, sourceHeight,
              sourcePixels, x, y, 0.0f);
}

void BlitImage(PixelSurface& destination, const PixelSurface& source, int32_t x, int32_t y,
               float transparency) {
    BlitImage(destination.width, destination.height, destination.pixels, source.width,
              source.height, source.pixels, x, y, transparency);
}

}  // namespace fenmap::Resampler
