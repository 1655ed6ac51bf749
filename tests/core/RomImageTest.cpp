#include "core/RomImage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/CommonTools.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

TEST(RomImageTest, AccessorsInsideAndOutsideTheImage) {
    RomImage image;
    image.bytes = {0x11, 0x22, 0x33};
    EXPECT_EQ(image.ReadRomByte(2), 0x33);
    EXPECT_EQ(image.ReadRomByte(3), 0x55);
    EXPECT_EQ(image.ReadRomByte(0xFFFFFFFF), 0x55);
    EXPECT_EQ(image.ReadRomWord(0), 0x2211);
    EXPECT_EQ(image.ReadRomWord(1), 0x3322);
    // The last byte exists, but the word reaching past it reads as 0x5555.
    EXPECT_EQ(image.ReadRomWord(2), 0x5555);
    EXPECT_EQ(image.ReadRomWord(0xFFFFFFFF), 0x5555);

    image.WriteRomByte(0, 0x1AB);
    EXPECT_EQ(image.bytes[0], 0xAB);
    image.WriteRomByte(3, 0x99);
    image.WriteRomWord(1, 0xBEEF);
    EXPECT_EQ(image.bytes[1], 0xEF);
    EXPECT_EQ(image.bytes[2], 0xBE);
    // A word write at the last byte stores nothing, not even the low byte.
    image.WriteRomWord(2, 0x4455);
    EXPECT_EQ(image.bytes, (std::vector<uint8_t>{0xAB, 0xEF, 0xBE}));
}

TEST(RomImageTest, LoadSaveRoundTripAndModifiedFlag) {
    std::string dir = test::MakeTempDir("romimage");
    RomImage image = test::MakeImage(2, 0x7E);
    ASSERT_TRUE(image.Save(dir + "/a.nes"));
    EXPECT_FALSE(image.IsModified());

    RomImage loaded;
    ASSERT_TRUE(loaded.Load(dir + "/a.nes"));
    EXPECT_EQ(loaded.bytes, image.bytes);
    EXPECT_EQ(loaded.path, dir + "/a.nes");
    EXPECT_FALSE(loaded.IsModified());
    loaded.WriteRomByte(20, 1);
    EXPECT_TRUE(loaded.IsModified());
    loaded.WriteRomByte(20, 0x7E);
    EXPECT_FALSE(loaded.IsModified());

    EXPECT_FALSE(loaded.Load(dir + "/missing.nes"));
    EXPECT_EQ(loaded.Size(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(RomImageTest, FailedSaveLeavesTheTargetAlone) {
    std::string dir = test::MakeTempDir("romimage-fail");
    test::WriteFile(dir + "/keep.nes", "original");
    RomImage image = test::MakeImage(1);
    // A target in a folder that does not exist cannot be written.
    EXPECT_FALSE(image.Save(dir + "/no/such/folder/x.nes"));
    // A folder as target: the write fails and nothing is replaced.
    EXPECT_FALSE(image.Save(dir));
    auto kept = CommonTools::ReadWholeFile(dir + "/keep.nes");
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), "original");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fenmap
