#pragma once

#include <cstdint>

#include "core/PixelSurface.h"
#include "model/GameData.h"

namespace fenmap {

// The hero the Map editing page can show over the map: a sprite frame with a
// trail of sprite tiles above it, anchored a few pixels from the pointer. It
// follows the pointer while its check box is ticked and shows while Shift is
// held as well. The pointer's last place is the game's, so that every page
// starts with the hero where the last one left it.
class HeroOverlay {
  public:
    // The frame, the sprite tiles drawn above it and where.
    static constexpr uint16_t kSpritePointer = 0x8171;
    static constexpr uint8_t kFrameOffset = 0x2A;
    static constexpr uint32_t kHeadTile = 0x80;
    static constexpr uint32_t kTrailTile = 0x83;
    static constexpr int32_t kTrailTiles = 6;
    static constexpr int32_t kHeadDx = -66;
    static constexpr int32_t kHeadDy = -67;
    static constexpr int32_t kTrailStep = 8;
    // Added to the pointer position to give the hero's anchor.
    static constexpr int32_t kOffset = 6;

    explicit HeroOverlay(GameData& game);

    bool Enabled() const { return enabled_; }
    bool Shown() const { return shown_; }
    GameData::Point Position() const { return position_; }

    void Hide() { shown_ = false; }
    // The pointer moved to position of the visible map: with the check box
    // ticked, the hero follows. True when it moved.
    bool MoveTo(GameData::Point position);
    // The check box was clicked.
    void SetEnabled(bool checked);
    // Shift pressed (true) or released; false, changing nothing, while the
    // check box is not ticked.
    bool SetShift(bool pressed);

    // Draws the hero over a picture of the visible map.
    void Draw(PixelSurface& surface) const;

  private:
    GameData& game_;
    bool enabled_ = false;
    bool shown_ = false;
    GameData::Point position_{};
};

}  // namespace fenmap
