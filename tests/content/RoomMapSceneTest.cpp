#include "content/RoomMapScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/PlacementTestGame.h"
#include "content/SpriteFrames.h"
#include "core/PixelFont.h"
#include "rooms/RoomMapTestGame.h"
#include "rooms/RoomPicture.h"

namespace fenmap {
namespace {

using Area = RoomMapScene::Area;

// The overlay's see-through colour over pixel, as DisplayPatch::Blend mixes.
uint32_t Blended(uint32_t pixel, uint32_t colour, uint32_t alpha) {
    uint32_t mixed = 0;
    for (int shift : {0, 8, 16}) {
        const uint32_t a = (pixel >> shift) & 255;
        const uint32_t b = (colour >> shift) & 255;
        mixed |= ((a * (256 - alpha) + b * alpha) >> 8) << shift;
    }
    return mixed;
}

// Room 0 of the placement tests, 2 x 2 screens (512 x 480 pixels), its
// background graphics from the image, with entrance 1 placed at block (3,
// 5) of the screen in column 1, row 1 (map pixel 304, 320), entrance 2 not
// placed, exit 1 leading to Room 2's entrance 2, a marker unit (type 7) at
// (100, 50) and the sprite unit at (276, 270). The sprite unit's first frame
// is one tile of colour 3 at its anchor, drawn one pixel below its stored
// position, as on the Unit placement page.
class RoomMapSceneTest : public ::testing::Test {
  protected:
    static constexpr uint32_t kMarkerType = 7;
    static constexpr uint16_t kSpriteTileSource = 0x1000;

    void SetUp() override {
        test::BuildPlacementRoom(game, 4, 2);
        test::LoadBackgroundFromImage(game);
        // The sprite tile from the image too: VRAM load id 0 copies one tile
        // of colour 3 from the sprite bank to sprite tile kPulseTile.
        const uint32_t tile = game.module.startGfxType2 * 0x4000u + 16 + kSpriteTileSource;
        test::TinyGame::WriteBytes(game, tile, std::vector<uint8_t>(16, 0xFF));
        test::TinyGame::WriteBytes(game, game.module.ptrTileLoadType2,
                                   {static_cast<uint8_t>(kSpriteTileSource), kSpriteTileSource >> 8,
                                    0, static_cast<uint8_t>(16 * test::kPulseTile), 1});
        test::TinyGame::SetRecord(game, game.module.pahTileLoadType2, 0,
                                  test::TinyGame::kVramListData, {0x00, 0xFF});
        game.SelectRoom();
        test::TinyGame::WriteBytes(game, test::EntranceScreenOffset(0, 0), {0x21, 0x00});
        test::TinyGame::WriteBytes(game, test::EntranceBlockOffset(0, 0), {0x35, 0x00});
        test::TinyGame::WriteBytes(game, test::ExitRoomOffset(0, 0), {2});
        test::TinyGame::WriteBytes(game, test::ExitEntranceOffset(0, 0), {1});
        test::SetUnits(game, {{kMarkerType, 100, 1, 50, 0}, {test::kSpriteType, 20, 2, 30, 1}});
        game.image.MarkSaved();
    }

    // The whole display at zoom with overlays, from the image.
    SurfaceBuffer Picture(uint32_t overlays, double zoom = 1.0) {
        scene.SetOverlays(overlays);
        std::vector<Area> changed;
        scene.Update(nullptr, RoomMapZoom(zoom), changed);
        SurfaceBuffer picture;
        std::string error;
        EXPECT_TRUE(scene.DrawWhole(RoomMapZoom(zoom), picture, error)) << error;
        return picture;
    }
    SurfaceBuffer Map() {
        SurfaceBuffer map;
        std::string error;
        EXPECT_TRUE(RoomPicture::Draw(game, map, error)) << error;
        return map;
    }

    GameData game;
    RoomMapScene scene{game};
};

TEST_F(RoomMapSceneTest, WithoutOverlaysTheSceneIsTheRoomPicture) {
    const SurfaceBuffer picture = Picture(0);
    const SurfaceBuffer map = Map();
    ASSERT_EQ(picture.surface.width, 512);
    ASSERT_EQ(picture.surface.height, 480);
    EXPECT_EQ(test::SurfacePixels(picture.surface), test::SurfacePixels(map.surface));
    EXPECT_FALSE(scene.FromPaint());
    EXPECT_TRUE(scene.Problem().empty());
}

TEST_F(RoomMapSceneTest, TheScreenGridOutlinesEveryScreenAndLabelsItsCell) {
    const SurfaceBuffer picture = Picture(RoomMapScene::kScreenGrid);
    const PixelSurface& p = picture.surface;
    const SurfaceBuffer map = Map();
    const PixelSurface& m = map.surface;
    // Lines at x 0, 256 and the last column 511, y 0, 240 and 479.
    for (int32_t y : {100, 300, 470}) {
        for (int32_t x : {0, 256, 511}) {
            EXPECT_EQ(p.At(x, y), RoomMapGrid::kScreenColour) << x << ", " << y;
        }
        EXPECT_EQ(p.At(255, y), m.At(255, y));
        EXPECT_EQ(p.At(257, y), m.At(257, y));
    }
    for (int32_t x : {100, 300}) {
        for (int32_t y : {0, 240, 479}) {
            EXPECT_EQ(p.At(x, y), RoomMapGrid::kScreenColour) << x << ", " << y;
        }
    }
    // Cell (0, 1) names list index 2, screen 0x8080: its label box starts at
    // (258, 2), its text one pixel further in.
    const std::string text = "#02 $8080";
    const int32_t width = PixelFont::TextWidth(text) + 2;
    const int32_t height = PixelFont::kGlyphHeight + 2;
    for (int32_t y = 2; y < 2 + height; ++y) {
        for (int32_t x = 258; x < 258 + width; ++x) {
            const int32_t column = x - 259;
            const int32_t row = y - 3;
            const bool lit = column >= 0 && row >= 0 &&
                             column % PixelFont::kAdvance < PixelFont::kGlyphWidth &&
                             column / PixelFont::kAdvance < static_cast<int32_t>(text.size()) &&
                             PixelFont::GlyphPixel(text[column / PixelFont::kAdvance],
                                                   column % PixelFont::kAdvance, row);
            EXPECT_EQ(p.At(x, y), lit ? RoomMapGrid::kLabelColour : RoomMapGrid::kLabelBackground)
                << x << ", " << y;
        }
    }
    EXPECT_EQ(p.At(258 + width, 5), m.At(258 + width, 5));
    EXPECT_EQ(p.At(300, 2 + height), m.At(300, 2 + height));
}

TEST_F(RoomMapSceneTest, TheTileGridsLieEveryBlockOfEveryScreen) {
    const SurfaceBuffer map = Map();
    const PixelSurface& m = map.surface;
    struct Case {
        uint32_t overlay;
        uint32_t colour;
        uint32_t alpha;
        std::vector<int32_t> rows;
        std::vector<int32_t> columns;
        std::vector<int32_t> clearRows;
        std::vector<int32_t> clearColumns;
    };
    // Down the map the Tile32 lines start again at every screen: its last
    // block row is 16 high, so after y 224 the next line is 240, not 256.
    // Across, every 32 pixels; the map's last row and column carry its edge.
    const Case cases[] = {
        {RoomMapScene::kTile32Grid,
         RoomMapGrid::kTile32Colour,
         RoomMapGrid::kTile32Alpha,
         {0, 32, 224, 240, 272, 464, 479},
         {0, 32, 224, 256, 480, 511},
         {16, 256, 250},
         {16, 250}},
        {RoomMapScene::kTileGrid,
         RoomMapGrid::kTileColour,
         RoomMapGrid::kTileAlpha,
         {0, 16, 224, 240, 256, 464, 479},
         {0, 16, 240, 256, 496, 511},
         {8, 17, 250},
         {8, 17, 250}},
    };
    for (const Case& c : cases) {
        const SurfaceBuffer picture = Picture(c.overlay);
        const PixelSurface& p = picture.surface;
        // Along row 250 and column 250, which no line crosses.
        for (int32_t y : c.rows) {
            EXPECT_EQ(p.At(250, y), Blended(m.At(250, y), c.colour, c.alpha)) << y;
        }
        for (int32_t x : c.columns) {
            EXPECT_EQ(p.At(x, 250), Blended(m.At(x, 250), c.colour, c.alpha)) << x;
        }
        for (int32_t y : c.clearRows) {
            EXPECT_EQ(p.At(250, y), m.At(250, y)) << y;
        }
        for (int32_t x : c.clearColumns) {
            EXPECT_EQ(p.At(x, 250), m.At(x, 250)) << x;
        }
    }
}

TEST_F(RoomMapSceneTest, DoorsShowTheEntrancePictureOnItsBlockAndWhereTheExitsLead) {
    const SurfaceBuffer picture = Picture(RoomMapScene::kDoors);
    const PixelSurface& p = picture.surface;
    const SurfaceBuffer map = Map();
    const PixelSurface& m = map.surface;
    for (int32_t y = 318; y < 338; ++y) {
        for (int32_t x = 302; x < 322; ++x) {
            const bool door = x >= 304 && x < 320 && y >= 320 && y < 336;
            EXPECT_EQ(p.At(x, y), door ? test::kDoorColour : m.At(x, y)) << x << ", " << y;
        }
    }
    // Entrance 2 is not placed: its picture is nowhere.
    for (int32_t i = 0; i < p.width * p.height; ++i) {
        ASSERT_NE(p.pixels[i], test::kDoorColour + 1);
    }
    ASSERT_EQ(scene.Marks().ExitLines().size(), 4u);
    EXPECT_EQ(scene.Marks().ExitLines()[0], "EXIT 1: ROOM 0x2 ENTRANCE 2");
    // The list of exits in the bottom-left corner.
    const Area legend = RoomMapMarks::LegendArea(scene.Marks().ExitLines(), 480);
    EXPECT_EQ(legend.left, 2);
    EXPECT_EQ(legend.bottom, 478);
    EXPECT_EQ(p.At(2, 477), RoomMapMarks::kLegendBackground);
    EXPECT_EQ(p.At(1, 477), m.At(1, 477));
    EXPECT_EQ(p.At(2, 478), m.At(2, 478));
    EXPECT_EQ(p.At(legend.left + 2 + 1, legend.top + 2), PixelFont::GlyphPixel('E', 1, 0)
                                                             ? RoomMapMarks::kLegendColour
                                                             : RoomMapMarks::kLegendBackground);
}

TEST_F(RoomMapSceneTest, UnitsShowTheirFirstFrameOrTheirMarkerOnePixelBelowTheirPosition) {
    const SurfaceBuffer picture = Picture(RoomMapScene::kUnits);
    const PixelSurface& p = picture.surface;
    const SurfaceBuffer map = Map();
    const PixelSurface& m = map.surface;
    // The marker of type 7 centred on (100, 51): its colour from (92, 43) to
    // (107, 58), a black edge 22 pixels wide from (89, 40), white inside it.
    EXPECT_EQ(p.At(100, 51), SpriteFrames::MarkerColour(kMarkerType));
    EXPECT_EQ(p.At(92, 43), SpriteFrames::MarkerColour(kMarkerType));
    EXPECT_EQ(p.At(107, 58), SpriteFrames::MarkerColour(kMarkerType));
    EXPECT_EQ(p.At(89, 40), 0x000000u);
    EXPECT_EQ(p.At(110, 61), 0x000000u);
    EXPECT_EQ(p.At(90, 41), 0xFFFFFFu);
    EXPECT_EQ(p.At(91, 42), 0xFFFFFFu);
    EXPECT_EQ(p.At(88, 40), m.At(88, 40));
    EXPECT_EQ(p.At(111, 61), m.At(111, 61));
    // The sprite unit: one tile of colour 3 of sprite palette 0 at (276, 271).
    const uint32_t colour = SpriteFrames::RoomFrameColours(game, false, 0.0)[3];
    for (int32_t y = 269; y < 281; ++y) {
        for (int32_t x = 274; x < 286; ++x) {
            const bool tile = x >= 276 && x < 284 && y >= 271 && y < 279;
            EXPECT_EQ(p.At(x, y), tile ? colour : m.At(x, y)) << x << ", " << y;
        }
    }
    // Not animated: the first frame also after the animation moved on.
    game.unitAnimations[test::kSpriteType].frameOffset = 6;
    EXPECT_EQ(test::SurfacePixels(Picture(RoomMapScene::kUnits).surface), test::SurfacePixels(p));
}

TEST_F(RoomMapSceneTest, MarksZoomWithTheMapAndKeepTheirSizeBelowOneHundredPerCent) {
    // 200 %: the door's block covers (608, 640) to (640, 672).
    const SurfaceBuffer twice = Picture(RoomMapScene::kDoors | RoomMapScene::kUnits, 2.0);
    EXPECT_EQ(twice.surface.At(608, 640), test::kDoorColour);
    EXPECT_EQ(twice.surface.At(639, 671), test::kDoorColour);
    EXPECT_NE(twice.surface.At(607, 640), test::kDoorColour);
    EXPECT_NE(twice.surface.At(640, 671), test::kDoorColour);
    EXPECT_EQ(twice.surface.At(200, 102), SpriteFrames::MarkerColour(kMarkerType));
    EXPECT_EQ(twice.surface.At(178, 80), 0x000000u);
    // 50 %: the marker keeps its 22 pixels around (50, 26), where its anchor
    // (100, 51) lies.
    const SurfaceBuffer half = Picture(RoomMapScene::kUnits, 0.5);
    EXPECT_EQ(half.surface.At(50, 26), SpriteFrames::MarkerColour(kMarkerType));
    EXPECT_EQ(half.surface.At(39, 15), 0x000000u);
    EXPECT_EQ(half.surface.At(60, 36), 0x000000u);
    EXPECT_EQ(half.surface.At(40, 16), 0xFFFFFFu);
}

TEST_F(RoomMapSceneTest, ChangesOutlineEveryTileDrawnOtherwiseThanInTheFile) {
    SurfaceBuffer before = Picture(RoomMapScene::kChanges);
    EXPECT_EQ(scene.Changes().Count(), 0u);
    EXPECT_EQ(test::SurfacePixels(before.surface), test::SurfacePixels(Map().surface));
    // Screen 1 (block 1 everywhere), named by cell (1, 0) only, gets block 2
    // at byte 0: tiles (0, 0) to (1, 1) of that cell, map (0, 240) to (32,
    // 272), are outlined one tile at a time.
    const uint32_t screen = game.module.phMapScreenData.ToFileOffset(test::ScreenAt(1));
    game.image.WriteRomByte(screen, 2);
    const SurfaceBuffer after = Picture(RoomMapScene::kChanges);
    const SurfaceBuffer map = Map();
    const PixelSurface& p = after.surface;
    const PixelSurface& m = map.surface;
    EXPECT_EQ(scene.Changes().Count(), 4u);
    for (int32_t y = 236; y < 276; ++y) {
        for (int32_t x = 0; x < 36; ++x) {
            const bool inside = x < 32 && y >= 240 && y < 272;
            const bool edge = inside && (x % 16 == 0 || x % 16 == 15 || (y - 240) % 16 == 0 ||
                                         (y - 240) % 16 == 15);
            EXPECT_EQ(p.At(x, y), edge ? RoomMapScene::kChangeColour : m.At(x, y))
                << x << ", " << y;
        }
    }
    // Saved: nothing left to outline.
    game.image.MarkSaved();
    const SurfaceBuffer saved = Picture(RoomMapScene::kChanges);
    EXPECT_EQ(scene.Changes().Count(), 0u);
    EXPECT_EQ(test::SurfacePixels(saved.surface), test::SurfacePixels(map.surface));
}

TEST_F(RoomMapSceneTest, WithUnitsShownAMovedUnitOutlinesTheTilesUnderItThenAndNow) {
    // The marker unit from (100, 51) to (200, 51): its 22 x 22 marker covered
    // map pixels 89 to 110 across and 40 to 61 down (places 5 and 6 of rows 2
    // and 3), and now covers 189 to 210 (places 11 to 13).
    test::TinyGame::WriteBytes(
        game, game.module.pahUnit.ToFileOffset(test::TinyGame::kUnitData) + 1, {200});
    Picture(RoomMapScene::kChanges);
    EXPECT_EQ(scene.ChangedPlaces(), 0u);
    Picture(RoomMapScene::kChanges | RoomMapScene::kUnits);
    std::vector<std::pair<uint32_t, uint32_t>> outlined;
    for (uint32_t row = 0; row < 30; ++row) {
        for (uint32_t column = 0; column < 32; ++column) {
            if (scene.PlaceChanged(row, column)) {
                outlined.push_back({row, column});
            }
        }
    }
    EXPECT_EQ(
        outlined,
        (std::vector<std::pair<uint32_t, uint32_t>>{
            {2, 5}, {2, 6}, {2, 11}, {2, 12}, {2, 13}, {3, 5}, {3, 6}, {3, 11}, {3, 12}, {3, 13}}));
    EXPECT_EQ(scene.ChangedPlaces(), 10u);
    EXPECT_EQ(scene.Changes().Count(), 0u);
    // Saved: nothing left.
    game.image.MarkSaved();
    Picture(RoomMapScene::kChanges | RoomMapScene::kUnits);
    EXPECT_EQ(scene.ChangedPlaces(), 0u);
}

TEST_F(RoomMapSceneTest, ARoomWithoutLayoutHasNoMapAndSaysWhy) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    layouts.SetTableByte(game.image, 2, 0, 0);
    layouts.SetTableByte(game.image, 3, 0, 0);
    std::vector<Area> changed;
    EXPECT_TRUE(scene.Update(nullptr, RoomMapZoom(1.0), changed));
    EXPECT_FALSE(scene.HasMap());
    EXPECT_EQ(scene.Problem(), "Room 0x00 (0) has no map layout to draw.");
    SurfaceBuffer picture;
    std::string error;
    EXPECT_FALSE(scene.DrawWhole(RoomMapZoom(1.0), picture, error));
    EXPECT_EQ(error, scene.Problem());
}

}  // namespace
}  // namespace fenmap
