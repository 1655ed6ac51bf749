/*
 * Tests the Room count limit of GameData and the loading of a module from a folder on disk. The
 * loading fixture makes a temporary folder for the running test, and WriteModule fills it with a
 * small module whose values differ from each other, so that a field read from the wrong key shows.
 * LoadModule then reads that folder, and the test compares the definition, usage table, pictures
 * and names with what was written. The failure test leaves out WriteModule, so the load finds no
 * module.cfg.
 */
#include "model/GameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "module/ModuleConfig.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

// The rooms value is capped rather than cut to fewer bits: 300 gives 256, not 44, and 0xFFFFFFFF
// gives 256 as well.
TEST(GameDataRoomsTest, RoomCountStopsAt256) {
    GameData game;
    for (auto [rooms, count] :
         {std::pair<uint32_t, uint32_t>{0, 0}, {4, 4}, {256, 256}, {300, 256}, {0xFFFFFFFF, 256}}) {
        game.module.rooms = rooms;
        EXPECT_EQ(game.RoomCount(), count) << rooms;
    }
}

// --- Loading a module --------------------------------------------------------------

class GameDataLoadTest : public ::testing::Test {
  protected:
    // The test's own name goes into the folder name, which keeps the files of one test apart from
    // those of another.
    void SetUp() override {
        dir = test::MakeTempDir(std::string("gamedata-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // The name in module.cfg selects the folder under modules, so "tiny" must match in both
    // places.
    void WriteModule() {
        test::WriteFile(dir + "/module.cfg", "tiny\n");
        test::WriteFile(dir + "/modules/tiny/data.yaml",
                        "levelPointerArrayHandlers:\n"
                        "  pahPal:\n"
                        "    pBank: 1\n"
                        "    pMemStart: 0x8200\n"
                        "    pMemEdge: 0x8206\n"
                        "    dEdge: 0x8C00\n"
                        "    dBank: [2, 3]\n"
                        "  pahMapLayout:\n"
                        "    pointerPad: 4\n"
                        "pointerHandlersBanks:\n"
                        "  phMapScreenData: [3, 4]\n"
                        "miscData:\n"
                        "  rooms: 3\n"
                        "  mapIndexes: 40\n"
                        "  mapAllocDataStart: 0x8600\n"
                        "unitSpriteAddress: [0x8010, 0x8020]\n");
        test::GameFolder::WriteSharedFiles(dir, 10, 20);
        // Two names for three Rooms, and one unit name, leave entries without a name for the
        // placeholder checks.
        test::WriteFile(dir + "/modules/tiny/roomlist.txt", "Gate\nTower\n");
        test::WriteFile(dir + "/modules/tiny/unit.txt", "Soldier\n");
    }

    std::string dir;
    test::CheckedDialogs dialogs;
    GameData game;
};

TEST_F(GameDataLoadTest, LoadsDefinitionUsageTablePicturesAndNames) {
    WriteModule();
    // A Room other than 0 beforehand shows that loading resets the selection.
    game.currentRoom = 5;
    ASSERT_TRUE(game.LoadModule(dialogs, {}, dir));
    EXPECT_TRUE(dialogs.exitCodes.empty());
    EXPECT_EQ(game.currentRoom, 0);

    const GameModule& m = game.module;
    EXPECT_EQ(m.pahPal.tableBank, 1);
    EXPECT_EQ(m.pahPal.tableStart, 0x8200);
    EXPECT_EQ(m.pahPal.tableEdge, 0x8206);
    EXPECT_EQ(m.pahPal.dataEdge, 0x8C00);
    EXPECT_EQ(m.pahPal.banks[0], 2);
    EXPECT_EQ(m.pahPal.banks[1], 3);
    EXPECT_EQ(m.pahMapLayout.stride, 4u);
    EXPECT_EQ(m.phMapScreenData.banks[1], 4);
    EXPECT_EQ(m.rooms, 3u);
    EXPECT_EQ(m.mapAllocDataStart, 0x8600u);
    EXPECT_EQ(m.unitSpriteAddress[1], 0x8020);
    EXPECT_EQ(game.config.name, "tiny");

    // The table takes its size from mapIndexes, with each count still at zero.
    EXPECT_EQ(game.ScreenUsage, std::vector<uint32_t>(40, 0));

    EXPECT_EQ(game.resources.colours.NesPalette[2], 0x020406u);
    EXPECT_EQ(game.resources.bitmaps.PhysicsIcons[3].surface.width, 5);
    EXPECT_EQ(game.resources.bitmaps.PhysicsIcons[3].surface.height, 11);
    EXPECT_EQ(game.resources.bitmaps.DoorImages[3].surface.width, 16);
    EXPECT_EQ(game.resources.names.RoomName(1), "Tower");
    // Room 2 exists but has no line in the list, so it gets a placeholder; index 3 is past the
    // three Rooms and gives an empty name.
    EXPECT_EQ(game.resources.names.RoomName(2), "2 : ??");
    EXPECT_EQ(game.resources.names.RoomName(3), "");
    EXPECT_EQ(game.resources.names.UnitName(0), "Soldier");
    EXPECT_EQ(game.resources.names.UnitName(1), "1 : ?? ");
}

TEST_F(GameDataLoadTest, MissingModuleCfgEndsTheProgramAsAFailure) {
    game.currentRoom = 5;
    dialogs.ExpectMessage(ModuleConfig::OpenFailedMessage(dir));
    EXPECT_FALSE(game.LoadModule(dialogs, {}, dir));
    // The exit request is recorded by the dialogs, so the test runs on and can check the state
    // left behind.
    EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1});
    // The Room is reset even though the load fails, while the usage table is never filled.
    EXPECT_EQ(game.currentRoom, 0);
    EXPECT_TRUE(game.ScreenUsage.empty());
}

}  // namespace
}  // namespace fenmap
