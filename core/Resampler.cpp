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

// Source rows interpolated across to the destination columns: for column c,
// A x (1 - fx) + B x fx of each channel, exactly the first half of the
// bilinear mix. Every destination row mixes two of them, and consecutive
// destination rows mostly share their rows, so the two rows in use are kept.
class InterpolatedRows {
  public:
    InterpolatedRows(const Columns& columns, const uint32_t* source, int32_t sourceWidth,
                     int32_t destinationWidth)
        : columns_(columns), source_(source), sourceWidth_(sourceWidth) {
        for (Slot& slot : slots_) {
            slot.blueGreen.resize(static_cast<size_t>(destinationWidth));
            slot.red.resize(static_cast<size_t>(destinationWidth));
        }
    }

    // Row r of the source, or the row of black pixels below the last one
    // (r = -1), whose neighbours count as 0.
    struct Slot {
        int32_t row = -2;
        std::vector<Pair> blueGreen;
        std::vector<double> red;
    };
    const Slot& Row(int32_t row, int32_t keep) {
        for (Slot& slot : slots_) {
            if (slot.row == row) {
                return slot;
            }
        }
        Slot& slot = slots_[0].row == keep ? slots_[1] : slots_[0];
        Fill(slot, row);
        return slot;
    }

  private:
    void Fill(Slot& slot, int32_t row) {
        slot.row = row;
        const uint32_t* pixels =
            row >= 0 ? source_ + static_cast<std::ptrdiff_t>(row) * sourceWidth_ : nullptr;
        for (int32_t column = 0; column < columns_.zeroFrom; ++column) {
            const size_t c = static_cast<size_t>(column);
            const int32_t xi = columns_.xi[c];
            const uint32_t a = pixels != nullptr ? pixels[xi] : 0;
            const uint32_t b =
                pixels != nullptr && column < columns_.interiorEnd ? pixels[xi + 1] : 0;
            const double fx = columns_.fx[c];
            const double gx = columns_.gx[c];
            slot.blueGreen[c] = BlueGreen(a) * gx + BlueGreen(b) * fx;
            slot.red[c] = Channel(a, 16) * gx + Channel(b, 16) * fx;
        }
    }

    const Columns& columns_;
    const uint32_t* source_;
    int32_t sourceWidth_;
    Slot slots_[2];
};

// One destination row from its two interpolated source rows, mixed down with
// fy: top x (1 - fy) + bottom x fy.
void ResizeRow(uint32_t* out, int32_t destinationWidth, const InterpolatedRows::Slot& top,
               const InterpolatedRows::Slot& bottom, const Columns& columns, double fy) {
    const double gy = 1.0 - fy;
    for (int32_t column = 0; column < columns.zeroFrom; ++column) {
        const size_t c = static_cast<size_t>(column);
        const Pair v = top.blueGreen[c] * gy + bottom.blueGreen[c] * fy;
        const double red = top.red[c] * gy + bottom.red[c] * fy;
        out[column] = Floor(v[0]) | Floor(v[1]) << 8 | Floor(red) << 16;
    }
    std::fill(out + columns.zeroFrom, out + destinationWidth, 0u);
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
    InterpolatedRows rows(columns, sourcePixels, sourceWidth, destinationWidth);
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
        // In an edge row the row below counts as black.
        const int32_t below = yi + 1 < sourceHeight ? yi + 1 : -1;
        const InterpolatedRows::Slot& top = rows.Row(yi, below);
        const InterpolatedRows::Slot& bottom = rows.Row(below, yi);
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
