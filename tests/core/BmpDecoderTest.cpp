/*
 * Builds BMP files in memory, some of them deliberately damaged, and checks what DecodeBmp makes
 * of them. Decoded pictures must come out as 32-bit pixels with the top row first and without row
 * padding. Refused files must give the matching status and leave the caller's surface and buffer
 * as they were. Both forms of the call are used, with a SurfaceBuffer and with a separate surface
 * and buffer.
 */
#include "core/BmpDecoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/BmpWriter.h"

namespace fenmap {
namespace {

using WindowTools::DecodeBmp;

// Copies width * height pixels in one run, which relies on the rows lying in memory without gaps.
std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

TEST(BmpDecoderTest, Decodes24BitRowsBottomUpWithPadding) {
    // 3 pixels of 3 bytes: 9 bytes per row, padded to 12 with bytes that must
    // not show up anywhere.
    const std::vector<uint32_t> pixels = {0x112233, 0x445566, 0x778899,  //
                                          0xAABBCC, 0xDDEEFF, 0x010203};
    const std::vector<uint8_t> file = test::MakeBmp24(3, 2, pixels, 0xEE);
    // The two headers take 14 + 40 = 54 bytes, and the pixel rows follow them directly.
    ASSERT_EQ(file.size(), 54u + 2 * 12);

    SurfaceBuffer picture;
    ASSERT_EQ(DecodeBmp(file, picture), WindowTools::kBmpDecoded);
    EXPECT_EQ(picture.surface.width, 3);
    EXPECT_EQ(picture.surface.height, 2);
    // The surface points into the buffer instead of owning pixels, so the buffer has to outlive
    // any use of the surface.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(picture.surface.pixels), picture.buffer.Data());
    EXPECT_EQ(Pixels(picture.surface), pixels);
}

TEST(BmpDecoderTest, Decodes8BitThroughTheColourTableAsIs) {
    // The reserved byte of a table entry is part of the pixel value.
    const std::vector<uint32_t> table = {0x000000, 0x123456, 0xAB00FF00, 0x0000FF};
    const std::vector<uint8_t> indexes = {1, 2, 3, 0, 3,  //
                                          0, 0, 1, 2, 2};
    // Rows of 5 bytes are padded to 8. The padding value 3 is also a valid index, so padding
    // mistaken for pixels would show up as 0x0000FF instead of causing an error.
    const std::vector<uint8_t> file = test::MakeBmp8(5, 2, indexes, table, 0x03);

    PixelSurface surface;
    ByteBuffer buffer;
    ASSERT_EQ(DecodeBmp(file, surface, buffer), WindowTools::kBmpDecoded);
    ASSERT_EQ(surface.width, 5);
    ASSERT_EQ(surface.height, 2);
    std::vector<uint32_t> expected;
    for (uint8_t index : indexes) {
        expected.push_back(table[index]);
    }
    EXPECT_EQ(Pixels(surface), expected);
}

TEST(BmpDecoderTest, TheLastRowNeedsNoPadding) {
    std::vector<uint8_t> file = test::MakeBmp24(1, 2, {0x0000FF, 0x00FF00});
    // Rows are stored bottom-up, so the top row comes last in the file. Each row is 3 bytes plus 1
    // of padding, and the cut leaves 61 of the 62 bytes with all pixels intact.
    file.resize(file.size() - 1);  // drop the top row's one padding byte
    SurfaceBuffer picture;
    ASSERT_EQ(DecodeBmp(file, picture), WindowTools::kBmpDecoded);
    EXPECT_EQ(Pixels(picture.surface), (std::vector<uint32_t>{0x0000FF, 0x00FF00}));
}

// Files that must be refused without touching the surface or its buffer.
TEST(BmpDecoderTest, RefusesWhatItCannotDecodeAndLeavesTheSurfaceAlone) {
    // Each row is 6 bytes padded to 8, so this file has 54 + 16 = 70 bytes. Cutting off 3 takes
    // the 2 padding bytes of the last row and 1 byte of a pixel, which is why that case counts as
    // truncated.
    const std::vector<uint8_t> good = test::MakeBmp24(2, 2, {1, 2, 3, 4});
    const std::vector<uint8_t> good8 = test::MakeBmp8(2, 1, {0, 1}, {0x10, 0x20});
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* what;
        std::vector<uint8_t> base;
        Edit edit;
        int status;
    };
    // The edits patch header fields at their fixed offsets: data offset at 10, info header size at
    // 14, width at 18, height at 22 and bits per pixel at 28.
    const Case cases[] = {
        {"empty file", {}, nullptr, WindowTools::kBmpNotBitmap},
        {"one byte", {'B'}, nullptr, WindowTools::kBmpNotBitmap},
        {"wrong magic", good, [](auto& f) { f[1] = 'A'; }, WindowTools::kBmpNotBitmap},
        {"12-byte info header", good, [](auto& f) { test::Put32(f, 14, 12); },
         WindowTools::kBmpUnsupportedHeader},
        {"124-byte info header", good, [](auto& f) { test::Put32(f, 14, 124); },
         WindowTools::kBmpUnsupportedHeader},
        {"32 bits per pixel", good, [](auto& f) { test::Put16(f, 28, 32); },
         WindowTools::kBmpUnsupportedDepth},
        {"1 bit per pixel", good, [](auto& f) { test::Put16(f, 28, 1); },
         WindowTools::kBmpUnsupportedDepth},
        {"cut inside the file header", good, [](auto& f) { f.resize(16); },
         WindowTools::kBmpTruncated},
        {"cut inside the info header", good, [](auto& f) { f.resize(30); },
         WindowTools::kBmpTruncated},
        {"pixel rows cut short", good, [](auto& f) { f.resize(f.size() - 3); },
         WindowTools::kBmpTruncated},
        {"data offset past the end", good, [](auto& f) { test::Put32(f, 10, 0xFFFFFFF0); },
         WindowTools::kBmpTruncated},
        {"height larger than the rows", good, [](auto& f) { test::Put32(f, 22, 3); },
         WindowTools::kBmpTruncated},
        {"colour index past the table", good8,
         [](auto& f) {
             // Index 200 needs a table entry at byte 54 + 800, far past the end.
             f[f.size() - 4] = 200;
         },
         WindowTools::kBmpTruncated},
        {"zero width", good, [](auto& f) { test::Put32(f, 18, 0); }, WindowTools::kBmpBadSize},
        {"zero height", good, [](auto& f) { test::Put32(f, 22, 0); }, WindowTools::kBmpBadSize},
        {"negative (top-down) height", good, [](auto& f) { test::Put32(f, 22, 0xFFFFFFFE); },
         WindowTools::kBmpBadSize},
        {"negative width", good, [](auto& f) { test::Put32(f, 18, 0x80000000); },
         WindowTools::kBmpBadSize},
        {"huge width and height", good,
         [](auto& f) {
             // The product of the two sizes is 2^32, which wraps to 0 in 32 bits, so a size check
             // on the wrapped product would let the file through.
             test::Put32(f, 18, 0x10000);
             test::Put32(f, 22, 0x10000);
         },
         WindowTools::kBmpBadSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = c.base;
        // Calling an empty std::function throws, so cases without an edit use their base bytes
        // unchanged.
        if (c.edit) {
            c.edit(file);
        }
        uint32_t sentinel = 0x5A5A5A5A;
        // The odd size and the sentinel address reveal any write to the surface, and the 16-byte
        // block below does the same for a reallocated buffer.
        PixelSurface surface{7, 9, &sentinel};
        ByteBuffer buffer;
        uint8_t* block = buffer.Allocate(16);
        EXPECT_EQ(DecodeBmp(file, surface, buffer), c.status);
        EXPECT_EQ(surface.width, 7);
        EXPECT_EQ(surface.height, 9);
        EXPECT_EQ(surface.pixels, &sentinel);
        EXPECT_EQ(buffer.Data(), block);
        EXPECT_EQ(buffer.Size(), 16u);
    }
}

}  // namespace
}  // namespace fenmap
