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

void EnsureSurface(SurfaceBuffer& surfaceBuffer, int32_t height, int32_t width) {
    const PixelSurface& surface = surfaceBuffer.surface;
    if (surface.pixels == nullptr || surface.width != width || surface.height != height) {
        CommonTools::CreateSurfaceBuffer(surfaceBuffer, height, width);
    }
}

}  // namespace

UnitPlacementEditor::UnitPlacementEditor(GameData& game)
    : game_(game), view_(kViewLimit, kViewLimit, kDisplayWidth, kDisplayHeight) {
    CommonTools::CreateSurfaceBuffer(display_.image, kDisplayHeight, kDisplayWidth);
    CommonTools::CreateSurfaceBuffer(vramPicture_, kVramPictureSize, kVramPictureSize);
    CommonTools::CreateSurfaceBuffer(vramDisplay_.image, kVramDisplaySize, kVramDisplaySize);
}

void UnitPlacementEditor::InitPage() {
    pulsePhase_ = 0.0f;
    animationPaused_ = true;
    animate_ = true;
    nesSprites_ = true;
}

void UnitPlacementEditor::ShowRoom() {
    view_.SetUpRoom(game_);
    ++scrollRevision_;
    selectedUnit_ = 0;
    moving_ = false;
    selectedVram_ = 0;
    autoScroll_ = false;
    stepX_ = stepY_ = 0;
    accumulator_ = 0.0f;
    speed_ = kAutoScrollSpeed;
    DrawVramPicture();
    DrawBackground();
    DrawOverlay();
    animationPaused_ = false;
}

uint8_t UnitPlacementEditor::UnitByte(uint32_t i, uint32_t b) const {
    return Units().DataByte(game_.image, kRecordSize * i + b);
}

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

GameData::Point UnitPlacementEditor::PositionOf(const Record& r) {
    return {(r[2] - 1) * PlacementView::kScreenWidth + r[1],
            r[4] * PlacementView::kScreenHeight + r[3]};
}

GameData::Point UnitPlacementEditor::MapPosition(int32_t dx, int32_t dy) const {
    return {view_.ScrollX() + view_.ToVisibleX(dx), view_.ScrollY() + view_.ToVisibleY(dy)};
}

double UnitPlacementEditor::PulseLevel() const {
    return pulsePhase_ <= 1.0f ? pulsePhase_ : 2.0 - pulsePhase_;
}

void UnitPlacementEditor::SetSelectedByte(uint32_t b, uint8_t value) {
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
    selectedUnit_ = i;
    DrawOverlay();
}

void UnitPlacementEditor::StartMoving(uint32_t i) {
    if (i >= UnitCount()) {
        return;
    }
    selectedUnit_ = i;
    moving_ = true;
    grab_ = {0, 0};
    saved_ = UnitRecord(i);
    DrawOverlay();
}

void UnitPlacementEditor::SetType(uint32_t type) {
    game_.image.NameEdit("Change unit type");
    SetSelectedByte(0, static_cast<uint8_t>(type));
    DrawOverlay();
}

void UnitPlacementEditor::SetHasPlacement(bool on) {
    game_.image.NameEdit("Enemy has placement");
    if (on) {
        SetSelectedByte(2, 1);
    } else {
        for (uint32_t b = 1; b < kRecordSize; ++b) {
            SetSelectedByte(b, 0);
        }
    }
    DrawOverlay();
}

void UnitPlacementEditor::SetScreenX(uint32_t value) {
    game_.image.NameEdit("Change unit screen X");
    SetSelectedByte(2, static_cast<uint8_t>((value & 0xFF) + 1));
    DrawOverlay();
}

void UnitPlacementEditor::SetScreenY(uint32_t value) {
    game_.image.NameEdit("Change unit screen Y");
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
    const int32_t cx = view_.ScrollX() + view_.VisibleWidth() / 2;
    const int32_t cy = view_.ScrollY() + view_.VisibleHeight() / 2;
    const int32_t sx = cx / PlacementView::kScreenWidth;
    const int32_t sy = cy / PlacementView::kScreenHeight;
    const uint8_t record[kRecordSize] = {
        0, static_cast<uint8_t>(cx - sx * PlacementView::kScreenWidth),
        static_cast<uint8_t>(sx + 1), static_cast<uint8_t>(cy - sy * PlacementView::kScreenHeight),
        static_cast<uint8_t>(sy)};
    const uint32_t count = UnitCount();
    const uint32_t at = count == 0 ? 0 : std::min(selectedUnit_, count);
    game_.image.NameEdit("New unit");
    if (Units().InsertBytes(game_.image, kRecordSize * at, record, kRecordSize) !=
        PointerArrayHandler::kDone) {
        dialogs.ShowMessage({Dialogs::kDefaultCaption, std::string(kNoUnitSpaceText),
                             BoxIcon::Warning, BoxButtons::Ok});
        return false;
    }
    selectedUnit_ = at;
    moving_ = false;
    DrawOverlay();
    return true;
}

void UnitPlacementEditor::RemoveUnit() {
    const uint32_t count = UnitCount();
    if (count == 0) {
        return;
    }
    selectedUnit_ = std::min(selectedUnit_, count - 1);
    game_.image.NameEdit("Remove unit");
    if (Units().RemoveBytes(game_.image, kRecordSize * selectedUnit_, kRecordSize) !=
        PointerArrayHandler::kDone) {
        return;
    }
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
    game_.RebuildPatternMemory();
    DrawVramPicture();
    DrawBackground();
    DrawOverlay();
}

bool UnitPlacementEditor::InsertVramEntry(Dialogs& dialogs) {
    const uint32_t count = VramCount();
    if (selectedVram_ > count) {
        selectedVram_ = 0;
    }
    game_.image.NameEdit("Insert VRAM entry");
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
    if (count == 0 || selectedVram_ >= count) {
        return;
    }
    game_.image.NameEdit("Delete VRAM entry");
    if (VramList().RemoveBytes(game_.image, selectedVram_, 1) != PointerArrayHandler::kDone) {
        return;
    }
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
        if (record[2] == 0) {
            continue;
        }
        const GameData::Point p = PositionOf(record);
        const int32_t ux = p.x;
        const int32_t uy = p.y + 1;
        // Every unit under the mouse is looked at: the last one wins.
        if (ux - kGrabReach <= mouse.x && mouse.x < ux + kGrabReach && uy - kGrabReach <= mouse.y &&
            mouse.y < uy + kGrabReach) {
            picked = true;
            selectedUnit_ = i;
            grab_ = {p.x - mouse.x, p.y - mouse.y};
            saved_ = record;
        }
    }
    if (picked) {
        moving_ = true;
        pulsePhase_ = 0.0f;
        DrawOverlay();
    }
}

void UnitPlacementEditor::RightPress(bool inside, int32_t, int32_t) {
    if (!moving_ || !inside) {
        return;
    }
    game_.image.NameEdit("Revert unit");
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
    autoScroll_ = false;
    stepX_ = stepY_ = 0;
    if (inside) {
        Carry(view_.ToVisibleX(dx), view_.ToVisibleY(dy));
        return;
    }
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
    const int32_t y =
        std::clamp(view_.ScrollY() + vy + grab_.y, 0, std::max(view_.MapHeight() - 1, 0));
    SetSelectedByte(1, static_cast<uint8_t>(x & 0xFF));
    SetSelectedByte(2, static_cast<uint8_t>(((x & 0xFF00) >> 8) + 1));
    SetSelectedByte(3, static_cast<uint8_t>(y - (y / PlacementView::kScreenHeight) *
                                                    PlacementView::kScreenHeight));
    SetSelectedByte(4, static_cast<uint8_t>(y / PlacementView::kScreenHeight));
    DrawOverlay();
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
    pulsePhase_ += kPulseStep;
    if (pulsePhase_ >= 2.0f) {
        pulsePhase_ -= 2.0f;
    }
    if (animate_) {
        SpriteFrames::StepAnimations(game_);
    }
    if (autoScroll_) {
        accumulator_ += speed_;
        bool scrolled = false;
        while (accumulator_ >= 1.0f) {
            accumulator_ -= 1.0f;
            view_.SetScroll(std::clamp(view_.ScrollX() + stepX_, 0, view_.MaxScrollX()),
                            std::clamp(view_.ScrollY() + stepY_, 0, view_.MaxScrollY()));
            scrolled = true;
        }
        if (scrolled) {
            ++scrollRevision_;
            DrawBackground();
        }
    }
    DrawOverlay();
}

void UnitPlacementEditor::DrawBackground() {
    EnsureSurface(background_, view_.VisibleHeight(), view_.VisibleWidth());
    view_.DrawBackground(game_, background_.surface);
}

void UnitPlacementEditor::DrawOverlay() {
    const PixelSurface& background = background_.surface;
    EnsureSurface(overlay_, background.height, background.width);
    PixelSurface& picture = overlay_.surface;
    std::memcpy(picture.pixels, background.pixels,
                sizeof(uint32_t) * static_cast<size_t>(picture.width) * picture.height);
    const int32_t left = view_.ScrollX();
    const int32_t top = view_.ScrollY();
    const uint32_t count = UnitCount();
    const double level = PulseLevel();
    for (uint32_t i = 0; i < count; ++i) {
        const Record record = UnitRecord(i);
        if (record[2] == 0) {
            continue;
        }
        const GameData::Point p = PositionOf(record);
        if (!(p.x < left + picture.width && p.y + 1 < top + picture.height && p.x + 16 > left &&
              p.y + 17 > top)) {
            continue;
        }
        const int32_t vx = p.x - left;
        const int32_t vy = p.y + 1 - top;
        const uint32_t type = record[0];
        // Types beyond the sprite tables have no frames: they show as markers.
        if (type < GameData::kUnitTypes && game_.module.unitSpriteReg[type] != 0 && nesSprites_) {
            SpriteFrames::DrawUnit(game_, picture, vx, vy, type, moving_ && i == selectedUnit_,
                                   level);
        } else {
            SpriteFrames::DrawUnitMarker(picture, vx, vy, type);
        }
    }
    Resampler::ResizeImage(display_.image.surface, picture);
    ++display_.revision;
}

void UnitPlacementEditor::DrawVramPicture() {
    const uint32_t* colours = game_.resources.colours.VramPreviewPalette.data();
    PixelSurface& picture = vramPicture_.surface;
    for (uint32_t n = 0; n < 256; ++n) {
        TileRenderer::DrawTile(picture, static_cast<int32_t>(8 * (n / 16)),
                               static_cast<int32_t>(8 * (n % 16)), &game_.PatternMemory[16 * n],
                               colours);
    }
    Resampler::ResizeImage(vramDisplay_.image.surface, picture);
    ++vramDisplay_.revision;
}

}  // namespace fenmap
