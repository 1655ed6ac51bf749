/*
 * Draws a zoomed map area in two passes: Prepare works out where each display column and row reads
 * in the level picture, and Draw combines the pixels found there. They share the position vectors,
 * so Prepare must run first, and again whenever the zoom, the area or the level's size changes.
 */
#include "rooms/RoomMapScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fenmap {

void RoomMapScaler::Spans(const RoomMapZoom& zoom, int32_t first, int32_t end, int32_t levelSize,
                          std::vector<int32_t>& starts, std::vector<uint8_t>& counts) {
    starts.clear();
    counts.clear();
    const double factor = zoom.LevelFactor();
    for (int32_t d = first; d < end; ++d) {
        if (!zoom.Averages()) {
            starts.push_back(std::clamp(zoom.ToMap(d), 0, levelSize - 1));
            counts.push_back(1);
            continue;
        }
        // The span of display pixel d covers level pixels d / f to (d + 1)
        // / f, f in (1/2, 1]: one or two of them.
        const int32_t start =
            std::clamp(static_cast<int32_t>(std::floor(d / factor)), 0, levelSize - 1);
        // A level pixel that the span's end covers only in part is left out: at f = 0.75, pixel 1
        // spans 1.33 to 2.67 and reads only 1, while pixel 2 spans 2.67 to 4 and reads 2 and 3.
        const auto stop = static_cast<int32_t>(std::floor((d + 1) / factor));
        starts.push_back(start);
        counts.push_back(stop > start + 1 && start + 1 < levelSize ? 2 : 1);
    }
}

RoomMapScaler::Area RoomMapScaler::Prepare(const RoomMapZoom& zoom, const Area& displayArea,
                                           int32_t levelWidth, int32_t levelHeight) {
    // The clamps in Spans need at least one level pixel, and front() and back() need an entry.
    // Clearing the starts is enough, since Draw takes its size from them.
    if (displayArea.Empty() || levelWidth <= 0 || levelHeight <= 0) {
        columnStarts_.clear();
        rowStarts_.clear();
        return {};
    }
    Spans(zoom, displayArea.left, displayArea.right, levelWidth, columnStarts_, columnCounts_);
    Spans(zoom, displayArea.top, displayArea.bottom, levelHeight, rowStarts_, rowCounts_);
    return {columnStarts_.front(), rowStarts_.front(), columnStarts_.back() + columnCounts_.back(),
            rowStarts_.back() + rowCounts_.back()};
}

void RoomMapScaler::Draw(const PixelSurface& level, PixelSurface& out) const {
    const auto width = static_cast<int32_t>(columnStarts_.size());
    const auto height = static_cast<int32_t>(rowStarts_.size());
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* line = out.pixels + static_cast<size_t>(y) * out.width;
        // From 100 % on, rows that show the same level row are the same.
        if (y > 0 && rowCounts_[y] == 1 && rowCounts_[y - 1] == 1 &&
            rowStarts_[y] == rowStarts_[y - 1]) {
            std::memcpy(line, line - out.width, sizeof(uint32_t) * static_cast<size_t>(width));
            continue;
        }
        // Starts count from the level's own corner, not from that of the area Prepare returned.
        const uint32_t* top = level.pixels + static_cast<size_t>(rowStarts_[y]) * level.width;
        const uint32_t* bottom = rowCounts_[y] == 2 ? top + level.width : nullptr;
        for (int32_t x = 0; x < width; ++x) {
            const int32_t c = columnStarts_[x];
            const bool wide = columnCounts_[x] == 2;
            // Red and blue are summed in one word: four times 0xFF plus the rounding is 0x3FE, ten
            // bits, so blue cannot carry into red at bit 16.
            uint32_t redBlue = top[c] & 0xFF00FF;
            uint32_t green = top[c] & 0xFF00;
            int32_t shift = 0;
            if (wide) {
                redBlue += top[c + 1] & 0xFF00FF;
                green += top[c + 1] & 0xFF00;
                shift = 1;
            }
            if (bottom != nullptr) {
                redBlue += bottom[c] & 0xFF00FF;
                green += bottom[c] & 0xFF00;
                if (wide) {
                    redBlue += bottom[c + 1] & 0xFF00FF;
                    green += bottom[c + 1] & 0xFF00;
                }
                ++shift;
            }
            // Rounded: half of the divisor added first.
            const uint32_t half = (1u << shift) >> 1;
            redBlue += half | (half << 16);
            green += half << 8;
            // The masks drop the fraction bits that the shift moves into the channel below. Two
            // blues of 10 and 11 give (21 + 1) >> 1 = 11.
            line[x] = ((redBlue >> shift) & 0xFF00FF) | ((green >> shift) & 0xFF00);
        }
    }
}

}  // namespace fenmap
