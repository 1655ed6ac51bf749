#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/RoomMapView.h"
#include "rooms/TSA.h"

namespace fenmap {

// The unconverted paint of the Map editing page, stroke by stroke: every
// tile painted since the view was built or last converted, grouped into the
// strokes of the left presses (and of each paste, cut or delete of cells),
// and the strokes undone since the last paint. Undoing and redoing a stroke
// sets its tiles on the view again; the image is not touched.
class MapStrokeHistory {
  public:
    // One painted tile of a stroke: where, and its value before and after.
    struct PaintedTile {
        uint32_t k = 0;
        uint32_t row = 0;
        uint32_t column = 0;
        TSA before;
        TSA after;
    };

    // A left press: the tiles painted until the next press form one stroke,
    // called name in the Edit menu.
    void BeginStroke(std::string_view name) {
        if (strokes_.empty() || !strokes_.back().tiles.empty()) {
            strokes_.emplace_back();
        }
        strokes_.back().name = name;
    }
    // A painted tile joins the current stroke. New paint: what was undone
    // before can no longer be done again.
    void Record(const PaintedTile& tile) {
        if (strokes_.empty()) {
            strokes_.emplace_back();
        }
        strokes_.back().tiles.push_back(tile);
        redoStrokes_.clear();
    }
    // Every stroke and every undone one forgotten.
    void Forget();

    bool CanUndo() const;
    bool CanRedo() const { return !redoStrokes_.empty(); }
    // The names of the stroke Undo and Redo would take (empty when none).
    std::string UndoName() const;
    std::string RedoName() const;
    // Sets the tiles of the last stroke back to their values before it, the
    // last first; false, changing nothing but dropping empty strokes, when
    // there is none or the view is not valid.
    bool Undo(RoomMapView& view);
    // Paints the last undone stroke again; false when there is none or the
    // view is not valid.
    bool Redo(RoomMapView& view);

  private:
    struct Stroke {
        std::string name;
        std::vector<PaintedTile> tiles;
    };

    static void Apply(RoomMapView& view, const Stroke& stroke, bool forward);
    // Applies the last stroke of from to the view, forward or back, and moves
    // it to to; false when from is empty or the view is not valid.
    static bool MoveLast(std::vector<Stroke>& from, std::vector<Stroke>& to, RoomMapView& view,
                         bool forward);

    std::vector<Stroke> strokes_;
    std::vector<Stroke> redoStrokes_;
};

}  // namespace fenmap
