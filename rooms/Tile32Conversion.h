#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rooms/Tile32Block.h"

namespace fenmap {

// A RoomMapView converted back into Tile32 form: a new Tile32 set of at most
// 146 blocks and, for every list position of the view, the 64 block numbers
// of its screen (the Room's screens, then the sharing Rooms' extra screens).
struct Tile32Conversion {
    static constexpr uint32_t kMaxBlocks = 146;
    // overflow once a block did not fit.
    static constexpr uint32_t kOverflow = 146;
    static constexpr uint32_t kScreenBytes = 64;

    // Back to the empty, invalid conversion (all blocks zero).
    void Clear();

    const uint8_t* Screen(uint32_t k) const { return screenBytes.data() + kScreenBytes * k; }
    const uint8_t* Extra(uint32_t j) const { return extraBytes.data() + kScreenBytes * j; }

    bool valid = false;
    uint32_t rows = 0;
    uint32_t columns = 0;
    std::vector<uint8_t> layout;
    uint32_t screenCount = 0;
    std::vector<uint8_t> screenBytes;
    uint32_t extraCount = 0;
    std::vector<uint16_t> extraAddresses;
    std::vector<uint8_t> extraBytes;
    std::array<Tile32Block, kMaxBlocks> blocks{};
    // Blocks in use, 0 to 146.
    uint32_t count = 0;
    uint32_t overflow = 0;
};

}  // namespace fenmap
