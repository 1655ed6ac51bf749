#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/PlacementView.h"
#include "content/UnitCarrier.h"
#include "content/UnitList.h"
#include "content/UnitMapDisplay.h"
#include "content/VramLoadList.h"
#include "core/Dialogs.h"
#include "core/EditorPicture.h"
#include "core/Resampler.h"
#include "model/GameData.h"

namespace fenmap {

// The model of the Unit placement page: the enemy units of the current Room
// (UnitList) and its VRAM load list (VramLoadList).
//
// The editor keeps the map without units (the background, redrawn only when
// the view scrolls or the graphics change), draws the units over it at every
// change and at every timer tick (the overlay, scaled to 416 x 375), and
// draws the "VRAM setup:" picture; the map display is UnitMapDisplay's. A
// unit picked up is carried with the mouse by UnitCarrier. Positions on the
// map display are given relative to its top-left corner; a position outside
// it is still given so, with inside false.
class UnitPlacementEditor {
  public:
    static constexpr int32_t kViewLimit = 320;
    static constexpr int32_t kDisplayWidth = 416;
    static constexpr int32_t kDisplayHeight = 375;
    static constexpr int32_t kScrollLine = 16;
    static constexpr uint32_t kRecordSize = UnitList::kRecordSize;
    static constexpr uint8_t kEndOfUnits = UnitList::kEndOfUnits;
    static constexpr uint8_t kEndOfVramIds = VramLoadList::kEndOfIds;
    // Records and ids looked at before giving up on the end byte.
    static constexpr uint32_t kMaxUnits = UnitList::kMaxUnits;
    static constexpr uint32_t kMaxVramEntries = VramLoadList::kMaxEntries;
    // A unit is picked up within 12 pixels of its drawn position; the view
    // scrolls by itself while the mouse is within 12 pixels of its border.
    static constexpr int32_t kGrabReach = UnitCarrier::kGrabReach;
    static constexpr int32_t kBorder = UnitCarrier::kBorder;
    static constexpr int32_t kAutoScrollStep = UnitCarrier::kAutoScrollStep;
    static constexpr float kAutoScrollSpeed = UnitCarrier::kAutoScrollSpeed;
    static constexpr float kPulseStep = UnitCarrier::kPulseStep;
    static constexpr int32_t kTickMilliseconds = 16;
    // The "VRAM setup:" picture: 16 x 16 sprite tiles, scaled to 204 x 204.
    static constexpr int32_t kVramPictureSize = VramLoadList::kPictureSize;
    static constexpr int32_t kVramDisplaySize = VramLoadList::kDisplaySize;

    static constexpr std::string_view kNoUnitSpaceText = UnitList::kNoSpaceText;
    static constexpr std::string_view kNoVramSpaceText = VramLoadList::kNoSpaceText;

    using Picture = EditorPicture;

    // A unit's five bytes.
    using Record = UnitList::Record;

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
    uint32_t UnitCount() const { return units_.Count(); }
    Record UnitRecord(uint32_t i) const { return units_.At(i); }
    std::string UnitLine(uint32_t i) const { return units_.Line(i); }
    // The VRAM load ids before the end byte, and their lines ("3: - name").
    uint32_t VramCount() const { return vram_.Count(); }
    uint8_t VramId(uint32_t i) const { return vram_.Id(i); }
    std::string VramLine(uint32_t i) const { return vram_.Line(i); }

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
    void SelectVramEntry(uint32_t i) { vram_.Select(i); }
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
    // Scrolls so that map pixel (x, y) lies as near the middle of the view
    // as the map allows, with the low 4 bits of the position cleared.
    void CentreOn(int32_t x, int32_t y);
    // One 16 ms tick: pulse, animations, auto-scroll, overlay.
    void Tick();
    void SetAnimationPaused(bool paused) { animationPaused_ = paused; }

    void DrawBackground() { display_.DrawBackground(); }
    void DrawOverlay() { display_.Draw(Style()); }
    void DrawVramPicture() { vram_.DrawPicture(); }
    // The overlay drawn whole over the background as it is now, and scaled to
    // display (kDisplayWidth x kDisplayHeight); overlay has the background's
    // size. What DrawOverlay's result always equals.
    void DrawWholeOverlay(PixelSurface& overlay, PixelSurface& display) const {
        display_.DrawWhole(overlay, display, Style());
    }

    // What the page shows.
    uint32_t SelectedUnit() const { return selectedUnit_; }
    uint32_t SelectedVramEntry() const { return vram_.Selected(); }
    bool Moving() const { return carrier_.Moving(); }
    bool Animate() const { return animate_; }
    bool NesSprites() const { return nesSprites_; }
    bool AnimationPaused() const { return animationPaused_; }
    bool AutoScroll() const { return carrier_.AutoScroll(); }
    int32_t StepX() const { return carrier_.StepX(); }
    int32_t StepY() const { return carrier_.StepY(); }
    float PulsePhase() const { return carrier_.PulsePhase(); }
    // The highlight level of the carried unit: the phase up to 1, then back.
    double PulseLevel() const { return carrier_.PulseLevel(); }
    GameData::Point GrabOffset() const { return carrier_.GrabOffset(); }
    const Record& SavedRecord() const { return carrier_.SavedRecord(); }
    const PlacementView& View() const { return view_; }
    const Picture& Display() const { return display_.Display(); }
    const Picture& VramDisplay() const { return vram_.Display(); }
    const PixelSurface& Background() const { return display_.Background(); }
    // The overlay before scaling.
    const PixelSurface& OverlayPicture() const { return display_.Overlay(); }
    // Changes whenever the scroll position changes (the page then moves its
    // scroll bars).
    uint32_t ScrollRevision() const { return scrollRevision_; }
    // The parts of the display the last DrawOverlay changed (the whole
    // display when it drew the overlay whole); they do not overlap.
    const std::vector<Resampler::Area>& DisplayChanges() const { return display_.Changes(); }

  private:
    // How the units are drawn now.
    UnitMapDisplay::Style Style() const {
        return {nesSprites_, carrier_.Moving(), selectedUnit_, carrier_.PulseLevel()};
    }
    // After a change of the VRAM load list: the map and units drawn again.
    void DrawAfterVramChange();

    GameData& game_;
    PlacementView view_;
    uint32_t selectedUnit_ = 0;
    bool animate_ = true;
    bool nesSprites_ = true;
    bool animationPaused_ = true;
    uint32_t scrollRevision_ = 0;

    // The parts of the page the editor leaves to others; they keep
    // references to the game and the view above them.
    UnitList units_;
    VramLoadList vram_;
    UnitCarrier carrier_;
    UnitMapDisplay display_;
};

}  // namespace fenmap
