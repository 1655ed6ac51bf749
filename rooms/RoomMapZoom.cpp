/*
 * Holds a zoom factor together with the halving level that suits it, and converts between map and
 * display pixels. The constructor settles all three fields, and the other ways to make a zoom go
 * through it, so the factor is always finite and above 0 and can be divided by.
 */
#include "rooms/RoomMapZoom.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace fenmap {

RoomMapZoom::RoomMapZoom(double factor)
    : factor_(std::isfinite(factor) && factor > 0 ? std::clamp(factor, kMinFitZoom, kMaxZoom)
                                                  : 1.0) {
    // The smallest level still at least as large as the display: halve
    // while the half is not smaller than the display.
    while (level_ + 1 < kLevels && factor_ * static_cast<double>(2 << level_) <= 1.0) {
        // At 0.3 one halving is taken (0.6 still fits, 1.2 does not), which leaves a level factor
        // of 0.6. At exactly 0.5 the level is already 1, with a factor of 1.
        ++level_;
    }
    levelFactor_ = factor_ * static_cast<double>(1 << level_);
}

RoomMapZoom RoomMapZoom::Fit(int32_t mapWidth, int32_t mapHeight, int32_t viewWidth,
                             int32_t viewHeight) {
    if (mapWidth <= 0 || mapHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) {
        return RoomMapZoom(1.0);
    }
    const double across = static_cast<double>(viewWidth) / mapWidth;
    const double down = static_cast<double>(viewHeight) / mapHeight;
    // The tighter axis decides: 1024 x 480 in a view of 512 x 480 gives min(0.5, 1) = 0.5. The
    // constructor applies the limits, so this may go below kMinZoom, unlike FromPercent.
    return RoomMapZoom(std::min(across, down));
}

RoomMapZoom RoomMapZoom::FromPercent(double percent) {
    return RoomMapZoom(std::clamp(percent / 100.0, kMinZoom, kMaxZoom));
}

std::optional<double> RoomMapZoom::ParsePercent(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.') {
            digits += c;
        } else if (c != ' ' && c != '%') {
            return std::nullopt;
        }
    }
    if (digits.empty() || digits == "." || digits.size() > 12) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // A second point, as in "1.2.3", stops strtod early and is refused here, as is zero. The value
    // is not limited to the zoom range; FromPercent does that.
    if (end == nullptr || *end != 0 || !(value > 0)) {
        return std::nullopt;
    }
    return value;
}

int32_t RoomMapZoom::Percent() const {
    return static_cast<int32_t>(std::lround(factor_ * 100.0));
}

std::string RoomMapZoom::Text() const {
    return std::to_string(Percent()) + " %";
}

RoomMapZoom RoomMapZoom::Step(int32_t direction) const {
    // Compared in whole per cent, so that a zoom a rounding away from a
    // step counts as that step.
    const double percent = factor_ * 100.0;
    if (direction > 0) {
        for (int32_t step : kStepPercents) {
            if (step > percent + 1e-6) {
                return FromPercent(step);
            }
        }
    } else if (direction < 0) {
        // Searched from the largest step down, so the first one below is the nearest: 110 gives
        // 100. A Fit zoom under 25 finds none and stays as it is.
        for (auto it = kStepPercents.rbegin(); it != kStepPercents.rend(); ++it) {
            if (*it < percent - 1e-6) {
                return FromPercent(*it);
            }
        }
    }
    return *this;
}

int32_t RoomMapZoom::DisplaySize(int32_t mapSize) const {
    if (mapSize <= 0) {
        return 0;
    }
    return std::max(ToDisplay(mapSize), 1);
}

int32_t RoomMapZoom::ToDisplay(int64_t m) const {
    // Rounding up matches the floor in ToMap: at 1.5, map pixel 1 begins at display pixel 2, and 2
    // / 1.5 floors back to 1.
    return static_cast<int32_t>(std::ceil(static_cast<double>(m) * factor_));
}

int32_t RoomMapZoom::ToMap(int32_t d) const {
    if (factor_ >= 1.0) {
        return static_cast<int32_t>(std::floor(static_cast<double>(d) / factor_));
    }
    return static_cast<int32_t>(std::floor((static_cast<double>(d) + 0.5) / factor_));
}

int32_t RoomMapZoom::ScrollKeeping(int32_t scroll, int32_t pointer, const RoomMapZoom& before,
                                   const RoomMapZoom& after, int32_t maxScroll) {
    const double mapPoint = (static_cast<double>(scroll) + pointer) / before.factor_;
    // From 100 % to 200 % with scroll 100 and pointer 50, the map point is 150 and the new scroll
    // 300 - 50 = 250.
    const auto kept = static_cast<int32_t>(std::lround(mapPoint * after.factor_ - pointer));
    return std::clamp(kept, 0, std::max(maxScroll, 0));
}

}  // namespace fenmap
