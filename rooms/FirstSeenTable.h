#pragma once

#include <array>
#include <cstdint>

namespace fenmap {

// For each of the 64 tile groups of the background pattern table (tile value
// 4g is group g), the sub-palette and physics with which a tile of the group
// first occurs in the current Room's screens, scanned in list order and row
// by row. A group the Room does not use stays unseen with palette and physics
// 0.
struct FirstSeenTable {
    static constexpr uint32_t kGroups = 64;

    struct Entry {
        uint8_t palette = 0;
        uint8_t physics = 0;
        bool seen = false;
    };

    void Clear() { entries.fill(Entry{}); }

    std::array<Entry, kGroups> entries{};
};

}  // namespace fenmap
