/*
 * Reads single bytes of a Room's palette record and gathers them into four-colour sub-palettes.
 */
#include "rooms/PaletteRecord.h"

namespace fenmap {

// kCurrentRoom is resolved here once; a later change of the current entry does not move this
// object to another Room.
PaletteRecord::PaletteRecord(const GameData& game, uint32_t room)
    : game_(game), room_(room == GameData::kCurrentRoom ? game.module.pahPal.current : room) {}

uint8_t PaletteRecord::Byte(uint32_t k) const {
    return game_.module.pahPal.DataByte(game_.image, k, room_);
}

std::array<uint32_t, 4> PaletteRecord::BackgroundColours(uint32_t p) const {
    // p = 1 gives bytes 16, 5, 6, 7. Values 4 to 7 run on into the sprite half, up to byte 31,
    // still inside the record.
    const uint32_t q = p & 7;
    return {Colour(kSharedBackgroundByte), Colour(4 * q + 1), Colour(4 * q + 2), Colour(4 * q + 3)};
}

std::array<uint32_t, 4> PaletteRecord::SpriteColours(uint32_t p) const {
    // p = 2 starts at byte 24; the mask keeps the last byte at 31 or below.
    const uint32_t first = kSpriteBytes + 4 * (p & 3);
    return {Colour(first), Colour(first + 1), Colour(first + 2), Colour(first + 3)};
}

}  // namespace fenmap
