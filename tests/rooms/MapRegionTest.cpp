/*
 * Checks the arithmetic of cell rectangles: spanned from two corners, clipped to a map's size,
 * counted and asked for membership.
 */
#include "rooms/MapRegion.h"

#include <gtest/gtest.h>

namespace fenmap {
namespace {

TEST(MapRegionTest, SpanningTakesEitherCornerAndClippingKeepsThePartInTheMap) {
    // Both corner cells count: columns 1 to 5 give width 5, rows 2 to 7 give height 6.
    EXPECT_EQ(MapRegion::Spanning(5, 2, 1, 7), (MapRegion{1, 2, 5, 6}));
    EXPECT_EQ(MapRegion::Spanning(3, 3, 3, 3), (MapRegion{3, 3, 1, 1}));
    struct Case {
        MapRegion region;
        MapRegion clipped;
    };
    // A map of 32 x 15 cells.
    const Case cases[] = {
        {{4, 4, 3, 3}, {4, 4, 3, 3}},
        {{-2, 10, 5, 9}, {0, 10, 3, 5}},
        {{30, -1, 4, 2}, {30, 0, 2, 1}},
        {{32, 0, 1, 1}, {}},
        {{0, 0, 0, 5}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.region.Clipped(32, 15), c.clipped) << c.region.left << " " << c.region.top;
    }
    // Covers columns 2 to 5 and rows 3 to 7, so 6 and 8 are already outside.
    const MapRegion region{2, 3, 4, 5};
    EXPECT_EQ(region.CellCount(), 20);
    EXPECT_TRUE(region.Contains(5, 7));
    EXPECT_FALSE(region.Contains(6, 7));
    EXPECT_FALSE(region.Contains(5, 8));
    EXPECT_TRUE(MapRegion{}.Empty());
}

}  // namespace
}  // namespace fenmap
