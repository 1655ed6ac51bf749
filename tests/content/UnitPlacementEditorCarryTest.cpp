#include "content/UnitPlacementEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/UnitPlacementEditorTestFixture.h"

namespace fenmap {
namespace {

using test::SetUnits;
using test::UnitBytes;
using test::UnitPlacementEditorTest;
using Bytes = std::vector<uint8_t>;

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

}  // namespace
}  // namespace fenmap
