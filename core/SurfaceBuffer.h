#pragma once

#include "core/ByteBuffer.h"
#include "core/PixelSurface.h"

namespace fenmap {

// A PixelSurface together with the ByteBuffer that owns its pixels.
struct SurfaceBuffer {
    ByteBuffer buffer;
    PixelSurface surface;
};

}  // namespace fenmap
