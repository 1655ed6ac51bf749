#include "core/CommonTools.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/TestImage.h"

namespace fenmap {
namespace {

using CommonTools::ParseHex;

TEST(CommonToolsTest, ParseHexReadsDigitsFromTheRight) {
    struct Case {
        const char* text;
        uint32_t value;
    };
    const Case cases[] = {
        {"1F", 31},
        {"1f", 31},
        {"0x1F", 31},  // the 0 of the prefix is a digit of value 0
        {"1 F", 31},   // a space takes no digit position
        {"-1F", 0u - 31u},
        {"", 0},
        {"g1", 1},
        {"0x10", 16},
        {"ffffffff", 0xFFFFFFFF},
        {"7fffffff", 0x7FFFFFFF},
        // The minus sign takes a position of its own: 1 at position 2 is 0x100.
        {"1-1", 0x100u - 1u},
        {"--5", 5},
        // Positions past the eighth add nothing: the value wraps modulo 2^32.
        {"123456789", 0x23456789},
        {"fffffffff1", 0xFFFFFFF1},
        {"-123456789", 0u - 0x23456789u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHex(c.text), c.value) << '"' << c.text << '"';
    }
    // A text far longer than any field holds stays well defined.
    EXPECT_EQ(ParseHex(std::string(10000, 'f') + "2"), 0xFFFFFFF2u);
    EXPECT_EQ(ParseHex("-" + std::string(10000, 'f')), 1u);
    EXPECT_EQ(ParseHex(std::string(10000, '1') + "-2"), 0x11111100u - 2u);
}

TEST(CommonToolsTest, NumberTexts) {
    EXPECT_EQ(CommonTools::ToHexText(255), "ff");
    EXPECT_EQ(CommonTools::ToHexText(-1), "ffffffff");
    EXPECT_EQ(CommonTools::ToHexText(0), "0");
    EXPECT_EQ(CommonTools::ToHexText(0x1A2B), "1a2b");
    EXPECT_EQ(CommonTools::ToHexText(INT32_MIN), "80000000");
    EXPECT_EQ(CommonTools::ToDecimalText(-42), "-42");
    EXPECT_EQ(CommonTools::ToDecimalText(0), "0");
    EXPECT_EQ(CommonTools::ToDecimalText(INT32_MIN), "-2147483648");
    // What ToHexText shows, ParseHex reads back.
    for (int32_t value : {0, 1, 255, -1, -31, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(static_cast<int32_t>(ParseHex(CommonTools::ToHexText(value))), value);
    }
}

TEST(CommonToolsTest, JoinStringsKeepsGoingPastAnEmptyPiece) {
    EXPECT_EQ(CommonTools::JoinStrings("A", "", "B"), "AB");
    EXPECT_EQ(CommonTools::JoinStrings("only"), "only");
    std::string number = CommonTools::ToDecimalText(12);
    EXPECT_EQ(CommonTools::JoinStrings("bitmap/", number, ".bmp"), "bitmap/12.bmp");
    EXPECT_EQ(CommonTools::JoinStrings("", ""), "");
}

TEST(CommonToolsTest, ReadWholeFileFailsOnMissingEmptyAndFolder) {
    std::string dir = test::MakeTempDir("commontools-read");
    test::WriteFile(dir + "/empty.nes", "");
    test::WriteFile(dir + "/data.bin", std::string("a\0b", 3));
    EXPECT_FALSE(CommonTools::ReadWholeFile(dir + "/empty.nes"));
    EXPECT_FALSE(CommonTools::ReadWholeFile(dir + "/missing.nes"));
    EXPECT_FALSE(CommonTools::ReadWholeFile(dir));
    auto block = CommonTools::ReadWholeFile(dir + "/data.bin");
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, (std::vector<uint8_t>{'a', 0, 'b'}));
    std::filesystem::remove_all(dir);
}

TEST(CommonToolsTest, WriteWholeFileReplacesThroughATemporaryFile) {
    namespace fs = std::filesystem;
    std::string dir = test::MakeTempDir("commontools-write");
    test::WriteFile(dir + "/real.nes", "old contents");
    fs::permissions(dir + "/real.nes", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real.nes", dir + "/link.nes");

    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(CommonTools::WriteWholeFile(dir + "/link.nes", bytes, 3));
    // The link is written through: it still is a link, and the file it names
    // holds the new bytes with its permissions kept.
    EXPECT_TRUE(fs::is_symlink(dir + "/link.nes"));
    EXPECT_EQ(CommonTools::ReadWholeFile(dir + "/real.nes"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(fs::status(dir + "/real.nes").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    // A failed write leaves no temporary file behind.
    EXPECT_FALSE(CommonTools::WriteWholeFile(dir + "/no/folder/x.nes", bytes, 3));
    EXPECT_FALSE(CommonTools::WriteWholeFile(dir, bytes, 3));
    EXPECT_FALSE(CommonTools::WriteWholeFile("", bytes, 3));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

// Saves killed at any moment: the file is always one of the two images whole,
// and the next successful save removes the temporary files the killed ones
// left behind.
TEST(CommonToolsTest, KilledSavesLeaveAWholeFileAndTheNextSaveCleansUp) {
    namespace fs = std::filesystem;
    using Clock = std::chrono::steady_clock;
    const std::string dir = test::MakeTempDir("commontools-kill");
    const std::string path = dir + "/large.nes";
    constexpr uint32_t kSize = 8 << 20;
    std::vector<std::vector<uint8_t>> images(2, std::vector<uint8_t>(kSize));
    for (uint32_t i = 0; i < kSize; ++i) {
        images[0][i] = static_cast<uint8_t>(i * 7);
        images[1][i] = static_cast<uint8_t>(i * 13 + 1);
    }
    const auto start = Clock::now();
    ASSERT_TRUE(CommonTools::WriteWholeFile(path, images[0].data(), kSize));
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);

    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> moment(0, saveTime.count() * 3 / 2 + 200);
    pid_t lastChild = 0;
    constexpr int kKills = 100;
    int wholeFiles = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::vector<uint8_t>& next = images[(kill + 1) % 2];
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CommonTools::WriteWholeFile(path, next.data(), kSize);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        lastChild = child;
        const auto onDisk = CommonTools::ReadWholeFile(path);
        ASSERT_TRUE(onDisk.has_value()) << "kill " << kill;
        if (*onDisk == images[0] || *onDisk == images[1]) {
            ++wholeFiles;
        }
    }
    EXPECT_EQ(wholeFiles, kKills);
    const auto leftByKills =
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()) - 1;
    RecordProperty("TemporariesLeftByKills", static_cast<int>(leftByKills));

    // Whatever the kills left, plus the file of a save whose process is gone,
    // goes with the next successful save; another process's file stays.
    test::WriteFile(path + ".fenmap-save-" + std::to_string(lastChild), "left");
    test::WriteFile(path + ".fenmap-save-1", "init is running");
    test::WriteFile(dir + "/other.nes.fenmap-save-" + std::to_string(lastChild), "other file");
    ASSERT_TRUE(CommonTools::WriteWholeFile(path, images[1].data(), kSize));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"large.nes", "large.nes.fenmap-save-1",
                                        "other.nes.fenmap-save-" + std::to_string(lastChild)}));
    EXPECT_EQ(CommonTools::ReadWholeFile(path), images[1]);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fenmap
