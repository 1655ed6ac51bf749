/*
 * Draws a screen into one reused picture, limited to the rows that the later scaling samples. The
 * row set is kept with the cell size it belongs to.
 */
#include "rooms/ScaledScreen.h"

#include <vector>

#include "core/Resampler.h"
#include "core/SurfaceTools.h"

namespace fenmap {

ScreenRenderer::ScreenRows ScaledScreen::RowsRead(int32_t width, int32_t height) {
    const std::vector<uint8_t> read = Resampler::RowsRead(width, height, kWidth, kHeight);
    ScreenRenderer::ScreenRows rows;
    for (size_t y = 0; y < read.size(); ++y) {
        rows[y] = read[y] != 0;
    }
    return rows;
}

const PixelSurface& ScaledScreen::Draw(const GameData& game, uint16_t address, int32_t width,
                                       int32_t height) {
    if (picture_.surface.pixels == nullptr) {
        CommonTools::CreateSurfaceBuffer(picture_, kHeight, kWidth);
    }
    // The stored size starts at 0 x 0 with no rows set, which already agrees with RowsRead for
    // that size.
    if (width != width_ || height != height_) {
        rows_ = RowsRead(width, height);
        width_ = width;
        height_ = height;
    }
    ScreenRenderer::DrawScreenRows(game, picture_.surface, address, rows_);
    return picture_.surface;
}

}  // namespace fenmap
