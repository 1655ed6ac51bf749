/*
 * Checks the map picture and the Tile32 picture pixel for pixel. Each test builds a room in the
 * fixture's game, shows it, then draws the expected image itself, tile by tile or as a whole
 * screen. That image is stretched with Resampler::ResizeImage to the display size and compared
 * with what the editor holds, so a change in drawing or in scaling on one side alone breaks
 * equality.
 */
#include "rooms/MapEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapEditorTestFixture.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {
namespace {

using test::MapEditorTest;
using test::ScreenAt;

TEST_F(MapEditorTest, MapOfOneScreenIsTheScreenStretchedOverTheDisplay) {
    test::BuildOneScreenRoom(game);
    Show();
    SurfaceBuffer screen;
    SurfaceBuffer display;
    // Height comes before width: 15 tile rows of 16 give 240, 16 tile columns give 256. Both sides
    // grow by 1.75 to 420 x 448.
    CommonTools::CreateSurfaceBuffer(screen, 240, 256);
    CommonTools::CreateSurfaceBuffer(display, 420, 448);
    ScreenRenderer::DrawScreen(game, screen.surface, 0, 0, ScreenAt(3));
    Resampler::ResizeImage(display.surface, screen.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));

    // Physics mode draws every tile in the shaded colours of its physics.
    editor.SetMode(3);
    // Cleared so that nothing of the first drawing can remain under the physics tiles.
    CommonTools::FillSurface(screen, 0);
    for (uint32_t y = 0; y < 15; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            const TSA value = editor.View().Screen(0).At(y, x);
            // DrawMetatile takes the top before the left, hence y first.
            ScreenRenderer::DrawMetatile(game, screen.surface, static_cast<int32_t>(16 * y),
                                         static_cast<int32_t>(16 * x), value.tile,
                                         game.resources.colours.ShadedPhysicsColors[value.physics]);
        }
    }
    Resampler::ResizeImage(display.surface, screen.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));
}

TEST_F(MapEditorTest, CellsNamingNoScreenAreDimmedWithTheBackgroundColour) {
    test::BuildEditRoom(game);
    Show();
    // Scrolled to map x 704: map cell (0, 3), list index 7, shows in the
    // first 64 pixels of the visible part.
    editor.ScrollTo(false, 704);
    SurfaceBuffer visible;
    CommonTools::CreateSurfaceBuffer(visible, 320, 320);
    // The fill has to come first, because the half-strength blits below mix with it.
    CommonTools::FillSurface(visible, MapEditor::kEmptyMapColour);
    const MapAllocationList list(game);
    // The tint takes the background colour with its channel order swapped, while the Tile32 test
    // fills with BackgroundPixel as it stands.
    const auto tint = CommonTools::SwapColourOrder(game.BackgroundPixel);
    for (int32_t y = 0; y < 320; y += 16) {
        for (int32_t x = 0; x < 320; x += 16) {
            const int32_t mapX = 704 + x;
            const uint32_t row = static_cast<uint32_t>(y) / 240;
            const uint32_t tileRow = (static_cast<uint32_t>(y) % 240) / 16;
            const uint32_t tileColumn = (static_cast<uint32_t>(mapX) % 256) / 16;
            // The layout is four cells wide. At x 0, map x 704 gives layout column 2 and tile
            // column 12; from x 64 on, map x 768 gives layout column 3 and tile column 0. From y
            // 240 the second layout row begins.
            const uint32_t k = editor.View().layout[row * 4 + static_cast<uint32_t>(mapX) / 256];
            if (k < 3) {
                const TSA value = editor.View().Screen(k).At(tileRow, tileColumn);
                ScreenRenderer::DrawMetatile(game, visible.surface, y, x, value.tile,
                                             value.palette);
            } else {
                SurfaceBuffer cell;
                CommonTools::CreateSurfaceBuffer(cell, 16, 16);
                ScreenRenderer::DrawScreenBlock(game, cell.surface, list.Entry(k), 0, 0, tileRow,
                                                tileColumn);
                CommonTools::TintSurface(cell.surface, tint);
                // BlitImage takes x before y, the reverse of DrawMetatile.
                Resampler::BlitImage(visible.surface, cell.surface, x, y, 0.5f);
            }
        }
    }
    SurfaceBuffer display;
    CommonTools::CreateSurfaceBuffer(display, 420, 448);
    Resampler::ResizeImage(display.surface, visible.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));
    // The dimmed cells are not the empty colour and not the plain drawing.
    EXPECT_NE(visible.surface.At(8, 8), MapEditor::kEmptyMapColour);
}

TEST_F(MapEditorTest, Tile32PictureShowsTheBlocksAndFillsTheLastPlace) {
    test::BuildOneScreenRoom(game);
    Show();
    const Tile32Conversion& conversion = editor.Conversion();
    ASSERT_EQ(conversion.count, 4u);
    SurfaceBuffer picture;
    CommonTools::CreateSurfaceBuffer(picture, 224, 672);
    // Draws 146 entries although the conversion counts only 4, so the picture has to show the
    // entries past the count as well.
    for (uint32_t i = 0; i < 146; ++i) {
        const int32_t left = 32 * static_cast<int32_t>(i % 21);
        const int32_t top = 32 * static_cast<int32_t>(i / 21);
        for (uint32_t qy = 0; qy < 2; ++qy) {
            for (uint32_t qx = 0; qx < 2; ++qx) {
                const TSA& value = conversion.blocks[i].At(qy, qx);
                ScreenRenderer::DrawMetatile(
                    game, picture.surface, top + 16 * static_cast<int32_t>(qy),
                    left + 16 * static_cast<int32_t>(qx), value.tile, value.palette);
            }
        }
    }
    // 21 columns by 7 rows make 147 places for 146 blocks. Index 146 falls in column 20, row 6,
    // which is left 640, top 192.
    GameData::Fill(picture.surface, 192, 640, 32, 32, game.BackgroundPixel);
    SurfaceBuffer display;
    CommonTools::CreateSurfaceBuffer(display, 140, 280);
    Resampler::ResizeImage(display.surface, picture.surface);
    EXPECT_EQ(Pixels(editor.Tile32Picture().image.surface), Pixels(display.surface));
    // Display point (274, 130) maps back to about (657, 208) in the unscaled picture, well inside
    // that last place.
    EXPECT_EQ(editor.Tile32Picture().image.surface.At(274, 130), game.BackgroundPixel);
}

}  // namespace
}  // namespace fenmap
