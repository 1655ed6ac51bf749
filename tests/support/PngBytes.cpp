/*
 * Builds a PNG in memory by appending to one byte vector. The constructor writes the signature and
 * IHDR, each later call appends a whole chunk through Add, and Finish closes the file. Chunks
 * stand in call order, so a palette has to be added before Finish. Values aren't checked, which
 * lets a test describe a broken picture.
 */
#include "support/PngBytes.h"

#include <zlib.h>

namespace fenmap::test {

namespace {

// Most significant byte first, as PNG stores its numbers: 13 becomes 00 00 00 0D.
void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

}  // namespace

PngBytes::PngBytes(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                   bool interlaced)
    : bytes_{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'} {
    std::vector<uint8_t> header;
    PutWord(header, width);
    PutWord(header, height);
    header.insert(header.end(), {bitDepth, colourType, 0, 0, static_cast<uint8_t>(interlaced)});
    Add("IHDR", header);
}

PngBytes& PngBytes::Add(const std::string& type, const std::vector<uint8_t>& data) {
    PutWord(bytes_, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    // The length written above counts the data alone, while the CRC below covers type and data.
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    PutWord(bytes_, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    return *this;
}

PngBytes& PngBytes::Palette(const std::vector<uint32_t>& colours) {
    std::vector<uint8_t> data;
    for (uint32_t colour : colours) {
        data.insert(data.end(), {static_cast<uint8_t>(colour >> 16),
                                 static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)});
    }
    return Add("PLTE", data);
}

std::vector<uint8_t> PngBytes::Finish(const std::vector<uint8_t>& filteredRows) {
    // The worst-case size goes in; compress sets size to the bytes really used, and the resize
    // cuts the rest.
    uLongf size = compressBound(static_cast<uLong>(filteredRows.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, filteredRows.data(), static_cast<uLong>(filteredRows.size()));
    packed.resize(size);
    Add("IDAT", packed);
    Add("IEND", {});
    return bytes_;
}

}  // namespace fenmap::test
