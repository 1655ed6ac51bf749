/*
 * Reads and writes the entrance and exit bytes of the current Room straight in the game image and
 * draws the visible map with a door picture at each placed entrance. No copy of the entrance bytes
 * is kept, so an edit shows up as soon as Redraw reads them again; only the selected exit's
 * destination entrance is held in a field. The static readers do the work and the member versions
 * pass in the editor's own game. ShowRoom has to follow a change of Room, because the scroll
 * range, the visible size and that held destination belong to the Room it last ran for.
 */
#include "content/DoorPlacementEditor.h"

#include <algorithm>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"

namespace fenmap {

namespace {

// Display pixels to map pixels along one axis: the ratio visible / display in
// single precision, the scroll position added before truncating.
int32_t ToMap(int32_t d, int32_t visible, int32_t display, int32_t scroll) {
    // With 384 visible pixels on a 640 pixel display the ratio is 0.6, so display pixel 100 at
    // scroll 32 becomes map pixel 92.
    const float ratio = static_cast<float>(visible) / static_cast<float>(display);
    return static_cast<int32_t>(static_cast<float>(d) * ratio + static_cast<float>(scroll));
}

}  // namespace

DoorPlacementEditor::DoorPlacementEditor(GameData& game)
    : game_(game), view_(kViewLimit, kViewLimit, kDisplayWidth, kDisplayHeight) {
    CommonTools::CreateSurfaceBuffer(display_.image, kDisplayHeight, kDisplayWidth);
}

// Each Room owns a row of roomEntrances bytes in the table: with 4 per Room, entrance 1 of Room 2
// is at table + 9. The index is not checked here; callers do that first, since a larger e would
// land in the next Room's row.
uint32_t DoorPlacementEditor::EntranceOffset(const GameData& game, uint32_t table, uint32_t e) {
    return table + uint32_t{game.currentRoom} * game.module.roomEntrances + e;
}

uint32_t DoorPlacementEditor::ExitOffset(const GameData& game, uint32_t table, uint32_t e) {
    return table + uint32_t{game.currentRoom} * game.module.roomExits + e;
}

uint8_t DoorPlacementEditor::EntranceScreenOf(const GameData& game, uint32_t e) {
    // For an entrance the Room does not have, 0 also means "not placed", so EntrancePositionOf
    // needs no range check of its own.
    if (e >= game.module.roomEntrances) {
        return 0;
    }
    return game.image.ReadRomByte(EntranceOffset(game, game.module.ptrEntranceScreen, e));
}

uint8_t DoorPlacementEditor::EntranceBlockOf(const GameData& game, uint32_t e) {
    if (e >= game.module.roomEntrances) {
        return 0;
    }
    return game.image.ReadRomByte(EntranceOffset(game, game.module.ptrEntranceBlock, e));
}

uint8_t DoorPlacementEditor::ExitRoomOf(const GameData& game, uint32_t e) {
    // Here 0 is also a valid Room number, so the result alone does not tell a missing exit from
    // one leading to Room 0.
    if (e >= game.module.roomExits) {
        return 0;
    }
    return game.image.ReadRomByte(ExitOffset(game, game.module.ptrExitRoom, e));
}

uint8_t DoorPlacementEditor::ExitEntranceOf(const GameData& game, uint32_t e) {
    if (e >= game.module.roomExits) {
        return 0;
    }
    return game.image.ReadRomByte(ExitOffset(game, game.module.ptrExitEntrance, e));
}

std::optional<GameData::Point> DoorPlacementEditor::EntrancePositionOf(const GameData& game,
                                                                       uint32_t e) {
    const uint8_t screen = EntranceScreenOf(game, e);
    // The column nibble is stored plus one. Screen byte 0x21 with block byte 0x34 is screen column
    // 1, row 1, and inside that screen block column 3, row 4.
    if ((screen >> 4) == 0) {
        return std::nullopt;
    }
    const uint8_t block = EntranceBlockOf(game, e);
    return GameData::Point{
        ((screen >> 4) - 1) * PlacementView::kScreenWidth +
            (block >> 4) * PlacementView::kBlockSize,
        (screen & 15) * PlacementView::kScreenHeight + (block & 15) * PlacementView::kBlockSize};
}

uint8_t DoorPlacementEditor::EntranceScreen(uint32_t e) const {
    return EntranceScreenOf(game_, e);
}

uint8_t DoorPlacementEditor::EntranceBlock(uint32_t e) const {
    return EntranceBlockOf(game_, e);
}

uint8_t DoorPlacementEditor::ExitRoom(uint32_t e) const {
    return ExitRoomOf(game_, e);
}

uint8_t DoorPlacementEditor::ExitEntrance(uint32_t e) const {
    return ExitEntranceOf(game_, e);
}

std::optional<GameData::Point> DoorPlacementEditor::EntrancePosition(uint32_t e) const {
    return EntrancePositionOf(game_, e);
}

// Shows the nibble as stored, so the first screen column reads 1 and an entrance that is not
// placed reads 0.
std::string DoorPlacementEditor::ScreenXText() const {
    return CommonTools::ToDecimalText(EntranceScreen(selectedEntrance_) >> 4);
}

std::string DoorPlacementEditor::ScreenYText() const {
    return CommonTools::ToDecimalText(EntranceScreen(selectedEntrance_) & 15);
}

std::string DoorPlacementEditor::BlockXText() const {
    return CommonTools::ToDecimalText(EntranceBlock(selectedEntrance_) >> 4);
}

std::string DoorPlacementEditor::BlockYText() const {
    return CommonTools::ToDecimalText(EntranceBlock(selectedEntrance_) & 15);
}

void DoorPlacementEditor::ShowRoom() {
    view_.SetUpRoom(game_);
    // Selecting the same exit again reloads its destination, which still holds the previous Room's
    // value.
    SelectExit(selectedExit_);
    Redraw();
}

bool DoorPlacementEditor::SelectEntrance(uint32_t e) {
    // The selection changes even when the entrance is not placed, so that PlaceEntrance can then
    // give it a position. In that case the view stays where it is and nothing is redrawn.
    selectedEntrance_ = std::min(e, kSlots - 1);
    const auto position = EntrancePosition(selectedEntrance_);
    if (!position) {
        return false;
    }
    CentreOnEntrance(*position);
    Redraw();
    return true;
}

void DoorPlacementEditor::CentreOnEntrance(const GameData::Point& position) {
    // With 384 of 1024 pixels visible, p = 500 gives scroll 308, p = 100 is held at 0, and p = 900
    // would give 708 but is pulled back to 640, the last position that still fills the view.
    auto centre = [](int32_t p, int32_t visible, int32_t map) {
        int32_t scroll = std::max(p - visible / 2, 0);
        if (scroll + visible >= map) {
            scroll = map - visible;
        }
        return scroll;
    };
    view_.SetScroll(centre(position.x, view_.VisibleWidth(), view_.MapWidth()),
                    centre(position.y, view_.VisibleHeight(), view_.MapHeight()));
}

void DoorPlacementEditor::CentreOn(int32_t x, int32_t y) {
    CentreOnEntrance({x, y});
    Redraw();
}

// No redraw is needed, as exits are not drawn on the map.
void DoorPlacementEditor::SelectExit(uint32_t e) {
    selectedExit_ = std::min(e, kSlots - 1);
    teleportEntrance_ = ExitEntrance(selectedExit_);
}

void DoorPlacementEditor::SetTeleportEntrance(uint32_t entrance) {
    // The field follows the choice even when the Room has no such exit and the write is dropped.
    teleportEntrance_ = entrance;
    if (selectedExit_ < game_.module.roomExits) {
        game_.image.NameEdit("Teleport to entrance");
        game_.image.WriteRomByte(ExitOffset(game_, game_.module.ptrExitEntrance, selectedExit_),
                                 static_cast<uint8_t>(entrance));
    }
}

void DoorPlacementEditor::SetTeleportRoom(uint32_t room) {
    if (selectedExit_ < game_.module.roomExits) {
        game_.image.NameEdit("Teleport to Room");
        game_.image.WriteRomByte(ExitOffset(game_, game_.module.ptrExitRoom, selectedExit_),
                                 static_cast<uint8_t>(room));
    }
}

void DoorPlacementEditor::PlaceEntrance(int32_t dx, int32_t dy) {
    if (dx < 0 || dy < 0 || dx >= kDisplayWidth || dy >= kDisplayHeight) {
        return;
    }
    // Kept inside the map and inside what the nibbles can name, so that a
    // click never wraps into another screen.
    const int32_t mapX = std::clamp(ToMap(dx, view_.VisibleWidth(), kDisplayWidth, view_.ScrollX()),
                                    0, std::min(view_.MapWidth() - 1, kLastNameableX));
    const int32_t mapY =
        std::clamp(ToMap(dy, view_.VisibleHeight(), kDisplayHeight, view_.ScrollY()), 0,
                   std::min(view_.MapHeight() - 1, kLastNameableY));
    // sx counts from 0 and is stored plus one, keeping 0 free for "not placed": sx 2 and sy 1 give
    // 0x31. The clamp above holds sx to 14 and sy to 15, so neither overflows its nibble.
    const int32_t sx = mapX / PlacementView::kScreenWidth;
    const int32_t bx = (mapX - sx * PlacementView::kScreenWidth) / PlacementView::kBlockSize;
    const int32_t sy = mapY / PlacementView::kScreenHeight;
    const int32_t by = (mapY - sy * PlacementView::kScreenHeight) / PlacementView::kBlockSize;
    if (selectedEntrance_ < game_.module.roomEntrances) {
        game_.image.NameEdit("Place entrance");
        game_.image.WriteRomByte(
            EntranceOffset(game_, game_.module.ptrEntranceScreen, selectedEntrance_),
            static_cast<uint8_t>(((sx + 1) << 4) | sy));
        game_.image.WriteRomByte(
            EntranceOffset(game_, game_.module.ptrEntranceBlock, selectedEntrance_),
            static_cast<uint8_t>((bx << 4) | by));
    }
    Redraw();
}

void DoorPlacementEditor::ScrollTo(bool vertical, int32_t p) {
    // Clears the low 4 bits, so 37 becomes 32; this works because kScrollLine is a power of two.
    const int32_t position = p & ~(kScrollLine - 1);
    if (vertical) {
        view_.SetScroll(view_.ScrollX(), position);
    } else {
        view_.SetScroll(position, view_.ScrollY());
    }
    Redraw();
}

bool DoorPlacementEditor::NoteMousePosition(int32_t x, int32_t y) {
    // A reference into GameData, so the comparison must come before the assignment below.
    GameData::Point& last = game_.doorLastMouse;
    const bool moved = last.x != x || last.y != y;
    last = {x, y};
    return moved;
}

void DoorPlacementEditor::Redraw() {
    // The unscaled picture has the size of the visible part, which may differ between Rooms, while
    // the display buffer keeps its fixed size.
    CommonTools::EnsureSurfaceBuffer(picture_, view_.VisibleHeight(), view_.VisibleWidth());
    PixelSurface& picture = picture_.surface;
    view_.DrawBackground(game_, picture);
    const int32_t left = view_.ScrollX();
    const int32_t top = view_.ScrollY();
    // Bounded by kSlots as well, because DoorImages is indexed by entrance and has one picture per
    // slot.
    const uint32_t doors = std::min(game_.module.roomEntrances, kSlots);
    for (uint32_t e = 0; e < doors; ++e) {
        const auto position = EntrancePosition(e);
        if (!position) {
            continue;
        }
        const int32_t x = position->x;
        const int32_t y = position->y;
        // An overlap test, so a door cut by an edge is still drawn; its target position is
        // negative when it starts left of or above the view.
        if (x < left + picture.width && y < top + picture.height &&
            x + PlacementView::kBlockSize > left && y + PlacementView::kBlockSize > top) {
            Resampler::BlitImage(picture, game_.resources.bitmaps.DoorImages[e].surface, x - left,
                                 y - top);
        }
    }
    Resampler::ResizeImage(display_.image.surface, picture);
    display_.present = true;
    // The display buffer is reused, so the revision is what tells a new drawing from the last one.
    ++display_.revision;
}

}  // namespace fenmap
