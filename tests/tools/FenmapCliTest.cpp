// fenmap-cli run as a process: exit statuses, what it prints, the files it
// writes.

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
#include "world/WorldMapRenderer.h"

namespace fenmap {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

class FenmapCliTest : public ::testing::Test {
  public:
    void SetUp() override {
        dir = test::MakeTempDir(std::string("cli-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A copy of the demo game to run in, as a user would.
        fs::copy(FENMAP_DEMO_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs fenmap-cli with arguments in the game folder (or in cwd).
    Outcome Run(const std::vector<std::string>& arguments, const std::string& cwd = "") {
        // No command may wait for ever (on a FIFO, say): it is stopped after
        // ten seconds, which fails the test.
        std::string command =
            "cd " + Quote(cwd.empty() ? dir : cwd) + " && timeout 10 " + Quote(FENMAP_CLI);
        for (const std::string& argument : arguments) {
            command += " " + Quote(argument);
        }
        const std::string out = dir + "/.out";
        const std::string err = dir + "/.err";
        command += " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = ReadText(out);
        outcome.err = ReadText(err);
        fs::remove(out);
        fs::remove(err);
        return outcome;
    }

    // The demo game loaded in this process, as the program loads it.
    void LoadDemo(GameData& game) { ASSERT_TRUE(test::GameFolder::LoadDemo(game, dialogs, dir)); }

    std::string dir;
    ScriptedDialogs dialogs;
};

TEST_F(FenmapCliTest, HelpVersionAndWrongUsage) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "Usage: fenmap-cli [--game DIR] COMMAND [ARGUMENTS]", ""},
        {{"help", "check"}, 0, "Usage: fenmap-cli [--game DIR] check ROM", ""},
        {{"info", "--help"}, 0, "Usage: fenmap-cli [--game DIR] info ROM [--json]", ""},
        {{"check", "--help"}, 0, "Usage: fenmap-cli [--game DIR] check ROM", ""},
        {{"render", "--help"}, 0, "Usage: fenmap-cli [--game DIR] render ROM --room N", ""},
        {{"patch", "--help"}, 0, "Usage: fenmap-cli patch make ORIGINAL MODIFIED", ""},
        {{"--version"}, 0, "fenmap-cli 0.1\n", ""},
        {{}, 2, "", "Usage: fenmap-cli"},
        {{"frobnicate"}, 2, "", "fenmap-cli: unknown command frobnicate\nTry 'fenmap-cli --help'."},
        {{"info"}, 2, "", "info takes one ROM file"},
        {{"info", "demo.nes", "--bogus"}, 2, "", "unknown option --bogus"},
        {{"check", "demo.nes", "other.nes"}, 2, "", "check takes one ROM file"},
        {{"render", "demo.nes"}, 2, "", "one of --room N, --all DIR, --world"},
        {{"render", "demo.nes", "--room", "3"}, 2, "", "need -o FILE.png"},
        {{"render", "demo.nes", "--room", "x3", "-o", "a.png"},
         2,
         "",
         "--room needs a Room number"},
        {{"render", "demo.nes", "--room", "111", "-o", "a.png"}, 2, "", "there is no Room 111"},
        {{"render", "demo.nes", "--room", "1", "--areas", "-o", "a.png"},
         2,
         "",
         "belong to --world"},
        {{"render", "demo.nes", "--world", "--grid", "-o", "w.png"},
         2,
         "",
         "belong to --room and --all"},
        {{"info", "demo.nes", "--units"}, 2, "", "belong to render"},
        {{"render", "demo.nes", "--room", "1", "--png", "d", "-o", "a.png"},
         2,
         "",
         "--png belongs to diff"},
        {{"diff", "--help"}, 0, "Usage: fenmap-cli [--game DIR] diff A.nes B.nes [--png DIR]", ""},
        {{"diff", "demo.nes"}, 2, "", "diff takes two ROM files"},
        {{"diff", "demo.nes", "demo.nes", "--room", "3"}, 2, "", "diff takes two ROM files"},
        {{"patch", "demo.nes"}, 2, "", "patch needs make or apply"},
        {{"patch", "make", "demo.nes", "demo.nes", "-o", "out.txt"},
         2,
         "",
         "must end in .ips or .bps"},
        {{"patch", "apply", "demo.nes", "-o", "out.nes"},
         2,
         "",
         "patch apply takes BASE PATCH -o OUT"},
        {{"gfx", "--help"}, 0, "Usage: fenmap-cli [--game DIR] gfx export ROM", ""},
        {{"palette", "--help"}, 0, "Usage: fenmap-cli [--game DIR] palette export ROM", ""},
        {{"gfx", "demo.nes"}, 2, "", "gfx needs export or import"},
        {{"gfx", "export", "demo.nes", "-o", "a.png"},
         2,
         "",
         "gfx export takes ROM, one of --bank N, --room N, --sprites, and -o FILE.png"},
        {{"gfx", "export", "demo.nes", "--bank", "1", "--sprites", "-o", "a.png"},
         2,
         "",
         "one of --bank N"},
        {{"gfx", "import", "demo.nes", "--room", "1", "-o", "out.nes"},
         2,
         "",
         "gfx import takes ROM FILE.png"},
        {{"gfx", "export", "demo.nes", "--bank", "x1", "-o", "a.png"},
         2,
         "",
         "--bank needs a number, not x1"},
        {{"gfx", "export", "demo.nes", "--sprites", "--palette", "8", "-o", "a.png"},
         2,
         "",
         "--palette needs a sub-palette 0 to 7, not 8"},
        {{"gfx", "export", "demo.nes", "--room", "0x6f", "-o", "a.png"},
         2,
         "",
         "there is no Room 0x6f (111)"},
        {{"gfx", "export", "demo.nes", "--bank", "4", "-o", "a.png"},
         1,
         "",
         "There is no background bank 4: the game has 4 (0 to 3)."},
        {{"palette", "export", "demo.nes", "-o", "p.gpl"},
         2,
         "",
         "palette export takes ROM --room N -o FILE.gpl"},
        {{"palette", "import", "demo.nes", "p.gpl", "--room", "1", "--sprites", "-o", "o.nes"},
         2,
         "",
         "palette import takes ROM FILE.gpl --room N -o OUT.nes"},
        {{"render", "demo.nes", "--room", "1", "--palette", "1", "-o", "a.png"},
         2,
         "",
         "render takes one ROM file and one of"},
        {{"--game"}, 2, "", "the option --game needs a value"},
        {{"info", "missing.nes"},
         1,
         "",
         "Failed to load the ROM file missing.nes.\nfenmap-cli: missing.nes: No such file or "
         "directory\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.arguments);
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += argument + " ";
        }
        EXPECT_EQ(outcome.status, c.status) << line << outcome.err;
        EXPECT_NE(outcome.out.find(c.out), std::string::npos) << line << outcome.out;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << line << outcome.err;
        if (c.status != 0) {
            EXPECT_TRUE(outcome.out.empty()) << line;
        }
    }
}

TEST_F(FenmapCliTest, TheGameDefinitionComesFromTheWorkingDirectoryOrGame) {
    const std::string elsewhere = test::MakeTempDir("cli-elsewhere");
    // Without one: the editor's box goes to standard error.
    Outcome outcome = Run({"info", dir + "/demo.nes"}, elsewhere);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("Error: Can't open \"module.cfg\"!"), std::string::npos)
        << outcome.err;
    outcome = Run({"--game", dir, "check", dir + "/demo.nes"}, elsewhere);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    fs::remove_all(elsewhere);
}

TEST_F(FenmapCliTest, CheckFindsNothingInTheDemoAndEachProblemInADamagedCopy) {
    Outcome outcome = Run({"check", "demo.nes"});
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "demo.nes: no problems found.\n");

    GameData game;
    LoadDemo(game);
    game.module.pahUnit.SetPointer(game.image, 0xA000, 5);
    game.module.pahUnit.SetCurrent(10);
    game.module.pahUnit.SetDataByte(game.image, 0, 200);
    ASSERT_TRUE(game.image.Save(dir + "/damaged.nes"));
    outcome = Run({"check", "damaged.nes"});
    EXPECT_EQ(outcome.status, 1);
    char unitLine[160];
    std::snprintf(unitLine, sizeof unitLine,
                  "Room 10 at 0x%06X: unit 0 has type 200; there are 144 unit types\n",
                  game.module.pahUnit.ToFileOffset(game.module.pahUnit.Pointer(game.image, 0, 10)));
    char pointerLine[160];
    std::snprintf(pointerLine, sizeof pointerLine,
                  "Room 5 at 0x%06X: the unit list pointer 0xA000 lies outside its data area "
                  "(0x8000 to 0x9F00)\n",
                  game.module.pahUnit.EntryOffset(5));
    EXPECT_EQ(outcome.out, std::string(pointerLine) + unitLine);
    EXPECT_EQ(outcome.err, "damaged.nes: 2 problems found.\n");

    // A file that is no image at all.
    test::WriteFile(dir + "/tiny.nes", "0123456789abcdef");
    outcome = Run({"check", "tiny.nes"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("At 0x000000: the file does not begin with an iNES header"),
              std::string::npos)
        << outcome.out;
}

TEST_F(FenmapCliTest, InfoListsTheRoomsAndTheDataAreas) {
    GameData game;
    LoadDemo(game);
    Outcome outcome = Run({"info", "demo.nes"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.rfind("demo.nes: 262160 bytes, 111 Rooms\n", 0), 0u) << outcome.out;
    EXPECT_NE(outcome.out.find(
                  "0x00 (0)    Greenwood - Landing zone                 3  3 x 1       31\n"),
              std::string::npos)
        << outcome.out;
    char unitArea[120];
    std::snprintf(unitArea, sizeof unitArea,
                  "Unit lists                 0x8800  0x9F00  %6d  %6d  %6d\n", 0x9F00 - 0x8800,
                  0x9F00 - 0x8800 - game.module.pahUnit.FreeSpace, game.module.pahUnit.FreeSpace);
    EXPECT_NE(outcome.out.find(unitArea), std::string::npos) << outcome.out;

    outcome = Run({"info", "demo.nes", "--json"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(
        outcome.out.rfind("{\n  \"rom\": \"demo.nes\",\n  \"size\": 262160,\n  \"rooms\": [\n", 0),
        0u);
    EXPECT_NE(
        outcome.out.find("{\"id\": 0, \"idHex\": \"0x00\", \"name\": \"Greenwood - Landing zone\", "
                         "\"screens\": 3, "
                         "\"layout\": {\"columns\": 3, \"rows\": 1}, \"tile32Blocks\": 31, "
                         "\"tile32OverLimit\": false},\n"),
        std::string::npos)
        << outcome.out;
    // Rooms without a layout have no count.
    EXPECT_NE(outcome.out.find("\"id\": 96,"), std::string::npos);
    EXPECT_NE(outcome.out.find("\"tile32Blocks\": null}"), std::string::npos);
    EXPECT_NE(
        outcome.out.find("{\"name\": \"Unit lists\", \"start\": 34816, \"end\": 40704, "
                         "\"size\": 5888, \"used\": " +
                         std::to_string(5888 - game.module.pahUnit.FreeSpace) +
                         ", \"free\": " + std::to_string(game.module.pahUnit.FreeSpace) + "}"),
        std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - 6), "  ]\n}\n");
}

// One numbering: the editor shows Room ids in hexadecimal; info prints them
// so (with the decimal beside), and --room takes 0x69 and 105 alike for the
// Room the editor calls 69.
TEST_F(FenmapCliTest, RoomIdsAgreeWithTheEditorsNumbering) {
    GameData game;
    LoadDemo(game);
    const std::string name = game.resources.names.RoomName(0x69);
    const Outcome info = Run({"info", "demo.nes"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("\n0x69 (105)  " + name), std::string::npos) << info.out;
    ASSERT_EQ(Run({"render", "demo.nes", "--room", "0x69", "-o", "hex.png"}).status, 0);
    ASSERT_EQ(Run({"render", "demo.nes", "--room", "105", "-o", "decimal.png"}).status, 0);
    EXPECT_EQ(ReadText(dir + "/hex.png"), ReadText(dir + "/decimal.png"));
    // And it is the editor's Room 0x69 as Export Room as PNG draws it.
    game.currentRoom = 0x69;
    game.SelectRoom();
    std::string error;
    ASSERT_TRUE(RoomPicture::Export(game, dir + "/editor.png", error)) << error;
    EXPECT_EQ(ReadText(dir + "/hex.png"), ReadText(dir + "/editor.png"));
}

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
    const uint32_t width = game.module.pahMapLayout.TableByte(game.image, 2, 0);
    const uint32_t rows = game.module.pahMapLayout.TableByte(game.image, 3, 0);
    const uint32_t columns = width - 2;
    ASSERT_EQ(drawn.surface.width, static_cast<int32_t>(columns * 256));
    ASSERT_EQ(drawn.surface.height, static_cast<int32_t>(rows * 240));
    SurfaceBuffer expected;
    CommonTools::CreateSurfaceBuffer(expected, drawn.surface.height, drawn.surface.width);
    CommonTools::FillSurface(expected, MapEditor::kEmptyMapColour);
    const MapAllocationList list(game, 0);
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c) {
            const uint32_t k = game.module.pahMapLayout.DataByte(game.image, r * width + c + 1, 0);
            ASSERT_LT(k, list.Count());
            ScreenRenderer::DrawScreen(game, expected.surface, static_cast<int32_t>(r * 240),
                                       static_cast<int32_t>(c * 256), list.Entry(k));
        }
    }
    int32_t differing = 0;
    const int32_t pixels = drawn.surface.width * drawn.surface.height;
    for (int32_t i = 0; i < pixels; ++i) {
        differing += drawn.surface.pixels[i] != expected.surface.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // Not a blank picture.
    std::set<uint32_t> colours(drawn.surface.pixels, drawn.surface.pixels + pixels);
    EXPECT_GT(colours.size(), 8u);
}

// A cell naming no screen is dimmed as the Map editing page dims it, with the
// editor's window colour.
TEST_F(FenmapCliTest, RenderDimsACellNamingNoScreenAsThePageDoes) {
    GameData game;
    LoadDemo(game);
    game.module.pahMapLayout.SetCurrent(3);
    game.module.pahMapLayout.SetDataByte(game.image, 3, 9);
    ASSERT_TRUE(game.image.Save(dir + "/bad.nes"));
    const Outcome outcome = Run({"render", "bad.nes", "--room", "3", "-o", "bad.png"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    SurfaceBuffer drawn;
    std::string error;
    ASSERT_TRUE(PngFile::Read(dir + "/bad.png", drawn, error)) << error;

    game.currentRoom = 3;
    game.SelectRoom();
    game.BackgroundPixel = 0xEFEFEF;
    MapEditor editor(game);
    ASSERT_TRUE(editor.ShowRoom());
    SurfaceBuffer expected;
    ASSERT_TRUE(editor.DrawWholeMap(expected));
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
    EXPECT_NE(outcome.err.find("fenmap-cli: skipped: Room 0x60 (96) has no map layout to draw.\n"),
              std::string::npos);
    EXPECT_NE(outcome.err.find("Rendered 107 of 111 Rooms into pictures.\n"), std::string::npos)
        << outcome.err;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir + "/pictures")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 107u);
    EXPECT_TRUE(fs::exists(dir + "/pictures/room-000-Greenwood-Landing-zone.png"));
    EXPECT_TRUE(fs::exists(dir + "/pictures/room-005-Greenwood-Commander-s-hut.png"));
    SurfaceBuffer picture;
    std::string error;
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
    std::set<std::vector<uint32_t>> pictures;
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"render", "demo.nes", "--world", "-o", "world.png"};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << c.areas << c.trucks << outcome.err;
        SurfaceBuffer drawn;
        std::string error;
        ASSERT_TRUE(PngFile::Read(dir + "/world.png", drawn, error)) << error;
        fs::remove(dir + "/world.png");

        SurfaceBuffer expected;
        WorldMapRenderer::RenderWorldMap(game, expected, c.areas, c.trucks);
        ASSERT_EQ(drawn.surface.width, 208);
        ASSERT_EQ(drawn.surface.height, 144);
        ASSERT_EQ(expected.surface.width, 208);
        ASSERT_EQ(expected.surface.height, 144);
        const std::vector<uint32_t> pixels(drawn.surface.pixels, drawn.surface.pixels + 208 * 144);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), expected.surface.pixels))
            << c.areas << c.trucks;
        const std::set<uint32_t> colours(pixels.begin(), pixels.end());
        EXPECT_GT(colours.size(), 4u);
        pictures.insert(pixels);
    }
    EXPECT_EQ(pictures.size(), cases.size());
}

TEST_F(FenmapCliTest, PatchRoundTripOnTheDemoAndAWrongBaseRefused) {
    RomImage modified;
    ASSERT_TRUE(modified.Load(dir + "/demo.nes"));
    for (uint32_t i = 0x2000; i < 0x2040; ++i) {
        modified.WriteRomByte(i, i & 0xFF);
    }
    modified.WriteRomByte(modified.Size() - 1, 0x77);
    ASSERT_TRUE(modified.Save(dir + "/modified.nes"));
    for (const char* patch : {"hack.ips", "hack.bps"}) {
        Outcome outcome = Run({"patch", "make", "demo.nes", "modified.nes", "-o", patch});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        outcome = Run({"patch", "apply", "demo.nes", patch, "-o", "patched.nes"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(ReadText(dir + "/patched.nes"), ReadText(dir + "/modified.nes")) << patch;
        fs::remove(dir + "/patched.nes");
    }
    const Outcome refused =
        Run({"patch", "apply", "modified.nes", "hack.bps", "-o", "patched.nes"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("The patch is for another image: it was made against an image of "
                               "262160 bytes with CRC-32 "),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("Nothing was written."), std::string::npos);
    EXPECT_FALSE(fs::exists(dir + "/patched.nes"));
}

// Damaged and oversized patches through the command: one message, status
// 1, and the output file as it was (here a file that exists already).
TEST_F(FenmapCliTest, RefusedPatchesLeaveTheOutputAlone) {
    const std::vector<uint8_t> base = *CommonTools::ReadWholeFile(dir + "/demo.nes");
    // A BPS patch whose image would be 4 GiB: refused before anything is made.
    std::vector<uint8_t> huge = {'B', 'P', 'S', '1'};
    BpsPatch::PutNumber(huge, base.size());
    BpsPatch::PutNumber(huge, uint64_t{1} << 32);
    BpsPatch::PutNumber(huge, 0);
    for (const uint32_t crc : {BpsPatch::Crc32(base), 0u}) {
        for (int k = 0; k < 4; ++k) {
            huge.push_back(static_cast<uint8_t>(crc >> (8 * k)));
        }
    }
    const uint32_t own = BpsPatch::Crc32(huge);
    for (int k = 0; k < 4; ++k) {
        huge.push_back(static_cast<uint8_t>(own >> (8 * k)));
    }
    test::WriteFile(dir + "/huge.bps", std::string(huge.begin(), huge.end()));
    // An IPS patch with text after its EOF mark.
    test::WriteFile(dir + "/tail.ips", std::string("PATCH") + "EOF" + "trailing text");
    const std::pair<const char*, const char*> cases[] = {
        {"huge.bps",
         "The BPS patch makes an image of 4294967296 bytes, larger than the largest "
         "image the editor can load"},
        {"tail.ips", "The IPS patch is damaged: it has 13 bytes of data after the EOF mark"},
    };
    for (const auto& [patch, message] : cases) {
        SCOPED_TRACE(patch);
        test::WriteFile(dir + "/out.nes", "old contents");
        const Outcome outcome = Run({"patch", "apply", "demo.nes", patch, "-o", "out.nes"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("Nothing was written."), std::string::npos) << outcome.err;
        EXPECT_EQ(ReadText(dir + "/out.nes"), "old contents");
    }
}

// info and check stop with the reader's message and status 1 when the game
// definition cannot be read or parsed.
TEST_F(FenmapCliTest, AFailedGameDefinitionIsAFailure) {
    const std::string yaml = dir + "/modules/demo/data.yaml";
    for (const char* command : {"info", "check"}) {
        SCOPED_TRACE(command);
        fs::rename(yaml, yaml + ".away");
        Outcome outcome = Run({command, "demo.nes"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("Error: Couldn't load the YAML file!"), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("fenmap-cli: the game definition could not be read"),
                  std::string::npos)
            << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
        test::WriteFile(yaml, "miscData:\n  rooms: [1, 2\n");
        outcome = Run({command, "demo.nes"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("Error: Problem while parsing YAML.\nmodules/demo/data.yaml, "
                                   "line 3, column 1: "),
                  std::string::npos)
            << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
        fs::rename(yaml + ".away", yaml);
    }
}

// Every command that reads or writes a file: a FIFO, a device, a socket or a
// folder is refused at once with what it is, nothing is replaced, and no
// output may be one of the command's inputs, whatever link leads there.
TEST_F(FenmapCliTest, SpecialFilesAndInputsAreNeverWrittenOver) {
    ASSERT_EQ(Run({"patch", "make", "demo.nes", "demo.nes", "-o", "same.bps"}).status, 0);
    for (const test::SpecialFile& file : test::MakeSpecialFiles(dir)) {
        SCOPED_TRACE(file.kind);
        const auto start = std::chrono::steady_clock::now();
        Outcome outcome = Run({"info", file.path});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(file.path + ": " + file.reason), std::string::npos)
            << outcome.err;
        outcome = Run({"patch", "apply", file.path, "same.bps", "-o", "out.nes"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(file.path + ": " + file.reason), std::string::npos)
            << outcome.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        if (!file.writable) {
            continue;
        }
        struct stat before;
        ASSERT_EQ(::stat(file.path.c_str(), &before), 0);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"patch", "apply", "demo.nes", "same.bps", "-o", file.path},
              std::vector<std::string>{"render", "demo.nes", "--room", "3", "-o", file.path},
              std::vector<std::string>{"render", "demo.nes", "--world", "-o", file.path},
              std::vector<std::string>{"gfx", "export", "demo.nes", "--sprites", "-o", file.path},
              std::vector<std::string>{"palette", "export", "demo.nes", "--room", "1", "-o",
                                       file.path}}) {
            outcome = Run(arguments);
            EXPECT_EQ(outcome.status, 1) << arguments[0];
            EXPECT_NE(outcome.err.find(file.path + ": " + file.reason), std::string::npos)
                << outcome.err;
        }
        struct stat after;
        ASSERT_EQ(::stat(file.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    ASSERT_EQ(Run({"gfx", "export", "demo.nes", "--bank", "0", "-o", "bank.png"}).status, 0);
    const std::vector<uint8_t> rom = *CommonTools::ReadWholeFile(dir + "/demo.nes");
    const std::vector<uint8_t> patch = *CommonTools::ReadWholeFile(dir + "/same.bps");
    const std::vector<uint8_t> bank = *CommonTools::ReadWholeFile(dir + "/bank.png");
    fs::create_symlink(dir + "/demo.nes", dir + "/link.nes");
    fs::create_symlink("demo.nes", dir + "/rom-link.bps");
    const std::vector<std::vector<std::string>> overInputs = {
        {"patch", "apply", "demo.nes", "same.bps", "-o", "link.nes"},
        {"patch", "apply", "demo.nes", "same.bps", "-o", "same.bps"},
        {"patch", "make", "demo.nes", "demo.nes", "-o", "rom-link.bps"},
        {"render", "demo.nes", "--room", "3", "-o", "link.nes"},
        {"gfx", "export", "demo.nes", "--bank", "0", "-o", "link.nes"},
        {"gfx", "import", "demo.nes", "bank.png", "--bank", "0", "-o", "link.nes"},
        {"gfx", "import", "demo.nes", "bank.png", "--bank", "0", "-o", "bank.png"},
        {"palette", "import", "demo.nes", "same.bps", "--room", "0", "-o", "link.nes"},
    };
    for (const std::vector<std::string>& arguments : overInputs) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments.back();
        EXPECT_NE(outcome.err.find("nothing was written, choose another file name"),
                  std::string::npos)
            << outcome.err;
    }
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/demo.nes"), rom);
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/same.bps"), patch);
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/bank.png"), bank);
}

// The editor's File > Export Graphics... and Import Graphics..., run in this
// process with scripted dialogs, and fenmap-cli gfx give the same bytes.
TEST_F(FenmapCliTest, GfxExportAndImportGiveTheEditorsBytes) {
    GameData game;
    LoadDemo(game);
    game.image.path = dir + "/demo.nes";
    const std::vector<uint8_t> rom = game.image.bytes;
    const int banks = static_cast<int>(game.module.bgTileBanks);
    using Kind = GraphicsSheet::Kind;
    struct Case {
        std::vector<std::string> sheet;
        Kind kind;
        uint32_t bank;
        uint8_t room;
        std::vector<int> chosen;
        size_t pixel;
    };
    const std::vector<Case> cases = {
        {{"--bank", "2", "--palette", "1"}, Kind::BackgroundBank, 2, 0, {2, 2}, 256 * 77 + 130},
        {{"--room", "0x05"}, Kind::RoomSlots, 0, 5, {banks, 0}, 128 * 40 + 9},
        {{"--room", "7", "--palette", "3"}, Kind::RoomSlots, 0, 7, {banks, 4}, 128 * 3 + 100},
        {{"--sprites", "--palette", "4"}, Kind::SpriteBank, 0, 0, {banks + 1, 5}, 128 * 300 + 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet[0] + " " + c.sheet[1]);
        game.image.bytes = rom;
        game.currentRoom = c.room;
        game.SelectRoom();
        std::vector<std::string> arguments = {"gfx", "export", "demo.nes"};
        arguments.insert(arguments.end(), c.sheet.begin(), c.sheet.end());
        arguments.insert(arguments.end(), {"-o", "cli.png"});
        Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        test::CheckedDialogs editor;
        editor.ExpectChoice(GraphicsCommands::kExportTitle, c.chosen);
        editor.ExpectSaveFile(GraphicsCommands::kExportTitle, dir + "/editor.png");
        ASSERT_EQ(GraphicsCommands::ExportGraphics(game, editor), ExportCommands::Result::Written);
        const std::vector<uint8_t> png = *CommonTools::ReadWholeFile(dir + "/cli.png");
        EXPECT_EQ(png, *CommonTools::ReadWholeFile(dir + "/editor.png"));

        // One pixel changed in the picture, and both read it back.
        PngPicture picture;
        std::string error;
        ASSERT_TRUE(PngFile::Decode(png.data(), png.size(), picture, error)) << error;
        picture.indices[c.pixel] ^= 3;
        ASSERT_TRUE(PngFile::WriteIndexed(dir + "/edited.png", picture, error)) << error;
        arguments = {"gfx", "import", "demo.nes", "edited.png"};
        arguments.insert(arguments.end(), c.sheet.begin(), c.sheet.end());
        arguments.insert(arguments.end(), {"-o", "out.nes"});
        outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;

        editor.ExpectChoice(GraphicsCommands::kImportTitle, c.chosen);
        editor.ExpectOpenFile(GraphicsCommands::kImportTitle, dir + "/edited.png");
        GraphicsImport preview(game, GraphicsSheet(game, c.kind, c.bank),
                               GraphicsPalette(game, c.chosen[1] - 1));
        ASSERT_TRUE(preview.PrepareFile(dir + "/edited.png")) << preview.Refusal();
        const std::vector<uint32_t> sharing = preview.SharingRooms();
        const std::string list = GraphicsImport::RoomList(game, sharing, sharing.size());
        if (!sharing.empty()) {
            editor.ExpectMessage(
                CommonTools::JoinStrings(
                    GraphicsCommands::kSharedText, "\n",
                    GraphicsImport::RoomList(game, sharing, GraphicsCommands::kRoomsNamed), "\n",
                    GraphicsCommands::kSharedQuestion),
                BoxAnswer::Yes);
            EXPECT_NE(outcome.err.find("The changed tile groups are loaded by these Rooms too:\n" +
                                       list + "\n"),
                      std::string::npos)
                << outcome.err;
        }
        ASSERT_EQ(GraphicsCommands::ImportGraphics(game, editor), ExportCommands::Result::Written);
        const std::vector<uint8_t> written = *CommonTools::ReadWholeFile(dir + "/out.nes");
        EXPECT_EQ(written, game.image.bytes);
        size_t differing = 0;
        for (size_t i = 0; i < rom.size(); ++i) {
            differing += written[i] != rom[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 2u) << "the pixel's two plane bits";
        EXPECT_NE(outcome.err.find("Imported 1 changed tile into "), std::string::npos)
            << outcome.err;
    }
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/demo.nes"), rom);
}

TEST_F(FenmapCliTest, GfxImportRefusesNamingThePixelAndWritesNothing) {
    ASSERT_EQ(Run({"gfx", "export", "demo.nes", "--bank", "1", "-o", "bank.png"}).status, 0);
    // An RGB picture with two colours the neutral palette does not have.
    PngPicture picture;
    std::string error;
    ASSERT_TRUE(PngFile::ReadPicture(dir + "/bank.png", picture, error)) << error;
    SurfaceBuffer rgb;
    CommonTools::CreateSurfaceBuffer(rgb, 256, 256);
    for (size_t i = 0; i < picture.indices.size(); ++i) {
        rgb.surface.pixels[i] = picture.palette[picture.indices[i]];
    }
    rgb.surface.pixels[256 * 10 + 4] = 0x00FF00;
    rgb.surface.pixels[256 * 200 + 3] = 0x00FF01;
    ASSERT_TRUE(PngFile::Write(dir + "/rgb.png", rgb.surface, error)) << error;
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"gfx", "import", "demo.nes", "bank.png", "--room", "3", "-o", "out.nes"},
         "fenmap-cli: The picture is 256 x 256 pixels, but the 64 loaded slots of Room 0x03 (3) "},
        {{"gfx", "import", "demo.nes", "rgb.png", "--bank", "1", "-o", "out.nes"},
         "fenmap-cli: Pixel (4, 10) has the colour #00FF00, which is not in the neutral tile "
         "palette (#000000, #F0F0F0, #909090, #404040); 2 pixels have colours outside it.\n"
         "fenmap-cli: Nothing was written.\n"},
        {{"gfx", "import", "demo.nes", "none.png", "--sprites", "-o", "out.nes"},
         "fenmap-cli: Failed to read the file none.png.\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
        EXPECT_FALSE(fs::exists(dir + "/out.nes"));
    }
    // The same picture in the RGB form comes back as it went out.
    rgb.surface.pixels[256 * 10 + 4] = picture.palette[picture.indices[256 * 10 + 4]];
    rgb.surface.pixels[256 * 200 + 3] = picture.palette[picture.indices[256 * 200 + 3]];
    ASSERT_TRUE(PngFile::Write(dir + "/rgb.png", rgb.surface, error)) << error;
    const Outcome outcome =
        Run({"gfx", "import", "demo.nes", "rgb.png", "--bank", "1", "-o", "out.nes"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/out.nes"),
              *CommonTools::ReadWholeFile(dir + "/demo.nes"));
}

TEST_F(FenmapCliTest, PaletteExportAndImportAgreeWithTheEditor) {
    GameData game;
    LoadDemo(game);
    game.image.path = dir + "/demo.nes";
    game.currentRoom = 0x05;
    game.SelectRoom();
    ASSERT_EQ(Run({"palette", "export", "demo.nes", "--room", "5", "-o", "room.gpl"}).status, 0);
    const std::string text = ReadText(dir + "/room.gpl");
    EXPECT_EQ(text, GplPalette::Text(game));
    ASSERT_EQ(Run({"palette", "export", "demo.nes", "--room", "0x05", "-o", "room.png"}).status, 0);
    std::vector<uint8_t> swatch;
    std::string error;
    ASSERT_TRUE(PngFile::EncodeIndexed(GplPalette::Swatch(game), swatch, error));
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/room.png"), swatch);

    // Entry 2 becomes an NES colour that no other NES colour number gives.
    const std::array<uint32_t, 64>& nes = game.resources.colours.NesPalette;
    uint8_t number = 0;
    while (std::count(nes.begin(), nes.end(), nes[number]) != 1 ||
           number == game.module.pahPal.DataByte(game.image, 2)) {
        ++number;
    }
    const uint32_t colour = nes[number];
    const size_t line = text.find("\tbyte 2:");
    const size_t start = text.rfind('\n', line) + 1;
    std::string edited = text;
    edited.replace(start, line - start,
                   std::to_string(colour >> 16) + " " + std::to_string((colour >> 8) & 0xFF) + " " +
                       std::to_string(colour & 0xFF));
    test::WriteFile(dir + "/edited.gpl", edited);
    const Outcome outcome =
        Run({"palette", "import", "demo.nes", "edited.gpl", "--room", "5", "-o", "out.nes"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    test::CheckedDialogs editor;
    editor.ExpectChoice(GraphicsCommands::kImportTitle,
                        std::vector<int>{static_cast<int>(game.module.bgTileBanks) + 2, 0});
    editor.ExpectOpenFile(GraphicsCommands::kImportTitle, dir + "/edited.gpl");
    ASSERT_EQ(GraphicsCommands::ImportGraphics(game, editor), ExportCommands::Result::Written);
    EXPECT_EQ(game.module.pahPal.DataByte(game.image, 2), number);
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/out.nes"), game.image.bytes);
}

// The overlays as the Room Map window draws them at 100 %.
TEST_F(FenmapCliTest, RenderRoomWithOverlaysIsTheRoomMapAtOneHundredPerCent) {
    GameData game;
    LoadDemo(game);
    game.BackgroundPixel = 0xEFEFEF;
    game.currentRoom = 0x48;
    game.SelectRoom();
    struct Case {
        std::vector<std::string> options;
        uint32_t overlays;
    };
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
        RoomMapScene scene(game);
        scene.SetOverlays(c.overlays);
        std::vector<Resampler::Area> ignored;
        scene.Update(nullptr, RoomMapZoom(1.0), ignored);
        SurfaceBuffer expected;
        ASSERT_TRUE(scene.DrawWhole(RoomMapZoom(1.0), expected, error)) << error;
        ASSERT_EQ(drawn.surface.width, expected.surface.width);
        ASSERT_EQ(drawn.surface.height, expected.surface.height);
        EXPECT_TRUE(
            std::equal(expected.surface.pixels,
                       expected.surface.pixels + expected.surface.width * expected.surface.height,
                       drawn.surface.pixels))
            << c.overlays;
    }
}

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
