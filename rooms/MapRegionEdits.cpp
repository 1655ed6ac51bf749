/*
 * Moves rectangles of cells between the map view and a clipboard grid, and repaints them in place.
 * Paste and Fill hand each target to Write, which decides whether it may be changed, records it in
 * the stroke history and stores it, while Copy only reads.
 */
#include "rooms/MapRegionEdits.h"

#include "rooms/MapEditMode.h"

namespace fenmap {

template <typename Value>
void MapRegionEdits::Write(const RoomMapView::Place& place, Value&& value, Result& result) {
    if (place.k == 0) {
        ++result.screenZero;
        return;
    }
    // Must precede the Screen call below, which needs an index inside the list.
    if (place.k >= view_.ScreenCount()) {
        ++result.badIndex;
        return;
    }
    ExpandedScreen& screen = view_.Screen(place.k);
    // Read at the moment of writing: where the map shows one screen twice, the second visit starts
    // from the first one's result, and undoing in reverse order unwinds both.
    const TSA before = screen.At(place.tileRow, place.tileColumn);
    const TSA after = value(before);
    strokes_.Record({place.k, place.tileRow, place.tileColumn, before, after});
    screen.Set(place.tileRow, place.tileColumn, after);
    ++result.changed;
}

MapClipboardCells MapRegionEdits::Copy(const MapRegion& region, int32_t parts) const {
    const MapRegion inMap = region.Clipped(view_.CellColumns(), view_.CellRows());
    MapClipboardCells cells(inMap.columns, inMap.rows, parts);
    for (int32_t y = 0; y < cells.Rows(); ++y) {
        for (int32_t x = 0; x < cells.Columns(); ++x) {
            const RoomMapView::Place place = view_.PlaceOf(inMap.left + x, inMap.top + y);
            // Only the upper bound is tested, so cells of Screen 0 are copied as present although
            // Write refuses them as targets.
            if (place.k < view_.ScreenCount()) {
                MapClipboardCells::Cell& cell = cells.At(x, y);
                cell.present = true;
                cell.value = MapEditMode::Apply(
                    parts, view_.Screen(place.k).At(place.tileRow, place.tileColumn), TSA{});
            }
        }
    }
    return cells;
}

MapRegionEdits::Result MapRegionEdits::Paste(const MapClipboardCells& cells, int32_t column,
                                             int32_t row, int32_t parts) {
    Result result;
    ForEachTarget(
        view_, cells, column, row,
        [&](int32_t, int32_t, const RoomMapView::Place& place, const TSA& copied) {
            // The target's own value is the base here, so parts not chosen survive the paste.
            Write(
                place, [&](const TSA& before) { return MapEditMode::Apply(parts, copied, before); },
                result);
        });
    return result;
}

MapRegionEdits::Result MapRegionEdits::Fill(const MapRegion& region,
                                            const std::function<TSA(const TSA&)>& painted) {
    Result result;
    const MapRegion inMap = region.Clipped(view_.CellColumns(), view_.CellRows());
    for (int32_t y = inMap.top; y < inMap.Bottom(); ++y) {
        for (int32_t x = inMap.left; x < inMap.Right(); ++x) {
            Write(view_.PlaceOf(x, y), painted, result);
        }
    }
    return result;
}

}  // namespace fenmap
