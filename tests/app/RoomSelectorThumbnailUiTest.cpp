// The Room Selector's thumbnails: their cells, and on the demo, their pixels.
#include "app/RoomSelectorDialog.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"
#include "support/qt/PlainLabel.h"
#include "tests/app/RoomSelectorTestTools.h"

namespace fenmap {
namespace {

using namespace test;

class RoomSelectorThumbnailTest : public ::testing::Test {
  protected:
    static constexpr uint32_t kRoom = 2;
    static constexpr uint16_t kLayout = TinyGame::kLayoutData + 0x40;

    void SetUp() override {
        TinyGame::Configure(game, 4);
        game.BackgroundPixel = kBackground;
        std::vector<uint8_t> graphics(0x4000);
        for (uint32_t i = 0; i < graphics.size(); ++i) {
            graphics[i] = static_cast<uint8_t>(i * 151 + (i >> 3) * 7 + (i >> 8));
        }
        TinyGame::WriteBytes(game, 6 * 0x4000 + 16, graphics);
        std::vector<uint8_t> allocation(96, 0);
        for (uint32_t g = 0; g < 64; ++g) {
            allocation[g] = static_cast<uint8_t>(g * 5 + 3);
        }
        TinyGame::SetRecord(game, game.module.pahTileLoad, kRoom, TinyGame::kTileLoadData,
                            allocation);
        TinyGame::SetRecord(game, game.module.pahTileLoadType2, kRoom, TinyGame::kVramListData,
                            {0xFF});
        std::vector<uint8_t> palette(32);
        for (uint32_t k = 0; k < 32; ++k) {
            palette[k] = static_cast<uint8_t>(1 + (k * 7) % 63);
        }
        TinyGame::SetRecord(game, game.module.pahPal, kRoom, TinyGame::kPaletteData, palette);
        std::vector<uint8_t> set(1024);
        for (uint32_t i = 0; i < set.size(); ++i) {
            set[i] = static_cast<uint8_t>(i * 29 + (i >> 2));
        }
        TinyGame::SetRecord(game, game.module.pahTile32, kRoom, TinyGame::kTile32Data, set);
        std::vector<uint8_t> list;
        for (uint32_t i = 0; i < 6; ++i) {
            std::vector<uint8_t> screen(64);
            for (uint32_t j = 0; j < 64; ++j) {
                screen[j] = static_cast<uint8_t>((i * 23 + j * 11 + j / 8 * i) % 146);
            }
            TinyGame::SetScreen(game, ScreenAt(i), screen);
            list.push_back(static_cast<uint8_t>(ScreenAt(i)));
            list.push_back(static_cast<uint8_t>(ScreenAt(i) >> 8));
        }
        list.push_back(0xFF);
        list.push_back(0xFF);
        TinyGame::SetRecord(game, game.module.pahMapAlloc, kRoom, TinyGame::kMapAllocData, list);
        // Two rows of a stored width of 5: a border byte (9) on each side of
        // three list positions.
        TinyGame::SetRecord(game, game.module.pahMapLayout, kRoom, kLayout,
                            {9, 4, 0, 2, 9, 9, 5, 1, 3, 9});
    }

    void SetLayoutSize(uint8_t storedWidth, uint8_t height) {
        game.module.pahMapLayout.SetTableByte(game.image, 2, storedWidth, kRoom);
        game.module.pahMapLayout.SetTableByte(game.image, 3, height, kRoom);
    }

    GameData game;
    test::CheckedDialogs dialogs;
    RoomPictureCaches pictures;
};

TEST_F(RoomSelectorThumbnailTest, ThreeByTwoRoomHasCellsOf76By115AndABackgroundStrip) {
    SetLayoutSize(5, 2);
    RoomSelectorDialog dialog(game, dialogs, pictures);
    dialog.setRoomId(kRoom);
    dialog.show();
    // The partial group ends with Room 3.
    EXPECT_EQ(game.currentRoom, 3);

    const std::vector<uint32_t> order = {4, 0, 2, 5, 1, 3};
    std::vector<Cell> cells;
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 3; ++k) {
            cells.push_back({76 * k, 115 * r, 76, 115, order[3 * r + k]});
        }
    }
    const auto expected = ExpectedThumbnail(game, kRoom, cells);
    // The six screens look different, so a cell in the wrong place shows.
    for (size_t a = 0; a < cells.size(); ++a) {
        for (size_t b = a + 1; b < cells.size(); ++b) {
            int same = 0;
            for (int y = 0; y < 115; ++y) {
                for (int x = 0; x < 76; ++x) {
                    same += expected[(cells[a].y + y) * kSize + cells[a].x + x] ==
                            expected[(cells[b].y + y) * kSize + cells[b].x + x];
                }
            }
            EXPECT_LT(same, 76 * 115 / 2) << "cells " << a << " and " << b;
        }
    }
    EXPECT_EQ(Mismatches(dialog.Thumbnail(kRoom), expected), 0);

    const QImage picture = Picture(dialog.Thumbnail(kRoom));
    for (int y : {0, 25, 114, 115, 229}) {
        EXPECT_NE(PixelAt(picture, 227, y), kBackground) << "row " << y;
        EXPECT_EQ(PixelAt(picture, 228, y), kBackground) << "row " << y;
        EXPECT_EQ(PixelAt(picture, 229, y), kBackground) << "row " << y;
    }
    // The name in white with its black halo.
    EXPECT_GT(CountPixels(picture, 0xFFFFFF, kNameTop, kNameBottom), 0);
    EXPECT_GT(CountPixels(picture, 0x000000, kNameTop, kNameBottom), 0);
    EXPECT_EQ(CountPixels(picture, 0xFFFFFF, 0, kNameTop) +
                  CountPixels(picture, 0xFFFFFF, kNameBottom, kSize),
              0);
}

TEST_F(RoomSelectorThumbnailTest, SmallAndHugeLayouts) {
    struct Case {
        uint8_t storedWidth;
        uint8_t height;
        std::vector<Cell> cells;
    };
    // Width and height 0 (and a width without screens) give one screen
    // column and row; more than 230 columns or rows leave no room for a cell
    // and show only the background and the name.
    const std::vector<Case> cases = {
        {0, 0, {{0, 0, kSize, kSize, 4}}},
        {2, 1, {{0, 0, kSize, kSize, 4}}},
        {255, 1, {}},
        {3, 231, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "width " << int{c.storedWidth} << ", height " << int{c.height});
        SetLayoutSize(c.storedWidth, c.height);
        RoomSelectorDialog dialog(game, dialogs, pictures);
        dialog.setRoomId(kRoom);
        dialog.show();
        const auto expected = ExpectedThumbnail(game, kRoom, c.cells);
        EXPECT_EQ(Mismatches(dialog.Thumbnail(kRoom), expected), 0);
        EXPECT_GT(CountPixels(Picture(dialog.Thumbnail(kRoom)), 0xFFFFFF, kNameTop, kNameBottom),
                  0);
    }
}

#ifdef FENMAP_DEMO_DIR
// The whole thumbnail drawn the straightforward way: every cell's screen at
// full size, scaled and placed, then the name, each pass of it a drawText of
// its own.
std::vector<uint32_t> ReferenceThumbnail(GameData& game, uint32_t room) {
    SurfaceBuffer thumbnail;
    CommonTools::CreateSurfaceBuffer(thumbnail, kSize, kSize);
    CommonTools::FillSurface(thumbnail, game.BackgroundPixel);
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
    PointerArrayHandler& layout = game.module.pahMapLayout;
    const uint32_t storedWidth = layout.TableByte(game.image, 2);
    const int32_t columns = std::max<int32_t>(1, static_cast<int32_t>(storedWidth) - 2);
    const int32_t rows = std::max<int32_t>(1, layout.TableByte(game.image, 3));
    const int32_t cellWidth = kSize / columns;
    const int32_t cellHeight = kSize / rows;
    if (cellWidth > 0 && cellHeight > 0) {
        std::vector<uint32_t> screenPixels(256 * 240);
        PixelSurface screen{256, 240, screenPixels.data()};
        std::vector<uint32_t> cellPixels(static_cast<size_t>(cellWidth) * cellHeight);
        PixelSurface cell{cellWidth, cellHeight, cellPixels.data()};
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t k = 0; k < columns; ++k) {
                const uint32_t index = layout.DataByte(game.image, storedWidth * r + k + 1);
                ScreenRenderer::DrawScreen(game, screen, 0, 0,
                                           game.module.pahMapAlloc.DataWord(game.image, 2 * index));
                Resampler::ResizeImage(cell, screen);
                Resampler::BlitImage(thumbnail.surface, cell, k * cellWidth, r * cellHeight);
            }
        }
    }
    test::DrawPlainLabel(game.resources.names.RoomName(room), thumbnail.surface, 3, 4, 10, 15,
                         0xFFFFFF, WindowTools::kLabelHalo);
    const PixelSurface& s = thumbnail.surface;
    return std::vector<uint32_t>(s.pixels, s.pixels + kSize * kSize);
}

class RoomSelectorDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
    }
    // Slot 0 drawn with room by the dialog equals the reference.
    void ExpectThumbnail(RoomSelectorDialog& dialog, uint32_t room) {
        dialog.DrawThumbnail(0, room);
        EXPECT_EQ(Mismatches(dialog.Thumbnail(0), ReferenceThumbnail(game, room), true), 0)
            << "Room " << room;
    }

    GameData game;
    test::CheckedDialogs dialogs;
    RoomPictureCaches pictures;
};

// Every demo Room, twice (the second time from the dialog's kept pictures),
// and again after writes to the bytes its pictures are made of.
TEST_F(RoomSelectorDemoTest, ThumbnailsEqualTheStraightforwardDrawingAndFollowWrites) {
    RoomSelectorDialog dialog(game, dialogs, pictures);
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t room = 0; room < game.RoomCount(); ++room) {
            ExpectThumbnail(dialog, room);
        }
    }
    for (uint32_t room : {1u, 5u}) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        const uint16_t address = game.module.pahMapAlloc.DataWord(game.image, 0);
        const uint32_t screen = game.module.phMapScreenData.ToFileOffset(address);
        game.image.WriteRomByte(screen + 3, game.image.ReadRomByte(screen + 3) ^ 1);
        ExpectThumbnail(dialog, room);
        const uint32_t block = game.image.ReadRomByte(screen + 4);
        game.module.pahTile32.SetDataByte(
            game.image, 7 * block + 2,
            game.module.pahTile32.DataByte(game.image, 7 * block + 2) ^ 8);
        ExpectThumbnail(dialog, room);
        game.module.pahPal.SetDataByte(game.image, 2,
                                       game.module.pahPal.DataByte(game.image, 2) ^ 5);
        ExpectThumbnail(dialog, room);
    }
}
#endif

}  // namespace
}  // namespace fenmap
