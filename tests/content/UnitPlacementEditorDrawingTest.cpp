#include "content/UnitPlacementEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "content/SpriteFrames.h"
#include "content/UnitPlacementEditorTestFixture.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

using test::SetUnits;
using test::SetVramList;
using test::UnitPlacementEditorTest;

// The overlay and the display as the editor's drawings left them, against both
// drawn whole from the editor's state now.
::testing::AssertionResult DrawnAsWhole(const UnitPlacementEditor& editor) {
    const PixelSurface& overlay = editor.OverlayPicture();
    SurfaceBuffer wholeOverlay;
    SurfaceBuffer wholeDisplay;
    CommonTools::CreateSurfaceBuffer(wholeOverlay, overlay.height, overlay.width);
    CommonTools::CreateSurfaceBuffer(wholeDisplay, UnitPlacementEditor::kDisplayHeight,
                                     UnitPlacementEditor::kDisplayWidth);
    editor.DrawWholeOverlay(wholeOverlay.surface, wholeDisplay.surface);
    const struct {
        const char* name;
        const PixelSurface& drawn;
        const PixelSurface& whole;
    } pictures[] = {{"overlay", overlay, wholeOverlay.surface},
                    {"display", editor.Display().image.surface, wholeDisplay.surface}};
    for (const auto& picture : pictures) {
        for (int32_t y = 0; y < picture.whole.height; ++y) {
            for (int32_t x = 0; x < picture.whole.width; ++x) {
                if (picture.drawn.At(x, y) != picture.whole.At(x, y)) {
                    char text[96];
                    std::snprintf(text, sizeof text, "%s pixel (%d, %d) is %06X, drawn whole %06X",
                                  picture.name, x, y, picture.drawn.At(x, y),
                                  picture.whole.At(x, y));
                    return ::testing::AssertionFailure() << text;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The share of the display the last drawing changed.
double ChangedShare(const UnitPlacementEditor& editor) {
    int64_t changed = 0;
    for (const Resampler::Area& area : editor.DisplayChanges()) {
        changed += int64_t{area.right - area.left} * (area.bottom - area.top);
    }
    return static_cast<double>(changed) /
           (UnitPlacementEditor::kDisplayWidth * UnitPlacementEditor::kDisplayHeight);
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

TEST_F(UnitPlacementEditorTest, DrawingOnlyWhatChangedGivesTheWholeDrawing) {
    Build(6, 2);
    // An animated sprite under a marker under another sprite, a marker cut by
    // the view's right border, a sprite in the top-left corner and a marker of
    // a type beyond the sprite tables.
    SetUnits(game, {{test::kSpriteType, 40, 1, 40, 0},
                    {7, 44, 1, 44, 0},
                    {test::kSpriteType, 46, 1, 36, 0},
                    {7, 60, 2, 100, 0},
                    {test::kSpriteType, 0, 1, 0, 0},
                    {0xC0, 200, 1, 200, 0}});
    SetVramList(game, {1, 2});
    Open();
    int step = 0;
    auto check = [&](const char* what) {
        EXPECT_TRUE(DrawnAsWhole(editor)) << what << " (step " << step << ")";
        ++step;
    };
    auto ticks = [&](int count, const char* what) {
        for (int tick = 0; tick < count; ++tick) {
            editor.Tick();
            check(what);
        }
    };
    check("shown");
    ticks(6, "animation");

    // Nothing moves: nothing is drawn again.
    editor.SetAnimate(false);
    check("animation off");
    editor.Tick();
    check("still");
    EXPECT_TRUE(editor.DisplayChanges().empty());
    editor.SetAnimate(true);
    check("animation on");

    // The carried sprite pulses at every tick: a small part of the display.
    editor.StartMoving(0);
    for (int tick = 0; tick < 4; ++tick) {
        editor.Tick();
        check("pulse");
        EXPECT_GT(ChangedShare(editor), 0.0);
        EXPECT_LT(ChangedShare(editor), 0.05);
    }
    // Carried over the marker and the other sprite, to the right border.
    for (const auto& [x, y] : {std::pair{50, 45}, {44, 38}, {310, 100}, {150, 300}}) {
        editor.MouseMove(true, DX(x), DY(y));
        check("carried");
        ticks(2, "carried, ticking");
    }
    editor.MouseMove(true, UnitPlacementEditor::kDisplayWidth - 5, DY(150));
    ASSERT_TRUE(editor.AutoScroll());
    ticks(8, "auto-scroll");
    // Held at the map's right edge, the view stays and the pulse alone is
    // drawn again.
    for (int tick = 0; tick < 120; ++tick) {
        editor.Tick();
    }
    ASSERT_EQ(editor.View().ScrollX(), editor.View().MaxScrollX());
    ASSERT_TRUE(editor.AutoScroll());
    for (int tick = 0; tick < 3; ++tick) {
        editor.Tick();
        check("held at the edge");
        EXPECT_LT(ChangedShare(editor), 0.05);
    }
    editor.MouseMove(true, DX(160), DY(150));
    editor.LeftPress(true, DX(160), DY(150));
    check("dropped");
    ASSERT_FALSE(editor.Moving());
    editor.ScrollTo(false, 0);
    check("scrolled back");
    ticks(2, "scrolled back, ticking");

    editor.SetNesSprites(false);
    check("markers");
    ticks(2, "markers, ticking");
    editor.SetNesSprites(true);
    check("sprites");

    ASSERT_TRUE(editor.NewUnit(dialogs));
    check("new unit");
    editor.SetType(test::kSpriteType);
    check("type");
    editor.SetPixelX(0x30);
    editor.SetPixelY(0x2C);
    check("pixel edits");
    editor.SetScreenY(1);
    check("screen edit");
    ticks(2, "edited, ticking");
    editor.SelectUnit(1);
    editor.RemoveUnit();  // the units after it move up one place
    check("removed");
    ticks(2, "removed, ticking");

    editor.SelectVramEntry(0);
    ASSERT_TRUE(editor.InsertVramEntry(dialogs));
    check("VRAM entry inserted");
    editor.SetVramId(3);
    check("VRAM id");
    editor.DeleteVramEntry();
    check("VRAM entry deleted");
    ticks(2, "VRAM edited, ticking");

    // Bytes changed behind the editor's back show at the next tick: the
    // tile of the first frame, a sprite colour and a unit's position.
    const uint32_t frames = game.module.phSprite.ToFileOffset(test::kSpritePointer);
    game.image.WriteRomByte(frames + 1, 1);
    editor.Tick();
    check("frame tile written");
    EXPECT_LT(ChangedShare(editor), 0.5);
    game.module.pahPal.SetDataByte(game.image, 16 + 3, 0x21);
    editor.Tick();
    check("sprite colour written");
    game.module.pahUnit.SetDataByte(game.image, 1, 120);
    editor.Tick();
    check("unit moved");
    EXPECT_LT(ChangedShare(editor), 0.5);
    // The frames now show tile 1; its pixels change.
    for (uint32_t i = 0; i < SpriteFrames::kSpriteTileBytes; ++i) {
        game.PatternMemory[SpriteFrames::kSpriteTileBytes + i] = 0x5A;
    }
    editor.Tick();
    check("sprite tile changed");
}

// The demo Rooms: the one with the most units, the one with the fewest map
// pixels and the last Room with units, each driven through a seeded random
// run of ticks, carries, auto-scrolls, field and list edits, check boxes,
// scrolls, byte writes and undos.
class UnitPlacementDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, loadDialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "no demo game in " << FENMAP_DEMO_DIR;
        }
    }
    void Select(uint32_t room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
    }
    std::vector<uint32_t> Rooms() {
        uint32_t most = 0;
        uint32_t mostUnits = 0;
        uint32_t smallest = 0;
        int64_t smallestArea = INT64_MAX;
        uint32_t last = 0;
        for (uint32_t room = 0; room < game.RoomCount(); ++room) {
            Select(room);
            UnitPlacementEditor probe(game);
            probe.InitPage();
            probe.ShowRoom();
            const uint32_t units = probe.UnitCount();
            const int64_t area = int64_t{probe.View().MapWidth()} * probe.View().MapHeight();
            if (units > mostUnits) {
                most = room;
                mostUnits = units;
            }
            if (units > 0 && area < smallestArea) {
                smallest = room;
                smallestArea = area;
            }
            if (units > 0) {
                last = room;
            }
        }
        return {most, smallest, last};
    }

    test::CheckedDialogs loadDialogs;
    GameData game;
};

TEST_F(UnitPlacementDemoTest, DrawingOnlyWhatChangedGivesTheWholeDrawing) {
    std::mt19937 random(20240611);
    auto below = [&](uint32_t n) {
        return n == 0 ? 0u : std::uniform_int_distribution<uint32_t>(0, n - 1)(random);
    };
    ScriptedDialogs dialogs;
    for (const uint32_t room : Rooms()) {
        SCOPED_TRACE("Room " + std::to_string(room));
        Select(room);
        UnitPlacementEditor editor(game);
        editor.InitPage();
        editor.ShowRoom();
        ASSERT_TRUE(DrawnAsWhole(editor));
        // Plain animation ticks draw only parts of the display.
        double share = 0.0;
        for (int tick = 0; tick < 60; ++tick) {
            editor.Tick();
            ASSERT_TRUE(DrawnAsWhole(editor)) << "animation tick " << tick;
            share += ChangedShare(editor) / 60;
        }
        EXPECT_LT(share, 0.1);

        const int32_t width = UnitPlacementEditor::kDisplayWidth;
        const int32_t height = UnitPlacementEditor::kDisplayHeight;
        const std::vector<std::function<void()>> actions = {
            [&] { editor.Tick(); },
            [&] { editor.Tick(); },
            [&] { editor.Tick(); },
            [&] { editor.StartMoving(below(editor.UnitCount())); },
            [&] { editor.LeftPress(true, below(width), below(height)); },
            [&] { editor.RightPress(true, below(width), below(height)); },
            [&] { editor.MouseMove(true, below(width), below(height)); },
            [&] { editor.MouseMove(true, below(width), below(height)); },
            // Near or past a border: auto-scroll while carrying.
            [&] { editor.MouseMove(below(2) == 0, below(2) * (width - 4), below(height)); },
            [&] { editor.MouseMove(below(2) == 0, below(width), below(2) * (height - 4)); },
            [&] { editor.SelectUnit(below(editor.UnitCount() + 1)); },
            [&] { editor.SetType(below(256)); },
            [&] { editor.SetPixelX(below(256)); },
            [&] { editor.SetPixelY(below(256)); },
            [&] { editor.SetScreenX(below(4)); },
            [&] { editor.SetHasPlacement(below(4) != 0); },
            [&] { editor.NewUnit(dialogs); },
            [&] { editor.RemoveUnit(); },
            [&] { editor.SetNesSprites(!editor.NesSprites()); },
            [&] { editor.SetAnimate(!editor.Animate()); },
            [&] { editor.SelectVramEntry(below(editor.VramCount() + 1)); },
            [&] { editor.SetVramId(below(0x90)); },
            [&] { editor.InsertVramEntry(dialogs); },
            [&] { editor.DeleteVramEntry(); },
            [&] { editor.ScrollTo(below(2) == 0, below(editor.View().MapWidth())); },
            // A byte of the sprite palettes, or of the frames units are drawn
            // from, written behind the editor's back; then the next tick.
            [&] {
                game.module.pahPal.SetDataByte(game.image, 16 + below(16), below(64));
                editor.Tick();
            },
            [&] {
                const uint32_t type = game.module.pahUnit.DataByte(
                    game.image, UnitPlacementEditor::kRecordSize * below(editor.UnitCount()));
                if (type < GameData::kUnitTypes) {
                    const UnitAnimationState& state = game.unitAnimations[type];
                    const uint32_t frame =
                        game.module.phSprite.ToFileOffset(SpriteFrames::UnitFrameList(game, type)) +
                        state.frameOffset;
                    game.image.WriteRomByte(frame + 1 + below(8), below(256));
                }
                editor.Tick();
            },
            [&] {
                game.image.Undo();
                editor.Tick();
            },
        };
        for (int step = 0; step < 400; ++step) {
            const uint32_t action = below(static_cast<uint32_t>(actions.size()));
            game.image.BeginEdit("Random step");
            actions[action]();
            ASSERT_TRUE(DrawnAsWhole(editor)) << "step " << step << ", action " << action;
        }
    }
}

}  // namespace
}  // namespace fenmap
