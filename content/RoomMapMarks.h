#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Resampler.h"
#include "model/GameData.h"
#include "rooms/DisplayPatch.h"
#include "rooms/RoomMapZoom.h"

namespace fenmap {

// What the Room Map marks on the current Room's map from the image: its
// placed entrances, each as the Door placement page shows it (door picture e
// over the entrance's 16 x 16 block), a list of where its exits lead, and its
// placed units, each as the Unit placement page draws it but still: its first
// sprite frame, or its marker for a type without sprite.
//
// Each mark is a small picture hung on a map pixel (its anchor). From 100 %
// on it is zoomed with the map; below 100 % it keeps its own size, centred
// where its anchor lies, so that it stays readable over a small map.
class RoomMapMarks {
  public:
    using Area = Resampler::Area;
    // A pixel of a mark's picture where the mark draws nothing.
    static constexpr uint32_t kClear = 0xFF000000;
    // The exits' list: light text on a dark box in the map's bottom-left
    // corner.
    static constexpr uint32_t kLegendColour = 0xFFFFFF;
    static constexpr uint32_t kLegendBackground = 0x000000;
    static constexpr int32_t kLegendInset = 2;

    struct Mark {
        int32_t anchorX = 0;
        int32_t anchorY = 0;
        // The picture's top-left corner relative to the anchor.
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint32_t> pixels;
        bool operator==(const Mark&) const = default;
    };

    // The marks of game's current Room: with doors, its entrances and exits;
    // with units, its units. The door pictures are those of pictures' game
    // definition (game's when none is given).
    void Make(const GameData& game, bool doors, bool units, const GameData* pictures = nullptr);

    const std::vector<Mark>& Marks() const { return marks_; }
    // "EXIT 1: ROOM 0x12 ENTRANCE 2", one line per exit (when doors are on).
    const std::vector<std::string>& ExitLines() const { return exitLines_; }

    // Where a mark lies on the display at zoom.
    static Area DisplayArea(const Mark& mark, const RoomMapZoom& zoom);
    // Where the exits' list lies on a display of displayHeight pixels.
    static Area LegendArea(const std::vector<std::string>& lines, int32_t displayHeight);
    // The display areas where other would be drawn otherwise than this (the
    // marks that differ, where either lies; the exits' list when it differs).
    void Differences(const RoomMapMarks& other, const RoomMapZoom& zoom, int32_t displayHeight,
                     std::vector<Area>& areas) const;

    // The map area a mark covers at 1:1.
    static Area MapArea(const Mark& mark);
    // Calls changed(mark) for every mark of this set and of other that the
    // other set does not hold at the same place in the list.
    template <typename Changed>
    void ForEachDifference(const RoomMapMarks& other, Changed&& changed) const {
        const size_t count = std::max(marks_.size(), other.marks_.size());
        for (size_t i = 0; i < count; ++i) {
            const bool mine = i < marks_.size();
            const bool theirs = i < other.marks_.size();
            if (mine && theirs && marks_[i] == other.marks_[i]) {
                continue;
            }
            if (mine) {
                changed(marks_[i]);
            }
            if (theirs) {
                changed(other.marks_[i]);
            }
        }
    }

    // Draws the marks, later ones over earlier ones, and the exits' list.
    void Draw(DisplayPatch& patch, const RoomMapZoom& zoom, int32_t displayHeight) const;

  private:
    void AddDoors(const GameData& game, const GameData& pictures);
    void AddUnits(const GameData& game);
    void DrawMark(DisplayPatch& patch, const RoomMapZoom& zoom, const Mark& mark) const;

    std::vector<Mark> marks_;
    std::vector<std::string> exitLines_;
};

}  // namespace fenmap
