/*
 * Runs the Open, Save, Save As and Revert commands on ROM images against real files in a temporary
 * folder, with scripted dialogs answering in place of a user. The fixture writes a patterned image
 * to disk, and most tests open it through the command first, so that image, path and file start in
 * step. The checks compare the result returned, the image in memory and the bytes on disk.
 * Failures come from real conditions such as missing files, a lowered file size limit and targets
 * that cannot be written. The answer to a dialog has to be queued before the command that shows it
 * is called.
 */
#include "core/RomFileCommands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/SpecialFiles.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

namespace fs = std::filesystem;
using RomFileCommands::Result;

// The open and the save dialog must both be given exactly this text: pairs of label and pattern
// split by bars, closed by a double bar.
constexpr const char* kFilter = "NES roms (*.nes)|*.nes|All Files (*.*)|*.*||";

// A file that cannot be read comes back as an empty vector, so a comparison with a non-empty
// expectation fails instead of the test crashing.
std::vector<uint8_t> FileBytes(const std::string& path) {
    return CommonTools::ReadWholeFile(path).value_or(std::vector<uint8_t>());
}

// Lowers the largest size a file of this process may grow to, so that a
// write fails part-way as on a full disk; restored when it goes.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored before the limit drops, because its default action ends the process. With
    // it ignored, a write past the limit fails with EFBIG, which is the "File too large" the save
    // test expects.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undoes the constructor in reverse: the limit goes back up before the old signal action
    // returns, so the low limit is never in force with the default action.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // False if the system refused the limit. A test has to check it, or a save that simply
    // succeeds would look like a fault in the command.
    bool Active() const { return active_; }

  private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
    bool active_ = false;
};

class RomFileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        original_ = test::MakeImage(2).bytes;
        // The first 16 bytes stay as MakeImage made them. The added i >> 8 keeps blocks of 256
        // bytes from being equal: byte 16 is 112, while byte 272 would be 112 again from i * 7
        // alone and becomes 113.
        for (size_t i = 16; i < original_.size(); ++i) {
            original_[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
        }
        first_ = dir_ + "/first.nes";
        WriteBytes(first_, original_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The string is built from the iterator range, so zero bytes are kept and do not end the text.
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    }

    // Opens first_ through the Open ROM command.
    void OpenFirst() {
        dialogs_.ExpectOpenFile("Choose a ROM file", first_);
        // A failing ASSERT in this helper leaves only the helper. The calling test goes on, with
        // the failure recorded.
        ASSERT_EQ(RomFileCommands::OpenRom(image_, dialogs_), Result::Loaded);
    }

    std::string dir_;
    std::string first_;
    std::vector<uint8_t> original_;
    RomImage image_;
    // Shared by all commands of one test, so its request list grows: the open from OpenFirst is
    // request 0 and a later Save As is request 1.
    test::CheckedDialogs dialogs_;
};

TEST_F(RomFileCommandsTest, OpenThenSaveUneditedGivesAnIdenticalFile) {
    OpenFirst();
    EXPECT_EQ(image_.path, first_);
    EXPECT_EQ(image_.bytes, original_);
    EXPECT_FALSE(image_.IsModified());
    // An ASSERT, because the next lines read element 0.
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    EXPECT_FALSE(dialogs_.fileRequests[0].save);
    EXPECT_EQ(dialogs_.fileRequests[0].filter, kFilter);
    EXPECT_EQ(dialogs_.fileRequests[0].initialName, "");

    EXPECT_EQ(RomFileCommands::SaveRom(image_, dialogs_), Result::Saved);
    EXPECT_EQ(FileBytes(first_), original_);

    // The pattern puts 0xBC at byte 100 (700 modulo 256), so 0xA5 is a real change and sets the
    // modified state.
    image_.WriteRomByte(100, 0xA5);
    EXPECT_TRUE(image_.IsModified());
    EXPECT_EQ(RomFileCommands::SaveRom(image_, dialogs_), Result::Saved);
    EXPECT_FALSE(image_.IsModified());
    std::vector<uint8_t> expected = original_;
    expected[100] = 0xA5;
    EXPECT_EQ(FileBytes(first_), expected);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Byte 20 tells the states apart: 0x8C in the first file, 0x11 in the second one, and 0x22 in
// memory only until Revert drops it.
TEST_F(RomFileCommandsTest, SaveAsThenRevertReloadsTheNewFile) {
    OpenFirst();
    image_.WriteRomByte(20, 0x11);
    const std::string second = dir_ + "/second.nes";
    dialogs_.ExpectSaveFile("Input filename to Save to.", second);
    EXPECT_EQ(RomFileCommands::SaveRomAs(image_, dialogs_), Result::Saved);
    EXPECT_EQ(image_.path, second);
    EXPECT_FALSE(image_.IsModified());
    ASSERT_EQ(dialogs_.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs_.fileRequests[1].save);
    EXPECT_EQ(dialogs_.fileRequests[1].filter, kFilter);
    // The save dialog starts from the path the image had before the command, whereas the open
    // dialog starts with no name.
    EXPECT_EQ(dialogs_.fileRequests[1].initialName, first_);

    // An edit after the save is thrown away by Revert, which reads the new file.
    image_.WriteRomByte(20, 0x22);
    EXPECT_EQ(RomFileCommands::RevertRom(image_, dialogs_), Result::Loaded);
    EXPECT_EQ(image_.ReadRomByte(20), 0x11);
    EXPECT_EQ(image_.path, second);
    EXPECT_FALSE(image_.IsModified());
    EXPECT_EQ(FileBytes(first_), original_);

    // Save goes to the new path too.
    image_.WriteRomByte(21, 0x33);
    EXPECT_EQ(RomFileCommands::SaveRom(image_, dialogs_), Result::Saved);
    EXPECT_EQ(FileBytes(second)[21], 0x33);
    EXPECT_EQ(FileBytes(first_), original_);
}

// The name has no extension although the filter offers *.nes, so this shows that none is added to
// it.
TEST_F(RomFileCommandsTest, SaveAsWritesExactlyTheNameGiven) {
    OpenFirst();
    const std::string plain = dir_ + "/plain";
    dialogs_.ExpectSaveFile("Input filename to Save to.", plain);
    EXPECT_EQ(RomFileCommands::SaveRomAs(image_, dialogs_), Result::Saved);
    EXPECT_EQ(image_.path, plain);
    EXPECT_EQ(FileBytes(plain), original_);
    EXPECT_FALSE(fs::exists(plain + ".nes"));
}

TEST_F(RomFileCommandsTest, CancelledDialogsChangeNothing) {
    OpenFirst();
    image_.WriteRomByte(30, 0x44);
    // Taken after the edit, so that the comparison below shows a cancelled open neither released
    // nor reloaded the image.
    const std::vector<uint8_t> edited = image_.bytes;

    dialogs_.ExpectOpenFile("Choose a ROM file", std::nullopt);
    EXPECT_EQ(RomFileCommands::OpenRom(image_, dialogs_), Result::Cancelled);
    dialogs_.ExpectSaveFile("Input filename to Save to.", std::nullopt);
    EXPECT_EQ(RomFileCommands::SaveRomAs(image_, dialogs_), Result::Cancelled);

    EXPECT_EQ(image_.bytes, edited);
    EXPECT_EQ(image_.path, first_);
    EXPECT_TRUE(image_.IsModified());
    EXPECT_EQ(FileBytes(first_), original_);
    // The one entry is first.nes; a cancelled Save As must not leave a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_TRUE(dialogs_.messages.empty());
    // Cancelling is told apart from a failed open, which ends the program with code 1.
    EXPECT_TRUE(dialogs_.exitCodes.empty());
}

TEST_F(RomFileCommandsTest, FailedOpenEndsTheProgram) {
    test::WriteFile(dir_ + "/empty.nes", "");
    // The box names the path and why it could not be read on its second line.
    const std::pair<std::string, const char*> cases[] = {
        {dir_ + "/missing.nes", "No such file or directory"},
        {dir_ + "/empty.nes", "is empty"},
        {dir_, "is a directory"},
    };
    for (const auto& [bad, reason] : cases) {
        // Image and dialogs are made anew for each case, because a failed open empties the image
        // and the message count below has to start from zero.
        RomImage image;
        // Loaded beforehand, so that the size of 0 checked further down shows a release and not
        // just an image that was never filled.
        ASSERT_TRUE(image.Load(first_));
        test::CheckedDialogs dialogs;
        dialogs.ExpectOpenFile("Choose a ROM file", bad);
        dialogs.ExpectMessage("Failed to load the ROM file. Quitting.\n" + bad + ": " + reason);
        EXPECT_EQ(RomFileCommands::OpenRom(image, dialogs), Result::ProgramEnded) << bad;
        EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1}) << bad;
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
        // The old image was released before the read; nothing is left to save.
        EXPECT_EQ(image.Size(), 0u) << bad;
        // The path already names the file that failed, even though none of its bytes were loaded.
        EXPECT_EQ(image.path, bad);
        EXPECT_FALSE(image.IsModified());
    }
}

TEST_F(RomFileCommandsTest, FailedRevertEndsTheProgram) {
    OpenFirst();
    // Removed behind the image's back: the path still names the file, so only the read inside
    // Revert can find out.
    fs::remove(first_);
    dialogs_.ExpectMessage("Failed to revert the ROM file. Quitting.\n" + first_ +
                           ": No such file or directory");
    EXPECT_EQ(RomFileCommands::RevertRom(image_, dialogs_), Result::ProgramEnded);
    EXPECT_EQ(dialogs_.exitCodes, std::vector<int>{1});
    EXPECT_EQ(image_.Size(), 0u);
    // An empty image is never written over a file.
    test::WriteFile(first_, "keep");
    // The failed revert left the path at first_, so this save aims at the file just put back there
    // and must be refused without touching its four bytes.
    dialogs_.ExpectMessage("Failed to save the ROM file.\n" + first_ +
                           ": there is no image to write");
    EXPECT_EQ(RomFileCommands::SaveRom(image_, dialogs_), Result::SaveFailed);
    EXPECT_EQ(FileBytes(first_), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST_F(RomFileCommandsTest, FailedSaveReportsAndKeepsTheOldFile) {
    OpenFirst();
    // XOR with a non-zero value changes the byte whatever it held: here 0x18 becomes 0x4D.
    image_.WriteRomByte(40, 0x55 ^ image_.ReadRomByte(40));
    const std::vector<uint8_t> edited = image_.bytes;
    {
        // The write stops part-way, as on a full disk.
        FileSizeLimit limit(4096);
        // The limit of 4096 bytes has to be below the image size, or the save would go through.
        ASSERT_TRUE(limit.Active());
        dialogs_.ExpectMessage("Failed to save the ROM file.\n" + first_ + ": File too large");
        EXPECT_EQ(RomFileCommands::SaveRom(image_, dialogs_), Result::SaveFailed);
    }
    // The limit has ended with the block above, so these checks run under the normal one.
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].caption, "Error");
    EXPECT_EQ(dialogs_.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(FileBytes(first_), original_);
    // Still one entry: the part already written must not stay behind under another name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_EQ(image_.bytes, edited);
    EXPECT_EQ(image_.path, first_);
    EXPECT_TRUE(image_.IsModified());
}

TEST_F(RomFileCommandsTest, FailedSaveAsKeepsThePathSoRevertReadsTheFirstFile) {
    OpenFirst();
    image_.WriteRomByte(40, 0x66);
    // Places no file can be written to, whoever runs the test: a folder under
    // a plain file, a folder that does not exist, and an existing folder.
    const std::string folder = dir_ + "/folder.nes";
    fs::create_directory(folder);
    const std::pair<std::string, const char*> unreachables[] = {
        {first_ + "/x.nes", "Not a directory"},
        {dir_ + "/no/such/folder/x.nes", "No such file or directory"},
        {folder, "is a directory"},
    };
    // The cases run one after another on the same edited image, so each failure must leave path
    // and edit as they were for the next.
    for (const auto& [unreachable, reason] : unreachables) {
        dialogs_.ExpectSaveFile("Input filename to Save to.", unreachable);
        dialogs_.ExpectMessage("Failed to save the ROM file.\n" + unreachable + ": " + reason);
        EXPECT_EQ(RomFileCommands::SaveRomAs(image_, dialogs_), Result::SaveFailed) << unreachable;
        EXPECT_EQ(image_.path, first_);
        EXPECT_TRUE(image_.IsModified());
    }
    // Save As must not create missing parent folders on its way to failing.
    EXPECT_FALSE(fs::exists(dir_ + "/no"));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(FileBytes(first_), original_);
    // Revert reads the file first opened.
    EXPECT_EQ(RomFileCommands::RevertRom(image_, dialogs_), Result::Loaded);
    EXPECT_EQ(image_.path, first_);
    EXPECT_EQ(image_.bytes, original_);
}

// Open ROM on a FIFO, a device, a socket or a folder: refused at once with
// what the path is; Save As onto one: refused, the file stays what it was,
// and the image keeps its path.
TEST_F(RomFileCommandsTest, SpecialFilesAreNeitherReadNorReplaced) {
    // Opening a FIFO for reading normally waits for a writer, so a wrong open would hang here
    // instead of failing.
    test::HangGuard guard(10);
    for (const test::SpecialFile& file : test::MakeSpecialFiles(dir_)) {
        SCOPED_TRACE(file.kind);
        const auto start = std::chrono::steady_clock::now();
        RomImage image;
        test::CheckedDialogs dialogs;
        dialogs.ExpectOpenFile("Choose a ROM file", file.path);
        dialogs.ExpectMessage(std::string(RomFileCommands::kLoadFailed) + "\n" + file.path + ": " +
                              file.reason);
        EXPECT_EQ(RomFileCommands::OpenRom(image, dialogs), Result::ProgramEnded);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Kinds not marked writable take part in the open check only.
        if (!file.writable) {
            continue;
        }
        // Reloads the good image in every round, so that Save As has bytes to write and a path to
        // keep.
        OpenFirst();
        struct stat before;
        ASSERT_EQ(::stat(file.path.c_str(), &before), 0);
        dialogs_.ExpectSaveFile("Input filename to Save to.", file.path);
        dialogs_.ExpectMessage(std::string(RomFileCommands::kSaveFailed) + "\n" + file.path + ": " +
                               file.reason);
        EXPECT_EQ(RomFileCommands::SaveRomAs(image_, dialogs_), Result::SaveFailed);
        struct stat after;
        ASSERT_EQ(::stat(file.path.c_str(), &after), 0);
        // The type alone would miss a special file deleted and made again; the inode number is
        // compared as well.
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(image_.path, first_);
    }
}

}  // namespace
}  // namespace fenmap
