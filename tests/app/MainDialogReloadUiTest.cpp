// The ROM file written by another program while the editor runs.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/MainDialog.h"
#include "app/RomFileWatcher.h"
#include "core/WholeFile.h"
#include "tests/app/MainDialogTest.h"

namespace fenmap {
namespace {

using test::MainDialogTest;

// Lets the window's events run until it has shown count boxes, or a few
// seconds have gone (the test then fails on the count).
void WaitForBoxes(const test::CheckedDialogs& dialogs, size_t count) {
    QElapsedTimer clock;
    clock.start();
    while (dialogs.messages.size() < count && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Lets the window's events run for a while, long enough for a change to be
// reported.
void Settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3 * RomFileWatcher::kSettleMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The file as another program would write it: the same size, other bytes.
std::vector<uint8_t> WriteFromOutside(const std::string& path) {
    std::string reason;
    std::vector<uint8_t> bytes = *WholeFile::Read(path, reason);
    // Bytes of the last bank, which no table points into.
    for (size_t i = bytes.size() - 0x100; i < bytes.size() - 0xC0; ++i) {
        bytes[i] ^= 0x5A;
    }
    EXPECT_TRUE(WholeFile::Write(path, bytes.data(), bytes.size(), reason)) << reason;
    return bytes;
}

TEST_F(MainDialogTest, AFileChangedOutsideIsReloadedOnYesAsAnUndoStep) {
    Open();
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage(FileMenuCommands::kReloadQuestion, BoxAnswer::Yes);
    const std::vector<uint8_t> outside = WriteFromOutside(romPath);
    WaitForBoxes(dialogs, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Fenmap");
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(game.image.bytes, outside);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(window->History()->UndoText().toStdString(),
              std::string("Undo ") + FileMenuCommands::kReloadStepName);
    window->History()->Undo(window.get());
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_TRUE(game.image.IsModified());
}

TEST_F(MainDialogTest, NoKeepsTheEditorsCopyUnsavedAndOwnSavesAskNothing) {
    Open();
    EditImage();
    const std::vector<uint8_t> edited = game.image.bytes;
    dialogs.ExpectMessage(
        std::string(FileMenuCommands::kReloadQuestion) + "\n" + FileMenuCommands::kEditsLostText,
        BoxAnswer::No);
    WriteFromOutside(romPath);
    WaitForBoxes(dialogs, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(game.image.bytes, edited);
    EXPECT_TRUE(game.image.IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));

    // Even with the file now as it was in memory, the editor's own save is
    // no change from outside.
    window->OnSave();
    Settle();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(test::ReadFileText(romPath), std::string(edited.begin(), edited.end()));

    // A file written with the bytes the editor last wrote is no change.
    std::string reason;
    ASSERT_TRUE(WholeFile::Write(romPath, edited.data(), edited.size(), reason));
    Settle();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace fenmap
