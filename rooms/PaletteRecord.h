#pragma once

#include <array>
#include <cstdint>

#include "model/GameData.h"

namespace fenmap {

// A Room's palette record, the 32-byte record of pahPal: background
// sub-palettes 0 to 3 in bytes 0 to 15 (sub-palette p is bytes 4p to 4p + 3),
// sprite sub-palettes 0 to 3 in bytes 16 to 31. Each byte is an NES colour
// number, shown as NesPalette[byte & 0x3F].
class PaletteRecord {
  public:
    static constexpr uint32_t kLength = 32;
    // Colour 0 of every background sub-palette.
    static constexpr uint32_t kSharedBackgroundByte = 16;
    static constexpr uint32_t kSpriteBytes = 16;

    // The record of Room room, or of the current Room (the handler's current
    // entry) for GameData::kCurrentRoom.
    explicit PaletteRecord(const GameData& game, uint32_t room = GameData::kCurrentRoom);

    uint32_t Room() const { return room_; }
    // Byte k of the record.
    uint8_t Byte(uint32_t k) const;
    // The NES master palette colour of byte k.
    uint32_t Colour(uint32_t k) const { return NesColour(game_, Byte(k)); }
    // Background sub-palette p as drawn: colour 0 from byte 16, colours 1 to 3
    // from bytes 4q + 1 to 4q + 3 with q = p & 7 (bytes 0, 4, 8 and 12 are
    // never drawn).
    std::array<uint32_t, 4> BackgroundColours(uint32_t p) const;
    // Sprite sub-palette p & 3: colour k from byte 16 + 4p + k (colour 0 is
    // the transparent one when drawn).
    std::array<uint32_t, 4> SpriteColours(uint32_t p) const;
    // The record bytes those colours 0 to 3 come from.
    static std::array<uint32_t, 4> BackgroundBytes(uint32_t p);
    static std::array<uint32_t, 4> SpriteBytes(uint32_t p);

    // NesPalette[value & 0x3F].
    static uint32_t NesColour(const GameData& game, uint8_t value) {
        return game.resources.colours.NesPalette[value & 0x3F];
    }

  private:
    const GameData& game_;
    uint32_t room_;
};

}  // namespace fenmap
