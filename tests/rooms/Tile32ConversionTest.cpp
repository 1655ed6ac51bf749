/*
 * Checks that a RoomMapView becomes a list of at most 146 numbered Tile32 blocks plus one byte for
 * each block position, and that a block's seven stored bytes survive a round trip. The conversion
 * tests put blocks on filled screens, gather the screens into a view, convert it and compare the
 * numbers with ones worked out by hand. The random test compares with a second, plain search kept
 * here, whose block list runs on from screen to screen just as the numbering does. Two rules shape
 * the expected values: the lowest matching number wins, and block row 7, which has only a top
 * half, is matched more loosely than the other rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "rooms/RoomMapConverter.h"
#include "rooms/RoomMapView.h"
#include "rooms/Tile32Block.h"
#include "rooms/Tile32Conversion.h"

namespace fenmap {
namespace {

using RoomMapConverter::ConvertRoomMapView;

// Puts block into block row r, column c of the screen; in block row 7 only
// its top half exists.
void PutBlock(ExpandedScreen& screen, uint32_t r, uint32_t c, const Tile32Block& block) {
    for (uint32_t qy = 0; qy < 2; ++qy) {
        // For r = 7 the lower tile row would be 2 * 7 + 1 = 15, one past the last row 14, so
        // block's bottom quadrants are dropped there.
        if (2 * r + qy >= ExpandedScreen::kRows) {
            break;
        }
        for (uint32_t qx = 0; qx < 2; ++qx) {
            screen.Set(2 * r + qy, 2 * c + qx, block.At(qy, qx));
        }
    }
}

// The fill value is a block of its own: it takes a number where the scan first meets it, which the
// expected numbers and counts have to include.
ExpandedScreen FilledScreen(const TSA& value) {
    ExpandedScreen screen;
    for (uint32_t y = 0; y < ExpandedScreen::kRows; ++y) {
        for (uint32_t x = 0; x < ExpandedScreen::kColumns; ++x) {
            screen.Set(y, x, value);
        }
    }
    return screen;
}

Tile32Block Uniform(const TSA& value) {
    Tile32Block block;
    block.quadrants = {value, value, value, value};
    return block;
}

// Takes the quadrants in row order, the order Matches relies on: index 2 is bottom-left and index
// 3 is bottom-right. The stored bytes differ, since they hold the tiles by column.
Tile32Block Quadrants(TSA topLeft, TSA topRight, TSA bottomLeft, TSA bottomRight) {
    Tile32Block block;
    block.quadrants = {topLeft, topRight, bottomLeft, bottomRight};
    return block;
}

// A valid view of the given screens (each at its own place) and extra screens.
RoomMapView MakeView(const std::vector<ExpandedScreen>& screens,
                     const std::vector<ExpandedScreen>& extras = {}) {
    RoomMapView view;
    // Runs on from the room screens into the extra ones, so that no two share an address: two
    // screens and one extra get 0x8000, 0x8040 and 0x8080.
    uint32_t place = 0;
    for (const ExpandedScreen& screen : screens) {
        *view.AppendScreen(static_cast<uint16_t>(0x8000 + 64 * place), 1000 * place) = screen;
        ++place;
    }
    for (const ExpandedScreen& screen : extras) {
        *view.AppendExtraScreen(static_cast<uint16_t>(0x8000 + 64 * place), 1000 * place) = screen;
        ++place;
    }
    // Without this flag ConvertRoomMapView gives an invalid conversion with count 0, so a test of
    // an invalid view has to clear it again.
    view.valid = true;
    return view;
}

// Copies one screen's bytes so that a whole screen can be compared at once; first must point to at
// least kScreenBytes readable bytes.
std::vector<uint8_t> Bytes(const uint8_t* first) {
    return std::vector<uint8_t>(first, first + Tile32Conversion::kScreenBytes);
}

// The conversion done the plain way: every candidate compared with every
// block in use, in increasing order.
struct PlainConversion {
    std::vector<uint8_t> screenBytes;
    std::vector<uint8_t> extraBytes;
    // The index of a block is its number. Room screens and extra screens share this one list.
    std::vector<Tile32Block> blocks;
    // Either 0 or 146: it tells that some block did not fit, not how many.
    uint32_t overflow = 0;
};

// Not symmetric when lastRow is set: block may come from a full row, while candidate's bottom
// quadrants are copies of its top ones.
bool Matches(const Tile32Block& block, const Tile32Block& candidate, bool lastRow) {
    const auto& b = block.quadrants;
    const auto& c = candidate.quadrants;
    if (!(b[0] == c[0]) || !(b[1] == c[1])) {
        return false;
    }
    // Bottom-right is ignored and bottom-left counts by physics alone. With equal tops, a stored
    // bottom-left {20, 1, 2} matches a candidate's {4, 1, 2}, but {4, 1, 9} does not.
    if (lastRow) {
        return b[2].physics == c[2].physics;
    }
    return b[2] == c[2] && b[3] == c[3];
}

// Appends 64 bytes to out and any new blocks to result. Calls must follow the scanning order, room
// screens first and then extras, because the blocks found so far decide the later numbers.
void ConvertPlainly(const ExpandedScreen& screen, std::vector<uint8_t>& out,
                    PlainConversion& result) {
    for (uint32_t r = 0; r < 8; ++r) {
        // Block row 3 reads tile rows 6 and 7. Block row 7 reads row 14 twice, as there is no row
        // 15, so a block first made there has equal halves.
        const uint32_t top = r == 7 ? 14 : 2 * r;
        const uint32_t bottom = r == 7 ? 14 : 2 * r + 1;
        for (uint32_t c = 0; c < 8; ++c) {
            const Tile32Block candidate =
                Quadrants(screen.At(top, 2 * c), screen.At(top, 2 * c + 1),
                          screen.At(bottom, 2 * c), screen.At(bottom, 2 * c + 1));
            // -1 means no match yet. The search stops at the first hit, which matters in row 7,
            // where several blocks that differ only in their bottom halves can match one
            // candidate.
            int32_t number = -1;
            for (size_t i = 0; i < result.blocks.size() && number < 0; ++i) {
                if (Matches(result.blocks[i], candidate, r == 7)) {
                    number = static_cast<int32_t>(i);
                }
            }
            if (number < 0 && result.blocks.size() < 146) {
                number = static_cast<int32_t>(result.blocks.size());
                result.blocks.push_back(candidate);
            } else if (number < 0) {
                // Number 0 is also a real block, so the screen byte alone does not show the
                // failure; overflow does. The list stays as it is, and later candidates can still
                // match its 146 blocks.
                number = 0;
                result.overflow = 146;
            }
            out.push_back(static_cast<uint8_t>(number));
        }
    }
}

TEST(Tile32BlockTest, StoredBytesHoldTilesByColumnAndPalettesByRow) {
    // Sub-palettes 0, 1, 2, 3 for top-left, top-right, bottom-left,
    // bottom-right; physics A, C on top, B, D below.
    const uint8_t stored[7] = {0x10, 0x11, 0x12, 0x13, 0xE4, 0xAB, 0xCD};
    const Tile32Block block = Tile32Block::FromBytes(stored);
    // 0xE4 is 11 10 01 00 in binary, and the lowest pair belongs to top-left, then top-right,
    // bottom-left and bottom-right. In the physics bytes the high half is the upper quadrant: 0xAB
    // gives A above B in the left column.
    EXPECT_EQ(block.At(0, 0), (TSA{0x10, 0, 0xA}));
    EXPECT_EQ(block.At(1, 0), (TSA{0x11, 2, 0xB}));
    EXPECT_EQ(block.At(0, 1), (TSA{0x12, 1, 0xC}));
    EXPECT_EQ(block.At(1, 1), (TSA{0x13, 3, 0xD}));
    const std::array<uint8_t, 7> expected = {0x10, 0x11, 0x12, 0x13, 0xE4, 0xAB, 0xCD};
    EXPECT_EQ(block.ToBytes(), expected);
}

TEST(Tile32ConversionTest, OneKindOfTileGivesOneBlockAndZeroScreenBytes) {
    const TSA value{0x24, 1, 3};
    const RoomMapView view =
        MakeView({FilledScreen(value), FilledScreen(value)}, {FilledScreen(value)});
    Tile32Conversion conversion;
    ConvertRoomMapView(view, conversion);
    ASSERT_TRUE(conversion.valid);
    EXPECT_EQ(conversion.count, 1u);
    EXPECT_EQ(conversion.overflow, 0u);
    EXPECT_EQ(conversion.screenBytes, std::vector<uint8_t>(128, 0));
    EXPECT_EQ(conversion.extraBytes, std::vector<uint8_t>(64, 0));
    EXPECT_EQ(conversion.blocks[0], Uniform(value));
    // Entries from count onwards are expected to be default blocks, not leftovers.
    EXPECT_EQ(conversion.blocks[1], Tile32Block{});
}

TEST(Tile32ConversionTest, BlocksAreNumberedInScanningOrder) {
    // Room screens in list order, inside a screen row by row, then the extra
    // screens.
    const TSA a{4, 0, 0}, p{8, 1, 2}, q{12, 2, 3}, r{16, 3, 4}, s{20, 0, 5};
    ExpandedScreen first = FilledScreen(a);
    PutBlock(first, 0, 0, Uniform(p));
    ExpandedScreen second = FilledScreen(a);
    PutBlock(second, 3, 4, Uniform(q));
    PutBlock(second, 0, 7, Uniform(r));
    ExpandedScreen extra = FilledScreen(a);
    PutBlock(extra, 0, 0, Uniform(s));
    PutBlock(extra, 5, 5, Uniform(p));
    const RoomMapView view = MakeView({first, second}, {extra});
    Tile32Conversion conversion;
    ConvertRoomMapView(view, conversion);

    EXPECT_EQ(conversion.count, 5u);
    // r comes before q although it is put in later: it sits at position 7 of the second screen and
    // q at 3 * 8 + 4 = 28.
    const TSA order[5] = {p, a, r, q, s};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(conversion.blocks[i], Uniform(order[i])) << i;
    }
    std::vector<uint8_t> expected(64, 1);
    expected[0] = 0;
    EXPECT_EQ(Bytes(conversion.Screen(0)), expected);
    expected.assign(64, 1);
    expected[7] = 2;
    expected[3 * 8 + 4] = 3;
    EXPECT_EQ(Bytes(conversion.Screen(1)), expected);
    expected.assign(64, 1);
    expected[0] = 4;
    // p was numbered in the first room screen, so the extra screen reuses 0 rather than starting a
    // list of its own.
    expected[5 * 8 + 5] = 0;
    EXPECT_EQ(Bytes(conversion.Extra(0)), expected);
}

TEST(Tile32ConversionTest, BlockRowSevenIgnoresTheBottomRightQuadrant) {
    // Blocks that differ only in the bottom-right quadrant are one block in
    // block row 7 and two blocks elsewhere.
    const TSA a{4, 1, 2}, b{8, 2, 3}, d{12, 3, 4}, filler{0, 0, 0};
    ExpandedScreen first = FilledScreen(filler);
    PutBlock(first, 0, 0, Quadrants(a, b, a, d));  // 0
    PutBlock(first, 1, 0, Quadrants(a, b, a, b));  // 2: kept apart from 0
    PutBlock(first, 7, 1, Quadrants(a, b, a, b));  // row 7: the first match, 0
    ExpandedScreen second = FilledScreen(filler);
    PutBlock(second, 7, 0, Quadrants(b, a, b, a));  // row 7: new, 3
    ExpandedScreen third = FilledScreen(filler);
    PutBlock(third, 0, 0, Quadrants(b, a, b, d));  // full row: not 3, new 4
    PutBlock(third, 1, 0, Quadrants(b, a, b, a));  // full row: equals 3
    const RoomMapView view = MakeView({first, second, third});
    Tile32Conversion conversion;
    ConvertRoomMapView(view, conversion);

    EXPECT_EQ(conversion.Screen(0)[0], 0);
    EXPECT_EQ(conversion.Screen(0)[1], 1);
    EXPECT_EQ(conversion.Screen(0)[8], 2);
    // Position 7 * 8 + 1 = 57. Block 2 equals this candidate in all four quadrants, yet block 0
    // matches by the row 7 rule and is found first.
    EXPECT_EQ(conversion.Screen(0)[57], 0);
    EXPECT_EQ(conversion.Screen(1)[56], 3);
    EXPECT_EQ(conversion.Screen(2)[0], 4);
    EXPECT_EQ(conversion.Screen(2)[8], 3);
    EXPECT_EQ(conversion.count, 5u);
    // The block made in row 7 has its top half copied into its bottom half.
    EXPECT_EQ(conversion.blocks[3], Quadrants(b, a, b, a));
}

TEST(Tile32ConversionTest, BlockRowSevenComparesBottomLeftByPhysicsOnly) {
    // The candidate's bottom-left is a copy of its top-left, so a block from
    // a full row matches when its bottom-left physics equals the candidate's
    // top-left physics, whatever its bottom-left tile and palette.
    const TSA a{4, 1, 2}, b{8, 2, 3}, filler{0, 0, 0};
    struct Case {
        const char* name;
        TSA bottomLeft;
        bool merged;
    };
    const Case cases[] = {
        {"tile differs", {20, 1, 2}, true},
        {"palette differs", {4, 3, 2}, true},
        {"physics differs", {4, 1, 9}, false},
    };
    for (const Case& c : cases) {
        ExpandedScreen screen = FilledScreen(filler);
        // This becomes block 0 and the filler block 1. Its bottom-right {30, 0, 1} also differs
        // from the candidate's b, which must not matter in any of the cases.
        PutBlock(screen, 0, 0, Quadrants(a, b, c.bottomLeft, {30, 0, 1}));
        PutBlock(screen, 7, 0, Quadrants(a, b, a, b));
        Tile32Conversion conversion;
        ConvertRoomMapView(MakeView({screen}), conversion);
        // An unmerged candidate is the third block found and so gets number 2 at position 7 * 8 =
        // 56.
        EXPECT_EQ(conversion.Screen(0)[56], c.merged ? 0 : 2) << c.name;
        EXPECT_EQ(conversion.count, c.merged ? 2u : 3u) << c.name;
    }
}

TEST(Tile32ConversionTest, The147thBlockGetsNumberZeroAndSetsOverflow) {
    // Distinct uniform blocks 0 to 146 over three screens; later blocks
    // equal to one of the first 146 keep their number.
    auto distinct = [](uint32_t i) {
        // Each i used here is below 256, so the tile alone tells the blocks apart and the palette
        // stays 0.
        return TSA{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 1};
    };
    // Filling with block 0 keeps the unused positions from adding a block of their own to the
    // count.
    std::vector<ExpandedScreen> screens(3, FilledScreen(distinct(0)));
    for (uint32_t i = 0; i < 147; ++i) {
        // Block i lands at scan position i, so its number equals i while there is room: i = 146
        // goes to screen 2, row 2, column 2, which is position 18.
        PutBlock(screens[i / 64], i % 64 / 8, i % 8, Uniform(distinct(i)));
    }
    // Screen 2 holds blocks 128 to 146 at 0 to 18; then more.
    PutBlock(screens[2], 2, 3, Uniform(distinct(5)));    // 19
    PutBlock(screens[2], 2, 4, Uniform(distinct(145)));  // 20
    PutBlock(screens[2], 2, 5, Uniform(distinct(146)));  // 21: still does not fit
    PutBlock(screens[2], 2, 6, Uniform(distinct(200)));  // 22: does not fit
    PutBlock(screens[2], 7, 2, Uniform(distinct(100)));  // 58, row 7
    const RoomMapView view = MakeView(screens);
    Tile32Conversion conversion;
    ConvertRoomMapView(view, conversion);

    EXPECT_EQ(conversion.count, 146u);
    // Three positions (18, 21 and 22) do not fit, but the value is still 146.
    EXPECT_EQ(conversion.overflow, 146u);
    const uint8_t* last = conversion.Screen(2);
    EXPECT_EQ(last[17], 145);
    EXPECT_EQ(last[18], 0);
    EXPECT_EQ(last[19], 5);
    EXPECT_EQ(last[20], 145);
    EXPECT_EQ(last[21], 0);
    EXPECT_EQ(last[22], 0);
    EXPECT_EQ(last[58], 100);
    EXPECT_EQ(conversion.blocks[145], Uniform(distinct(145)));
}

TEST(Tile32ConversionTest, AnInvalidViewGivesAnInvalidConversion) {
    RoomMapView view = MakeView({FilledScreen({1, 1, 1})});
    view.valid = false;
    Tile32Conversion conversion;
    // A stale value, so that the 0 expected below has to come from the conversion itself.
    conversion.count = 9;
    ConvertRoomMapView(view, conversion);
    EXPECT_FALSE(conversion.valid);
    EXPECT_EQ(conversion.count, 0u);
    EXPECT_EQ(conversion.screenCount, 0u);
}

TEST(Tile32ConversionTest, AgreesWithThePlainSearchOnRandomMaps) {
    // Small value ranges give many equal blocks, many row-7 matches and, for
    // the wider ranges, overflow.
    struct Case {
        uint32_t seed;
        // This and the next two fields are exclusive upper bounds for pick and must not be 0,
        // since pick takes a remainder by them.
        uint32_t tiles;
        uint32_t palettes;
        uint32_t physics;
        uint32_t screens;
        uint32_t extras;
    };
    // Seed 6 has only three tile values, so at most 3 * 3 * 3 * 3 = 81 blocks, and cannot
    // overflow. Seed 5 spreads 3 * 64 = 192 positions over a very wide range, far more than 146
    // blocks can hold.
    const Case cases[] = {{1, 2, 1, 2, 4, 2},  {2, 2, 2, 2, 6, 3},    {3, 3, 2, 3, 3, 0},
                          {4, 4, 4, 16, 3, 2}, {5, 256, 4, 16, 2, 1}, {6, 1, 1, 3, 5, 5}};
    bool sawOverflow = false, sawRoom = false;
    for (const Case& c : cases) {
        std::mt19937 random(c.seed);
        auto pick = [&](uint32_t range) { return static_cast<uint8_t>(random() % range); };
        auto randomScreen = [&]() {
            ExpandedScreen screen;
            for (uint32_t y = 0; y < ExpandedScreen::kRows; ++y) {
                for (uint32_t x = 0; x < ExpandedScreen::kColumns; ++x) {
                    // Values in braces are evaluated from left to right, so the draws come in a
                    // fixed order and a seed gives the same screens on each run.
                    screen.Set(y, x, {pick(c.tiles), pick(c.palettes), pick(c.physics)});
                }
            }
            return screen;
        };
        std::vector<ExpandedScreen> screens, extras;
        for (uint32_t k = 0; k < c.screens; ++k) {
            screens.push_back(randomScreen());
        }
        for (uint32_t j = 0; j < c.extras; ++j) {
            extras.push_back(randomScreen());
        }
        Tile32Conversion conversion;
        ConvertRoomMapView(MakeView(screens, extras), conversion);

        // One result serves both loops, so the extras go on with the blocks of the room screens,
        // as in the conversion.
        PlainConversion plain;
        for (const ExpandedScreen& screen : screens) {
            ConvertPlainly(screen, plain.screenBytes, plain);
        }
        for (const ExpandedScreen& screen : extras) {
            ConvertPlainly(screen, plain.extraBytes, plain);
        }
        EXPECT_EQ(conversion.screenBytes, plain.screenBytes) << "seed " << c.seed;
        EXPECT_EQ(conversion.extraBytes, plain.extraBytes) << "seed " << c.seed;
        ASSERT_EQ(conversion.count, plain.blocks.size()) << "seed " << c.seed;
        for (uint32_t i = 0; i < 146; ++i) {
            const Tile32Block expected = i < plain.blocks.size() ? plain.blocks[i] : Tile32Block{};
            EXPECT_EQ(conversion.blocks[i], expected) << "seed " << c.seed << " block " << i;
        }
        EXPECT_EQ(conversion.overflow, plain.overflow) << "seed " << c.seed;
        // These two flags make the test fail if changed cases no longer cover both a full list and
        // one with room left.
        sawOverflow = sawOverflow || plain.overflow != 0;
        sawRoom = sawRoom || plain.overflow == 0;
    }
    EXPECT_TRUE(sawOverflow);
    EXPECT_TRUE(sawRoom);
}

}  // namespace
}  // namespace fenmap
