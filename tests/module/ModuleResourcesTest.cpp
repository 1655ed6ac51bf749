/*
 * Tests loading a module's palette, bitmaps and name lists from files in a temporary folder. The
 * fixture writes a small usable set before each test. One test loads it and checks a few values of
 * each kind. The other hides one file at a time and checks that the load fails there with one
 * message box and exit code 1, before the name lists are read.
 */
#include "module/ModuleResources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/BmpWriter.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

class ModuleResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempDir("moduleresources");
        // 192 bytes are 64 entries of three, so byte 3 is the first byte of entry 1 and becomes
        // the top byte of its colour.
        std::string palette(192, '\0');
        palette[3] = '\x12';  // entry 1 = 0x120000
        test::WriteFile(dir + "/fr_nesB.pal", palette);
        for (int n = 0; n < 16; ++n) {
            WriteBmp(ModuleBitmaps::PhysicsIconPath(n), test::MakeSolidBmp24(28, 28, 0xFFFFFF));
        }
        // Door files are numbered from 1 but stored from 0: door 4, filled with 4 x 0x0000FF =
        // 0x0003FC, is checked as DoorImages[3].
        for (int n = 1; n <= 4; ++n) {
            WriteBmp(ModuleBitmaps::DoorImagePath(n), test::MakeSolidBmp24(16, 16, 0x0000FF * n));
        }
        test::WriteFile(dir + "/modules/demo/roomlist.txt", "Start\nEnd\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void WriteBmp(const std::string& relativePath, const std::vector<uint8_t>& bytes) {
        test::WriteFile(dir + "/" + relativePath, test::AsFileContents(bytes));
    }
    std::string dir;
};

TEST_F(ModuleResourcesTest, LoadsEverythingFromTheWorkingAndModuleFolders) {
    test::CheckedDialogs dialogs;
    ModuleResources resources;
    ASSERT_TRUE(resources.Load(dir, "modules/demo/", 3, dialogs));
    EXPECT_TRUE(dialogs.exitCodes.empty());
    EXPECT_EQ(resources.colours.NesPalette[1], 0x120000u);
    EXPECT_EQ(resources.bitmaps.PhysicsIcons[15].surface.width, 15);  // 28 x 0.57 = 15.96
    EXPECT_EQ(resources.bitmaps.PhysicsIcons[1].surface.At(0, 0), 0x80F080u);
    EXPECT_EQ(resources.bitmaps.DoorImages[3].surface.At(0, 0), 0x0003FCu);
    EXPECT_EQ(resources.names.RoomName(0), "Start");
    EXPECT_EQ(resources.names.RoomName(1), "End");
    // The list has two names but Load is given 3, so Room 2 gets a placeholder, and Room 3, past
    // that number, an empty name.
    EXPECT_EQ(resources.names.RoomName(2), "2 : ??");
    EXPECT_EQ(resources.names.RoomName(3), "");
    EXPECT_EQ(resources.names.UnitName(0), "0 : ?? ");
}

TEST_F(ModuleResourcesTest, TheFirstUnusableFileStopsTheLoad) {
    struct Case {
        const char* remove;
        const char* text;
    };
    const Case cases[] = {
        {"fr_nesB.pal", "Couldn't load the palette file fr_nesB.pal!"},
        {"bitmap/0.bmp", "Couldn't load the bitmap file bitmap/0.bmp!"},
        {"bitmap/door4.bmp", "Couldn't load the bitmap file bitmap/door4.bmp!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        const std::string path = dir + "/" + c.remove;
        std::filesystem::rename(path, path + ".away");
        test::CheckedDialogs dialogs;  // exactly one box: the load stops there
        dialogs.ExpectMessage(std::string(c.text) + "\n" + path + ": No such file or directory");
        ModuleResources resources;
        EXPECT_FALSE(resources.Load(dir, "modules/demo/", 2, dialogs));
        EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1});
        EXPECT_EQ(resources.names.RoomName(0), "") << "name lists are not read";
        // Put back so that the next case misses only its own file.
        std::filesystem::rename(path + ".away", path);
    }
}

}  // namespace
}  // namespace fenmap
