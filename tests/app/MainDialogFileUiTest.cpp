/*
 * Runs the commands of the File menu over a small game and checks what each leaves in the image in
 * memory, in the file on disk, in the window title and on the page. A test queues the answers for
 * the file and message boxes in dialogs before it triggers the command, because the command asks
 * for them while it runs. The page records its life as text lines in log. Take hands over those
 * lines and empties the log, so taking them just before a command limits the next comparison to
 * what that command did.
 */
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ExportCommands.h"
#include "core/RomFileCommands.h"
#include "model/ImageCheck.h"
#include "tests/app/MainDialogTest.h"

namespace fenmap {
namespace {

using test::kEditedOffset;
using test::MainDialogTest;
using test::ReadFileText;
using Log = std::vector<std::string>;

TEST_F(MainDialogTest, OpenRomCancelledRebuildsThePageAndKeepsEverything) {
    Open();
    ClickTab(5);
    log.Take();
    // A copy is needed here, since game.image is the live object that a successful open would
    // overwrite.
    const std::vector<uint8_t> bytes = game.image.bytes;
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
    Trigger("&File", "&Open ROM..");
    // Even a cancelled file dialog ends with a newly made page. It has to come back under the same
    // index, here 5, so the user stays on the same tab.
    EXPECT_EQ(log.Take(), (Log{"destroy 5", "create 5", "init 5", "show 5"}));
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + romPath);
    EXPECT_EQ(game.image.bytes, bytes);
    EXPECT_EQ(game.image.path, romPath);
    EXPECT_EQ(window->CurrentPageIndex(), 5);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, RomFileCommands::kRomFilter);
}

TEST_F(MainDialogTest, OpenRomReadsAndParsesTheNewImage) {
    const std::string otherPath = dir + "/other.nes";
    RomImage other = game.image;
    // The copy differs from the open image in this one byte at most, so it still fits the game
    // definition and no warning is queued below.
    other.WriteRomByte(0x30, 0x11);
    ASSERT_TRUE(other.Save(otherPath));
    Open();
    window->ChangeRoom(2);
    // Set away from Room 2 by hand, so that the 2 expected after the open shows that the command
    // made the Room current again.
    game.module.pahMapAlloc.current = 0;
    log.Take();
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, other.bytes);
    EXPECT_EQ(game.image.path, otherPath);
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + otherPath);
    // Parse image keeps the Room and makes it current again.
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(game.module.pahMapAlloc.current, 2u);
    // Page 0 has no init line, unlike the pages with a higher index.
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));
}

// An image that does not fit the game definition opens only after a Yes; No
// keeps the image that was open before Open ROM or Revert.
TEST_F(MainDialogTest, OpenRomOrRevertOfAnImageThatDoesNotFitAsksFirst) {
    const std::string otherPath = dir + "/other.nes";
    RomImage damaged = test::MakeImage(8, 0x11);
    ASSERT_TRUE(damaged.Save(otherPath));
    // The probe joins the module of the running game with the damaged image. This gives the text
    // that the box must show without touching game itself.
    GameData probe;
    probe.module = game.module;
    probe.image = damaged;
    const std::string warning = ImageCheck::WarningText(ImageCheck::Run(probe));
    // Stops the test early if the check has no question to ask about this image, because the boxes
    // queued below would then have nothing to answer.
    ASSERT_NE(warning.find("Open it anyway?"), std::string::npos);

    Open();
    const std::vector<uint8_t> sound = game.image.bytes;
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    dialogs.ExpectMessage(warning, BoxAnswer::No);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, sound);
    // Bytes, path, modified flag and title must all stay with the old file. A new path over the
    // old bytes would send the next Save to the wrong file.
    EXPECT_EQ(game.image.path, romPath);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + romPath);
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));

    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    dialogs.ExpectMessage(warning, BoxAnswer::Yes);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, damaged.bytes);
    EXPECT_EQ(game.image.path, otherPath);

    // Revert of a file that was damaged on disk meanwhile: No keeps the
    // edited image in memory.
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, romPath);
    // The Yes above left the damaged image open, so the first file is opened again. It is still
    // whole on disk, and therefore no warning is queued.
    Trigger("&File", "&Open ROM..");
    EditImage();
    const std::vector<uint8_t> edited = game.image.bytes;
    ASSERT_TRUE(damaged.Save(romPath));
    log.Take();
    dialogs.ExpectMessage(warning, BoxAnswer::No);
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.bytes, edited);
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));
    // The earlier No is not remembered: a second Revert of the same file asks again, and this time
    // the edits are given up.
    dialogs.ExpectMessage(warning, BoxAnswer::Yes);
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.bytes, damaged.bytes);
}

// The export commands write the files they are given and report failures in
// a box; the ROM file is left alone.
TEST_F(MainDialogTest, ExportCommandsWriteTheirFilesOrSayWhyNot) {
    Open();
    // Read before the edit and compared at the end, to show that neither export writes the edited
    // image to the ROM file.
    const std::string onDisk = ReadFileText(romPath);
    EditImage();
    const std::string patchPath = dir + "/edit.ips";
    // Create Patch asks for two files: the original, here the unedited ROM on disk, and the patch
    // to write. The edit exists only in memory, which is what makes the two sides differ.
    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, romPath);
    dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, patchPath);
    Trigger("&File", "Create Patch...");
    // An IPS file begins with the five characters PATCH. Only this header is checked, not the
    // records after it.
    EXPECT_EQ(ReadFileText(patchPath).substr(0, 5), "PATCH");
    // The tiny game's Rooms have no map layout.
    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, dir + "/room.png");
    dialogs.ExpectMessage("Room 0x00 (0) has no map layout to draw.");
    Trigger("&File", "Export Room as PNG...");
    // A name was chosen, but a Room that cannot be drawn must not leave an empty or partial file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/room.png"));
    EXPECT_EQ(ReadFileText(romPath), onDisk);
    // Exporting does not count as saving, so the edit is still marked as unsaved.
    EXPECT_TRUE(game.image.IsModified());
}

TEST_F(MainDialogTest, FailedOpenRomOrRevertEndsTheProgram) {
    struct Case {
        const char* name;
        // A function instead of a string, because the text contains dir or romPath and must be
        // built after the loop has called SetUp for the case.
        std::function<std::string(MainDialogTest&)> message;
        std::function<void(MainDialogTest&)> run;
    };
    // The box names the file and why it could not be read on its second line.
    const auto missing = [](const char* text, const std::string& path) {
        return std::string(text) + "\n" + path + ": No such file or directory";
    };
    const std::vector<Case> cases{
        {"open",
         [&](MainDialogTest& t) {
             return missing(RomFileCommands::kLoadFailed, t.dir + "/missing.nes");
         },
         [&](MainDialogTest& t) {
             t.dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, t.dir + "/missing.nes");
             t.dialogs.ExpectMessage(missing(RomFileCommands::kLoadFailed, t.dir + "/missing.nes"));
             t.Trigger("&File", "&Open ROM..");
         }},
        {"revert",
         [&](MainDialogTest& t) { return missing(RomFileCommands::kRevertFailed, t.romPath); },
         [&](MainDialogTest& t) {
             // Removed only after Open has read it, so that Revert is the first command to find it
             // gone.
             std::filesystem::remove(t.romPath);
             t.dialogs.ExpectMessage(missing(RomFileCommands::kRevertFailed, t.romPath));
             t.Trigger("&File", "&Revert");
         }},
    };
    for (const Case& c : cases) {
        // The previous case ended the program, so each case sets up the fixture again. Exit codes
        // and messages are cleared by hand, because the counts of one below must belong to this
        // case alone.
        SetUp();
        dialogs.exitCodes.clear();
        dialogs.messages.clear();
        Open();
        c.run(*this);
        EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1}) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages[0].text, c.message(*this));
        EXPECT_EQ(dialogs.messages[0].caption, "Error");
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
        // The window leaves without a question and without a new page.
        EXPECT_FALSE(window->isVisible()) << c.name;
        EXPECT_EQ(window->CurrentPage(), nullptr) << c.name;
        EXPECT_EQ(log.Take(), (Log{"destroy 0"})) << c.name;
        window.reset();
    }
}

TEST_F(MainDialogTest, RevertRereadsTheFileWithoutAQuestion) {
    Open();
    ClickTab(MainDialog::kMapEditingPage);
    const uint8_t original = game.image.ReadRomByte(kEditedOffset);
    EditImage();
    log.Take();
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.ReadRomByte(kEditedOffset), original);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_TRUE(dialogs.messages.empty());
    // There is no "confirm 2" line: the reread replaces the image anyway, so the page is not asked
    // to convert its map edits first.
    EXPECT_EQ(log.Take(), (Log{"destroy 2", "create 2", "init 2", "show 2"}));
}

TEST_F(MainDialogTest, SaveWritesTheImageAndReportsAFailure) {
    Open();
    EditImage();
    // Read back from memory, so the test need not know which value EditImage writes.
    const uint8_t edited = game.image.ReadRomByte(kEditedOffset);
    Trigger("&File", "&Save");
    EXPECT_EQ(ByteOnDisk(romPath), edited);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_TRUE(dialogs.messages.empty());

    // A path that cannot be written: the error box, the file left alone.
    EditImage();
    // Changing the path by hand sends the next save to a folder that does not exist, without a
    // file dialog.
    game.image.path = dir + "/no such folder/game.nes";
    dialogs.ExpectMessage(std::string(RomFileCommands::kSaveFailed) + "\n" + game.image.path +
                          ": No such file or directory");
    // This save goes through the button and the first one went through the menu, so both ways are
    // covered.
    window->SaveButton()->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    // The modified flag may be cleared only by a write that succeeded, or the lost edit would look
    // saved.
    EXPECT_TRUE(game.image.IsModified());
    EXPECT_EQ(ByteOnDisk(romPath), edited);
}

TEST_F(MainDialogTest, SaveAsWritesTheChosenFileAndUpdatesTheTitle) {
    Open();
    EditImage();
    const std::string newPath = dir + "/copy";  // taken exactly as typed
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, newPath);
    Trigger("&File", "Save &As..");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].initialName, romPath);
    EXPECT_EQ(game.image.path, newPath);
    EXPECT_EQ(ByteOnDisk(newPath), game.image.ReadRomByte(kEditedOffset));
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + newPath);

    // Cancelling must keep the name from the Save As before it, not fall back to the ROM that was
    // opened first.
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, std::nullopt);
    Trigger("&File", "Save &As..");
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + newPath);

    // A failed write is reported; the path and the title stay, and Revert
    // reads the file they name.
    EditImage();
    const std::string badPath = dir + "/missing/x.nes";
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, badPath);
    dialogs.ExpectMessage(std::string(RomFileCommands::kSaveFailed) + "\n" + badPath +
                          ": No such file or directory");
    Trigger("&File", "Save &As..");
    EXPECT_EQ(game.image.path, newPath);
    // The trailing asterisk marks unsaved edits. It is missing after the successful Save As above
    // and present here because the write failed.
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + newPath + " *");
    EXPECT_FALSE(std::filesystem::exists(badPath));
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.path, newPath);
    EXPECT_FALSE(game.image.IsModified());
    // The image now equals the copy written by the first Save As, so the later edit is gone and
    // the failed path was not used.
    EXPECT_EQ(game.image.bytes, CommonTools::ReadWholeFile(newPath).value());
}

}  // namespace
}  // namespace fenmap
