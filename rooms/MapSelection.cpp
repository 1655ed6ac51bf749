/*
 * Tracks a cell rectangle through a drag: Begin fixes the anchor, and ExtendTo rebuilds the
 * rectangle from it, so Begin must come first.
 */
#include "rooms/MapSelection.h"

namespace fenmap {

void MapSelection::Begin(int32_t column, int32_t row) {
    active_ = true;
    dragging_ = true;
    anchorColumn_ = column;
    anchorRow_ = row;
    region_ = MapRegion::Spanning(column, row, column, row);
}

bool MapSelection::ExtendTo(int32_t column, int32_t row) {
    const MapRegion region = MapRegion::Spanning(anchorColumn_, anchorRow_, column, row);
    // Pointer moves within the same cell end here and report no change.
    if (region == region_) {
        return false;
    }
    region_ = region;
    return true;
}

void MapSelection::Select(const MapRegion& region) {
    active_ = !region.Empty();
    dragging_ = false;
    anchorColumn_ = region.left;
    anchorRow_ = region.top;
    // An empty region is stored as the default one, as after Clear.
    region_ = active_ ? region : MapRegion{};
}

bool MapSelection::Clear() {
    const bool was = active_;
    active_ = false;
    dragging_ = false;
    region_ = {};
    return was;
}

}  // namespace fenmap
