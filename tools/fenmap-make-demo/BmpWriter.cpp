/*
 * Builds Windows bitmap files as byte vectors, from 24-bit pixels or 8-bit indices. Each encoder
 * starts from Headers, which states the file size and pixel offset in advance, so the colour table
 * and padded rows appended afterwards must come to exactly the sizes counted there. Stride serves
 * both sides and keeps them in agreement.
 */
#include "tools/fenmap-make-demo/BmpWriter.h"

#include <cstddef>

namespace fenmap::demo::BmpWriter {

namespace {

// Bitmap fields are little-endian, so the low byte goes first; bits above the low 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Stride(int32_t width, int bitsPerPixel) {
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 5 pixels at 24 bits
    // take 15 bytes, and 18 & ~3 gives 16.
    return ((static_cast<uint32_t>(width) * bitsPerPixel / 8) + 3) & ~3u;
}

std::vector<uint8_t> Headers(int32_t width, int32_t height, int bitsPerPixel, uint32_t tableSize) {
    // Both headers plus 4 bytes per table entry: 54 without a table, 1078 with 256 colours.
    const uint32_t dataOffset = 14 + 40 + tableSize * 4;
    const uint32_t dataSize = Stride(width, bitsPerPixel) * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, dataOffset + dataSize);
    Put32(out, 0);
    Put32(out, dataOffset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitsPerPixel));
    Put32(out, 0);  // no compression
    Put32(out, dataSize);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, tableSize);
    Put32(out, 0);
    return out;
}

}  // namespace

std::vector<uint8_t> Encode24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> out = Headers(width, height, 24, 0);
    const uint32_t stride = Stride(width, 24);
    // A positive height in the header means bottom-up rows, so the last row goes out first.
    for (int32_t row = height - 1; row >= 0; --row) {
        uint32_t written = 0;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(row) * width + x];
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p >> 16));
            written += 3;
        }
        for (; written < stride; ++written) {
            out.push_back(0);
        }
    }
    return out;
}

std::vector<uint8_t> Encode8(int32_t width, int32_t height, const std::vector<uint8_t>& indices,
                             const std::vector<uint32_t>& colourTable) {
    std::vector<uint8_t> out = Headers(width, height, 8, static_cast<uint32_t>(colourTable.size()));
    for (uint32_t c : colourTable) {
        Put32(out, c & 0xFFFFFF);  // blue, green, red, reserved
    }
    const uint32_t stride = Stride(width, 8);
    for (int32_t row = height - 1; row >= 0; --row) {
        for (int32_t x = 0; x < width; ++x) {
            out.push_back(indices[static_cast<size_t>(row) * width + x]);
        }
        for (uint32_t written = static_cast<uint32_t>(width); written < stride; ++written) {
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace fenmap::demo::BmpWriter
