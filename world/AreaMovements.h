#pragma once

#include <cstdint>
#include <string_view>

#include "model/GameData.h"

namespace fenmap {

// The chopper movements of the Areas: one record per Area in the
// pahMapAreaMovement handler, byte 0 = 2 x n for n movements, byte 1 kept,
// then per movement byte A (high nibble chopper sprite, low nibble path
// preview) and byte B (the two digits of the destination's number). The
// handler's current entry is the selected Area.
class AreaMovements {
  public:
    static constexpr std::string_view kNoSpaceText =
        "not enough free space. (remove movements from other areas.)";

    explicit AreaMovements(GameData& game) : game_(game) {}
    virtual ~AreaMovements() = default;

    // The free space after the last record (that of Area `areas`); entry 0
    // is current afterwards.
    void ComputeFreeSpace();
    void SelectArea(uint32_t area);
    uint32_t CurrentArea() const { return Handler().current; }

    // n = byte 0 >> 1 of the current record.
    uint32_t MovementCount() const;
    uint8_t ByteA(uint32_t movement) const;
    uint8_t ByteB(uint32_t movement) const;
    void SetChopperSprite(uint32_t movement, uint32_t value);
    void SetPathPreview(uint32_t movement, uint32_t value);
    void SetFirstDigit(uint32_t movement, uint32_t value);
    void SetSecondDigit(uint32_t movement, uint32_t value);

    // Inserts the movement (0x00, 0x00) after movement m and counts it in
    // byte 0. The insertion status: non-zero when the free space does not
    // allow it, nothing then changed.
    uint32_t AddMovement(uint32_t movement);
    // Removes movement m when the record has at least two; false otherwise.
    bool RemoveMovement(uint32_t movement);

    // L + 2, the bytes of the current record.
    uint32_t RecordLength() const;

  private:
    PointerArrayHandler& Handler() { return game_.module.pahMapAreaMovement; }
    const PointerArrayHandler& Handler() const { return game_.module.pahMapAreaMovement; }
    void SetNibble(uint32_t k, bool high, uint32_t value);

    GameData& game_;
};

}  // namespace fenmap
