#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fenmap {

// A PNG picture as its file holds it, without any colour conversion: either
// indexed (one palette index per pixel and the palette) or in colours (one
// 0x00RRGGBB per pixel), with the picture's text chunks. Pixel (x, y) is
// entry y * width + x.
struct PngPicture {
    // A colour of a 16-bit picture that no 8-bit colour gives exactly (a
    // sample whose two bytes differ): it matches no palette colour.
    static constexpr uint32_t kInexactColour = 0x01000000;

    int32_t width = 0;
    int32_t height = 0;
    bool indexed = false;
    // Indexed pictures: the index of every pixel and the palette (PLTE), each
    // entry 0x00RRGGBB.
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
    // Pictures in colours (grey, RGB, with or without alpha): every pixel's
    // colour, grey as three equal channels; alpha is not kept.
    std::vector<uint32_t> colours;
    // Keyword and text of each tEXt, zTXt or iTXt chunk, in file order.
    std::vector<std::pair<std::string, std::string>> texts;
};

}  // namespace fenmap
