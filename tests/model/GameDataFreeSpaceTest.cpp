#include "model/GameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/TinyGame.h"
#include "tests/model/GameDataTest.h"

namespace fenmap {
namespace {

using test::GameDataTest;
using test::TinyGame;

TEST_F(GameDataTest, MapAllocationFreeSpaceCountsWordsUpToTheWordFFFF) {
    GameModule& m = game.module;
    // Nothing written yet: no list has an end mark anywhere in the 64 KB its
    // pointer reaches, so 0x10000 words are looked at and the record runs far
    // past the data area.
    m.pahMapAlloc.SetPointer(game.image, 0x8200, 3);
    EXPECT_EQ(game.ScreenCount(3), 0x10000u);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahMapAlloc.FreeSpace, 0x8400 - (0x8200 + 2 * 0x10000 + 2));

    // Words 0xFF00, 0x80FF, then 0xFFFF: the bytes FF FF at offset 1 are not a
    // word of the list, so the list is 2 words plus its end mark.
    TinyGame::SetRecord(game, m.pahMapAlloc, 1, 0x8100, {0x00, 0xFF, 0xFF, 0x80, 0xFF, 0xFF});
    TinyGame::SetRecord(game, m.pahMapAlloc, 0, 0x8000, {0x00, 0x80, 0xFF, 0xFF});
    // Rooms 2 and 3 share Room 1's list.
    m.pahMapAlloc.SetPointer(game.image, 0x8100, 2);
    m.pahMapAlloc.SetPointer(game.image, 0x8100, 3);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahMapAlloc.FreeSpace, 0x8400 - (0x8100 + 6));
}

TEST_F(GameDataTest, MapLayoutFreeSpaceUsesOnlyEntriesWiderThanTwoAndAtLeastOneRowHigh) {
    GameModule& m = game.module;
    struct Entry {
        uint16_t pointer;
        uint8_t w;
        uint8_t h;
    };
    struct Case {
        const char* what;
        Entry entries[4];
        int32_t freeSpace;
    };
    const Case cases[] = {
        {"W = 2 and H = 0 at the highest pointers are skipped",
         {{0x8400, 4, 2}, {0x8600, 2, 5}, {0x8700, 5, 0}, {0x8480, 3, 1}},
         0x8800 - (0x8480 + 3)},
        {"equal highest pointers: the lowest entry's W and H count",
         {{0x8500, 3, 2}, {0x8400, 4, 4}, {0x8500, 8, 4}, {0x8500, 7, 7}},
         0x8800 - (0x8500 + 6)},
        {"the lowest entry at the highest pointer does not take part",
         {{0x8500, 2, 9}, {0x8400, 4, 4}, {0x8500, 8, 4}, {0x8500, 7, 7}},
         0x8800 - (0x8500 + 32)},
        {"no entry takes part",
         {{0x8400, 2, 4}, {0x8500, 0, 3}, {0x8600, 9, 0}, {0x8700, 1, 1}},
         -1},
    };
    for (const Case& c : cases) {
        for (uint32_t r = 0; r < 4; ++r) {
            m.pahMapLayout.SetPointer(game.image, c.entries[r].pointer, r);
            SetLayoutSize(r, c.entries[r].w, c.entries[r].h);
        }
        game.ComputeFreeSpace();
        EXPECT_EQ(m.pahMapLayout.FreeSpace, c.freeSpace) << c.what;
    }
}

TEST_F(GameDataTest, FixedSizeRecordsEndAfterTheirSizeAtTheHighestPointer) {
    GameModule& m = game.module;
    // Palettes: Rooms 1 and 3 share the highest record, Room 2 keeps the
    // pointer 0x0000 (pointers compare as unsigned numbers).
    m.pahPal.SetPointer(game.image, 0x8800, 0);
    m.pahPal.SetPointer(game.image, 0x8840, 1);
    m.pahPal.SetPointer(game.image, 0x8840, 3);
    m.pahTileLoad.SetPointer(game.image, 0x8C00, 0);
    m.pahTileLoad.SetPointer(game.image, 0x8CC0, 2);
    m.pahTile32.SetPointer(game.image, 0x8800, 1);
    m.pahTile32.SetPointer(game.image, 0x8400, 3);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahPal.FreeSpace, 0x8C00 - (0x8840 + 32));
    EXPECT_EQ(m.pahTileLoad.FreeSpace, 0x9400 - (0x8CC0 + 96));
    EXPECT_EQ(m.pahTile32.FreeSpace, 0xA000 - (0x8800 + 1024));

    // A record reaching past the data edge leaves a negative count.
    m.pahPal.SetPointer(game.image, 0x8BF0, 2);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahPal.FreeSpace, -16);
}

TEST_F(GameDataTest, UnitListEndsAfterTheRecordThatBeginsWithFF) {
    GameModule& m = game.module;
    // Three units whose later bytes hold 0xFF, then the end mark: 16 bytes.
    const std::vector<uint8_t> threeUnits = {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x10, 0xFF,
                                             0x00, 0x00, 0x03, 0x20, 0x30, 0xFF, 0xFF, 0xFF};
    TinyGame::SetRecord(game, m.pahUnit, 0, 0x9500, threeUnits);
    TinyGame::SetRecord(game, m.pahUnit, 1, 0x9400, {0xFF});
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahUnit.FreeSpace, 0x9800 - (0x9500 + 16));

    // The empty list at the highest pointer ends one byte after its start.
    TinyGame::SetRecord(game, m.pahUnit, 2, 0x9600, {0xFF});
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahUnit.FreeSpace, 0x9800 - (0x9600 + 1));
}

TEST_F(GameDataTest, VramListExtentRunsToTheFirstFFAndCountsTheTwoExtraEntries) {
    GameModule& m = game.module;
    TinyGame::SetRecord(game, m.pahTileLoadType2, 0, 0x9800, {0x01, 0xFF});
    // Entry rooms + 1 (5) holds the highest list; 0x80 does not end it.
    TinyGame::SetRecord(game, m.pahTileLoadType2, 5, 0x9900, {0x03, 0x80, 0x07, 0xFF});
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahTileLoadType2.FreeSpace, 0x9C00 - (0x9900 + 4));

    // No 0xFF in the first 4096 bytes (bank 1 is zero from 0x9B00 on): the
    // record is taken as 4097 bytes long.
    m.pahTileLoadType2.SetPointer(game.image, 0x9B00, 4);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahTileLoadType2.FreeSpace, 0x9C00 - (0x9B00 + 4097));
}

TEST_F(GameDataTest, NoRoomsLeaveTheFreeSpaceUnknown) {
    game.module.rooms = 0;
    game.ComputeFreeSpace();
    GameModule& m = game.module;
    for (PointerArrayHandler* h :
         {&m.pahMapAlloc, &m.pahMapLayout, &m.pahPal, &m.pahUnit, &m.pahTileLoad, &m.pahTile32}) {
        EXPECT_EQ(h->FreeSpace, -1);
    }
    // The VRAM load lists have two entries beyond the Rooms.
    EXPECT_NE(m.pahTileLoadType2.FreeSpace, -1);
}

}  // namespace
}  // namespace fenmap
