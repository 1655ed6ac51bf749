#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/EditorPicture.h"
#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/MapDrawingState.h"
#include "rooms/Tile32Block.h"
#include "rooms/Tile32Conversion.h"

namespace fenmap {

// The Tile32 picture of the Map editing page: the blocks of the view's
// conversion in kColumns x kRows places of 32 x 32 (the places past the last
// block filled with the background colour), scaled to kDisplayWidth x
// kDisplayHeight and tinted blue when the set overflows. After a conversion
// only the blocks that changed are drawn and scaled again, which gives the
// pixels of drawing it whole as long as nothing else it is drawn from has
// changed.
class Tile32Display {
  public:
    static constexpr int32_t kColumns = 21;
    static constexpr int32_t kRows = 7;
    static constexpr int32_t kBlockSize = 32;
    static constexpr int32_t kPictureWidth = kColumns * kBlockSize;
    static constexpr int32_t kPictureHeight = kRows * kBlockSize;
    static constexpr int32_t kDisplayWidth = 280;
    static constexpr int32_t kDisplayHeight = 140;
    // The overflow tint, a surface colour: red and green scaled by 0x40 /
    // 255, blue kept.
    static constexpr uint32_t kOverflowTint = 0x4040FF;

    Tile32Display(const GameData& game, const Tile32Conversion& conversion);

    const EditorPicture& Picture() const { return display_; }
    // No picture to show any more.
    void Remove() { display_.Remove(); }

    // Draws every place and scales the picture to the display.
    void Draw(const MapDrawingState& state);
    // After a conversion: the blocks that changed drawn and scaled again, or
    // the whole picture drawn when it cannot be brought up to date so.
    void Update(const MapDrawingState& state);

  private:
    void DrawBlock(PixelSurface& picture, const MapDrawingState& state, uint32_t i);

    const GameData& game_;
    const Tile32Conversion& conversion_;
    EditorPicture display_;
    // Kept between redraws, so that a drag allocates nothing.
    SurfaceBuffer picture_;
    // What the picture was last drawn from besides the conversion (empty when
    // it cannot be updated in part), the sub-palettes it used and the blocks
    // it shows.
    std::string key_;
    MapDrawingState::SubPalettes subPalettes_{};
    std::array<Tile32Block, Tile32Conversion::kMaxBlocks> drawnBlocks_{};
};

}  // namespace fenmap
