#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Dialogs.h"

namespace fenmap {

// The colour tables of the map views, all as surface pixels 0x00RRGGBB: the
// NES master palette read from the working directory, and the fixed physics
// and neutral colours, which exist from construction on.
class ColourTables {
  public:
    static constexpr const char* kPaletteFile = "fr_nesB.pal";
    // Texts of the error boxes for a missing and a short palette file.
    static constexpr const char* kPaletteMissingText =
        "Couldn't load the palette file fr_nesB.pal!";
    static constexpr const char* kPaletteShortText =
        "The palette file fr_nesB.pal holds fewer than 64 colours!";
    // Brightness factors of ShadedPhysicsColors, as single-precision values.
    static constexpr std::array<float, 4> kShadeFactors = {0.1f, 1.0f, 0.7f, 0.4f};

    ColourTables();
    virtual ~ColourTables() = default;

    // Reads baseFolder/fr_nesB.pal: 64 entries of red, green, blue bytes.
    // A missing, unreadable, empty or short (under 192 bytes) file shows an
    // error box naming it and ends the program with exit code 0; the result is
    // then false and NesPalette is left as it was.
    bool LoadNesPalette(const std::string& baseFolder, Dialogs& dialogs);

    // colour with each channel v replaced by the integer part of v x factor,
    // computed exactly.
    static uint32_t Shade(uint32_t colour, float factor);

    std::array<uint32_t, 64> NesPalette{};
    std::array<uint32_t, 16> PhysicsColors{};
    // [physics type][factor index]
    std::array<std::array<uint32_t, 4>, 16> ShadedPhysicsColors{};
    std::array<uint32_t, 4> NeutralTilePalette{};
    std::array<uint32_t, 4> VramPreviewPalette{};
};

}  // namespace fenmap
