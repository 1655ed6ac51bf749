#pragma once

#include <cstdint>

#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// The scrollable view of the current Room's map that the Door and Unit
// placement pages share: the map's size from its stored layout, the part of
// it shown at once (at most a view limit each way), the scroll position, and
// the drawing of that part block by block, without anything placed on it.
class PlacementView {
  public:
    static constexpr int32_t kScreenWidth = 256;
    static constexpr int32_t kScreenHeight = 240;
    static constexpr int32_t kBlockSize = 16;

    PlacementView(int32_t viewLimitWidth, int32_t viewLimitHeight, int32_t displayWidth,
                  int32_t displayHeight);
    virtual ~PlacementView() = default;

    // Takes the map size of the current Room: (W' - 2) screens across (at
    // least one) by H screens down (at least one), W' and H being bytes 2 and
    // 3 of its pahMapLayout entry. The visible size is the smaller of limit
    // and map size per axis; the scroll position becomes 0, 0.
    void SetUpRoom(const GameData& game);

    int32_t MapWidth() const { return mapWidth_; }
    int32_t MapHeight() const { return mapHeight_; }
    int32_t VisibleWidth() const { return visibleWidth_; }
    int32_t VisibleHeight() const { return visibleHeight_; }
    int32_t DisplayWidth() const { return displayWidth_; }
    int32_t DisplayHeight() const { return displayHeight_; }
    int32_t ScrollX() const { return scrollX_; }
    int32_t ScrollY() const { return scrollY_; }
    void SetScroll(int32_t x, int32_t y) {
        scrollX_ = x;
        scrollY_ = y;
    }
    // The largest scroll position that still fills the view.
    int32_t MaxScrollX() const { return mapWidth_ - visibleWidth_; }
    int32_t MaxScrollY() const { return mapHeight_ - visibleHeight_; }

    // Display pixels to visible-map pixels: truncate(d x visible / display),
    // in double precision.
    int32_t ToVisibleX(int32_t dx) const;
    int32_t ToVisibleY(int32_t dy) const;

    // Draws the visible part of the map into surface (of the visible size):
    // for every 16 x 16 block from the scroll position on, the screen named
    // by the layout cell it lies in (layout byte 1 + W' x screen row + screen
    // column, an index into the Map Allocation list) draws that block. Blocks
    // cut by the view's top or left edge are clipped to it.
    void DrawBackground(const GameData& game, PixelSurface& surface);

  private:
    int32_t viewLimitWidth_;
    int32_t viewLimitHeight_;
    int32_t displayWidth_;
    int32_t displayHeight_;
    int32_t mapWidth_ = kScreenWidth;
    int32_t mapHeight_ = kScreenHeight;
    int32_t visibleWidth_ = kScreenWidth;
    int32_t visibleHeight_ = kScreenHeight;
    int32_t scrollX_ = 0;
    int32_t scrollY_ = 0;
    // A block drawn here first when the view cuts it.
    SurfaceBuffer cell_;
};

}  // namespace fenmap
