#pragma once

#include <cstdint>
#include <vector>

#include "core/PixelSurface.h"

namespace fenmap::Resampler {

// Fills the whole destination array with the source array scaled to the
// destination size. Equal sizes copy the pixels unchanged (all 32 bits).
// Otherwise the picture is filtered bilinearly with every floating-point step
// rounded toward negative infinity: positions start at the first source pixel
// and advance by source / destination size per pixel, and neighbours beyond
// the last row or column count as black, so an enlarged picture fades toward
// black at its right and bottom edges. The result's bits 24-31 are 0. The
// caller's floating-point rounding mode is restored before returning. Does
// nothing when a size is below 1.
void ResizeImage(int32_t destinationWidth, int32_t destinationHeight, uint32_t* destinationPixels,
                 int32_t sourceWidth, int32_t sourceHeight, const uint32_t* sourcePixels);
// The same on surfaces: the source scaled to the destination's size.
void ResizeImage(PixelSurface& destination, const PixelSurface& source);

// A rectangle of pixels: columns left to right - 1, rows top to bottom - 1.
struct Area {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};
// Only the part of ResizeImage's destination that lies in part (clipped to
// the destination); the other pixels are left as they are. Each pixel gets
// the same value as in the whole resize.
void ResizeImagePart(int32_t destinationWidth, int32_t destinationHeight,
                     uint32_t* destinationPixels, int32_t sourceWidth, int32_t sourceHeight,
                     const uint32_t* sourcePixels, const Area& part);
void ResizeImagePart(PixelSurface& destination, const PixelSurface& source, const Area& part);
// The part of a resize's destination whose pixels read source pixels in
// changed: after a change there, ResizeImagePart of this area brings the
// destination up to date. Empty when nothing reaches the destination.
Area ResizedArea(int32_t destinationWidth, int32_t destinationHeight, int32_t sourceWidth,
                 int32_t sourceHeight, const Area& changed);

// The source rows that ResizeImage to the destination size reads, one flag
// per source row: a picture that is only drawn to be scaled need only be
// drawn in these. Every row for equal sizes; none for a size below 1.
std::vector<uint8_t> RowsRead(int32_t destinationWidth, int32_t destinationHeight,
                              int32_t sourceWidth, int32_t sourceHeight);

// The widest vectors of doubles ResizeImage may use where the processor has
// them: 2 lanes (SSE2), 4 (AVX2) or 8 (AVX-512, the default limit). Every
// form gives the same bits. Returns the previous limit; for the tests that
// compare the forms.
int32_t LimitVectorLanes(int32_t lanes);

// Places the source with its top-left pixel at (x, y) of the destination,
// clipped to the destination. transparency is the weight of what is already
// there: exactly 1 draws nothing, exactly 0 copies the source pixels
// unchanged, anything else blends each channel as trunc(source x (1 -
// transparency) + destination x transparency) and clears bits 24-31.
void BlitImage(int32_t destinationWidth, int32_t destinationHeight, uint32_t* destinationPixels,
               int32_t sourceWidth, int32_t sourceHeight, const uint32_t* sourcePixels, int32_t x,
               int32_t y, float transparency);
// Opaque copy (transparency 0).
void BlitImage(int32_t destinationWidth, int32_t destinationHeight, uint32_t* destinationPixels,
               int32_t sourceWidth, int32_t sourceHeight, const uint32_t* sourcePixels, int32_t x,
               int32_t y);
void BlitImage(PixelSurface& destination, const PixelSurface& source, int32_t x, int32_t y,
               float transparency = 0.0f);

}  // namespace fenmap::Resampler
