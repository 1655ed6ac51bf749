#pragma once

#include <cstdint>
#include <string>

#include "core/PixelSurface.h"

namespace fenmap::test {

// DrawLabel done the straightforward way, the yardstick of the label
// drawing: every pass (shadow, the halo's offsets, the text) is a drawText of
// its own into its own box.
void DrawPlainLabel(const std::string& text, PixelSurface& surface, int32_t y, int32_t x,
                    int32_t charWidth, int32_t charHeight, uint32_t colour, uint32_t flags);

}  // namespace fenmap::test
