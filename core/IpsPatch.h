#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/RomImage.h"

namespace fenmap {

// IPS patches: "PATCH", then records of a 24-bit big-endian offset and a
// 16-bit size followed by that many bytes (a size of 0 is a run: a 16-bit
// count and the one byte repeated), then "EOF", optionally followed by the
// 24-bit size to cut the result to (for a modified image shorter than the
// original) and by nothing else. Offsets reach 16 MiB; an offset of 0x454F46
// would read as "EOF" and is never written as the start of a record.
class IpsPatch {
  public:
    static constexpr uint32_t kMaxRecord = 0xFFFF;
    // The first offset a record cannot start at.
    static constexpr uint32_t kOffsetLimit = 0x1000000;
    // "EOF" read as an offset.
    static constexpr uint32_t kEofOffset = 0x454F46;

    // The patch that turns original into modified. False, with the reason in
    // error, when the images differ at or beyond 16 MiB.
    static bool Make(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                     std::vector<uint8_t>& patch, std::string& error);
    // base with the patch applied. False, with the one reason in error and
    // out left empty, for a patch that is not an IPS patch, is cut short, has
    // anything but a size to cut to after "EOF", or has a record that would
    // make the image larger than largestImage bytes. A size to cut to at or
    // above the result's size leaves it as it is.
    static bool Apply(const std::vector<uint8_t>& base, const std::vector<uint8_t>& patch,
                      std::vector<uint8_t>& out, std::string& error,
                      uint64_t largestImage = RomImage::kMaxSize);
    // True when the bytes begin as an IPS patch does.
    static bool IsIps(const std::vector<uint8_t>& patch);
};

}  // namespace fenmap
