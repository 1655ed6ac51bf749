#include "model/BankMap.h"

namespace fenmap {

uint32_t BankMap::ToFileOffset(uint16_t pointer) const {
    return banks[(pointer & 0x7FFFu) >> 14] * 0x4000u + (pointer & 0x3FFFu) + 16u;
}

bool BankMap::IsContiguous(uint16_t from, uint32_t count) const {
    // Inside one window the file offsets always follow each other, so only
    // the 16 KB boundaries that the run crosses need a look.
    const uint32_t base = ToFileOffset(from);
    for (uint64_t i = 0x4000u - (from & 0x3FFFu); i < count; i += 0x4000u) {
        const auto address = static_cast<uint16_t>(from + i);
        if (ToFileOffset(address) != base + i) {
            return false;
        }
    }
    return true;
}

}  // namespace fenmap
