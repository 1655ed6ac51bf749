/*
 * Edits the unit records and VRAM load ids of the current room straight in the game image and
 * turns them into pictures. Counts and records are read from the image bytes at each use, so an
 * index is checked against the bytes as they stand. Pictures form a chain: the background, then
 * the overlay (background plus units), then the scaled display, and a step must follow the one it
 * copies from. ShowRoom sets up the view and makes the background, so it comes before drawing and
 * mouse calls. An edit is named first, then written, then drawn.
 */
#include "content/UnitPlacementEditor.h"

#include <algorithm>
#include <cstring>

#include "content/SpriteFrames.h"
#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/TileRenderer.h"

namespace fenmap {

namespace {

// True when the surface was made anew.
bool EnsureSurface(SurfaceBuffer& surfaceBuffer, int32_t height, int32_t width) {
    const PixelSurface& surface = surfaceBuffer.surface;
    // A surface that already has the right size is kept with its pixels, so the result tells the
    // caller whether an earlier drawing is still there to build on.
    if (surface.pixels == nullptr || surface.width != width || surface.height != height) {
        CommonTools::CreateSurfaceBuffer(surfaceBuffer, height, width);
        return true;
    }
    return false;
}

}  // namespace

// The surfaces made here have fixed sizes. The background and the overlay depend on how much of
// the room is visible, so they are made when they are first drawn.
UnitPlacementEditor::UnitPlacementEditor(GameData& game)
    : game_(game), view_(kViewLimit, kViewLimit, kDisplayWidth, kDisplayHeight) {
    CommonTools::CreateSurfaceBuffer(display_.image, kDisplayHeight, kDisplayWidth);
    CommonTools::CreateSurfaceBuffer(vramPicture_, kVramPictureSize, kVramPictureSize);
    CommonTools::CreateSurfaceBuffer(vramDisplay_.image, kVramDisplaySize, kVramDisplaySize);
}

// Draws nothing, as no room is set up yet. The paused flag makes Tick return at once until
// ShowRoom clears it as its last step.
void UnitPlacementEditor::InitPage() {
    pulsePhase_ = 0.0f;
    animationPaused_ = true;
    animate_ = true;
    nesSprites_ = true;
}

void UnitPlacementEditor::ShowRoom() {
    // The view comes first: the scroll position and visible size it sets up decide the size and
    // content of the background drawn below.
    view_.SetUpRoom(game_);
    ++scrollRevision_;
    selectedUnit_ = 0;
    moving_ = false;
    selectedVram_ = 0;
    autoScroll_ = false;
    stepX_ = stepY_ = 0;
    // Drops the part of a scroll step left over from an earlier auto-scroll, so that the next one
    // starts counting from zero.
    accumulator_ = 0.0f;
    speed_ = kAutoScrollSpeed;
    DrawVramPicture();
    // The overlay starts as a copy of the background, so these two calls cannot change places.
    DrawBackground();
    DrawOverlay();
    animationPaused_ = false;
}

uint8_t UnitPlacementEditor::UnitByte(uint32_t i, uint32_t b) const {
    // Records lie one after another without gaps: byte 2 of unit 3 is at offset 5 x 3 + 2 = 17.
    return Units().DataByte(game_.image, kRecordSize * i + b);
}

// Walks the records from the start at each call. Only byte 0 of a record is compared with the end
// byte, so 0xFF as a pixel position does not end the list. Without an end byte the walk stops at
// 65535 / 5 = 13107 records.
uint32_t UnitPlacementEditor::UnitCount() const {
    uint32_t count = 0;
    while (count < kMaxUnits && UnitByte(count, 0) != kEndOfUnits) {
        ++count;
    }
    return count;
}

UnitPlacementEditor::Record UnitPlacementEditor::UnitRecord(uint32_t i) const {
    Record record{};
    for (uint32_t b = 0; b < kRecordSize; ++b) {
        record[b] = UnitByte(i, b);
    }
    return record;
}

std::string UnitPlacementEditor::UnitLine(uint32_t i) const {
    return CommonTools::JoinStrings(CommonTools::ToDecimalText(static_cast<int32_t>(i)), " : ",
                                    game_.resources.names.UnitName(UnitByte(i, 0)));
}

// Any id from 0x80 up ends the list, not one fixed value. The entry limit bounds the walk when no
// such byte turns up.
uint32_t UnitPlacementEditor::VramCount() const {
    uint32_t count = 0;
    while (count < kMaxVramEntries && VramId(count) < kEndOfVramIds) {
        ++count;
    }
    return count;
}

uint8_t UnitPlacementEditor::VramId(uint32_t i) const {
    return VramList().DataByte(game_.image, i);
}

std::string UnitPlacementEditor::VramLine(uint32_t i) const {
    return CommonTools::JoinStrings(CommonTools::ToDecimalText(static_cast<int32_t>(i)), ": - ",
                                    game_.resources.names.VramLoadName(VramId(i)));
}

// The record {type, 32, 2, 16, 1} lies at x = (2 - 1) x 256 + 32 = 288 and y = 1 x 240 + 16 = 256.
// Callers rule out a zero in byte 2 first: it means no placement and would give an x left of the
// map.
GameData::Point UnitPlacementEditor::PositionOf(const Record& r) {
    return {(r[2] - 1) * PlacementView::kScreenWidth + r[1],
            r[4] * PlacementView::kScreenHeight + r[3]};
}

GameData::Point UnitPlacementEditor::MapPosition(int32_t dx, int32_t dy) const {
    // The display is a scaled picture of the visible part, so the mouse position is first turned
    // into view pixels and only then moved by the scroll position, which counts map pixels.
    return {view_.ScrollX() + view_.ToVisibleX(dx), view_.ScrollY() + view_.ToVisibleY(dy)};
}

double UnitPlacementEditor::PulseLevel() const {
    // Makes a triangle wave of the phase: 0.4 and 1.6 both give 0.4, and the peak is 1. Tick keeps
    // the phase below 2, so the level does not go negative.
    return pulsePhase_ <= 1.0f ? pulsePhase_ : 2.0 - pulsePhase_;
}

void UnitPlacementEditor::SetSelectedByte(uint32_t b, uint8_t value) {
    // Without this test a write with an empty list or a selection past the end would land on the
    // end byte or on what follows it.
    if (SelectedExists()) {
        Units().SetDataByte(game_.image, kRecordSize * selectedUnit_ + b, value);
    }
}

void UnitPlacementEditor::SelectUnit(uint32_t i) {
    // A carried unit is put down where it is when another one is chosen, so
    // that the carry never writes one unit's bytes over another's.
    if (i != selectedUnit_) {
        moving_ = false;
    }
    // The index is taken as given. SetSelectedByte tests it before a write, and NewUnit and
    // RemoveUnit limit it to the list.
    selectedUnit_ = i;
    DrawOverlay();
}

void UnitPlacementEditor::StartMoving(uint32_t i) {
    if (i >= UnitCount()) {
        return;
    }
    selectedUnit_ = i;
    moving_ = true;
    // The unit was chosen in the list, not on the map, so there is no distance to the mouse to
    // keep: it jumps to the pointer at the next move. A unit without placement gets one then,
    // because Carry writes a column of at least 1 into byte 2.
    grab_ = {0, 0};
    // Taken before the first move, since RightPress writes exactly these bytes back.
    saved_ = UnitRecord(i);
    DrawOverlay();
}

void UnitPlacementEditor::SetType(uint32_t type) {
    game_.image.NameEdit("Change unit type");
    // Only byte 0 changes, so the unit keeps its place and a carry goes on.
    SetSelectedByte(0, static_cast<uint8_t>(type));
    DrawOverlay();
}

void UnitPlacementEditor::SetHasPlacement(bool on) {
    game_.image.NameEdit("Enemy has placement");
    if (on) {
        // Byte 2 holds the screen column plus one, so 1 means column 0. The other bytes stay;
        // after an earlier switching off they are zero, which puts the unit in the top left corner
        // of the map.
        SetSelectedByte(2, 1);
    } else {
        // Starts at byte 1 to keep the type. The zero in byte 2 is what marks the unit as having
        // no placement; the old position is not remembered.
        for (uint32_t b = 1; b < kRecordSize; ++b) {
            SetSelectedByte(b, 0);
        }
    }
    DrawOverlay();
}

void UnitPlacementEditor::SetScreenX(uint32_t value) {
    game_.image.NameEdit("Change unit screen X");
    // Stored one higher because 0 in this byte means no placement: column 3 is written as 4. The
    // mask keeps the low 8 bits, so 259 is written as 4 too.
    SetSelectedByte(2, static_cast<uint8_t>((value & 0xFF) + 1));
    DrawOverlay();
}

void UnitPlacementEditor::SetScreenY(uint32_t value) {
    game_.image.NameEdit("Change unit screen Y");
    // The row is stored without the added one of the column, since only byte 2 doubles as the
    // placement mark.
    SetSelectedByte(4, static_cast<uint8_t>(value & 0xFF));
    DrawOverlay();
}

void UnitPlacementEditor::SetPixelX(uint32_t value) {
    game_.image.NameEdit("Change unit pixel X");
    SetSelectedByte(1, static_cast<uint8_t>(value & 0xFF));
    DrawOverlay();
}

void UnitPlacementEditor::SetPixelY(uint32_t value) {
    game_.image.NameEdit("Change unit pixel Y");
    SetSelectedByte(3, static_cast<uint8_t>(value & 0xFF));
    DrawOverlay();
}

bool UnitPlacementEditor::NewUnit(Dialogs& dialogs) {
    // A new unit appears at the centre of the visible part. With the centre at x = 428, the screen
    // column is 428 / 256 = 1, the pixel 428 - 256 = 172, and byte 2 becomes 2. The y bytes come
    // about in the same way with 240 lines to a screen, but without the added one.
    const int32_t cx = view_.ScrollX() + view_.VisibleWidth() / 2;
    const int32_t cy = view_.ScrollY() + view_.VisibleHeight() / 2;
    const int32_t sx = cx / PlacementView::kScreenWidth;
    const int32_t sy = cy / PlacementView::kScreenHeight;
    const uint8_t record[kRecordSize] = {
        0, static_cast<uint8_t>(cx - sx * PlacementView::kScreenWidth),
        static_cast<uint8_t>(sx + 1), static_cast<uint8_t>(cy - sy * PlacementView::kScreenHeight),
        static_cast<uint8_t>(sy)};
    const uint32_t count = UnitCount();
    // The record goes in at the index of the selected unit. A selection past the end is brought
    // back to the count, which is the place of the end byte, so the new unit becomes the last one.
    const uint32_t at = count == 0 ? 0 : std::min(selectedUnit_, count);
    game_.image.NameEdit("New unit");
    // On failure the selection and a running carry stay as they were, since no record has changed
    // its index.
    if (Units().InsertBytes(game_.image, kRecordSize * at, record, kRecordSize) !=
        PointerArrayHandler::kDone) {
        dialogs.ShowMessage({Dialogs::kDefaultCaption, std::string(kNoUnitSpaceText),
                             BoxIcon::Warning, BoxButtons::Ok});
        return false;
    }
    selectedUnit_ = at;
    // The index now names the new record, so a carry that went on would move the wrong unit.
    moving_ = false;
    DrawOverlay();
    return true;
}

void UnitPlacementEditor::RemoveUnit() {
    const uint32_t count = UnitCount();
    if (count == 0) {
        return;
    }
    // A selection past the end removes the last unit. The empty list was ruled out above, so count
    // - 1 cannot wrap around.
    selectedUnit_ = std::min(selectedUnit_, count - 1);
    game_.image.NameEdit("Remove unit");
    if (Units().RemoveBytes(game_.image, kRecordSize * selectedUnit_, kRecordSize) !=
        PointerArrayHandler::kDone) {
        return;
    }
    // Uses the count from before the removal. Of three units, removing unit 2 selects unit 1;
    // removing unit 1 keeps index 1, which now names the unit that followed. When the only unit
    // goes, the index stays 0.
    if (selectedUnit_ == count - 1 && selectedUnit_ > 0) {
        --selectedUnit_;
    }
    moving_ = false;
    DrawOverlay();
}

void UnitPlacementEditor::SelectVramEntry(uint32_t i) {
    selectedVram_ = i;
}

void UnitPlacementEditor::SetVramId(uint32_t id) {
    if (selectedVram_ >= VramCount()) {
        return;
    }
    game_.image.NameEdit("Change VRAM load id");
    VramList().SetDataByte(game_.image, selectedVram_, static_cast<uint8_t>(id));
    // The pictures below are drawn from pattern memory, so it has to be rebuilt from the changed
    // list before any of them.
    game_.RebuildPatternMemory();
    DrawVramPicture();
    DrawBackground();
    DrawOverlay();
}

bool UnitPlacementEditor::InsertVramEntry(Dialogs& dialogs) {
    const uint32_t count = VramCount();
    // A selection equal to the count is allowed: the new id then goes in just before the end byte.
    // Anything beyond that falls back to the front of the list.
    if (selectedVram_ > count) {
        selectedVram_ = 0;
    }
    game_.image.NameEdit("Insert VRAM entry");
    // The entry starts with id 0 and stays selected, so SetVramId can change it next. When it does
    // not fit, the list is as before and nothing needs rebuilding or drawing.
    if (VramList().InsertByte(game_.image, selectedVram_, 0) != PointerArrayHandler::kDone) {
        dialogs.ShowMessage({Dialogs::kDefaultCaption, std::string(kNoVramSpaceText),
                             BoxIcon::Warning, BoxButtons::Ok});
        return false;
    }
    game_.RebuildPatternMemory();
    DrawVramPicture();
    DrawBackground();
    DrawOverlay();
    return true;
}

void UnitPlacementEditor::DeleteVramEntry() {
    const uint32_t count = VramCount();
    // Unlike RemoveUnit, a selection past the end deletes nothing instead of taking the last
    // entry.
    if (count == 0 || selectedVram_ >= count) {
        return;
    }
    game_.image.NameEdit("Delete VRAM entry");
    if (VramList().RemoveBytes(game_.image, selectedVram_, 1) != PointerArrayHandler::kDone) {
        return;
    }
    // Keeps the selection inside the shortened list: after the last of several entries is deleted,
    // the one before it is selected.
    if (selectedVram_ == count - 1 && selectedVram_ > 0) {
        --selectedVram_;
    }
    game_.RebuildPatternMemory();
    DrawVramPicture();
    DrawBackground();
    DrawOverlay();
}

void UnitPlacementEditor::SetAnimate(bool on) {
    animate_ = on;
    // Comes before the drawing, so that the overlay already shows the reset animations, whether
    // they were switched on or off.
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
    // The press that ends a carry only drops the flag: Carry has written the position into the
    // record at each move. The same press does not pick up another unit.
    if (moving_) {
        moving_ = false;
        DrawOverlay();
        return;
    }
    const GameData::Point mouse = MapPosition(dx, dy);
    const uint32_t count = UnitCount();
    bool picked = false;
    for (uint32_t i = 0; i < count; ++i) {
        const Record record = UnitRecord(i);
        // A unit without placement has no position on the map and cannot be picked up there.
        if (record[2] == 0) {
            continue;
        }
        const GameData::Point p = PositionOf(record);
        const int32_t ux = p.x;
        // Units are drawn one line below their stored y, and the grab area follows the drawing.
        // The ranges are half open: with a reach of 12, a unit at x = 100 is hit from 88 to 111.
        const int32_t uy = p.y + 1;
        // Every unit under the mouse is looked at: the last one wins.
        if (ux - kGrabReach <= mouse.x && mouse.x < ux + kGrabReach && uy - kGrabReach <= mouse.y &&
            mouse.y < uy + kGrabReach) {
            picked = true;
            selectedUnit_ = i;
            // Carry adds this offset to the mouse position, so the unit does not jump when
            // grabbed: with the unit at 100 and the mouse at 95 it is 5. It is measured from the
            // stored y, not the drawn one, because Carry writes stored values. The index, offset
            // and saved record are set together so that they belong to the same unit.
            grab_ = {p.x - mouse.x, p.y - mouse.y};
            saved_ = record;
        }
    }
    if (picked) {
        moving_ = true;
        // Restarts the highlight at level 0, so each pick-up on the map begins the pulse in the
        // same way.
        pulsePhase_ = 0.0f;
        DrawOverlay();
    }
}

void UnitPlacementEditor::RightPress(bool inside, int32_t, int32_t) {
    if (!moving_ || !inside) {
        return;
    }
    game_.image.NameEdit("Revert unit");
    // Writes back the whole record as it was at pick-up, so a type chosen during the carry is
    // undone as well.
    for (uint32_t b = 0; b < kRecordSize; ++b) {
        SetSelectedByte(b, saved_[b]);
    }
    moving_ = false;
    DrawOverlay();
}

void UnitPlacementEditor::MouseMove(bool inside, int32_t dx, int32_t dy) {
    if (!moving_) {
        return;
    }
    // Cleared at each move, so scrolling stops as soon as the pointer leaves the border; the tests
    // below and in Carry switch it on again.
    autoScroll_ = false;
    stepX_ = stepY_ = 0;
    if (inside) {
        Carry(view_.ToVisibleX(dx), view_.ToVisibleY(dy));
        return;
    }
    // Outside the display the unit itself is not moved; only the direction of scrolling is set.
    // The axes are tested apart, so a corner scrolls both ways: dx = 430 is beyond 416 - 12 = 404
    // and dy = -5 is below 12, which scrolls right and up.
    if (dx < kBorder) {
        autoScroll_ = true;
        stepX_ = -kAutoScrollStep;
    }
    if (dx > kDisplayWidth - kBorder) {
        autoScroll_ = true;
        stepX_ = kAutoScrollStep;
    }
    if (dy < kBorder) {
        autoScroll_ = true;
        stepY_ = -kAutoScrollStep;
    }
    if (dy > kDisplayHeight - kBorder) {
        autoScroll_ = true;
        stepY_ = kAutoScrollStep;
    }
}

void UnitPlacementEditor::Carry(int32_t vx, int32_t vy) {
    game_.image.NameEdit("Move unit");
    // The unit stays on the map, which every byte value reaches: a position
    // left of or above the map would wrap into screen column 255 or a far
    // screen row.
    const int32_t x =
        std::clamp(view_.ScrollX() + vx + grab_.x, 0, std::max(view_.MapWidth() - 1, 0));
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs its bounds in
    // order.
    const int32_t y =
        std::clamp(view_.ScrollY() + vy + grab_.y, 0, std::max(view_.MapHeight() - 1, 0));
    SetSelectedByte(1, static_cast<uint8_t>(x & 0xFF));
    // For x = 700 the low byte gives pixel 188 and the high byte column 2, stored as 3. This works
    // with masks because a screen is 256 pixels wide.
    SetSelectedByte(2, static_cast<uint8_t>(((x & 0xFF00) >> 8) + 1));
    // A screen is 240 lines high, so the row needs a real division: y = 500 gives row 2 and pixel
    // 20.
    SetSelectedByte(3, static_cast<uint8_t>(y - (y / PlacementView::kScreenHeight) *
                                                    PlacementView::kScreenHeight));
    SetSelectedByte(4, static_cast<uint8_t>(y / PlacementView::kScreenHeight));
    DrawOverlay();
    // These tests use the pointer in view pixels, not the limited position of the unit, so the
    // pointer alone decides about scrolling.
    if (vx > view_.VisibleWidth() - kBorder) {
        autoScroll_ = true;
        stepX_ = kAutoScrollStep;
    }
    if (vx < kBorder) {
        autoScroll_ = true;
        stepX_ = -kAutoScrollStep;
    }
    if (vy > view_.VisibleHeight() - kBorder) {
        autoScroll_ = true;
        stepY_ = kAutoScrollStep;
    }
    if (vy < kBorder) {
        autoScroll_ = true;
        stepY_ = -kAutoScrollStep;
    }
}

void UnitPlacementEditor::ScrollTo(bool vertical, int32_t p) {
    // Clears the low bits to land on a multiple of 16: 37 becomes 32. The mask works because
    // kScrollLine is a power of two.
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

void UnitPlacementEditor::Tick() {
    if (animationPaused_) {
        return;
    }
    // A full pulse takes 2 / 0.04 = 50 ticks, about 0.8 seconds. Subtracting 2 instead of setting
    // 0 keeps the remainder, so the pulse runs evenly.
    pulsePhase_ += kPulseStep;
    if (pulsePhase_ >= 2.0f) {
        pulsePhase_ -= 2.0f;
    }
    if (animate_) {
        SpriteFrames::StepAnimations(game_);
    }
    if (autoScroll_) {
        // Spreads whole steps of 16 pixels over the ticks: at 0.6 a tick the sum runs 0.6, 1.2,
        // 0.8, 1.4, 1.0, which gives about three steps in five ticks. What is left after a step
        // counts towards the next.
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
        if (scrolled) {
            ++scrollRevision_;
            // Held at the map's edge the view stays where it is, and so does
            // its background.
            if (view_.ScrollX() != scrollX || view_.ScrollY() != scrollY) {
                DrawBackground();
            }
        }
    }
    // Needed at each tick for the pulse and the sprite animations. When no unit looks different,
    // DrawOverlay finds no areas and draws no pixels.
    DrawOverlay();
}

void UnitPlacementEditor::DrawBackground() {
    // The result is not needed here, as the overlay is marked for a whole drawing in any case.
    EnsureSurface(background_, view_.VisibleHeight(), view_.VisibleWidth());
    view_.DrawBackground(game_, background_.surface);
    overlayStale_ = true;
}

// Decides for both ways of drawing, whole and in parts, so that they agree. x and y are set only
// when the unit is drawn.
UnitPlacementEditor::Drawn UnitPlacementEditor::HowDrawn(const Record& r, int32_t& x,
                                                         int32_t& y) const {
    if (r[2] == 0) {
        return Drawn::kNot;
    }
    const PixelSurface& background = background_.surface;
    const int32_t left = view_.ScrollX();
    const int32_t top = view_.ScrollY();
    const GameData::Point p = PositionOf(r);
    // Tests whether a 16 x 16 box, one line below the stored y, overlaps the view. With the view
    // starting at 256, a unit at x = 240 ends just before it and is left out, while one at 241
    // shows its last column.
    if (!(p.x < left + background.width && p.y + 1 < top + background.height && p.x + 16 > left &&
          p.y + 17 > top)) {
        return Drawn::kNot;
    }
    // May be negative for a unit that is partly outside: 241 - 256 = -15. The drawing calls have
    // to cut it off at the edge.
    x = p.x - left;
    y = p.y + 1 - top;
    // The type is tested against the table size before it is used as an index. An entry of 0 in
    // the table, or NES sprites switched off, also leads to the marker.
    const uint32_t type = r[0];
    // Types beyond the sprite tables have no frames: they show as markers.
    if (type < GameData::kUnitTypes && game_.module.unitSpriteReg[type] != 0 && nesSprites_) {
        return Drawn::kSprite;
    }
    return Drawn::kMarker;
}

void UnitPlacementEditor::DrawWholeOverlay(PixelSurface& overlay, PixelSurface& display) const {
    const PixelSurface& background = background_.surface;
    // One copy is enough because both surfaces have the same size and their rows follow each other
    // without padding. It also wipes the units of the last drawing.
    std::memcpy(overlay.pixels, background.pixels,
                sizeof(uint32_t) * static_cast<size_t>(overlay.width) * overlay.height);
    const uint32_t count = UnitCount();
    const double level = PulseLevel();
    // Later units are drawn over earlier ones, which matches LeftPress, where the last unit under
    // the mouse is picked.
    for (uint32_t i = 0; i < count; ++i) {
        const Record record = UnitRecord(i);
        int32_t x = 0;
        int32_t y = 0;
        switch (HowDrawn(record, x, y)) {
            case Drawn::kNot:
                break;
            case Drawn::kSprite:
                SpriteFrames::DrawUnit(game_, overlay, x, y, record[0], Highlighted(i), level);
                break;
            case Drawn::kMarker:
                SpriteFrames::DrawUnitMarker(overlay, x, y, record[0]);
                break;
        }
    }
    Resampler::ResizeImage(display, overlay);
}

void UnitPlacementEditor::MakeLooks(UnitLooks& looks) const {
    looks.Clear();
    const uint32_t count = UnitCount();
    // The two sets of colours are worked out once for the whole pass instead of for each unit;
    // only the carried unit uses the pulsing one.
    const SpriteFrames::FrameColours plain = SpriteFrames::RoomFrameColours(game_, false, 0.0);
    const SpriteFrames::FrameColours pulsing =
        SpriteFrames::RoomFrameColours(game_, true, PulseLevel());
    for (uint32_t i = 0; i < count; ++i) {
        const Record record = UnitRecord(i);
        int32_t x = 0;
        int32_t y = 0;
        // Has to treat each case as DrawWholeOverlay does, or a partial drawing would differ from
        // a whole one. A unit that is not drawn still gets an entry, so entry i stays with unit i.
        switch (HowDrawn(record, x, y)) {
            case Drawn::kNot:
                looks.AddNothing();
                break;
            case Drawn::kSprite:
                looks.AddSprite(game_, x, y, record[0], Highlighted(i) ? pulsing : plain);
                break;
            case Drawn::kMarker:
                looks.AddMarker(x, y, record[0]);
                break;
        }
    }
}

void UnitPlacementEditor::RedrawPart(const UnitLooks& looks, const Resampler::Area& part) {
    const PixelSurface& background = background_.surface;
    PixelSurface& overlay = overlay_.surface;
    const int32_t width = part.right - part.left;
    const int32_t height = part.bottom - part.top;
    // Sized before its address is taken for the piece, since resizing may move the pixels. The
    // vector is a member so that its memory is used again for the next area.
    partPixels_.resize(static_cast<size_t>(width) * height);
    PixelSurface piece{width, height, partPixels_.data()};
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* from =
            background.pixels + static_cast<size_t>(part.top + row) * background.width + part.left;
        std::copy(from, from + width, &piece.At(0, row));
    }
    // Units are drawn into the small piece, not the overlay, so one that reaches beyond the area
    // cannot touch overlay pixels outside it.
    looks.DrawPart(game_, piece, part);
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* from = &piece.At(0, row);
        std::copy(from, from + width, &overlay.At(part.left, part.top + row));
    }
}

void UnitPlacementEditor::DrawOverlay() {
    const PixelSurface& background = background_.surface;
    // A new overlay surface holds no earlier drawing that could be corrected in parts.
    if (EnsureSurface(overlay_, background.height, background.width)) {
        overlayStale_ = true;
    }
    PixelSurface& overlay = overlay_.surface;
    PixelSurface& display = display_.image.surface;
    MakeLooks(nextLooks_);
    // Sprite tiles change with the VRAM load list; the background is drawn
    // again then as well, but the looks do not hold the tiles' pixels.
    const uint8_t* patterns = game_.PatternMemory.data();
    if (!std::equal(shownPatterns_.begin(), shownPatterns_.end(), patterns)) {
        // Remembers the tiles of this drawing, so that the same change forces a whole drawing only
        // once.
        std::copy_n(patterns, shownPatterns_.size(), shownPatterns_.begin());
        overlayStale_ = true;
    }
    displayChanges_.clear();
    if (!overlayStale_) {
        // Skipped when a whole drawing is already due. Otherwise the areas come from comparing the
        // looks on display with the new ones. For an overlay of 256 x 240 = 61440 pixels, more
        // than 30720 changed pixels lead to a whole drawing.
        UnitLooks::Changes(shownLooks_, nextLooks_, overlay.width, overlay.height, overlayChanges_);
        int64_t changed = 0;
        for (const Resampler::Area& area : overlayChanges_) {
            changed += int64_t{area.right - area.left} * (area.bottom - area.top);
        }
        // Past half of the overlay, drawing it whole costs about as much.
        overlayStale_ = 2 * changed > int64_t{overlay.width} * overlay.height;
    }
    if (overlayStale_) {
        DrawWholeOverlay(overlay, display);
        displayChanges_.push_back({0, 0, display.width, display.height});
        overlayStale_ = false;
    } else {
        // Every area is put right in the overlay before any scaling, because one merged display
        // area can cover several of them.
        for (const Resampler::Area& area : overlayChanges_) {
            RedrawPart(nextLooks_, area);
        }
        // Areas apart in the overlay may reach into each other once scaled.
        for (const Resampler::Area& area : overlayChanges_) {
            UnitLooks::AddMerged(displayChanges_,
                                 Resampler::ResizedArea(display.width, display.height,
                                                        overlay.width, overlay.height, area));
        }
        for (const Resampler::Area& area : displayChanges_) {
            Resampler::ResizeImagePart(display, overlay, area);
        }
    }
    // The new looks become the shown ones without a copy. The old ones left in nextLooks_ are
    // cleared by the next MakeLooks.
    std::swap(shownLooks_, nextLooks_);
    // Goes up at each call, even when nothing changed, so it counts drawings. A user who sees it
    // rise by more than one knows that displayChanges_ covers only the last of them.
    ++display_.revision;
}

void UnitPlacementEditor::DrawVramPicture() {
    const uint32_t* colours = game_.resources.colours.VramPreviewPalette.data();
    PixelSurface& picture = vramPicture_.surface;
    for (uint32_t n = 0; n < 256; ++n) {
        // A tile is 8 x 8 pixels and takes 16 bytes of pattern memory. Tile 35 starts at byte 560
        // and gets the offsets 8 x 2 = 16 and 8 x 3 = 24.
        TileRenderer::DrawTile(picture, static_cast<int32_t>(8 * (n / 16)),
                               static_cast<int32_t>(8 * (n % 16)), &game_.PatternMemory[16 * n],
                               colours);
    }
    Resampler::ResizeImage(vramDisplay_.image.surface, picture);
    ++vramDisplay_.revision;
}

}  // namespace fenmap
