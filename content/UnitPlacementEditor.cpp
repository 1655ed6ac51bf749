/*
 * Turns each page action into a change of the unit records, the VRAM load list or the view, and
 * then draws what it can affect. Unit edits draw the overlay alone; scrolling and VRAM changes
 * draw the background first, since the overlay lies on it. selectedUnit_ is shared state: the
 * setters write to the record it names, and the carrier and the drawing style take it as the
 * carried unit, so changing the selection or the list has to settle a running carry. Ticks do
 * nothing until ShowRoom or SetAnimationPaused clears the paused flag that InitPage sets.
 */
#include "content/UnitPlacementEditor.h"

#include <algorithm>

#include "content/SpriteFrames.h"

namespace fenmap {

// Members are built in the order the class declares them, so view_ and units_ must stay declared
// above carrier_ and display_, which take references to them here.
UnitPlacementEditor::UnitPlacementEditor(GameData& game)
    : game_(game),
      view_(kViewLimit, kViewLimit, kDisplayWidth, kDisplayHeight),
      units_(game),
      vram_(game),
      carrier_(game, view_, units_),
      display_(game, view_, units_) {}

void UnitPlacementEditor::InitPage() {
    carrier_.ResetPulse();
    animationPaused_ = true;
    animate_ = true;
    nesSprites_ = true;
}

void UnitPlacementEditor::ShowRoom() {
    view_.SetUpRoom(game_);
    ++scrollRevision_;
    selectedUnit_ = 0;
    vram_.Select(0);
    carrier_.Reset();
    DrawVramPicture();
    DrawBackground();
    DrawOverlay();
    animationPaused_ = false;
}

void UnitPlacementEditor::SelectUnit(uint32_t i) {
    // A carried unit is put down where it is when another one is chosen, so
    // that the carry never writes one unit's bytes over another's.
    if (i != selectedUnit_) {
        carrier_.Drop();
    }
    selectedUnit_ = i;
    DrawOverlay();
}

void UnitPlacementEditor::StartMoving(uint32_t i) {
    if (i >= UnitCount()) {
        return;
    }
    selectedUnit_ = i;
    carrier_.Start(i);
    DrawOverlay();
}

void UnitPlacementEditor::SetType(uint32_t type) {
    units_.SetType(selectedUnit_, type);
    DrawOverlay();
}

void UnitPlacementEditor::SetHasPlacement(bool on) {
    units_.SetHasPlacement(selectedUnit_, on);
    DrawOverlay();
}

void UnitPlacementEditor::SetScreenX(uint32_t value) {
    units_.SetScreenX(selectedUnit_, value);
    DrawOverlay();
}

void UnitPlacementEditor::SetScreenY(uint32_t value) {
    units_.SetScreenY(selectedUnit_, value);
    DrawOverlay();
}

void UnitPlacementEditor::SetPixelX(uint32_t value) {
    units_.SetPixelX(selectedUnit_, value);
    DrawOverlay();
}

void UnitPlacementEditor::SetPixelY(uint32_t value) {
    units_.SetPixelY(selectedUnit_, value);
    DrawOverlay();
}

bool UnitPlacementEditor::NewUnit(Dialogs& dialogs) {
    // The new unit starts at the middle of the view. Its screen X byte is stored one higher,
    // because 0 there means no placement: screen 0 is written as 1.
    const int32_t cx = view_.ScrollX() + view_.VisibleWidth() / 2;
    const int32_t cy = view_.ScrollY() + view_.VisibleHeight() / 2;
    const int32_t sx = cx / PlacementView::kScreenWidth;
    const int32_t sy = cy / PlacementView::kScreenHeight;
    const Record record = {0, static_cast<uint8_t>(cx - sx * PlacementView::kScreenWidth),
                           static_cast<uint8_t>(sx + 1),
                           static_cast<uint8_t>(cy - sy * PlacementView::kScreenHeight),
                           static_cast<uint8_t>(sy)};
    // The place may be one past the last record but no further: with 3 units and selectedUnit_ at
    // 5, the new one goes in at 3.
    const uint32_t count = UnitCount();
    const uint32_t at = count == 0 ? 0 : std::min(selectedUnit_, count);
    if (!units_.Add(at, record, dialogs)) {
        return false;
    }
    selectedUnit_ = at;
    carrier_.Drop();
    DrawOverlay();
    return true;
}

void UnitPlacementEditor::RemoveUnit() {
    const uint32_t count = UnitCount();
    if (count == 0) {
        return;
    }
    selectedUnit_ = std::min(selectedUnit_, count - 1);
    if (!units_.Remove(selectedUnit_)) {
        return;
    }
    // count is still the number before the removal. Of 3 units, removing unit 2 selects unit 1,
    // while removing unit 1 keeps index 1, now the former unit 2.
    if (selectedUnit_ == count - 1 && selectedUnit_ > 0) {
        --selectedUnit_;
    }
    carrier_.Drop();
    DrawOverlay();
}

void UnitPlacementEditor::DrawAfterVramChange() {
    DrawBackground();
    DrawOverlay();
}

void UnitPlacementEditor::SetVramId(uint32_t id) {
    if (vram_.SetId(id)) {
        DrawAfterVramChange();
    }
}

bool UnitPlacementEditor::InsertVramEntry(Dialogs& dialogs) {
    if (!vram_.Insert(dialogs)) {
        return false;
    }
    DrawAfterVramChange();
    return true;
}

void UnitPlacementEditor::DeleteVramEntry() {
    if (vram_.Delete()) {
        DrawAfterVramChange();
    }
}

void UnitPlacementEditor::SetAnimate(bool on) {
    // The animations are reset on switching off as well as on.
    animate_ = on;
    game_.ResetAnimations();
    DrawOverlay();
}

void UnitPlacementEditor::SetNesSprites(bool on) {
    nesSprites_ = on;
    DrawOverlay();
}

void UnitPlacementEditor::LeftPress(bool inside, int32_t dx, int32_t dy) {
    if (!inside) {
        return;
    }
    // The press that drops a unit ends here; going on would let PickUp take the same unit up
    // again.
    if (carrier_.Moving()) {
        carrier_.Drop();
        DrawOverlay();
        return;
    }
    if (carrier_.PickUp(dx, dy, selectedUnit_)) {
        DrawOverlay();
    }
}

void UnitPlacementEditor::RightPress(bool inside, int32_t, int32_t) {
    if (!inside) {
        return;
    }
    if (carrier_.Revert(selectedUnit_)) {
        DrawOverlay();
    }
}

void UnitPlacementEditor::MouseMove(bool inside, int32_t dx, int32_t dy) {
    if (carrier_.Follow(inside, dx, dy, selectedUnit_)) {
        DrawOverlay();
    }
}

void UnitPlacementEditor::ScrollTo(bool vertical, int32_t p) {
    // The mask rounds down to a multiple of 16 and needs kScrollLine to be a power of two: 37
    // becomes 32.
    const int32_t position = p & ~(kScrollLine - 1);
    if (vertical) {
        view_.SetScroll(view_.ScrollX(), position);
    } else {
        view_.SetScroll(position, view_.ScrollY());
    }
    ++scrollRevision_;
    DrawBackground();
    DrawOverlay();
}

void UnitPlacementEditor::CentreOn(int32_t x, int32_t y) {
    // For p 500, 320 visible pixels and a largest scroll of 448: 500 - 160 = 340, inside the
    // limits, then 336 with the low bits cleared. A negative maxScroll is raised to 0, as
    // std::clamp needs its bounds in order.
    auto centre = [](int32_t p, int32_t visible, int32_t maxScroll) {
        return std::clamp(p - visible / 2, 0, std::max(maxScroll, 0)) & ~(kScrollLine - 1);
    };
    view_.SetScroll(centre(x, view_.VisibleWidth(), view_.MaxScrollX()),
                    centre(y, view_.VisibleHeight(), view_.MaxScrollY()));
    ++scrollRevision_;
    DrawBackground();
    DrawOverlay();
}

void UnitPlacementEditor::Tick() {
    if (animationPaused_) {
        return;
    }
    // The pulse and the auto-scroll run whatever animate_ says; it stops only the sprite
    // animations.
    carrier_.StepPulse();
    if (animate_) {
        SpriteFrames::StepAnimations(game_);
    }
    const UnitCarrier::Scroll scrolled = carrier_.AutoScrollTick();
    if (scrolled != UnitCarrier::Scroll::kNone) {
        ++scrollRevision_;
        // Held at the map's edge the view stays where it is, and so does its
        // background.
        if (scrolled == UnitCarrier::Scroll::kMoved) {
            DrawBackground();
        }
    }
    DrawOverlay();
}

}  // namespace fenmap
