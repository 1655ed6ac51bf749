#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameData.h"

namespace fenmap {
namespace {

constexpr uint32_t kBack = 0x123456;

// A surface of its own pixels, all kBack at the start.
struct Picture {
    Picture(int32_t w, int32_t h) : pixels(static_cast<size_t>(w * h), kBack) {
        surface.width = w;
        surface.height = h;
        surface.pixels = pixels.data();
    }
    uint32_t At(int32_t x, int32_t y) const { return surface.At(x, y); }
    // The picture as rows of characters: '.' for kBack, 'b' black, 'w' white,
    // '#' anything else.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < surface.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < surface.width; ++x) {
                uint32_t p = At(x, y);
                row += p == kBack ? '.' : p == 0 ? 'b' : p == 0xFFFFFF ? 'w' : '#';
            }
            rows.push_back(row);
        }
        return rows;
    }
    int32_t Count(uint32_t pixel) const {
        int32_t n = 0;
        for (uint32_t p : pixels) {
            n += p == pixel;
        }
        return n;
    }

    std::vector<uint32_t> pixels;
    PixelSurface surface;
};

TEST(GameDataDrawingTest, SetPixelDrawsOnlyInsideTheSurface) {
    Picture p(3, 2);
    GameData::SetPixel(p.surface, 1, 2, 0xAA);
    for (auto [y, x] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {1, 3}, {-1, -1}}) {
        GameData::SetPixel(p.surface, y, x, 0xBB);
    }
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"...", "..#"}));
    EXPECT_EQ(p.At(2, 1), 0xAAu);
}

TEST(GameDataDrawingTest, OutlineIncludesBothCorners) {
    Picture p(8, 6);
    GameData::Outline(p.surface, 1, 1, 3, 5, 0x000000);
    GameData::Outline(p.surface, 5, 7, 0, 0, 0xFFFFFF);
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{
                            "........",
                            ".bbbbbb.",
                            ".b....b.",
                            ".b....b.",
                            ".bbbbbb.",
                            ".......w",
                        }));
    // Clipped pixel by pixel: a box around the whole surface draws its edge
    // only where it lies inside.
    Picture q(4, 3);
    GameData::Outline(q.surface, -1, 1, 2, 9, 0);
    EXPECT_EQ(q.Rows(), (std::vector<std::string>{".b..", ".bbb", "...."}));
}

TEST(GameDataDrawingTest, FillCoversHeightTimesWidthPixels) {
    Picture p(5, 4);
    GameData::Fill(p.surface, 1, 2, 0, 3, 0);
    GameData::Fill(p.surface, 1, 2, 2, 0, 0);
    EXPECT_EQ(p.Count(kBack), 20);
    GameData::Fill(p.surface, 1, 1, 2, 3, 0);
    GameData::Fill(p.surface, 3, 3, 5, 5, 0xFFFFFF);
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{".....", ".bbb.", ".bbb.", "...ww"}));
}

TEST(GameDataDrawingTest, FrameIsABlackEdgeWithTwoWhiteEdgesInside) {
    Picture p(26, 26);
    GameData::Frame(p.surface, 2, 3, 22, 22);
    // Black 22 x 22, white 20 x 20 and 18 x 18.
    EXPECT_EQ(p.Count(0), 4 * 21);
    EXPECT_EQ(p.Count(0xFFFFFF), 4 * 19 + 4 * 17);
    EXPECT_EQ(p.At(3, 2), 0u);
    EXPECT_EQ(p.At(24, 23), 0u);
    EXPECT_EQ(p.At(4, 3), 0xFFFFFFu);
    EXPECT_EQ(p.At(23, 22), 0xFFFFFFu);
    EXPECT_EQ(p.At(5, 4), 0xFFFFFFu);
    EXPECT_EQ(p.At(22, 21), 0xFFFFFFu);
    EXPECT_EQ(p.At(6, 5), kBack);
    EXPECT_EQ(p.At(2, 2), kBack);
    EXPECT_EQ(p.At(25, 23), kBack);
}

TEST(GameDataDrawingTest, FramePastTheRightEdgeDrawsOnlyInsideTheSurface) {
    Picture p(12, 8);
    GameData::Frame(p.surface, 1, 6, 6, 10);
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{
                            "............",
                            "......bbbbbb",
                            "......bwwwww",
                            "......bwwwww",
                            "......bwwwww",
                            "......bwwwww",
                            "......bbbbbb",
                            "............",
                        }));
}

class TileDrawingTest : public ::testing::Test {
  protected:
    const uint32_t colours[4] = {0x000011, 0x000022, 0x000033, 0x000044};
    GameData game;
};

TEST_F(TileDrawingTest, SpriteTileUsesTheFirstHalfAndKeepsColour0Pixels) {
    // Tile 0x12 at 0x120: row 0 planes 0xF0 and 0xCC give colours
    // 3 3 1 1 2 2 0 0. The same row at 0x1120 would be all colour 1.
    game.PatternMemory[0x120] = 0xF0;
    game.PatternMemory[0x128] = 0xCC;
    game.PatternMemory[0x1120] = 0xFF;
    Picture p(8, 8);
    game.DrawSpriteTile(p.surface, 0, 0, 0x12, colours);
    const uint32_t row0[8] = {0x44, 0x44, 0x22, 0x22, 0x33, 0x33, kBack, kBack};
    for (int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(p.At(x, 0), row0[x]) << x;
    }
    EXPECT_EQ(p.Count(kBack), 2 + 7 * 8);

    // Only the low 8 bits of the tile number count.
    Picture q(8, 8);
    game.DrawSpriteTile(q.surface, 0, 0, 0x112, colours);
    EXPECT_EQ(q.pixels, p.pixels);
}

TEST_F(TileDrawingTest, BackgroundTileUsesTheSecondHalfOpaque) {
    // Tile 0xFF is the last 16 bytes of the pattern memory; its row 7 has
    // plane 0 = 0x81. Tile 0x100 wraps round to the sprite half's tile 0.
    game.PatternMemory[0x1FF7] = 0x81;
    game.PatternMemory[0x0000] = 0xFF;
    game.PatternMemory[0x0FF0] = 0xFF;  // where a missing 0x1000 would read
    Picture p(8, 8);
    game.DrawBackgroundTile(p.surface, 0, 0, 0xFF, colours);
    EXPECT_EQ(p.Count(0x11), 62);
    EXPECT_EQ(p.At(0, 7), 0x22u);
    EXPECT_EQ(p.At(7, 7), 0x22u);
    EXPECT_EQ(p.At(3, 7), 0x11u);

    Picture q(8, 8);
    game.DrawBackgroundTile(q.surface, 0, 0, 0x100, colours);
    EXPECT_EQ(q.Count(0x22), 8);
    EXPECT_EQ(q.At(5, 0), 0x22u);

    // Tile 0 is at 0x1000, clipped at the surface's right edge.
    game.PatternMemory[0x1000] = 0xFF;
    Picture r(4, 2);
    game.DrawBackgroundTile(r.surface, 0, 1, 0, colours);
    EXPECT_EQ(r.Rows(), (std::vector<std::string>{".###", ".###"}));
    EXPECT_EQ(r.At(1, 0), 0x22u);
    EXPECT_EQ(r.At(1, 1), 0x11u);
}

TEST(GameDataDrawingTest, CopyPictureTakesRowThenColumn) {
    Picture source(2, 2);
    source.pixels = {1, 2, 3, 4};
    source.surface.pixels = source.pixels.data();
    Picture p(4, 3);
    GameData::CopyPicture(p.surface, source.surface, 1, 3);
    EXPECT_EQ(p.At(3, 1), 1u);
    EXPECT_EQ(p.At(3, 2), 3u);
    EXPECT_EQ(p.Count(kBack), 10);
}

}  // namespace
}  // namespace fenmap
