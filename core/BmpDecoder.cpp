/*
 * Decodes an uncompressed BMP held in memory into a surface of 32-bit pixels. DecodeBmp first
 * validates in file order, from signature and header to sizes, row extent and colour table reach,
 * and returns a status at the first failure. Only then does it create the surface and fill it, so
 * the copying loops need no bounds checks of their own.
 */
#include "core/BmpDecoder.h"

#include <algorithm>

#include "core/SurfaceTools.h"

namespace fenmap::WindowTools {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint64_t kInfoHeaderSize = 40;

// Little-endian and without a bounds check: the caller must have proved that offset + 3 lies
// inside the file.
uint32_t Read32(std::span<const uint8_t> bytes, uint64_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

uint16_t Read16(std::span<const uint8_t> bytes, uint64_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

int DecodeBmp(std::span<const uint8_t> fileBytes, PixelSurface& surface, ByteBuffer& buffer) {
    const uint64_t size = fileBytes.size();
    if (size < 2 || fileBytes[0] != 'B' || fileBytes[1] != 'M') {
        return kBmpNotBitmap;
    }
    // Just enough for the info header's own size field, so a short file with another header kind
    // is reported as unsupported and not as truncated.
    if (size < kFileHeaderSize + 4) {
        return kBmpTruncated;
    }
    if (Read32(fileBytes, kFileHeaderSize) != kInfoHeaderSize) {
        return kBmpUnsupportedHeader;
    }
    if (size < kFileHeaderSize + kInfoHeaderSize) {
        return kBmpTruncated;
    }
    const uint64_t dataOffset = Read32(fileBytes, 10);
    const int32_t width = static_cast<int32_t>(Read32(fileBytes, 18));
    const int32_t height = static_cast<int32_t>(Read32(fileBytes, 22));
    const uint16_t bitsPerPixel = Read16(fileBytes, 28);
    if (bitsPerPixel != 8 && bitsPerPixel != 24) {
        return kBmpUnsupportedDepth;
    }
    // Top-down (negative height) pictures are not supported, and the surface's
    // pixels must fit in one buffer.
    if (width <= 0 || height <= 0 ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4 > UINT32_MAX) {
        return kBmpBadSize;
    }

    const uint64_t bytesPerPixel = bitsPerPixel / 8;
    const uint64_t rowBytes = static_cast<uint64_t>(width) * bytesPerPixel;
    // Rounds up to a multiple of 4: a 24-bit row 5 pixels wide has 15 bytes and a stride of 16.
    const uint64_t stride = (rowBytes + 3) & ~uint64_t{3};
    // The last row (the top one) need not carry its padding.
    if (dataOffset + stride * static_cast<uint64_t>(height - 1) + rowBytes > size) {
        return kBmpTruncated;
    }
    const uint8_t* data = fileBytes.data() + dataOffset;
    const uint64_t tableOffset = kFileHeaderSize + kInfoHeaderSize;
    if (bitsPerPixel == 8) {
        // Every colour index used must have its table entry inside the file.
        uint32_t highestIndex = 0;
        // Finds the highest index in use, because a file may carry fewer than 256 entries. If it
        // is 15, the table must reach 54 + 4 * 16 = 118 bytes. Padding bytes are not scanned.
        for (int32_t row = 0; row < height; ++row) {
            const uint8_t* in = data + stride * static_cast<uint64_t>(row);
            for (uint64_t column = 0; column < rowBytes; ++column) {
                highestIndex = std::max<uint32_t>(highestIndex, in[column]);
            }
        }
        if (tableOffset + 4 * (uint64_t{highestIndex} + 1) > size) {
            return kBmpTruncated;
        }
    }

    // The first change to the caller's surface and buffer; no failure is returned after it. The
    // height goes before the width here.
    CommonTools::CreateSurfaceIn(surface, height, width, buffer);
    for (int32_t r = 0; r < height; ++r) {
        // Flips the picture: output row 0 comes from the last stored row.
        const uint8_t* in = data + stride * static_cast<uint64_t>(height - 1 - r);
        uint32_t* out = surface.pixels + static_cast<uint64_t>(r) * static_cast<uint64_t>(width);
        if (bitsPerPixel == 8) {
            for (int32_t column = 0; column < width; ++column) {
                out[column] = Read32(fileBytes, tableOffset + 4 * uint64_t{in[column]});
            }
        } else {
            for (int32_t column = 0; column < width; ++column, in += 3) {
                // Blue comes first in the file and ends up in the lowest byte; the top byte stays
                // 0.
                out[column] = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                              static_cast<uint32_t>(in[2]) << 16;
            }
        }
    }
    return kBmpDecoded;
}

int DecodeBmp(std::span<const uint8_t> fileBytes, SurfaceBuffer& surfaceBuffer) {
    return DecodeBmp(fileBytes, surfaceBuffer.surface, surfaceBuffer.buffer);
}

}  // namespace fenmap::WindowTools
