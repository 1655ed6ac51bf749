/*
 * Moves one unit record with the mouse, writing its new position into the image at every mouse
 * move inside the display. Start, or a PickUp that finds a unit, sets moving_ and keeps a copy of
 * the record and the grab offset; Follow then carries the unit or only arms auto-scroll, and
 * Revert writes the copy back. The steps Follow sets are applied by AutoScrollTick, which moves
 * the view but not the unit.
 */
#include "content/UnitCarrier.h"

#include <algorithm>

namespace fenmap {

UnitCarrier::UnitCarrier(GameData& game, PlacementView& view, const UnitList& units)
    : game_(game), view_(view), units_(units) {}

void UnitCarrier::Reset() {
    moving_ = false;
    autoScroll_ = false;
    stepX_ = stepY_ = 0;
    accumulator_ = 0.0f;
    speed_ = kAutoScrollSpeed;
}

void UnitCarrier::Start(uint32_t i) {
    moving_ = true;
    grab_ = {0, 0};
    saved_ = units_.At(i);
}

bool UnitCarrier::PickUp(int32_t dx, int32_t dy, uint32_t& selected) {
    const GameData::Point mouse{view_.ScrollX() + view_.ToVisibleX(dx),
                                view_.ScrollY() + view_.ToVisibleY(dy)};
    const uint32_t count = units_.Count();
    bool picked = false;
    for (uint32_t i = 0; i < count; ++i) {
        const UnitList::Record record = units_.At(i);
        // Byte 2 of 0 means no placement; PositionOf would give such a unit an x of -256 to -1.
        if (record[2] == 0) {
            continue;
        }
        const GameData::Point p = UnitList::PositionOf(record);
        const int32_t ux = p.x;
        const int32_t uy = p.y + 1;
        // Every unit under the mouse is looked at: the last one wins.
        if (ux - kGrabReach <= mouse.x && mouse.x < ux + kGrabReach && uy - kGrabReach <= mouse.y &&
            mouse.y < uy + kGrabReach) {
            picked = true;
            selected = i;
            // Taken from the stored position, without the 1 added to y for drawing, so that a
            // carry ending where it began writes the same position. A unit at x 300 grabbed at 305
            // gives -5.
            grab_ = {p.x - mouse.x, p.y - mouse.y};
            saved_ = record;
        }
    }
    if (picked) {
        moving_ = true;
        pulsePhase_ = 0.0f;
    }
    return picked;
}

// The copy overwrites the whole record, type included, so selected must still be the index of the
// unit that was picked up.
bool UnitCarrier::Revert(uint32_t selected) {
    if (!moving_) {
        return false;
    }
    game_.image.NameEdit("Revert unit");
    for (uint32_t b = 0; b < UnitList::kRecordSize; ++b) {
        units_.SetByte(selected, b, saved_[b]);
    }
    moving_ = false;
    return true;
}

bool UnitCarrier::Follow(bool inside, int32_t dx, int32_t dy, uint32_t selected) {
    if (!moving_) {
        return false;
    }
    autoScroll_ = false;
    // ScrollNearEdge leaves a step alone away from the edges, so old steps must be cleared first.
    stepX_ = stepY_ = 0;
    if (inside) {
        Carry(view_.ToVisibleX(dx), view_.ToVisibleY(dy), selected);
        return true;
    }
    ScrollNearBorder(dx, dy, view_.DisplayWidth(), view_.DisplayHeight());
    return false;
}

void UnitCarrier::ScrollNearBorder(int32_t x, int32_t y, int32_t width, int32_t height) {
    ScrollNearEdge(x, width, stepX_);
    ScrollNearEdge(y, height, stepY_);
}

// With size 256, positions up to 11 scroll back, 12 to 244 do nothing and 245 upwards scroll
// forward. Positions outside the area pass the same tests.
void UnitCarrier::ScrollNearEdge(int32_t p, int32_t size, int32_t& step) {
    // The areas (the display, the visible map of at least one screen) are
    // wider and higher than two borders: no position is near both edges.
    if (p < kBorder) {
        autoScroll_ = true;
        step = -kAutoScrollStep;
    }
    if (p > size - kBorder) {
        autoScroll_ = true;
        step = kAutoScrollStep;
    }
}

void UnitCarrier::Carry(int32_t vx, int32_t vy, uint32_t selected) {
    game_.image.NameEdit("Move unit");
    // The unit stays on the map, which every byte value reaches: a position
    // left of or above the map would wrap into screen column 255 or a far
    // screen row.
    const int32_t x =
        std::clamp(view_.ScrollX() + vx + grab_.x, 0, std::max(view_.MapWidth() - 1, 0));
    const int32_t y =
        std::clamp(view_.ScrollY() + vy + grab_.y, 0, std::max(view_.MapHeight() - 1, 0));
    // x 600 is 2 x 256 + 88: byte 1 gets 88 and byte 2 gets 3. y 500 is 2 x 240 + 20: byte 3 gets
    // 20 and byte 4 gets 2.
    units_.SetByte(selected, 1, static_cast<uint8_t>(x & 0xFF));
    units_.SetByte(selected, 2, static_cast<uint8_t>(((x & 0xFF00) >> 8) + 1));
    units_.SetByte(selected, 3,
                   static_cast<uint8_t>(y - (y / PlacementView::kScreenHeight) *
                                                PlacementView::kScreenHeight));
    units_.SetByte(selected, 4, static_cast<uint8_t>(y / PlacementView::kScreenHeight));
    ScrollNearBorder(vx, vy, view_.VisibleWidth(), view_.VisibleHeight());
}

UnitCarrier::Scroll UnitCarrier::AutoScrollTick() {
    if (!autoScroll_) {
        return Scroll::kNone;
    }
    // At speed 0.6 the first tick reaches 0.6 and scrolls nothing; the second reaches 1.2, scrolls
    // one step and leaves 0.2 for the next.
    accumulator_ += speed_;
    bool scrolled = false;
    const int32_t scrollX = view_.ScrollX();
    const int32_t scrollY = view_.ScrollY();
    while (accumulator_ >= 1.0f) {
        accumulator_ -= 1.0f;
        view_.SetScroll(std::clamp(view_.ScrollX() + stepX_, 0, view_.MaxScrollX()),
                        std::clamp(view_.ScrollY() + stepY_, 0, view_.MaxScrollY()));
        scrolled = true;
    }
    if (!scrolled) {
        return Scroll::kNone;
    }
    return view_.ScrollX() != scrollX || view_.ScrollY() != scrollY ? Scroll::kMoved
                                                                    : Scroll::kHeld;
}

void UnitCarrier::StepPulse() {
    pulsePhase_ += kPulseStep;
    if (pulsePhase_ >= 2.0f) {
        // Subtracting 2 instead of setting 0 keeps the overshoot, so the pulse stays even.
        pulsePhase_ -= 2.0f;
    }
}

}  // namespace fenmap
