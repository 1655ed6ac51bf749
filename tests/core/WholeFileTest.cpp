/*
 * Checks reading and writing of whole files on a real file system: which kinds of file are
 * accepted, which reason is reported otherwise, and that a failed write leaves the old contents in
 * place. The fixture gives each test a folder that is removed afterwards. Special files are tried
 * directly and, for writing, through symbolic links too. The last tests cover file identity and
 * the shortening of long texts.
 */
#include "core/WholeFile.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "support/SpecialFiles.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempDir(std::string("wholefile-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // With an error code the removal does not throw, so trouble in cleaning up cannot fail a
        // test that passed.
        std::error_code error;
        fs::remove_all(dir, error);
    }

    // Uses lstat, so a symbolic link is reported as a link and not as its target. A path that
    // cannot be examined gives 0, which matches none of the kinds.
    static mode_t KindOf(const std::string& path) {
        struct stat status;
        return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
    }
    // A failed read gives an empty vector. This cannot be mistaken for an empty file's contents,
    // since Read refuses empty files.
    std::vector<uint8_t> Bytes(const std::string& path) const {
        std::string reason;
        return WholeFile::Read(path, reason).value_or(std::vector<uint8_t>{});
    }

    std::string dir;
};

TEST_F(WholeFileTest, OnlyRegularFilesAreReadAndNothingBlocks) {
    test::HangGuard guard(10);
    for (const test::SpecialFile& file : test::MakeSpecialFiles(dir)) {
        SCOPED_TRACE(file.kind);
        const auto start = std::chrono::steady_clock::now();
        std::string reason;
        EXPECT_FALSE(WholeFile::Read(file.path, reason).has_value());
        EXPECT_EQ(reason, file.reason);
        EXPECT_FALSE(WholeFile::ReadRegular(file.path, reason).has_value());
        EXPECT_EQ(reason, file.reason);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    std::string reason;
    test::WriteFile(dir + "/empty", "");
    EXPECT_FALSE(WholeFile::Read(dir + "/empty", reason).has_value());
    EXPECT_EQ(reason, "is empty");
    // Here ReadRegular differs from Read: an empty file is a success with no bytes. An optional
    // without a value would not compare equal to the empty vector.
    EXPECT_EQ(WholeFile::ReadRegular(dir + "/empty", reason), std::vector<uint8_t>{});
    EXPECT_FALSE(WholeFile::Read(dir + "/missing", reason).has_value());
    EXPECT_EQ(reason, "No such file or directory");
    test::WriteFile(dir + "/file", "abc");
    EXPECT_EQ(WholeFile::Read(dir + "/file", reason), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST_F(WholeFileTest, OnlyNewAndRegularFilesAreWrittenAndSpecialOnesStay) {
    test::HangGuard guard(10);
    const std::vector<uint8_t> bytes = {1, 2, 3};
    for (const test::SpecialFile& file : test::MakeSpecialFiles(dir)) {
        if (!file.writable) {
            continue;
        }
        SCOPED_TRACE(file.kind);
        // Noted before the write, so that a regular file put in place of the special one would be
        // noticed.
        const mode_t kind = KindOf(file.path);
        std::string reason;
        EXPECT_FALSE(WholeFile::Write(file.path, bytes.data(), bytes.size(), reason));
        EXPECT_EQ(reason, file.reason);
        EXPECT_EQ(KindOf(file.path), kind);
        // The same through a link to it.
        const std::string link = file.path + ".link";
        fs::create_symlink(file.path, link);
        EXPECT_FALSE(WholeFile::Write(link, bytes.data(), bytes.size(), reason));
        // The reason is that of the link's target, so the link has been followed before the kind
        // is judged.
        EXPECT_EQ(reason, file.reason);
        EXPECT_EQ(KindOf(file.path), kind);
        // Still a link, so the write did not replace the link itself with a file.
        EXPECT_EQ(KindOf(link), S_IFLNK);
    }
    // Nothing was left beside them.
    for (const auto& entry : fs::directory_iterator(dir)) {
        // A name with this text in it would be a leftover of a refused save.
        EXPECT_EQ(entry.path().string().find(".fenmap-save-"), std::string::npos) << entry.path();
    }
    std::string reason;
    EXPECT_TRUE(WholeFile::Write(dir + "/new", bytes.data(), bytes.size(), reason)) << reason;
    EXPECT_EQ(Bytes(dir + "/new"), bytes);
    // A link is written through: the file changes, the link stays a link.
    fs::create_symlink(dir + "/new", dir + "/to-new");
    // Shorter than the three bytes already there, so an old last byte left in place would show.
    const std::vector<uint8_t> other = {9, 8};
    EXPECT_TRUE(WholeFile::Write(dir + "/to-new", other.data(), other.size(), reason)) << reason;
    EXPECT_EQ(Bytes(dir + "/new"), other);
    EXPECT_EQ(KindOf(dir + "/to-new"), S_IFLNK);
    EXPECT_FALSE(WholeFile::Write(dir + "/no/such/x", bytes.data(), bytes.size(), reason));
    EXPECT_EQ(reason, "No such file or directory");
    // The buffer holds only three bytes, so the size has to be refused before any data is read
    // from it.
    EXPECT_FALSE(WholeFile::Write(dir + "/big", bytes.data(), WholeFile::MaxSize() + 1, reason));
    // rfind from position 0 finds the text only at the very start, so this compares the beginning
    // and leaves the rest of the reason open.
    EXPECT_EQ(reason.rfind("is larger than the largest file", 0), 0u) << reason;
    EXPECT_FALSE(fs::exists(dir + "/big"));
}

// A save onto a file system that fills up: the old file stays whole and the
// reason is the system's. A small tmpfs where the test may mount one.
TEST_F(WholeFileTest, AFullFileSystemKeepsTheOldFileAndSaysSo) {
    const std::string mountPoint = dir + "/small";
    fs::create_directory(mountPoint);
    // Mounting needs rights that an ordinary user lacks, in which case the test is skipped and not
    // failed.
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    // Unmounted however the test ends, so that the folder can go.
    struct Unmount {
        std::string path;
        // Runs as the test body is left, thus before TearDown removes the folder; a folder with
        // something mounted on it cannot be removed.
        ~Unmount() { ::umount(path.c_str()); }
    } unmount{mountPoint};
    const std::string path = mountPoint + "/image.nes";
    const std::vector<uint8_t> old(40 * 1024, 0x11);
    std::string reason;
    ASSERT_TRUE(WholeFile::Write(path, old.data(), old.size(), reason)) << reason;
    // 48 KiB would fit into the 64 KiB alone, but not beside the old 40 KiB. The write can
    // therefore only fail for lack of space if the old file is kept while the new one is written.
    const std::vector<uint8_t> larger(48 * 1024, 0x22);
    EXPECT_FALSE(WholeFile::Write(path, larger.data(), larger.size(), reason));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(Bytes(path), old);
    // Only image.nes is left; the unfinished new copy is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(mountPoint), fs::directory_iterator()), 1);
}

// The files a and b hold the same byte and still differ, while symbolic link, hard link and a path
// with "./" all lead to one file. A missing file equals nothing and is no error.
TEST_F(WholeFileTest, SameFileComparesIdentityNotNames) {
    test::WriteFile(dir + "/a", "x");
    test::WriteFile(dir + "/b", "x");
    fs::create_symlink(dir + "/a", dir + "/link");
    fs::create_hard_link(dir + "/a", dir + "/hard");
    EXPECT_TRUE(WholeFile::SameFile(dir + "/a", dir + "/link"));
    EXPECT_TRUE(WholeFile::SameFile(dir + "/hard", dir + "/./link"));
    EXPECT_FALSE(WholeFile::SameFile(dir + "/a", dir + "/b"));
    EXPECT_FALSE(WholeFile::SameFile(dir + "/a", dir + "/missing"));
}

TEST(ShortenedTest, LongTextsAreCutBeforeACharacter) {
    EXPECT_EQ(CommonTools::Shortened("short"), "short");
    // A text of exactly the limit stays whole; the dots come only with a cut, and on top of the
    // limit.
    const std::string exact(CommonTools::kShownTextLimit, 'a');
    EXPECT_EQ(CommonTools::Shortened(exact), exact);
    const std::string longer(16 << 20, 'b');
    EXPECT_EQ(CommonTools::Shortened(longer),
              std::string(CommonTools::kShownTextLimit, 'b') + "...");
    // "é" is two bytes; the cut does not split it.
    std::string accents = std::string(CommonTools::kShownTextLimit - 1, 'c') + "\xC3\xA9tail";
    // The first byte of the accent would be the last one within the limit, so the cut moves back
    // by one and leaves limit - 1 letters before the dots.
    EXPECT_EQ(CommonTools::Shortened(accents),
              std::string(CommonTools::kShownTextLimit - 1, 'c') + "...");
}

}  // namespace
}  // namespace fenmap
