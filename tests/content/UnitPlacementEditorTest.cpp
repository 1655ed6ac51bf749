#include "content/UnitPlacementEditor.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/PlacementTestGame.h"
#include "content/SpriteFrames.h"
#include "core/Resampler.h"
#include "core/ScriptedDialogs.h"

namespace fenmap {
namespace {

using test::SetUnits;
using test::SetVramList;
using test::UnitBytes;
using Bytes = std::vector<uint8_t>;

// Display position of visible-map pixel v for a visible size and a display
// size: the first display pixel that maps onto it.
int32_t ToDisplay(int32_t v, int32_t visible, int32_t display) {
    return (v * display + visible - 1) / visible;
}

class UnitPlacementEditorTest : public ::testing::Test {
  protected:
    // A 4 x 2 screen map (a 320 x 320 view) unless given.
    void Open(uint8_t storedWidth = 6, uint8_t height = 2) {
        if (!built) {
            test::BuildPlacementRoom(game, storedWidth, height);
        }
        editor.InitPage();
        editor.ShowRoom();
    }
    void Build(uint8_t storedWidth, uint8_t height) {
        test::BuildPlacementRoom(game, storedWidth, height);
        built = true;
    }
    // Display coordinates of visible-map pixel (x, y).
    int32_t DX(int32_t x) const {
        return ToDisplay(x, editor.View().VisibleWidth(), UnitPlacementEditor::kDisplayWidth);
    }
    int32_t DY(int32_t y) const {
        return ToDisplay(y, editor.View().VisibleHeight(), UnitPlacementEditor::kDisplayHeight);
    }

    GameData game;
    ScriptedDialogs dialogs;
    UnitPlacementEditor editor{game};
    bool built = false;
};

TEST_F(UnitPlacementEditorTest, ListsUnitsAndVramIdsUpToTheirEndBytes) {
    Build(6, 2);
    SetUnits(game, {{0x10, 1, 1, 2, 0}, {0x8F, 3, 0, 4, 1}});
    game.resources.names.unitNames.assign(144, "");
    game.resources.names.unitNames[0x10] = "Soldier";
    game.resources.names.vramLoadNames.assign(255, "");
    game.resources.names.vramLoadNames[2] = "Birds";
    SetVramList(game, {2, 5, 0x7F, 0x80, 1});
    Open();
    EXPECT_EQ(editor.UnitCount(), 2u);
    EXPECT_EQ(editor.UnitLine(0), "0 : Soldier");
    EXPECT_EQ(editor.UnitLine(1), "1 : ");
    EXPECT_EQ(editor.VramCount(), 3u);
    EXPECT_EQ(editor.VramLine(0), "0: - Birds");
    EXPECT_FALSE(editor.AnimationPaused());
}

TEST_F(UnitPlacementEditorTest, NewUnitGoesToTheViewCentreBeforeTheSelectedUnit) {
    Build(6, 2);
    SetUnits(game, {});
    Open();
    ASSERT_EQ(editor.View().VisibleWidth(), 320);
    ASSERT_EQ(editor.View().VisibleHeight(), 320);
    ASSERT_TRUE(editor.NewUnit(dialogs));
    EXPECT_EQ(editor.UnitCount(), 1u);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{0, 160, 1, 160, 0}));

    SetUnits(game, {{7, 1, 1, 1, 0}, {8, 2, 1, 2, 0}});
    editor.SelectUnit(1);
    editor.ScrollTo(false, 200);  // 192: centre x 352 is screen 1, pixel 96
    editor.ScrollTo(true, 100);   // 96: centre y 256 is screen row 1, pixel 16
    ASSERT_TRUE(editor.NewUnit(dialogs));
    EXPECT_EQ(editor.SelectedUnit(), 1u);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{7, 1, 1, 1, 0}));
    EXPECT_EQ(UnitBytes(game, 1), (Bytes{0, 96, 2, 16, 1}));
    EXPECT_EQ(UnitBytes(game, 2), (Bytes{8, 2, 1, 2, 0}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(UnitPlacementEditorTest, FullDataAreasShowTheirMessagesAndChangeNothing) {
    Build(6, 2);
    SetUnits(game, {{7, 1, 1, 1, 0}}, 4);
    SetVramList(game, {1, 2}, 0);
    Open();
    const RomImage before = game.image;
    dialogs.ExpectMessage(std::string(UnitPlacementEditor::kNoUnitSpaceText));
    EXPECT_FALSE(editor.NewUnit(dialogs));
    dialogs.ExpectMessage(std::string(UnitPlacementEditor::kNoVramSpaceText));
    EXPECT_FALSE(editor.InsertVramEntry(dialogs));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const MessageBoxRequest& box : dialogs.messages) {
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
    }
    EXPECT_TRUE(dialogs.unexpected.empty());
    EXPECT_EQ(game.image.bytes, before.bytes);
    EXPECT_EQ(game.module.pahUnit.FreeSpace, 4);
}

TEST_F(UnitPlacementEditorTest, RemoveAndDeleteTakeTheSelectedEntryAndStepBackFromTheLast) {
    Build(6, 2);
    SetUnits(game, {{1, 0, 1, 0, 0}, {2, 0, 1, 0, 0}});
    SetVramList(game, {4, 5, 6});
    Open();
    editor.SelectUnit(1);
    editor.RemoveUnit();
    EXPECT_EQ(editor.UnitCount(), 1u);
    EXPECT_EQ(editor.SelectedUnit(), 0u);
    editor.RemoveUnit();
    EXPECT_EQ(editor.UnitCount(), 0u);
    editor.RemoveUnit();  // nothing left: nothing happens
    EXPECT_EQ(game.module.pahUnit.DataByte(game.image, 0), 0xFF);

    editor.SelectVramEntry(2);
    editor.DeleteVramEntry();
    EXPECT_EQ(editor.VramCount(), 2u);
    EXPECT_EQ(editor.SelectedVramEntry(), 1u);
    editor.SelectVramEntry(0);
    ASSERT_TRUE(editor.InsertVramEntry(dialogs));
    EXPECT_EQ(editor.VramCount(), 3u);
    EXPECT_EQ(editor.VramId(0), 0);
    EXPECT_EQ(editor.VramId(1), 4);
}

TEST_F(UnitPlacementEditorTest, AVramIdOf128OrMoreEndsTheListButKeepsTheBytesAfterIt) {
    Build(6, 2);
    SetVramList(game, {4, 5, 6});
    Open();
    editor.SelectVramEntry(1);
    editor.SetVramId(0x80);
    EXPECT_EQ(editor.VramCount(), 1u);
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 1), 0x80);
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 2), 6);
    // The entry past the end is not written again.
    editor.SelectVramEntry(2);
    editor.SetVramId(3);
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 2), 6);
}

TEST_F(UnitPlacementEditorTest, FieldEditsWriteTheirBytesAndScreenXFfRemovesThePlacement) {
    Build(6, 2);
    SetUnits(game, {{1, 10, 2, 20, 1}});
    Open();
    editor.SetPixelX(0x1AB);
    editor.SetPixelY(0x33);
    editor.SetScreenY(2);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 0xAB, 2, 0x33, 2}));
    editor.SetScreenX(0xFF);
    EXPECT_EQ(UnitBytes(game, 0)[2], 0);
    editor.SetHasPlacement(true);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 0xAB, 1, 0x33, 2}));
    editor.SetHasPlacement(false);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 0, 0, 0, 0}));
    editor.SetType(0x30);
    EXPECT_EQ(UnitBytes(game, 0)[0], 0x30);
}

TEST_F(UnitPlacementEditorTest, PickingUpTakesTheLaterOfOverlappingUnitsAndDropKeepsTheBytes) {
    Build(6, 2);
    // Drawn at (100, 51) and (104, 55); the click lands on both.
    SetUnits(game, {{1, 100, 1, 50, 0}, {2, 104, 1, 54, 0}, {3, 200, 1, 200, 0}});
    Open();
    editor.LeftPress(true, DX(102), DY(53));
    ASSERT_TRUE(editor.Moving());
    EXPECT_EQ(editor.SelectedUnit(), 1u);
    const GameData::Point grab = editor.GrabOffset();
    const int32_t mouseX = editor.View().ToVisibleX(DX(102));
    const int32_t mouseY = editor.View().ToVisibleY(DY(53));
    EXPECT_EQ(grab.x, 104 - mouseX);
    EXPECT_EQ(grab.y, 54 - mouseY);
    EXPECT_EQ(editor.SavedRecord(), (UnitPlacementEditor::Record{2, 104, 1, 54, 0}));
    // Dropped where it was: the bytes are as before.
    editor.MouseMove(true, DX(102), DY(53));
    editor.LeftPress(true, DX(102), DY(53));
    EXPECT_FALSE(editor.Moving());
    EXPECT_EQ(UnitBytes(game, 1), (Bytes{2, 104, 1, 54, 0}));

    // A click beside every unit picks up nothing.
    editor.LeftPress(true, DX(150), DY(120));
    EXPECT_FALSE(editor.Moving());
    // A press outside the display does nothing.
    editor.LeftPress(false, -5, -5);
    EXPECT_FALSE(editor.Moving());
}

TEST_F(UnitPlacementEditorTest, CarryWritesTheNewPositionAndRightClickRevertsIt) {
    Build(6, 2);
    SetUnits(game, {{1, 100, 1, 50, 0}});
    Open();
    editor.LeftPress(true, DX(100), DY(51));
    ASSERT_TRUE(editor.Moving());
    const GameData::Point grab = editor.GrabOffset();
    editor.ScrollTo(false, 256);  // the view now starts at screen column 1
    editor.MouseMove(true, DX(60), DY(250));
    const int32_t x = 256 + editor.View().ToVisibleX(DX(60)) + grab.x;
    const int32_t y = editor.View().ToVisibleY(DY(250)) + grab.y;
    EXPECT_EQ(UnitBytes(game, 0),
              (Bytes{1, static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>((x >> 8) + 1),
                     static_cast<uint8_t>(y % 240), static_cast<uint8_t>(y / 240)}));
    EXPECT_FALSE(editor.AutoScroll());
    editor.RightPress(false, -1, -1);  // outside: no revert
    EXPECT_TRUE(editor.Moving());
    editor.RightPress(true, DX(60), DY(250));
    EXPECT_FALSE(editor.Moving());
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 100, 1, 50, 0}));
}

TEST_F(UnitPlacementEditorTest, ACarriedUnitStaysOnTheMap) {
    Build(6, 2);
    SetUnits(game, {{1, 4, 1, 3, 0}});
    Open();
    editor.LeftPress(true, DX(10), DY(10));  // grab offset (-6, -6) or so
    ASSERT_TRUE(editor.Moving());
    // To the top-left display pixel: the unit would lie left of and above the
    // map, in screen column 255 and row 255.
    editor.MouseMove(true, 0, 0);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 0, 1, 0, 0}));
    // Scrolled to the far corner, carried past it.
    editor.LeftPress(true, 0, 0);
    editor.ScrollTo(false, 1024 - 320);
    editor.ScrollTo(true, 480 - 320);
    editor.StartMoving(0);  // grab offset 0, 0
    editor.MouseMove(true, UnitPlacementEditor::kDisplayWidth - 1,
                     UnitPlacementEditor::kDisplayHeight - 1);
    const Bytes bytes = UnitBytes(game, 0);
    EXPECT_EQ(bytes[2], 4);  // screen column 3
    EXPECT_LE((bytes[2] - 1) * 256 + bytes[1], 1023);
    EXPECT_LE(bytes[4] * 240 + bytes[3], 479);
}

TEST_F(UnitPlacementEditorTest, AutoScrollRunsAtSixTenthsOfAStepPerTickToTheMapEdge) {
    Build(6, 2);  // 1024 wide: the view scrolls up to 704
    SetUnits(game, {{1, 100, 1, 50, 0}});
    Open();
    editor.StartMoving(0);
    // Within 12 map pixels of the view's right border.
    editor.MouseMove(true, UnitPlacementEditor::kDisplayWidth - 5, DY(150));
    ASSERT_TRUE(editor.AutoScroll());
    EXPECT_EQ(editor.StepX(), 16);
    EXPECT_EQ(editor.StepY(), 0);
    const Bytes carried = UnitBytes(game, 0);
    std::vector<int32_t> positions;
    for (int tick = 0; tick < 5; ++tick) {
        editor.Tick();
        positions.push_back(editor.View().ScrollX());
    }
    // The accumulator: 0.6, 1.2 (a step), 0.8, 1.4 (a step), 1.0 (a step).
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 16, 16, 32, 48}));
    // Scrolling does not move the unit; the next mouse move does.
    EXPECT_EQ(UnitBytes(game, 0), carried);
    for (int tick = 0; tick < 200; ++tick) {
        editor.Tick();
    }
    EXPECT_EQ(editor.View().ScrollX(), 704);
    // Moving away from the border stops it.
    editor.MouseMove(true, DX(160), DY(150));
    EXPECT_FALSE(editor.AutoScroll());

    // Outside the display, past its top-left: both steps back.
    editor.MouseMove(false, -3, 5);
    EXPECT_TRUE(editor.AutoScroll());
    EXPECT_EQ(editor.StepX(), -16);
    EXPECT_EQ(editor.StepY(), -16);
    editor.Tick();
    editor.Tick();
    EXPECT_EQ(editor.View().ScrollX(), 704 - 16);
    EXPECT_EQ(editor.View().ScrollY(), 0);
}

TEST_F(UnitPlacementEditorTest, TicksPulseAnimateAndStopWhilePaused) {
    Build(6, 2);
    SetUnits(game, {{test::kSpriteType, 40, 1, 40, 0}});
    Open();
    const UnitAnimationState start = game.unitAnimations[test::kSpriteType];
    editor.Tick();
    EXPECT_FLOAT_EQ(editor.PulsePhase(), 0.04f);
    editor.Tick();
    // Two ticks of the first frame's duration: the second frame is current.
    EXPECT_EQ(game.unitAnimations[test::kSpriteType].frameOffset, 6);
    for (int tick = 0; tick < 49; ++tick) {
        editor.Tick();
    }
    EXPECT_LT(editor.PulsePhase(), 0.05f);  // wrapped past 2.0 after 51 steps of 0.04

    editor.SetAnimationPaused(true);
    const float phase = editor.PulsePhase();
    const UnitAnimationState before = game.unitAnimations[test::kSpriteType];
    const uint32_t revision = editor.Display().revision;
    editor.Tick();
    EXPECT_EQ(editor.PulsePhase(), phase);
    EXPECT_EQ(game.unitAnimations[test::kSpriteType].countdown, before.countdown);
    EXPECT_EQ(editor.Display().revision, revision);
    editor.ShowRoom();
    EXPECT_FALSE(editor.AnimationPaused());

    // "Animate Sprites" off: the animation restarts and stands still.
    editor.SetAnimate(false);
    editor.Tick();
    editor.Tick();
    EXPECT_EQ(game.unitAnimations[test::kSpriteType].frameOffset, start.frameOffset);
    EXPECT_EQ(game.unitAnimations[test::kSpriteType].countdown, start.countdown);
}

TEST_F(UnitPlacementEditorTest, OverlayDrawsSpritesMarkersAndThePulseOverTheBackground) {
    Build(6, 2);
    SetUnits(game, {{test::kSpriteType, 40, 1, 40, 0},
                    {7, 100, 1, 100, 0},
                    {7, 100, 0, 100, 0},      // no placement
                    {0xC0, 200, 1, 20, 0}});  // beyond the sprite tables: a marker
    Open();
    SurfaceBuffer expected;
    CommonTools::CopySurface(expected.surface, expected.buffer, editor.Background());
    SpriteFrames::DrawUnit(game, expected.surface, 40, 41, test::kSpriteType, false, 0.0);
    SpriteFrames::DrawUnitMarker(expected.surface, 100, 101, 7);
    SpriteFrames::DrawUnitMarker(expected.surface, 200, 21, 0xC0);
    EXPECT_EQ(test::SurfacePixels(editor.OverlayPicture()), test::SurfacePixels(expected.surface));
    EXPECT_EQ(editor.OverlayPicture().At(100, 101), SpriteFrames::MarkerColour(7));
    SurfaceBuffer scaled;
    CommonTools::CreateSurfaceBuffer(scaled, 375, 416);
    Resampler::ResizeImage(scaled.surface, expected.surface);
    EXPECT_EQ(test::SurfacePixels(editor.Display().image.surface),
              test::SurfacePixels(scaled.surface));

    // Carried, the sprite's colour 3 pulses: level = phase up to 1, then back.
    editor.SetAnimate(false);  // the frame of tile 3, all colour 3
    editor.StartMoving(0);
    for (int tick = 0; tick < 30; ++tick) {
        editor.Tick();
    }
    const double level = editor.PulseLevel();
    EXPECT_NEAR(level, 0.8, 1e-5);  // phase 1.2
    EXPECT_EQ(editor.OverlayPicture().At(43, 44), SpriteFrames::HighlightColour(level));
    // "Enable NES sprite" off: the sprite type shows as its marker.
    editor.SetNesSprites(false);
    EXPECT_EQ(editor.OverlayPicture().At(40, 41), SpriteFrames::MarkerColour(test::kSpriteType));
}

}  // namespace
}  // namespace fenmap
