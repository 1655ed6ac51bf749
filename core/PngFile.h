#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"

namespace fenmap::PngFile {

// A surface as an 8-bit RGB PNG (libpng). False, with the reason in error,
// for an empty surface or when libpng fails.
bool Encode(const PixelSurface& surface, std::vector<uint8_t>& png, std::string& error);
// Encodes and writes the file through a partial file beside it that takes
// its name when complete, so a failure leaves what was at path untouched.
bool Write(const std::string& path, const PixelSurface& surface, std::string& error);
// Reads a PNG file into a surface of 0x00RRGGBB pixels.
bool Read(const std::string& path, SurfaceBuffer& picture, std::string& error);

}  // namespace fenmap::PngFile
