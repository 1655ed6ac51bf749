#pragma once

#include <cstdint>

#include "rooms/MapClipboardCells.h"
#include "rooms/MapRegion.h"

namespace fenmap {

// Copied cells floating over the Map editing page's map, waiting to be
// placed: their own copy of the cells and the map cell their top-left cell
// lies on. Placing them keeps them floating for the next place.
class MapFloatingPaste {
  public:
    bool Active() const { return active_; }
    const MapClipboardCells& Cells() const { return cells_; }
    int32_t Column() const { return column_; }
    int32_t Row() const { return row_; }
    // The cells the floating copy covers, in map cells.
    MapRegion Region() const { return {column_, row_, cells_.Columns(), cells_.Rows()}; }

    // cells float with their top-left cell at (column, row); nothing floats
    // when cells is empty.
    void Start(const MapClipboardCells& cells, int32_t column, int32_t row);
    // True when the floating copy moved.
    bool MoveTo(int32_t column, int32_t row);
    // Nothing floats any more; true when something did.
    bool Drop();

  private:
    bool active_ = false;
    MapClipboardCells cells_;
    int32_t column_ = 0;
    int32_t row_ = 0;
};

}  // namespace fenmap
