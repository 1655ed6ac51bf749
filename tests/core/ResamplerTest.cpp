/*
 * Checks scaling and blitting, mostly against pixels worked out here by slower, plainer means.
 * ReferenceResize scales bilinearly one pixel at a time with its arithmetic supplied by a policy:
 * Downward gives the expected picture, and Nearest serves to prove that the rounding direction
 * shows. Noise makes repeatable source pictures, and Resize runs the code under test on a
 * prefilled buffer. Downward holds only while the thread rounds to nearest, so a test that changes
 * the mode must put it back before asking for a reference. The vector lane limit outlives a call
 * and has to be restored too.
 */
#include "core/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

namespace fenmap {
namespace {

// Reference arithmetic rounding toward negative infinity, built from exact
// error terms under the default rounding mode instead of switching modes, so
// it does not share the resampler's mechanism.
struct Downward {
    // A negative error means s was rounded up, so one step down gives the largest double not above
    // the true sum; otherwise s already is that double. This needs round-to-nearest and a compiler
    // that does not simplify the terms as ordinary algebra, which would cancel them to 0.
    static double Add(double a, double b) {
        const double s = a + b;  // two-sum: a + b == s + error exactly
        const double bv = s - a;
        const double error = (a - (s - bv)) + (b - bv);
        return error < 0 ? std::nextafter(s, -std::numeric_limits<double>::infinity()) : s;
    }
    // The fused multiply-add rounds once, after the subtraction, so it yields just what the
    // rounding of p dropped. Written as a * b - p, the product could be rounded first and the
    // error would be lost.
    static double Mul(double a, double b) {
        const double p = a * b;
        const double error = std::fma(a, b, -p);  // a * b == p + error exactly
        return error < 0 ? std::nextafter(p, -std::numeric_limits<double>::infinity()) : p;
    }
    // Rounds an exactly known double down to float.
    static float ToFloat(double exact) {
        float f = static_cast<float>(exact);
        return f > exact ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
    }
    static float AddF(float a, float b) {
        return ToFloat(static_cast<double>(a) + b);  // exact for these magnitudes
    }
    static float DivF(int a, int b) {
        // For 3 / 7 the nearest float lies just above the quotient and is stepped down; for 5 / 3
        // it lies just below and is kept.
        const float q = static_cast<float>(a) / static_cast<float>(b);
        // q * b is exact in double; step down if q lies above a / b.
        return static_cast<double>(q) * b > a
                   ? std::nextafter(q, -std::numeric_limits<float>::infinity())
                   : q;
    }
};

// The same operations rounded to nearest, to show that the rounding matters.
struct Nearest {
    static double Add(double a, double b) { return a + b; }
    static double Mul(double a, double b) { return a * b; }
    static float AddF(float a, float b) { return a + b; }
    static float DivF(int a, int b) { return static_cast<float>(a) / static_cast<float>(b); }
};

// Pixel by pixel, without any interior/edge split: positions accumulate,
// missing neighbours count as 0, every channel is floored.
template <typename R>
std::vector<uint32_t> ReferenceResize(int dw, int dh, int sw, int sh,
                                      const std::vector<uint32_t>& source) {
    std::vector<uint32_t> out;
    const float xStep = R::DivF(sw, dw);
    const float yStep = R::DivF(sh, dh);
    // The row position accumulates in float, the column position below in double. Widening this
    // one could give other fractions, and so other pixels, when the step is not exact in binary.
    float sy = 0;
    for (int row = 0; row < dh; ++row, sy = R::AddF(sy, yStep)) {
        double sx = 0;
        for (int column = 0; column < dw; ++column, sx = R::Add(sx, xStep)) {
            const int xi = static_cast<int>(std::floor(sx));
            const int yi = static_cast<int>(std::floor(sy));
            // xi and yi are the integer parts, so these subtractions are exact and need no
            // directed rounding. The weights gx and gy can be inexact, so they go through R.
            const double fx = sx - xi;
            const double fy = static_cast<double>(sy) - yi;
            const double gx = R::Add(1.0, -fx);
            const double gy = R::Add(1.0, -fy);
            // Positions start at 0 and only grow, so only the right and lower bounds need a test.
            // The neighbour at xi + 1 or yi + 1 falls outside at the last column or row of the
            // source and then weighs in as black.
            auto at = [&](int x, int y) -> uint32_t {
                return x < sw && y < sh ? source[static_cast<size_t>(y) * sw + x] : 0;
            };
            uint32_t pixel = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                auto ch = [&](int x, int y) {
                    return static_cast<double>((at(x, y) >> shift) & 0xFF);
                };
                const double top = R::Add(R::Mul(ch(xi, yi), gx), R::Mul(ch(xi + 1, yi), fx));
                const double bottom =
                    R::Add(R::Mul(ch(xi, yi + 1), gx), R::Mul(ch(xi + 1, yi + 1), fx));
                const double v = R::Add(R::Mul(top, gy), R::Mul(bottom, fy));
                // With Downward the two weights of a pair add up to at most 1, so v stays within 0
                // to 255 and cannot spill into the next channel.
                pixel |= static_cast<uint32_t>(std::floor(v)) << shift;
            }
            out.push_back(pixel);
        }
    }
    return out;
}

// A linear congruential generator that wraps modulo 2^32. The seed is taken by value, so equal
// arguments give equal pictures and the caller's seed does not advance.
std::vector<uint32_t> Noise(size_t count, uint32_t seed) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = seed;  // bits 24-31 set too: they must not leak into the result
    }
    return pixels;
}

// Fills the output with a marker first, so that a pixel the resize fails to write shows up as a
// mismatch instead of a plausible 0.
std::vector<uint32_t> Resize(int dw, int dh, int sw, int sh, const std::vector<uint32_t>& source) {
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0xDEADBEEF);
    Resampler::ResizeImage(dw, dh, out.data(), sw, sh, source.data());
    return out;
}

TEST(ResamplerTest, EnlargingFadesTheLastColumnTowardBlack) {
    // The step is 2 / 4 = 0.5, giving positions 0, 0.5, 1 and 1.5. At 0.5 the low byte is 0 x 0.5
    // + 255 x 0.5 = 127.5, floored to 0x7F; at 1.5 the right neighbour is missing and counts as 0,
    // which gives 127 again.
    const std::vector<uint32_t> source = {0x000000, 0x0000FF};
    EXPECT_EQ(Resize(4, 1, 2, 1, source),
              (std::vector<uint32_t>{0x000000, 0x00007F, 0x0000FF, 0x00007F}));
}

TEST(ResamplerTest, EqualSizesCopyBitForBit) {
    // Noise sets bits 24-31, which scaling clears; getting them back shows that equal sizes are
    // copied and not resampled. The reference would not fit here, as it drops those bits.
    const std::vector<uint32_t> source = Noise(15, 7);
    EXPECT_EQ(Resize(5, 3, 5, 3, source), source);
}

TEST(ResamplerTest, MatchesARoundedDownReferenceWhenShrinkingAndEnlarging) {
    struct Case {
        int dw, dh, sw, sh;
    };
    // Steps such as 3/7 and 5/3 are not exact in binary, so the direction of
    // rounding decides where positions land.
    const Case cases[] = {{3, 2, 7, 5}, {7, 5, 3, 3},   {8, 3, 5, 4},  {3, 7, 5, 3},
                          {1, 1, 4, 4}, {20, 20, 1, 1}, {14, 9, 10, 6}};
    bool roundingMattered = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const std::vector<uint32_t> source =
            Noise(static_cast<size_t>(c.sw) * c.sh, c.dw * 31 + c.sh);
        const std::vector<uint32_t> expected =
            ReferenceResize<Downward>(c.dw, c.dh, c.sw, c.sh, source);
        EXPECT_EQ(Resize(c.dw, c.dh, c.sw, c.sh, source), expected);
        roundingMattered |= expected != ReferenceResize<Nearest>(c.dw, c.dh, c.sw, c.sh, source);
    }
    EXPECT_TRUE(roundingMattered) << "the cases do not tell downward from nearest rounding";
}

// Random sizes from 1 x 1 to 700 x 500 on both sides, through every vector
// form the processor has, against the pixel-by-pixel reference.
TEST(ResamplerTest, MatchesTheReferenceOnRandomSizesInEveryVectorForm) {
    uint32_t seed = 12345;
    // Returns 1 to limit. The low 8 bits are shifted out because the low bits of such a generator
    // repeat after short periods. Each call advances seed, so the order of the draws below fixes
    // the sizes.
    auto next = [&](int limit) {
        seed = seed * 1103515245u + 12345u;
        return 1 + static_cast<int>((seed >> 8) % static_cast<uint32_t>(limit));
    };
    const int32_t previous = Resampler::LimitVectorLanes(8);
    for (int i = 0; i < 48; ++i) {
        // Every few cases one side is tiny, a size of 1 included.
        const int dw = i % 6 == 0 ? next(3) : next(700);
        const int dh = i % 6 == 1 ? next(3) : next(500);
        const int sw = i % 6 == 2 ? next(3) : next(700);
        const int sh = i % 6 == 3 ? next(3) : next(500);
        SCOPED_TRACE(testing::Message() << sw << "x" << sh << " -> " << dw << "x" << dh);
        const std::vector<uint32_t> source = Noise(static_cast<size_t>(sw) * sh, seed);
        const std::vector<uint32_t> expected = ReferenceResize<Downward>(dw, dh, sw, sh, source);
        for (int32_t lanes : {2, 4, 8}) {
            Resampler::LimitVectorLanes(lanes);
            ASSERT_EQ(Resize(dw, dh, sw, sh, source), expected) << lanes << " lanes";
        }
    }
    for (int size : {1, 2}) {
        const std::vector<uint32_t> source = Noise(static_cast<size_t>(size) * size, 5);
        EXPECT_EQ(Resize(700, 500, size, size, source),
                  ReferenceResize<Downward>(700, 500, size, size, source));
        const std::vector<uint32_t> big = Noise(700 * 500, 6);
        EXPECT_EQ(Resize(size, size, 700, 500, big),
                  ReferenceResize<Downward>(size, size, 700, 500, big));
    }
    Resampler::LimitVectorLanes(previous);
}

// A part of the destination is worked out as in the whole picture, and the
// area reached by a changed source rectangle is all that a change there can
// alter.
TEST(ResamplerTest, PartsAndReachedAreasAgreeWithTheWholeResize) {
    struct Case {
        int dw, dh, sw, sh;
    };
    const Case cases[] = {{448, 420, 320, 320},
                          {280, 140, 672, 224},
                          {57, 76, 256, 240},
                          {512, 480, 256, 240},
                          {40, 30, 40, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        std::vector<uint32_t> source = Noise(static_cast<size_t>(c.sw) * c.sh, 9);
        // shown is patched through all steps and never resized afresh, so a pixel missed in one
        // step stays stale and fails that step's comparison.
        std::vector<uint32_t> shown = Resize(c.dw, c.dh, c.sw, c.sh, source);
        uint32_t seed = 77;
        for (int step = 0; step < 12; ++step) {
            seed = seed * 1664525u + 1013904223u;
            const int left = static_cast<int>(seed % static_cast<uint32_t>(c.sw));
            const int top = static_cast<int>((seed >> 12) % static_cast<uint32_t>(c.sh));
            // right and bottom are exclusive and cut off at the picture's edge: at 320 wide, left
            // = 310 gives right = 320, not 326.
            const Resampler::Area changed{left, top, std::min(c.sw, left + 16),
                                          std::min(c.sh, top + 16)};
            for (int y = changed.top; y < changed.bottom; ++y) {
                for (int x = changed.left; x < changed.right; ++x) {
                    source[static_cast<size_t>(y) * c.sw + x] ^= 0x00A5C3E1u + seed;
                }
            }
            // changed is in source pixels, reached in destination pixels. If the area came out too
            // small, the pixels outside it would keep their old values and differ from the full
            // resize below.
            const Resampler::Area reached = Resampler::ResizedArea(c.dw, c.dh, c.sw, c.sh, changed);
            Resampler::ResizeImagePart(c.dw, c.dh, shown.data(), c.sw, c.sh, source.data(),
                                       reached);
            ASSERT_EQ(shown, Resize(c.dw, c.dh, c.sw, c.sh, source)) << "step " << step;
        }
    }
    EXPECT_TRUE(Resampler::ResizedArea(8, 8, 4, 4, Resampler::Area{2, 2, 2, 3}).Empty());
}

// The rows a resize reads are those whose change reaches the destination,
// and a picture scrambled in every other row scales to the same pixels.
TEST(ResamplerTest, RowsReadAreTheRowsTheResizeDependsOn) {
    for (const int sh : {240, 5, 1}) {
        for (int dh = 1; dh <= 2 * sh + 3; ++dh) {
            const std::vector<uint8_t> rows = Resampler::RowsRead(7, dh, 256, sh);
            ASSERT_EQ(rows.size(), static_cast<size_t>(sh));
            for (int y = 0; y < sh; ++y) {
                const bool reached =
                    !Resampler::ResizedArea(7, dh, 256, sh, Resampler::Area{0, y, 256, y + 1})
                         .Empty();
                ASSERT_EQ(rows[static_cast<size_t>(y)] != 0, reached)
                    << "256x" << sh << " -> 7x" << dh << ", row " << y;
            }
        }
    }
    struct Case {
        int dw, dh, sw, sh;
    };
    const Case cases[] = {{14, 28, 256, 240},   {34, 54, 256, 240},   {76, 115, 256, 240},
                          {230, 230, 256, 240}, {255, 239, 256, 240}, {594, 459, 256, 240},
                          {1, 1, 256, 240},     {3, 2, 7, 5},         {256, 240, 256, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const std::vector<uint32_t> source = Noise(static_cast<size_t>(c.sw) * c.sh, 21);
        const std::vector<uint8_t> rows = Resampler::RowsRead(c.dw, c.dh, c.sw, c.sh);
        // Starts from noise with another seed and takes over just the rows reported as read. If
        // RowsRead left out a row the resize uses, foreign pixels would show in the result.
        std::vector<uint32_t> scrambled = Noise(source.size(), 22);
        size_t kept = 0;
        for (int y = 0; y < c.sh; ++y) {
            if (rows[static_cast<size_t>(y)] != 0) {
                std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(y) * c.sw, c.sw,
                            scrambled.begin() + static_cast<std::ptrdiff_t>(y) * c.sw);
                ++kept;
            }
        }
        EXPECT_EQ(Resize(c.dw, c.dh, c.sw, c.sh, scrambled),
                  Resize(c.dw, c.dh, c.sw, c.sh, source));
        // A shrink reads at most two rows for each row it makes.
        EXPECT_LE(kept, static_cast<size_t>(std::min(c.sh, 2 * c.dh)));
    }
    // With no destination column no row is read, yet there is still one entry for each of the 3
    // source rows; a negative source height gives an empty list.
    EXPECT_EQ(Resampler::RowsRead(0, 5, 4, 3), std::vector<uint8_t>(3, 0));
    EXPECT_EQ(Resampler::RowsRead(5, 5, 4, -1), std::vector<uint8_t>());
}

TEST(ResamplerTest, RestoresTheCallersRoundingMode) {
    const std::vector<uint32_t> source = Noise(6, 3);
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    // Runs while the caller's mode is upward. The reference is computed only after the mode is
    // back at nearest, because its error terms depend on it.
    const std::vector<uint32_t> result = Resize(7, 5, 3, 2, source);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
    // Downward inside, whatever the caller had set.
    EXPECT_EQ(result, ReferenceResize<Downward>(7, 5, 3, 2, source));
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(ResamplerTest, SizesBelowOneDrawNothing) {
    const std::vector<uint32_t> source = Noise(4, 1);
    std::vector<uint32_t> out(4, 0xDEADBEEF);
    Resampler::ResizeImage(0, 2, out.data(), 2, 2, source.data());
    Resampler::ResizeImage(2, 2, out.data(), 2, -1, source.data());
    EXPECT_EQ(out, std::vector<uint32_t>(4, 0xDEADBEEF));
}

TEST(ResamplerTest, BlitTransparencyCopiesBlendsOrLeavesAlone) {
    struct Case {
        const char* what;
        uint32_t source, destination;
        float transparency;
        uint32_t expected;
    };
    // A blend truncates each channel, as 255 x 0.5 = 127.5 giving 0x7F. At exactly 0 or 1 the
    // source or the destination is kept with all 32 bits.
    const Case cases[] = {
        {"half white on black", 0xFFFFFF, 0x000000, 0.5f, 0x7F7F7F},
        {"fully transparent", 0xFFFFFF, 0x12345678, 1.0f, 0x12345678},
        {"opaque copies all 32 bits", 0xAB123456, 0x000000, 0.0f, 0xAB123456},
        // 1 - 1e-8 held as a float is exactly 1, so the source stays whole.
        {"one minus t as float", 0x0000FF, 0x000000, 1e-8f, 0x0000FF},
        // Red 10 x 0.7f = 6.99... -> 6; green 40 x 0.7f + 250 x 0.3f = 103.000002 -> 103.
        {"truncated blend, bits 24-31 cleared", 0xFF0A2800, 0xFF00FA00, 0.3f, 0x00066700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t destination = c.destination;
        Resampler::BlitImage(1, 1, &destination, 1, 1, &c.source, 0, 0, c.transparency);
        EXPECT_EQ(destination, c.expected);
    }
    uint32_t destination = 0;
    const uint32_t source = 0xFF010203;
    Resampler::BlitImage(1, 1, &destination, 1, 1, &source, 0, 0);
    EXPECT_EQ(destination, source) << "the form without transparency copies";
}

TEST(ResamplerTest, BlitIsClippedOnAllFourSides) {
    constexpr int kSize = 4;
    constexpr int kSource = 3;
    const std::vector<uint32_t> source = Noise(kSource * kSource, 11);
    // Covers partial overlaps, as at (2, 2) where 2 x 2 pixels land, near misses such as (4, 0)
    // and (-3, 0), and extremes: adding the source width to x = 2147483647 would overflow an int.
    const int positions[][2] = {{-1, -1}, {2, 2},   {-2, 1},         {3, -2},         {1, 3},
                                {0, 0},   {-1, 2},  {4, 0},          {0, 4},          {-3, 0},
                                {0, -3},  {-5, -5}, {2147483647, 0}, {0, -2147483647}};
    for (const auto& position : positions) {
        const int x = position[0];
        const int y = position[1];
        SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
        for (float transparency : {0.0f, 0.5f}) {
            std::vector<uint32_t> destination(kSize * kSize, 0x00808080);
            Resampler::BlitImage(kSize, kSize, destination.data(), kSource, kSource, source.data(),
                                 x, y, transparency);
            for (int dy = 0; dy < kSize; ++dy) {
                for (int dx = 0; dx < kSize; ++dx) {
                    // Widened before subtracting: for y = -2147483647 and dy = 3 the difference is
                    // 2147483650, more than a 32-bit int holds.
                    const int64_t sx = int64_t{dx} - x;
                    const int64_t sy = int64_t{dy} - y;
                    uint32_t expected = 0x00808080;
                    if (sx >= 0 && sx < kSource && sy >= 0 && sy < kSource) {
                        const uint32_t s = source[sy * kSource + sx];
                        // An opaque copy keeps the whole word. A blend starts at 0 and gathers
                        // three channels, so its bits 24-31 stay clear.
                        expected = transparency == 0.0f ? s : 0;
                        for (int shift = 0; shift <= 16; shift += 8) {
                            if (transparency != 0.0f) {
                                expected |= static_cast<uint32_t>(
                                                (((s >> shift) & 0xFF) * 0.5 + 0x80 * 0.5))
                                            << shift;
                            }
                        }
                    }
                    ASSERT_EQ(destination[dy * kSize + dx], expected) << dx << "," << dy;
                }
            }
        }
    }
}

}  // namespace
}  // namespace fenmap
