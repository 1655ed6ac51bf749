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

#include <emmintrin.h>
#include <immintrin.h>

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

// Where every destination column and row samples the source, with its
// weights, for one pair of sizes. Worked out once under downward rounding
// and kept for the next resizes of the same sizes.
//
// Column c mixes source columns xa[c] and xa[c] + 1 as A x gx[c] + B x fx[c]
// with gx = 1 - fx; columns from interiorEnd on are edge columns, whose right
// neighbour counts as black, and columns from zeroFrom on lie past the source
// and are 0. Row r mixes source rows ya[r] and ya[r] + 1 as top x gy[r] +
// bottom x fy[r]; for an edge row below[r] is false and the bottom row counts
// as black; rows with inside[r] false lie past the source and are 0.
struct Plan {
    int32_t destinationWidth = 0;
    int32_t destinationHeight = 0;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    std::vector<int32_t> xa;
    std::vector<double> fx;
    std::vector<double> gx;
    int32_t interiorEnd = 0;
    int32_t zeroFrom = 0;
    std::vector<int32_t> ya;
    std::vector<double> fy;
    std::vector<double> gy;
    std::vector<uint8_t> below;
    std::vector<uint8_t> inside;

    bool Matches(int32_t dw, int32_t dh, int32_t sw, int32_t sh) const {
        return destinationWidth == dw && destinationHeight == dh && sourceWidth == sw &&
               sourceHeight == sh;
    }
};

// Must run with the rounding mode set downward.
void MakePlan(Plan& plan, int32_t dw, int32_t dh, int32_t sw, int32_t sh) {
    plan.destinationWidth = dw;
    plan.destinationHeight = dh;
    plan.sourceWidth = sw;
    plan.sourceHeight = sh;
    const float xStep = static_cast<float>(sw) / static_cast<float>(dw);
    const float yStep = static_cast<float>(sh) / static_cast<float>(dh);
    const size_t width = static_cast<size_t>(dw);
    plan.xa.assign(width, 0);
    plan.fx.assign(width, 0.0);
    plan.gx.assign(width, 0.0);
    plan.interiorEnd = dw;
    plan.zeroFrom = dw;
    double sx = 0.0;
    for (int32_t column = 0; column < dw; ++column, sx = sx + xStep) {
        const double floorX = std::floor(sx);
        if (floorX >= sw) {
            // Positions only grow: every later column lies past the source too.
            plan.zeroFrom = column;
            plan.interiorEnd = std::min(plan.interiorEnd, column);
            break;
        }
        const int32_t xi = static_cast<int32_t>(floorX);
        if (xi + 1 >= sw) {
            plan.interiorEnd = std::min(plan.interiorEnd, column);
        }
        const size_t c = static_cast<size_t>(column);
        plan.xa[c] = xi;
        plan.fx[c] = sx - floorX;
        plan.gx[c] = 1.0 - (sx - floorX);
    }
    const size_t height = static_cast<size_t>(dh);
    plan.ya.assign(height, 0);
    plan.fy.assign(height, 0.0);
    plan.gy.assign(height, 0.0);
    plan.below.assign(height, 0);
    plan.inside.assign(height, 0);
    float sy = 0.0f;
    for (int32_t row = 0; row < dh; ++row, sy = sy + yStep) {
        const float floorY = std::floor(sy);
        if (floorY >= sh) {
            break;
        }
        const size_t r = static_cast<size_t>(row);
        const int32_t yi = static_cast<int32_t>(floorY);
        plan.ya[r] = yi;
        plan.fy[r] = static_cast<double>(sy - floorY);
        plan.gy[r] = 1.0 - plan.fy[r];
        plan.below[r] = yi + 1 < sh ? 1 : 0;
        plan.inside[r] = 1;
    }
}

// The plans of the last few size pairs: a page typically scales two or three
// pictures of fixed sizes over and over. The program has one thread; each
// thread has its own plans anyway.
constexpr size_t kPlans = 4;
struct PlanCache {
    Plan plans[kPlans];
    size_t next = 0;
};

const Plan& PlanFor(int32_t dw, int32_t dh, int32_t sw, int32_t sh) {
    thread_local PlanCache cache;
    for (const Plan& plan : cache.plans) {
        if (plan.Matches(dw, dh, sw, sh)) {
            return plan;
        }
    }
    Plan& plan = cache.plans[cache.next];
    cache.next = (cache.next + 1) % kPlans;
    MakePlan(plan, dw, dh, sw, sh);
    return plan;
}

// A source row interpolated across to the destination columns: per column
// four doubles, blue, green, red and 0, each A x gx + B x fx -- the first
// half of the bilinear mix. The black row below the last counts as all 0.
//
// Two forms: two SSE2 lanes (the baseline) and four AVX2 lanes, picked at run
// time. Both do the same IEEE operations in the same order, so they give the
// same bits.

inline __m128i Bytes(uint32_t pixel) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel & 0xFFFFFF)), zero), zero);
}

void InterpolateRowSse2(double* out, const uint32_t* pixels, const Plan& plan, int32_t first,
                        int32_t end) {
    const int32_t interiorEnd = std::min(plan.interiorEnd, end);
    const int32_t zeroFrom = std::min(plan.zeroFrom, end);
    int32_t column = first;
    for (; column < interiorEnd; ++column) {
        const size_t c = static_cast<size_t>(column);
        const __m128i a = Bytes(pixels[plan.xa[c]]);
        const __m128i b = Bytes(pixels[plan.xa[c] + 1]);
        const __m128d gx = _mm_set1_pd(plan.gx[c]);
        const __m128d fx = _mm_set1_pd(plan.fx[c]);
        const __m128d aLow = _mm_cvtepi32_pd(a);
        const __m128d aHigh = _mm_cvtepi32_pd(_mm_shuffle_epi32(a, 0x0E));
        const __m128d bLow = _mm_cvtepi32_pd(b);
        const __m128d bHigh = _mm_cvtepi32_pd(_mm_shuffle_epi32(b, 0x0E));
        _mm_storeu_pd(out + 4 * c, _mm_add_pd(_mm_mul_pd(aLow, gx), _mm_mul_pd(bLow, fx)));
        _mm_storeu_pd(out + 4 * c + 2, _mm_add_pd(_mm_mul_pd(aHigh, gx), _mm_mul_pd(bHigh, fx)));
    }
    // Edge columns: the right neighbour is black, and A x gx + 0 x fx is
    // worked out just the same.
    for (; column < zeroFrom; ++column) {
        const size_t c = static_cast<size_t>(column);
        const __m128i a = Bytes(pixels[plan.xa[c]]);
        const __m128d gx = _mm_set1_pd(plan.gx[c]);
        const __m128d fx = _mm_set1_pd(plan.fx[c]);
        const __m128d zero = _mm_setzero_pd();
        const __m128d aLow = _mm_cvtepi32_pd(a);
        const __m128d aHigh = _mm_cvtepi32_pd(_mm_shuffle_epi32(a, 0x0E));
        _mm_storeu_pd(out + 4 * c, _mm_add_pd(_mm_mul_pd(aLow, gx), _mm_mul_pd(zero, fx)));
        _mm_storeu_pd(out + 4 * c + 2, _mm_add_pd(_mm_mul_pd(aHigh, gx), _mm_mul_pd(zero, fx)));
    }
}

// One destination row from two interpolated rows: top x gy + bottom x fy,
// each channel floored; columns past the source are 0.
void MixRowSse2(uint32_t* out, const double* top, const double* bottom, double fyValue,
                double gyValue, const Plan& plan, int32_t first, int32_t end) {
    const int32_t zeroFrom = std::min(plan.zeroFrom, end);
    const __m128d fy = _mm_set1_pd(fyValue);
    const __m128d gy = _mm_set1_pd(gyValue);
    int32_t column = first;
    for (; column < zeroFrom; ++column) {
        const size_t c = static_cast<size_t>(column);
        const __m128d low = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(top + 4 * c), gy),
                                       _mm_mul_pd(_mm_loadu_pd(bottom + 4 * c), fy));
        const __m128d high = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(top + 4 * c + 2), gy),
                                        _mm_mul_pd(_mm_loadu_pd(bottom + 4 * c + 2), fy));
        // The values lie in 0 to 255: truncation is the floor, and packing
        // cannot saturate.
        const __m128i channels = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
        const __m128i words = _mm_packs_epi32(channels, channels);
        out[column] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
    for (; column < end; ++column) {
        out[column] = 0;
    }
}

__attribute__((target("avx2"))) inline __m256d ChannelsAvx2(uint32_t pixel) {
    return _mm256_cvtepi32_pd(
        _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(pixel & 0xFFFFFF))));
}

// converted holds room for four doubles per source column: when the
// destination columns outnumber half the source columns they read, each
// source pixel is converted once into it instead of once per use.
__attribute__((target("avx2"))) void InterpolateRowAvx2(double* __restrict out,
                                                        const uint32_t* __restrict pixels,
                                                        const Plan& plan, int32_t first,
                                                        int32_t end, double* __restrict converted) {
    const int32_t interiorEnd = std::min(plan.interiorEnd, end);
    const int32_t zeroFrom = std::min(plan.zeroFrom, end);
    const int32_t* __restrict xa = plan.xa.data();
    const double* __restrict fxs = plan.fx.data();
    const double* __restrict gxs = plan.gx.data();
    int32_t column = first;
    if (first < interiorEnd) {
        const int32_t lowest = xa[first];
        const int32_t highest = xa[interiorEnd - 1] + 1;
        if (2 * (interiorEnd - first) >= highest - lowest + 1) {
            for (int32_t x = lowest; x <= highest; ++x) {
                _mm256_storeu_pd(converted + 4 * static_cast<size_t>(x), ChannelsAvx2(pixels[x]));
            }
            for (; column < interiorEnd; ++column) {
                const size_t xi = static_cast<size_t>(xa[column]);
                const __m256d a = _mm256_loadu_pd(converted + 4 * xi);
                const __m256d b = _mm256_loadu_pd(converted + 4 * xi + 4);
                const __m256d gx = _mm256_broadcast_sd(gxs + column);
                const __m256d fx = _mm256_broadcast_sd(fxs + column);
                _mm256_storeu_pd(out + 4 * static_cast<size_t>(column),
                                 _mm256_add_pd(_mm256_mul_pd(a, gx), _mm256_mul_pd(b, fx)));
            }
        }
    }
    for (; column < interiorEnd; ++column) {
        const int32_t xi = xa[column];
        const __m256d a = ChannelsAvx2(pixels[xi]);
        const __m256d b = ChannelsAvx2(pixels[xi + 1]);
        const __m256d gx = _mm256_broadcast_sd(gxs + column);
        const __m256d fx = _mm256_broadcast_sd(fxs + column);
        _mm256_storeu_pd(out + 4 * static_cast<size_t>(column),
                         _mm256_add_pd(_mm256_mul_pd(a, gx), _mm256_mul_pd(b, fx)));
    }
    // Edge columns: the right neighbour is black, and A x gx + 0 x fx is
    // worked out just the same.
    for (; column < zeroFrom; ++column) {
        const __m256d a = ChannelsAvx2(pixels[xa[column]]);
        const __m256d gx = _mm256_broadcast_sd(gxs + column);
        const __m256d fx = _mm256_broadcast_sd(fxs + column);
        _mm256_storeu_pd(
            out + 4 * static_cast<size_t>(column),
            _mm256_add_pd(_mm256_mul_pd(a, gx), _mm256_mul_pd(_mm256_setzero_pd(), fx)));
    }
}

__attribute__((target("avx2"))) void MixRowAvx2(uint32_t* out, const double* top,
                                                const double* bottom, double fyValue,
                                                double gyValue, const Plan& plan, int32_t first,
                                                int32_t end) {
    const int32_t zeroFrom = std::min(plan.zeroFrom, end);
    const __m256d fy = _mm256_set1_pd(fyValue);
    const __m256d gy = _mm256_set1_pd(gyValue);
    int32_t column = first;
    // Two pixels at a time, then the odd one.
    for (; column + 1 < zeroFrom; column += 2) {
        const size_t c = static_cast<size_t>(column);
        const __m256d v0 = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(top + 4 * c), gy),
                                         _mm256_mul_pd(_mm256_loadu_pd(bottom + 4 * c), fy));
        const __m256d v1 = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(top + 4 * c + 4), gy),
                                         _mm256_mul_pd(_mm256_loadu_pd(bottom + 4 * c + 4), fy));
        const __m128i words = _mm_packs_epi32(_mm256_cvttpd_epi32(v0), _mm256_cvttpd_epi32(v1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + column), _mm_packus_epi16(words, words));
    }
    for (; column < zeroFrom; ++column) {
        const size_t c = static_cast<size_t>(column);
        const __m256d v = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(top + 4 * c), gy),
                                        _mm256_mul_pd(_mm256_loadu_pd(bottom + 4 * c), fy));
        const __m128i channels = _mm256_cvttpd_epi32(v);
        const __m128i words = _mm_packs_epi32(channels, channels);
        out[column] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
    for (; column < end; ++column) {
        out[column] = 0;
    }
}

// Two pixels per eight-lane vector, where the processor has AVX-512.
__attribute__((target("avx512f,avx512bw,avx512vl,avx2"))) void MixRowAvx512(
    uint32_t* out, const double* top, const double* bottom, double fyValue, double gyValue,
    const Plan& plan, int32_t first, int32_t end) {
    const int32_t zeroFrom = std::min(plan.zeroFrom, end);
    const __m512d fy = _mm512_set1_pd(fyValue);
    const __m512d gy = _mm512_set1_pd(gyValue);
    int32_t column = first;
    for (; column + 3 < zeroFrom; column += 4) {
        const size_t c = static_cast<size_t>(column);
        const __m512d v0 = _mm512_add_pd(_mm512_mul_pd(_mm512_loadu_pd(top + 4 * c), gy),
                                         _mm512_mul_pd(_mm512_loadu_pd(bottom + 4 * c), fy));
        const __m512d v1 = _mm512_add_pd(_mm512_mul_pd(_mm512_loadu_pd(top + 4 * c + 8), gy),
                                         _mm512_mul_pd(_mm512_loadu_pd(bottom + 4 * c + 8), fy));
        // Eight channel values 0 to 255 each, two pixels of four bytes.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + column),
                         _mm256_maskz_cvtepi32_epi8(0xFF, _mm512_maskz_cvttpd_epi32(0xFF, v0)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + column + 2),
                         _mm256_maskz_cvtepi32_epi8(0xFF, _mm512_maskz_cvttpd_epi32(0xFF, v1)));
    }
    for (; column < zeroFrom; ++column) {
        const size_t c = static_cast<size_t>(column);
        const __m256d v =
            _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(top + 4 * c), _mm256_set1_pd(gyValue)),
                          _mm256_mul_pd(_mm256_loadu_pd(bottom + 4 * c), _mm256_set1_pd(fyValue)));
        const __m128i channels = _mm256_cvttpd_epi32(v);
        const __m128i words = _mm_packs_epi32(channels, channels);
        out[column] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
    for (; column < end; ++column) {
        out[column] = 0;
    }
}

int32_t laneLimit = 8;

bool UseAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && laneLimit >= 4;
}

bool UseAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl");
    return has && UseAvx2() && laneLimit >= 8;
}

// Work rows of the interpolated source rows, kept between calls so that a
// resize allocates nothing once the sizes have been seen. Slot 2 is the black
// row below the last source row.
struct WorkRows {
    std::vector<double> slots[3];
    std::vector<double> converted;
    int32_t rows[2] = {-1, -1};
};

// Fills rows [firstRow, endRow) and columns [firstColumn, endColumn) of the
// destination; every destination pixel depends only on its own sampling
// position, so any part is worked out exactly as in the whole picture.
void ResizePart(const Plan& plan, uint32_t* destination, const uint32_t* source, int32_t firstRow,
                int32_t endRow, int32_t firstColumn, int32_t endColumn) {
    thread_local WorkRows work;
    const size_t doubles = 4 * static_cast<size_t>(plan.destinationWidth);
    for (std::vector<double>& slot : work.slots) {
        if (slot.size() < doubles) {
            slot.assign(doubles, 0.0);
        }
    }
    if (work.converted.size() < 4 * static_cast<size_t>(plan.sourceWidth)) {
        work.converted.assign(4 * static_cast<size_t>(plan.sourceWidth), 0.0);
    }
    // The black row: all its values are 0 (the first column part as well).
    std::fill(work.slots[2].begin() + 4 * firstColumn, work.slots[2].begin() + 4 * endColumn, 0.0);
    work.rows[0] = work.rows[1] = -1;
    const bool avx2 = UseAvx2();
    const bool avx512 = UseAvx512();
    auto interpolated = [&](int32_t row, int32_t keep) -> const double* {
        for (size_t s = 0; s < 2; ++s) {
            if (work.rows[s] == row) {
                return work.slots[s].data();
            }
        }
        const size_t s = work.rows[0] == keep ? 1 : 0;
        work.rows[s] = row;
        const uint32_t* pixels = source + static_cast<std::ptrdiff_t>(row) * plan.sourceWidth;
        if (avx2) {
            InterpolateRowAvx2(work.slots[s].data(), pixels, plan, firstColumn, endColumn,
                               work.converted.data());
        } else {
            InterpolateRowSse2(work.slots[s].data(), pixels, plan, firstColumn, endColumn);
        }
        return work.slots[s].data();
    };
    const size_t stride = static_cast<size_t>(plan.destinationWidth);
    for (int32_t row = firstRow; row < endRow; ++row) {
        const size_t r = static_cast<size_t>(row);
        uint32_t* out = destination + r * stride;
        if (plan.inside[r] == 0) {
            std::fill(out + firstColumn, out + endColumn, 0u);
            continue;
        }
        const int32_t yi = plan.ya[r];
        const double* top = interpolated(yi, plan.below[r] != 0 ? yi + 1 : -1);
        const double* bottom = plan.below[r] != 0 ? interpolated(yi + 1, yi) : work.slots[2].data();
        if (avx512) {
            MixRowAvx512(out, top, bottom, plan.fy[r], plan.gy[r], plan, firstColumn, endColumn);
        } else if (avx2) {
            MixRowAvx2(out, top, bottom, plan.fy[r], plan.gy[r], plan, firstColumn, endColumn);
        } else {
            MixRowSse2(out, top, bottom, plan.fy[r], plan.gy[r], plan, firstColumn, endColumn);
        }
    }
}

bool SizesValid(int32_t dw, int32_t dh, int32_t sw, int32_t sh) {
    return dw >= 1 && dh >= 1 && sw >= 1 && sh >= 1;
}

}  // namespace

void ResizeImage(int32_t destinationWidth, int32_t destinationHeight, uint32_t* destinationPixels,
                 int32_t sourceWidth, int32_t sourceHeight, const uint32_t* sourcePixels) {
    ResizeImagePart(destinationWidth, destinationHeight, destinationPixels, sourceWidth,
                    sourceHeight, sourcePixels, Area{0, 0, destinationWidth, destinationHeight});
}

void ResizeImagePart(int32_t destinationWidth, int32_t destinationHeight,
                     uint32_t* destinationPixels, int32_t sourceWidth, int32_t sourceHeight,
                     const uint32_t* sourcePixels, const Area& part) {
    int32_t left = part.left;
    int32_t top = part.top;
    int32_t right = part.right;
    int32_t bottom = part.bottom;
    if (!SizesValid(destinationWidth, destinationHeight, sourceWidth, sourceHeight)) {
        return;
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, destinationWidth);
    bottom = std::min(bottom, destinationHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    if (destinationWidth == sourceWidth && destinationHeight == sourceHeight) {
        for (int32_t row = top; row < bottom; ++row) {
            const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(row) * sourceWidth + left;
            std::memcpy(destinationPixels + start, sourcePixels + start,
                        static_cast<size_t>(right - left) * sizeof(uint32_t));
        }
        return;
    }
    RoundingDownward rounding;
    const Plan& plan = PlanFor(destinationWidth, destinationHeight, sourceWidth, sourceHeight);
    ResizePart(plan, destinationPixels, sourcePixels, top, bottom, left, right);
}

namespace {

// The destination range [firstOut, endOut) of the positions whose samples
// read a source index in [first, end): position p reads index[p] and, when
// it has a neighbour, index[p] + 1. Positions only grow, so it is one range.
void Reach(const std::vector<int32_t>& index, int32_t count, int32_t first, int32_t end,
           int32_t& firstOut, int32_t& endOut) {
    firstOut = 0;
    endOut = 0;
    int32_t lo = count;
    int32_t hi = 0;
    for (int32_t p = 0; p < count; ++p) {
        const int32_t i = index[static_cast<size_t>(p)];
        if (i + 1 >= first && i < end) {
            lo = std::min(lo, p);
            hi = p + 1;
        }
    }
    if (lo < hi) {
        firstOut = lo;
        endOut = hi;
    }
}

}  // namespace

Area ResizedArea(int32_t destinationWidth, int32_t destinationHeight, int32_t sourceWidth,
                 int32_t sourceHeight, const Area& changed) {
    Area area;
    if (!SizesValid(destinationWidth, destinationHeight, sourceWidth, sourceHeight) ||
        changed.left >= changed.right || changed.top >= changed.bottom) {
        return area;
    }
    if (destinationWidth == sourceWidth && destinationHeight == sourceHeight) {
        area.left = std::max(changed.left, 0);
        area.top = std::max(changed.top, 0);
        area.right = std::min(changed.right, destinationWidth);
        area.bottom = std::min(changed.bottom, destinationHeight);
        return area.left < area.right && area.top < area.bottom ? area : Area{};
    }
    RoundingDownward rounding;
    const Plan& plan = PlanFor(destinationWidth, destinationHeight, sourceWidth, sourceHeight);
    int32_t rowsInside = 0;
    while (rowsInside < destinationHeight && plan.inside[static_cast<size_t>(rowsInside)] != 0) {
        ++rowsInside;
    }
    Reach(plan.xa, plan.zeroFrom, changed.left, changed.right, area.left, area.right);
    Reach(plan.ya, rowsInside, changed.top, changed.bottom, area.top, area.bottom);
    return area.left < area.right && area.top < area.bottom ? area : Area{};
}

std::vector<uint8_t> RowsRead(int32_t destinationWidth, int32_t destinationHeight,
                              int32_t sourceWidth, int32_t sourceHeight) {
    if (!SizesValid(destinationWidth, destinationHeight, sourceWidth, sourceHeight)) {
        return std::vector<uint8_t>(static_cast<size_t>(std::max(sourceHeight, 0)), 0);
    }
    std::vector<uint8_t> rows(static_cast<size_t>(sourceHeight), 0);
    if (destinationWidth == sourceWidth && destinationHeight == sourceHeight) {
        std::fill(rows.begin(), rows.end(), 1);
        return rows;
    }
    RoundingDownward rounding;
    const Plan& plan = PlanFor(destinationWidth, destinationHeight, sourceWidth, sourceHeight);
    for (size_t r = 0; r < static_cast<size_t>(destinationHeight) && plan.inside[r] != 0; ++r) {
        const auto top = static_cast<size_t>(plan.ya[r]);
        rows[top] = 1;
        if (plan.below[r] != 0) {
            rows[top + 1] = 1;
        }
    }
    return rows;
}

int32_t LimitVectorLanes(int32_t lanes) {
    const int32_t previous = laneLimit;
    laneLimit = lanes;
    return previous;
}

void ResizeImage(PixelSurface& destination, const PixelSurface& source) {
    ResizeImage(destination.width, destination.height, destination.pixels, source.width,
                source.height, source.pixels);
}

void ResizeImagePart(PixelSurface& destination, const PixelSurface& source, const Area& part) {
    ResizeImagePart(destination.width, destination.height, destination.pixels, source.width,
                    source.height, source.pixels, part);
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
