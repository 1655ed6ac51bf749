// fenmap-cli render: Rooms, every Room, the world map and the overlays.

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

// The Room drawn by the program is the core's drawing of every screen of
// the layout at its place.
TEST_F(FenmapCliTest, RenderRoomZeroEqualsTheScreensDrawnByTheCore) {
    Outcome outcome = Run({"render", "demo.nes", "--room", "0", "-o", "room0.png"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    SurfaceBuffer drawn;
    std::string error;
    ASSERT_TRUE(PngFile::Read(dir + "/room0.png", drawn, error)) << error;

    GameData game;
    LoadDemo(game);
    // Bytes 2 and 3 of the Room's layout are its width and its number of rows. The width counts
    // one extra cell at each end of a row, so a width of 5 gives 3 columns of screens.
    const uint32_t width = game.module.pahMapLayout.TableByte(game.image, 2, 0);
    const uint32_t rows = game.module.pahMapLayout.TableByte(game.image, 3, 0);
    const uint32_t columns = width - 2;
    ASSERT_EQ(drawn.surface.width, static_cast<int32_t>(columns * 256));
    ASSERT_EQ(drawn.surface.height, static_cast<int32_t>(rows * 240));
    SurfaceBuffer expected;
    // The height comes before the width in this call.
    CommonTools::CreateSurfaceBuffer(expected, drawn.surface.height, drawn.surface.width);
    // The whole surface starts in the editor's colour for empty map, so both sides agree wherever
    // no screen is drawn.
    CommonTools::FillSurface(expected, MapEditor::kEmptyMapColour);
    const MapAllocationList list(game, 0);
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c) {
            // Adding one steps over the extra cell at the left of the row. With a width of 5, row
            // 0 is read from cells 1 to 3 and row 1 would start at cell 6.
            const uint32_t k = game.module.pahMapLayout.DataByte(game.image, r * width + c + 1, 0);
            // The cell is an index into the Room's list of screens, so it is checked before Entry
            // uses it.
            ASSERT_LT(k, list.Count());
            // The top edge is passed before the left one. A screen is 256 x 240 pixels, so the
            // third screen of the first row goes to top 0, left 512.
            ScreenRenderer::DrawScreen(game, expected.surface, static_cast<int32_t>(r * 240),
                                       static_cast<int32_t>(c * 256), list.Entry(k));
        }
    }
    // Counting the differing pixels shows on a failure whether a few pixels or whole screens are
    // wrong.
    int32_t differing = 0;
    const int32_t pixels = drawn.surface.width * drawn.surface.height;
    for (int32_t i = 0; i < pixels; ++i) {
        differing += drawn.surface.pixels[i] != expected.surface.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // Not a blank picture.
    std::set<uint32_t> colours(drawn.surface.pixels, drawn.surface.pixels + pixels);
    // Two evenly filled pictures would compare equal as well, so the drawing must also have a fair
    // number of colours.
    EXPECT_GT(colours.size(), 8u);
}

// A cell naming no screen is dimmed as the Map editing page dims it, with the
// editor's window colour.
TEST_F(FenmapCliTest, RenderDimsACellNamingNoScreenAsThePageDoes) {
    GameData game;
    LoadDemo(game);
    // SetCurrent picks the Room whose layout SetDataByte changes. Cell 3 is the third screen of
    // the first row, as cell 0 is the extra one at the left, and 9 is past the end of this Room's
    // screens.
    game.module.pahMapLayout.SetCurrent(3);
    game.module.pahMapLayout.SetDataByte(game.image, 3, 9);
    // The image is saved under another name for the program, while game keeps the same change in
    // memory for the editor's drawing.
    ASSERT_TRUE(game.image.Save(dir + "/bad.nes"));
    const Outcome outcome = Run({"render", "bad.nes", "--room", "3", "-o", "bad.png"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    SurfaceBuffer drawn;
    std::string error;
    ASSERT_TRUE(PngFile::Read(dir + "/bad.png", drawn, error)) << error;

    game.currentRoom = 3;
    game.SelectRoom();
    // The dimming depends on the window colour, so the editor side needs the colour the program is
    // expected to use. It is set before the map is drawn.
    game.BackgroundPixel = 0xEFEFEF;
    MapEditor editor(game);
    ASSERT_TRUE(editor.ShowRoom());
    SurfaceBuffer expected;
    ASSERT_TRUE(editor.DrawWholeMap(expected));
    // The sizes are asserted first, because the comparison below walks both surfaces by the
    // expected size and would otherwise read past the end of a smaller one.
    ASSERT_EQ(drawn.surface.width, expected.surface.width);
    ASSERT_EQ(drawn.surface.height, expected.surface.height);
    EXPECT_TRUE(
        std::equal(expected.surface.pixels,
                   expected.surface.pixels + expected.surface.width * expected.surface.height,
                   drawn.surface.pixels));
    // The dimmed screen is the third one.
    EXPECT_NE(drawn.surface.At(2 * 256 + 100, 100), MapEditor::kEmptyMapColour);
}

TEST_F(FenmapCliTest, RenderAllWritesOnePictureANamedFilePerRoomWithALayout) {
    Outcome outcome = Run({"render", "demo.nes", "--all", "pictures"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // A Room without a layout is reported and passed over, and the run still ends with status 0.
    // Four of the 111 Rooms are like this.
    EXPECT_NE(outcome.err.find("fenmap-cli: skipped: Room 0x60 (96) has no map layout to draw.\n"),
              std::string::npos);
    EXPECT_NE(outcome.err.find("Rendered 107 of 111 Rooms into pictures.\n"), std::string::npos)
        << outcome.err;
    // The files are counted as well, so a skipped Room cannot leave a picture and two Rooms cannot
    // share a name.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir + "/pictures")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 107u);
    // The name holds the Room's number in three decimal digits and then its title with hyphens:
    // Greenwood - Landing zone becomes Greenwood-Landing-zone.
    EXPECT_TRUE(fs::exists(dir + "/pictures/room-000-Greenwood-Landing-zone.png"));
    EXPECT_TRUE(fs::exists(dir + "/pictures/room-005-Greenwood-Commander-s-hut.png"));
    SurfaceBuffer picture;
    std::string error;
    // Room 110 is the last of the 111. Its layout of 3 x 6 screens makes a picture of 768 x 1440
    // pixels, which shows that rows are stacked as well as columns.
    ASSERT_TRUE(PngFile::Read(dir + "/pictures/room-110-Stronghold-ruins.png", picture, error));
    EXPECT_EQ(picture.surface.width, 3 * 256);
    EXPECT_EQ(picture.surface.height, 6 * 240);
}

// The world map, plain and with each overlay, equals the Main Map Editor's
// drawing of it; the overlays change the picture.
TEST_F(FenmapCliTest, RenderWorldEqualsTheCoresWorldDrawing) {
    struct Case {
        std::vector<std::string> flags;
        bool areas;
        bool trucks;
    };
    // All four combinations are drawn. The last gives --trucks before --areas, so the order of the
    // options must not matter.
    const std::vector<Case> cases = {
        {{}, false, false},
        {{"--areas"}, true, false},
        {{"--trucks"}, false, true},
        {{"--trucks", "--areas"}, true, true},
    };
    GameData game;
    LoadDemo(game);
    game.currentRoom = 0;
    game.SelectRoom();
    // Equal pictures fall together in a set, which lets the end of the test see whether each case
    // gave a picture of its own.
    std::set<std::vector<uint32_t>> pictures;
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"render", "demo.nes", "--world", "-o", "world.png"};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << c.areas << c.trucks << outcome.err;
        SurfaceBuffer drawn;
        std::string error;
        ASSERT_TRUE(PngFile::Read(dir + "/world.png", drawn, error)) << error;
        // Each case writes the same file name. Removing the file keeps a later case from reading
        // the picture of an earlier one.
        fs::remove(dir + "/world.png");

        SurfaceBuffer expected;
        WorldMapRenderer::RenderWorldMap(game, expected, c.areas, c.trucks);
        ASSERT_EQ(drawn.surface.width, 208);
        ASSERT_EQ(drawn.surface.height, 144);
        ASSERT_EQ(expected.surface.width, 208);
        ASSERT_EQ(expected.surface.height, 144);
        // The size was asserted just above, so the copy of 208 * 144 pixels stays within the
        // surface.
        const std::vector<uint32_t> pixels(drawn.surface.pixels, drawn.surface.pixels + 208 * 144);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), expected.surface.pixels))
            << c.areas << c.trucks;
        const std::set<uint32_t> colours(pixels.begin(), pixels.end());
        EXPECT_GT(colours.size(), 4u);
        pictures.insert(pixels);
    }
    // An overlay that was ignored, or drawn the same as another, would leave fewer than four
    // pictures here even if every comparison above passed.
    EXPECT_EQ(pictures.size(), cases.size());
}

// The overlays as the Room Map window draws them at 100 %.
TEST_F(FenmapCliTest, RenderRoomWithOverlaysIsTheRoomMapAtOneHundredPerCent) {
    GameData game;
    LoadDemo(game);
    game.BackgroundPixel = 0xEFEFEF;
    // The Room must be selected before a scene is made from game, as the scene is given no Room
    // number of its own.
    game.currentRoom = 0x48;
    game.SelectRoom();
    struct Case {
        std::vector<std::string> options;
        uint32_t overlays;
    };
    // The options on the left and the bits on the right must name the same overlays. The last case
    // has none and checks the plain Room against the same window drawing.
    const Case cases[] = {
        {{"--grid", "--tile32-grid", "--doors", "--units"},
         RoomMapScene::kScreenGrid | RoomMapScene::kTile32Grid | RoomMapScene::kDoors |
             RoomMapScene::kUnits},
        {{"--doors"}, RoomMapScene::kDoors},
        {{}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"render", "demo.nes", "--room",
                                              "0x48",   "-o",       "room.png"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        SurfaceBuffer drawn;
        std::string error;
        ASSERT_TRUE(PngFile::Read(dir + "/room.png", drawn, error)) << error;
        // A new scene for each case keeps overlays of the case before out of the drawing.
        RoomMapScene scene(game);
        scene.SetOverlays(c.overlays);
        std::vector<Resampler::Area> ignored;
        // Update comes after SetOverlays and before drawing, so that the scene takes in the chosen
        // overlays. The changed areas it reports are of no use here, because DrawWhole draws the
        // full map.
        scene.Update(nullptr, RoomMapZoom(1.0), ignored);
        SurfaceBuffer expected;
        ASSERT_TRUE(scene.DrawWhole(RoomMapZoom(1.0), expected, error)) << error;
        // As above, equal sizes are a condition for comparing the pixels over the expected length.
        ASSERT_EQ(drawn.surface.width, expected.surface.width);
        ASSERT_EQ(drawn.surface.height, expected.surface.height);
        EXPECT_TRUE(
            std::equal(expected.surface.pixels,
                       expected.surface.pixels + expected.surface.width * expected.surface.height,
                       drawn.surface.pixels))
            << c.overlays;
    }
}

}  // namespace
}  // namespace fenmap
