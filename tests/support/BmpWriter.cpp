/*
 * Builds small BMP files in memory, byte by byte. A shared helper writes the two headers and
 * leaves zeroed room for the colour table, so its result ends exactly where the pixel data starts.
 * The 24-bit and 8-bit builders then append rows to it, bottom row first, each padded to a
 * multiple of four bytes. The solid-colour builder goes through the 24-bit one, and the
 * little-endian writers patch bytes that already exist.
 */
#include "support/BmpWriter.h"

namespace fenmap::test {
namespace {

// The fields not written here stay zero, among them the compression field at 30, which marks the
// pixels as uncompressed. An 8-bit picture with 256 table entries gets a data offset of 54 + 1024
// = 1078.
std::vector<uint8_t> Headers(int32_t width, int32_t height, uint16_t bitsPerPixel,
                             uint32_t tableEntries, uint32_t dataSize) {
    const uint32_t dataOffset = 14 + 40 + 4 * tableEntries;
    std::vector<uint8_t> bytes(dataOffset, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size counts headers, table and pixel data, so dataSize must include the row
    // padding.
    Put32(bytes, 2, dataOffset + dataSize);
    Put32(bytes, 10, dataOffset);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<uint32_t>(width));
    Put32(bytes, 22, static_cast<uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, bitsPerPixel);
    Put32(bytes, 34, dataSize);
    Put32(bytes, 46, tableEntries);
    return bytes;
}

// Rounds the row length up to a multiple of 4: three 24-bit pixels take 9 bytes, and (9 + 3) / 4 *
// 4 gives 12.
size_t Stride(int32_t width, int bytesPerPixel) {
    return (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
}

}  // namespace

// Overwrites bytes in place and never grows the vector; at() throws when the field would reach
// past the end.
void Put16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
    bytes.at(offset) = static_cast<uint8_t>(value);
    bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

std::vector<uint8_t> MakeBmp24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
                               uint8_t padByte) {
    const size_t stride = Stride(width, 3);
    std::vector<uint8_t> bytes =
        Headers(width, height, 24, 0, static_cast<uint32_t>(stride * height));
    for (int32_t fileRow = 0; fileRow < height; ++fileRow) {
        const int32_t row = height - 1 - fileRow;
        for (int32_t x = 0; x < width; ++x) {
            // The input has its top row first, so file row 0 takes the last input row. at() throws
            // when fewer than width * height pixels were given.
            const uint32_t pixel = pixels.at(static_cast<size_t>(row) * width + x);
            bytes.push_back(static_cast<uint8_t>(pixel));        // blue
            bytes.push_back(static_cast<uint8_t>(pixel >> 8));   // green
            bytes.push_back(static_cast<uint8_t>(pixel >> 16));  // red
        }
        for (size_t pad = static_cast<size_t>(width) * 3; pad < stride; ++pad) {
            bytes.push_back(padByte);
        }
    }
    return bytes;
}

std::vector<uint8_t> MakeBmp8(int32_t width, int32_t height, const std::vector<uint8_t>& indexes,
                              const std::vector<uint32_t>& table, uint8_t padByte) {
    const size_t stride = Stride(width, 1);
    std::vector<uint8_t> bytes = Headers(width, height, 8, static_cast<uint32_t>(table.size()),
                                         static_cast<uint32_t>(stride * height));
    for (size_t i = 0; i < table.size(); ++i) {
        // The table follows the 54 header bytes, in the space Headers reserved for table.size()
        // entries, so these writes stay inside the vector.
        Put32(bytes, 54 + 4 * i, table[i]);
    }
    for (int32_t fileRow = 0; fileRow < height; ++fileRow) {
        const int32_t row = height - 1 - fileRow;
        for (int32_t x = 0; x < width; ++x) {
            bytes.push_back(indexes.at(static_cast<size_t>(row) * width + x));
        }
        for (size_t pad = static_cast<size_t>(width); pad < stride; ++pad) {
            bytes.push_back(padByte);
        }
    }
    return bytes;
}

std::vector<uint8_t> MakeSolidBmp24(int32_t width, int32_t height, uint32_t pixel) {
    return MakeBmp24(width, height,
                     std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel));
}

std::string AsFileContents(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace fenmap::test
