/*
 * Translates a mode number into its status texts, the chooser it uses and the tile parts it
 * paints, without keeping any state. A number outside the four modes gives empty texts, the tile
 * chooser and no parts.
 */
#include "rooms/MapEditMode.h"

namespace fenmap {

MapEditMode::ModeTexts MapEditMode::TextsOf(int32_t mode) {
    switch (mode) {
        case kModeCombined:
            // The views point at string literals, which last as long as the program, so callers
            // may keep them.
            return {"Left button : Select Tile with associated Palette and Physics.",
                    "Left button : Modify Tile, Palette and Physics with selected TSA.",
                    "Right button : Copy Tile."};
        case kModeGfxOnly:
            return {"Left button : Select Tile.", "Left button : Modify Tile.",
                    "Right button : Copy Tile."};
        case kModePalette:
            return {"Left button : Select Palette.", "Left button : Modify Palette.",
                    "Right button : Copy Palette."};
        case kModePhysics:
            return {"Left button : Select Physics property.",
                    "Left button : Modify Physics property.",
                    "Right button : Copy Physics property."};
        default:
            return {};
    }
}

MapEditMode::Chooser MapEditMode::ChooserOf(int32_t mode) {
    switch (mode) {
        case kModePalette:
            return kPaletteChooser;
        case kModePhysics:
            return kPhysicsChooser;
        // Both tile modes share this chooser, and an unknown mode ends up here too.
        default:
            return kTileChooser;
    }
}

int32_t MapEditMode::PartsOf(int32_t mode) {
    switch (mode) {
        case kModeCombined:
            return kAllParts;
        case kModeGfxOnly:
            return kPartTile;
        case kModePalette:
            return kPartPalette;
        case kModePhysics:
            return kPartPhysics;
        default:
            // With no part set, Apply returns the tile it was given unchanged.
            return 0;
    }
}

}  // namespace fenmap
