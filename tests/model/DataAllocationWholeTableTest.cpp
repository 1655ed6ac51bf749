// Delete unused data and Join identical data on small tables.
#include "model/DataAllocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/DataAllocationTestFixture.h"

namespace fenmap {
namespace {

using namespace DataAllocation;
using test::DataAllocationTest;
using test::kMapLayout;
using test::kPalette;
using test::kTileAllocation;
using test::Palette;
using test::Sequence;
using test::TinyGame;

TEST_F(DataAllocationTest, DeleteUnusedDataSqueezesTheGapBetweenTwoRecords) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 1, 0x8830, Palette(0x30));
    TinyGame::SetRecord(game, pal, 2, 0x8800, {});
    TinyGame::SetRecord(game, pal, 3, 0x8830, {});
    game.ComputeFreeSpace();
    const int32_t free = pal.FreeSpace;
    dialogs.ExpectMessage("16 (0x10) bytes removed in 1 chunks.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    ExpectOkBoxes({"16 (0x10) bytes removed in 1 chunks."});
    EXPECT_EQ(PointerOf(pal, 1), 0x8820);
    EXPECT_EQ(PointerOf(pal, 3), 0x8820);
    EXPECT_EQ(Record(pal, 1, 32), Palette(0x30));
    EXPECT_EQ(Record(pal, 0, 32), Palette(0x00));
    EXPECT_EQ(pal.FreeSpace, free + 16);
    EXPECT_EQ(Bytes(pal, 0x8840, 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{1}));
}

TEST_F(DataAllocationTest, DeleteUnusedDataReportsEveryChunk) {
    PointerArrayHandler& pal = game.module.pahPal;
    // Room 3's record follows Room 0's directly; then gaps of 20 and 17
    // bytes, the later record being examined after the first removal has
    // moved it.
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 3, 0x8820, Palette(0xC0));
    TinyGame::SetRecord(game, pal, 1, 0x8854, Palette(0x40));
    TinyGame::SetRecord(game, pal, 2, 0x8885, Palette(0x80));
    game.ComputeFreeSpace();
    dialogs.ExpectMessage("37 (0x25) bytes removed in 2 chunks.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(RemovedReport(37, 2), "37 (0x25) bytes removed in 2 chunks.");
    const uint16_t address[4] = {0x8800, 0x8840, 0x8860, 0x8820};
    const uint8_t seed[4] = {0x00, 0x40, 0x80, 0xC0};
    for (uint32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(PointerOf(pal, r), address[r]) << r;
        EXPECT_EQ(Record(pal, r, 32), Palette(seed[r])) << r;
    }
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x80);
}

// Bytes after a record are no gap while another record covers them: the
// short layout lies inside a longer one starting at the same address.
TEST_F(DataAllocationTest, DeleteUnusedDataKeepsBytesOfAnEnclosingRecord) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 6));
    TinyGame::SetRecord(game, layouts, 1, 0x8400, {});
    TinyGame::SetRecord(game, layouts, 2, 0x8406, Sequence(0x40, 3));
    SetSize(0, 3, 1);
    SetSize(1, 3, 2);
    SetSize(2, 3, 1);
    game.ComputeFreeSpace();
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage("No unused data found between normal data.");

    DeleteUnusedData(game, dialogs, kMapLayout, Refresh());

    ExpectOkBoxes({"No unused data found between normal data."});
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(refreshes, 1);
}

// A record that starts inside another and runs on past its end covers the
// bytes after it too; only the bytes after the overlapping record are a gap.
TEST_F(DataAllocationTest, DeleteUnusedDataKeepsBytesOfAnOverlappingRecord) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Sequence(0, 0x30));
    TinyGame::SetRecord(game, pal, 1, 0x8810, {});
    TinyGame::SetRecord(game, pal, 2, 0x8840, Palette(0x80));
    TinyGame::SetRecord(game, pal, 3, 0x8840, {});
    game.ComputeFreeSpace();
    dialogs.ExpectMessage("16 (0x10) bytes removed in 1 chunks.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(Record(pal, 0, 32), Sequence(0, 32));
    EXPECT_EQ(Record(pal, 1, 32), Sequence(0x10, 32));
    EXPECT_EQ(PointerOf(pal, 2), 0x8830);
    EXPECT_EQ(Record(pal, 2, 32), Palette(0x80));
}

// A gap that the handler will not remove (here the next record lies past the
// used data) is neither removed nor counted.
TEST_F(DataAllocationTest, DeleteUnusedDataCountsOnlyRemovedBytes) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 2, 0x8860, Palette(0x60));
    TinyGame::SetRecord(game, pal, 3, 0x8800, {});
    pal.SetFreeSpace(0x400 - 0x40);
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage("No unused data found between normal data.");

    DeleteUnusedData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x40);
}

TEST_F(DataAllocationTest, JoinEqualPalettesToTheLowestRoom) {
    Configure(8);
    PointerArrayHandler& pal = game.module.pahPal;
    // Records packed from 0x8800 in Room order; Rooms 1, 4 and 6 are equal,
    // Room 2 already shares Room 1's record and Room 7 shares Room 6's.
    const uint16_t address[8] = {0x8800, 0x8820, 0x8820, 0x8840, 0x8860, 0x8880, 0x88A0, 0x88A0};
    const uint8_t seed[8] = {0x00, 0x20, 0x20, 0x40, 0x20, 0x80, 0x20, 0x20};
    for (uint32_t r = 0; r < 8; ++r) {
        TinyGame::SetRecord(game, pal, r, address[r], Palette(seed[r]));
    }
    game.ComputeFreeSpace();
    ASSERT_EQ(pal.FreeSpace, 0x400 - 0xC0);
    const std::string first =
        "Room \"Room 1\" and Room \"Room 4\" had identical data and has been joined to use the "
        "same data.";
    const std::string second =
        "Room \"Room 1\" and Room \"Room 6\" had identical data and has been joined to use the "
        "same data.";
    dialogs.ExpectMessage(first);
    dialogs.ExpectMessage(second);

    JoinIdenticalData(game, dialogs, kPalette, Refresh());

    ExpectOkBoxes({first, second});
    EXPECT_EQ(JoinMessage(game, 1, 4), first);
    for (uint32_t r : {1u, 2u, 4u, 6u, 7u}) {
        EXPECT_EQ(PointerOf(pal, r), 0x8820) << r;
    }
    EXPECT_EQ(PointerOf(pal, 0), 0x8800);
    EXPECT_EQ(PointerOf(pal, 3), 0x8840);
    EXPECT_EQ(PointerOf(pal, 5), 0x8860);
    for (uint32_t r = 0; r < 8; ++r) {
        EXPECT_EQ(Record(pal, r, 32), Palette(seed[r])) << r;
    }
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x80);
    EXPECT_EQ(Bytes(pal, 0x8880, 64), std::vector<uint8_t>(64, 0));
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{2}));
}

TEST_F(DataAllocationTest, JoinReportsWhenNothingIsEqual) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 2, 0x8800, {});  // equal, but already shared
    TinyGame::SetRecord(game, pal, 3, 0x8840, Palette(0x21));
    game.ComputeFreeSpace();
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage("Found no identical Rooms with different pointers.");

    JoinIdenticalData(game, dialogs, kPalette, Refresh());

    ExpectOkBoxes({"Found no identical Rooms with different pointers."});
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(refreshes, 1);
}

// When j's bytes cannot be removed (other records still cover some of them,
// or the handler refuses), the Rooms are joined by their pointers alone and
// every record keeps its contents.
TEST_F(DataAllocationTest, JoinWithoutRemovalKeepsEveryRecord) {
    struct Case {
        const char* name;
        uint16_t second;  // Room 1's all-zero record
        bool unknownFreeSpace;
    };
    const Case cases[] = {
        {"overlapping records", 0x8C10, false},
        {"unknown free space", 0x8C60, true},
    };
    PointerArrayHandler& allocation = game.module.pahTileLoad;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        TinyGame::SetRecord(game, allocation, 0, 0x8C00, std::vector<uint8_t>(96, 0));
        TinyGame::SetRecord(game, allocation, 1, c.second, std::vector<uint8_t>(96, 0));
        // Room 2's record follows Room 1's.
        const auto third = static_cast<uint16_t>(c.second + 96);
        TinyGame::SetRecord(game, allocation, 2, third, Sequence(1, 96));
        TinyGame::SetRecord(game, allocation, 3, third, {});
        game.ComputeFreeSpace();
        if (c.unknownFreeSpace) {
            allocation.SetFreeSpace(-1);
        }
        const int32_t free = allocation.FreeSpace;
        dialogs.ExpectMessage(JoinMessage(game, 0, 1));

        JoinIdenticalData(game, dialogs, kTileAllocation, Refresh());

        EXPECT_EQ(PointerOf(allocation, 1), 0x8C00);
        EXPECT_EQ(Record(allocation, 0, 96), std::vector<uint8_t>(96, 0));
        EXPECT_EQ(PointerOf(allocation, 2), third);
        EXPECT_EQ(Record(allocation, 2, 96), Sequence(1, 96));
        EXPECT_EQ(allocation.FreeSpace, free);
    }
}

}  // namespace
}  // namespace fenmap
