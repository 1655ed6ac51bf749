/*
 * Checks the readers for Map Allocation lists, map layouts and palettes against records written
 * into a small game. Tests place bytes at chosen addresses, then build a reader over the game and
 * compare what it reports. A reader made with a Room number uses that Room; without one it uses
 * the current Room, which tests set through MakeCurrent. The three suite names are aliases of one
 * fixture, so they differ only in how results are grouped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "rooms/MapAllocationList.h"
#include "rooms/MapLayout.h"
#include "rooms/PaletteRecord.h"
#include "rooms/RoomTestTools.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;

class MapRecordsFixture : public ::testing::Test {
  protected:
    void SetUp() override { TinyGame::Configure(game); }
    GameData game;
};

using MapAllocationListTest = MapRecordsFixture;
using MapLayoutTest = MapRecordsFixture;
using PaletteRecordTest = MapRecordsFixture;

TEST_F(MapAllocationListTest, CountsEntriesBeforeTheEndMark) {
    test::SetList(game, 0, 0x8000, {});
    test::SetList(game, 1, 0x8010, {0x8040, 0x8080, 0x8040});
    test::MakeCurrent(game, 1);

    MapAllocationList empty(game, 0);
    EXPECT_EQ(empty.Count(), 0u);
    // The length is in bytes and includes the end mark: (0 + 1) * 2 = 2 here, and (3 + 1) * 2 = 8
    // for the list below.
    EXPECT_EQ(empty.Length(), 2u);
    EXPECT_TRUE(empty.Entries().empty());

    MapAllocationList current(game);
    EXPECT_EQ(current.Room(), 1u);
    EXPECT_EQ(current.Pointer(), 0x8010);
    EXPECT_EQ(current.Count(), 3u);
    EXPECT_EQ(current.Length(), 8u);
    // The repeated 0x8040 counts as an entry of its own; duplicates are not merged.
    EXPECT_EQ(current.Entries(), (std::vector<uint16_t>{0x8040, 0x8080, 0x8040}));
    EXPECT_EQ(current.Entry(1), 0x8080);
    // Entry does not stop at the count: index 3 reads the end mark word itself.
    EXPECT_EQ(current.Entry(3), MapAllocationList::kEndMark);
}

TEST_F(MapAllocationListTest, WritingTheEndMarkEndsTheList) {
    test::SetList(game, 2, 0x8020, {0x8040, 0x8080, 0x80C0});
    test::MakeCurrent(game, 2);
    // SetEntry takes no Room and writes to the current one. With the mark at index 1, one entry
    // remains and the length is (1 + 1) * 2 = 4; the 0x80C0 behind it no longer counts.
    MapAllocationList::SetEntry(game, 1, MapAllocationList::kEndMark);

    MapAllocationList list(game);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Length(), 4u);
    EXPECT_EQ(list.Entries(), std::vector<uint16_t>{0x8040});
    EXPECT_EQ(game.ScreenCount(), 1u);
}

TEST_F(MapAllocationListTest, CountStopsAt65536Entries) {
    // The list area and everything the pointer can reach is zero: no end mark.
    game.module.pahMapAlloc.SetPointer(game.image, 0x8000, 0);
    // The limit ends a search that would find no mark. The length still adds a word for the mark:
    // (0x10000 + 1) * 2 = 0x20002.
    EXPECT_EQ(MapAllocationList(game, 0).Count(), 0x10000u);
    EXPECT_EQ(MapAllocationList(game, 0).Length(), 0x20002u);
}

TEST_F(MapAllocationListTest, SharedListsHoldTheSamePointer) {
    test::SetList(game, 0, 0x8000, {0x8040});
    game.module.pahMapAlloc.SetPointer(game.image, 0x8000, 3);
    // Room 1's list has the same content at another address, so comparing entries in place of
    // pointers would wrongly report it as shared.
    test::SetList(game, 1, 0x8010, {0x8040});
    MapAllocationList list(game, 0);
    EXPECT_TRUE(list.IsSharedWith(3));
    EXPECT_FALSE(list.IsSharedWith(1));
}

TEST_F(MapLayoutTest, CellsLieBetweenTheBorderBytes) {
    // W' = 5, H = 2: rows of five bytes, cells in bytes 1-3 and 6-8.
    test::SetLayout(game, 1, 0x8400, 5, 2, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    MapLayout layout(game, 1);
    EXPECT_EQ(layout.StoredWidth(), 5);
    EXPECT_EQ(layout.Height(), 2);
    EXPECT_EQ(layout.Length(), 10u);
    EXPECT_EQ(layout.Pointer(), 0x8400);
    // Cell (r, c) is byte r * 5 + 1 + c of the record, so cell (1, 2) is byte 8, which holds 18.
    // The borders are bytes r * 5 and r * 5 + 4.
    const uint8_t cells[2][3] = {{11, 12, 13}, {16, 17, 18}};
    for (uint32_t r = 0; r < 2; ++r) {
        for (uint32_t c = 0; c < 3; ++c) {
            EXPECT_EQ(layout.Cell(r, c), cells[r][c]) << r << "," << c;
        }
    }
    EXPECT_EQ(layout.LeftBorder(0), 10);
    EXPECT_EQ(layout.RightBorder(0), 14);
    EXPECT_EQ(layout.LeftBorder(1), 15);
    EXPECT_EQ(layout.RightBorder(1), 19);
}

TEST_F(MapLayoutTest, HasLayoutUnlessWidthAndHeightAreBothZero) {
    struct Case {
        uint8_t storedWidth;
        uint8_t height;
        bool hasLayout;
    };
    // One value other than 0 is enough, even where no cell results, as with 5 x 0 or 0 x 3.
    const Case cases[] = {{0, 0, false}, {5, 0, true}, {0, 3, true}, {2, 1, true}};
    for (const Case& c : cases) {
        test::SetLayout(game, 0, 0x8400, c.storedWidth, c.height, {});
        EXPECT_EQ(MapLayout(game).HasLayout(), c.hasLayout)
            << int{c.storedWidth} << " x " << int{c.height};
    }
}

TEST_F(MapLayoutTest, CellsAtOrAboveTheListLengthAreInvalid) {
    // The first argument is the cell's value and the second the list's count. Valid values run
    // from 0 to count - 1, so with an empty list even 0 is invalid.
    EXPECT_FALSE(MapLayout::IsInvalidCell(0, 1));
    EXPECT_FALSE(MapLayout::IsInvalidCell(2, 3));
    EXPECT_TRUE(MapLayout::IsInvalidCell(3, 3));
    EXPECT_TRUE(MapLayout::IsInvalidCell(0, 0));
}

TEST_F(MapLayoutTest, SharedLayoutsHoldTheSamePointer) {
    test::SetLayout(game, 0, 0x8400, 3, 1, {0, 0, 0});
    test::SetLayout(game, 2, 0x8400, 3, 1, {0, 0, 0});
    test::SetLayout(game, 1, 0x8410, 3, 1, {0, 0, 0});
    EXPECT_TRUE(MapLayout(game, 0).IsSharedWith(2));
    EXPECT_FALSE(MapLayout(game, 0).IsSharedWith(1));
}

TEST_F(PaletteRecordTest, BackgroundColoursTakeColourZeroFromByte16) {
    std::vector<uint8_t> bytes(32);
    for (uint32_t k = 0; k < 32; ++k) {
        // High bits set on every byte: only the low 6 bits name the colour.
        bytes[k] = static_cast<uint8_t>(0xC0 | k);
    }
    TinyGame::SetRecord(game, game.module.pahPal, 2, 0x8800, bytes);
    test::MakeCurrent(game, 2);
    const auto& nes = game.resources.colours.NesPalette;
    PaletteRecord palette(game);
    // Byte gives the stored value with its high bits, while Colour drops them before the palette
    // lookup: 0xC5 & 0x3F = 5.
    EXPECT_EQ(palette.Byte(5), 0xC5);
    EXPECT_EQ(palette.Colour(5), nes[5]);
    struct Case {
        uint32_t p;
        std::array<uint32_t, 4> bytes;
    };
    // q = p & 7: sub-palettes 4 to 7 reach into the sprite half.
    const Case cases[] = {
        {0, {16, 1, 2, 3}}, {3, {16, 13, 14, 15}}, {5, {16, 21, 22, 23}}, {9, {16, 5, 6, 7}}};
    for (const Case& c : cases) {
        const std::array<uint32_t, 4> expected = {nes[c.bytes[0]], nes[c.bytes[1]], nes[c.bytes[2]],
                                                  nes[c.bytes[3]]};
        EXPECT_EQ(palette.BackgroundColours(c.p), expected) << "p = " << c.p;
    }
    // Sprite sub-palettes start at byte 16 + 4 * (p & 3), so 2 and 6 both start at 24. Unlike the
    // background, their first colour is their own byte.
    const std::array<uint32_t, 4> sprite2 = {nes[24], nes[25], nes[26], nes[27]};
    EXPECT_EQ(palette.SpriteColours(2), sprite2);
    EXPECT_EQ(palette.SpriteColours(6), sprite2);
    // Room 2 is current, so this shows that a Room number given to the constructor takes
    // precedence.
    EXPECT_EQ(PaletteRecord(game, 0).Byte(0), 0);
}

}  // namespace
}  // namespace fenmap
