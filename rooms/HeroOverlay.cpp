#include "rooms/HeroOverlay.h"

#include <array>

#include "content/SpriteFrames.h"
#include "rooms/PaletteRecord.h"

namespace fenmap {

HeroOverlay::HeroOverlay(GameData& game) : game_(game) {
    // A new page shows the hero where the last page left it.
    if (game_.lastHeroPosition.x >= 0 && game_.lastHeroPosition.y >= 0) {
        position_ = {game_.lastHeroPosition.x + kOffset, game_.lastHeroPosition.y + kOffset};
    }
}

bool HeroOverlay::MoveTo(GameData::Point position) {
    if (!enabled_) {
        return false;
    }
    GameData::Point& last = game_.lastHeroPosition;
    if (position.x == last.x && position.y == last.y) {
        return false;
    }
    last = position;
    position_ = {position.x + kOffset, position.y + kOffset};
    return true;
}

void HeroOverlay::SetEnabled(bool checked) {
    enabled_ = checked;
    // The hero is shown only while Shift is held with the box checked: taking
    // the tick away hides it, or no Shift release could do so any more.
    if (!checked) {
        shown_ = false;
    }
}

bool HeroOverlay::SetShift(bool pressed) {
    if (!enabled_) {
        return false;
    }
    shown_ = pressed;
    return true;
}

void HeroOverlay::Draw(PixelSurface& surface) const {
    const PaletteRecord palette(game_);
    // Colour 0 is transparent; 1 to 3 are bytes 17 to 19 of the palette record.
    const std::array<uint32_t, 4> colours = {palette.Colour(16), palette.Colour(17),
                                             palette.Colour(18), palette.Colour(19)};
    const int32_t hx = position_.x;
    const int32_t hy = position_.y;
    game_.DrawSpriteTile(surface, hy + kHeadDy, hx + kHeadDx, kHeadTile, colours.data());
    for (int32_t i = 1; i <= kTrailTiles; ++i) {
        game_.DrawSpriteTile(surface, hy + kHeadDy + kTrailStep * i, hx + kHeadDx + kTrailStep * i,
                             kTrailTile, colours.data());
    }
    SpriteFrames::DrawFrame(game_, surface, hx, hy, false, false, 0.0, kSpritePointer,
                            kFrameOffset);
}

}  // namespace fenmap
