#pragma once

#include <cstdint>

namespace fenmap {

// A rectangle of 16 x 16 cells of a Room's map, in cells of the whole map:
// column 0 is the left edge of the map's first screen column, row 0 the top
// edge of its first screen row, so a screen is 16 cells wide and 15 high.
struct MapRegion {
    int32_t left = 0;
    int32_t top = 0;
    int32_t columns = 0;
    int32_t rows = 0;

    // The rectangle with the two cells as opposite corners, both inside.
    static MapRegion Spanning(int32_t column1, int32_t row1, int32_t column2, int32_t row2);

    bool Empty() const { return columns <= 0 || rows <= 0; }
    int32_t Right() const { return left + columns; }
    int32_t Bottom() const { return top + rows; }
    int32_t CellCount() const { return Empty() ? 0 : columns * rows; }
    bool Contains(int32_t column, int32_t row) const {
        return column >= left && column < Right() && row >= top && row < Bottom();
    }
    // The part that lies inside a map of mapColumns x mapRows cells.
    MapRegion Clipped(int32_t mapColumns, int32_t mapRows) const;

    bool operator==(const MapRegion&) const = default;
};

}  // namespace fenmap
