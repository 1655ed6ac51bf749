/*
 * Holds a copied block of cells and the map cell of its corner; Start replaces both, and MoveTo
 * acts only while the block is active.
 */
#include "rooms/MapFloatingPaste.h"

namespace fenmap {

void MapFloatingPaste::Start(const MapClipboardCells& cells, int32_t column, int32_t row) {
    cells_ = cells;
    active_ = !cells_.Empty();
    column_ = column;
    row_ = row;
}

bool MapFloatingPaste::MoveTo(int32_t column, int32_t row) {
    if (!active_ || (column == column_ && row == row_)) {
        return false;
    }
    column_ = column;
    row_ = row;
    return true;
}

bool MapFloatingPaste::Drop() {
    const bool was = active_;
    active_ = false;
    cells_ = MapClipboardCells();
    return was;
}

}  // namespace fenmap
