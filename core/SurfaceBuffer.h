#pragma once

#include <utility>

#include "core/ByteBuffer.h"
#include "core/PixelSurface.h"

namespace fenmap {

// A PixelSurface together with the ByteBuffer that owns its pixels. Moving it
// hands the pixel block over (the block itself stays where it is, so the
// surface's pointer remains valid) and leaves the source empty.
struct SurfaceBuffer {
    ByteBuffer buffer;
    PixelSurface surface;

    SurfaceBuffer() = default;
    SurfaceBuffer(const SurfaceBuffer&) = delete;
    SurfaceBuffer& operator=(const SurfaceBuffer&) = delete;
    SurfaceBuffer(SurfaceBuffer&& other) noexcept
        : buffer(std::move(other.buffer)), surface(std::exchange(other.surface, PixelSurface{})) {}
    SurfaceBuffer& operator=(SurfaceBuffer&& other) noexcept {
        if (this != &other) {
            buffer = std::move(other.buffer);
            surface = std::exchange(other.surface, PixelSurface{});
        }
        return *this;
    }
    ~SurfaceBuffer() = default;
};

}  // namespace fenmap
