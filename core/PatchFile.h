#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/RomImage.h"

namespace fenmap::PatchFile {

enum class Format { Ips, Bps, Unknown };

// The format a patch file name asks for: its extension, ".ips" or ".bps" in
// either case.
Format FormatOfName(const std::string& path);

// The patch of the format that turns original into modified; false with the
// reason in error (an unknown format, an IPS patch past 16 MiB).
bool Make(Format format, const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
          std::vector<uint8_t>& patch, std::string& error);

// Applies an IPS or a BPS patch (told apart by their first bytes) to base.
// False, with the one reason in error and out left empty, for a damaged
// patch, one made for another image, or one that would make an image larger
// than largestImage bytes (refused before that much is allocated).
bool Apply(const std::vector<uint8_t>& base, const std::vector<uint8_t>& patch,
           std::vector<uint8_t>& out, std::string& error,
           uint64_t largestImage = RomImage::kMaxSize);

}  // namespace fenmap::PatchFile
