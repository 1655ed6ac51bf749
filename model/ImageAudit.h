#pragma once

#include <vector>

#include "model/GameData.h"
#include "model/ImageCheck.h"

namespace fenmap {

// The thorough audit of an image behind `fenmap-cli check`: everything the
// open-time ImageCheck finds, then records that overlap without being the
// same record shared, screen addresses that name no screen, layout cells
// naming an index beyond their Map Allocation list, screens naming Tile32
// blocks beyond the 146 of a set, unit types and item ids past their tables,
// VRAM load copies reaching past the end of the file, and the damaged tables
// that the Data management commands refuse. It reads only.
class ImageAudit {
  public:
    static constexpr uint32_t kTile32Blocks = 146;
    static constexpr uint32_t kItems = 26;

    static std::vector<ImageProblem> Run(const GameData& game);
};

}  // namespace fenmap
