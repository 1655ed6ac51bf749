// fenmap-cli: help and usage, the game definition, check and info.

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

TEST_F(FenmapCliTest, HelpVersionAndWrongUsage) {
    // The texts in out and err are pieces that must occur somewhere in the output, not the whole
    // of it. An empty one is found in any output and so checks nothing.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    // Status 2 is for a command line that is wrong in itself, and status 1 for a well-formed
    // command that then fails, such as bank 4 in a game with banks 0 to 3 or a ROM file that does
    // not exist. A Room number past the last one, 110, counts as wrong usage, whether written 111
    // or 0x6f.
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
        // The arguments are joined into one line so that a failure shows which of the many cases
        // it belongs to.
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += argument + " ";
        }
        EXPECT_EQ(outcome.status, c.status) << line << outcome.err;
        EXPECT_NE(outcome.out.find(c.out), std::string::npos) << line << outcome.out;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << line << outcome.err;
        // The empty out text of a failing case would match anything, so standard output is checked
        // separately: errors and usage hints go to standard error alone, where they cannot end up
        // in a redirected result.
        if (c.status != 0) {
            EXPECT_TRUE(outcome.out.empty()) << line;
        }
    }
}

TEST_F(FenmapCliTest, TheGameDefinitionComesFromTheWorkingDirectoryOrGame) {
    // The second argument of Run is the working directory. This one holds no module.cfg, and the
    // ROM is named by its full path because a relative name would not be found from here.
    const std::string elsewhere = test::MakeTempDir("cli-elsewhere");
    // Without one: the editor's box goes to standard error.
    Outcome outcome = Run({"info", dir + "/demo.nes"}, elsewhere);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("Error: Can't open \"module.cfg\"!"), std::string::npos)
        << outcome.err;
    // Run from the same directory, the program now succeeds, so the definition can only have come
    // from the folder given with --game.
    outcome = Run({"--game", dir, "check", dir + "/demo.nes"}, elsewhere);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    fs::remove_all(elsewhere);
}

TEST_F(FenmapCliTest, CheckFindsNothingInTheDemoAndEachProblemInADamagedCopy) {
    Outcome outcome = Run({"check", "demo.nes"});
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    // The findings go to standard output and the summary to standard error. A clean ROM therefore
    // prints nothing on standard output, which a script can test for.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "demo.nes: no problems found.\n");

    GameData game;
    LoadDemo(game);
    // Two kinds of damage in two Rooms: Room 5 gets a unit list pointer beyond the data area,
    // which ends at 0x9F00, and the first unit of Room 10 gets type 200, where the 144 types run
    // from 0 to 143. SetCurrent chooses the Room that SetDataByte writes to.
    game.module.pahUnit.SetPointer(game.image, 0xA000, 5);
    game.module.pahUnit.SetCurrent(10);
    game.module.pahUnit.SetDataByte(game.image, 0, 200);
    ASSERT_TRUE(game.image.Save(dir + "/damaged.nes"));
    outcome = Run({"check", "damaged.nes"});
    EXPECT_EQ(outcome.status, 1);
    // The expected offsets are worked out from the damaged image, so the test does not depend on
    // where the demo keeps its unit lists. For a bad unit the line gives the file offset of the
    // data the Room's pointer leads to.
    char unitLine[160];
    std::snprintf(unitLine, sizeof unitLine,
                  "Room 10 at 0x%06X: unit 0 has type 200; there are 144 unit types\n",
                  game.module.pahUnit.ToFileOffset(game.module.pahUnit.Pointer(game.image, 0, 10)));
    // For a bad pointer the offset is that of the pointer's own entry in the table, since that is
    // what has to be changed.
    char pointerLine[160];
    std::snprintf(pointerLine, sizeof pointerLine,
                  "Room 5 at 0x%06X: the unit list pointer 0xA000 lies outside its data area "
                  "(0x8000 to 0x9F00)\n",
                  game.module.pahUnit.EntryOffset(5));
    // The comparison is exact, so the lines must come in Room order, 5 before 10, although Room
    // 5's is built second here. It also shows that a list with a bad pointer is reported once and
    // gives no further lines about its units.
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
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the text. The size is the 16-byte iNES header plus 256 KiB: 16 +
    // 262144 = 262160.
    EXPECT_EQ(outcome.out.rfind("demo.nes: 262160 bytes, 111 Rooms\n", 0), 0u) << outcome.out;
    // After the name come the number of screens, the layout as columns x rows, and the count of
    // 32-pixel tile blocks. The JSON form below must give the same numbers.
    EXPECT_NE(outcome.out.find(
                  "0x00 (0)    Greenwood - Landing zone                 3  3 x 1       31\n"),
              std::string::npos)
        << outcome.out;
    // The columns after the two addresses are size, used and free. The area from 0x8800 to 0x9F00
    // has 5888 bytes, and the used part is that less the free space game has found, so the row
    // follows the demo's contents.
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
    // The whole object is matched with its line break, so the order of the keys and one Room to a
    // line are part of what is checked.
    EXPECT_NE(
        outcome.out.find("{\"id\": 0, \"idHex\": \"0x00\", \"name\": \"Greenwood - Landing zone\", "
                         "\"screens\": 3, "
                         "\"layout\": {\"columns\": 3, \"rows\": 1}, \"tile32Blocks\": 31, "
                         "\"tile32OverLimit\": false},\n"),
        std::string::npos)
        << outcome.out;
    // Rooms without a layout have no count.
    EXPECT_NE(outcome.out.find("\"id\": 96,"), std::string::npos);
    // The closing brace right after null shows that tile32Blocks is the last key of such a Room:
    // no tile32OverLimit follows when there is no count.
    EXPECT_NE(outcome.out.find("\"tile32Blocks\": null}"), std::string::npos);
    // JSON gives the addresses in decimal: 34816 is 0x8800 and 40704 is 0x9F00. Used and free must
    // add up to the size, 5888.
    EXPECT_NE(
        outcome.out.find("{\"name\": \"Unit lists\", \"start\": 34816, \"end\": 40704, "
                         "\"size\": 5888, \"used\": " +
                         std::to_string(5888 - game.module.pahUnit.FreeSpace) +
                         ", \"free\": " + std::to_string(game.module.pahUnit.FreeSpace) + "}"),
        std::string::npos)
        << outcome.out;
    // The last six characters close the list and the object, so the output was not cut short and
    // nothing follows it.
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - 6), "  ]\n}\n");
}

// One numbering: the editor shows Room ids in hexadecimal; info prints them
// so (with the decimal beside), and --room takes 0x69 and 105 alike for the
// Room the editor calls 69.
TEST_F(FenmapCliTest, RoomIdsAgreeWithTheEditorsNumbering) {
    GameData game;
    LoadDemo(game);
    // The name is taken from the game's own list with the hexadecimal number, so the line found
    // below ties the printed number to the editor's Room.
    const std::string name = game.resources.names.RoomName(0x69);
    const Outcome info = Run({"info", "demo.nes"});
    ASSERT_EQ(info.status, 0) << info.err;
    // The line break in front makes the id the first thing on its line. 0x69 is 6 * 16 + 9 = 105.
    EXPECT_NE(info.out.find("\n0x69 (105)  " + name), std::string::npos) << info.out;
    ASSERT_EQ(Run({"render", "demo.nes", "--room", "0x69", "-o", "hex.png"}).status, 0);
    ASSERT_EQ(Run({"render", "demo.nes", "--room", "105", "-o", "decimal.png"}).status, 0);
    // The files are compared byte by byte, not as decoded pictures.
    EXPECT_EQ(ReadText(dir + "/hex.png"), ReadText(dir + "/decimal.png"));
    // And it is the editor's Room 0x69 as Export Room as PNG draws it.
    game.currentRoom = 0x69;
    game.SelectRoom();
    std::string error;
    ASSERT_TRUE(RoomPicture::Export(game, dir + "/editor.png", error)) << error;
    // The hexadecimal and decimal pictures could be alike and both show the wrong Room. Comparing
    // one of them with the editor's own export rules that out.
    EXPECT_EQ(ReadText(dir + "/hex.png"), ReadText(dir + "/editor.png"));
}

// info and check stop with the reader's message and status 1 when the game
// definition cannot be read or parsed.
TEST_F(FenmapCliTest, AFailedGameDefinitionIsAFailure) {
    const std::string yaml = dir + "/modules/demo/data.yaml";
    // Both commands go through the same two failures. Each round has to leave data.yaml as it
    // found it, or the next command would start from a broken definition.
    for (const char* command : {"info", "check"}) {
        SCOPED_TRACE(command);
        // The file is moved aside instead of deleted, so that it can be put back at the end of the
        // round.
        fs::rename(yaml, yaml + ".away");
        Outcome outcome = Run({command, "demo.nes"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("Error: Couldn't load the YAML file!"), std::string::npos)
            << outcome.err;
        // Two messages are expected: the reader's own, which says what went wrong, and the
        // program's, which says what that means for the command.
        EXPECT_NE(outcome.err.find("fenmap-cli: the game definition could not be read"),
                  std::string::npos)
            << outcome.err;
        // The command must stop before it prints any part of its report.
        EXPECT_TRUE(outcome.out.empty());
        test::WriteFile(yaml, "miscData:\n  rooms: [1, 2\n");
        outcome = Run({command, "demo.nes"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("Error: Problem while parsing YAML.\nmodules/demo/data.yaml, "
                                   "line 3, column 1: "),
                  std::string::npos)
            << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
        // Renaming replaces the broken file that now has this name, so there is no need to delete
        // it first.
        fs::rename(yaml + ".away", yaml);
    }
}

}  // namespace
}  // namespace fenmap
