/*
 * Checks the bookkeeping that decides which parts of a picture to redraw. Each test runs a table
 * of cases: one adds an area to a list that must stay merged, the other compares two lists of
 * drawn entries and expects the areas that differ. Both pass the result and the expectation
 * through the same sort, so a case fails on wrong areas and not on their order.
 */
#include "content/UnitLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace fenmap {
namespace {

using Area = UnitLooks::Area;

// Left, top, right, bottom of each area, in order of top and left: the
// order of a list of areas says nothing.
std::vector<std::array<int32_t, 4>> Sorted(const std::vector<Area>& areas) {
    std::vector<std::array<int32_t, 4>> boxes;
    for (const Area& a : areas) {
        // Top goes first because arrays compare element by element; the loop after the sort swaps
        // each pair back.
        boxes.push_back({a.top, a.left, a.bottom, a.right});
    }
    std::sort(boxes.begin(), boxes.end());
    for (auto& box : boxes) {
        box = {box[1], box[0], box[3], box[2]};
    }
    return boxes;
}

TEST(UnitLooksTest, AddMergedJoinsTouchingAreasUntilNoneTouch) {
    struct Case {
        const char* name;
        std::vector<Area> areas;
        Area added;
        std::vector<Area> expected;
    };
    // A shared edge counts as touching: 10 against 10 joins, 10 against 11 does not. In "to the
    // grown one", {3, 0, 9, 6} first grows to {0, 0, 9, 6}, whose bottom edge then meets the area
    // starting at (6, 6).
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}}, {11, 0, 20, 10}, {{0, 0, 10, 10}, {11, 0, 20, 10}}},
        {"side by side", {{0, 0, 10, 10}}, {10, 2, 20, 8}, {{0, 0, 20, 10}}},
        {"inside", {{0, 0, 10, 10}}, {2, 2, 4, 4}, {{0, 0, 10, 10}}},
        {"empty", {{0, 0, 10, 10}}, {5, 5, 5, 9}, {{0, 0, 10, 10}}},
        // The first merge reaches the third area.
        {"chain", {{0, 0, 4, 4}, {30, 0, 34, 4}}, {3, 0, 20, 4}, {{0, 0, 20, 4}, {30, 0, 34, 4}}},
        {"bridge", {{0, 0, 4, 4}, {30, 0, 34, 4}}, {3, 3, 31, 20}, {{0, 0, 34, 20}}},
        {"grown onto another",
         {{0, 0, 4, 4}, {8, 10, 12, 14}},
         {3, 0, 9, 5},
         {{8, 10, 12, 14}, {0, 0, 9, 5}}},
        {"to the grown one", {{0, 0, 4, 4}, {6, 6, 12, 14}}, {3, 0, 9, 6}, {{0, 0, 12, 14}}},
    };
    for (const Case& c : cases) {
        // AddMerged changes the list in place, so it gets a copy of the const case.
        std::vector<Area> areas = c.areas;
        UnitLooks::AddMerged(areas, c.added);
        EXPECT_EQ(Sorted(areas), Sorted(c.expected)) << c.name;
    }
}

TEST(UnitLooksTest, ChangesAreTheOldAndNewBoundsOfChangedEntriesInThePicture) {
    constexpr int32_t kReach = SpriteFrames::kMarkerReach;
    auto markers = [](const std::vector<std::array<int32_t, 3>>& entries) {
        UnitLooks looks;
        for (const auto& [x, y, type] : entries) {
            // A negative type still takes up a place in the list, and its x and y are dropped.
            if (type < 0) {
                looks.AddNothing();
            } else {
                looks.AddMarker(x, y, static_cast<uint32_t>(type));
            }
        }
        return looks;
    };
    struct Case {
        const char* name;
        UnitLooks before;
        UnitLooks after;
        std::vector<Area> expected;
    };
    // Entries are compared by place: after the removal, place 0 holds the marker from place 1, so
    // both positions are expected.
    const Case cases[] = {
        {"same", markers({{20, 20, 7}, {0, 0, -1}}), markers({{20, 20, 7}, {5, 5, -1}}), {}},
        {"moved a little",
         markers({{20, 20, 7}, {100, 100, 7}}),
         markers({{20, 20, 7}, {104, 100, 7}}),
         {{100 - kReach, 100 - kReach, 104 + kReach, 100 + kReach}}},
        {"moved out of the picture",
         markers({{100, 100, 7}}),
         markers({{300, 3, 7}}),
         {{100 - kReach, 100 - kReach, 100 + kReach, 100 + kReach}, {300 - kReach, 0, 310, 14}}},
        {"other type",
         markers({{50, 60, 7}}),
         markers({{50, 60, 8}}),
         {{50 - kReach, 60 - kReach, 50 + kReach, 60 + kReach}}},
        {"placed",
         markers({{50, 60, -1}}),
         markers({{50, 60, 8}}),
         {{50 - kReach, 60 - kReach, 50 + kReach, 60 + kReach}}},
        {"removed, the next one up",
         markers({{50, 60, 7}, {200, 60, 9}}),
         markers({{200, 60, 9}}),
         {{50 - kReach, 60 - kReach, 50 + kReach, 60 + kReach},
          {200 - kReach, 60 - kReach, 200 + kReach, 60 + kReach}}},
        {"wholly outside", markers({{-40, 20, 7}}), markers({{-30, 20, 7}}), {}},
    };
    for (const Case& c : cases) {
        // The cases that expect no areas fail if this one survives.
        std::vector<Area> areas{{1, 1, 2, 2}};  // replaced
        // Results are cut to 310 x 300: the marker at (300, 3) gives right 310 and top 0.
        UnitLooks::Changes(c.before, c.after, 310, 300, areas);
        EXPECT_EQ(Sorted(areas), Sorted(c.expected)) << c.name;
    }
}

}  // namespace
}  // namespace fenmap
