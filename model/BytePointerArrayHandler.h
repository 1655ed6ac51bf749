#pragma once

#include <cstdint>

namespace fenmap {

// A table of 8-bit offsets from dataStart, table and data in one bank.
class BytePointerArrayHandler {
  public:
    uint8_t bank = 0;
    uint16_t tableStart = 0;
    uint16_t tableEdge = 0;
    uint16_t dataStart = 0;
    uint16_t dataEdge = 0;
    int16_t FreeSpace = -1;
    uint32_t current = 0;
};

}  // namespace fenmap
