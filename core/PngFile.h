#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PixelSurface.h"
#include "core/PngPicture.h"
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

// The most pixels a picture may have to be decoded.
inline constexpr int64_t kMaxPixels = int64_t{1} << 23;

// An indexed picture (a palette of 1 to 256 entries, every index inside it)
// as an 8-bit palette PNG, index for index and entry for entry, with its text
// chunks as tEXt (bytes outside printable ASCII become '?'). Full libpng, as
// the simplified API writes no text. False, with the reason, otherwise.
bool EncodeIndexed(const PngPicture& picture, std::vector<uint8_t>& png, std::string& error);
// Encodes and writes the file as Write does.
bool WriteIndexed(const std::string& path, const PngPicture& picture, std::string& error);

// Asked with a picture's size before its pixels are read: false, with the
// reason in error, refuses the picture.
using SizeCheck = std::function<bool(int32_t width, int32_t height, std::string& error)>;
// Decodes a PNG as its file holds it: a palette picture as its indices and
// palette (whatever its bit depth), any other picture as its colours, without
// gamma or colour-space conversion (a 16-bit sample is exact only when both
// its bytes are equal, PngPicture::kInexactColour otherwise). Pictures of more
// than kMaxPixels pixels and those accept refuses are not read.
bool Decode(const uint8_t* bytes, size_t size, PngPicture& picture, std::string& error,
            const SizeCheck& accept = {});
// Reads the PNG file at path and decodes it.
bool ReadPicture(const std::string& path, PngPicture& picture, std::string& error,
                 const SizeCheck& accept = {});

}  // namespace fenmap::PngFile
