#include "world/WorldMap.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/SurfaceTools.h"
#include "world/TruckPatterns.h"
#include "world/WorldMapRenderer.h"
#include "world/WorldTestGame.h"

namespace fenmap {
namespace {

using test::Bank0;

class WorldMapTest : public ::testing::Test {
  protected:
    void SetUp() override { test::BuildWorld(game); }

    GameData game;
};

TEST_F(WorldMapTest, PaletteFieldsFollowTheThreeTileWindowOfTheAttributeTable) {
    struct Case {
        int32_t col, row;
        uint32_t offset, shift;
    };
    // Cell (col, row) is nametable tile (col + 3, row + 3).
    const Case cases[] = {
        {0, 0, 0, 6},  // tile (3, 3): bottom-right quadrant of byte 0
        {1, 0, 1, 4},  // tile (4, 3): bottom-left of byte 1
        {0, 1, 8, 2},  // tile (3, 4): top-right of byte 8
        {1, 1, 9, 0},  // tile (4, 4): top-left of byte 9
        {25, 17, 8 * 5 + 7, 0},
    };
    WorldMap map(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << ", " << c.row);
        EXPECT_EQ(map.AttributeOffset(c.col, c.row), Bank0(test::kAttributeAddress) + c.offset);
        EXPECT_EQ(WorldMap::AttributeShift(c.col, c.row), c.shift);
        game.image.WriteRomByte(map.AttributeOffset(c.col, c.row), 0xFF);
        map.SetPaletteField(c.col, c.row, 1);
        EXPECT_EQ(game.image.ReadRomByte(map.AttributeOffset(c.col, c.row)),
                  static_cast<uint8_t>(0xFF & ~(2u << c.shift)));
        EXPECT_EQ(map.PaletteField(c.col, c.row), 1u);
    }
}

TEST_F(WorldMapTest, CellsOutsideTheWindowAreNeitherReadNorWritten) {
    WorldMap map(game);
    map.SetTile(26, 0, 7);
    map.SetTile(0, 18, 7);
    map.SetTile(-1, 0, 7);
    EXPECT_FALSE(game.image.IsModified());
    map.SetTile(25, 17, 7);
    EXPECT_EQ(game.image.ReadRomByte(Bank0(test::kTileMapAddress) + 26 * 17 + 25), 7);
    EXPECT_EQ(map.Tile(25, 17), 7);
    // A read-only map writes nothing.
    const GameData& constant = game;
    WorldMap(constant).SetTile(0, 0, 9);
    EXPECT_EQ(map.Tile(0, 0), 0);
}

TEST_F(WorldMapTest, OverworldGraphicsComeFromListOneHundredElevenAndTheRoomsComeBack) {
    const auto room = game.PatternMemory;
    WorldMap::LoadOverworldGraphics(game);
    EXPECT_EQ(game.module.pahTileLoadType2.current, WorldMap::kOverworldVramList);
    // Background tile 1 and sprite tile 3 of the overworld.
    EXPECT_EQ(game.PatternMemory[0x1000 + 16], 0xFF);
    EXPECT_EQ(game.PatternMemory[16 * 3 + 8], 0xFF);
    EXPECT_NE(game.PatternMemory, room);
    WorldMap::RestoreRoomGraphics(game);
    EXPECT_EQ(game.module.pahTileLoadType2.current, game.currentRoom);
    EXPECT_EQ(game.PatternMemory, room);
}

class WorldMapRendererTest : public WorldMapTest {
  protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        WorldMap::LoadOverworldGraphics(game);
        palette = WorldMap(game).ReadMapPalette();
        CommonTools::CreateSurfaceBuffer(picture, WorldMap::kPictureHeight,
                                         WorldMap::kPictureWidth);
    }
    uint32_t Colour(uint32_t index) const { return palette[index]; }
    uint32_t At(int32_t x, int32_t y) const { return picture.surface.At(x, y); }
    void Draw(const WorldMapRenderer::Overlay& overlay) {
        WorldMapRenderer::DrawWorldMap(game, picture.surface, palette, overlay);
    }

    WorldMap::MapPalette palette{};
    SurfaceBuffer picture;
};

TEST_F(WorldMapRendererTest, TilesAreDrawnInTheSubPaletteOfTheirAttributeField) {
    WorldMap map(game);
    map.SetTile(2, 3, 3);  // colour 3
    map.SetPaletteField(2, 3, 2);
    map.SetTile(25, 17, 1);  // colour 1, sub-palette 0
    Draw({});
    EXPECT_EQ(Colour(4 * 2 + 3), 0x303030u);  // NES colour 12 of the grey ramp
    EXPECT_EQ(At(16, 24), Colour(4 * 2 + 3));
    EXPECT_EQ(At(23, 31), Colour(4 * 2 + 3));
    EXPECT_EQ(At(207, 143), Colour(1));
    EXPECT_EQ(At(0, 0), Colour(0));
}

TEST_F(WorldMapRendererTest, AreaOverlayBlendsMarkersFramesTheSelectedAreaAndDrawsItsChopper) {
    // Area 1's marker is preset 1: tiles 4-7, colours 0, 1, 2, 3 by column
    // order (top-left 4: colour 0, bottom-left 5: 1, top-right 6: 2,
    // bottom-right 7: 3); its top-left lies at (112 - 32, 48 - 32).
    WorldMapRenderer::Overlay overlay;
    overlay.areas = true;
    overlay.selectedArea = 0;
    overlay.selectedMovement = 0;
    Draw(overlay);
    auto half = [](uint32_t a, uint32_t b) {
        uint32_t result = 0;
        for (uint32_t shift : {0u, 8u, 16u}) {
            const uint32_t ca = (a >> shift) & 0xFF;
            const uint32_t cb = (b >> shift) & 0xFF;
            result |= static_cast<uint32_t>(ca * 0.5f + cb * 0.5f) << shift;
        }
        return result;
    };
    const uint32_t ground = Colour(0);
    EXPECT_EQ(At(80 + 9, 16 + 9), half(Colour(3), ground));
    EXPECT_EQ(At(80 + 1, 16 + 9), half(Colour(1), ground));
    EXPECT_EQ(At(80 + 9, 16 + 1), half(Colour(2), ground));
    // Area 0 is selected: its frame around the centre (24, 24) and chopper
    // sprite 1 (byte A 0x12), solid colour 1 of sprite sub-palette 4.
    EXPECT_EQ(At(24 - 11, 24 - 11), 0x000000u);
    EXPECT_EQ(At(24 + 10, 24 + 10), 0x000000u);
    EXPECT_EQ(At(24 - 10, 24 - 10), 0xFFFFFFu);
    EXPECT_EQ(At(24 - 9, 24 + 8), 0xFFFFFFu);
    EXPECT_EQ(At(24 - 8, 24 - 8), Colour(16 + 1));
    EXPECT_EQ(At(24 + 7, 24 + 7), Colour(16 + 1));
    // Without the overlay the map is plain.
    Draw({});
    EXPECT_EQ(At(80 + 9, 16 + 9), ground);
    EXPECT_EQ(At(24 - 11, 24 - 11), ground);
}

TEST_F(WorldMapRendererTest, PathPreviewIsMirroredForNumberFourteenAndChopperSpritesTwoToFive) {
    for (uint32_t sprite = 0; sprite < 16; ++sprite) {
        const bool expected = (sprite >= 2 && sprite <= 5) || (sprite >= 10 && sprite <= 13);
        for (uint32_t preview = 0; preview < 16; ++preview) {
            EXPECT_EQ(WorldMapRenderer::PreviewMirrored(sprite, preview), preview == 14 || expected)
                << sprite << " " << preview;
        }
    }
    // On the picture: one tile at x offset 0 lands right of the anchor, or
    // mirrored left of it; coloured with sprite sub-palette 5 (entry 1 + 4p).
    test::TinyGame::WriteBytes(game, game.module.phSprite.ToFileOffset(test::kPreviewSprite),
                               {1, 0x01, 0, 0, 1, 8});
    struct Case {
        uint8_t byteA;
        bool mirrored;
    };
    for (const Case c : {Case{0x00, false}, Case{0x20, true}, Case{0x0E, true}, Case{0xA1, true},
                         Case{0x61, false}}) {
        SCOPED_TRACE(static_cast<int>(c.byteA));
        // Area 3 at (200, 160): centre (176, 136), the preview anchor one lower.
        game.module.pahMapAreaMovement.SetCurrent(3);
        game.module.pahMapAreaMovement.SetDataByte(game.image, 2, c.byteA);
        WorldMapRenderer::Overlay overlay;
        overlay.areas = true;
        overlay.selectedArea = 3;
        Draw(overlay);
        const int32_t left = c.mirrored ? 176 - 8 : 176;
        const int32_t other = c.mirrored ? 176 : 176 - 8;
        EXPECT_EQ(At(left + 3, 137 + 3), Colour(16 + 4 + 1));
        EXPECT_NE(At(other + 3, 137 + 3), Colour(16 + 4 + 1));
    }
}

TEST_F(WorldMapRendererTest, TruckRouteIsRedWithWhiteEdgesAndTheSelectedPhaseBlue) {
    // Truck 0: Area 0 (48, 48), pattern set 0: east until Area 1 at (112, 48),
    // then south (last phase) until the range ends below.
    const TruckPatterns trucks(game);
    WorldMapRenderer::Overlay overlay;
    overlay.trucks = true;
    overlay.truckPatterns = &trucks;
    overlay.selectedTruck = 0;
    overlay.selectedPhase = 1;
    Draw(overlay);
    // Phase 0 east from map point (24, 24): red with white above and below.
    EXPECT_EQ(At(40, 24), WorldMapRenderer::kRouteColour);
    EXPECT_EQ(At(40, 23), WorldMapRenderer::kRouteEdgeColour);
    EXPECT_EQ(At(40, 25), WorldMapRenderer::kRouteEdgeColour);
    // Phase 1 south from map point (88, 24), selected: blue.
    EXPECT_EQ(At(88, 60), WorldMapRenderer::kSelectedPhaseColour);
    EXPECT_EQ(At(87, 60), WorldMapRenderer::kRouteEdgeColour);
    EXPECT_EQ(At(88, 143), WorldMapRenderer::kSelectedPhaseColour);
    // Every truck stands at its start Area as quad sprite 8 + direction:
    // truck 2 at Area 2 (centre (24, 88)), pattern set 2 going south: quad
    // 10, solid colour 2 of sprite sub-palette 4.
    EXPECT_EQ(At(24 - 8, 88 - 8), Colour(16 + 2));
    EXPECT_EQ(At(24 + 7, 88 + 7), Colour(16 + 2));
    overlay.selectedPhase = 0;
    Draw(overlay);
    EXPECT_EQ(At(40, 24), WorldMapRenderer::kSelectedPhaseColour);
    EXPECT_EQ(At(88, 60), WorldMapRenderer::kRouteColour);
}

TEST_F(WorldMapRendererTest, RenderWorldMapDrawsAtOneToOneAndLeavesTheRoomsGraphics) {
    WorldMap::RestoreRoomGraphics(game);
    const auto room = game.PatternMemory;
    WorldMap(game).SetTile(0, 0, 2);
    SurfaceBuffer rendered;
    WorldMapRenderer::RenderWorldMap(game, rendered, true, true);
    EXPECT_EQ(rendered.surface.width, WorldMap::kPictureWidth);
    EXPECT_EQ(rendered.surface.height, WorldMap::kPictureHeight);
    EXPECT_EQ(rendered.surface.At(0, 0), Colour(2));
    EXPECT_EQ(rendered.surface.At(40, 24), WorldMapRenderer::kSelectedPhaseColour);
    EXPECT_EQ(rendered.surface.At(24 - 11, 24 - 11), 0x000000u);
    EXPECT_EQ(game.PatternMemory, room);
    SurfaceBuffer plain;
    WorldMapRenderer::RenderWorldMap(game, plain, false, false);
    EXPECT_EQ(plain.surface.At(40, 24), Colour(0));
}

}  // namespace
}  // namespace fenmap
