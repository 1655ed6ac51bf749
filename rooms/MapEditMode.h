#pragma once

#include <cstdint>
#include <string_view>

#include "rooms/TSA.h"

namespace fenmap {

// The four modes of the Map editing page: which part of a 16 x 16 tile a
// left click on the map paints and a right click copies, which chooser the
// page shows for it, and the status texts that say so.
class MapEditMode {
  public:
    // The modes, in the order of the page's radio group.
    enum Mode : int32_t {
        kModeCombined = 0,  // tile with its palette and physics
        kModeGfxOnly = 1,   // the tile only
        kModePalette = 2,   // the sub-palette only
        kModePhysics = 3,   // the physics property only
    };
    static constexpr int32_t kModeCount = 4;

    enum Chooser : int32_t { kTileChooser = 0, kPaletteChooser = 1, kPhysicsChooser = 2 };
    static constexpr int32_t kChooserCount = 3;

    // The three status texts of a mode: what a left click in the chooser, a
    // left click on the map and a right click on the map do.
    struct ModeTexts {
        std::string_view chooser;
        std::string_view modify;
        std::string_view copy;
    };
    static ModeTexts TextsOf(int32_t mode);
    // The chooser a mode paints from.
    static Chooser ChooserOf(int32_t mode);

    // The parts of a tile, as flags: what a mode paints and copies, and what
    // copied cells carry.
    enum Part : int32_t {
        kPartTile = 1,
        kPartPalette = 2,
        kPartPhysics = 4,
        kAllParts = kPartTile | kPartPalette | kPartPhysics,
    };
    // The parts a mode paints: all three in the combined mode, else its own.
    static int32_t PartsOf(int32_t mode);
    // onto with the given parts taken from from.
    static TSA Apply(int32_t parts, const TSA& from, TSA onto) {
        if ((parts & kPartTile) != 0) {
            onto.tile = from.tile;
        }
        if ((parts & kPartPalette) != 0) {
            onto.palette = from.palette;
        }
        if ((parts & kPartPhysics) != 0) {
            onto.physics = from.physics;
        }
        return onto;
    }
};

}  // namespace fenmap
