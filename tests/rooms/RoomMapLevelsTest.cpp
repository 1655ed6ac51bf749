#include "rooms/RoomMapLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/SurfaceTools.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/RoomMapScaler.h"
#include "rooms/RoomMapTestGame.h"
#include "rooms/RoomPicture.h"

namespace fenmap {
namespace {

using Area = RoomMapLevels::Area;

std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

// Channel by channel, the rounded average of four pixels.
uint32_t Mean(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t mean = 0;
    for (int shift : {0, 8, 16}) {
        const uint32_t sum = ((a >> shift) & 255) + ((b >> shift) & 255) + ((c >> shift) & 255) +
                             ((d >> shift) & 255);
        mean |= ((sum + 2) / 4) << shift;
    }
    return mean;
}

class RoomMapLevelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::BuildMapRoom(game);
        RoomMapConverter::BuildRoomMapView(game, view, nullptr);
        ASSERT_TRUE(levels.Update(game, view, changed));
    }
    const PixelSurface& Whole(RoomMapLevels& of, int32_t level) {
        return of.Level(level, {0, 0, of.Width(), of.Height()});
    }
    // Every level of levels equals that of levels drawn anew from the view.
    void ExpectLikeFresh() {
        RoomMapLevels fresh;
        std::vector<Area> ignored;
        fresh.Update(game, view, ignored);
        for (int32_t level = 0; level < RoomMapLevels::kLevels; ++level) {
            EXPECT_EQ(Pixels(Whole(levels, level)), Pixels(Whole(fresh, level))) << level;
        }
    }

    void TinyGameWord(uint32_t offset, uint16_t word) {
        test::TinyGame::WriteBytes(game, offset,
                                   {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
    }
    // Screen i made of block `block` everywhere.
    void TinyGameScreen(uint32_t i, uint8_t block) {
        test::TinyGame::SetScreen(game, test::ScreenAt(i), std::vector<uint8_t>(64, block));
    }

    GameData game;
    RoomMapView view;
    RoomMapLevels levels;
    std::vector<Area> changed;
};

TEST_F(RoomMapLevelsTest, LevelZeroIsTheRoomPictureAndEachLevelAveragesTheOneAbove) {
    EXPECT_EQ(levels.Width(), 1024);
    EXPECT_EQ(levels.Height(), 480);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].right, 1024);
    EXPECT_EQ(changed[0].bottom, 480);
    SurfaceBuffer picture;
    std::string error;
    ASSERT_TRUE(RoomPicture::Draw(game, picture, error)) << error;
    EXPECT_EQ(Pixels(Whole(levels, 0)), Pixels(picture.surface));
    for (int32_t level = 1; level < RoomMapLevels::kLevels; ++level) {
        const std::vector<uint32_t> above = Pixels(Whole(levels, level - 1));
        const int32_t width = 1024 >> (level - 1);
        const PixelSurface& half = Whole(levels, level);
        ASSERT_EQ(half.width, 1024 >> level);
        ASSERT_EQ(half.height, 480 >> level);
        for (int32_t y = 0; y < half.height; ++y) {
            for (int32_t x = 0; x < half.width; ++x) {
                const size_t i = static_cast<size_t>(2 * y) * width + 2 * x;
                ASSERT_EQ(half.At(x, y),
                          Mean(above[i], above[i + 1], above[i + width], above[i + width + 1]))
                    << level << ": " << x << ", " << y;
            }
        }
    }
}

TEST_F(RoomMapLevelsTest, AnUpdateDrawsAgainOnlyTheTilesAndCellsThatChanged) {
    // Every level put together before the changes, so that the copies in it
    // must be brought up to date too.
    for (int32_t level = 0; level < RoomMapLevels::kLevels; ++level) {
        Whole(levels, level);
    }
    // A tile of screen 1, which cells (0, 1), (1, 0) and (1, 3) name.
    changed.clear();
    TSA value = view.Screen(1).At(3, 5);
    value.tile = static_cast<uint8_t>(value.tile + 4);
    view.Screen(1).Set(3, 5, value);
    EXPECT_FALSE(levels.Update(game, view, changed));
    std::vector<Area> expected = {{256 + 80, 48, 256 + 96, 64},
                                  {80, 240 + 48, 96, 240 + 64},
                                  {768 + 80, 240 + 48, 768 + 96, 240 + 64}};
    ASSERT_EQ(changed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changed[i].left, expected[i].left) << i;
        EXPECT_EQ(changed[i].top, expected[i].top) << i;
        EXPECT_EQ(changed[i].right, expected[i].right) << i;
        EXPECT_EQ(changed[i].bottom, expected[i].bottom) << i;
    }
    ExpectLikeFresh();

    // Cell (0, 2) names screen 0 instead of 2: that cell only.
    changed.clear();
    view.layout[2] = 0;
    EXPECT_FALSE(levels.Update(game, view, changed));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].left, 512);
    EXPECT_EQ(changed[0].top, 0);
    EXPECT_EQ(changed[0].right, 768);
    EXPECT_EQ(changed[0].bottom, 240);
    ExpectLikeFresh();

    // Nothing changed: nothing drawn.
    changed.clear();
    EXPECT_FALSE(levels.Update(game, view, changed));
    EXPECT_TRUE(changed.empty());

    // Other graphics: everything.
    game.PatternMemory[0x1000 + 40] ^= 0xFF;
    EXPECT_TRUE(levels.Update(game, view, changed));
    ExpectLikeFresh();
}

TEST_F(RoomMapLevelsTest, ACellNamingNoScreenFollowsTheScreenItIsDrawnFromInTheImage) {
    for (int32_t level = 0; level < RoomMapLevels::kLevels; ++level) {
        Whole(levels, level);
    }
    // Cell (0, 3) names index 7, beyond the list of three: it is drawn from
    // the word at 2 x 7 of the list. Make that word name screen 9, then
    // change that screen's first block; the view is not built again, so
    // only that cell can change.
    const uint32_t list = game.module.pahMapAlloc.ToFileOffset(test::kEditList);
    TinyGameWord(list + 14, test::ScreenAt(9));
    TinyGameScreen(9, 1);
    const Area cell{768, 0, 1024, 240};
    for (int step = 0; step < 2; ++step) {
        changed.clear();
        EXPECT_FALSE(levels.Update(game, view, changed)) << step;
        ASSERT_EQ(changed.size(), 1u) << step;
        EXPECT_EQ(changed[0].left, cell.left) << step;
        EXPECT_EQ(changed[0].right, cell.right) << step;
        EXPECT_EQ(changed[0].top, cell.top) << step;
        EXPECT_EQ(changed[0].bottom, cell.bottom) << step;
        ExpectLikeFresh();
        TinyGameScreen(9, 2);
    }
}

TEST_F(RoomMapLevelsTest, TheScalerCopiesFromOneHundredPerCentOnAndAveragesBelow) {
    RoomMapScaler scaler;
    SurfaceBuffer out;
    // 200 %: every level pixel becomes a 2 x 2 square.
    const RoomMapZoom twice(2.0);
    const Area source = scaler.Prepare(twice, {100, 40, 160, 90}, 1024, 480);
    EXPECT_EQ(source.left, 50);
    EXPECT_EQ(source.top, 20);
    EXPECT_EQ(source.right, 80);
    EXPECT_EQ(source.bottom, 45);
    CommonTools::CreateSurfaceBuffer(out, 50, 60);
    const PixelSurface& whole = Whole(levels, 0);
    scaler.Draw(whole, out.surface);
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 60; ++x) {
            ASSERT_EQ(out.surface.At(x, y), whole.At(50 + x / 2, 20 + y / 2)) << x << ", " << y;
        }
    }
    // 50 %: level 1 itself.
    const RoomMapZoom half(0.5);
    ASSERT_EQ(half.Level(), 1);
    scaler.Prepare(half, {0, 0, 512, 240}, 512, 240);
    CommonTools::CreateSurfaceBuffer(out, 240, 512);
    scaler.Draw(Whole(levels, 1), out.surface);
    EXPECT_EQ(Pixels(out.surface), Pixels(Whole(levels, 1)));
    // 75 % of a row of four pixels: display pixel 0 spans pixels 0 to 1.33
    // (pixel 0), display 1 spans 1.33 to 2.67 (pixel 1, mostly), display 2
    // spans 2.67 to 4 (pixels 2 and 3).
    uint32_t row[4] = {0x000000, 0x102030, 0x204060, 0x406080};
    const PixelSurface four{4, 1, row};
    scaler.Prepare(RoomMapZoom(0.75), {0, 0, 3, 1}, 4, 1);
    CommonTools::CreateSurfaceBuffer(out, 1, 3);
    scaler.Draw(four, out.surface);
    EXPECT_EQ(out.surface.At(0, 0), 0x000000u);
    EXPECT_EQ(out.surface.At(1, 0), 0x102030u);
    EXPECT_EQ(out.surface.At(2, 0), 0x305070u);
}

}  // namespace
}  // namespace fenmap
