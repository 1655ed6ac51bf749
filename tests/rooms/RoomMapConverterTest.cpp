/*
 * Tests the way from a Room's stored map data to an editable view and back. BuildRoomMapView
 * expands the layout and the listed screens into single cells, ConvertRoomMapView gathers those
 * cells into Tile32 blocks and block numbers again, and WriteTile32Conversion puts both into the
 * image. Rooms that use the same block set matter throughout, since rewriting the set renumbers
 * the blocks their screens name. SetUp gives each test six Rooms with Room 1 current; a test then
 * stores its set, lists and screens before it builds a view, because the view is filled from the
 * image at that moment.
 */
#include "rooms/RoomMapConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "rooms/MapAllocationList.h"
#include "rooms/RoomTestTools.h"
#include "support/TestImage.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using RoomMapConverter::BuildRoomMapView;
using RoomMapConverter::ConvertRoomMapView;
using RoomMapConverter::WriteTile32Conversion;
using test::ScreenAt;
using test::TinyGame;

constexpr uint16_t kOwnSet = TinyGame::kTile32Data;
// The sets lie 2048 bytes apart, so the 1024 bytes that the write test examines at kOwnSet end
// before this one begins.
constexpr uint16_t kOtherSet = TinyGame::kTile32Data + 0x800;

// The pointer must lead to at least kScreenBytes readable bytes; the result is a copy that no
// longer depends on the conversion.
std::vector<uint8_t> Bytes(const uint8_t* first) {
    return std::vector<uint8_t>(first, first + Tile32Conversion::kScreenBytes);
}

// Room 1 is the current Room; the other Rooms of six are set up per test.
class RoomMapConverterTest : public ::testing::Test {
  protected:
    // Each Room starts on kOtherSet with an empty list at its own address, 0x8310 for Room 1. The
    // other Rooms therefore bring no screens into a view until a test gives them a list and the
    // current Room's set.
    void SetUp() override {
        TinyGame::Configure(game, 6);
        for (uint32_t r = 0; r < 6; ++r) {
            game.module.pahTile32.SetPointer(game.image, kOtherSet, r);
            test::SetList(game, r, static_cast<uint16_t>(0x8300 + 0x10 * r), {});
        }
        test::MakeCurrent(game, 1);
        test::SetLayout(game, 1, 0x8400, 4, 1, {0, 0, 0, 0});
    }

    // Ten blocks of different tiles, sub-palettes and physics.
    static std::vector<Tile32Block> TenBlocks() {
        // Quarter j of block i has tile 16 * i + 4 * j: block 2, quarter 1 is tile 36 with palette
        // 3 and physics 7. Tiles four apart put each of the 40 quarters into its own group tile >>
        // 2, so each one can be told from the others in a FirstSeenTable.
        std::vector<Tile32Block> blocks;
        for (uint32_t i = 0; i < 10; ++i) {
            auto q = [i](uint32_t j) {
                return TSA{static_cast<uint8_t>(16 * i + 4 * j), static_cast<uint8_t>((i + j) % 4),
                           static_cast<uint8_t>((3 * i + j) % 16)};
            };
            blocks.push_back(test::MakeBlock(q(0), q(1), q(2), q(3)));
        }
        return blocks;
    }

    // Byte i holds i * step modulo blocks, so every number names an existing block: with step 3
    // and 10 blocks, byte 9 is 27 % 10 = 7. The block count must not be zero.
    static std::vector<uint8_t> ScreenOf(uint32_t step, uint32_t blocks) {
        std::vector<uint8_t> bytes(64);
        for (uint32_t i = 0; i < 64; ++i) {
            bytes[i] = static_cast<uint8_t>(i * step % blocks);
        }
        return bytes;
    }

    GameData game;
};

TEST_F(RoomMapConverterTest, BuildCopiesTheLayoutAndExpandsTheScreensInListOrder) {
    // Each stored row is four bytes wide, and its first and last byte, the 9s, are not part of the
    // view. What remains is 1, 0 and 2, 1.
    test::SetLayout(game, 1, 0x8400, 4, 2, {9, 1, 0, 9, 9, 2, 1, 9});
    // The addresses are deliberately out of order, so a view that sorted its screens would fail.
    test::SetList(game, 1, 0x8010, {ScreenAt(4), ScreenAt(7), ScreenAt(2)});
    const std::vector<Tile32Block> blocks = TenBlocks();
    test::SetTile32Set(game, 1, kOwnSet, blocks);
    // Block number 200 lies behind the set, at byte 1400 of the record area.
    const uint8_t behind[7] = {0x33, 0x34, 0x35, 0x36, 0x1B, 0x5A, 0xC3};
    for (uint32_t b = 0; b < 7; ++b) {
        game.image.WriteRomByte(game.module.pahTile32.ToFileOffset(kOwnSet + 1400 + b), behind[b]);
    }
    const std::vector<uint8_t> screens[3] = {ScreenOf(1, 10), ScreenOf(3, 10), ScreenOf(7, 10)};
    std::vector<uint8_t> second = screens[1];
    // Byte 9 is block row 1, column 1, so block 200 shows in cells y 2 to 3, x 2 to 3 of the
    // second screen.
    second[9] = 200;
    TinyGame::SetScreen(game, ScreenAt(4), screens[0]);
    TinyGame::SetScreen(game, ScreenAt(7), second);
    TinyGame::SetScreen(game, ScreenAt(2), screens[2]);

    FirstSeenTable table;
    // A leftover entry that the build has to clear. The highest tile in use is 156, in group 39,
    // so group 63 must end up unseen.
    table.entries[63] = {3, 3, true};
    RoomMapView view;
    BuildRoomMapView(game, view, &table);

    ASSERT_TRUE(view.valid);
    EXPECT_EQ(view.rows, 2u);
    EXPECT_EQ(view.columns, 2u);
    EXPECT_EQ(view.layout, (std::vector<uint8_t>{1, 0, 2, 1}));
    ASSERT_EQ(view.ScreenCount(), 3u);
    EXPECT_EQ(view.ExtraCount(), 0u);
    EXPECT_TRUE(view.sharingRooms.empty());

    const uint16_t addresses[3] = {ScreenAt(4), ScreenAt(7), ScreenAt(2)};
    FirstSeenTable expectedTable;
    for (uint32_t k = 0; k < 3; ++k) {
        const std::vector<uint8_t>& bytes = k == 1 ? second : screens[k];
        EXPECT_EQ(view.ScreenAddress(k), addresses[k]);
        // A screen has 15 rows of cells but 8 rows of blocks, so the last block row shows only its
        // top half.
        for (uint32_t y = 0; y < 15; ++y) {
            for (uint32_t x = 0; x < 16; ++x) {
                // Each block covers 2 x 2 cells, and a screen has 8 blocks to a row: cell y 5, x 6
                // reads byte 3 + 8 * 2 = 19.
                const uint8_t number = bytes[x / 2 + 8 * (y / 2)];
                const Tile32Block block =
                    number < 10 ? blocks[number] : Tile32Block::FromBytes(behind);
                const TSA expected = block.At(y % 2, x % 2);
                ASSERT_EQ(view.Screen(k).At(y, x), expected) << k << ": " << y << "," << x;
                FirstSeenTable::Entry& entry = expectedTable.entries[expected.tile >> 2];
                // Only the first cell of a group sets its palette and physics. The result thus
                // depends on the order of the walk: screens in list order, then rows, then
                // columns.
                if (!entry.seen) {
                    entry = {expected.palette, expected.physics, true};
                }
            }
        }
    }
    for (uint32_t g = 0; g < 64; ++g) {
        EXPECT_EQ(table.entries[g].seen, expectedTable.entries[g].seen) << g;
        EXPECT_EQ(table.entries[g].palette, expectedTable.entries[g].palette) << g;
        EXPECT_EQ(table.entries[g].physics, expectedTable.entries[g].physics) << g;
    }
    // The block behind the set was read: group 0x33 >> 2 first seen there.
    EXPECT_TRUE(table.entries[0x33 >> 2].seen);
}

TEST_F(RoomMapConverterTest, ValidityAndColumnsFollowTheStoredWidthAndHeight) {
    struct Case {
        uint8_t storedWidth;
        uint8_t height;
        bool valid;
        uint32_t columns;
    };
    // A layout is valid when neither stored size is zero. The view has two columns fewer than the
    // stored width but never less than none: widths 1 and 2 give 0 columns, width 3 gives 1.
    const Case cases[] = {{0, 0, false, 0}, {0, 3, false, 0}, {5, 0, false, 0},
                          {1, 2, true, 0},  {2, 3, true, 0},  {3, 1, true, 1}};
    test::SetList(game, 1, 0x8010, {ScreenAt(0)});
    for (const Case& c : cases) {
        test::SetLayout(game, 1, 0x8400, c.storedWidth, c.height, std::vector<uint8_t>(16, 0));
        RoomMapView view;
        BuildRoomMapView(game, view, nullptr);
        EXPECT_EQ(view.valid, c.valid) << int{c.storedWidth} << " x " << int{c.height};
        if (c.valid) {
            EXPECT_EQ(view.rows, c.height);
            EXPECT_EQ(view.columns, c.columns);
            EXPECT_EQ(view.layout.size(), c.columns * c.height);
            // The list is read even when there are no columns, so a valid view can have an empty
            // layout and still hold a screen.
            EXPECT_EQ(view.ScreenCount(), 1u);
        } else {
            EXPECT_EQ(view.ScreenCount(), 0u);
        }
    }
}

TEST_F(RoomMapConverterTest, SharingRoomsUseTheSameSetWithAnotherList) {
    test::SetTile32Set(game, 1, kOwnSet, TenBlocks());
    test::SetList(game, 1, 0x8010, {ScreenAt(1)});
    // Room 0 and 4 share the set with lists of their own; Room 2 shares set
    // and list (adds nothing); Rooms 3 and 5 use another set.
    for (uint32_t r : {0u, 2u, 4u}) {
        game.module.pahTile32.SetPointer(game.image, kOwnSet, r);
    }
    test::SetList(game, 0, 0x8040, {ScreenAt(5), ScreenAt(6)});
    // Room 2 gets the address of Room 1's own list, so its screens are already in the view and it
    // must not be named as a sharing Room.
    game.module.pahMapAlloc.SetPointer(game.image, 0x8010, 2);
    test::SetList(game, 3, 0x8060, {ScreenAt(9)});
    test::SetList(game, 4, 0x8080, {ScreenAt(8)});
    for (uint32_t i : {1u, 5u, 6u, 8u}) {
        TinyGame::SetScreen(game, ScreenAt(i), ScreenOf(i, 10));
    }

    RoomMapView view;
    BuildRoomMapView(game, view, nullptr);
    ASSERT_TRUE(view.valid);
    EXPECT_EQ(view.sharingRooms, (std::vector<uint8_t>{0, 4}));
    // Extras come in Room order and then list order: two from Room 0 and one from Room 4, which
    // makes Room 4's screen number 2. Room 3's screen stays out because its set differs.
    ASSERT_EQ(view.ExtraCount(), 3u);
    EXPECT_EQ(view.ExtraAddresses(),
              (std::vector<uint16_t>{ScreenAt(5), ScreenAt(6), ScreenAt(8)}));
    ExpandedScreen expected;
    RoomMapConverter::ExpandScreen(game, ScreenAt(8), expected, nullptr);
    EXPECT_EQ(view.ExtraScreen(2).tiles, expected.tiles);
    EXPECT_EQ(view.ExtraScreen(2).palettes, expected.palettes);
    EXPECT_EQ(view.ExtraScreen(2).physics, expected.physics);

    Tile32Conversion conversion;
    // The write is given only the game and the conversion, so the addresses of the extra screens
    // have to travel inside the conversion.
    ConvertRoomMapView(view, conversion);
    EXPECT_EQ(conversion.extraCount, 3u);
    EXPECT_EQ(conversion.extraAddresses, view.ExtraAddresses());
}

TEST_F(RoomMapConverterTest, WriteStoresAllBlocksAndTheScreensAtTheirListEntries) {
    // No blocks, only the fill byte 0xEE, so that any byte the write leaves alone can be
    // recognised afterwards.
    test::SetTile32Set(game, 1, kOwnSet, {}, 0xEE);
    test::SetList(game, 1, 0x8010, {ScreenAt(1), ScreenAt(2)});
    game.module.pahTile32.SetPointer(game.image, kOwnSet, 3);
    test::SetList(game, 3, 0x8040, {ScreenAt(3)});
    RoomMapView view;
    BuildRoomMapView(game, view, nullptr);
    view.Screen(0).Set(0, 0, {0x10, 1, 2});
    view.Screen(1).Set(5, 5, {0x20, 2, 3});
    view.ExtraScreen(0).Set(14, 15, {0x30, 3, 4});
    Tile32Conversion conversion;
    ConvertRoomMapView(view, conversion);
    // One block shared by all untouched cells, and one for each of the three edited cells.
    ASSERT_EQ(conversion.count, 4u);

    // The second entry now names another screen: that one is written.
    MapAllocationList::SetEntry(game, 1, ScreenAt(5));
    const std::vector<uint8_t> untouched = test::ReadScreenBytes(game, ScreenAt(2));
    WriteTile32Conversion(game, conversion);

    const std::vector<uint8_t> set = test::ReadSetBytes(game, 1, 0, 1024);
    // The set has room for 146 records of 7 bytes, 1022 in all. The write covers every record and
    // stores zeros in those from count onwards, so no old block survives behind the new ones.
    for (uint32_t i = 0; i < 146; ++i) {
        const std::vector<uint8_t> stored(set.begin() + 7 * i, set.begin() + 7 * i + 7);
        const auto expected = conversion.blocks[i].ToBytes();
        EXPECT_EQ(stored, std::vector<uint8_t>(expected.begin(), expected.end())) << i;
        if (i >= conversion.count) {
            EXPECT_EQ(stored, std::vector<uint8_t>(7, 0)) << i;
        }
    }
    // The two bytes after the last record belong to no block and must keep their fill.
    EXPECT_EQ(set[1022], 0xEE);
    EXPECT_EQ(set[1023], 0xEE);
    EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(1)), Bytes(conversion.Screen(0)));
    // A listed screen goes to the address its list entry holds at the time of the write, not to
    // the one it was read from.
    EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(5)), Bytes(conversion.Screen(1)));
    EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(2)), untouched);
    EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(3)), Bytes(conversion.Extra(0)));
}

TEST_F(RoomMapConverterTest, WriteSkipsPositionsPastTheListsEndAndInvalidConversions) {
    test::SetTile32Set(game, 1, kOwnSet, TenBlocks());
    test::SetList(game, 1, 0x8010, {ScreenAt(1), ScreenAt(2)});
    RoomMapView view;
    BuildRoomMapView(game, view, nullptr);
    view.Screen(1).Set(0, 0, {0x44, 1, 1});
    Tile32Conversion conversion;
    ConvertRoomMapView(view, conversion);
    // Shortens the list to one entry while the conversion still holds two screens. The second has
    // no place to go and must be skipped; otherwise the end mark would be used as a screen
    // address.
    MapAllocationList::SetEntry(game, 1, MapAllocationList::kEndMark);
    const std::vector<uint8_t> endMarkScreen = test::ReadScreenBytes(game, 0xFFFF);
    WriteTile32Conversion(game, conversion);
    EXPECT_EQ(test::ReadScreenBytes(game, 0xFFFF), endMarkScreen);
    EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(1)), Bytes(conversion.Screen(0)));

    const std::vector<uint8_t> before = game.image.bytes;
    // A conversion that was never filled must change nothing. As a write also zeroes unused
    // records, accepting this one would wipe the Room's set.
    WriteTile32Conversion(game, Tile32Conversion{});
    EXPECT_EQ(game.image.bytes, before);
}

TEST_F(RoomMapConverterTest, AnUneditedRoomIsWrittenBackUnchanged) {
    // A set in the order the conversion finds its blocks, every block
    // distinct; the blocks first met in block row 7 have their bottom half
    // equal to their top half.
    std::vector<Tile32Block> blocks;
    // Tile numbers stay within a byte for all 72 blocks: i + 180 reaches 251 and i * 3 reaches
    // 213. The top left tile is i itself, which keeps the blocks distinct.
    for (uint32_t i = 0; i < 72; ++i) {
        const TSA topLeft{static_cast<uint8_t>(i), static_cast<uint8_t>(i % 4),
                          static_cast<uint8_t>(i % 16)};
        const TSA topRight{static_cast<uint8_t>(i + 100), static_cast<uint8_t>((i + 1) % 4),
                           static_cast<uint8_t>((i + 3) % 16)};
        // Blocks 56 to 63 fill the last block row, whose lower half is not on the screen. Only the
        // top half can be read back, so the bottom must equal it for the set to come out the same.
        const bool rowSeven = i >= 56 && i < 64;
        const TSA bottomLeft =
            rowSeven ? topLeft
                     : TSA{static_cast<uint8_t>(i + 180), static_cast<uint8_t>((i + 2) % 4),
                           static_cast<uint8_t>((i + 5) % 16)};
        const TSA bottomRight =
            rowSeven ? topRight
                     : TSA{static_cast<uint8_t>(i * 3), static_cast<uint8_t>((i + 3) % 4),
                           static_cast<uint8_t>((i + 7) % 16)};
        blocks.push_back(test::MakeBlock(topLeft, topRight, bottomLeft, bottomRight));
    }
    // The fill is zero because the write stores zeros in unused records; another fill would make
    // the images differ.
    test::SetTile32Set(game, 1, kOwnSet, blocks, 0);
    std::vector<uint8_t> first(64), second(64);
    for (uint32_t i = 0; i < 64; ++i) {
        first[i] = static_cast<uint8_t>(i);
        const uint32_t r = i / 8, c = i % 8;
        // The first row brings in the new blocks 64 to 71 in order. The middle rows reuse blocks
        // below 56, and the last row only blocks 56 to 63, as any other block would lose its
        // hidden lower half there. Byte 8 becomes 40, byte 60 becomes 63.
        second[i] = static_cast<uint8_t>(r == 0   ? 64 + c
                                         : r == 7 ? 56 + (c + 3) % 8
                                                  : (5 * i) % 56);
    }
    TinyGame::SetScreen(game, ScreenAt(3), first);
    TinyGame::SetScreen(game, ScreenAt(4), second);
    // Naming the first screen twice must add no blocks and not disturb the numbering.
    test::SetList(game, 1, 0x8010, {ScreenAt(3), ScreenAt(4), ScreenAt(3)});
    const std::vector<uint8_t> before = game.image.bytes;

    RoomMapView view;
    BuildRoomMapView(game, view, nullptr);
    Tile32Conversion conversion;
    ConvertRoomMapView(view, conversion);
    // 64 blocks from the first screen and 8 new ones from the second.
    EXPECT_EQ(conversion.count, 72u);
    EXPECT_EQ(conversion.overflow, 0u);
    WriteTile32Conversion(game, conversion);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole image.
    EXPECT_TRUE(game.image.bytes == before);
}

TEST_F(RoomMapConverterTest, AScreenNamedTwiceIsOneScreenAndEveryEditIsWritten) {
    // Room 1 lists S0, S1, S0; Room 2 shares the set and lists S1, S2.
    test::SetTile32Set(game, 1, kOwnSet, TenBlocks());
    test::SetList(game, 1, 0x8010, {ScreenAt(0), ScreenAt(1), ScreenAt(0)});
    game.module.pahTile32.SetPointer(game.image, kOwnSet, 2);
    test::SetList(game, 2, 0x8040, {ScreenAt(1), ScreenAt(2)});
    for (uint32_t i = 0; i < 3; ++i) {
        TinyGame::SetScreen(game, ScreenAt(i), ScreenOf(i + 1, 10));
    }
    struct Case {
        const char* name;
        bool extra;
        uint32_t position;
        uint16_t address;
    };
    // Position counts within the Room's own list or, with extra set, within the extra screens. S1
    // appears in both, as position 1 and as extra 0, and must be the same screen either way.
    const Case cases[] = {{"first of two positions", false, 0, ScreenAt(0)},
                          {"second of two positions", false, 2, ScreenAt(0)},
                          {"also a sharing Room's screen", false, 1, ScreenAt(1)},
                          {"through the sharing Room", true, 0, ScreenAt(1)},
                          {"only the sharing Room's", true, 1, ScreenAt(2)}};
    // Tile 0xF0 occurs in none of the ten blocks, so a cell equal to edit can only come from the
    // edit.
    const TSA edit{0xF0, 2, 9};
    for (const Case& c : cases) {
        RoomMapView view;
        BuildRoomMapView(game, view, nullptr);
        ASSERT_EQ(view.ScreenCount(), 3u);
        ASSERT_EQ(view.ExtraCount(), 2u);
        // Five positions, but only S0, S1 and S2 behind them.
        EXPECT_EQ(view.DistinctScreenCount(), 3u);
        EXPECT_TRUE(view.SameScreen(0, 2));
        EXPECT_FALSE(view.SameScreen(0, 1));
        ExpandedScreen& screen = c.extra ? view.ExtraScreen(c.position) : view.Screen(c.position);
        screen.Set(9, 3, edit);
        // Every position of the same screen shows the edit at once.
        EXPECT_EQ(view.Screen(0).At(9, 3) == edit, c.address == ScreenAt(0)) << c.name;
        EXPECT_EQ(view.Screen(2).At(9, 3) == edit, c.address == ScreenAt(0)) << c.name;
        EXPECT_EQ(view.ExtraScreen(0).At(9, 3) == edit, c.address == ScreenAt(1)) << c.name;

        Tile32Conversion conversion;
        ConvertRoomMapView(view, conversion);
        WriteTile32Conversion(game, conversion);
        ExpandedScreen written;
        // Expanded again from the image and not taken from the view, so the edit must have gone
        // through both the block set and the screen bytes.
        RoomMapConverter::ExpandScreen(game, c.address, written, nullptr);
        EXPECT_EQ(written.At(9, 3), edit) << c.name;
        // Undo for the next case.
        ExpandedScreen& again = c.extra ? view.ExtraScreen(c.position) : view.Screen(c.position);
        // Stores a plain cell, not the original one; the next case only needs the edit to be gone.
        // Otherwise S0 would still show it while the third case edits S1, and the checks on
        // positions 0 and 2 would fail.
        again.Set(9, 3, {0, 0, 0});
        ConvertRoomMapView(view, conversion);
        WriteTile32Conversion(game, conversion);
    }
}

}  // namespace
}  // namespace fenmap
