/*
 * Resets every field to its declared default; clearing the vectors keeps their capacity for the
 * next conversion.
 */
#include "rooms/Tile32Conversion.h"

namespace fenmap {

void Tile32Conversion::Clear() {
    valid = false;
    rows = 0;
    columns = 0;
    layout.clear();
    screenCount = 0;
    screenBytes.clear();
    extraCount = 0;
    extraAddresses.clear();
    extraBytes.clear();
    blocks.fill(Tile32Block{});
    count = 0;
    overflow = 0;
}

}  // namespace fenmap
