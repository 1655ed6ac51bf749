#pragma once

#include <cstdint>

namespace fenmap {

// A pair of 16 KB banks: banks[0] is mapped at CPU 0x8000-0xBFFF, banks[1] at
// 0xC000-0xFFFF. Resolves 16-bit CPU pointers to file offsets of the image.
class BankMap {
  public:
    virtual ~BankMap() = default;

    uint8_t banks[2] = {0, 0};
};

}  // namespace fenmap
