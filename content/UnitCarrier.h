#pragma once

#include <cstdint>

#include "content/PlacementView.h"
#include "content/UnitList.h"
#include "model/GameData.h"

namespace fenmap {

// A unit carried with the mouse on the Unit placement page's map display:
// picked up within reach of where it is drawn, moved with the mouse (the
// view scrolling by itself while the mouse is near its border or outside
// it), dropped, or put back where it was. The carried unit pulses: its
// highlight level goes up to 1 and back at every tick.
class UnitCarrier {
  public:
    // A unit is picked up within kGrabReach pixels of its drawn position; the
    // view scrolls by itself while the mouse is within kBorder pixels of its
    // border.
    static constexpr int32_t kGrabReach = 12;
    static constexpr int32_t kBorder = 12;
    static constexpr int32_t kAutoScrollStep = 16;
    static constexpr float kAutoScrollSpeed = 0.6f;
    static constexpr float kPulseStep = 0.04f;

    UnitCarrier(GameData& game, PlacementView& view, const UnitList& units);

    // Nothing carried, no auto-scroll.
    void Reset();

    bool Moving() const { return moving_; }
    GameData::Point GrabOffset() const { return grab_; }
    const UnitList::Record& SavedRecord() const { return saved_; }
    bool AutoScroll() const { return autoScroll_; }
    int32_t StepX() const { return stepX_; }
    int32_t StepY() const { return stepY_; }

    // Carries unit i from where it is (grab offset 0, 0).
    void Start(uint32_t i);
    // Puts the carried unit down where it is.
    void Drop() { moving_ = false; }
    // A left press at (dx, dy) of the display, nothing carried: picks up the
    // last unit within reach, which becomes selected. True when one was.
    bool PickUp(int32_t dx, int32_t dy, uint32_t& selected);
    // A right press while carrying unit selected: its bytes as they were
    // when it was picked up. False when nothing is carried.
    bool Revert(uint32_t selected);
    // The mouse moved to (dx, dy) of the display while carrying unit
    // selected: inside, the unit follows it, staying on the map (true);
    // outside, the view scrolls towards it by itself.
    bool Follow(bool inside, int32_t dx, int32_t dy, uint32_t selected);

    // One tick of auto-scroll: the view scrolls one step for every whole step
    // the speed accumulated. kHeld when it reached one but stayed at the
    // map's edge.
    enum class Scroll : uint8_t { kNone, kHeld, kMoved };
    Scroll AutoScrollTick();

    // The pulse: phase 0 to 2 in steps of kPulseStep a tick.
    void ResetPulse() { pulsePhase_ = 0.0f; }
    void StepPulse();
    float PulsePhase() const { return pulsePhase_; }
    // The highlight level of the carried unit: the phase up to 1, then back.
    double PulseLevel() const { return pulsePhase_ <= 1.0f ? pulsePhase_ : 2.0 - pulsePhase_; }

  private:
    // Moves unit selected to view position (vx, vy) plus the grab offset.
    void Carry(int32_t vx, int32_t vy, uint32_t selected);
    // Position (x, y) of a width x height area within kBorder of an edge:
    // auto-scroll towards that edge.
    void ScrollNearBorder(int32_t x, int32_t y, int32_t width, int32_t height);
    // The same along one axis, for position p of size and its step.
    void ScrollNearEdge(int32_t p, int32_t size, int32_t& step);

    GameData& game_;
    PlacementView& view_;
    UnitList units_;
    bool moving_ = false;
    GameData::Point grab_{};
    UnitList::Record saved_{};
    bool autoScroll_ = false;
    int32_t stepX_ = 0;
    int32_t stepY_ = 0;
    float accumulator_ = 0.0f;
    float speed_ = kAutoScrollSpeed;
    float pulsePhase_ = 0.0f;
};

}  // namespace fenmap
