#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fenmap::test {

// PNG files put together chunk by chunk, so that tests can hand the decoder
// every kind of picture (any colour type and bit depth, interlaced, broken)
// without going through the encoder under test.
class PngBytes {
  public:
    // A file of width x height with its IHDR; chunks follow with Add.
    PngBytes(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
             bool interlaced = false);

    // A chunk of type (four letters) with data, CRC included.
    PngBytes& Add(const std::string& type, const std::vector<uint8_t>& data);
    // PLTE from 0x00RRGGBB colours.
    PngBytes& Palette(const std::vector<uint32_t>& colours);
    // IDAT holding the compressed filtered rows (each already starting with
    // its filter byte), then IEND.
    std::vector<uint8_t> Finish(const std::vector<uint8_t>& filteredRows);

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace fenmap::test
