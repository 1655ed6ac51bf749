#include "tools/fenmap-make-demo/NtscPalette.h"

#include <algorithm>
#include <cmath>

namespace fenmap::demo::NtscPalette {

namespace {

// Signal levels in volts for the four luma rows: the low and the high level
// of the square wave. The sync-relative black level and the white level
// bound the visible range.
constexpr double kLow[4] = {0.350, 0.518, 0.962, 1.550};
constexpr double kHigh[4] = {1.094, 1.506, 1.962, 1.962};
constexpr double kBlack = 0.518;
constexpr double kWhite = 1.962;
// The colour burst's phase relative to hue 1, in twelfths of a cycle, and the
// decoder's saturation, hue tweak and display gamma.
constexpr double kHueOffset = -8.4;
constexpr double kSaturation = 1.35;
constexpr double kGamma = 2.2 / 1.8;

double Clamp01(double v) {
    return std::min(1.0, std::max(0.0, v));
}

uint32_t Colour(int index) {
    const int hue = index & 0x0F;
    const int luma = (index >> 4) & 3;
    double low = kLow[luma];
    double high = kHigh[luma];
    if (hue == 0) {
        low = high;  // the grey column: no colour wave
    } else if (hue >= 13) {
        high = low;  // hue 13 is the low level alone
    }
    if (hue >= 14) {
        low = high = kBlack;  // hues 14 and 15 are forced to black
    }
    const double pi = std::acos(-1.0);
    double y = 0, i = 0, q = 0;
    // Twelve samples per colour cycle; the wave is high during the six
    // samples that follow the hue's phase.
    for (int p = 0; p < 12; ++p) {
        const bool inPhase = ((hue + p) % 12) < 6;
        const double level = ((inPhase ? high : low) - kBlack) / (kWhite - kBlack);
        const double angle = pi * (p + kHueOffset) / 6.0;
        y += level;
        i += level * std::cos(angle);
        q += level * std::sin(angle);
    }
    y /= 12.0;
    i = i / 12.0 * kSaturation;
    q = q / 12.0 * kSaturation;
    // FCC YIQ to RGB.
    const double r = y + 0.956 * i + 0.621 * q;
    const double g = y - 0.272 * i - 0.647 * q;
    const double b = y - 1.106 * i + 1.703 * q;
    auto channel = [](double v) {
        const double c = std::pow(Clamp01(v), 1.0 / kGamma);
        return static_cast<uint32_t>(std::lround(c * 255.0));
    };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace

std::array<uint32_t, 64> Compute() {
    std::array<uint32_t, 64> colours{};
    for (int c = 0; c < 64; ++c) {
        colours[c] = Colour(c);
    }
    return colours;
}

std::vector<uint8_t> FileBytes() {
    std::vector<uint8_t> bytes;
    for (uint32_t c : Compute()) {
        bytes.push_back(static_cast<uint8_t>(c >> 16));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
        bytes.push_back(static_cast<uint8_t>(c));
    }
    return bytes;
}

}  // namespace fenmap::demo::NtscPalette
