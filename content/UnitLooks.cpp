/*
 * Records what an overlay draws, finds where two such records differ and repaints only those
 * parts. A list is built with one Add call per unit record, so that Changes can pair entries by
 * index; DrawPart then draws the entries reaching an area in the same order. The pieces of all
 * sprites share one vector, in which each entry owns a run given by firstPiece and pieceCount, so
 * Clear empties both vectors together.
 */
#include "content/UnitLooks.h"

#include <algorithm>

namespace fenmap {

namespace {

using Area = Resampler::Area;

Area Clipped(const Area& area, int32_t width, int32_t height) {
    Area clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width),
                 std::min(area.bottom, height)};
    return clipped.Empty() ? Area{} : clipped;
}

bool Touch(const Area& a, const Area& b) {
    // Counts shared edges and corners: columns 0 to 16 and 16 to 32 touch, though right and bottom
    // are exclusive and no pixel is shared.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Overlap(const Area& a, const Area& b) {
    // Strict comparisons, unlike Touch: areas that only share an edge have no pixel in common and
    // need no drawing.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void UnitLooks::AddMerged(std::vector<Area>& areas, Area area) {
    if (area.Empty()) {
        return;
    }
    bool grown = true;
    // Each merge restarts the scan, because the grown area may reach entries already passed. With
    // columns 0 to 8 and 20 to 28 listed in the same rows, adding 8 to 20 first gives 0 to 20,
    // then 0 to 28. Every round removes an entry, so the loop ends; the list's order is not kept.
    while (grown) {
        grown = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            if (Touch(areas[i], area)) {
                const Area& other = areas[i];
                area = {std::min(area.left, other.left), std::min(area.top, other.top),
                        std::max(area.right, other.right), std::max(area.bottom, other.bottom)};
                areas[i] = areas.back();
                areas.pop_back();
                grown = true;
                break;
            }
        }
    }
    areas.push_back(area);
}

void UnitLooks::Clear() {
    looks_.clear();
    pieces_.clear();
}

void UnitLooks::AddNothing() {
    // Holds the place of a record that draws nothing; left out, it would shift every later entry
    // and make Changes compare unrelated records.
    looks_.emplace_back();
}

void UnitLooks::AddMarker(int32_t x, int32_t y, uint32_t unitType) {
    Look& look = looks_.emplace_back();
    look.kind = Kind::kMarker;
    look.x = x;
    look.y = y;
    look.unitType = unitType;
    constexpr int32_t reach = SpriteFrames::kMarkerReach;
    // Right and bottom are exclusive, so x + 11 covers the marker's last column, x + 10.
    look.bounds = {x - reach, y - reach, x + reach, y + reach};
}

void UnitLooks::AddSprite(const GameData& game, int32_t x, int32_t y, uint32_t unitType,
                          const SpriteFrames::FrameColours& colours) {
    Look& look = looks_.emplace_back();
    look.kind = Kind::kSprite;
    look.x = x;
    look.y = y;
    look.unitType = unitType;
    look.colours = colours;
    look.firstPiece = static_cast<uint32_t>(pieces_.size());
    // This may move the storage of pieces_, so references into it are taken only afterwards. look
    // stays valid, since looks_ does not grow here.
    SpriteFrames::AppendUnitPieces(game, unitType, pieces_);
    look.pieceCount = static_cast<uint32_t>(pieces_.size()) - look.firstPiece;
    if (look.pieceCount == 0) {
        return;
    }
    // The union of the pieces' 8 x 8 squares.
    const SpriteFrames::FramePiece& first = pieces_[look.firstPiece];
    Area& bounds = look.bounds;
    // Starts as an empty area at the first piece, not at the anchor, which may lie outside all the
    // pieces. The loop includes the first piece again to give it its width and height.
    bounds = {x + first.x, y + first.y, x + first.x, y + first.y};
    for (uint32_t i = look.firstPiece; i < pieces_.size(); ++i) {
        const SpriteFrames::FramePiece& piece = pieces_[i];
        bounds.left = std::min(bounds.left, x + piece.x);
        bounds.top = std::min(bounds.top, y + piece.y);
        bounds.right = std::max(bounds.right, x + piece.x + SpriteFrames::kPieceSize);
        bounds.bottom = std::max(bounds.bottom, y + piece.y + SpriteFrames::kPieceSize);
    }
}

bool UnitLooks::Same(const Look& look, const UnitLooks& other, const Look& otherLook) const {
    if (look.kind != otherLook.kind) {
        return false;
    }
    switch (look.kind) {
        case Kind::kNothing:
            return true;
        case Kind::kMarker:
            return look.x == otherLook.x && look.y == otherLook.y &&
                   look.unitType == otherLook.unitType;
        case Kind::kSprite:
            break;
    }
    // Neither unitType nor firstPiece is compared: two types with equal pieces look the same, and
    // equal runs may start at different places in the two lists. Equal counts also keep std::equal
    // within the other list's run.
    if (look.x != otherLook.x || look.y != otherLook.y || look.colours != otherLook.colours ||
        look.pieceCount != otherLook.pieceCount) {
        return false;
    }
    const auto first = pieces_.begin() + look.firstPiece;
    return std::equal(first, first + look.pieceCount, other.pieces_.begin() + otherLook.firstPiece);
}

void UnitLooks::Changes(const UnitLooks& before, const UnitLooks& after, int32_t width,
                        int32_t height, std::vector<Area>& areas) {
    areas.clear();
    // Stands in for the missing entry when one list is longer, so an added or removed unit counts
    // as a change from or to nothing.
    const Look nothing;
    const size_t count = std::max(before.looks_.size(), after.looks_.size());
    for (size_t i = 0; i < count; ++i) {
        const Look& was = i < before.looks_.size() ? before.looks_[i] : nothing;
        const Look& now = i < after.looks_.size() ? after.looks_[i] : nothing;
        if (before.Same(was, after, now)) {
            continue;
        }
        // Both bounds are needed: the old one to erase what was drawn there, the new one to show
        // what is there now.
        AddMerged(areas, Clipped(was.bounds, width, height));
        AddMerged(areas, Clipped(now.bounds, width, height));
    }
}

void UnitLooks::DrawPart(const GameData& game, PixelSurface& surface, const Area& part) const {
    for (const Look& look : looks_) {
        if (look.kind == Kind::kNothing || !Overlap(look.bounds, part)) {
            continue;
        }
        // Moves picture coordinates to the surface's: an entry at x = 70 lands at 6 when part.left
        // is 64. The result may be negative for an entry that begins before the part; the draw
        // calls clip to the surface, not to part.
        const int32_t x = look.x - part.left;
        const int32_t y = look.y - part.top;
        if (look.kind == Kind::kMarker) {
            SpriteFrames::DrawUnitMarker(surface, x, y, look.unitType);
        } else {
            SpriteFrames::DrawPieces(game, surface, x, y, pieces_.data() + look.firstPiece,
                                     look.pieceCount, look.colours);
        }
    }
}

}  // namespace fenmap
