/*
 * Turns a map's row and column counts into truncated cell sizes, and a picture position back into
 * the cell under it.
 */
#include "rooms/MapGridGeometry.h"

#include <algorithm>

namespace fenmap {

namespace {

int32_t CellSpan(int32_t display, int32_t gap, int32_t count) {
    const float numerator = static_cast<float>(display - gap * (count + 1));
    return static_cast<int32_t>(numerator / static_cast<float>(count));
}

}  // namespace

MapGridGeometry MapGridGeometry::For(int32_t rows, int32_t columns) {
    MapGridGeometry geometry;
    geometry.rows = std::max<int32_t>(1, rows);
    geometry.columns = std::max<int32_t>(1, columns);
    geometry.cellWidth = CellSpan(kDisplayWidth, kGapX, geometry.columns);
    geometry.cellHeight = CellSpan(kDisplayHeight, kGapY, geometry.rows);
    return geometry;
}

// The right-hand gap needs the upper limit: 16 columns have pitch 37 and a picture 595 wide, so x
// = 592 gives 16, limited to 15.
int32_t MapGridGeometry::ColumnAt(int32_t x) const {
    // The pitch is at least 1: a cell is never smaller than -2 pixels.
    return std::clamp(x / PitchX(), 0, columns - 1);
}

int32_t MapGridGeometry::RowAt(int32_t y) const {
    return std::clamp(y / PitchY(), 0, rows - 1);
}

}  // namespace fenmap
