/*
 * Turns the entrances, exits and units of the current Room into small pictures and text lines, and
 * paints them over a map at a given zoom. Make reads the game data once and fills marks_ and
 * exitLines_; Differences and Draw then work from those copies, so an old set can be compared with
 * a newer one. DisplayArea decides where a mark lies, both for reporting changes and for drawing,
 * and DrawMark follows the same split at 100 %. LegendArea does the same for the exits' list, so
 * reported and painted areas agree.
 */
#include "content/RoomMapMarks.h"

#include <algorithm>

#include "content/DoorPlacementEditor.h"
#include "content/PlacementView.h"
#include "content/SpriteFrames.h"
#include "content/UnitList.h"
#include "core/CommonTools.h"
#include "core/PixelFont.h"

namespace fenmap {

namespace {

constexpr int32_t kBlockSize = PlacementView::kBlockSize;
constexpr int32_t kLineGap = 2;

// A mark of width x height cleared pixels with its top-left corner at (left,
// top) from the anchor, as a surface to draw on.
RoomMapMarks::Mark Blank(int32_t anchorX, int32_t anchorY, int32_t left, int32_t top, int32_t width,
                         int32_t height) {
    // The picture starts out wholly kClear, whose top byte is set, so a black drawn as 0x000000
    // still counts as drawn. Width and height must not be negative, since their product sizes the
    // vector.
    RoomMapMarks::Mark mark;
    mark.anchorX = anchorX;
    mark.anchorY = anchorY;
    mark.left = left;
    mark.top = top;
    mark.width = width;
    mark.height = height;
    mark.pixels.assign(static_cast<size_t>(width) * height, RoomMapMarks::kClear);
    return mark;
}

// The surface points into the mark's own pixels, so it must not be used after the mark is gone or
// its vector is resized.
PixelSurface SurfaceOf(RoomMapMarks::Mark& mark) {
    return {mark.width, mark.height, mark.pixels.data()};
}

}  // namespace

// Replaces whatever the set held. Doors go in before units, so Draw paints units over doors. When
// pictures is null, the door pictures come from game itself.
void RoomMapMarks::Make(const GameData& game, bool doors, bool units, const GameData* pictures) {
    marks_.clear();
    exitLines_.clear();
    if (doors) {
        AddDoors(game, pictures != nullptr ? *pictures : game);
    }
    if (units) {
        AddUnits(game);
    }
}

void RoomMapMarks::AddDoors(const GameData& game, const GameData& pictures) {
    // The module's count is capped, so e stays below kSlots in both lookups.
    const uint32_t entrances = std::min(game.module.roomEntrances, DoorPlacementEditor::kSlots);
    for (uint32_t e = 0; e < entrances; ++e) {
        const auto position = DoorPlacementEditor::EntrancePositionOf(game, e);
        const PixelSurface& door = pictures.resources.bitmaps.DoorImages[e].surface;
        // A skipped entrance leaves no gap in marks_: the next one moves up. A mark's index is
        // therefore not its entrance number, and ForEachDifference, which compares by index, may
        // report the marks after it as well.
        if (!position || door.width <= 0 || door.height <= 0) {
            continue;
        }
        // Hung on the middle of the entrance's block, the picture's top-left
        // corner at the block's.
        const int32_t half = kBlockSize / 2;
        // With a 16-pixel block, an entrance at (32, 48) gets the anchor (40, 56) and the offset
        // (-8, -8), so at 1:1 the picture begins at (32, 48) again.
        Mark mark =
            Blank(position->x + half, position->y + half, -half, -half, door.width, door.height);
        // Copies width x height pixels in one run, which relies on the door's rows lying one after
        // another without padding.
        std::copy(door.pixels, door.pixels + mark.pixels.size(), mark.pixels.begin());
        marks_.push_back(std::move(mark));
    }
    const uint32_t exits = std::min(game.module.roomExits, DoorPlacementEditor::kSlots);
    for (uint32_t e = 0; e < exits; ++e) {
        // Exits and entrances are stored from 0 and listed from 1: e = 0 leading to entrance 1
        // reads "EXIT 1" and "ENTRANCE 2".
        exitLines_.push_back(CommonTools::JoinStrings(
            "EXIT ", CommonTools::ToDecimalText(static_cast<int32_t>(e + 1)), ": ROOM 0x",
            CommonTools::ToHexText(DoorPlacementEditor::ExitRoomOf(game, e)), " ENTRANCE ",
            CommonTools::ToDecimalText(DoorPlacementEditor::ExitEntranceOf(game, e) + 1)));
    }
}

void RoomMapMarks::AddUnits(const GameData& game) {
    // One set of colours serves all units, as the sprite palettes belong to the Room. Without
    // highlight the level 0.0 has no effect.
    const SpriteFrames::FrameColours colours = SpriteFrames::RoomFrameColours(game, false, 0.0);
    std::vector<SpriteFrames::FramePiece> pieces;
    for (const UnitList::Record& record : UnitList::Records(game)) {
        if (record[2] == 0) {
            continue;
        }
        // Drawn one pixel below the stored position, as on the page.
        const GameData::Point stored = UnitList::PositionOf(record);
        const int32_t x = stored.x;
        const int32_t y = stored.y + 1;
        const uint32_t type = record[0];
        // The range test must come first, as it keeps a type beyond the table from indexing
        // unitSpriteReg.
        if (type >= GameData::kUnitTypes || game.module.unitSpriteReg[type] == 0) {
            const int32_t reach = SpriteFrames::kMarkerReach;
            // The marker reaches equally far to both sides of its centre, so a square of twice the
            // reach, drawn at (reach, reach), holds it exactly.
            Mark mark = Blank(x, y, -reach, -reach, 2 * reach, 2 * reach);
            PixelSurface surface = SurfaceOf(mark);
            SpriteFrames::DrawUnitMarker(surface, reach, reach, type);
            marks_.push_back(std::move(mark));
            continue;
        }
        pieces.clear();
        // Takes the type's first frame at offset 0 rather than the running animation state, so
        // stepping the animations does not make the marks differ.
        SpriteFrames::AppendFramePieces(game, SpriteFrames::FirstFrameList(game, type), 0, pieces);
        // A frame may have no entries; front() below needs at least one piece.
        if (pieces.empty()) {
            continue;
        }
        // Finds the box around the pieces, with right and bottom exclusive. Two 8-pixel pieces at
        // (-8, -8) and (0, -8) give left -8, right 8, top -8 and bottom 0, a picture of 16 x 8.
        int32_t left = pieces.front().x;
        int32_t top = pieces.front().y;
        int32_t right = left;
        int32_t bottom = top;
        for (const SpriteFrames::FramePiece& piece : pieces) {
            left = std::min(left, piece.x);
            top = std::min(top, piece.y);
            right = std::max(right, piece.x + SpriteFrames::kPieceSize);
            bottom = std::max(bottom, piece.y + SpriteFrames::kPieceSize);
        }
        Mark mark = Blank(x, y, left, top, right - left, bottom - top);
        PixelSurface surface = SurfaceOf(mark);
        // Piece positions are relative to the anchor and may be negative; shifting by (-left,
        // -top) puts the leftmost and topmost ones at 0 in the picture.
        SpriteFrames::DrawPieces(game, surface, -left, -top, pieces.data(), pieces.size(), colours);
        marks_.push_back(std::move(mark));
    }
}

// At 200 % a mark with anchor 40, left -8 and width 16 covers map columns 32 to 48 and so display
// columns 64 to 96. At 50 % the anchor alone is scaled, to 20, and the mark covers 12 to 28.
RoomMapMarks::Area RoomMapMarks::DisplayArea(const Mark& mark, const RoomMapZoom& zoom) {
    if (!zoom.Averages()) {
        const Area map = MapArea(mark);
        return {zoom.ToDisplay(map.left), zoom.ToDisplay(map.top), zoom.ToDisplay(map.right),
                zoom.ToDisplay(map.bottom)};
    }
    const int32_t x = zoom.ToDisplay(mark.anchorX) + mark.left;
    const int32_t y = zoom.ToDisplay(mark.anchorY) + mark.top;
    return {x, y, x + mark.width, y + mark.height};
}

// For three lines the box is three text heights and four gaps high: one gap above each line and
// one below the last. No lines give an empty area, which Draw takes as nothing to show.
RoomMapMarks::Area RoomMapMarks::LegendArea(const std::vector<std::string>& lines,
                                            int32_t displayHeight) {
    if (lines.empty()) {
        return {};
    }
    int32_t width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, PixelFont::TextWidth(line));
    }
    const auto count = static_cast<int32_t>(lines.size());
    const int32_t height = count * PixelFont::TextHeight() + (count + 1) * kLineGap;
    const int32_t bottom = displayHeight - kLegendInset;
    return {kLegendInset, bottom - height, kLegendInset + width + 2 * kLineGap, bottom};
}

RoomMapMarks::Area RoomMapMarks::MapArea(const Mark& mark) {
    const int32_t left = mark.anchorX + mark.left;
    const int32_t top = mark.anchorY + mark.top;
    return {left, top, left + mark.width, top + mark.height};
}

// Appends to areas without clearing it. Where a mark moved, both its old and its new place are
// reported, so one is wiped and the other painted. The exits' list needs both boxes too, as its
// size follows the number and width of its lines.
void RoomMapMarks::Differences(const RoomMapMarks& other, const RoomMapZoom& zoom,
                               int32_t displayHeight, std::vector<Area>& areas) const {
    ForEachDifference(other, [&](const Mark& mark) { areas.push_back(DisplayArea(mark, zoom)); });
    if (exitLines_ != other.exitLines_) {
        areas.push_back(LegendArea(exitLines_, displayHeight));
        areas.push_back(LegendArea(other.exitLines_, displayHeight));
    }
}

void RoomMapMarks::DrawMark(DisplayPatch& patch, const RoomMapZoom& zoom, const Mark& mark) const {
    const Area area = DisplayArea(mark, zoom);
    const Area& bounds = patch.Bounds();
    // Clips the mark to the patch; if they do not overlap, the loops below run no steps.
    const int32_t left = std::max(area.left, bounds.left);
    const int32_t top = std::max(area.top, bounds.top);
    const int32_t right = std::min(area.right, bounds.right);
    const int32_t bottom = std::min(area.bottom, bounds.bottom);
    const bool zoomed = !zoom.Averages();
    const int32_t markLeft = mark.anchorX + mark.left;
    const int32_t markTop = mark.anchorY + mark.top;
    for (int32_t y = top; y < bottom; ++y) {
        // From 100 % on, the mark's pixel under the map pixel this display
        // pixel shows; below, its own pixels one for one.
        const int32_t row = zoomed ? zoom.ToMap(y) - markTop : y - area.top;
        // The area's edges come from ToDisplay but the row from ToMap, so rounding at an edge
        // could name a row just outside the picture, which must not be read.
        if (row < 0 || row >= mark.height) {
            continue;
        }
        for (int32_t x = left; x < right; ++x) {
            const int32_t column = zoomed ? zoom.ToMap(x) - markLeft : x - area.left;
            if (column < 0 || column >= mark.width) {
                continue;
            }
            const uint32_t pixel = mark.pixels[static_cast<size_t>(row) * mark.width + column];
            // Clear pixels leave the map beneath visible.
            if (pixel != kClear) {
                patch.At(x, y) = pixel;
            }
        }
    }
}

// displayHeight is that of the whole display, not of the patch; otherwise the list would sit at a
// different height in each patch.
void RoomMapMarks::Draw(DisplayPatch& patch, const RoomMapZoom& zoom, int32_t displayHeight) const {
    for (const Mark& mark : marks_) {
        if (patch.Meets(DisplayArea(mark, zoom))) {
            DrawMark(patch, zoom, mark);
        }
    }
    const Area legend = LegendArea(exitLines_, displayHeight);
    if (legend.Empty() || !patch.Meets(legend)) {
        return;
    }
    patch.Fill(legend, kLegendBackground);
    // These steps must match the height LegendArea reckons, or the text would leave its box.
    int32_t y = legend.top + kLineGap;
    for (const std::string& line : exitLines_) {
        patch.Text(legend.left + kLineGap, y, line, kLegendColour, 1);
        y += PixelFont::TextHeight() + kLineGap;
    }
}

}  // namespace fenmap
