#pragma once

#include <cstdint>
#include <vector>

namespace fenmap::demo::BmpWriter {

// Uncompressed Windows bitmaps with a 40-byte info header and rows stored
// bottom-up, each padded to a multiple of 4 bytes.

// 24 bits per pixel; pixels are 0x00RRGGBB, row by row from the top.
std::vector<uint8_t> Encode24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

// 8 bits per pixel with a colour table of up to 256 entries (0x00RRGGBB);
// indices are row by row from the top.
std::vector<uint8_t> Encode8(int32_t width, int32_t height, const std::vector<uint8_t>& indices,
                             const std::vector<uint32_t>& colourTable);

}  // namespace fenmap::demo::BmpWriter
