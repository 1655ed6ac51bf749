// Allocate unique data and Delete data.
#include "model/DataAllocation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/model/DataAllocationTestFixture.h"

namespace fenmap {
namespace {

using namespace DataAllocation;
using test::DataAllocationTest;
using test::kMapAllocation;
using test::kMapLayout;
using test::kPalette;
using test::kTileAllocation;
using test::Palette;
using test::Sequence;
using test::TinyGame;

// A new palette takes 32 bytes, so it is made with exactly 32 bytes free and refused with 31 or
// with an unknown count (-1). A refusal must leave the image and the count as they were, skip the
// refresh and show the one message.
TEST_F(DataAllocationTest, AllocatePaletteNeedsTheWholeRecordFree) {
    const std::vector<uint8_t> defaultPalette = {0x0F, 0x30, 0x10, 0x00, 0x0F, 0x30, 0x10, 0x00,
                                                 0x0F, 0x30, 0x10, 0x00, 0x0F, 0x30, 0x10, 0x00,
                                                 0x0F, 0x36, 0x06, 0x0F, 0x0F, 0x20, 0x2A, 0x0F,
                                                 0x0F, 0x36, 0x15, 0x0F, 0x0F, 0x30, 0x21, 0x0F};
    struct Case {
        // With -1 the records are laid out as for 32 free bytes, so the unknown count alone can
        // cause the refusal.
        int32_t freeSpace;
        bool made;
    };
    for (const Case c : {Case{32, true}, Case{31, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.freeSpace);
        // The framework sets the fixture up once per test, so each case rebuilds the game itself.
        // SetUp leaves the messages and the refresh count alone, hence the two resets after it.
        SetUp();
        dialogs.messages.clear();
        refreshes = 0;
        PointerArrayHandler& pal = game.module.pahPal;
        // Room 2's record ends freeSpace bytes before the end of the area.
        const int32_t free = c.freeSpace < 0 ? 32 : c.freeSpace;
        // With 32 bytes free the record starts 64 bytes before dataEdge and ends 32 bytes before
        // it; with 31 it ends one byte later.
        const auto last = static_cast<uint16_t>(pal.dataEdge - free - 32);
        TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x40));
        TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x60));
        TinyGame::SetRecord(game, pal, 2, last, Palette(0x80));
        TinyGame::SetRecord(game, pal, 3, 0x8800, Palette(0x40));
        game.ComputeFreeSpace();
        ASSERT_EQ(pal.FreeSpace, free);
        // This changes the count in the -1 case alone. It must come after ComputeFreeSpace, which
        // would replace the value.
        pal.SetFreeSpace(c.freeSpace);
        Select(1);
        const std::vector<uint8_t> before = game.image.bytes;
        if (!c.made) {
            dialogs.ExpectMessage(
                "Not enough free space. Try \"Delete unused data\" or \"Join identical data\".");
        }

        AllocateUniqueData(game, dialogs, kPalette, Refresh());

        if (c.made) {
            // The new record goes directly behind Room 2's, the last one in use, and takes up the
            // rest of the area.
            EXPECT_EQ(PointerOf(pal, 1), pal.dataEdge - 32);
            EXPECT_EQ(Record(pal, 1, 32), defaultPalette);
            EXPECT_EQ(pal.FreeSpace, 0);
            EXPECT_EQ(Bytes(pal, 0x8820, 32), Palette(0x60));  // the old record stays
            EXPECT_EQ(refreshes, 1);
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ExpectOkBoxes(
                {"Not enough free space. Try \"Delete unused data\" or \"Join identical data\"."});
            EXPECT_EQ(game.image.bytes, before);
            EXPECT_EQ(pal.FreeSpace, c.freeSpace);
            EXPECT_EQ(refreshes, 0);
        }
    }
}

// Pointers are stored low byte first, so screen 0 at 0x8640 becomes 0x40 0x86, followed by the end
// mark 0xFF 0xFF. Room 0's list fills 0x8000 to 0x8005, which puts the new 4-byte list at 0x8006.
TEST_F(DataAllocationTest, AllocateMapAllocationGivesAListOfScreenZeroAlone) {
    game.module.mapAllocDataStart = 0x8640;
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    TinyGame::SetRecord(game, lists, 0, 0x8000, {0x40, 0x86, 0x80, 0x86, 0xFF, 0xFF});
    game.ComputeFreeSpace();
    const int32_t free = lists.FreeSpace;
    Select(1);

    AllocateUniqueData(game, dialogs, kMapAllocation, Refresh());

    EXPECT_EQ(PointerOf(lists, 1), 0x8006);
    EXPECT_EQ(Record(lists, 1, 4), (std::vector<uint8_t>{0x40, 0x86, 0xFF, 0xFF}));
    EXPECT_EQ(game.ScreenCount(1), 1u);
    EXPECT_EQ(kMapAllocation.RecordLength(game, 1), 4u);
    EXPECT_EQ(lists.FreeSpace, free - 4);
    EXPECT_EQ(refreshes, 1);
}

// A new layout is 3 x 1 zero bytes, whatever size the Room had before. The size bytes are written
// after the refresh callback, so the callback still sees the old 5 x 2.
TEST_F(DataAllocationTest, AllocateMapLayoutSetsItsSizeAfterTheRefresh) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 8));
    SetSize(0, 4, 2);
    SetSize(1, 5, 2);  // Room 1 points at 0x0000, below Room 0's record
    game.ComputeFreeSpace();
    // Room 0's 4 x 2 layout is the only data counted: 8 bytes of the 0x400 in the area.
    ASSERT_EQ(layouts.FreeSpace, 0x400 - 8);
    // Leftovers in the free space are overwritten by the new record.
    for (uint16_t k = 0; k < 4; ++k) {
        // Four bytes are marked, 0x8408 to 0x840B, though the record has three. The fourth must
        // keep its 0x77, which shows that nothing is written past the record's end.
        game.image.WriteRomByte(layouts.ToFileOffset(static_cast<uint16_t>(0x8408 + k)), 0x77);
    }
    Select(1);
    std::pair<uint8_t, uint8_t> sizeAtRefresh;
    probe = [&] { sizeAtRefresh = SizeOf(1); };

    AllocateUniqueData(game, dialogs, kMapLayout, Refresh());

    EXPECT_EQ(PointerOf(layouts, 1), 0x8408);
    EXPECT_EQ(Bytes(layouts, 0x8408, 4), (std::vector<uint8_t>{0, 0, 0, 0x77}));
    EXPECT_EQ(sizeAtRefresh, std::make_pair(uint8_t{5}, uint8_t{2}));
    EXPECT_EQ(SizeOf(1), std::make_pair(uint8_t{3}, uint8_t{1}));
    EXPECT_EQ(layouts.FreeSpace, 0x400 - 11);

    // Without room the size stays as it was.
    layouts.SetFreeSpace(2);
    // Two free bytes are one short of the 3 x 1 record. The refusal must skip both the size change
    // and the refresh, so the refresh count stays at 1 from the first allocation.
    Select(2);
    SetSize(2, 6, 1);
    dialogs.ExpectMessage(kNotEnoughSpaceText);
    AllocateUniqueData(game, dialogs, kMapLayout, Refresh());
    EXPECT_EQ(SizeOf(2), std::make_pair(uint8_t{6}, uint8_t{1}));
    EXPECT_EQ(refreshes, 1);
}

// Tile Allocation reloads the tile groups (Clone: the whole pattern memory)
// after the page has been refreshed, and Allocate does so even when it made
// nothing.
TEST_F(DataAllocationTest, TileAllocationReloadsPatternsAfterTheRefresh) {
    struct Case {
        const char* name;
        std::function<void()> run;
        // The marker is -2 because -1 is itself a count, the unknown one.
        int32_t freeSpace;  // -2: as computed
        uint8_t group;      // the tile group Room 0 ends up with
        int refreshes;
    };
    // Room 0 starts on tile group 1, and Room 1's record names group 2. A new record names group
    // 0, a refused one leaves group 1, and each of the other operations brings Room 0 to Room 1's
    // data. A record is 96 bytes, so 95 free bytes are one too few.
    const Case cases[] = {
        {"allocate", [this] { AllocateUniqueData(game, dialogs, kTileAllocation, Refresh()); }, -2,
         0, 1},
        {"allocate without room",
         [this] {
             dialogs.ExpectMessage(kNotEnoughSpaceText);
             AllocateUniqueData(game, dialogs, kTileAllocation, Refresh());
         },
         95, 1, 0},
        {"delete", [this] { DeleteData(game, dialogs, kTileAllocation, Refresh()); }, -2, 2, 1},
        {"set pointer", [this] { SetPointerToRoom(game, dialogs, kTileAllocation, 1, Refresh()); },
         -2, 2, 1},
        {"clone",
         [this] {
             EXPECT_EQ(CloneDataOfRoom(game, dialogs, kTileAllocation, 1, Refresh()), kCloneFull);
         },
         -2, 2, 1},
        {"pointer field",
         [this] { EditPointerField(game, kTileAllocation, false, "8c60", Refresh()); }, -2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        dialogs.messages.clear();
        PointerArrayHandler& allocation = game.module.pahTileLoad;
        // The first 64 entries choose the groups from 0x1000 up: 64 groups of 64 bytes fill 0x1000
        // to 0x1FFF.
        TinyGame::SetRecord(game, allocation, 0, 0x8C00, std::vector<uint8_t>(64, 1));
        TinyGame::SetRecord(game, allocation, 1, 0x8C60, std::vector<uint8_t>(64, 2));
        TinyGame::SetRecord(game, allocation, 2, 0x8C60, {});
        TinyGame::SetRecord(game, allocation, 3, 0x8C60, {});
        // Tile groups 0, 1, 2 of the first background bank, each filled with
        // 0x10 + its number.
        for (uint32_t g = 0; g < 3; ++g) {
            for (uint32_t i = 0; i < 64; ++i) {
                game.image.WriteRomByte(6 * 0x4000 + 64 * g + i + 16,
                                        static_cast<uint8_t>(0x10 + g));
            }
        }
        game.ComputeFreeSpace();
        if (c.freeSpace != -2) {
            allocation.SetFreeSpace(c.freeSpace);
        }
        Select(0);
        ASSERT_EQ(game.PatternMemory[0x1000], 0x11);
        // The patterns are overwritten so that a reload shows even when the group has not changed,
        // as in the case without room. A callback that still finds 0xEE ran before the reload.
        game.PatternMemory.fill(0xEE);
        // This stays empty if the callback does not run, as in the case without room, so it is
        // checked only where a refresh is due.
        std::optional<uint8_t> atRefresh;
        probe = [&] { atRefresh = game.PatternMemory[0x1000]; };

        c.run();

        EXPECT_EQ(refreshes, c.refreshes);
        if (c.refreshes > 0) {
            EXPECT_EQ(atRefresh, uint8_t{0xEE});
        }
        // The first and the last byte of the half are checked, to catch a reload that covers just
        // a part of it.
        EXPECT_EQ(game.PatternMemory[0x1000], 0x10 + c.group);
        EXPECT_EQ(game.PatternMemory[0x1FFF], 0x10 + c.group);
        // Only Clone rebuilds the sprite half as well.
        EXPECT_EQ(game.PatternMemory[0], std::string(c.name) == "clone" ? 0x00 : 0xEE);
    }
}

// Room 2's record is the last one in the area, so no following record can move into its place. The
// Room then needs a new pointer, taken from the next Room in id order whose pointer differs, with
// Room 0 coming after Room 3.
TEST_F(DataAllocationTest, DeleteLastRecordSharesTheNextDifferentRecordGoingRound) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 1, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 2, 0x8840, Palette(0x40));
    TinyGame::SetRecord(game, pal, 3, 0x8840, {});
    game.ComputeFreeSpace();
    ASSERT_EQ(pal.FreeSpace, 0x400 - 0x60);
    Select(2);

    DeleteData(game, dialogs, kPalette, Refresh());

    // Room 3 shares the removed record, so the search goes round to Room 0.
    EXPECT_EQ(PointerOf(pal, 2), 0x8820);
    // Only the current Room gets a new pointer; Room 3 goes on pointing at the removed record's
    // address, which now holds zeros.
    EXPECT_EQ(PointerOf(pal, 3), 0x8840);
    EXPECT_EQ(PointerOf(pal, 0), 0x8820);
    EXPECT_EQ(PointerOf(pal, 1), 0x8800);
    EXPECT_EQ(Bytes(pal, 0x8840, 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(Bytes(pal, 0x8800, 64), [] {
        std::vector<uint8_t> both = Palette(0x00);
        const std::vector<uint8_t> second = Palette(0x20);
        both.insert(both.end(), second.begin(), second.end());
        return both;
    }());
    EXPECT_EQ(pal.FreeSpace, 0x400 - 0x40);
    EXPECT_EQ(refreshes, 1);

    // When every Room shares the last record, the pointer stays.
    SetUp();
    // No Room has a different pointer to offer here. The record is still removed, so the whole
    // 0x400 bytes count as free.
    for (uint32_t r = 0; r < 4; ++r) {
        TinyGame::SetRecord(game, pal, r, 0x8800, Palette(0x00));
    }
    game.ComputeFreeSpace();
    Select(1);
    DeleteData(game, dialogs, kPalette, Refresh());
    for (uint32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(PointerOf(pal, r), 0x8800);
    }
    EXPECT_EQ(pal.FreeSpace, 0x400);
}

// Removing 32 bytes at 0x8800 moves the later records down: Room 1's from 0x8820 to 0x8800 and
// Room 2's from 0x8840 to 0x8820. Rooms 0 and 3 keep their address and so share Room 1's record.
TEST_F(DataAllocationTest, DeleteMiddleRecordSharesTheFollowingOne) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0x00));
    TinyGame::SetRecord(game, pal, 1, 0x8820, Palette(0x20));
    TinyGame::SetRecord(game, pal, 2, 0x8840, Palette(0x40));
    TinyGame::SetRecord(game, pal, 3, 0x8800, {});
    game.ComputeFreeSpace();
    Select(0);

    DeleteData(game, dialogs, kPalette, Refresh());

    EXPECT_EQ(PointerOf(pal, 0), 0x8800);
    EXPECT_EQ(PointerOf(pal, 3), 0x8800);  // shared the removed record
    EXPECT_EQ(PointerOf(pal, 1), 0x8800);
    EXPECT_EQ(PointerOf(pal, 2), 0x8820);
    EXPECT_EQ(Record(pal, 0, 32), Palette(0x20));
    EXPECT_EQ(Record(pal, 2, 32), Palette(0x40));
    // The move leaves 32 bytes over at the old end of the data, and they are cleared.
    EXPECT_EQ(Bytes(pal, 0x8840, 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(refreshes, 1);
}

// Room 1's layout moves from 0x8403 to 0x8400, where Room 0 already points. Room 0's size becomes
// 0 x 0, but not before the callback has seen the old 3 x 1.
TEST_F(DataAllocationTest, DeleteMapLayoutClearsItsSizeAfterTheRefresh) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, {1, 2, 3});
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(10, 8));
    SetSize(0, 3, 1);
    SetSize(1, 4, 2);
    game.ComputeFreeSpace();
    Select(0);
    std::pair<uint8_t, uint8_t> sizeAtRefresh;
    probe = [&] { sizeAtRefresh = SizeOf(0); };

    DeleteData(game, dialogs, kMapLayout, Refresh());

    EXPECT_EQ(sizeAtRefresh, std::make_pair(uint8_t{3}, uint8_t{1}));
    EXPECT_EQ(SizeOf(0), std::make_pair(uint8_t{0}, uint8_t{0}));
    EXPECT_EQ(PointerOf(layouts, 1), 0x8400);
    EXPECT_EQ(Record(layouts, 1, 8), Sequence(10, 8));
    EXPECT_EQ(layouts.FreeSpace, 0x400 - 8);
}

// A removal the handler refuses leaves the Room as it was: no new pointer,
// no cleared size, though the page is refreshed.
TEST_F(DataAllocationTest, DeleteRefusedByTheHandlerChangesNothing) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    struct Case {
        const char* name;
        int32_t freeSpace;
    };
    // 0x400 - 0x06: the used data ends where Room 1's record starts, as if
    // that record lay in the free space.
    for (const Case c :
         {Case{"unknown free space", -1}, Case{"record past the used data", 0x3FA}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 6));
        TinyGame::SetRecord(game, layouts, 1, 0x8406, Sequence(20, 6));
        SetSize(0, 3, 2);
        SetSize(1, 3, 2);
        // The count is set by hand with no ComputeFreeSpace, which would find the true value. With
        // 0x3FA free, the used data is 6 bytes and ends at 0x8406, just where Room 1's record
        // begins.
        layouts.SetFreeSpace(c.freeSpace);
        Select(1);
        const std::vector<uint8_t> before = game.image.bytes;

        DeleteData(game, dialogs, kMapLayout, Refresh());

        // Pointers, size bytes and records all lie in the image, so this one comparison covers
        // them.
        EXPECT_EQ(game.image.bytes, before);
        EXPECT_EQ(layouts.FreeSpace, c.freeSpace);
        EXPECT_EQ(refreshes, 1);
    }
}

}  // namespace
}  // namespace fenmap
