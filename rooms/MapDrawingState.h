#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/GameData.h"
#include "rooms/MapEditMode.h"
#include "rooms/TSA.h"

namespace fenmap {

// What the Map editing page's map and Tile32 pictures are drawn with apart
// from the view and its conversion: the mode, the visible part of the map and
// whether the hero lies over it, and the sizes of the map's screens and tiles.
struct MapDrawingState {
    static constexpr int32_t kScreenWidth = 256;
    static constexpr int32_t kScreenHeight = 240;
    static constexpr int32_t kTileSize = 16;

    // The four colours of every background sub-palette of the Room.
    using SubPalettes = std::array<std::array<uint32_t, 4>, 4>;
    static SubPalettes SubPaletteColours(const GameData& game);

    // The colours a tile value is drawn in: the shaded colours of its physics
    // in the physics mode, else those of its sub-palette.
    const std::array<uint32_t, 4>& Colours(const GameData& game, const SubPalettes& subPalettes,
                                           const TSA& value) const {
        return mode == MapEditMode::kModePhysics
                   ? game.resources.colours.ShadedPhysicsColors[value.physics & 15]
                   : subPalettes[value.palette & 3];
    }

    // These, the colours and the background pattern memory: two pictures
    // drawn from the same view with equal keys are equal.
    std::string Key(const GameData& game) const;

    int32_t mode = MapEditMode::kModeCombined;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int32_t visibleWidth = 0;
    int32_t visibleHeight = 0;
    bool heroShown = false;
};

}  // namespace fenmap
