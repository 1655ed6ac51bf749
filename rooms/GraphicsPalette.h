#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/GameData.h"

namespace fenmap {

// The four colours with which graphics go out to a picture and by which the
// colours of an RGB picture coming in are read as colour indices 0 to 3:
// the neutral tile palette, or one of the current Room's sub-palettes in NES
// colours, as they are drawn (a background sub-palette's colour 0 is the
// shared background colour, byte 16 of the palette record).
class GraphicsPalette {
  public:
    // Choice -1 is the neutral tile palette; 0 to 3 the background
    // sub-palettes, 4 to 7 the sprite sub-palettes 0 to 3.
    static constexpr int kNeutral = -1;
    static constexpr int kChoices = 8;

    // The palette of choice (kNeutral or 0 to kChoices - 1) for the current
    // Room.
    GraphicsPalette(const GameData& game, int choice);

    int Choice() const { return choice_; }
    const std::array<uint32_t, 4>& Colours() const { return colours_; }
    // "the neutral tile palette", "background sub-palette 2 of Room 0x05 (5)".
    const std::string& Name() const { return name_; }
    // A bit for each colour index whose colour is colour (0 when none).
    uint32_t IndicesOf(uint32_t colour) const;

    // The name of a choice for a list: "Neutral tile palette", "Background
    // sub-palette 2 (0F 16 27 30)".
    static std::string ChoiceText(const GameData& game, int choice);
    // "#RRGGBB".
    static std::string ColourText(uint32_t colour);

  private:
    int choice_;
    std::array<uint32_t, 4> colours_{};
    std::string name_;
};

}  // namespace fenmap
