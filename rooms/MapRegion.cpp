/*
 * Makes cell rectangles from corners and trims them to a map, with right and bottom edges one past
 * the last cell.
 */
#include "rooms/MapRegion.h"

#include <algorithm>

namespace fenmap {

MapRegion MapRegion::Spanning(int32_t column1, int32_t row1, int32_t column2, int32_t row2) {
    const int32_t left = std::min(column1, column2);
    const int32_t top = std::min(row1, row2);
    // The + 1 counts both corner cells: columns 5 and 3 give left 3 and width 3.
    return {left, top, std::max(column1, column2) - left + 1, std::max(row1, row2) - top + 1};
}

MapRegion MapRegion::Clipped(int32_t mapColumns, int32_t mapRows) const {
    const int32_t clippedLeft = std::max(left, 0);
    const int32_t clippedTop = std::max(top, 0);
    const int32_t right = std::min(Right(), mapColumns);
    const int32_t bottom = std::min(Bottom(), mapRows);
    if (right <= clippedLeft || bottom <= clippedTop) {
        return {};
    }
    return {clippedLeft, clippedTop, right - clippedLeft, bottom - clippedTop};
}

}  // namespace fenmap
