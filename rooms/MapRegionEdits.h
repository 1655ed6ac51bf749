#pragma once

#include <cstdint>
#include <functional>

#include "rooms/MapClipboardCells.h"
#include "rooms/MapRegion.h"
#include "rooms/MapStrokeHistory.h"
#include "rooms/RoomMapView.h"
#include "rooms/TSA.h"

namespace fenmap {

// Copying, pasting and filling rectangles of cells of a RoomMapView, by the
// rules of painting: a cell of Screen 0 or one naming an index beyond the
// list is skipped and counted, every other written cell is recorded in the
// current stroke. Cells are taken row by row, left to right, so that writing
// a region gives what painting its cells one by one in that order gives
// (also where the region shows one screen at several places).
class MapRegionEdits {
  public:
    // What a paste or a fill did.
    struct Result {
        // Cells written (also those that already held the value).
        int32_t changed = 0;
        // Cells skipped: of Screen 0, and naming an index beyond the list.
        int32_t screenZero = 0;
        int32_t badIndex = 0;
    };

    MapRegionEdits(RoomMapView& view, MapStrokeHistory& strokes) : view_(view), strokes_(strokes) {}

    // The cells of region (inside the map) with the given parts; the others
    // are 0, and cells naming no screen are absent.
    MapClipboardCells Copy(const MapRegion& region, int32_t parts) const;
    // Pastes the present cells with their top-left cell at (column, row):
    // each target takes the given parts of its cell. Targets outside the map
    // are left out.
    Result Paste(const MapClipboardCells& cells, int32_t column, int32_t row, int32_t parts);
    // Every cell of region (inside the map) set to painted(its value).
    Result Fill(const MapRegion& region, const std::function<TSA(const TSA&)>& painted);

    // Visits every present cell of a paste at (column, row) whose target lies
    // in the map, row by row: visit(target column, target row, its place,
    // the copied cell's value).
    template <typename Visit>
    static void ForEachTarget(const RoomMapView& view, const MapClipboardCells& cells,
                              int32_t column, int32_t row, Visit&& visit) {
        const MapRegion inMap = MapRegion{column, row, cells.Columns(), cells.Rows()}.Clipped(
            view.CellColumns(), view.CellRows());
        for (int32_t y = inMap.top; y < inMap.Bottom(); ++y) {
            for (int32_t x = inMap.left; x < inMap.Right(); ++x) {
                const MapClipboardCells::Cell& cell = cells.At(x - column, y - row);
                if (cell.present) {
                    visit(x, y, view.PlaceOf(x, y), cell.value);
                }
            }
        }
    }

  private:
    // Writes value (given the value before) at place, or counts it skipped.
    template <typename Value>
    void Write(const RoomMapView::Place& place, Value&& value, Result& result);

    RoomMapView& view_;
    MapStrokeHistory& strokes_;
};

}  // namespace fenmap
