#pragma once

#include <cstdint>
#include <vector>

#include "core/PixelSurface.h"
#include "core/Resampler.h"
#include "rooms/RoomMapZoom.h"

namespace fenmap {

// Draws part of a zoomed map from one of its halving levels (RoomMapLevels):
// from 100 % on each display pixel copies the level pixel it shows, below
// 100 % it takes the rounded average of the one or two by one or two pixels
// its span covers (RoomMapZoom). The positions are worked out once per area
// by Prepare, which also tells which pixels of the level the drawing reads.
class RoomMapScaler {
  public:
    using Area = Resampler::Area;

    // Sets up the drawing of displayArea (display pixels, inside the
    // display) at zoom from a level picture of levelWidth x levelHeight
    // (that of zoom.Level()). Returns the level pixels read.
    Area Prepare(const RoomMapZoom& zoom, const Area& displayArea, int32_t levelWidth,
                 int32_t levelHeight);
    // Draws the prepared area from level into out, which has the area's size.
    void Draw(const PixelSurface& level, PixelSurface& out) const;

  private:
    // For each display column (row) of the area, the first level column
    // (row) it reads and how many: 1 or 2.
    static void Spans(const RoomMapZoom& zoom, int32_t first, int32_t end, int32_t levelSize,
                      std::vector<int32_t>& starts, std::vector<uint8_t>& counts);

    std::vector<int32_t> columnStarts_;
    std::vector<uint8_t> columnCounts_;
    std::vector<int32_t> rowStarts_;
    std::vector<uint8_t> rowCounts_;
};

}  // namespace fenmap
