#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "module/GameModule.h"

namespace fenmap::fuzz {

// A run of file offsets [start, end) of the image.
struct ImageArea {
    uint32_t start = 0;
    uint32_t end = 0;
};

// The tables and data areas a game definition names in an image: each
// handler's pointer table and the span from its lowest record to its data
// edge, the screens, the tables at the "ptr" offsets, the VRAM load
// descriptors and the units' first sprite frames. Runs are cut to the image.
namespace ImageAreas {

std::vector<ImageArea> Of(const GameModule& module, const std::vector<uint8_t>& image);
// Applies the patches (see ImageDataTarget.cpp) to image.
void ApplyPatches(const std::vector<ImageArea>& areas, std::span<const uint8_t> patches,
                  std::vector<uint8_t>& image);

}  // namespace ImageAreas

}  // namespace fenmap::fuzz
