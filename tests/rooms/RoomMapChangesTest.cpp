#include "rooms/RoomMapChanges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "rooms/RoomMapConverter.h"
#include "rooms/RoomMapLevels.h"
#include "rooms/RoomMapTestGame.h"

namespace fenmap {
namespace {

using Area = RoomMapChanges::Area;
using Place = std::pair<uint32_t, uint32_t>;  // place row, place column

class RoomMapChangesTest : public ::testing::Test {
  protected:
    void SetUp() override { test::BuildMapRoom(game); }

    // Draws the current map from view (the image's own view when none is
    // given) and brings the marks up to date.
    bool Follow(RoomMapView* paint = nullptr) {
        RoomMapView& shown = paint != nullptr ? *paint : view;
        if (paint == nullptr) {
            RoomMapConverter::BuildRoomMapView(game, view, nullptr);
        }
        std::vector<Area> changed;
        const bool whole = levels.Update(game, shown, changed);
        flipped.clear();
        return changes.Update(game, levels, whole, changed, flipped);
    }
    std::set<Place> Marked() const {
        std::set<Place> marked;
        for (uint32_t row = 0; row < changes.PlaceRows(); ++row) {
            for (uint32_t column = 0; column < changes.PlaceColumns(); ++column) {
                if (changes.Changed(row, column)) {
                    marked.insert({row, column});
                }
            }
        }
        return marked;
    }
    std::set<Place> Flipped() const {
        std::set<Place> places;
        for (const Area& area : flipped) {
            EXPECT_EQ(area.right - area.left, 16);
            EXPECT_EQ(area.bottom - area.top, 16);
            places.insert(
                {static_cast<uint32_t>(area.top / 16), static_cast<uint32_t>(area.left / 16)});
        }
        return places;
    }

    GameData game;
    RoomMapView view;
    RoomMapLevels levels;
    RoomMapChanges changes;
    std::vector<Area> flipped;
};

TEST_F(RoomMapChangesTest, TheTilesAnUnsavedEditChangesAreMarkedUntilTheImageIsSaved) {
    EXPECT_TRUE(Follow());
    EXPECT_EQ(changes.PlaceRows(), 30u);
    EXPECT_EQ(changes.PlaceColumns(), 64u);
    EXPECT_EQ(changes.Count(), 0u);

    // Screen 2 shows block 1 everywhere; its byte 9 (block row 1, column 1)
    // becomes block 2. Cells (0, 2) and (1, 1) name screen 2: the block's
    // four tiles in both.
    const uint32_t screen = game.module.phMapScreenData.ToFileOffset(test::ScreenAt(2));
    game.image.WriteRomByte(screen + 9, 2);
    EXPECT_FALSE(Follow());
    const std::set<Place> edited = {{2, 34},  {2, 35},  {3, 34},  {3, 35},
                                    {17, 18}, {17, 19}, {18, 18}, {18, 19}};
    EXPECT_EQ(Marked(), edited);
    EXPECT_EQ(Flipped(), edited);

    // Paint not yet converted (on a view of the image as it is now) is a
    // change too: tile (0, 0) of screen 1, in cells (0, 1), (1, 0), (1, 3).
    RoomMapView paint;
    RoomMapConverter::BuildRoomMapView(game, paint, nullptr);
    TSA value = paint.Screen(1).At(0, 0);
    value.palette = static_cast<uint8_t>((value.palette + 1) & 3);
    paint.Screen(1).Set(0, 0, value);
    EXPECT_FALSE(Follow(&paint));
    std::set<Place> painted = edited;
    painted.insert({{0, 16}, {15, 0}, {15, 48}});
    EXPECT_EQ(Marked(), painted);
    EXPECT_EQ(Flipped(), (std::set<Place>{{0, 16}, {15, 0}, {15, 48}}));

    // Saved: the file holds what the image holds, and only the paint is left.
    game.image.MarkSaved();
    EXPECT_TRUE(Follow(&paint));
    EXPECT_EQ(Marked(), (std::set<Place>{{0, 16}, {15, 0}, {15, 48}}));
    EXPECT_EQ(Flipped(), edited);
}

TEST_F(RoomMapChangesTest, APlaceTheFileHasNotIsChangedAndOtherGraphicsChangeEverything) {
    Follow();
    // One more column in the layout: the file's map has no such cells.
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    layouts.SetTableByte(game.image, 2, 7, 0);
    EXPECT_TRUE(Follow());
    EXPECT_EQ(changes.PlaceColumns(), 80u);
    std::set<Place> added;
    for (uint32_t row = 0; row < 30; ++row) {
        for (uint32_t column = 64; column < 80; ++column) {
            added.insert({row, column});
        }
    }
    // The old cells now lie one byte further on in each row of the record,
    // so the second row's cells name other screens too; the first row keeps
    // its cells.
    for (const Place& place : Marked()) {
        EXPECT_TRUE(place.first >= 15 || place.second >= 64) << place.first << ", " << place.second;
    }
    for (const Place& place : added) {
        EXPECT_TRUE(changes.Changed(place.first, place.second));
    }
    layouts.SetTableByte(game.image, 2, 6, 0);
    Follow();
    EXPECT_EQ(changes.Count(), 0u);

    // A tile group of the background loaded from other bytes: every tile
    // drawing it changes, and only those.
    const uint32_t bank = game.module.startGfxBg * 0x4000u + 16;
    game.image.WriteRomByte(bank + 64 * 5, game.image.ReadRomByte(bank + 64 * 5) ^ 0xFF);
    game.RebuildPatternMemory();
    EXPECT_TRUE(Follow());
    EXPECT_GT(changes.Count(), 0u);
    RoomMapView now;
    RoomMapConverter::BuildRoomMapView(game, now, nullptr);
    for (uint32_t row = 0; row < changes.PlaceRows(); ++row) {
        for (uint32_t column = 0; column < changes.PlaceColumns(); ++column) {
            const uint8_t k = levels.Cell(row / 15, column / 16);
            const bool usesGroup5 =
                k < now.ScreenCount() && now.Screen(k).At(row % 15, column % 16).tile / 4 == 5;
            EXPECT_EQ(changes.Changed(row, column), usesGroup5) << row << ", " << column;
        }
    }
}

}  // namespace
}  // namespace fenmap
