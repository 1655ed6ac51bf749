#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/RomImage.h"

namespace fenmap::test {

// An image of banks 16 KB banks plus the 16-byte header, filled with fill.
RomImage MakeImage(uint32_t banks, uint8_t fill = 0);
// File offset of a CPU address as mapped from bank (bit 14 of the address
// chooses bank or bank + 1, like a data window of two consecutive banks).
uint32_t FileOffset(uint32_t bank, uint16_t cpuAddress);
// Writes the bytes at the file offset.
void Poke(RomImage& image, uint32_t offset, std::initializer_list<uint8_t> values);
// A fresh, empty temporary folder for a test; removed again by the caller's
// fixture if it wishes.
std::string MakeTempDir(const std::string& name);
// Writes a text or binary file, creating its folders.
void WriteFile(const std::string& path, const std::string& contents);

}  // namespace fenmap::test
