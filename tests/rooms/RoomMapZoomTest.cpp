/*
 * Checks the zoom arithmetic of the Room Map with plain numbers, without a game, an image or a
 * surface. A zoom factor is turned into a level and a remaining factor, display and map pixels are
 * converted both ways, and then come the choices built on a factor: fitting, stepping, reading
 * typed text and scrolling. The tests share no state, so each can run alone and in any order.
 */
#include "rooms/RoomMapZoom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace fenmap {
namespace {

TEST(RoomMapZoomTest, LevelsAreTheSmallestHalvingStillAtLeastAsLargeAsTheDisplay) {
    struct Case {
        double zoom;
        int32_t level;
        double levelFactor;
    };
    // A zoom of 0.3 lies between the halvings 0.5 and 0.25, so level 1 is taken and 0.3 x 2 = 0.6
    // remains to be scaled. The last row shows the lower limit: 0.01 acts as 1/16, which is level
    // 4 exactly.
    const Case cases[] = {
        {8.0, 0, 8.0}, {1.0, 0, 1.0},      {0.75, 0, 0.75}, {0.5, 1, 1.0},
        {0.3, 1, 0.6}, {0.25, 2, 1.0},     {0.2, 2, 0.8},   {0.125, 3, 1.0},
        {0.1, 3, 0.8}, {1.0 / 16, 4, 1.0}, {0.01, 4, 1.0},
    };
    for (const Case& c : cases) {
        const RoomMapZoom zoom(c.zoom);
        EXPECT_EQ(zoom.Level(), c.level) << c.zoom;
        EXPECT_DOUBLE_EQ(zoom.LevelFactor(), c.levelFactor) << c.zoom;
        EXPECT_EQ(zoom.Averages(), c.zoom < 1.0) << c.zoom;
    }
}

TEST(RoomMapZoomTest, DisplayAndMapPixelsMatchForNearestAndAveragedZooms) {
    // From 100 % on, the display pixels of map pixel m run from ceil(m z)
    // to before ceil((m + 1) z), and each of them shows m.
    for (double factor : {1.0, 1.5, 2.0, 3.0, 8.0}) {
        const RoomMapZoom zoom(factor);
        // At 1.5, map pixel 0 owns displays 0 and 1, and pixel 1 only display 2.
        for (int32_t m = 0; m < 40; ++m) {
            for (int32_t d = zoom.ToDisplay(m); d < zoom.ToDisplay(m + 1); ++d) {
                EXPECT_EQ(zoom.ToMap(d), m) << factor << " " << d;
            }
        }
    }
    // Below, a display pixel shows the map pixel at the middle of its span.
    const RoomMapZoom half(0.5);
    EXPECT_EQ(half.ToMap(0), 1);
    EXPECT_EQ(half.ToMap(10), 21);
    // Below 100 % the two conversions are not inverses: display 10 shows map pixel 21, yet 21 x
    // 0.5 = 10.5 rounds up to 11.
    EXPECT_EQ(half.ToDisplay(21), 11);
    EXPECT_EQ(RoomMapZoom(1.5).DisplaySize(256), 384);
    // 76.8 becomes 77 and half a pixel becomes 1, while an empty map keeps size 0.
    EXPECT_EQ(RoomMapZoom(0.3).DisplaySize(256), 77);
    EXPECT_EQ(RoomMapZoom(1.0 / 16).DisplaySize(8), 1);
    EXPECT_EQ(RoomMapZoom(2.0).DisplaySize(0), 0);
}

TEST(RoomMapZoomTest, FitIsTheLargestZoomAtWhichTheMapFitsWithinItsLimits) {
    struct Case {
        int32_t mapWidth, mapHeight, viewWidth, viewHeight;
        double zoom;
    };
    const Case cases[] = {
        {4096, 1920, 1024, 600, 0.25},       // the width decides
        {512, 480, 1024, 240, 0.5},          // the height decides
        {256, 240, 4096, 4096, 8.0},         // not above 800 %
        {65536, 240, 1000, 1000, 1.0 / 16},  // not below 1:16
        {0, 240, 800, 600, 1.0},             // nothing to fit
        {256, 240, 0, 600, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(
            RoomMapZoom::Fit(c.mapWidth, c.mapHeight, c.viewWidth, c.viewHeight).Factor(), c.zoom)
            << c.mapWidth << " x " << c.mapHeight;
    }
}

TEST(RoomMapZoomTest, StepsGoToTheNextStepAndStopAtTheLimits) {
    struct Case {
        double zoom;
        int32_t direction;
        int32_t percent;
    };
    // A factor between steps, such as 0.3, moves to its neighbour on either side. At 0.1, already
    // under the lowest step of 25 %, stepping down must stay at 10 and not jump up to 25.
    const Case cases[] = {
        {1.0, 1, 150},  {1.0, -1, 75}, {0.3, 1, 50},  {0.3, -1, 25},  {0.1, 1, 25},  {8.0, 1, 800},
        {0.25, -1, 25}, {0.1, -1, 10}, {1.7, 1, 200}, {1.7, -1, 150}, {2.0, 1, 300}, {6.0, 1, 800},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomMapZoom(c.zoom).Step(c.direction).Percent(), c.percent)
            << c.zoom << " " << c.direction;
    }
}

TEST(RoomMapZoomTest, TheZoomBoxTakesPerCentWithinTheLimits) {
    // The result is in per cent, not a factor; the sign and the space before it are optional.
    EXPECT_EQ(RoomMapZoom::ParsePercent("150 %"), std::optional<double>(150.0));
    EXPECT_EQ(RoomMapZoom::ParsePercent("62.5%"), std::optional<double>(62.5));
    EXPECT_EQ(RoomMapZoom::ParsePercent("200"), std::optional<double>(200.0));
    EXPECT_EQ(RoomMapZoom::ParsePercent("Fit"), std::nullopt);
    EXPECT_EQ(RoomMapZoom::ParsePercent(""), std::nullopt);
    EXPECT_EQ(RoomMapZoom::ParsePercent("0"), std::nullopt);
    // Per cent values stop at 25, although Fit may go down to 1/16.
    EXPECT_EQ(RoomMapZoom::FromPercent(5000).Percent(), 800);
    EXPECT_EQ(RoomMapZoom::FromPercent(1).Percent(), 25);
    EXPECT_EQ(RoomMapZoom::FromPercent(150).Text(), std::string("150 %"));
}

TEST(RoomMapZoomTest, ZoomingKeepsTheMapPointUnderThePointer) {
    // At 100 % scrolled to 300 the pointer at 100 is over map pixel 400; at
    // 200 % that pixel lies at display 800, so the view scrolls to 700.
    EXPECT_EQ(RoomMapZoom::ScrollKeeping(300, 100, RoomMapZoom(1.0), RoomMapZoom(2.0), 5000), 700);
    EXPECT_EQ(RoomMapZoom::ScrollKeeping(700, 100, RoomMapZoom(2.0), RoomMapZoom(1.0), 5000), 300);
    // Limited to the scroll range.
    EXPECT_EQ(RoomMapZoom::ScrollKeeping(10, 100, RoomMapZoom(2.0), RoomMapZoom(0.5), 5000), 0);
    // (300 + 100) x 8 - 100 = 3100, cut to the range's end at 1000.
    EXPECT_EQ(RoomMapZoom::ScrollKeeping(300, 100, RoomMapZoom(1.0), RoomMapZoom(8.0), 1000), 1000);
}

}  // namespace
}  // namespace fenmap
