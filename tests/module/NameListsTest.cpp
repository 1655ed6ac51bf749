/*
 * Writes small text files into a temporary folder, loads them through NameLists and compares the
 * resulting tables. The tests fix how lines become names, how entries without a line get a
 * placeholder made from their hexadecimal index, and how the room count limits the room list. The
 * last test calls ReadNameList directly to show what it leaves untouched.
 */
#include "module/NameLists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestImage.h"

namespace fenmap {
namespace {

class NameListsTest : public testing::Test {
  protected:
    // The trailing slash matters because the tests append file names directly to dir.
    void SetUp() override { dir = test::MakeTempDir("namelists") + "/"; }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(NameListsTest, LinesThenHexadecimalPlaceholders) {
    // With or without a line break at the end, CR LF or LF.
    for (const char* contents : {"Theme\nBoss", "Theme\nBoss\n", "Theme\r\nBoss\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(contents)));
        test::WriteFile(dir + "music.txt", contents);
        NameLists lists;
        lists.Load(dir, 0);
        ASSERT_EQ(lists.musicNames.size(), 256u);
        EXPECT_EQ(lists.musicNames[0], "Theme");
        EXPECT_EQ(lists.musicNames[1], "Boss");
        EXPECT_EQ(lists.musicNames[2], "2 : ??");
        // The index is written in lowercase hexadecimal without padding: 26 = 0x1a.
        EXPECT_EQ(lists.musicNames[26], "1a : ??");
        EXPECT_EQ(lists.musicNames[255], "ff : ??");
    }
}

TEST_F(NameListsTest, MissingFilesGiveEveryEntryItsPlaceholder) {
    NameLists lists;
    lists.Load(dir, 3);
    ASSERT_EQ(lists.unitNames.size(), 144u);
    // Unit and VRAM load placeholders end in a space; those for music, items and rooms do not.
    EXPECT_EQ(lists.unitNames[0], "0 : ?? ");
    EXPECT_EQ(lists.unitNames[143], "8f : ?? ");
    ASSERT_EQ(lists.vramLoadNames.size(), 255u);
    EXPECT_EQ(lists.vramLoadNames[254], "fe : ?? ");
    EXPECT_EQ(lists.musicNames[0], "0 : ??");
    ASSERT_EQ(lists.itemNames.size(), 26u);
    EXPECT_EQ(lists.itemNames[25], "19 : ??");
    ASSERT_EQ(lists.roomNames.size(), 256u);
    EXPECT_EQ(lists.roomNames[2], "2 : ??");
    // Room placeholders stop at the count passed to Load: with 3, entries 0 to 2 are filled and
    // entry 3 stays empty, though the table still has 256 entries.
    EXPECT_EQ(lists.roomNames[3], "");
}

TEST_F(NameListsTest, RoomListIsReadForExactlyRoomsEntries) {
    test::WriteFile(dir + "roomlist.txt", "Gate\n\nTower\nCellar\nRoof\n");
    struct Case {
        uint32_t rooms;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {0, {"", "", "", "", "", ""}},
        {3, {"Gate", "", "Tower", "", "", ""}},  // an empty line is an empty name
        {7, {"Gate", "", "Tower", "Cellar", "Roof", "5 : ??"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rooms);
        NameLists lists;
        lists.Load(dir, c.rooms);
        EXPECT_EQ(std::vector<std::string>(lists.roomNames.begin(), lists.roomNames.begin() + 6),
                  c.first);
        // Entry 6 lies just past the six compared above and is filled only when 7 rooms are asked
        // for.
        EXPECT_EQ(lists.roomNames[6], c.rooms == 7 ? "6 : ??" : "");
        EXPECT_EQ(lists.roomNames[7], "");
    }
    // More Rooms than names fit: the 256 entries are filled, no more.
    NameLists lists;
    lists.Load(dir, 300);
    ASSERT_EQ(lists.roomNames.size(), 256u);
    EXPECT_EQ(lists.roomNames[255], "ff : ??");
}

TEST_F(NameListsTest, EachListComesFromItsOwnFileAsBytes) {
    test::WriteFile(dir + "unit.txt", "Soldier\n");
    test::WriteFile(dir + "VRAMload.txt", "Forest set\n");
    test::WriteFile(dir + "item.txt", "Key\n");
    // The first name holds a two-byte UTF-8 character, the second a lone 0xE9 that is not valid
    // UTF-8. Both must come back byte for byte, so the loader must not convert or reject text.
    test::WriteFile(dir + "music.txt", "Caf\xc3\xa9\nLatin \xe9\n");
    NameLists lists;
    lists.Load(dir, 1);
    EXPECT_EQ(lists.UnitName(0), "Soldier");
    EXPECT_EQ(lists.VramLoadName(0), "Forest set");
    EXPECT_EQ(lists.ItemName(0), "Key");
    EXPECT_EQ(lists.MusicName(0), "Caf\xc3\xa9");
    EXPECT_EQ(lists.MusicName(1), "Latin \xe9");
    EXPECT_EQ(lists.RoomName(0), "0 : ??");
    // Ids beyond a list name nothing.
    EXPECT_EQ(lists.UnitName(144), "");
    EXPECT_EQ(lists.ItemName(26), "");
    // This list has 255 entries, so 254 is its last id, one less than for rooms and music.
    EXPECT_EQ(lists.VramLoadName(255), "");
    EXPECT_EQ(lists.RoomName(256), "");
    EXPECT_EQ(lists.MusicName(0xFFFFFFFF), "");
}

TEST_F(NameListsTest, ReadNameListLeavesLaterEntriesAlone) {
    test::WriteFile(dir + "list.txt", "a\nb\nc\n");
    std::vector<std::string> table(5, "old");
    // A count of 2 takes a and b only; the third line is ignored and entries 2 to 4 keep their old
    // text.
    NameLists::ReadNameList(dir + "list.txt", table, 2, " : ??");
    EXPECT_EQ(table, (std::vector<std::string>{"a", "b", "old", "old", "old"}));
    NameLists::ReadNameList(dir + "list.txt", table, 9, "?");  // at most the table's size
    // The count of 9 is cut to 5: three lines fill entries 0 to 2, then entries 3 and 4 get their
    // index followed by the given suffix, replacing the old text.
    EXPECT_EQ(table, (std::vector<std::string>{"a", "b", "c", "3?", "4?"}));
}

}  // namespace
}  // namespace fenmap
