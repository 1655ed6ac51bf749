/*
 * Exercises PaletteEditor without any widgets, by calling its click, typing, step and scroll
 * methods and then reading the stored palette bytes and its drawn surfaces. A test first builds
 * the edit Room, then calls Open. A click on the strip selects one of 32 palette entries, and the
 * picker, the step and the typed number all write to that selected entry. The strip, swatch,
 * picker and map are checked after such writes, since each shows the palette in its own way.
 */
#include "rooms/PaletteEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapEditTestGame.h"
#include "rooms/PaletteRecord.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {
namespace {

using test::ScreenAt;

// Copies the pixels out, so that a picture taken before an edit can be compared with the one after
// it. The rows are taken to follow each other without padding.
std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

// The editor is made over a game that is still empty, so a test has to build the Room before it
// calls Open.
class PaletteEditorTest : public ::testing::Test {
  protected:
    void Open() {
        editor.InitPage();
        editor.ShowRoom();
    }
    uint8_t Stored(uint32_t k) const { return game.module.pahPal.DataByte(game.image, k); }
    void Store(uint32_t k, uint8_t value) { game.module.pahPal.SetDataByte(game.image, k, value); }
    // Only the low six bits name a colour, so a stored 0xFF is shown as colour 0x3F.
    uint32_t Nes(uint32_t value) const { return game.resources.colours.NesPalette[value & 0x3F]; }

    GameData game;
    PaletteEditor editor{game};
};

TEST_F(PaletteEditorTest, StripShowsBothRowsAndFramesTheEntryClicked) {
    test::BuildEditRoom(game);
    Open();
    // Bottom row, fifth column.
    editor.LeftOnStrip(4 * 28 + 27, 28);
    ASSERT_EQ(editor.SelectedEntry(), 20u);
    const PixelSurface& strip = editor.Strip().image.surface;
    ASSERT_EQ(strip.width, 448);
    ASSERT_EQ(strip.height, 56);
    const auto at = [&](int32_t x, int32_t y) { return strip.pixels[y * 448 + x]; };
    for (uint32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(at(28 * i + 14, 14), Nes(Stored(i)));
        // The corner of entry 20 is covered by its frame, so it is left out here.
        if (i != 4) {
            EXPECT_EQ(at(28 * i, 28), Nes(Stored(16 + i)));
        }
    }
    // Black edge of 28 x 28, white rings of 26 and 24 inside it.
    EXPECT_EQ(at(112, 28), 0u);
    EXPECT_EQ(at(139, 55), 0u);
    EXPECT_EQ(at(113, 29), 0xFFFFFFu);
    EXPECT_EQ(at(137, 53), 0xFFFFFFu);
    EXPECT_EQ(at(115, 31), Nes(Stored(20)));
    // The swatch and the number show the entry.
    const PixelSurface& swatch = editor.Swatch().image.surface;
    EXPECT_EQ(Pixels(swatch), std::vector<uint32_t>(48 * 48, Nes(Stored(20))));
    EXPECT_EQ(editor.NumberText(), CommonTools::ToHexText(Stored(20)));
    // Clicks past the strip stay on it.
    editor.LeftOnStrip(1000, 1000);
    EXPECT_EQ(editor.SelectedEntry(), 31u);
}

TEST_F(PaletteEditorTest, PickerStoresSixteenTimesColumnPlusRowAndFramesIt) {
    test::BuildEditRoom(game);
    Open();
    editor.LeftOnStrip(3 * 28, 0);
    // Picker cells are 28 wide and 20 high. The click at (57, 279) is in column 2, row 13, so 16 *
    // 2 + 13 = 45 = 0x2D goes into entry 3.
    editor.LeftOnPicker(2 * 28 + 1, 13 * 20 + 19);
    EXPECT_EQ(Stored(3), 0x2D);
    const PixelSurface& picker = editor.Picker().image.surface;
    ASSERT_EQ(picker.width, 112);
    ASSERT_EQ(picker.height, 320);
    const auto at = [&](int32_t x, int32_t y) { return picker.pixels[y * 112 + x]; };
    for (int32_t i = 0; i < 16; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            EXPECT_EQ(at(28 * j + 10, 20 * i + 10), Nes(16 * j + i));
        }
    }
    EXPECT_EQ(at(56, 260), 0u);
    EXPECT_EQ(at(83, 279), 0u);
    EXPECT_EQ(at(57, 261), 0xFFFFFFu);
    EXPECT_EQ(at(58, 262), 0xFFFFFFu);
    EXPECT_EQ(at(59, 263), Nes(0x2D));
    // A neighbour is not framed.
    EXPECT_EQ(at(56, 240), Nes(0x2C));
}

TEST_F(PaletteEditorTest, SpinStepsWrapWithinTheSixtyFourColours) {
    test::BuildEditRoom(game);
    Open();
    struct Case {
        uint8_t before;
        int32_t step;
        int32_t position;
        uint8_t after;
    };
    // Position 0 subtracts the step and position 2 adds it; the result keeps its low six bits.
    // 0x05 - 16 = -11 wraps to 0x35, and a stored 0xFF plus 1 wraps to 0x00.
    for (const Case& c : {Case{0x00, 1, 0, 0x3F}, Case{0x30, 16, 2, 0x00}, Case{0x12, 16, 0, 0x02},
                          Case{0x3F, 1, 2, 0x00}, Case{0x05, 16, 0, 0x35}, Case{0xFF, 1, 2, 0x00},
                          Case{0x21, 1, 2, 0x22}}) {
        // No strip click comes first: entry 0 is the one selected after opening.
        Store(0, c.before);
        editor.StepEntry(c.step, c.position);
        EXPECT_EQ(Stored(0), c.after) << int{c.before} << " " << c.step << " " << c.position;
        EXPECT_EQ(editor.NumberText(), CommonTools::ToHexText(c.after));
    }
    editor.SetBlack();
    EXPECT_EQ(Stored(0), 0x0F);
}

TEST_F(PaletteEditorTest, TypedNumberKeepsItsLowByteAndAboveTheColoursFramesNothing) {
    test::BuildEditRoom(game);
    Open();
    editor.LeftOnStrip(28 * 6, 28);
    // 0x1FF is cut to its low byte, 0xFF. It is stored unmasked in entry 16 + 6 = 22, although the
    // strip and swatch show it as colour 0x3F.
    editor.SetTypedNumber("1ff");
    EXPECT_EQ(Stored(22), 0xFF);
    EXPECT_EQ(editor.NumberText(), "ff");
    const PixelSurface& strip = editor.Strip().image.surface;
    EXPECT_EQ(strip.pixels[40 * 448 + 28 * 6 + 14], Nes(0x3F));
    EXPECT_EQ(Pixels(editor.Swatch().image.surface), std::vector<uint32_t>(48 * 48, Nes(0x3F)));
    // The picker shows the 64 colours and nothing else.
    SurfaceBuffer plain;
    // The surface helpers take vertical before horizontal values: height then width here, and y,
    // x, height, width in Fill.
    CommonTools::CreateSurfaceBuffer(plain, 320, 112);
    for (int32_t i = 0; i < 16; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            GameData::Fill(plain.surface, 20 * i, 28 * j, 20, 28, Nes(16 * j + i));
        }
    }
    EXPECT_EQ(Pixels(editor.Picker().image.surface), Pixels(plain.surface));
    // Text without a hex digit counts as 0 and is still stored.
    editor.SetTypedNumber("x");
    EXPECT_EQ(Stored(22), 0x00);
}

TEST_F(PaletteEditorTest, MapIsDrawnFromTheImageWithTheRecordsBackgroundColour) {
    test::BuildEditRoom(game);
    Open();
    // Layout W' = 6, H = 2: four columns, two rows, 608 x 416 of 1024 x 480.
    EXPECT_EQ(editor.Columns(), 4u);
    EXPECT_EQ(editor.Rows(), 2u);
    EXPECT_EQ(editor.VisibleWidth(), 608);
    EXPECT_EQ(editor.VisibleHeight(), 416);
    // The first row of cells: screens 0, 1 and 2 side by side, cut at 608.
    SurfaceBuffer expected;
    CommonTools::CreateSurfaceBuffer(expected, 416, 608);
    CommonTools::FillSurface(expected.surface, 0);
    // DrawScreen takes y before x. The third screen reaches from 512 to 768 and the second row
    // from 240 to 480, so both are cut by the 608 x 416 surface.
    ScreenRenderer::DrawScreen(game, expected.surface, 0, 0, ScreenAt(0));
    ScreenRenderer::DrawScreen(game, expected.surface, 0, 256, ScreenAt(1));
    ScreenRenderer::DrawScreen(game, expected.surface, 0, 512, ScreenAt(2));
    ScreenRenderer::DrawScreen(game, expected.surface, 240, 0, ScreenAt(1));
    ScreenRenderer::DrawScreen(game, expected.surface, 240, 256, ScreenAt(2));
    ScreenRenderer::DrawScreen(game, expected.surface, 240, 512, ScreenAt(0));
    EXPECT_EQ(Pixels(editor.MapView().image.surface), Pixels(expected.surface));

    // Byte 16 is colour 0 of every background sub-palette; byte 0 is drawn
    // nowhere.
    const std::vector<uint32_t> before = Pixels(editor.MapView().image.surface);
    editor.LeftOnStrip(0, 0);
    // y = 100 is row 5 of column 0, so colour 0x05 is stored in entry 0 while the map must stay
    // the same.
    editor.LeftOnPicker(0, 20 * 5);
    EXPECT_EQ(Stored(0), 0x05);
    EXPECT_EQ(Pixels(editor.MapView().image.surface), before);
    editor.LeftOnStrip(0, 28);
    // Column 3, row 15 gives 16 * 3 + 15 = 0x3F for entry 16. Because the entry is used by all
    // background sub-palettes, a good part of the map must change; a tenth of the pixels is the
    // least accepted.
    editor.LeftOnPicker(28 * 3, 20 * 15);
    EXPECT_EQ(Stored(16), 0x3F);
    const std::vector<uint32_t> after = Pixels(editor.MapView().image.surface);
    size_t changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            ++changed;
        }
    }
    EXPECT_GT(changed, after.size() / 10);

    // Scrolling goes by 16 pixels.
    editor.ScrollTo(false, 31);
    editor.ScrollTo(true, 64);
    EXPECT_EQ(editor.ScrollX(), 16);
    EXPECT_EQ(editor.ScrollY(), 64);
    CommonTools::FillSurface(expected.surface, 0);
    for (int32_t column = 0; column < 3; ++column) {
        // With the scroll taken off, the second row starts at y = 240 - 64 = 176 and each column
        // 16 pixels further left.
        ScreenRenderer::DrawScreen(game, expected.surface, -64 + 240, 256 * column - 16,
                                   ScreenAt(column == 0   ? 1
                                            : column == 1 ? 2
                                                          : 0));
    }
    // Only the second row is checked: DrawScreen skips tiles above the top.
    const std::vector<uint32_t> shown = Pixels(editor.MapView().image.surface);
    const std::vector<uint32_t> wanted = Pixels(expected.surface);
    for (int32_t y = 176; y < 416; ++y) {
        for (int32_t x = 0; x < 608; ++x) {
            ASSERT_EQ(shown[y * 608 + x], wanted[y * 608 + x]) << x << " " << y;
        }
    }
}

TEST_F(PaletteEditorTest, NarrowAndEmptyLayoutsShowOneScreen) {
    test::BuildEditRoom(game);
    struct Case {
        uint8_t storedWidth;
        uint8_t height;
        int32_t width;
        int32_t visibleHeight;
    };
    for (const Case& c :
         {Case{2, 0, 256, 240}, Case{0, 0, 256, 240}, Case{3, 1, 256, 240}, Case{5, 3, 608, 416}}) {
        game.module.pahMapLayout.SetTableByte(game.image, 2, c.storedWidth, 0);
        game.module.pahMapLayout.SetTableByte(game.image, 3, c.height, 0);
        // Opening again makes the editor take up the new table bytes.
        Open();
        EXPECT_EQ(editor.VisibleWidth(), c.width) << int{c.storedWidth};
        EXPECT_EQ(editor.VisibleHeight(), c.visibleHeight) << int{c.height};
        // The surface keeps its full size for each layout; only the visible part shrinks.
        EXPECT_EQ(editor.MapView().image.surface.width, 608);
        EXPECT_EQ(editor.MapView().image.surface.height, 416);
    }
}

}  // namespace
}  // namespace fenmap
