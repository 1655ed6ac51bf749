/*
 * Creates, copies, fills and tints surfaces of 32-bit pixels. The pixels come either from new[],
 * to be released through FreeSurface, or from a ByteBuffer that owns them; both SurfaceBuffer
 * creation and copying go through CreateSurfaceIn. Filling and tinting derive their pixel count
 * from the stored size, so height, width and pixels must always change together.
 */
#include "core/SurfaceTools.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace fenmap::CommonTools {
namespace {

// Number of pixels of a height x width surface; negative sizes count as 0.
uint32_t PixelCount(int32_t height, int32_t width) {
    // Each side is tested by itself, since -2 x -3 would otherwise count as 6 pixels.
    if (height <= 0 || width <= 0) {
        return 0;
    }
    return static_cast<uint32_t>(height) * static_cast<uint32_t>(width);
}

void SetSize(PixelSurface& surface, int32_t height, int32_t width) {
    surface.height = std::max(height, 0);
    surface.width = std::max(width, 0);
}

}  // namespace

uint32_t* CreateSurface(PixelSurface& surface, int32_t height, int32_t width) {
    SetSize(surface, height, width);
    // Pixels the surface already had are not released here. A 0 x 0 surface still gets a pointer
    // that needs FreeSurface.
    surface.pixels = new uint32_t[PixelCount(height, width)];
    return surface.pixels;
}

void FreeSurface(PixelSurface& surface) {
    delete[] surface.pixels;
    surface = PixelSurface{};
}

uint32_t* CreateSurfaceIn(PixelSurface& surface, int32_t height, int32_t width,
                          ByteBuffer& buffer) {
    uint32_t count = PixelCount(height, width);
    // A ByteBuffer holds at most 4 GB - 1 bytes; a bigger surface cannot be
    // allocated, which is reported the way a failed allocation is.
    if (static_cast<uint64_t>(count) * 4 > UINT32_MAX) {
        // Thrown before SetSize, so the surface keeps its previous size and pixels.
        throw std::bad_alloc();
    }
    SetSize(surface, height, width);
    surface.pixels = reinterpret_cast<uint32_t*>(buffer.Allocate(count * 4));
    return surface.pixels;
}

uint32_t* CreateSurfaceBuffer(SurfaceBuffer& surfaceBuffer, int32_t height, int32_t width) {
    return CreateSurfaceIn(surfaceBuffer.surface, height, width, surfaceBuffer.buffer);
}

bool EnsureSurfaceBuffer(SurfaceBuffer& surfaceBuffer, int32_t height, int32_t width) {
    const PixelSurface& surface = surfaceBuffer.surface;
    // The null test makes a fresh 0 x 0 surface get its allocation even when 0 x 0 is asked for.
    if (surface.pixels == nullptr || surface.width != width || surface.height != height) {
        CreateSurfaceBuffer(surfaceBuffer, height, width);
        return true;
    }
    return false;
}

void CopySurface(PixelSurface& destination, ByteBuffer& buffer, const PixelSurface& source) {
    CreateSurfaceIn(destination, source.height, source.width, buffer);
    uint32_t count = PixelCount(source.height, source.width);
    // An empty source may have null pixels, which memcpy must not be given even for 0 bytes.
    if (count != 0) {
        std::memcpy(destination.pixels, source.pixels, count * sizeof(uint32_t));
    }
}

void FillSurface(PixelSurface& surface, uint32_t pixel) {
    uint32_t count = PixelCount(surface.height, surface.width);
    std::fill(surface.pixels, surface.pixels + count, pixel);
}

void FillSurface(SurfaceBuffer& surfaceBuffer, uint32_t pixel) {
    FillSurface(surfaceBuffer.surface, pixel);
}

void TintSurface(PixelSurface& surface, uint32_t colour) {
    const double red = static_cast<double>(colour & 0xFF) / 255.0;
    const double green = static_cast<double>((colour >> 8) & 0xFF) / 255.0;
    const double blue = static_cast<double>((colour >> 16) & 0xFF) / 255.0;
    // The factor is at most 1, so a result fits its 8 bits: green 0x80 turns channel 200 into
    // trunc(100.39) = 100.
    auto scale = [](double factor, uint32_t channel) {
        return static_cast<uint32_t>(std::trunc(factor * static_cast<double>(channel)));
    };
    uint32_t count = PixelCount(surface.height, surface.width);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t pixel = surface.pixels[i];
        surface.pixels[i] = scale(blue, pixel & 0xFF) | scale(green, (pixel >> 8) & 0xFF) << 8 |
                            scale(red, (pixel >> 16) & 0xFF) << 16;
    }
}

// 0x00112233 becomes 0x00332211; a second call restores it.
uint32_t SwapColourOrder(uint32_t value) {
    return (value & 0xFF) << 16 | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

}  // namespace fenmap::CommonTools
