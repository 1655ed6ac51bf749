#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fenmap::test {

// Builders of small uncompressed BMP files (14-byte file header, 40-byte info
// header, rows bottom-up padded to 4 bytes) for decoder and loader tests.
// Pixels are given top row first.

// 24 bits per pixel; pixels are 0x00RRGGBB. Padding bytes are padByte.
std::vector<uint8_t> MakeBmp24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
                               uint8_t padByte = 0);
// 8 bits per pixel; table entries are written as the 32-bit values given
// (blue, green, red, reserved in file order).
std::vector<uint8_t> MakeBmp8(int32_t width, int32_t height, const std::vector<uint8_t>& indexes,
                              const std::vector<uint32_t>& table, uint8_t padByte = 0);
// A 24-bit picture of one colour.
std::vector<uint8_t> MakeSolidBmp24(int32_t width, int32_t height, uint32_t pixel);

// Little-endian field writers for building damaged files.
void Put16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value);
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// The bytes as a string, for test::WriteFile.
std::string AsFileContents(const std::vector<uint8_t>& bytes);

}  // namespace fenmap::test
