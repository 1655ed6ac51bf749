/*
 * Sizes the map from the Room's stored layout, converts display pixels to view pixels and paints
 * the blocks under the view. SetUpRoom has to run when the Room changes, since ToVisibleX and
 * ToVisibleY scale by the visible size it leaves. DrawBackground reads the layout afresh and takes
 * from the object only the scroll position and the scratch block.
 */
#include "content/PlacementView.h"

#include <algorithm>

#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapLayout.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

PlacementView::PlacementView(int32_t viewLimitWidth, int32_t viewLimitHeight, int32_t displayWidth,
                             int32_t displayHeight)
    : viewLimitWidth_(viewLimitWidth),
      viewLimitHeight_(viewLimitHeight),
      displayWidth_(displayWidth),
      displayHeight_(displayHeight) {
    // One block in size and reused for every cut block, which is why DrawBackground cannot be
    // const.
    CommonTools::CreateSurfaceBuffer(cell_, kBlockSize, kBlockSize);
}

void PlacementView::SetUpRoom(const GameData& game) {
    const MapLayout layout(game);
    const int32_t storedWidth = layout.StoredWidth();
    const int32_t height = layout.Height();
    // A stored width of 5 gives 3 screens, 768 pixels; widths 0 to 2 still give one screen, so the
    // map size stays positive.
    mapWidth_ = (storedWidth < 3 ? 1 : storedWidth - 2) * kScreenWidth;
    mapHeight_ = (height == 0 ? 1 : height) * kScreenHeight;
    visibleWidth_ = std::min(viewLimitWidth_, mapWidth_);
    visibleHeight_ = std::min(viewLimitHeight_, mapHeight_);
    scrollX_ = scrollY_ = 0;
}

// With 512 pixels visible on a display 768 wide, dx = 100 gives 66.67, so 66. The result is
// relative to the view: the scroll position is not added.
int32_t PlacementView::ToVisibleX(int32_t dx) const {
    return static_cast<int32_t>(static_cast<double>(dx) * visibleWidth_ / displayWidth_);
}

int32_t PlacementView::ToVisibleY(int32_t dy) const {
    return static_cast<int32_t>(static_cast<double>(dy) * visibleHeight_ / displayHeight_);
}

void PlacementView::DrawBackground(const GameData& game, PixelSurface& surface) {
    const MapLayout layout(game);
    const MapAllocationList list(game);
    const uint32_t storedWidth = layout.StoredWidth();
    // The mask yields the hidden part of the first block: scrollY_ = 20 starts drawing at y = -4.
    // mapY begins at 20, not 16, but steps by whole blocks, so the divisions below still find the
    // right block.
    const int32_t startY = -(scrollY_ & (kBlockSize - 1));
    const int32_t startX = -(scrollX_ & (kBlockSize - 1));
    int32_t mapY = scrollY_;
    for (int32_t y = startY; y < surface.height; y += kBlockSize, mapY += kBlockSize) {
        const auto screenRow = static_cast<uint32_t>(mapY) / kScreenHeight;
        const uint32_t blockRow =
            (static_cast<uint32_t>(mapY) - screenRow * kScreenHeight) / kBlockSize;
        int32_t mapX = scrollX_;
        for (int32_t x = startX; x < surface.width; x += kBlockSize, mapX += kBlockSize) {
            const auto screenColumn = static_cast<uint32_t>(mapX) / kScreenWidth;
            const uint32_t blockColumn = (static_cast<uint32_t>(mapX) % kScreenWidth) / kBlockSize;
            // The byte of the layout record: its reads stay inside the image
            // whatever the width, so any cell byte names some list word.
            const uint8_t index = game.module.pahMapLayout.DataByte(
                game.image, 1 + storedWidth * screenRow + screenColumn);
            const uint16_t address = list.Entry(index);
            if (x >= 0 && y >= 0) {
                ScreenRenderer::DrawScreenBlock(game, surface, address, y, x, blockRow,
                                                blockColumn);
            } else {
                // A block starting left of or above the surface is drawn whole into cell_, then
                // copied to its negative position.
                ScreenRenderer::DrawScreenBlock(game, cell_.surface, address, 0, 0, blockRow,
                                                blockColumn);
                Resampler::BlitImage(surface, cell_.surface, x, y);
            }
        }
    }
}

}  // namespace fenmap
