// fenmap-cli diff.

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GraphicsCommands.h"
#include "content/RoomDiff.h"
#include "content/RoomMapScene.h"
#include "content/UnitList.h"
#include "core/BpsPatch.h"
#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "core/ScriptedDialogs.h"
#include "core/SurfaceTools.h"
#include "model/GameData.h"
#include "rooms/GplPalette.h"
#include "rooms/GraphicsImport.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapEditor.h"
#include "rooms/RoomPicture.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/SpecialFiles.h"
#include "support/TestImage.h"
#include "tests/tools/FenmapCliTest.h"
#include "world/WorldMapRenderer.h"

namespace fenmap {
namespace {

namespace fs = std::filesystem;
using test::FenmapCliTest;
using test::Outcome;
using test::ReadText;

// A copy of the demo with a painted tile (as written: one block of a screen
// only Room A's list names), a moved unit (of a Room B whose unit list no
// other Room shares) and a changed palette entry (of Room C, whose palette
// record other Rooms may share): diff names exactly those Rooms and kinds.
TEST_F(FenmapCliTest, DiffNamesExactlyTheRoomsAndKindsThatDiffer) {
    const Outcome same = Run({"diff", "demo.nes", "demo.nes"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");
    EXPECT_NE(same.err.find("The images are equal."), std::string::npos) << same.err;

    GameData game;
    LoadDemo(game);
    std::map<uint32_t, uint32_t> expected;
    auto select = [&game](uint32_t room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
    };
    // A: the first Room with a screen no other Room names.
    game.RecomputeScreenUsage();
    uint32_t roomA = 0;
    uint16_t screen = 0;
    for (uint32_t room = 0; room < game.RoomCount() && screen == 0; ++room) {
        for (uint16_t address : MapAllocationList(game, room).Entries()) {
            if (game.ScreenUsage[game.ScreenIndexOf(address)] == 1) {
                roomA = room;
                screen = address;
                break;
            }
        }
    }
    ASSERT_NE(screen, 0);
    const uint32_t block = game.module.phMapScreenData.ToFileOffset(screen) + 9;
    game.image.WriteRomByte(block, game.image.ReadRomByte(block) == 0 ? 1 : 0);
    expected[roomA] |= RoomDiff::kScreens;
    // B: a Room after A with units, its list its own.
    const PointerArrayHandler& units = game.module.pahUnit;
    uint32_t roomB = roomA + 1;
    for (; roomB < game.RoomCount(); ++roomB) {
        select(roomB);
        uint32_t sharing = 0;
        for (uint32_t other = 0; other < game.RoomCount(); ++other) {
            sharing += units.Pointer(game.image, 0, other) == units.Pointer(game.image) ? 1 : 0;
        }
        if (sharing == 1 && UnitList(game).Count() > 0) {
            break;
        }
    }
    ASSERT_LT(roomB, game.RoomCount());
    UnitList list(game);
    list.SetPixelX(0, static_cast<uint32_t>(list.At(0)[1] ^ 0x10));
    expected[roomB] |= RoomDiff::kUnits;
    // C: the Room after B; every Room holding its palette record changes.
    const uint32_t roomC = roomB + 1;
    select(roomC);
    const PointerArrayHandler& palettes = game.module.pahPal;
    palettes.SetDataByte(game.image, 5, palettes.DataByte(game.image, 5) ^ 0x01);
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        if (palettes.Pointer(game.image, 0, room) == palettes.Pointer(game.image)) {
            expected[room] |= RoomDiff::kPalette;
        }
    }
    ASSERT_TRUE(game.image.Save(dir + "/edited.nes"));

    const Outcome outcome = Run({"diff", "demo.nes", "edited.nes", "--png", "changes"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    std::string lines;
    for (const auto& [room, kinds] : expected) {
        lines += "Room " + CommonTools::RoomIdText(room) + " " +
                 game.resources.names.RoomName(room) + ": " + RoomDiff::KindText(kinds) + "\n";
    }
    EXPECT_EQ(outcome.out, lines);
    EXPECT_NE(outcome.err.find(std::to_string(expected.size()) + " Rooms differ; "),
              std::string::npos)
        << outcome.err;

    // One picture per Room named that has a map, the two maps side by side;
    // Room A's changed block is outlined on both sides.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir + "/changes")) {
        files.insert(entry.path().filename().string());
    }
    SurfaceBuffer map;
    std::string error;
    size_t drawable = 0;
    for (const auto& [room, kinds] : expected) {
        select(room);
        drawable += RoomPicture::Draw(game, map, error) ? 1 : 0;
    }
    EXPECT_EQ(files.size(), drawable) << outcome.err;
    select(roomA);
    ASSERT_TRUE(RoomPicture::Draw(game, map, error)) << error;
    char name[16];
    std::snprintf(name, sizeof name, "room-%03u", roomA);
    std::string pictureA;
    for (const std::string& file : files) {
        if (file.rfind(name, 0) == 0) {
            pictureA = file;
        }
    }
    ASSERT_FALSE(pictureA.empty());
    SurfaceBuffer sides;
    ASSERT_TRUE(PngFile::Read(dir + "/changes/" + pictureA, sides, error)) << error;
    EXPECT_EQ(sides.surface.width, 2 * map.surface.width + RoomDiff::kGap);
    EXPECT_EQ(sides.surface.height, map.surface.height);
    uint32_t outlined[2] = {0, 0};
    for (int32_t y = 0; y < sides.surface.height; ++y) {
        for (int32_t x = 0; x < sides.surface.width; ++x) {
            if (sides.surface.At(x, y) == RoomDiff::kChangeColour) {
                ++outlined[x < map.surface.width ? 0 : 1];
            }
        }
    }
    EXPECT_GT(outlined[0], 0u);
    EXPECT_EQ(outlined[0], outlined[1]);
}

}  // namespace
}  // namespace fenmap
