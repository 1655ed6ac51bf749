/*
 * Packs a block's four quadrants into its 7 stored bytes, undoing FromBytes.
 */
#include "rooms/Tile32Block.h"

namespace fenmap {

std::array<uint8_t, Tile32Block::kBytes> Tile32Block::ToBytes() const {
    const TSA& topLeft = quadrants[kTopLeft];
    const TSA& topRight = quadrants[kTopRight];
    const TSA& bottomLeft = quadrants[kBottomLeft];
    const TSA& bottomRight = quadrants[kBottomRight];
    // Tiles run down the columns but sub-palettes along the rows: palettes 1, 2, 3, 0 in quadrant
    // order give 1 + 8 + 48 = 0x39.
    return {
        topLeft.tile,
        bottomLeft.tile,
        topRight.tile,
        bottomRight.tile,
        static_cast<uint8_t>((topLeft.palette & 3) | (topRight.palette & 3) << 2 |
                             (bottomLeft.palette & 3) << 4 | (bottomRight.palette & 3) << 6),
        static_cast<uint8_t>((topLeft.physics & 15) << 4 | (bottomLeft.physics & 15)),
        static_cast<uint8_t>((topRight.physics & 15) << 4 | (bottomRight.physics & 15)),
    };
}

}  // namespace fenmap
