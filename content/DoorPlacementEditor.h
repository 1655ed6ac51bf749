#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/PlacementView.h"
#include "core/EditorPicture.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// The model of the Door placement page: where the current Room's entrances
// put the hero and where its exits lead. Entrance e of Room r has a screen
// byte at ptrEntranceScreen + r x roomEntrances + e (high nibble the screen
// column + 1, 0 when not placed; low nibble the screen row) and a block byte
// at ptrEntranceBlock + r x roomEntrances + e (block column, block row inside
// the screen); exit e has its destination Room at ptrExitRoom + r x roomExits
// + e and the destination entrance at ptrExitEntrance + r x roomExits + e.
//
// The editor draws the map display (the visible part of the map with a door
// picture at every placed entrance, scaled to 640 x 480); positions on it are
// given relative to its top-left corner.
class DoorPlacementEditor {
  public:
    static constexpr int32_t kViewLimit = 384;
    static constexpr int32_t kDisplayWidth = 640;
    static constexpr int32_t kDisplayHeight = 480;
    static constexpr int32_t kScrollLine = 16;
    // Entrances and exits the page offers (one radio button each), and door
    // pictures there are.
    static constexpr uint32_t kSlots = 4;
    // The last pixel the nibbles of an entrance can name: screen column nibble
    // 15 (screen byte index 14) and screen row 15.
    static constexpr int32_t kLastNameableX = 15 * PlacementView::kScreenWidth - 1;
    static constexpr int32_t kLastNameableY = 16 * PlacementView::kScreenHeight - 1;

    using Picture = EditorPicture;

    explicit DoorPlacementEditor(GameData& game);
    virtual ~DoorPlacementEditor() = default;
    DoorPlacementEditor(const DoorPlacementEditor&) = delete;
    DoorPlacementEditor& operator=(const DoorPlacementEditor&) = delete;

    // Scroll 0, 0, the map size of the current Room, the selected exit's
    // destination, and a redraw. The selections are kept.
    void ShowRoom();
    // An "Entrances" radio button: selects entrance e and, when it is placed,
    // centres the view on it. True when the view was centred (the page then
    // moves its scroll bars).
    bool SelectEntrance(uint32_t e);
    // An " Exits" radio button: selects exit e and reads its destination.
    void SelectExit(uint32_t e);
    // "Teleport to Entrance:" and "Teleport to Room Id:": write the selected
    // exit's destination.
    void SetTeleportEntrance(uint32_t entrance);
    void SetTeleportRoom(uint32_t room);
    // A left press or drag at (dx, dy) of the display: the selected entrance
    // moves to the block there. A point outside the display does nothing.
    // Positions the nibbles cannot name (screen byte index 15 and beyond,
    // screen row 16 and beyond) are taken to the nearest one they can.
    void PlaceEntrance(int32_t dx, int32_t dy);
    // A scroll bar settled on p: scrolls there with the low 4 bits cleared.
    void ScrollTo(bool vertical, int32_t p);
    // The mouse-move handler's check against the position it saw last (kept
    // for the whole run in GameData): true when the position differs. The
    // position is remembered either way.
    bool NoteMousePosition(int32_t x, int32_t y);

    // Entrance e's screen and block bytes of the current Room; entrances and
    // exits beyond roomEntrances / roomExits belong to no Room of this one's
    // and read as 0 (writes to them are dropped).
    uint8_t EntranceScreen(uint32_t e) const;
    uint8_t EntranceBlock(uint32_t e) const;
    uint8_t ExitRoom(uint32_t e) const;
    uint8_t ExitEntrance(uint32_t e) const;
    // Top-left map pixel of entrance e, or none when it is not placed.
    std::optional<GameData::Point> EntrancePosition(uint32_t e) const;
    // The same reads of game's current Room, without a page.
    static uint8_t EntranceScreenOf(const GameData& game, uint32_t e);
    static uint8_t EntranceBlockOf(const GameData& game, uint32_t e);
    static uint8_t ExitRoomOf(const GameData& game, uint32_t e);
    static uint8_t ExitEntranceOf(const GameData& game, uint32_t e);
    static std::optional<GameData::Point> EntrancePositionOf(const GameData& game, uint32_t e);
    // Centres the view on map pixel (x, y) as on a placed entrance (kept
    // inside the map) and redraws.
    void CentreOn(int32_t x, int32_t y);

    // The four read-only fields: screen column nibble, screen row, block
    // column, block row of the selected entrance, in decimal.
    std::string ScreenXText() const;
    std::string ScreenYText() const;
    std::string BlockXText() const;
    std::string BlockYText() const;

    uint32_t SelectedEntrance() const { return selectedEntrance_; }
    uint32_t SelectedExit() const { return selectedExit_; }
    // The selected exit's destination entrance as stored (above 3 checks no
    // radio button).
    uint32_t TeleportEntrance() const { return teleportEntrance_; }
    const PlacementView& View() const { return view_; }
    const Picture& Display() const { return display_; }
    // The visible map with its markers, before scaling.
    const PixelSurface& MapPicture() const { return picture_.surface; }

    // Draws the view and hands it to Display().
    void Redraw();

  private:
    static uint32_t EntranceOffset(const GameData& game, uint32_t table, uint32_t e);
    static uint32_t ExitOffset(const GameData& game, uint32_t table, uint32_t e);
    void CentreOnEntrance(const GameData::Point& position);

    GameData& game_;
    PlacementView view_;
    uint32_t selectedEntrance_ = 0;
    uint32_t selectedExit_ = 0;
    uint32_t teleportEntrance_ = 0;
    SurfaceBuffer picture_;
    Picture display_;
};

}  // namespace fenmap
