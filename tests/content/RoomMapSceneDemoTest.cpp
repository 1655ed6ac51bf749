#include "content/RoomMapScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/UnitList.h"
#include "rooms/MapEditor.h"
#include "rooms/MapLayout.h"
#include "rooms/RoomPicture.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

using Area = RoomMapScene::Area;

std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

class RoomMapSceneDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
    }
    void Select(uint32_t room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
    }

    test::CheckedDialogs dialogs;
    GameData game;
};

TEST_F(RoomMapSceneDemoTest, WithoutOverlaysAtOneHundredPerCentEveryRoomIsTheRoomPicture) {
    RoomMapScene scene(game);
    uint32_t drawn = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        Select(room);
        std::vector<Area> changed;
        scene.Update(nullptr, RoomMapZoom(1.0), changed);
        SurfaceBuffer expected;
        std::string error;
        if (!RoomPicture::Draw(game, expected, error)) {
            EXPECT_FALSE(scene.HasMap()) << room;
            EXPECT_EQ(scene.Problem(), error) << room;
            continue;
        }
        SurfaceBuffer picture;
        ASSERT_TRUE(scene.DrawWhole(RoomMapZoom(1.0), picture, error)) << room << ": " << error;
        ASSERT_EQ(Pixels(picture.surface), Pixels(expected.surface)) << "Room " << room;
        ++drawn;
    }
    // The demo's Rooms without layout (or without columns) are the few
    // special ones.
    EXPECT_GE(drawn, game.RoomCount() - 4);
}

// Two scenes follow the same edits, one at 100 % and one averaged at 30 %,
// with every overlay on. After each edit each must equal a scene drawn anew,
// and every pixel that changed must lie in the parts its Update named.
class Follower {
  public:
    Follower(const GameData& game, double zoom) : game_(game), zoom_(zoom), scene_(game) {
        scene_.SetOverlays(RoomMapScene::kAllOverlays);
        Update(nullptr);
    }
    void Update(const RoomMapView* paint, const char* what = "start") {
        std::vector<Area> changed;
        const bool all = scene_.Update(paint, zoom_, changed);
        SurfaceBuffer now;
        std::string error;
        ASSERT_TRUE(scene_.DrawWhole(zoom_, now, error)) << error;

        RoomMapScene fresh(game_);
        fresh.SetOverlays(RoomMapScene::kAllOverlays);
        std::vector<Area> ignored;
        fresh.Update(paint, zoom_, ignored);
        SurfaceBuffer expected;
        ASSERT_TRUE(fresh.DrawWhole(zoom_, expected, error)) << error;
        ASSERT_EQ(Pixels(now.surface), Pixels(expected.surface)) << what << " at " << zoom_.Text();

        if (!all && shown_.surface.width == now.surface.width &&
            shown_.surface.height == now.surface.height) {
            uint32_t outside = 0;
            for (int32_t y = 0; y < now.surface.height; ++y) {
                for (int32_t x = 0; x < now.surface.width; ++x) {
                    if (now.surface.At(x, y) == shown_.surface.At(x, y)) {
                        continue;
                    }
                    bool named = false;
                    for (const Area& area : changed) {
                        named = named || (x >= area.left && x < area.right && y >= area.top &&
                                          y < area.bottom);
                    }
                    outside += named ? 0 : 1;
                }
            }
            EXPECT_EQ(outside, 0u) << what << " at " << zoom_.Text();
        }
        lastAll_ = all;
        lastChanged_ = changed;
        shown_ = std::move(now);
    }
    bool LastAll() const { return lastAll_; }
    const std::vector<Area>& LastChanged() const { return lastChanged_; }
    const RoomMapScene& Scene() const { return scene_; }

  private:
    const GameData& game_;
    RoomMapZoom zoom_;
    RoomMapScene scene_;
    SurfaceBuffer shown_;
    bool lastAll_ = false;
    std::vector<Area> lastChanged_;
};

TEST_F(RoomMapSceneDemoTest, AfterEveryKindOfEditTheSceneEqualsOneDrawnAnew) {
    // Room 0x48: 8 x 3 screens with entrances and units.
    Select(0x48);
    Follower full(game, 1.0);
    Follower small(game, 0.3);
    auto both = [&](const RoomMapView* paint, const char* what) {
        full.Update(paint, what);
        small.Update(paint, what);
    };

    // A painted tile on the Map editing page, not converted: only that
    // tile's places change, and the scene says it is drawn from paint.
    MapEditor editor(game);
    editor.InitPage();
    ASSERT_TRUE(editor.ShowRoom());
    editor.Picker(MapEditor::kTileChooser).SelectIndex(9);
    MapEditor::Cell cell;
    int32_t dx = 0;
    for (; dx < MapEditor::kDisplayWidth; dx += 7) {
        cell = editor.Locate(dx, 200);
        if (cell.inLayout && cell.k > 0 && cell.k < editor.View().ScreenCount()) {
            break;
        }
    }
    ASSERT_LT(dx, MapEditor::kDisplayWidth);
    editor.BeginStroke();
    editor.LeftOnMap(dx, 200);
    ASSERT_TRUE(editor.EditMark());
    both(&editor.View(), "a painted tile");
    EXPECT_TRUE(full.Scene().FromPaint());
    EXPECT_FALSE(full.LastAll());
    EXPECT_GT(full.Scene().Changes().Count(), 0u);
    // At 100 % the parts drawn again are the tile's places and their
    // outlines: 16 x 16 each.
    ASSERT_FALSE(full.LastChanged().empty());
    for (const Area& area : full.LastChanged()) {
        EXPECT_EQ(area.right - area.left, 16);
        EXPECT_EQ(area.bottom - area.top, 16);
    }

    // Converted and written: the image now draws what the paint drew.
    editor.ConvertAndWrite();
    both(nullptr, "convert and write");
    EXPECT_FALSE(full.Scene().FromPaint());

    // A layout cell names another screen.
    const MapLayout layout(game);
    const uint8_t first = layout.Cell(0, 0);
    game.module.pahMapLayout.SetDataByte(game.image,
                                         MapLayout::CellOffset(layout.StoredWidth(), 0, 1), first);
    both(nullptr, "a layout change");

    // A unit moved, as its own undo step, then undone.
    UnitList units(game);
    ASSERT_GT(units.Count(), 0u);
    game.image.BeginEdit("move");
    const UnitList::Record unit = units.At(0);
    units.SetPixelX(0, static_cast<uint32_t>(unit[1] ^ 0x40));
    both(nullptr, "a unit move");
    ASSERT_TRUE(game.image.Undo());
    game.SelectRoom();
    both(nullptr, "an undo");
    EXPECT_EQ(units.At(0), unit);

    // Another Room: everything is new.
    Select(102);
    both(nullptr, "a Room change");
    EXPECT_TRUE(full.LastAll());
}

#endif

}  // namespace
}  // namespace fenmap
