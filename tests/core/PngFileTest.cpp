/*
 * Checks reading and writing of PNG pictures held in memory. Indexed pictures go through
 * EncodeIndexed and back through Decode, while the other inputs are put together by PngBytes, so
 * that bit depths, colour types and damage can be chosen freely. A decoded picture carries either
 * indices with a palette or plain colours, and the indexed flag tells which. Refusals are checked
 * by their exact error text and by what is left in the output.
 */
#include "core/PngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "support/PngBytes.h"

namespace fenmap {
namespace {

using test::PngBytes;

TEST(PngFileTest, AnIndexedPictureComesBackIndexForIndexWithItsPaletteAndTexts) {
    PngPicture picture;
    picture.width = 5;
    picture.height = 3;
    picture.indexed = true;
    // The palette holds one colour twice: the indices still tell them apart.
    picture.palette = {0x000000, 0xF0F0F0, 0x000000, 0x123456};
    // Gives 0, 3, 2, 1 and then again from 0, so every palette entry is used, both black ones (0
    // and 2) included.
    for (int i = 0; i < 15; ++i) {
        picture.indices.push_back(static_cast<uint8_t>((i * 7) % 4));
    }
    // The last letter is two bytes in UTF-8 and so comes back as two question marks; the line
    // break is kept.
    picture.texts = {{"Title", "Fenmap graphics"}, {"Comment", "Two lines:\nslot 3 \xC3\xA9."}};
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(PngFile::EncodeIndexed(picture, png, error)) << error;

    PngPicture read;
    ASSERT_TRUE(PngFile::Decode(png.data(), png.size(), read, error)) << error;
    EXPECT_TRUE(read.indexed);
    EXPECT_EQ(read.width, 5);
    EXPECT_EQ(read.height, 3);
    EXPECT_EQ(read.indices, picture.indices);
    EXPECT_EQ(read.palette, picture.palette);
    EXPECT_TRUE(read.colours.empty());
    // Bytes outside printable ASCII are written as '?'.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Title", "Fenmap graphics"}, {"Comment", "Two lines:\nslot 3 ??."}};
    EXPECT_EQ(read.texts, texts);

    // The same picture gives the same bytes.
    std::vector<uint8_t> again;
    ASSERT_TRUE(PngFile::EncodeIndexed(picture, again, error));
    EXPECT_EQ(again, png);
}

TEST(PngFileTest, EncodeIndexedRefusesIndicesOutsideThePalette) {
    PngPicture picture;
    picture.width = 2;
    picture.height = 1;
    picture.indexed = true;
    picture.palette = {0x000000, 0xFFFFFF};
    // With two colours 1 is the last valid index and 2 the first one outside, so a check that is
    // off by one shows up here.
    picture.indices = {1, 2};
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_FALSE(PngFile::EncodeIndexed(picture, png, error));
    // A refused picture must not leave a partly written file behind in the output.
    EXPECT_TRUE(png.empty());
    EXPECT_EQ(error, "The picture has an index outside its palette.");
}

// Every kind of PNG is read as its file holds it: palette pictures as
// indices whatever their bit depth, all others as exact colours.
TEST(PngFileTest, EveryColourTypeAndDepthIsReadAsTheFileHoldsIt) {
    // One picture of 2 x 1 pixels: the header fields, the raw rows to pack and what Decode should
    // make of them. The indexed flag also decides whether expected is compared with the indices or
    // with the colours.
    struct Case {
        const char* name;
        uint8_t bitDepth;
        uint8_t colourType;
        bool interlaced;
        std::vector<uint32_t> palette;
        std::vector<uint8_t> rows;  // two pixels in one row, with the filter byte
        bool indexed;
        std::vector<uint32_t> expected;  // colours, or indices when indexed
    };
    // Pixels below 8 bits are packed from the high bits down: 0b01110000 at depth 2 is 1 and 3,
    // and grey 1 of 3 becomes 255 / 3 = 0x55. A 16-bit sample is exact only if both its bytes are
    // equal, so 0x9090 gives 0x90 but 0x9091 gives kInexactColour; one such channel spoils the
    // whole pixel. Alpha is dropped, and even a fully transparent pixel keeps its colour. The
    // interlaced rows have a filter byte for each of the two passes.
    const std::vector<Case> cases = {
        {"grey 8", 8, 0, false, {}, {0, 0x40, 0xF0}, false, {0x404040, 0xF0F0F0}},
        {"grey 2", 2, 0, false, {}, {0, 0b01110000}, false, {0x555555, 0xFFFFFF}},
        {"grey 16",
         16,
         0,
         false,
         {},
         {0, 0x90, 0x90, 0x90, 0x91},
         false,
         {0x909090, PngPicture::kInexactColour}},
        {"grey and alpha",
         8,
         4,
         false,
         {},
         {0, 0x10, 0x00, 0x20, 0xFF},
         false,
         {0x101010, 0x202020}},
        {"RGB 8", 8, 2, false, {}, {0, 1, 2, 3, 4, 5, 6}, false, {0x010203, 0x040506}},
        {"RGB 16",
         16,
         2,
         false,
         {},
         {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7},
         false,
         {0x010203, PngPicture::kInexactColour}},
        {"RGBA 8", 8, 6, false, {}, {0, 1, 2, 3, 0, 4, 5, 6, 255}, false, {0x010203, 0x040506}},
        {"palette 8", 8, 3, false, {0x111111, 0x222222, 0x333333}, {0, 2, 1}, true, {2, 1}},
        {"palette 2",
         2,
         3,
         false,
         {0x111111, 0x222222, 0x333333, 0x444444},
         {0, 0b11100000},
         true,
         {3, 2}},
        {"palette 4", 4, 3, false, {0x111111, 0x222222, 0x333333}, {0, 0x21}, true, {2, 1}},
        // Adam7 puts pixel (0, 0) in the first pass and (1, 0) in the sixth.
        {"interlaced RGB", 8, 2, true, {}, {0, 9, 8, 7, 0, 6, 5, 4}, false, {0x090807, 0x060504}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngBytes file(2, 1, c.bitDepth, c.colourType, c.interlaced);
        // Only palette pictures get this chunk, and it goes in before Finish because PNG wants the
        // palette ahead of the pixel data.
        if (!c.palette.empty()) {
            file.Palette(c.palette);
        }
        // A tEXt chunk is the key, a zero byte and the value. Every case carries one, so the texts
        // are checked for each kind of picture.
        file.Add("tEXt", {'K', 'e', 'y', 0, 'v', 'a', 'l', 'u', 'e'});
        const std::vector<uint8_t> png = file.Finish(c.rows);
        PngPicture picture;
        std::string error;
        ASSERT_TRUE(PngFile::Decode(png.data(), png.size(), picture, error)) << error;
        EXPECT_EQ(picture.indexed, c.indexed);
        EXPECT_EQ(picture.width, 2);
        EXPECT_EQ(picture.height, 1);
        if (c.indexed) {
            // Widened to 32 bits so that the indices can be compared with expected, which holds
            // colours in the other cases.
            EXPECT_EQ(std::vector<uint32_t>(picture.indices.begin(), picture.indices.end()),
                      c.expected);
            EXPECT_EQ(picture.palette, c.palette);
        } else {
            EXPECT_EQ(picture.colours, c.expected);
        }
        ASSERT_EQ(picture.texts.size(), 1u);
        EXPECT_EQ(picture.texts[0], std::make_pair(std::string("Key"), std::string("value")));
    }
}

TEST(PngFileTest, WhatCannotBeReadIsRefusedWithItsReasonAndLeavesNoPicture) {
    const std::vector<uint8_t> good = PngBytes(2, 1, 8, 0, false).Finish({0, 1, 2});
    // The closing IEND chunk takes 12 bytes, so cutting 20 also reaches into the chunk before it.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 20);
    std::vector<uint8_t> badCrc = good;
    // The signature takes bytes 0 to 7, and the chunk's length, type and 13 data bytes end at 28.
    // Byte 30 is thus part of the stored CRC: the header fields stay intact and only the checksum
    // disagrees.
    badCrc[30] ^= 1;  // inside the IHDR chunk
    // The rows are far too short for this size, yet the error expected below names the size, so
    // the size has to be judged before the pixels are read.
    const std::vector<uint8_t> huge = PngBytes(4096, 4096, 8, 0, false).Finish({0});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "The file is not a PNG picture."},
        {"truncated", truncated, "The PNG picture could not be read: the file ends too early"},
        {"damaged", badCrc, "The PNG picture could not be read: IHDR: CRC error"},
        {"too large", huge, "The picture is 4096 x 4096 pixels, more than can be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture;
        // Stands for an earlier result in the same object: Decode has to reset it to 0 even when
        // it fails.
        picture.width = 7;
        std::string error;
        EXPECT_FALSE(PngFile::Decode(c.bytes.data(), c.bytes.size(), picture, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(picture.width, 0);
        EXPECT_TRUE(picture.colours.empty());
    }
}

TEST(PngFileTest, TheSizeCheckSeesTheHeaderBeforeAnyPixelIsRead) {
    // No rows at all: reading them would fail, so only a check before them
    // can answer.
    std::vector<uint8_t> header = PngBytes(300, 200, 8, 2, false).Finish({});
    std::vector<std::pair<int32_t, int32_t>> asked;
    // Notes each size it is asked about and refuses it. Its error text has to come out of Decode
    // unchanged, without the usual introduction about an unreadable picture.
    const PngFile::SizeCheck check = [&asked](int32_t width, int32_t height, std::string& error) {
        asked.emplace_back(width, height);
        error = "wrong size";
        return false;
    };
    PngPicture picture;
    std::string error;
    EXPECT_FALSE(PngFile::Decode(header.data(), header.size(), picture, error, check));
    EXPECT_EQ(error, "wrong size");
    // Asked exactly once, width first; the two sides differ so that swapping them would be
    // noticed.
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{300, 200}}));
}

}  // namespace
}  // namespace fenmap
