#include "model/GameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <vector>

#include "support/TinyGame.h"
#include "tests/model/GameDataTest.h"

namespace fenmap {
namespace {

using test::GameDataTest;
using test::TinyGame;

class ScreenUsageTest : public GameDataTest {
  protected:
    void SetUp() override {
        TinyGame::Configure(game, 4, 4);
        // Screens 0 to 3 at 0x8000, 0x8040, 0x8080, 0x80C0.
        SetList(0, 0x8000, {0x8000, 0x8080});
        SetList(1, 0x8010, {0x8040});
        // Rooms 2 and 3 share Room 0's list.
        game.module.pahMapAlloc.SetPointer(game.image, 0x8000, 2);
        game.module.pahMapAlloc.SetPointer(game.image, 0x8000, 3);
    }
    void SetList(uint32_t room, uint16_t at, const std::vector<uint16_t>& addresses) {
        std::vector<uint8_t> bytes;
        for (uint16_t a : addresses) {
            bytes.push_back(static_cast<uint8_t>(a));
            bytes.push_back(static_cast<uint8_t>(a >> 8));
        }
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
        TinyGame::SetRecord(game, game.module.pahMapAlloc, room, at, bytes);
    }
};

TEST_F(GameDataTest, ScreenAddressesSkipTheEightBytesAt0xC800) {
    game.module.mapAllocDataStart = 0x8600;
    struct Case {
        uint32_t index;
        uint16_t address;
    };
    for (const Case& c : {Case{0, 0x8600}, Case{1, 0x8640}, Case{263, 0xC7C0}, Case{264, 0xC808},
                          Case{265, 0xC848}, Case{487, 0xFFC8}, Case{488, 0x0008}}) {
        EXPECT_EQ(game.ScreenAddressOf(c.index), c.address) << c.index;
    }
    struct Back {
        uint16_t address;
        uint32_t index;
    };
    for (const Back& c :
         {Back{0x0000, 0}, Back{0x85FF, 0}, Back{0x8600, 0}, Back{0x863F, 0}, Back{0x8640, 1},
          Back{0xC7C0, 263}, Back{0xC7FF, 263}, Back{0xC800, 264}, Back{0xC807, 263},
          Back{0xC808, 264}, Back{0xC847, 264}, Back{0xC848, 265}, Back{0xFFFF, 487}}) {
        EXPECT_EQ(game.ScreenIndexOf(c.address), c.index) << std::hex << c.address;
    }
    for (uint32_t i = 0; i < 488; ++i) {
        ASSERT_EQ(game.ScreenIndexOf(game.ScreenAddressOf(i)), i);
    }
}

TEST_F(GameDataTest, ScreenAreaStartingInsideTheHoleGivesNoHugeIndex) {
    game.module.mapAllocDataStart = 0xC804;
    EXPECT_EQ(game.ScreenIndexOf(0xC804), 0u);
    EXPECT_EQ(game.ScreenIndexOf(0xC80B), 0u);
    EXPECT_EQ(game.ScreenIndexOf(0xC80C), 0u);
    EXPECT_EQ(game.ScreenIndexOf(0xC84C), 1u);
}

TEST_F(ScreenUsageTest, FirstUnusedScreenFindsTheLowestScreenNoListNames) {
    EXPECT_EQ(game.FirstUnusedScreen(), 0x80C0);
    // A shared list counts once per Room.
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{3, 1, 3, 0}));

    // Addresses beyond the screens are not counted; one below the screen
    // area counts as screen 0.
    SetList(1, 0x8010, {0x8040, 0x7000, 0x8100, 0x9000});
    EXPECT_EQ(game.FirstUnusedScreen(), 0x80C0);
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{4, 1, 3, 0}));

    SetList(1, 0x8010, {0x80C0, 0x8040});
    EXPECT_EQ(game.FirstUnusedScreen(), -1);
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{3, 1, 3, 1}));
}

TEST_F(ScreenUsageTest, UsageTableIsLimitedToTheScreensAnAddressCanName) {
    // Room 0 names all 1024 screens that 16-bit addresses reach (screen area
    // from 0x0000); mapIndexes is far larger.
    game.module.mapAllocDataStart = 0;
    game.module.mapIndexes = 5000;
    std::vector<uint16_t> all;
    for (uint32_t i = 0; i < GameData::kMaxScreens; ++i) {
        all.push_back(game.ScreenAddressOf(i));
    }
    SetList(0, 0x8000, all);
    EXPECT_EQ(game.FirstUnusedScreen(), -1);
    EXPECT_EQ(game.ScreenUsage.size(), GameData::kMaxScreens);
}

TEST_F(ScreenUsageTest, ScreenCountCountsTheWordsBeforeTheEndMark) {
    EXPECT_EQ(game.ScreenCount(0), 2u);
    EXPECT_EQ(game.ScreenCount(1), 1u);
    SetList(2, 0x8020, {});
    EXPECT_EQ(game.ScreenCount(2), 0u);
    game.currentRoom = 1;
    game.SelectRoom();
    EXPECT_EQ(game.ScreenCount(), 1u);
    EXPECT_EQ(game.ScreenCount(GameData::kCurrentRoom), 1u);
}

TEST_F(ScreenUsageTest, ListsEndWhereTheImageEnds) {
    // Room 3's list takes the last 10 bytes of the image (bank 7 at 0x8000);
    // the window at 0xC000 maps to a bank past the end. With no end mark
    // before the image ends, the list holds the words inside the image.
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    lists.banks[0] = 7;
    lists.banks[1] = 9;
    lists.SetPointer(game.image, 0xBFF6, 3);
    const uint32_t last = game.image.Size();
    ASSERT_EQ(lists.ToFileOffset(0xBFF6) + 10, last);
    TinyGame::WriteBytes(game, last - 10,
                         {0x00, 0x80, 0x40, 0x80, 0x80, 0x80, 0xC0, 0x80, 0x00, 0x81});
    EXPECT_EQ(game.ScreenCount(3), 5u);
    // Screen usage counts the same words (every Room on this list; its fifth
    // screen lies past the four screens).
    for (uint32_t room = 0; room < 3; ++room) {
        lists.SetPointer(game.image, 0xBFF6, room);
    }
    game.RecomputeScreenUsage();
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{4, 4, 4, 4}));
    // A word of which only the first byte is inside is no word of the list.
    game.image.bytes.pop_back();
    EXPECT_EQ(game.ScreenCount(3), 4u);
}

TEST_F(ScreenUsageTest, ListsWithoutEndMarkCountEveryWordOfEveryRoom) {
    // Damaged lists: banks 1 and 2 (the whole 16-bit space the lists reach)
    // hold no end mark at even addresses, so the lists at even pointers run
    // to the limit of 0x10000 words and go twice round every even address;
    // a few end marks at odd addresses (each also seen 0x8000 away, as bit
    // 15 does not choose the bank) end the lists at odd pointers.
    TinyGame::Configure(game, 7, GameData::kMaxScreens);
    game.module.mapAllocDataStart = 0;
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    uint32_t seed = 12345;
    for (uint32_t a = 0; a < 0x10000; a += 2) {
        seed = seed * 1103515245u + 12345u;
        // Neither byte is 0xFF, so no word at an odd address reads 0xFFFF.
        const auto word = static_cast<uint16_t>((seed >> 16) & 0xFEFE);
        TinyGame::WriteBytes(game, lists.ToFileOffset(static_cast<uint16_t>(a)),
                             {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
    }
    for (const uint16_t end : {0x8101, 0x1001, 0xC0A1}) {
        TinyGame::WriteBytes(game, lists.ToFileOffset(end), {0xFF, 0xFF});
    }
    const uint16_t pointers[] = {0x8000, 0x8002, 0x8000, 0xC124, 0x8001, 0x90F5, 0xC0A3};
    for (uint32_t r = 0; r < 7; ++r) {
        lists.SetPointer(game.image, pointers[r], r);
    }
    EXPECT_EQ(game.ScreenCount(0), 0x10000u);
    EXPECT_EQ(game.ScreenCount(4), (0x8101u - 0x8001u) / 2);
    EXPECT_EQ(game.ScreenCount(6), (0x10101u - 0xC0A3u) / 2);

    // Every Room's list read word by word.
    std::vector<uint32_t> expected(GameData::kMaxScreens, 0);
    for (uint32_t r = 0; r < 7; ++r) {
        const uint32_t words = game.ScreenCount(r);
        for (uint32_t k = 0; k < words; ++k) {
            ++expected[game.ScreenIndexOf(lists.DataWord(game.image, 2 * k, r))];
        }
    }
    game.RecomputeScreenUsage();
    EXPECT_EQ(game.ScreenUsage, expected);
}

}  // namespace
}  // namespace fenmap
