#pragma once

#include <cstdint>

namespace fenmap {

// A pair of 16 KB banks: banks[0] is mapped at CPU 0x8000-0xBFFF, banks[1] at
// 0xC000-0xFFFF. Resolves 16-bit CPU pointers to file offsets of the image.
class BankMap {
  public:
    virtual ~BankMap() = default;

    // File offset of a CPU pointer: bit 14 chooses the bank (bit 15 is
    // ignored, so 0x4123 resolves like 0xC123), the low 14 bits are the
    // position in it, and the 16-byte file header comes first.
    uint32_t ToFileOffset(uint16_t pointer) const;

    // True when the count CPU addresses from `from` on (counted modulo
    // 0x10000) resolve to consecutive file offsets. A run that crosses from
    // one window into the other is consecutive only when the second bank
    // directly follows the first; a run longer than 0x8000 bytes never is.
    bool IsContiguous(uint16_t from, uint32_t count) const;

    uint8_t banks[2] = {0, 0};
};

}  // namespace fenmap
