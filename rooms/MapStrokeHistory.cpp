/*
 * Keeps two stacks of painted strokes, and Undo and Redo pass the last stroke from one to the
 * other while setting its tiles on the view. Both go through MoveLast, which differs only in
 * stacks and direction.
 */
#include "rooms/MapStrokeHistory.h"

#include <utility>

namespace fenmap {

void MapStrokeHistory::Forget() {
    strokes_.clear();
    redoStrokes_.clear();
}

bool MapStrokeHistory::CanUndo() const {
    // A press that painted nothing leaves an empty stroke, so a non-empty list alone doesn't mean
    // there is something to undo.
    for (const Stroke& stroke : strokes_) {
        if (!stroke.tiles.empty()) {
            return true;
        }
    }
    return false;
}

std::string MapStrokeHistory::UndoName() const {
    for (auto stroke = strokes_.rbegin(); stroke != strokes_.rend(); ++stroke) {
        if (!stroke->tiles.empty()) {
            return stroke->name;
        }
    }
    return std::string();
}

std::string MapStrokeHistory::RedoName() const {
    return redoStrokes_.empty() ? std::string() : redoStrokes_.back().name;
}

void MapStrokeHistory::Apply(RoomMapView& view, const Stroke& stroke, bool forward) {
    if (forward) {
        for (const PaintedTile& tile : stroke.tiles) {
            view.Screen(tile.k).Set(tile.row, tile.column, tile.after);
        }
    } else {
        // Reverse order matters when a stroke hit a tile twice: after A to B and B to C, only
        // restoring B first and A last ends at A.
        for (auto tile = stroke.tiles.rbegin(); tile != stroke.tiles.rend(); ++tile) {
            view.Screen(tile->k).Set(tile->row, tile->column, tile->before);
        }
    }
}

bool MapStrokeHistory::MoveLast(std::vector<Stroke>& from, std::vector<Stroke>& to,
                                RoomMapView& view, bool forward) {
    if (from.empty() || !view.valid) {
        return false;
    }
    Apply(view, from.back(), forward);
    to.push_back(std::move(from.back()));
    from.pop_back();
    return true;
}

bool MapStrokeHistory::Undo(RoomMapView& view) {
    while (!strokes_.empty() && strokes_.back().tiles.empty()) {
        strokes_.pop_back();
    }
    return MoveLast(strokes_, redoStrokes_, view, false);
}

bool MapStrokeHistory::Redo(RoomMapView& view) {
    return MoveLast(redoStrokes_, strokes_, view, true);
}

}  // namespace fenmap
