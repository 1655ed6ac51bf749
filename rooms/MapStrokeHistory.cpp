#include "rooms/MapStrokeHistory.h"

#include <utility>

namespace fenmap {

void MapStrokeHistory::Forget() {
    strokes_.clear();
    redoStrokes_.clear();
}

bool MapStrokeHistory::CanUndo() const {
    for (const Stroke& stroke : strokes_) {
        if (!stroke.empty()) {
            return true;
        }
    }
    return false;
}

void MapStrokeHistory::Apply(RoomMapView& view, const Stroke& stroke, bool forward) {
    if (forward) {
        for (const PaintedTile& tile : stroke) {
            view.Screen(tile.k).Set(tile.row, tile.column, tile.after);
        }
    } else {
        for (auto tile = stroke.rbegin(); tile != stroke.rend(); ++tile) {
            view.Screen(tile->k).Set(tile->row, tile->column, tile->before);
        }
    }
}

bool MapStrokeHistory::Undo(RoomMapView& view) {
    while (!strokes_.empty() && strokes_.back().empty()) {
        strokes_.pop_back();
    }
    if (strokes_.empty() || !view.valid) {
        return false;
    }
    Apply(view, strokes_.back(), false);
    redoStrokes_.push_back(std::move(strokes_.back()));
    strokes_.pop_back();
    return true;
}

bool MapStrokeHistory::Redo(RoomMapView& view) {
    if (redoStrokes_.empty() || !view.valid) {
        return false;
    }
    Apply(view, redoStrokes_.back(), true);
    strokes_.push_back(std::move(redoStrokes_.back()));
    redoStrokes_.pop_back();
    return true;
}

}  // namespace fenmap
