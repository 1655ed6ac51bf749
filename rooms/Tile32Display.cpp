/*
 * Draws a converted Tile32 set as a grid of blocks at full size, then scales that picture down
 * into the one the page shows. Draw renders the whole grid and records the state key and the
 * blocks it used. Update compares against those records and redraws and rescales just the
 * differing blocks, falling back to Draw when the records cannot vouch for the rest of the
 * picture. Both refresh subPalettes_ before DrawBlock reads it.
 */
#include "rooms/Tile32Display.h"

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

Tile32Display::Tile32Display(const GameData& game, const Tile32Conversion& conversion)
    : game_(game), conversion_(conversion) {}

// Places run row by row: i = 25 is row 1, column 4, so its corner is at top 32, left 128. The grid
// has 147 places for 146 blocks, so the last place takes the background fill instead of reading
// past the block array.
void Tile32Display::DrawBlock(PixelSurface& picture, const MapDrawingState& state, uint32_t i) {
    constexpr int32_t kTileSize = MapDrawingState::kTileSize;
    const int32_t top = kBlockSize * static_cast<int32_t>(i / kColumns);
    const int32_t left = kBlockSize * static_cast<int32_t>(i % kColumns);
    if (i >= Tile32Conversion::kMaxBlocks) {
        GameData::Fill(picture, top, left, kBlockSize, kBlockSize, game_.BackgroundPixel);
        return;
    }
    // Unused blocks are all zero and drawn as such.
    const Tile32Block& block = conversion_.blocks[i];
    for (uint32_t qy = 0; qy < 2; ++qy) {
        for (uint32_t qx = 0; qx < 2; ++qx) {
            const TSA& value = block.At(qy, qx);
            ScreenRenderer::DrawMetatile(game_, picture, top + kTileSize * static_cast<int32_t>(qy),
                                         left + kTileSize * static_cast<int32_t>(qx), value.tile,
                                         state.Colours(game_, subPalettes_, value));
        }
    }
}

void Tile32Display::Draw(const MapDrawingState& state) {
    CommonTools::EnsureSurfaceBuffer(picture_, kPictureHeight, kPictureWidth);
    PixelSurface& picture = picture_.surface;
    subPalettes_ = MapDrawingState::SubPaletteColours(game_);
    for (uint32_t i = 0; i < static_cast<uint32_t>(kRows * kColumns); ++i) {
        DrawBlock(picture, state, i);
    }
    // The tint goes into picture_ itself, before scaling, so a block drawn later without it would
    // stand out. That is why key_ stays empty in this case and the next Update draws everything.
    if (conversion_.overflow != 0) {
        CommonTools::TintSurface(picture, CommonTools::SwapColourOrder(kOverflowTint));
    }
    CommonTools::EnsureSurfaceBuffer(display_.image, kDisplayHeight, kDisplayWidth);
    Resampler::ResizeImage(display_.image.surface, picture);
    display_.present = true;
    ++display_.revision;
    // Without the tint, the picture can later be brought up to date block by
    // block as long as nothing else it is made of changes.
    key_ = conversion_.overflow == 0 ? state.Key(game_) : std::string();
    drawnBlocks_ = conversion_.blocks;
}

void Tile32Display::Update(const MapDrawingState& state) {
    // key_ is also empty before the first Draw, so an Update that comes first builds the whole
    // picture.
    if (key_.empty() || conversion_.overflow != 0 || state.Key(game_) != key_) {
        Draw(state);
        return;
    }
    PixelSurface& picture = picture_.surface;
    subPalettes_ = MapDrawingState::SubPaletteColours(game_);
    for (uint32_t i = 0; i < Tile32Conversion::kMaxBlocks; ++i) {
        if (conversion_.blocks[i] == drawnBlocks_[i]) {
            continue;
        }
        DrawBlock(picture, state, i);
        const int32_t top = kBlockSize * static_cast<int32_t>(i / kColumns);
        const int32_t left = kBlockSize * static_cast<int32_t>(i % kColumns);
        const Resampler::Area reached =
            Resampler::ResizedArea(kDisplayWidth, kDisplayHeight, picture.width, picture.height,
                                   Resampler::Area{left, top, left + kBlockSize, top + kBlockSize});
        // The area can take in pixels of a neighbouring block that has changed but is not drawn
        // yet. The neighbour's own turn in the loop scales the shared pixels again.
        Resampler::ResizeImagePart(display_.image.surface, picture, reached);
        drawnBlocks_[i] = conversion_.blocks[i];
    }
    ++display_.revision;
}

}  // namespace fenmap
