#include "rooms/MapEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapEditorTestFixture.h"
#include "rooms/PaletteRecord.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {
namespace {

using test::MapEditorTest;
using test::ScreenAt;

TEST_F(MapEditorTest, ShiftShowsTheHeroOnlyWithTheCheckBoxOn) {
    test::BuildEditRoom(game);
    Show();
    const std::vector<uint32_t> plain = Pixels(editor.MapPicture().image.surface);
    const uint32_t revision = editor.MapPicture().revision;
    // Off: neither the pointer nor Shift does anything.
    editor.MoveHero(200, 210);
    editor.SetShift(true);
    EXPECT_FALSE(editor.HeroShown());
    EXPECT_EQ(editor.MapPicture().revision, revision);
    EXPECT_EQ(game.lastHeroPosition.x, -1);
    editor.SetShift(false);

    editor.SetHeroEnabled(true);
    editor.MoveHero(200, 210);
    // trunc(200 x 320 / 448), trunc(210 x 320 / 420)
    EXPECT_EQ(game.lastHeroPosition.x, 142);
    EXPECT_EQ(game.lastHeroPosition.y, 160);
    EXPECT_EQ(editor.HeroPosition().x, 148);
    EXPECT_EQ(editor.HeroPosition().y, 166);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), plain);
    editor.SetShift(true);
    EXPECT_TRUE(editor.HeroShown());
    const std::vector<uint32_t> withHero = Pixels(editor.MapPicture().image.surface);
    EXPECT_NE(withHero, plain);
    // The hero's frame tile lies at the anchor (148, 166) of the visible part,
    // in sprite colour 1 (palette byte 17).
    const PaletteRecord palette(game);
    const PixelSurface& shown = editor.MapPicture().image.surface;
    EXPECT_EQ(shown.At(152 * 448 / 320, 170 * 420 / 320), palette.Colour(17));
    editor.SetShift(false);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), plain);
    // Unticking while Shift is held hides the hero as well.
    editor.SetShift(true);
    editor.SetHeroEnabled(false);
    EXPECT_FALSE(editor.HeroShown());
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), plain);
}

TEST_F(MapEditorTest, HeroOverlayDrawsItsTrailAndFrameAroundTheAnchor) {
    test::BuildOneScreenRoom(game);
    Show();
    editor.SetHeroEnabled(true);
    // trunc(196 x 256 / 448) + 6, trunc(210 x 240 / 420) + 6
    editor.MoveHero(196, 210);
    ASSERT_EQ(editor.HeroPosition().x, 118);
    ASSERT_EQ(editor.HeroPosition().y, 126);
    editor.SetShift(true);
    // Every sprite tile of the test game is a solid square of colour 1,
    // palette byte 17: tile 0x80 at (hx - 66, hy - 67), six tiles 0x83 on
    // the diagonal after it, and the frame's one tile at the anchor.
    SurfaceBuffer visible;
    CommonTools::CreateSurfaceBuffer(visible, 240, 256);
    ScreenRenderer::DrawScreen(game, visible.surface, 0, 0, ScreenAt(3));
    const uint32_t colour = PaletteRecord(game).Colour(17);
    for (int32_t i = 0; i <= 6; ++i) {
        GameData::Fill(visible.surface, 59 + 8 * i, 52 + 8 * i, 8, 8, colour);
    }
    GameData::Fill(visible.surface, 126, 118, 8, 8, colour);
    SurfaceBuffer display;
    CommonTools::CreateSurfaceBuffer(display, 420, 448);
    Resampler::ResizeImage(display.surface, visible.surface);
    EXPECT_EQ(Pixels(editor.MapPicture().image.surface), Pixels(display.surface));
}

TEST_F(MapEditorTest, TheLastHeroPositionIsSharedByEveryPage) {
    test::BuildEditRoom(game);
    Show();
    editor.SetHeroEnabled(true);
    editor.MoveHero(100, 100);
    const GameData::Point last = game.lastHeroPosition;
    // A later page starts with the hero where the pointer was left.
    MapEditor next(game);
    EXPECT_EQ(next.HeroPosition().x, last.x + 6);
    EXPECT_EQ(next.HeroPosition().y, last.y + 6);
    next.InitPage();
    ASSERT_TRUE(next.ShowRoom());
    next.SetHeroEnabled(true);
    next.SetShift(true);
    const uint32_t revision = next.MapPicture().revision;
    // The same spot moves nothing and draws nothing.
    next.MoveHero(100, 100);
    EXPECT_EQ(next.MapPicture().revision, revision);
    next.MoveHero(101, 103);
    EXPECT_NE(next.MapPicture().revision, revision);
}

}  // namespace
}  // namespace fenmap
