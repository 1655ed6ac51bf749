/*
 * Maps sub-palette numbers to bytes of a Room's palette record and looks up their NES colours.
 * Nothing is cached, so each call reads the image as it is then.
 */
#include "rooms/PaletteRecord.h"

namespace fenmap {

// The current Room is resolved here once; a record made earlier does not follow a later change of
// Room.
PaletteRecord::PaletteRecord(const GameData& game, uint32_t room)
    : game_(game), room_(room == GameData::kCurrentRoom ? game.module.pahPal.current : room) {}

uint8_t PaletteRecord::Byte(uint32_t k) const {
    return game_.module.pahPal.DataByte(game_.image, k, room_);
}

std::array<uint32_t, 4> PaletteRecord::BackgroundBytes(uint32_t p) {
    // For p = 2 this gives bytes 16, 9, 10 and 11.
    const uint32_t q = p & 7;
    return {kSharedBackgroundByte, 4 * q + 1, 4 * q + 2, 4 * q + 3};
}

std::array<uint32_t, 4> PaletteRecord::SpriteBytes(uint32_t p) {
    const uint32_t first = kSpriteBytes + 4 * (p & 3);
    return {first, first + 1, first + 2, first + 3};
}

std::array<uint32_t, 4> PaletteRecord::BackgroundColours(uint32_t p) const {
    const std::array<uint32_t, 4> bytes = BackgroundBytes(p);
    return {Colour(bytes[0]), Colour(bytes[1]), Colour(bytes[2]), Colour(bytes[3])};
}

std::array<uint32_t, 4> PaletteRecord::SpriteColours(uint32_t p) const {
    const std::array<uint32_t, 4> bytes = SpriteBytes(p);
    return {Colour(bytes[0]), Colour(bytes[1]), Colour(bytes[2]), Colour(bytes[3])};
}

}  // namespace fenmap
