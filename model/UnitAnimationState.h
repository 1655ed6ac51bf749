#pragma once

#include <cstdint>

namespace fenmap {

// Where one unit type's animation stands: the sprite pointer of its current
// frame list, the offset of the current frame in it, and the ticks left
// before the next frame. Offset and countdown wrap at 256.
struct UnitAnimationState {
    uint16_t frameList = 0;
    uint8_t frameOffset = 0;
    uint8_t countdown = 0;
};

}  // namespace fenmap
