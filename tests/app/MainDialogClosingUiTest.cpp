/*
 * Drives the main window through the two actions that can lose edits, closing it and opening
 * another ROM, and checks the question asked, the image in memory and the file on disk. The boxes
 * and file dialogs are scripted: a test queues the answers it expects, triggers the action, then
 * inspects what was recorded. The order of page events is compared through the fixture's log,
 * which is emptied by each Take.
 */
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/RomFileCommands.h"
#include "tests/app/MainDialogTest.h"

namespace fenmap {
namespace {

using test::kEditedOffset;
using test::MainDialogTest;
using Log = std::vector<std::string>;

// Closing with unsaved changes asks first, whichever way the window closes.
TEST_F(MainDialogTest, ClosingWithUnsavedChangesAsksFirst) {
    struct Way {
        const char* name;
        std::function<void(MainDialogTest&)> close;
    };
    const std::vector<Way> ways{
        {"exit", [](MainDialogTest& t) { t.Trigger("&File", "E&xit"); }},
        {"close box", [](MainDialogTest& t) { t.window->close(); }},
        {"escape",
         [](MainDialogTest& t) { QTest::keyClick(t.window->RoomList(), Qt::Key_Escape); }},
        {"enter", [](MainDialogTest& t) { QTest::keyClick(t.window->RoomList(), Qt::Key_Return); }},
    };
    // One reply to the question and the state it must lead to. A Yes whose save fails ends like
    // Cancel: the window stays open, so the edits are not lost.
    struct Answer {
        BoxAnswer answer;
        bool saveFails;
        bool staysOpen;
        bool written;
    };
    const std::vector<Answer> answers{
        {BoxAnswer::Yes, false, false, true},
        {BoxAnswer::No, false, false, false},
        {BoxAnswer::Cancel, false, true, false},
        {BoxAnswer::Yes, true, true, false},
    };
    for (const Way& way : ways) {
        for (const Answer& a : answers) {
            // The previous pass deleted dir and may have put a folder in place of the ROM, so each
            // of the 16 combinations sets the fixture up again.
            SetUp();
            dialogs.messages.clear();
            const uint8_t before = ByteOnDisk(romPath);
            Open();
            EditImage();
            if (a.saveFails) {
                // Done only after Open has loaded the image, so that the save is the one step that
                // fails.
                std::filesystem::remove(romPath);
                std::filesystem::create_directory(romPath);  // a folder cannot be replaced
            }
            dialogs.ExpectMessage(MainDialog::kSaveChangesText, a.answer);
            // Queued second because the failure box can only follow a Yes to the question.
            if (a.saveFails) {
                dialogs.ExpectMessage(std::string(RomFileCommands::kSaveFailed) + "\n" + romPath +
                                      ": is a directory");
            }
            way.close(*this);
            const std::string name =
                std::string(way.name) + " answer " + std::to_string(static_cast<int>(a.answer));
            ASSERT_GE(dialogs.messages.size(), 1u) << name;
            EXPECT_EQ(dialogs.messages[0].caption, "Fenmap");
            EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Question);
            EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNoCancel);
            EXPECT_EQ(window->isVisible(), a.staysOpen) << name;
            EXPECT_EQ(window->CurrentPage() != nullptr, a.staysOpen) << name;
            // After a failed save romPath is a folder and has no byte to compare.
            if (!a.saveFails) {
                EXPECT_EQ(ByteOnDisk(romPath),
                          a.written ? game.image.ReadRomByte(kEditedOffset) : before)
                    << name;
            }
            window.reset();
            std::filesystem::remove_all(dir);
        }
    }
}

TEST_F(MainDialogTest, ClosingUnchangedAsksNothing) {
    Open();
    ClickTab(MainDialog::kMapEditingPage);
    // Drops what opening and the tab click logged, leaving only the close to compare: page 2 is
    // asked to confirm before it is destroyed.
    log.Take();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(log.Take(), (Log{"confirm 2", "destroy 2"}));
}

TEST_F(MainDialogTest, OpenRomWithUnsavedChangesAsksFirst) {
    const std::string otherPath = dir + "/other.nes";
    RomImage other = game.image;
    other.WriteRomByte(0x30, 0x22);
    ASSERT_TRUE(other.Save(otherPath));

    // Cancel: no file dialog, the same image, the page rebuilt.
    Open();
    EditImage();
    // Serves twice: Cancel must leave these bytes in memory, and after No the edited byte must not
    // have reached romPath.
    const std::vector<uint8_t> edited = game.image.bytes;
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Cancel);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, edited);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));

    // No: the edits are dropped for the new image.
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::No);
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.path, otherPath);
    EXPECT_NE(ByteOnDisk(romPath), edited[kEditedOffset]);

    // Yes: the edits are saved first.
    EditImage();
    // Read before the trigger, which replaces game.image with the ROM from romPath; the save has
    // to land in otherPath, the file open until then.
    const uint8_t value = game.image.ReadRomByte(kEditedOffset);
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Yes);
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, romPath);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(ByteOnDisk(otherPath), value);
    EXPECT_EQ(game.image.path, romPath);
}

}  // namespace
}  // namespace fenmap
