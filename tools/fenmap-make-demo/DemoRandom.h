#pragma once

#include <cstdint>

#include "tools/fenmap-make-demo/PixelCanvas.h"

namespace fenmap::demo {

// A small deterministic random sequence (a hashed counter), the same on every
// platform, for the choices the tool makes while it paints Rooms.
class DemoRandom {
  public:
    explicit DemoRandom(uint32_t seed) : seed_(seed) {}

    uint32_t Next() { return DemoHash(seed_, counter_++, 0x5EED); }
    // A number from 0 to n - 1 (0 when n is 0).
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    // A number from lo to hi, both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // True about percent times in a hundred.
    bool Chance(int percent) { return Below(100) < percent; }
    // An even number from lo to hi (lo rounded up to even).
    int Even(int lo, int hi) {
        const int first = (lo + 1) & ~1;
        return first + 2 * Below((hi - first) / 2 + 1);
    }

  private:
    uint32_t seed_;
    uint32_t counter_ = 0;
};

}  // namespace fenmap::demo
