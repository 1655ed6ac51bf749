/*
 * Checks how entrances and exits are placed on a room map shown at a scale: a display click
 * becomes a map pixel, the scroll position is added, and the result is packed into two ROM bytes,
 * column in the high nibble and row in the low one. The tests build a room, load it with ShowRoom,
 * then drive the editor and compare bytes or pixels. ShowRoom must follow the building of the
 * room, while entrance bytes written later are read when that entrance is selected.
 */
#include "content/DoorPlacementEditor.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/PlacementTestGame.h"
#include "core/Resampler.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {
namespace {

using test::EntranceBlockOffset;
using test::EntranceScreenOffset;
using test::ExitEntranceOffset;
using test::ExitRoomOffset;

class DoorPlacementEditorTest : public ::testing::Test {
  protected:
    // The stored width is two more than the number of screen columns, so 6 gives 4 columns; widths
    // 1 to 3 all give one column, and height 0 counts as one row.
    void Build(uint8_t storedWidth, uint8_t height) {
        test::BuildPlacementRoom(game, storedWidth, height);
    }
    void SetEntrance(uint32_t e, uint8_t screen, uint8_t block) {
        game.image.WriteRomByte(EntranceScreenOffset(0, e), screen);
        game.image.WriteRomByte(EntranceBlockOffset(0, e), block);
    }
    std::vector<uint8_t> Entrance(uint32_t e) const {
        return {game.image.ReadRomByte(EntranceScreenOffset(0, e)),
                game.image.ReadRomByte(EntranceBlockOffset(0, e))};
    }
    // The display position of map pixel (x, y) of the view at scroll 0, 0.
    static int32_t DisplayX(int32_t x, int32_t visible) {
        // Rounds up because the editor's conversion back rounds down: for pixel 300 of 384, (300 x
        // 640 + 383) / 384 is 500, and 500 x 384 / 640 is 300 again. Rounding down here could land
        // one pixel short.
        return (x * DoorPlacementEditor::kDisplayWidth + visible - 1) / visible;
    }

    GameData game;
};

TEST_F(DoorPlacementEditorTest, MapAndVisibleSizeFollowTheStoredLayout) {
    struct Case {
        uint8_t storedWidth, height;
        int32_t mapWidth, mapHeight, visibleWidth, visibleHeight;
    };
    // The visible part is the map capped at 384 on both axes, while the display stays 640 x 480,
    // so the scale differs between rooms and axes.
    for (const Case& c : {Case{1, 1, 256, 240, 256, 240}, Case{2, 3, 256, 720, 256, 384},
                          Case{3, 0, 256, 240, 256, 240}, Case{5, 1, 768, 240, 384, 240}}) {
        Build(c.storedWidth, c.height);
        DoorPlacementEditor editor(game);
        editor.ShowRoom();
        const PlacementView& view = editor.View();
        EXPECT_EQ(view.MapWidth(), c.mapWidth) << int{c.storedWidth};
        EXPECT_EQ(view.MapHeight(), c.mapHeight) << int{c.height};
        EXPECT_EQ(view.VisibleWidth(), c.visibleWidth);
        EXPECT_EQ(view.VisibleHeight(), c.visibleHeight);
        EXPECT_EQ(editor.MapPicture().width, c.visibleWidth);
        EXPECT_EQ(editor.Display().image.surface.width, 640);
        EXPECT_EQ(editor.Display().image.surface.height, 480);
    }
}

TEST_F(DoorPlacementEditorTest, PlacingWritesScreenAndBlockBytesOfTheSelectedEntrance) {
    Build(6, 3);  // 4 x 3 screens, a 384 x 384 view
    DoorPlacementEditor editor(game);
    editor.ShowRoom();
    editor.SelectEntrance(2);
    editor.PlaceEntrance(0, 0);
    EXPECT_EQ(Entrance(2), (std::vector<uint8_t>{0x10, 0x00}));
    EXPECT_EQ(Entrance(0), (std::vector<uint8_t>{0x00, 0x00}));
    EXPECT_EQ(editor.ScreenXText(), "1");
    EXPECT_EQ(editor.BlockXText(), "0");

    // Map pixel (300, 250): screen column 1, block 2; screen row 1, block 0.
    editor.PlaceEntrance(DisplayX(300, 384), 250 * 480 / 384 + 1);
    // Pixel 300 is 44 into column 1, and 44 / 16 is block 2. The screen column is stored plus one,
    // hence 0x21, which leaves 0 in that nibble to mean that the entrance is not placed.
    EXPECT_EQ(Entrance(2), (std::vector<uint8_t>{0x21, 0x20}));
    EXPECT_EQ(editor.ScreenXText(), "2");
    EXPECT_EQ(editor.ScreenYText(), "1");
    EXPECT_EQ(editor.BlockXText(), "2");
    EXPECT_EQ(editor.BlockYText(), "0");

    // Scrolled by the bars: a multiple of 16, added to the click.
    editor.ScrollTo(false, 37);
    EXPECT_EQ(editor.View().ScrollX(), 32);
    editor.PlaceEntrance(0, 0);
    EXPECT_EQ(Entrance(2), (std::vector<uint8_t>{0x10, 0x20}));
    // Outside the display nothing happens.
    editor.PlaceEntrance(640, 10);
    EXPECT_EQ(Entrance(2), (std::vector<uint8_t>{0x10, 0x20}));
}

TEST_F(DoorPlacementEditorTest, PositionsTheNibblesCannotNameAreClampedToTheLastOne) {
    Build(22, 20);  // 20 x 20 screens
    DoorPlacementEditor editor(game);
    editor.ShowRoom();
    editor.ScrollTo(false, 19 * 256);
    editor.ScrollTo(true, 19 * 240);
    // With the scroll held at its end, 4736, this click is map x 4928, block 4 of column 19. Block
    // 15 is expected all the same: past the last nameable screen the position goes to that
    // screen's last block.
    editor.PlaceEntrance(320, 240);
    // Screen byte index 14 (nibble 15), block column 15; screen row 15, block row 14.
    EXPECT_EQ(Entrance(0), (std::vector<uint8_t>{0xFF, 0xFE}));
    // Within the nameable screens nothing is changed.
    editor.ScrollTo(false, 0);
    editor.ScrollTo(true, 0);
    editor.PlaceEntrance(0, 0);
    EXPECT_EQ(Entrance(0), (std::vector<uint8_t>{0x10, 0x00}));
}

TEST_F(DoorPlacementEditorTest, SelectingAPlacedEntranceCentresTheView) {
    Build(12, 3);  // 10 x 3 screens: 2560 x 720
    DoorPlacementEditor editor(game);
    editor.ShowRoom();
    SetEntrance(1, 0xA2, 0xFE);  // x = 9 x 256 + 240, y = 2 x 240 + 224
    EXPECT_TRUE(editor.SelectEntrance(1));
    // The view ends at the map's right and bottom edges.
    EXPECT_EQ(editor.View().ScrollX(), 2560 - 384);
    EXPECT_EQ(editor.View().ScrollY(), 720 - 384);

    SetEntrance(2, 0x31, 0x35);  // x = 512 + 48, y = 240 + 80
    EXPECT_TRUE(editor.SelectEntrance(2));
    EXPECT_EQ(editor.View().ScrollX(), 560 - 192);  // not rounded to 16
    EXPECT_EQ(editor.View().ScrollY(), 320 - 192);

    SetEntrance(3, 0x10, 0x11);
    EXPECT_TRUE(editor.SelectEntrance(3));
    EXPECT_EQ(editor.View().ScrollX(), 0);
    EXPECT_EQ(editor.View().ScrollY(), 0);

    // An entrance that is not placed leaves the view where it is.
    editor.ScrollTo(false, 100);
    // The high nibble 0 marks the entrance as not placed, whatever its row and block nibbles say.
    // The text fields still show the stored nibbles, so the row reads 5.
    SetEntrance(0, 0x05, 0x77);
    EXPECT_FALSE(editor.SelectEntrance(0));
    EXPECT_EQ(editor.View().ScrollX(), 96);
    EXPECT_EQ(editor.ScreenXText(), "0");
    EXPECT_EQ(editor.ScreenYText(), "5");
}

TEST_F(DoorPlacementEditorTest, ExitDestinationsChangeOnlyTheSelectedExit) {
    Build(4, 1);
    game.image.WriteRomByte(ExitRoomOffset(0, 2), 7);
    game.image.WriteRomByte(ExitEntranceOffset(0, 2), 3);
    DoorPlacementEditor editor(game);
    editor.ShowRoom();
    EXPECT_EQ(editor.TeleportEntrance(), 0u);
    editor.SelectExit(2);
    EXPECT_EQ(editor.ExitRoom(2), 7);
    EXPECT_EQ(editor.TeleportEntrance(), 3u);
    // Both setters act on the exit chosen by SelectExit, so that call must come first; the loop
    // then checks that exits 0, 1 and 3 keep their zeros.
    editor.SetTeleportRoom(2);
    editor.SetTeleportEntrance(1);
    for (uint32_t e = 0; e < 4; ++e) {
        EXPECT_EQ(game.image.ReadRomByte(ExitRoomOffset(0, e)), e == 2 ? 2 : 0) << e;
        EXPECT_EQ(game.image.ReadRomByte(ExitEntranceOffset(0, e)), e == 2 ? 1 : 0) << e;
        // Room 1's exits are untouched.
        EXPECT_EQ(game.image.ReadRomByte(ExitRoomOffset(1, e)), 0) << e;
    }
}

TEST_F(DoorPlacementEditorTest, DrawsTheMapWithADoorPictureAtEveryPlacedEntrance) {
    Build(6, 2);                 // 4 x 2 screens: 1024 x 480, a 384 x 384 view
    SetEntrance(0, 0x10, 0x02);  // (0, 32)
    SetEntrance(1, 0x21, 0x00);  // (256, 240)
    SetEntrance(3, 0x40, 0x00);  // (768, 0): outside the view
    DoorPlacementEditor editor(game);
    editor.ShowRoom();

    // The blocks, as the screen drawing gives them, under the doors.
    SurfaceBuffer expected;
    CommonTools::CreateSurfaceBuffer(expected, 384, 384);
    for (int32_t y = 0; y < 384; y += 16) {
        for (int32_t x = 0; x < 384; x += 16) {
            // Screens are numbered down the columns, two to a column here, and the room cycles
            // through three of them: column 1, row 1 has number 3 and shows screen 0 again.
            // Stepping by 16 fits the screen borders because 240 and 256 are both multiples of 16.
            const uint32_t k = ((y / 240) + 2 * (x / 256)) % 3;
            ScreenRenderer::DrawScreenBlock(game, expected.surface, test::ScreenAt(k), y, x,
                                            (y % 240) / 16, (x % 256) / 16);
        }
    }
    Resampler::BlitImage(expected.surface, game.resources.bitmaps.DoorImages[0].surface, 0, 32);
    Resampler::BlitImage(expected.surface, game.resources.bitmaps.DoorImages[1].surface, 256, 240);
    EXPECT_EQ(test::SurfacePixels(editor.MapPicture()), test::SurfacePixels(expected.surface));
    EXPECT_EQ(editor.MapPicture().At(0, 32), test::kDoorColour);
    EXPECT_EQ(editor.MapPicture().At(271, 255), test::kDoorColour + 1);
    EXPECT_NE(editor.MapPicture().At(0, 31), test::kDoorColour);

    SurfaceBuffer scaled;
    CommonTools::CreateSurfaceBuffer(scaled, 480, 640);
    Resampler::ResizeImage(scaled.surface, expected.surface);
    EXPECT_EQ(test::SurfacePixels(editor.Display().image.surface),
              test::SurfacePixels(scaled.surface));

    // Scrolled, the doors move with the map: door 3 comes into view.
    editor.ScrollTo(false, 264);
    EXPECT_EQ(editor.View().ScrollX(), 256);
    EXPECT_EQ(editor.MapPicture().At(0, 240), test::kDoorColour + 1);
    editor.ScrollTo(false, 400);
    EXPECT_EQ(editor.MapPicture().At(368, 0), test::kDoorColour + 3);
    EXPECT_EQ(editor.MapPicture().At(383, 15), test::kDoorColour + 3);
}

TEST_F(DoorPlacementEditorTest, BlocksCutByTheViewEdgeAreDrawnInPart) {
    Build(6, 3);
    DoorPlacementEditor editor(game);
    editor.ShowRoom();
    // No entrance is placed in this room, so the picture holds blocks alone and can be compared
    // with a background drawn directly.
    const std::vector<uint32_t> aligned = test::SurfacePixels(editor.MapPicture());
    // A scroll position off the 16-pixel grid, as centring on an entrance gives.
    PlacementView view(384, 384, 640, 480);
    view.SetUpRoom(game);
    view.SetScroll(5, 3);
    SurfaceBuffer shifted;
    CommonTools::CreateSurfaceBuffer(shifted, 384, 384);
    view.DrawBackground(game, shifted.surface);
    // The limits 380 and 378 keep the shifted index inside the 384 x 384 picture. Steps of 7 and 5
    // share no factor with 16, so the samples reach all offsets within a block.
    for (int32_t y = 0; y < 380; y += 7) {
        for (int32_t x = 0; x < 378; x += 5) {
            ASSERT_EQ(shifted.surface.At(x, y), aligned[(y + 3) * 384 + x + 5]) << x << "," << y;
        }
    }
}

TEST_F(DoorPlacementEditorTest, EntrancesBeyondTheModuleCountAreNeitherDrawnNorWritten) {
    Build(4, 1);
    game.module.roomEntrances = 2;
    // With two entrances per Room, Room 0's entrance 2 would be Room 1's 0.
    DoorPlacementEditor editor(game);
    editor.ShowRoom();
    editor.SelectEntrance(2);
    editor.PlaceEntrance(100, 100);
    EXPECT_EQ(game.image.ReadRomByte(game.module.ptrEntranceScreen + 2), 0);
    EXPECT_EQ(game.image.ReadRomByte(game.module.ptrEntranceBlock + 2), 0);
    EXPECT_EQ(editor.ScreenXText(), "0");
}

TEST_F(DoorPlacementEditorTest, TheLastMousePositionIsSharedByEveryPageOfTheRun) {
    Build(4, 1);
    {
        DoorPlacementEditor first(game);
        EXPECT_FALSE(first.NoteMousePosition(0, 0));  // it starts at (0, 0)
        EXPECT_TRUE(first.NoteMousePosition(10, 20));
        EXPECT_FALSE(first.NoteMousePosition(10, 20));
    }
    // The position outlives the destroyed editor, so it is kept outside the object. The first
    // check above therefore needs (0, 0) to be the last position noted in the process.
    DoorPlacementEditor second(game);
    EXPECT_FALSE(second.NoteMousePosition(10, 20));
    EXPECT_TRUE(second.NoteMousePosition(10, 21));
}

}  // namespace
}  // namespace fenmap
