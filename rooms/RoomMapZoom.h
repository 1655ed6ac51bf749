#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fenmap {

// The zoom of the Room Map window: a factor from map pixels to display
// pixels, its steps and Fit, and the arithmetic between the two kinds of
// pixel that the drawing, the scroll bars and the mouse share.
//
// From 100 % on, display pixel d shows map pixel floor(d / zoom) (nearest
// neighbour, so integer zooms give crisp squares), and map pixel m begins at
// display pixel ceil(m x zoom). Below 100 % the map is averaged: it is drawn
// from the halving level (1:1, 1:2, ... 1:16 of the map, each pixel the
// average of four of the level above) that is the smallest still at least as
// large as the display, and each display pixel averages the one or two
// pixels by one or two of that level that its span covers.
class RoomMapZoom {
  public:
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 8.0;
    // Fit goes below the smallest step, so that even the widest Room shows
    // whole, but not below one display pixel for sixteen map pixels.
    static constexpr double kMinFitZoom = 1.0 / 16;
    // The halving levels: 1:1 to 1:16.
    static constexpr int32_t kLevels = 5;
    // The steps of zooming in and out, in per cent.
    static constexpr std::array<int32_t, 11> kStepPercents = {25,  50,  75,  100, 150, 200,
                                                              300, 400, 500, 600, 800};

    explicit RoomMapZoom(double factor = 1.0);

    // The largest zoom at which a map of mapWidth x mapHeight fits a view of
    // viewWidth x viewHeight, between kMinFitZoom and kMaxZoom; 100 % for an
    // empty map or view.
    static RoomMapZoom Fit(int32_t mapWidth, int32_t mapHeight, int32_t viewWidth,
                           int32_t viewHeight);
    // A zoom of percent, limited to kMinZoom to kMaxZoom.
    static RoomMapZoom FromPercent(double percent);
    // The zoom box's text read as per cent ("150", "150 %", "150%"); none for
    // anything else.
    static std::optional<double> ParsePercent(std::string_view text);

    double Factor() const { return factor_; }
    // The factor in per cent, rounded to a whole number.
    int32_t Percent() const;
    // "150 %".
    std::string Text() const;
    // The next step above (direction > 0) or below (direction < 0) this
    // zoom, or this zoom when there is none; from a zoom between steps, the
    // step next to it in that direction.
    RoomMapZoom Step(int32_t direction) const;

    // The halving level the display is drawn from (0 from 50 % up, 1 from
    // 25 %, ...), and the factor from that level to the display: in (1/2, 1]
    // below 100 %, the zoom itself from 100 % on.
    int32_t Level() const { return level_; }
    double LevelFactor() const { return levelFactor_; }
    bool Averages() const { return factor_ < 1.0; }

    // The display size of a map size: ceil(size x zoom), at least 1 for a
    // size above 0.
    int32_t DisplaySize(int32_t mapSize) const;
    // The first display pixel of map pixel m (for m the map's size, the
    // display's size).
    int32_t ToDisplay(int64_t m) const;
    // The map pixel display pixel d shows (below 100 %, the one at the
    // middle of its span).
    int32_t ToMap(int32_t d) const;

    // The scroll position (along one axis) after a change of zoom from
    // before to after that keeps the map point under the pointer (at pointer
    // in the view) where it is, limited to 0 to maxScroll.
    static int32_t ScrollKeeping(int32_t scroll, int32_t pointer, const RoomMapZoom& before,
                                 const RoomMapZoom& after, int32_t maxScroll);

    bool operator==(const RoomMapZoom& other) const { return factor_ == other.factor_; }

  private:
    double factor_;
    int32_t level_ = 0;
    double levelFactor_ = 1.0;
};

}  // namespace fenmap
