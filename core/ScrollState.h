#pragma once

#include <cstdint>

namespace fenmap {

// The state of a scroll bar or slider in the program's own terms: the range
// runs from minimum to maximum, page is the page size, position the thumb.
struct ScrollState {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t page = 0;
    int32_t position = 0;

    // Largest position the thumb can reach: maximum - page + 1.
    int32_t Limit() const { return maximum - page + 1; }
};

}  // namespace fenmap
