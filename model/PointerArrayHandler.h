#pragma once

#include <cstdint>

#include "model/BankMap.h"

namespace fenmap {

// A table of 16-bit CPU pointers (one entry per Room, stride bytes apart) in
// tableBank, pointing into a data area that ends at dataEdge and is resolved
// through the inherited data banks.
class PointerArrayHandler : public BankMap {
  public:
    uint32_t current = 0;
    uint8_t tableBank = 0;
    uint16_t tableStart = 0;
    uint16_t tableEdge = 0;
    uint16_t dataEdge = 0;
    int32_t FreeSpace = -1;
    uint32_t stride = 2;
};

}  // namespace fenmap
