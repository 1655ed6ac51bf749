/*
 * Checks how module.cfg in a base folder is turned into a module name and the paths built from it.
 * Each test writes or leaves out the file in its own temporary folder, calls ModuleConfig::Read
 * and looks at the returned paths, or at the message and exit code when nothing is returned. Some
 * tests read with no base folder and so change the working directory, which belongs to the whole
 * process and has to be put back before the temporary folder is removed.
 */
#include "module/ModuleConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

class ModuleConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the folder name, which keeps the tests of this
        // fixture apart.
        dir_ = test::MakeTempDir(std::string("moduleconfig-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
    // Shared by all reads within one test, so messages and exit codes add up there, and start
    // empty again in the next test.
    test::CheckedDialogs dialogs;
};

TEST_F(ModuleConfigTest, FirstLineNamesTheModuleFolder) {
    struct Case {
        std::string contents;
        std::string name;
    };
    const Case cases[] = {
        {"demo\n", "demo"},
        {"demo", "demo"},
        {"demo\nother\n", "demo"},
        // Nothing is trimmed but the line break itself (CR LF included).
        {" my game \t\r\nx", " my game \t"},
        {"demo\r", "demo\r"},
        {"de\rmo\n", "de\rmo"},
        {"", ""},
        {"\ndemo\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        test::WriteFile(dir_ + "/module.cfg", c.contents);
        // An empty first line still gives a config, with the folder "modules//". The module
        // folders are never created here: Read must succeed without looking for them.
        std::optional<ModuleConfig> config = ModuleConfig::Read(dialogs, dir_);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->name, c.name);
        EXPECT_EQ(config->folder, "modules/" + c.name + "/");
        EXPECT_EQ(config->DataYamlPath(), dir_ + "/modules/" + c.name + "/data.yaml");
        EXPECT_EQ(config->ModuleFilePath("unit.txt"), dir_ + "/modules/" + c.name + "/unit.txt");
        EXPECT_EQ(config->PathOf("fr_nesB.pal"), dir_ + "/fr_nesB.pal");
    }
    EXPECT_TRUE(dialogs.exitCodes.empty());
}

TEST_F(ModuleConfigTest, MissingFileEndsTheProgramAsAFailure) {
    for (const std::string& base : {dir_, dir_ + "/folder-named-cfg"}) {
        // Here module.cfg is itself a folder: the path exists but can't be read as a file, and
        // must be reported just like a missing one.
        std::filesystem::create_directories(dir_ + "/folder-named-cfg/module.cfg");
        // The second line says where the file was looked for and how to
        // choose another folder.
        dialogs.ExpectMessage("Can't open \"module.cfg\"!\nLooked in the folder \"" + base +
                              "\"; start fenmap with --game DIR to read the game from another "
                              "folder.");
        EXPECT_FALSE(ModuleConfig::Read(dialogs, base));
    }
    // Without a folder, the working directory is named.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir_ + "/folder-named-cfg");
    dialogs.ExpectMessage(ModuleConfig::OpenFailedMessage(dir_ + "/folder-named-cfg"));
    EXPECT_FALSE(ModuleConfig::Read(dialogs));
    std::filesystem::current_path(saved);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::Ok);
    // One exit code for each failed read: the two base folders of the loop and the working
    // directory.
    EXPECT_EQ(dialogs.exitCodes, (std::vector<int>{1, 1, 1}));
}

// A folder named with --game that does not exist is named as the mistake.
TEST_F(ModuleConfigTest, AMissingGameFolderIsNamed) {
    // The folder itself is absent, not just its module.cfg, so the second line of the message
    // differs from the one for an existing folder.
    const std::string missing = dir_ + "/no-such-game";
    dialogs.ExpectMessage("Can't open \"module.cfg\"!\nThe folder \"" + missing +
                          "\" given with --game does not exist.");
    EXPECT_FALSE(ModuleConfig::Read(dialogs, missing));
    EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1});
}

TEST_F(ModuleConfigTest, PathsAreRelativeToTheWorkingDirectory) {
    test::WriteFile(dir_ + "/module.cfg", "demo\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::optional<ModuleConfig> config = ModuleConfig::Read(dialogs);
    // Restored before the ASSERT, which would leave the test at once and keep the process in a
    // folder that TearDown deletes. The paths checked afterwards are plain relative text, so the
    // change back does not affect them.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->DataYamlPath(), "modules/demo/data.yaml");
    EXPECT_EQ(config->PathOf("bitmap/door1.bmp"), "bitmap/door1.bmp");

    // A base folder given with its trailing slash gets no second one.
    config = ModuleConfig::Read(dialogs, dir_ + "/");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->DataYamlPath(), dir_ + "/modules/demo/data.yaml");
}

}  // namespace
}  // namespace fenmap
