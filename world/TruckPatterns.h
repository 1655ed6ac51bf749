#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/BytePointerArrayHandler.h"
#include "model/GameData.h"

namespace fenmap {

// The trucks of the overworld: a start byte per truck (low nibble starting
// Area, high nibble pattern set) and the pattern sets, lists of movement
// phases in a byte-offset handler built from the bpahTruckMovement keys. A
// phase byte holds a direction in bits 0-6 (0 east, then clockwise in steps
// of 45 degrees to 7 north-east); bit 7 marks the last phase. The handler's
// current entry is the pattern set being edited.
class TruckPatterns {
  public:
    static constexpr std::string_view kNoSpaceText =
        "not enough free space. (remove one or more movement phase from other truck patterns.)";
    // Phase bytes looked at in one pattern, at most.
    static constexpr uint32_t kMaxPhases = 256;
    static constexpr uint8_t kLastPhase = 0x80;
    // Directions 0-7: the step of each in screen pixels.
    static constexpr std::array<int32_t, 8> kStepX{16, 16, 0, -16, -16, -16, 0, 16};
    static constexpr std::array<int32_t, 8> kStepY{0, 16, 16, 16, 0, -16, -16, -16};
    // The direction buttons, radio index 0-7 (top left, top, top right, left,
    // right, bottom left, bottom, bottom right), and back.
    static constexpr std::array<uint8_t, 8> kDirectionOfRadio{5, 6, 7, 4, 0, 3, 2, 1};
    static constexpr std::array<int32_t, 8> kRadioOfDirection{4, 7, 6, 5, 3, 0, 1, 2};
    // The radio index showing a phase byte's direction, -1 for directions
    // above 7 (no button).
    static int32_t RadioOf(uint8_t phase);

    explicit TruckPatterns(GameData& game);
    virtual ~TruckPatterns() = default;

    // The handler of the game definition's five keys, its free space not
    // known.
    static BytePointerArrayHandler MakeHandler(const GameModule& module);
    // Makes the handler anew from the game definition, its free space then
    // measured: after the last pattern set (the last entry), which stays
    // current.
    void CreateHandler();
    void ComputeFreeSpace();

    // numOfMapTrucks, at most 256.
    uint32_t TruckCount() const;
    uint8_t StartByte(uint32_t truck) const;
    uint32_t StartArea(uint32_t truck) const { return StartByte(truck) & 0x0Fu; }
    uint32_t PatternSetOf(uint32_t truck) const { return StartByte(truck) >> 4; }
    void SetStartArea(uint32_t truck, uint32_t area);
    // Rewrites the high nibble and makes that pattern set current.
    void SetPatternSet(uint32_t truck, uint32_t set);
    void SelectPatternSet(uint32_t set) { handler_.SetCurrent(set); }
    uint32_t CurrentPatternSet() const { return handler_.current; }

    // Index of the first phase byte with bit 7 in a pattern set, kMaxPhases
    // when none of the first 256 has it.
    uint32_t LastPhaseIndex(uint32_t set) const;
    uint32_t LastPhaseIndex() const { return LastPhaseIndex(handler_.current); }
    uint8_t Phase(uint32_t set, uint32_t phase) const;
    uint8_t Phase(uint32_t phase) const { return Phase(handler_.current, phase); }
    // Selected phase byte = direction | its old bit 7.
    void SetDirection(uint32_t phase, uint8_t direction);

    // Inserts a copy of phase p right after it; the copy takes over bit 7.
    // The insertion status (non-zero: nothing changed).
    uint32_t AddPhase(uint32_t phase);
    // Removes phase p when the pattern has more than one; bit 7 of a removed
    // last phase moves to the one before. Returns the phase to select.
    uint32_t RemovePhase(uint32_t phase);

    // One piece of a route: a 16-pixel segment from screen position (x, y) in
    // direction, of phase number phase.
    struct Segment {
        int32_t x = 0;
        int32_t y = 0;
        uint8_t direction = 0;
        uint32_t phase = 0;
    };
    // The route of a truck: every segment its pattern's phases drive, from
    // its start Area on, in order. A phase ends where it reaches an Area or
    // leaves the 256 x 256 range of the map.
    std::vector<Segment> Route(uint32_t truck) const;

    BytePointerArrayHandler& Handler() { return handler_; }
    const BytePointerArrayHandler& Handler() const { return handler_; }

  private:
    bool AtArea(int32_t x, int32_t y) const;

    GameData& game_;
    BytePointerArrayHandler handler_;
};

}  // namespace fenmap
