#pragma once

#include <cstdint>

#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

// A Room screen drawn to be scaled to a cell. A bilinear shrink reads only
// the rows of the 256 x 240 picture that lie at or just below a sampled row,
// two for each row of the cell, so only those rows are drawn: the cell
// scaled from it (ResizeImage) is the same, pixel for pixel, as one scaled
// from the whole screen, while a small cell costs a fraction of the drawing.
// The rows are worked out once for each cell size in turn.
class ScaledScreen {
  public:
    static constexpr int32_t kWidth = 256;
    static constexpr int32_t kHeight = 240;

    virtual ~ScaledScreen() = default;

    // The 256 x 240 picture of the screen at address, as DrawScreen draws it
    // at (0, 0), in the rows that ResizeImage to width x height reads; the
    // other rows hold whatever they held before.
    const PixelSurface& Draw(const GameData& game, uint16_t address, int32_t width, int32_t height);
    // The same picture to be changed before it is scaled (a tint, say): only
    // the rows drawn count.
    PixelSurface& Picture() { return picture_.surface; }

    // The rows ResizeImage from 256 x 240 to width x height reads; none for
    // a size below 1.
    static ScreenRenderer::ScreenRows RowsRead(int32_t width, int32_t height);

  private:
    SurfaceBuffer picture_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    ScreenRenderer::ScreenRows rows_;
};

}  // namespace fenmap
