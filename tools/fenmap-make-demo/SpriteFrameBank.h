#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/SpriteSheets.h"

namespace fenmap::demo {

// One frame of a sprite frame list: its tiles and how many ticks it shows.
struct SpriteFrame {
    std::vector<SpriteEntry> entries;
    uint8_t duration = 8;
};

// The bank of sprite frame lists, seen through the sprite bank pair at CPU
// 0x8000-0xBFFF. Lists are placed at fixed addresses or in the first free
// room from 0x8000 on.
class SpriteFrameBank {
  public:
    static constexpr uint16_t kStart = 0x8000;
    static constexpr uint16_t kEnd = 0xC000;
    static constexpr uint16_t kNoJump = 0;
    static constexpr uint16_t kLoop = 1;  // the last frame jumps to the list's start

    SpriteFrameBank();

    // The bytes of a list whose frames follow one another; the last frame
    // jumps to jump (kLoop: the list itself; kNoJump: it has no jump).
    static std::vector<uint8_t> ListBytes(const std::vector<SpriteFrame>& frames, uint16_t jump,
                                          uint16_t self);
    // Places a list at address, or at the first free room when address is 0.
    // Returns its address; throws when the room is taken.
    uint16_t Place(const std::vector<SpriteFrame>& frames, uint16_t jump, const std::string& label,
                   uint16_t address = 0);
    // The size a list will have.
    static uint32_t Size(const std::vector<SpriteFrame>& frames, uint16_t jump);

    // The 16 KB bank; bytes no list uses are 0xFF.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    uint32_t UsedBytes() const;

  private:
    uint16_t FirstFree(uint32_t size) const;

    std::vector<uint8_t> bytes_;
    std::vector<bool> used_;
};

}  // namespace fenmap::demo
