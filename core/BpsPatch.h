#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/RomImage.h"

namespace fenmap {

// BPS patches: "BPS1", the source size, target size and metadata size as
// variable-length numbers, the metadata, then actions (a number holding the
// length - 1 and the action: 0 copy from the source at the same position, 1
// bytes that follow in the patch, 2 copy from elsewhere in the source, 3
// copy from what was already written of the target, the last two moving a
// signed relative position first), then the CRC-32 of the source, of the
// target and of the patch before this last checksum, little-endian.
class BpsPatch {
  public:
    enum Action : uint32_t { kSourceRead = 0, kTargetRead = 1, kSourceCopy = 2, kTargetCopy = 3 };

    // The patch that turns original into modified.
    static std::vector<uint8_t> Make(const std::vector<uint8_t>& original,
                                     const std::vector<uint8_t>& modified);
    // base with the patch applied. False, with the one reason in error and
    // out left empty, when the patch is damaged, made for another image (the
    // error then names both checksums) or makes an image larger than
    // largestImage bytes. That size is checked before anything is allocated,
    // and the image grows only as the actions write it, so a damaged patch
    // costs no more than the bytes its actions made.
    static bool Apply(const std::vector<uint8_t>& base, const std::vector<uint8_t>& patch,
                      std::vector<uint8_t>& out, std::string& error,
                      uint64_t largestImage = RomImage::kMaxSize);
    static bool IsBps(const std::vector<uint8_t>& patch);

    static uint32_t Crc32(const std::vector<uint8_t>& bytes, size_t length);
    static uint32_t Crc32(const std::vector<uint8_t>& bytes) { return Crc32(bytes, bytes.size()); }
    // The variable-length number of the format: 7 bits per byte, low bits
    // first, the last byte marked by bit 7, each byte after the first counting
    // one more (so that every number has one spelling). A 64-bit number takes
    // at most 10 bytes.
    static void PutNumber(std::vector<uint8_t>& out, uint64_t value);
};

}  // namespace fenmap
