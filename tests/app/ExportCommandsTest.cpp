/*
 * Checks the two commands that write files for the user: the shown Room as a PNG picture, and the
 * difference between an unmodified ROM and the edited image as a patch. A test first queues the
 * dialog answers and messages it expects, then runs the command and compares its Result, the
 * dialogs it raised and what is on disk. Successful output is read back and compared with the
 * drawn Room or the image in memory. The failure tests also fix the order of the checks, since a
 * dialog that should not be reached is not queued.
 */
#include "app/ExportCommands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "core/PatchFile.h"
#include "core/PngFile.h"
#include "rooms/RoomPicture.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/SpecialFiles.h"
#include "support/TestImage.h"
#include "tests/app/DemoCopyTest.h"

namespace fenmap {
namespace {

namespace fs = std::filesystem;

class ExportCommandsTest : public test::DemoCopyTest {};

TEST_F(ExportCommandsTest, ExportRoomWritesTheRoomAsRenderDrawsIt) {
    ShowRoom(7);
    EXPECT_EQ(ExportCommands::RoomPictureName(game),
              dir + "/room-007-Saltmarsh-Docks-Warehouse.png");
    const std::string path = dir + "/out/warehouse.png";
    // The target folder has to exist beforehand; the failure test below shows that an export into
    // a missing folder is refused, not created.
    fs::create_directories(dir + "/out");
    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, path);
    EXPECT_EQ(ExportCommands::ExportRoomPng(game, dialogs), ExportCommands::Result::Written);
    EXPECT_EQ(dialogs.fileRequests.back().filter, ExportCommands::kPngFilter);
    EXPECT_EQ(dialogs.fileRequests.back().initialName, ExportCommands::RoomPictureName(game));

    // The decoded pixels are compared rather than the file's bytes, so the test does not depend on
    // how the PNG was compressed.
    SurfaceBuffer written;
    SurfaceBuffer drawn;
    std::string error;
    ASSERT_TRUE(PngFile::Read(path, written, error)) << error;
    ASSERT_TRUE(RoomPicture::Draw(game, drawn, error)) << error;
    // Both sizes are asserted before the pixels are compared, because std::equal reads width times
    // height pixels from each buffer and would run past the end of a smaller one.
    ASSERT_EQ(written.surface.width, drawn.surface.width);
    ASSERT_EQ(written.surface.height, drawn.surface.height);
    EXPECT_TRUE(std::equal(drawn.surface.pixels,
                           drawn.surface.pixels + drawn.surface.width * drawn.surface.height,
                           written.surface.pixels));
    EXPECT_EQ(written.surface.width, 2 * 256);
    EXPECT_EQ(written.surface.height, 2 * 240);
}

TEST_F(ExportCommandsTest, ExportRoomFailuresAreShownAndWriteNothing) {
    // An answer of nullopt stands for a closed dialog. It gives Cancelled with no message, unlike
    // the failures below, which give Failed and a message.
    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, std::nullopt);
    EXPECT_EQ(ExportCommands::ExportRoomPng(game, dialogs), ExportCommands::Result::Cancelled);

    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, game.image.path);
    dialogs.ExpectMessage(ExportCommands::kNotTheRomFile);
    EXPECT_EQ(ExportCommands::ExportRoomPng(game, dialogs), ExportCommands::Result::Failed);

    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, dir + "/missing/room.png");
    dialogs.ExpectMessage("Failed to write the file " + dir + "/missing/room.png.\n" + dir +
                          "/missing/room.png: No such file or directory");
    EXPECT_EQ(ExportCommands::ExportRoomPng(game, dialogs), ExportCommands::Result::Failed);
    EXPECT_EQ(dialogs.messages.back().caption, "Error");
    EXPECT_EQ(dialogs.messages.back().icon, BoxIcon::Stop);

    // Room 96 has no map layout.
    ShowRoom(96);
    // The file name is asked for before the drawing fails, so the command already holds a writable
    // path here. The last check proves that no empty or partial picture is left there.
    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, dir + "/room.png");
    dialogs.ExpectMessage("Room 0x60 (96) has no map layout to draw.");
    EXPECT_EQ(ExportCommands::ExportRoomPng(game, dialogs), ExportCommands::Result::Failed);
    EXPECT_FALSE(fs::exists(dir + "/room.png"));
}

TEST_F(ExportCommandsTest, CreatePatchTakesTheImageInMemoryAsTheModifiedOne) {
    // These bytes change in memory and are not saved, so a patch made from the ROM file on disk
    // would lack them.
    for (uint32_t i = 0x3000; i < 0x3010; ++i) {
        game.image.WriteRomByte(i, 0xEE);
    }
    // The extension the user types selects the patch format, while the suggested name is demo.bps
    // both times.
    for (const char* name : {"hack.bps", "hack.ips"}) {
        dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, dir + "/demo.nes");
        dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, dir + "/" + name);
        EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Written);
        EXPECT_EQ(dialogs.fileRequests.back().initialName, dir + "/demo.bps");
        const auto patch = CommonTools::ReadWholeFile(dir + "/" + name);
        ASSERT_TRUE(patch) << name;
        std::vector<uint8_t> out;
        std::string error;
        // The patch is checked by its effect: applied to the bytes on disk, it must rebuild the
        // whole edited image.
        ASSERT_TRUE(PatchFile::Apply(onDisk, *patch, out, error)) << error;
        // The vectors are compared inside EXPECT_TRUE so that a mismatch does not print the
        // contents of two ROM images.
        EXPECT_TRUE(out == game.image.bytes) << name;
    }
}

TEST_F(ExportCommandsTest, CreatePatchFailuresAreShownAndWriteNothing) {
    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, std::nullopt);
    EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Cancelled);

    // No save dialog is queued, because an original that cannot be read must end the command
    // before a patch name is asked for.
    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, dir + "/gone.nes");
    dialogs.ExpectMessage("Failed to read the file " + dir + "/gone.nes.\n" + dir +
                          "/gone.nes: No such file or directory");
    EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Failed);

    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, dir + "/demo.nes");
    dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, dir + "/hack.zip");
    dialogs.ExpectMessage("The patch file name must end in .ips or .bps.");
    EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Failed);
    EXPECT_FALSE(fs::exists(dir + "/hack.zip"));

    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, dir + "/demo.nes");
    // The chosen name is the ROM itself and also lacks a patch extension; the ROM message must win
    // over the one about the extension.
    dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, dir + "/demo.nes");
    dialogs.ExpectMessage(ExportCommands::kNotTheRomFile);
    EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Failed);
}

// Neither an export nor a patch replaces a FIFO, a device, a socket or a
// folder, nor reads one as the unmodified image; and a patch name that leads
// to the unmodified image (a link to it) is refused before anything is
// written.
TEST_F(ExportCommandsTest, SpecialFilesAndLinksToTheInputAreRefused) {
    // Opening a FIFO can block until another process opens its other end, so code that opened
    // these files before checking their type could wait forever.
    test::HangGuard guard(10);
    ShowRoom(7);
    for (const test::SpecialFile& file : test::MakeSpecialFiles(dir)) {
        SCOPED_TRACE(file.kind);
        dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, file.path);
        dialogs.ExpectMessage("Failed to read the file " + file.path + ".\n" + file.path + ": " +
                              file.reason);
        EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Failed);
        // Kinds not marked writable take part in the reading half alone.
        if (!file.writable) {
            continue;
        }
        struct stat before;
        // The type and inode are recorded now and compared after both commands. A file swapped in
        // under the same name would have another type or inode even if the command had reported a
        // failure.
        ASSERT_EQ(::stat(file.path.c_str(), &before), 0);
        dialogs.ExpectSaveFile(ExportCommands::kExportTitle, file.path);
        dialogs.ExpectMessage("Failed to write the file " + file.path + ".\n" + file.path + ": " +
                              file.reason);
        EXPECT_EQ(ExportCommands::ExportRoomPng(game, dialogs), ExportCommands::Result::Failed);
        dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, dir + "/demo.nes");
        dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, file.path + ".bps");
        // A name that ends in .bps but is a link to the special file.
        fs::create_symlink(file.path, file.path + ".bps");
        dialogs.ExpectMessage("Failed to write the file " + file.path + ".bps.\n" + file.path +
                              ".bps: " + file.reason);
        EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Failed);
        struct stat after;
        ASSERT_EQ(::stat(file.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }

    // The unmodified image under another name: a copy the user edits is the
    // ROM, and the patch name is a link to the unmodified one.
    const std::string unmodified = dir + "/unmodified.nes";
    // The original must be a different file from the open ROM here, otherwise kNotTheRomFile would
    // be the answer and the check against the original would not be reached.
    fs::copy_file(dir + "/demo.nes", unmodified);
    fs::create_symlink(unmodified, dir + "/patch.bps");
    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, unmodified);
    dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, dir + "/patch.bps");
    dialogs.ExpectMessage(ExportCommands::kNotTheOriginal);
    EXPECT_EQ(ExportCommands::CreatePatch(game, dialogs), ExportCommands::Result::Failed);
    // Writing through the link would have replaced the original with the patch, so its contents
    // are compared as well.
    EXPECT_EQ(*CommonTools::ReadWholeFile(unmodified), onDisk);
}

}  // namespace
}  // namespace fenmap
