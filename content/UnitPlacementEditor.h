#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/PlacementView.h"
#include "content/SpriteFrames.h"
#include "content/UnitLooks.h"
#include "core/Dialogs.h"
#include "core/EditorPicture.h"
#include "core/Resampler.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// The model of the Unit placement page: the enemy units of the current Room
// (the pahUnit record: 5-byte records of type, pixel X, screen column + 1,
// pixel Y, screen row, ended by 0xFF in place of a type) and its VRAM load
// list (the pahTileLoadType2 record: one id per entry, ended by the first
// byte of 0x80 or more).
//
// The editor keeps the map without units (the background, redrawn only when
// the view scrolls or the graphics change), draws the units over it at every
// change and at every timer tick (the overlay, scaled to 416 x 375), and
// draws the "VRAM setup:" picture. Over the same background it draws and
// scales again only the parts of the overlay where the units look different
// from the last drawing, which gives the same pixels as drawing it whole.
// Positions on the map display are given relative to its top-left corner; a
// position outside it is still given so, with inside false.
class UnitPlacementEditor {
  public:
    static constexpr int32_t kViewLimit = 320;
    static constexpr int32_t kDisplayWidth = 416;
    static constexpr int32_t kDisplayHeight = 375;
    static constexpr int32_t kScrollLine = 16;
    static constexpr uint32_t kRecordSize = 5;
    static constexpr uint8_t kEndOfUnits = 0xFF;
    static constexpr uint8_t kEndOfVramIds = 0x80;
    // Records and ids looked at before giving up on the end byte.
    static constexpr uint32_t kMaxUnits = 0xFFFF / kRecordSize;
    static constexpr uint32_t kMaxVramEntries = 4096;
    // A unit is picked up within 12 pixels of its drawn position; the view
    // scrolls by itself while the mouse is within 12 pixels of its border.
    static constexpr int32_t kGrabReach = 12;
    static constexpr int32_t kBorder = 12;
    static constexpr int32_t kAutoScrollStep = 16;
    static constexpr float kAutoScrollSpeed = 0.6f;
    static constexpr float kPulseStep = 0.04f;
    static constexpr int32_t kTickMilliseconds = 16;
    // The "VRAM setup:" picture: 16 x 16 sprite tiles, scaled to 204 x 204.
    static constexpr int32_t kVramPictureSize = 128;
    static constexpr int32_t kVramDisplaySize = 204;

    static constexpr std::string_view kNoUnitSpaceText =
        "No free space. You must first remove one or more unit from any room.";
    static constexpr std::string_view kNoVramSpaceText =
        "Not enough free space. You must first remove entries of loaded Id's in the data of any "
        "room.";

    using Picture = EditorPicture;

    // A unit's five bytes.
    using Record = std::array<uint8_t, kRecordSize>;

    explicit UnitPlacementEditor(GameData& game);
    virtual ~UnitPlacementEditor() = default;
    UnitPlacementEditor(const UnitPlacementEditor&) = delete;
    UnitPlacementEditor& operator=(const UnitPlacementEditor&) = delete;

    // Pulse phase 0, animation paused, "Animate Sprites" and "Enable NES
    // sprite" on.
    void InitPage();
    // Scroll 0, 0, unit 0 and VRAM entry 0 selected, nothing moving, no
    // auto-scroll, everything drawn; the animation runs again.
    void ShowRoom();

    // The unit records before the end byte, and their list lines ("3 : name").
    uint32_t UnitCount() const;
    Record UnitRecord(uint32_t i) const;
    std::string UnitLine(uint32_t i) const;
    // The VRAM load ids before the end byte, and their lines ("3: - name").
    uint32_t VramCount() const;
    uint8_t VramId(uint32_t i) const;
    std::string VramLine(uint32_t i) const;

    // The unit list: selecting an entry, and a double-click, which carries it
    // with the mouse directly (grab offset 0, 0).
    void SelectUnit(uint32_t i);
    void StartMoving(uint32_t i);
    // The selected unit's fields, as the page's controls change them.
    void SetType(uint32_t type);
    void SetHasPlacement(bool on);
    void SetScreenX(uint32_t value);
    void SetScreenY(uint32_t value);
    void SetPixelX(uint32_t value);
    void SetPixelY(uint32_t value);
    // "New" and "Remove". New shows the free-space message and changes
    // nothing when the unit data area is full; false then.
    bool NewUnit(Dialogs& dialogs);
    void RemoveUnit();

    // The VRAM load list and its drop-down list.
    void SelectVramEntry(uint32_t i);
    void SetVramId(uint32_t id);
    bool InsertVramEntry(Dialogs& dialogs);
    void DeleteVramEntry();

    // The check boxes.
    void SetAnimate(bool on);
    void SetNesSprites(bool on);

    // The mouse on the map display: a left press picks up or drops, a right
    // press reverts a move, a move carries the unit.
    void LeftPress(bool inside, int32_t dx, int32_t dy);
    void RightPress(bool inside, int32_t dx, int32_t dy);
    void MouseMove(bool inside, int32_t dx, int32_t dy);
    // A scroll bar settled on p: scrolls there with the low 4 bits cleared.
    void ScrollTo(bool vertical, int32_t p);
    // One 16 ms tick: pulse, animations, auto-scroll, overlay.
    void Tick();
    void SetAnimationPaused(bool paused) { animationPaused_ = paused; }

    void DrawBackground();
    void DrawOverlay();
    void DrawVramPicture();
    // The overlay drawn whole over the background as it is now, and scaled to
    // display (kDisplayWidth x kDisplayHeight); overlay has the background's
    // size. What DrawOverlay's result always equals.
    void DrawWholeOverlay(PixelSurface& overlay, PixelSurface& display) const;

    // What the page shows.
    uint32_t SelectedUnit() const { return selectedUnit_; }
    uint32_t SelectedVramEntry() const { return selectedVram_; }
    bool Moving() const { return moving_; }
    bool Animate() const { return animate_; }
    bool NesSprites() const { return nesSprites_; }
    bool AnimationPaused() const { return animationPaused_; }
    bool AutoScroll() const { return autoScroll_; }
    int32_t StepX() const { return stepX_; }
    int32_t StepY() const { return stepY_; }
    float PulsePhase() const { return pulsePhase_; }
    // The highlight level of the carried unit: the phase up to 1, then back.
    double PulseLevel() const;
    GameData::Point GrabOffset() const { return grab_; }
    const Record& SavedRecord() const { return saved_; }
    const PlacementView& View() const { return view_; }
    const Picture& Display() const { return display_; }
    const Picture& VramDisplay() const { return vramDisplay_; }
    const PixelSurface& Background() const { return background_.surface; }
    // The overlay before scaling.
    const PixelSurface& OverlayPicture() const { return overlay_.surface; }
    // Changes whenever the scroll position changes (the page then moves its
    // scroll bars).
    uint32_t ScrollRevision() const { return scrollRevision_; }
    // The parts of the display the last DrawOverlay changed (the whole
    // display when it drew the overlay whole); they do not overlap.
    const std::vector<Resampler::Area>& DisplayChanges() const { return displayChanges_; }

  private:
    PointerArrayHandler& Units() const { return game_.module.pahUnit; }
    PointerArrayHandler& VramList() const { return game_.module.pahTileLoadType2; }
    uint8_t UnitByte(uint32_t i, uint32_t b) const;
    // Writes byte b of the selected unit; nothing when no unit is selected.
    void SetSelectedByte(uint32_t b, uint8_t value);
    bool SelectedExists() const { return selectedUnit_ < UnitCount(); }
    // The mouse position on the map for (dx, dy) of the display.
    GameData::Point MapPosition(int32_t dx, int32_t dy) const;
    // Stored map position of record r: ((byte 2 - 1) x 256 + byte 1, byte 4 x
    // 240 + byte 3).
    static GameData::Point PositionOf(const Record& r);
    void Carry(int32_t dx, int32_t dy);
    // How record r is drawn over the background: not at all, or at view
    // position (x, y) as its sprite or its marker.
    enum class Drawn : uint8_t { kNot, kSprite, kMarker };
    Drawn HowDrawn(const Record& r, int32_t& x, int32_t& y) const;
    bool Highlighted(uint32_t i) const { return moving_ && i == selectedUnit_; }
    void MakeLooks(UnitLooks& looks) const;
    // Draws part of the overlay again from the background and looks.
    void RedrawPart(const UnitLooks& looks, const Resampler::Area& part);

    GameData& game_;
    PlacementView view_;
    uint32_t selectedUnit_ = 0;
    uint32_t selectedVram_ = 0;
    bool moving_ = false;
    GameData::Point grab_{};
    Record saved_{};
    bool animate_ = true;
    bool nesSprites_ = true;
    bool animationPaused_ = true;
    float pulsePhase_ = 0.0f;
    bool autoScroll_ = false;
    int32_t stepX_ = 0;
    int32_t stepY_ = 0;
    float accumulator_ = 0.0f;
    float speed_ = kAutoScrollSpeed;
    uint32_t scrollRevision_ = 0;

    SurfaceBuffer background_;
    SurfaceBuffer overlay_;
    // Set when the overlay and display must be drawn whole at the next
    // DrawOverlay: a new background or overlay surface.
    bool overlayStale_ = true;
    // What the overlay and display show now, and the sprite tiles they were
    // drawn with.
    UnitLooks shownLooks_;
    UnitLooks nextLooks_;
    std::array<uint8_t, SpriteFrames::kSpritePatternBytes> shownPatterns_{};
    std::vector<Resampler::Area> overlayChanges_;
    std::vector<Resampler::Area> displayChanges_;
    std::vector<uint32_t> partPixels_;
    SurfaceBuffer vramPicture_;
    Picture display_;
    Picture vramDisplay_;
};

}  // namespace fenmap
