// This file is compiled with -frounding-math and -ffp-contract=off (see the
// root CMakeLists.txt): ResizeImage changes the rounding mode at run time, and
// the compiler must neither fold nor fuse its arithmetic across that change.
#include "core/Resampler.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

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

// The byte of a non-negative channel value rounded down: truncation equals
// the floor there, and the conversion truncates whatever the rounding mode.
inline uint32_t Floor(double v) {
    return static_cast<uint32_t>(v);
}

// Bilinear mix of A (xi, yi), B (xi + 1, yi), C (xi, yi + 1) and D (xi + 1,
// yi + 1) with gx = 1 - fx and gy = 1 - fy, channel by channel.
// Blue and green of a pixel side by side, for two-lane arithmetic.
typedef double Pair __attribute__((vector_size(16)));

inline Pair BlueGreen(uint32_t pixel) {
    return Pair{static_cast<double>(pixel & 0xFF), static_cast<double>((pixel >> 8) & 0xFF)};
}

inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, double fx, double gx, double fy,
                    double gy) {
    // Every channel goes through the same operations in the same order; blue
    // and green share the lanes of one pair (the rounding mode applies to
    // both lanes alike).
    const Pair top = BlueGreen(a) * gx + BlueGreen(b) * fx;
    const Pair bottom = BlueGreen(c) * gx + BlueGreen(d) * fx;
    const Pair v = top * gy + bottom * fy;
    const double topRed = Channel(a, 16) * gx + Channel(b, 16) * fx;
    const double bottomRed = Channel(c, 16) * gx + Channel(d, 16) * fx;
    return Floor(v[0]) | Floor(v[1]) << 8 | Floor(topRed * gy + bottomRed * fy) << 16;
}

// The sampling positions of the destination columns. They are the same in
// every row, so they are worked out once per resize.
struct Columns {
    std::vector<int32_t> xi;
    std::vector<double> fx;
    std::vector<double> gx;
    // Columns before interiorEnd have both right-hand neighbours; from
    // zeroFrom on the position lies past the source and the pixel is 0.
    int32_t interiorEnd = 0;
    int32_t zeroFrom = 0;
};

Columns SampleColumns(int32_t destinationWidth, int32_t sourceWidth, float xStep) {
    Columns columns;
    columns.xi.resize(static_cast<size_t>(destinationWidth));
    columns.fx.resize(static_cast<size_t>(destinationWidth));
    columns.gx.resize(static_cast<size_t>(destinationWidth));
    columns.interiorEnd = destinationWidth;
    columns.zeroFrom = destinationWidth;
    double sx = 0.0;
    for (int32_t column = 0; column < destinationWidth; ++column, sx = sx + xStep) {
        const double floorX = std::floor(sx);
        if (floorX >= sourceWidth) {
            // Positions only grow: every later column lies past the source too.
            columns.zeroFrom = column;
            columns.interiorEnd = std::min(columns.interiorEnd, column);
            break;
        }
        const int32_t xi = static_cast<int32_t>(floorX);
        if (xi + 1 >= sourceWidth) {
            columns.interiorEnd = std::min(columns.interiorEnd, column);
        }
        columns.xi[static_cast<size_t>(column)] = xi;
        columns.fx[static_cast<size_t>(column)] = sx - floorX;
        columns.gx[static_cast<size_t>(column)] = 1.0 - (sx - floorX);
    }
    return columns;
}

// One destination row. top is source row yi, bottom row yi + 1 or null in an
// edge row (its pixels then count as 0 and are not read).
void ResizeRow(uint32_t* out, int32_t destinationWidth, const uint32_t* top, const uint32_t* bottom,
               const Columns& columns, double fy) {
    const double gy = 1.0 - fy;
    int32_t column = 0;
    if (bottom != nullptr) {
        for (; column < columns.interiorEnd; ++column) {
            const int32_t xi = columns.xi[static_cast<size_t>(column)];
            out[column] = Mix(top[xi], top[xi + 1], bottom[xi], bottom[xi + 1],
                              columns.fx[static_cast<size_t>(column)],
                              columns.gx[static_cast<size_t>(column)], fy, gy);
        }
    } else {
        for (; column < columns.interiorEnd; ++column) {
            const int32_t xi = columns.xi[static_cast<size_t>(column)];
            out[column] = Mix(top[xi], top[xi + 1], 0, 0, columns.fx[static_cast<size_t>(column)],
                              columns.gx[static_cast<size_t>(column)], fy, gy);
        }
    }
    // Edge columns: the right-hand neighbours count as 0.
    for (; column < columns.zeroFrom; ++column) {
        const int32_t xi = columns.xi[static_cast<size_t>(column)];
        out[column] = Mix(top[xi], 0, bottom != nullptr ? bottom[xi] : 0, 0,
                          columns.fx[static_cast<size_t>(column)],
                          columns.gx[static_cast<size_t>(column)], fy, gy);
    }
    std::fill(out + column, out + destinationWidth, 0u);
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
    const Columns columns = SampleColumns(destinationWidth, sourceWidth, xStep);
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
        ResizeRow(out, destinationWidth, top, bottom, columns, fy);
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
                blended |= Floor(v) << shift;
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
