#pragma once

#include <cstdint>
#include <vector>

#include "content/SpriteFrames.h"
#include "core/PixelSurface.h"
#include "core/Resampler.h"
#include "model/GameData.h"

namespace fenmap {

// What the Unit placement overlay draws for each unit record, in list order
// (later entries over earlier ones): nothing, a marker centred on its view
// position, or the pieces of a sprite frame in their colours anchored there.
// An entry holds everything its pixels depend on apart from the sprite tiles
// of PatternMemory, so two lists tell where the overlays drawn from them over
// the same background and tiles differ, and a list can draw any part of its
// overlay by itself.
class UnitLooks {
  public:
    using Area = Resampler::Area;

    void Clear();
    void AddNothing();
    void AddMarker(int32_t x, int32_t y, uint32_t unitType);
    // unitType's current frame in colours, anchored at (x, y).
    void AddSprite(const GameData& game, int32_t x, int32_t y, uint32_t unitType,
                   const SpriteFrames::FrameColours& colours);

    // The areas of a width x height picture where the overlay drawn from
    // after differs from the one drawn from before: the bounds, before and
    // after, of every entry that changed, came or went, clipped to the
    // picture. Overlapping or touching areas are merged, so the areas do not
    // overlap.
    static void Changes(const UnitLooks& before, const UnitLooks& after, int32_t width,
                        int32_t height, std::vector<Area>& areas);

    // Adds area to a list of areas that touch nowhere, merging it with every
    // area it touches (and the result with those it then touches), so that
    // the list stays so. An empty area adds nothing.
    static void AddMerged(std::vector<Area>& areas, Area area);

    // Draws what reaches part over surface, which holds part of the picture:
    // its top-left pixel is the picture's (part.left, part.top).
    void DrawPart(const GameData& game, PixelSurface& surface, const Area& part) const;

  private:
    enum class Kind : uint8_t { kNothing, kMarker, kSprite };
    struct Look {
        Kind kind = Kind::kNothing;
        int32_t x = 0;
        int32_t y = 0;
        uint32_t unitType = 0;
        uint32_t firstPiece = 0;
        uint32_t pieceCount = 0;
        SpriteFrames::FrameColours colours{};
        // Every pixel the entry sets lies inside, unclipped.
        Area bounds;
    };

    bool Same(const Look& look, const UnitLooks& other, const Look& otherLook) const;

    std::vector<Look> looks_;
    std::vector<SpriteFrames::FramePiece> pieces_;
};

}  // namespace fenmap
