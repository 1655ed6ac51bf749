#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/AppFonts.h"
#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/WindowToolsQt.h"
#include "model/DataAllocation.h"
#include "model/DataCategory.h"
#include "rooms/MapEditor.h"
#include "rooms/MapLayoutEditor.h"
#include "rooms/MapLayoutPage.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/qt/PlainLabel.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

// The Map layout grid drawn the straightforward way, every cell on its own:
// the screen, the tint of an invalid cell, the scaling and the label, each
// pass of the label a drawText of its own.
std::vector<uint32_t> ReferenceGrid(GameData& game, const MapLayoutEditor& editor) {
    const MapGridGeometry& g = editor.Geometry();
    SurfaceBuffer grid;
    CommonTools::CreateSurfaceBuffer(grid, g.PictureHeight(), g.PictureWidth());
    CommonTools::FillSurface(grid, MapLayoutEditor::kGridBackground);
    if (g.CellsVisible()) {
        SurfaceBuffer screen;
        SurfaceBuffer cell;
        CommonTools::CreateSurfaceBuffer(screen, 240, 256);
        CommonTools::CreateSurfaceBuffer(cell, g.cellHeight, g.cellWidth);
        for (int32_t r = 0; r < g.rows; ++r) {
            for (int32_t c = 0; c < g.columns; ++c) {
                const uint8_t k = editor.CellByte(r, c);
                CommonTools::FillSurface(screen, MapLayoutEditor::kGridBackground);
                ScreenRenderer::DrawScreen(game, screen.surface, 0, 0, editor.ListAddress(k));
                if (editor.IsInvalid(k)) {
                    CommonTools::TintSurface(screen.surface, MapLayoutEditor::kInvalidTint);
                }
                Resampler::ResizeImage(cell.surface, screen.surface);
                const MapLayoutEditor::CellLabel label = editor.LabelFor(k);
                test::DrawPlainLabel(label.text, cell.surface, label.y, label.x, label.charWidth,
                                     label.charHeight, label.colour, label.flags);
                GameData::CopyPicture(grid.surface, cell.surface, g.CellTop(r), g.CellLeft(c));
            }
        }
    }
    const PixelSurface& s = grid.surface;
    return std::vector<uint32_t>(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
}

std::vector<uint32_t> Pixels(const PixelSurface& s) {
    return std::vector<uint32_t>(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
}

class PictureCacheDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        fonts.Make();
    }
    void Select(uint32_t room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
    }
    // The page's editor, with the page's own label drawing.
    MapLayoutEditor& Editor() {
        if (!page) {
            page = std::make_unique<MapLayoutPage>(PageContext{game, dialogs, fonts, pictures});
            page->InitPage();
        }
        return page->Editor();
    }
    // The grid drawn again (through the cache) equals the reference.
    void ExpectFreshGrid(const char* after) {
        SCOPED_TRACE(after);
        MapLayoutEditor& e = Editor();
        e.ComputeSizes();
        e.DrawGrid();
        EXPECT_EQ(Pixels(e.MapPicture()), ReferenceGrid(game, e));
    }
    // The first room with a layout and at least two list entries.
    uint32_t EditableRoom() {
        for (uint32_t room = 1; room < game.RoomCount(); ++room) {
            Select(room);
            if (Editor().HasLayout() && Editor().ListCount() >= 2) {
                return room;
            }
        }
        return 0;
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<MapLayoutPage> page;
};

TEST_F(PictureCacheDemoTest, GridEqualsCellByCellDrawingOnEveryDemoRoom) {
    MapLayoutEditor& e = Editor();
    int shown = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        Select(room);
        if (!e.HasLayout()) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "Room " << room);
        e.StartRoom();
        ASSERT_EQ(Pixels(e.MapPicture()), ReferenceGrid(game, e));
        ++shown;
    }
    EXPECT_GT(shown, 10);
}

// Every label a demo Room's cells can carry (each list entry's and the first
// invalid index's), drawn onto its scaled screen at the Room's cell size,
// equals the label drawn with one drawText per pass.
TEST_F(PictureCacheDemoTest, EveryCellLabelOfEveryDemoRoomEqualsOneDrawTextPerPass) {
    MapLayoutEditor& e = Editor();
    int labels = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        Select(room);
        if (!e.HasLayout()) {
            continue;
        }
        e.StartRoom();
        const MapGridGeometry& g = e.Geometry();
        if (!g.CellsVisible()) {
            continue;
        }
        SurfaceBuffer screen;
        CommonTools::CreateSurfaceBuffer(screen, 240, 256);
        for (uint32_t k = 0; k <= std::min<uint32_t>(e.ListCount(), 255); ++k) {
            SCOPED_TRACE(testing::Message() << "Room " << room << ", index " << k);
            ScreenRenderer::DrawScreen(game, screen.surface, 0, 0, e.ListAddress(k));
            SurfaceBuffer fast;
            CommonTools::CreateSurfaceBuffer(fast, g.cellHeight, g.cellWidth);
            Resampler::ResizeImage(fast.surface, screen.surface);
            SurfaceBuffer plain;
            CommonTools::CopySurface(plain.surface, plain.buffer, fast.surface);
            const MapLayoutEditor::CellLabel label = e.LabelFor(static_cast<uint8_t>(k));
            WindowTools::DrawLabel(label.text, fast.surface, label.y, label.x, label.charWidth,
                                   label.charHeight, label.colour, label.flags);
            test::DrawPlainLabel(label.text, plain.surface, label.y, label.x, label.charWidth,
                                 label.charHeight, label.colour, label.flags);
            ASSERT_EQ(Pixels(fast.surface), Pixels(plain.surface));
            ++labels;
        }
    }
    EXPECT_GT(labels, 100);
}

// Every way a picture's inputs can change, and the grid drawn again from the
// same cache shows the change as a fresh drawing does.
TEST_F(PictureCacheDemoTest, GridFollowsEveryWriteAndReload) {
    const uint32_t room = EditableRoom();
    ASSERT_NE(room, 0u);
    Select(room);
    MapLayoutEditor& e = Editor();
    e.StartRoom();
    ExpectFreshGrid("start");

    // A page edit: the map point shows another list entry.
    e.ChooseListLine(e.CellByte(0, 0) == 1 ? 0 : 1);
    ExpectFreshGrid("list line chosen");

    // Direct byte writes through the image: a screen byte, a byte of a
    // Tile32 block it names, a palette byte.
    const uint8_t k = e.CellByte(0, 0);
    const uint32_t screen = game.module.phMapScreenData.ToFileOffset(e.ListAddress(k));
    game.image.WriteRomByte(screen + 9, game.image.ReadRomByte(screen + 9) ^ 0x01);
    ExpectFreshGrid("screen byte written");
    const uint32_t block = game.image.ReadRomByte(screen + 10);
    game.module.pahTile32.SetDataByte(game.image, 7 * block,
                                      game.module.pahTile32.DataByte(game.image, 7 * block) ^ 4);
    ExpectFreshGrid("Tile32 tile written");
    game.module.pahTile32.SetDataByte(
        game.image, 7 * block + 4, game.module.pahTile32.DataByte(game.image, 7 * block + 4) ^ 3);
    ExpectFreshGrid("Tile32 palettes written");
    game.module.pahPal.SetDataByte(game.image, 1, game.module.pahPal.DataByte(game.image, 1) ^ 7);
    ExpectFreshGrid("palette byte written");
    game.module.pahPal.SetDataByte(game.image, 16, game.module.pahPal.DataByte(game.image, 16) ^ 9);
    ExpectFreshGrid("background colour written");

    // Pattern memory: changed bytes, then rebuilt from the image.
    for (uint32_t i = 0x1000; i < 0x2000; i += 7) {
        game.PatternMemory[i] ^= 0x5A;
    }
    ExpectFreshGrid("pattern memory changed");
    game.RebuildPatternMemory();
    ExpectFreshGrid("pattern memory reloaded");

    // Data operations: the Room takes Room 0's palette record and tile
    // allocation (the pattern memory is reloaded), then an undo through the
    // image's journal puts the old bytes back from outside any page.
    game.image.BeginEdit("test");
    DataAllocation::SetPointerToRoom(game, dialogs, DataCategory(DataCategory::Kind::Palette), 0,
                                     [] {});
    ExpectFreshGrid("palette pointer set to Room 0");
    DataAllocation::SetPointerToRoom(game, dialogs,
                                     DataCategory(DataCategory::Kind::TileAllocation), 0, [] {});
    ExpectFreshGrid("tile allocation pointer set to Room 0");
    ASSERT_TRUE(game.image.Undo());
    game.SelectRoom();
    ExpectFreshGrid("undone");

    // Other Rooms and back.
    for (uint32_t other : {0u, room + 1 < game.RoomCount() ? room + 1 : 0u, room}) {
        Select(other);
        if (e.HasLayout()) {
            e.StartRoom();
            EXPECT_EQ(Pixels(e.MapPicture()), ReferenceGrid(game, e)) << "Room " << other;
        }
    }
}

// The cell pictures outlive the page: a page made again draws the same Room
// from them without drawing a cell, and one made after a write while no page
// existed still shows the write.
TEST_F(PictureCacheDemoTest, AFreshPageReusesThePicturesOfTheLastOne) {
    const uint32_t room = EditableRoom();
    ASSERT_NE(room, 0u);
    Select(room);
    Editor().StartRoom();
    const size_t kept = pictures.layoutCellPictures.Size();
    ASSERT_GT(kept, 0u);
    page.reset();
    EXPECT_EQ(pictures.layoutCellPictures.Size(), kept);
    ExpectFreshGrid("fresh page");
    EXPECT_EQ(pictures.layoutCellPictures.Size(), kept);

    page.reset();
    const uint8_t k = Editor().CellByte(0, 0);
    const uint32_t screen = game.module.phMapScreenData.ToFileOffset(Editor().ListAddress(k));
    page.reset();
    game.image.WriteRomByte(screen + 9, game.image.ReadRomByte(screen + 9) ^ 0x01);
    ExpectFreshGrid("fresh page after a write");
    EXPECT_GT(pictures.layoutCellPictures.Size(), kept);
}

// Painting updates only the tiles and blocks that changed; the pictures then
// equal a full redraw, also when the image was written between two paints.
TEST_F(PictureCacheDemoTest, PaintedTilesEqualAFullRedrawOnEveryDemoRoom) {
    int painted = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        Select(room);
        MapEditor editor(game);
        editor.InitPage();
        if (!editor.ShowRoom()) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "Room " << room);
        // Display positions whose cells may be painted.
        std::vector<std::pair<int32_t, int32_t>> positions;
        for (int32_t dy = 0; dy < MapEditor::kDisplayHeight; dy += 23) {
            for (int32_t dx = 0; dx < MapEditor::kDisplayWidth; dx += 29) {
                const MapEditor::Cell cell = editor.Locate(dx, dy);
                if (cell.inLayout && cell.k > 0 && cell.k < editor.View().ScreenCount()) {
                    positions.emplace_back(dx, dy);
                }
            }
        }
        if (positions.empty()) {
            continue;
        }
        for (int32_t step = 0; step < 6; ++step) {
            editor.SetMode(step % 4);
            editor.Picker(MapEditor::kTileChooser).SelectIndex(step * 5 % 64);
            editor.Picker(MapEditor::kPaletteChooser).SelectIndex(step % 4);
            editor.Picker(MapEditor::kPhysicsChooser).SelectIndex(step % 16);
            if (step == 4) {
                // A write from outside the page, as an undo would make it.
                game.module.pahPal.SetDataByte(game.image, 2,
                                               game.module.pahPal.DataByte(game.image, 2) ^ 0x11);
            }
            if (step == 5) {
                game.PatternMemory[0x1000 + 16 * step] ^= 0xFF;
            }
            const auto [dx, dy] = positions[static_cast<size_t>(step * 7) % positions.size()];
            editor.LeftOnMap(dx, dy);
            const auto [dx2, dy2] = positions[static_cast<size_t>(step * 7 + 3) % positions.size()];
            editor.LeftOnMap(dx2, dy2);
            const std::vector<uint32_t> map = Pixels(editor.MapPicture().image.surface);
            const std::vector<uint32_t> blocks = Pixels(editor.Tile32Picture().image.surface);
            editor.DrawMap();
            editor.DrawTile32Picture();
            ASSERT_EQ(map, Pixels(editor.MapPicture().image.surface)) << "step " << step;
            ASSERT_EQ(blocks, Pixels(editor.Tile32Picture().image.surface)) << "step " << step;
            ++painted;
        }
    }
    EXPECT_GT(painted, 50);
}

#endif

}  // namespace
}  // namespace fenmap
