#pragma once

#include <cstdint>

#include "rooms/MapRegion.h"

namespace fenmap {

// The rectangle of cells selected on the Map editing page's map: made by a
// drag from the cell of the press (the anchor) to the cell under the
// pointer, or given whole (Select All), until it is ended.
class MapSelection {
  public:
    bool Active() const { return active_; }
    const MapRegion& Region() const { return region_; }
    // True from the press that began the selection to the button's release.
    bool Dragging() const { return dragging_; }

    // A press on cell (column, row): that cell selected, dragging.
    void Begin(int32_t column, int32_t row);
    // The drag reached cell (column, row): the rectangle from the anchor to
    // it. True when that changed the selection.
    bool ExtendTo(int32_t column, int32_t row);
    void EndDrag() { dragging_ = false; }
    // region selected as a whole, not dragging.
    void Select(const MapRegion& region);
    // No selection any more; true when there was one.
    bool Clear();

  private:
    bool active_ = false;
    bool dragging_ = false;
    int32_t anchorColumn_ = 0;
    int32_t anchorRow_ = 0;
    MapRegion region_;
};

}  // namespace fenmap
