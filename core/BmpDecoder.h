#pragma once

#include <cstdint>
#include <span>

#include "core/ByteBuffer.h"
#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"

namespace fenmap::WindowTools {

// Results of DecodeBmp.
enum BmpStatus : int {
    kBmpDecoded = 0,
    kBmpNotBitmap = -1,          // the file does not begin with "BM"
    kBmpUnsupportedHeader = -2,  // the info header is not the 40-byte kind
    kBmpUnsupportedDepth = -3,   // neither 8 nor 24 bits per pixel
    kBmpTruncated = -4,          // headers, colour table entries or pixel rows lie past the end
    kBmpBadSize = -5,            // width or height is 0 or negative, or too big for a surface
};

// Decodes an uncompressed 8-bit (colour table) or 24-bit BMP file held in
// memory into a surface whose pixels are placed in the buffer. Rows are stored
// bottom-up, each padded to a multiple of 4 bytes; colour table entries (blue,
// green, red, reserved) are taken as the pixel value as they are. Compression
// fields and other header fields are not looked at. Every byte read is checked
// against the file's size first: on any result but kBmpDecoded the surface and
// the buffer are left untouched.
int DecodeBmp(std::span<const uint8_t> fileBytes, PixelSurface& surface, ByteBuffer& buffer);
int DecodeBmp(std::span<const uint8_t> fileBytes, SurfaceBuffer& surfaceBuffer);

}  // namespace fenmap::WindowTools
