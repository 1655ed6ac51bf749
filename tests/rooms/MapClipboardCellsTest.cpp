/*
 * Checks the byte form of copied map cells: what ToBytes writes, FromBytes has to read back as
 * equal cells, and damaged input has to be refused without touching the output object. Both tests
 * start from one 3 x 2 sample with one absent cell, 41 bytes long.
 */
#include "rooms/MapClipboardCells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "rooms/MapEditMode.h"

namespace fenmap {
namespace {

MapClipboardCells SampleCells() {
    MapClipboardCells cells(3, 2, MapEditMode::kAllParts);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            // Every cell gets its own tile value and physics, so swapped axes would show. The
            // highest physics is 5 * 1 + 2 = 7, and only cell (1, 1) is absent.
            cells.At(x, y) = {{static_cast<uint8_t>(0x40 + 4 * x + y), static_cast<uint8_t>(x),
                               static_cast<uint8_t>(5 * y + x)},
                              x != 1 || y != 1};
        }
    }
    return cells;
}

TEST(MapClipboardCellsTest, BytesReadBackAsTheSameCells) {
    const MapClipboardCells cells = SampleCells();
    EXPECT_EQ(cells.PresentCount(), 5);
    const std::vector<uint8_t> bytes = cells.ToBytes();
    ASSERT_EQ(bytes.size(), 12u + 5u + 4u * 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "FENMAPCELLS1");
    MapClipboardCells read;
    ASSERT_TRUE(MapClipboardCells::FromBytes(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read, cells);
    EXPECT_EQ(read.Columns(), 3);
    EXPECT_EQ(read.Rows(), 2);
    EXPECT_FALSE(read.At(1, 1).present);
}

TEST(MapClipboardCellsTest, AnythingElseIsRefusedAndChangesNothing) {
    const std::vector<uint8_t> good = SampleCells().ToBytes();
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    };
    // Offsets: tag 0-11, parts 12, width 13-14, height 15-16, then cells of
    // presence, tile, palette, physics.
    const Case cases[] = {
        {"another tag", 3, 'X'},       {"another version", 11, '2'},
        {"no parts", 12, 0},           {"an unknown part", 12, 8},
        {"no columns", 13, 0},         {"too many columns", 14, 0x10},
        {"another height", 15, 3},     {"a presence of 2", 17, 2},
        {"a sub-palette of 4", 19, 4}, {"a physics value of 16", 20, 16},
    };
    const MapClipboardCells kept = SampleCells();
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // One byte differs per case, so a refusal points at that field: 0x10 as the high byte of
        // the width makes 4099 columns, and height 3 calls for 36 cell bytes where 24 follow.
        bytes[c.at] = c.value;
        MapClipboardCells cells = kept;
        EXPECT_FALSE(MapClipboardCells::FromBytes(bytes.data(), bytes.size(), cells)) << c.what;
        EXPECT_EQ(cells, kept) << c.what;
    }
    MapClipboardCells cells;
    // 16 stops one byte before the 17-byte header ends, and the last size lacks one byte of the
    // final cell.
    for (size_t size : {size_t{0}, size_t{16}, good.size() - 1}) {
        EXPECT_FALSE(MapClipboardCells::FromBytes(good.data(), size, cells)) << size;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(MapClipboardCells::FromBytes(longer.data(), longer.size(), cells));
    EXPECT_FALSE(MapClipboardCells::FromBytes(nullptr, 40, cells));
    EXPECT_TRUE(cells.Empty());
}

}  // namespace
}  // namespace fenmap
