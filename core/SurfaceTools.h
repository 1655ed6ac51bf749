#pragma once

#include <cstdint>

#include "core/ByteBuffer.h"
#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"

namespace fenmap::CommonTools {

// Surface creation. Sizes are given rows first (height, then width); a
// negative size counts as 0. Every function returns the new pixel pointer.

// Sets the size and allocates width * height pixels (contents undefined) with
// new[]. The caller owns them and releases them with FreeSurface.
uint32_t* CreateSurface(PixelSurface& surface, int32_t height, int32_t width);
// Releases pixels made by CreateSurface and leaves the surface empty (0 x 0,
// no pixels). Does nothing for an empty surface.
void FreeSurface(PixelSurface& surface);
// Sets the size; the pixels become buffer.Allocate(width * height * 4), so the
// buffer owns them.
uint32_t* CreateSurfaceIn(PixelSurface& surface, int32_t height, int32_t width, ByteBuffer& buffer);
// The same for a SurfaceBuffer's own surface and buffer.
uint32_t* CreateSurfaceBuffer(SurfaceBuffer& surfaceBuffer, int32_t height, int32_t width);
// Makes surfaceBuffer height x width unless it already is, with pixels: a
// surface kept between drawings is made anew only when its size changes.
// True when it was made anew (its pixels are undefined then).
bool EnsureSurfaceBuffer(SurfaceBuffer& surfaceBuffer, int32_t height, int32_t width);
// destination takes the source's size, gets its pixels in buffer and receives
// a copy of every source pixel. source must not live in buffer.
void CopySurface(PixelSurface& destination, ByteBuffer& buffer, const PixelSurface& source);

// Every pixel of the surface becomes pixel.
void FillSurface(PixelSurface& surface, uint32_t pixel);
void FillSurface(SurfaceBuffer& surfaceBuffer, uint32_t pixel);
// Scales every pixel by colour, which is in system colour order (red in bits
// 0-7, blue in bits 16-23): each channel becomes trunc(colour channel / 255 x
// channel), computed in double precision; bits 24-31 become 0.
void TintSurface(PixelSurface& surface, uint32_t colour);
// Exchanges bits 0-7 and 16-23, keeps bits 8-15 and clears bits 24-31:
// converts between surface pixels 0x00RRGGBB and system colours 0x00BBGGRR.
uint32_t SwapColourOrder(uint32_t value);

}  // namespace fenmap::CommonTools
