// fenmap-cli patch, and the files no command may read or write over.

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

// Makes a patch from two images and applies it to the first, which must give back the second byte
// for byte, once per patch format. Then the BPS patch is offered the wrong base. BPS records the
// size and CRC-32 of its source, which is what makes this refusal possible; plain IPS holds no
// such record.
TEST_F(FenmapCliTest, PatchRoundTripOnTheDemoAndAWrongBaseRefused) {
    RomImage modified;
    ASSERT_TRUE(modified.Load(dir + "/demo.nes"));
    // A run of 64 bytes counting 0x00 to 0x3F, so a shifted or shortened copy shows up as a
    // difference.
    for (uint32_t i = 0x2000; i < 0x2040; ++i) {
        modified.WriteRomByte(i, i & 0xFF);
    }
    // The last byte of the image, far from the run above, makes the patch carry a second change
    // that ends exactly at the end of the file.
    modified.WriteRomByte(modified.Size() - 1, 0x77);
    ASSERT_TRUE(modified.Save(dir + "/modified.nes"));
    for (const char* patch : {"hack.ips", "hack.bps"}) {
        Outcome outcome = Run({"patch", "make", "demo.nes", "modified.nes", "-o", patch});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        outcome = Run({"patch", "apply", "demo.nes", patch, "-o", "patched.nes"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(ReadText(dir + "/patched.nes"), ReadText(dir + "/modified.nes")) << patch;
        // Both passes use the same output name. Without the removal the second could compare the
        // first one's result, and the check at the end that no file exists would fail.
        fs::remove(dir + "/patched.nes");
    }
    // The modified image is as long as the demo, so the size can't tell them apart and the CRC has
    // to.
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
    // The header numbers in BPS order: source size, target size, metadata length. The target is
    // 2^32, which would become 0 if it were cut to 32 bits.
    BpsPatch::PutNumber(huge, base.size());
    BpsPatch::PutNumber(huge, uint64_t{1} << 32);
    BpsPatch::PutNumber(huge, 0);
    // The footer starts with the CRCs of source and target, low byte first. The source CRC is the
    // demo's real one, so the base matches; the target's is a plain 0, as no such image is ever
    // made.
    for (const uint32_t crc : {BpsPatch::Crc32(base), 0u}) {
        for (int k = 0; k < 4; ++k) {
            huge.push_back(static_cast<uint8_t>(crc >> (8 * k)));
        }
    }
    // The patch's own CRC covers everything before it, so it is taken only after the other two are
    // in place. With it correct, the file counts as undamaged and the size is left as the reason
    // to refuse.
    const uint32_t own = BpsPatch::Crc32(huge);
    for (int k = 0; k < 4; ++k) {
        huge.push_back(static_cast<uint8_t>(own >> (8 * k)));
    }
    test::WriteFile(dir + "/huge.bps", std::string(huge.begin(), huge.end()));
    // An IPS patch with text after its EOF mark.
    test::WriteFile(dir + "/tail.ips", std::string("PATCH") + "EOF" + "trailing text");
    // "trailing text" is 13 bytes. That also differs from the 3-byte length some IPS files carry
    // after the mark.
    const std::pair<const char*, const char*> cases[] = {
        {"huge.bps",
         "The BPS patch makes an image of 4294967296 bytes, larger than the largest "
         "image the editor can load"},
        {"tail.ips", "The IPS patch is damaged: it has 13 bytes of data after the EOF mark"},
    };
    for (const auto& [patch, message] : cases) {
        SCOPED_TRACE(patch);
        // Written anew for each case, so that each starts from known contents.
        test::WriteFile(dir + "/out.nes", "old contents");
        const Outcome outcome = Run({"patch", "apply", "demo.nes", patch, "-o", "out.nes"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("Nothing was written."), std::string::npos) << outcome.err;
        EXPECT_EQ(ReadText(dir + "/out.nes"), "old contents");
    }
}

// Every command that reads or writes a file: a FIFO, a device, a socket or a
// folder is refused at once with what it is, nothing is replaced, and no
// output may be one of the command's inputs, whatever link leads there.
TEST_F(FenmapCliTest, SpecialFilesAndInputsAreNeverWrittenOver) {
    // A patch from the demo to itself is valid for the demo, so in the runs below the special file
    // is the one thing that can make apply fail.
    ASSERT_EQ(Run({"patch", "make", "demo.nes", "demo.nes", "-o", "same.bps"}).status, 0);
    for (const test::SpecialFile& file : test::MakeSpecialFiles(dir)) {
        SCOPED_TRACE(file.kind);
        // An ordinary open for reading waits on a FIFO until a writer comes. The time limit over
        // both reading commands shows that the kind of file is found out without such a wait.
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
        // The system's own /dev/null gets the reading checks above but is kept away from the
        // writing commands.
        if (!file.writable) {
            continue;
        }
        // Type and inode are noted before the writers run. A file put in place by a rename would
        // keep the path but have another inode, which a check of the path alone would miss.
        struct stat before;
        ASSERT_EQ(::stat(file.path.c_str(), &before), 0);
        // One command for each kind of output: a patched image, a Room picture, the world picture,
        // a graphics sheet and a palette. The inputs are in order, so the output path must be what
        // is refused.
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
    // A real sheet of bank 0, so that the imports below have a proper picture as input.
    ASSERT_EQ(Run({"gfx", "export", "demo.nes", "--bank", "0", "-o", "bank.png"}).status, 0);
    // Contents are kept before any command is pointed at its own input, to compare with at the
    // end.
    const std::vector<uint8_t> rom = *CommonTools::ReadWholeFile(dir + "/demo.nes");
    const std::vector<uint8_t> patch = *CommonTools::ReadWholeFile(dir + "/same.bps");
    const std::vector<uint8_t> bank = *CommonTools::ReadWholeFile(dir + "/bank.png");
    // Two links to the demo, one with a full path as target and one relative to the link's folder.
    // The second has a patch's extension, so it can stand as the output of patch make.
    fs::create_symlink(dir + "/demo.nes", dir + "/link.nes");
    fs::create_symlink("demo.nes", dir + "/rom-link.bps");
    // Commands with two inputs are tried against either one: apply over the image and over the
    // patch, gfx import over the image and over the picture. The palette case passes same.bps,
    // which is no palette, so the expected message requires the output to be checked before the
    // palette is read.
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
    // Compared once after all the cases. Writing through either link would have changed demo.nes,
    // so this covers the linked names as well.
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/demo.nes"), rom);
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/same.bps"), patch);
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/bank.png"), bank);
}

}  // namespace
}  // namespace fenmap
