#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "model/GameData.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap::test {

// A copy of the demo game in a folder of the test's own, loaded with its
// image's path in that folder, for commands that write files beside the ROM
// file; whatever the test did, the ROM file is as it was at the end.
class DemoCopyTest : public ::testing::Test {
  public:
    void SetUp() override {
        dir = MakeTempDir(std::string("demo-copy-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::copy(FENMAP_DEMO_DIR, dir, std::filesystem::copy_options::recursive);
        ASSERT_TRUE(GameFolder::LoadDemo(game, dialogs, dir));
        game.image.path = dir + "/demo.nes";
        onDisk = *CommonTools::ReadWholeFile(game.image.path);
    }
    void TearDown() override {
        EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/demo.nes"), onDisk);
        std::filesystem::remove_all(dir);
    }
    void ShowRoom(uint8_t room) {
        game.currentRoom = room;
        game.SelectRoom();
    }

    std::string dir;
    std::vector<uint8_t> onDisk;
    CheckedDialogs dialogs;
    GameData game;
};

}  // namespace fenmap::test
