/*
 * Draws grids of cells through CellGridPicker and checks the resulting picture pixel by pixel,
 * along with the arithmetic that turns a position into a cell. MakePicker sets up a picker from
 * one row of kChoosers; a Recorder hands it a drawing routine that paints each cell in its own
 * colour, notes the calls and keeps the final picture. The tests then read single pixels back with
 * At and compare them with slot positions computed apart from the picker. A Recorder has to live
 * as long as the routine it gave out, and its picture is empty until a draw with finalNotification
 * on has run.
 */
#include "rooms/CellGridPicker.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/SurfaceTools.h"

namespace fenmap {
namespace {

// Differs from the cell colours, whose top byte is 0x80, and from both frame colours, so a pixel's
// colour alone tells whether it belongs to gap, cell or frame.
constexpr uint32_t kBackground = 0x102030;

// A distinct colour for every cell number.
uint32_t CellColour(int32_t index) {
    // The index sits in the middle byte and index + 1 in the low byte: cell 3 becomes 0x800304.
    // The parts stay apart for indexes up to 254, far above the 63 reached here.
    return 0x800000u | static_cast<uint32_t>(index) << 8 | static_cast<uint32_t>(index + 1);
}

// What the drawing routine saw in one call, and the final picture's pixels.
struct Call {
    void* owner;
    bool finalMark;
    // The cell's number, or the selected index in the final call.
    int32_t cellIndex;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t surfaceWidth;
    int32_t surfaceHeight;
};

struct Recorder {
    std::vector<Call> calls;
    // Row after row without padding, so pixel (x, y) is at y * pictureWidth + x.
    std::vector<uint32_t> picture;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;

    // Fills every cell with its own colour and keeps a copy of the final
    // picture.
    CellGridPicker::DrawRoutine Routine() {
        // The lambda holds this recorder's address, so the recorder must not be moved or destroyed
        // before Draw has returned.
        return [this](const CellGridPicker::DrawRequest& request) {
            PixelSurface& surface = *request.surface;
            calls.push_back({request.owner, request.finalMark, request.cellIndex, request.x,
                             request.y, request.width, request.height, surface.width,
                             surface.height});
            if (request.finalMark) {
                pictureWidth = surface.width;
                pictureHeight = surface.height;
                picture.assign(surface.pixels, surface.pixels + surface.width * surface.height);
                return;
            }
            CommonTools::FillSurface(surface, CellColour(request.cellIndex));
        };
    }

    // at() throws for an index outside the picture, but an x past the right edge lands in the next
    // row, so callers keep x below pictureWidth.
    uint32_t At(int32_t x, int32_t y) const { return picture.at(y * pictureWidth + x); }
};

struct Chooser {
    const char* name;
    int32_t columns;
    int32_t rows;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t pictureWidth;
    int32_t pictureHeight;
    int32_t gap;
    int32_t slotWidth;
    int32_t slotHeight;
};

// The Map editing choosers: tiles, palettes, and physics with an icon of
// 56 x 34. Slot sizes: (282 - 9 x 2) / 8 = 33, (256 - 2 x 6) / 1 = 244,
// (282 - 5 x 6) / 4 = 63, (282 - 3 x 2) / 2 = 138, (322 - 9 x 2) / 8 = 38.
const Chooser kChoosers[] = {
    {"tiles", 8, 8, 16, 16, 282, 282, 2, 33, 33},
    {"palettes", 1, 4, 256, 64, 256, 282, 6, 244, 63},
    {"physics", 2, 8, 56, 34, 282, 322, 2, 138, 38},
};

// Leaves the selection at cell 0 with its frame turned on; a test that wants plain gaps everywhere
// has to switch selectionFrame off.
CellGridPicker MakePicker(const Chooser& c) {
    CellGridPicker picker;
    picker.SetCells(c.columns, c.rows, c.cellWidth, c.cellHeight);
    picker.SetPictureSize(c.pictureWidth, c.pictureHeight);
    picker.SetGaps(c.gap, c.gap);
    picker.TurnOnOptions();
    picker.backgroundColour = kBackground;
    return picker;
}

CellGridPicker TileChooser() {
    return MakePicker(kChoosers[0]);
}

TEST(CellGridPickerTest, StartsEmptyWithLightGreyFrame) {
    CellGridPicker picker;
    EXPECT_EQ(picker.columns, 0);
    EXPECT_EQ(picker.cellWidth, 0);
    EXPECT_EQ(picker.pictureWidth, 0);
    EXPECT_EQ(picker.horizontalGap, 0);
    EXPECT_EQ(picker.backgroundColour, 0x000000u);
    EXPECT_EQ(picker.frameColour, 0xE0E0E0u);
    EXPECT_EQ(picker.SelectedIndex(), 0);
    EXPECT_FALSE(picker.ownPicture || picker.finalNotification || picker.selectionFrame ||
                 picker.gaps);

    picker.SetGaps(2, 3);
    EXPECT_TRUE(picker.gaps);
    picker.TurnOnOptions();
    EXPECT_TRUE(picker.ownPicture && picker.finalNotification && picker.selectionFrame);
    picker.SetFrameHighlight(true);
    EXPECT_EQ(picker.frameColour, 0x70F070u);
    picker.SetFrameHighlight(false);
    EXPECT_EQ(picker.frameColour, 0xE0E0E0u);
}

TEST(CellGridPickerTest, LaysOutTheMapEditingChoosers) {
    for (const Chooser& c : kChoosers) {
        SCOPED_TRACE(c.name);
        CellGridPicker picker = MakePicker(c);
        // With the frame on, the gap around cell 0 would have the frame colour and the background
        // checks below would fail there.
        picker.selectionFrame = false;
        EXPECT_EQ(picker.SlotWidth(), c.slotWidth);
        EXPECT_EQ(picker.SlotHeight(), c.slotHeight);

        Recorder recorder;
        picker.Draw(recorder.Routine());
        ASSERT_EQ(recorder.pictureWidth, c.pictureWidth);
        ASSERT_EQ(recorder.pictureHeight, c.pictureHeight);
        for (int32_t j = 0; j < c.rows; ++j) {
            for (int32_t i = 0; i < c.columns; ++i) {
                // One gap stands before the first slot and one between neighbours, so slots repeat
                // every slotWidth + gap pixels: tile column 7 starts at 7 x 35 + 2 = 247 and ends
                // at 279, which leaves pixels 280 and 281 as the last gap.
                const int32_t left = i * (c.slotWidth + c.gap) + c.gap;
                const int32_t top = j * (c.slotHeight + c.gap) + c.gap;
                const uint32_t colour = CellColour(j * c.columns + i);
                // The scaled cell starts at the slot's corner; the gap before
                // it and the pixels right after the slot keep the background.
                EXPECT_EQ(recorder.At(left, top), colour) << i << "," << j;
                // For tiles this is offset 33 / 2 = 16, just past an unscaled 16 x 16 cell, so it
                // has the colour only when the cell was stretched over its slot.
                EXPECT_EQ(recorder.At(left + c.slotWidth / 2, top + c.slotHeight / 2), colour);
                EXPECT_EQ(recorder.At(left - 1, top), kBackground);
                EXPECT_EQ(recorder.At(left, top - 1), kBackground);
                EXPECT_EQ(recorder.At(left + c.slotWidth, top), kBackground);
                EXPECT_EQ(recorder.At(left, top + c.slotHeight), kBackground);
            }
        }
    }
}

TEST(CellGridPickerTest, CallsTheRoutineOncePerCellInRowOrderThenWithThePicture) {
    CellGridPicker picker = MakePicker(kChoosers[2]);
    picker.SelectIndex(3);
    Recorder recorder;
    int owner = 0;
    picker.Draw(recorder.Routine(), &owner);

    ASSERT_EQ(recorder.calls.size(), 17u);
    for (int32_t k = 0; k < 16; ++k) {
        const Call& call = recorder.calls[k];
        EXPECT_FALSE(call.finalMark);
        EXPECT_EQ(call.owner, &owner);
        EXPECT_EQ(call.cellIndex, k);
        EXPECT_EQ(call.x, 0);
        EXPECT_EQ(call.y, 0);
        // The routine draws at the icon's own 56 x 34; scaling to the 138 x 38 slot comes
        // afterwards, so the owner needn't know the slot size.
        EXPECT_EQ(call.surfaceWidth, 56);
        EXPECT_EQ(call.surfaceHeight, 34);
    }
    const Call& last = recorder.calls.back();
    EXPECT_TRUE(last.finalMark);
    EXPECT_EQ(last.owner, &owner);
    EXPECT_EQ(last.width, 282);
    EXPECT_EQ(last.height, 322);
    EXPECT_EQ(last.surfaceWidth, 282);
    EXPECT_EQ(last.surfaceHeight, 322);
    EXPECT_EQ(last.cellIndex, 3);
    // Cell 3 is column 1 of row 1 and holds its colour in the final picture.
    EXPECT_EQ(recorder.At(2 + 140, 2 + 40), CellColour(3));
}

TEST(CellGridPickerTest, WithoutFinalNotificationTheOwnerSeesOnlyCells) {
    CellGridPicker picker = TileChooser();
    picker.finalNotification = false;
    Recorder recorder;
    picker.Draw(recorder.Routine());
    ASSERT_EQ(recorder.calls.size(), 64u);
    EXPECT_FALSE(recorder.calls.back().finalMark);
}

// Pixels of the gap ring around the slot at (left, top): the box from
// (left - 2, top - 2) to (left + 34, top + 34) without the 33 x 33 slot.
bool InRing(int32_t x, int32_t y, int32_t left, int32_t top) {
    const bool inBox = x >= left - 2 && x <= left + 34 && y >= top - 2 && y <= top + 34;
    const bool inSlot = x >= left && x < left + 33 && y >= top && y < top + 33;
    return inBox && !inSlot;
}

TEST(CellGridPickerTest, SelectionFrameFillsTheGapAroundTheSelectedSlot) {
    struct Case {
        int32_t index;
        uint32_t frame;
        bool highlight;
    };
    // Cell (0, 0) at the picture's top-left edge and cell (7, 7) at its
    // bottom-right edge, in both frame colours.
    for (const Case& c : {Case{0, 0xE0E0E0, false}, Case{63, 0x70F070, true}}) {
        SCOPED_TRACE(c.index);
        CellGridPicker picker = TileChooser();
        picker.SetFrameHighlight(c.highlight);
        picker.SelectIndex(c.index);
        Recorder recorder;
        picker.Draw(recorder.Routine());

        // The inverse of row * 8 + column, times the pitch of 33 + 2. Index 63 gives column 7 and
        // row 7, so left = top = 247 and the ring reaches pixel 281, the picture's last.
        const int32_t left = (c.index % 8) * 35 + 2;
        const int32_t top = (c.index / 8) * 35 + 2;
        int32_t framePixels = 0;
        for (int32_t y = 0; y < 282; ++y) {
            for (int32_t x = 0; x < 282; ++x) {
                const bool ring = InRing(x, y, left, top);
                framePixels += ring ? 1 : 0;
                if (ring) {
                    ASSERT_EQ(recorder.At(x, y), c.frame) << x << "," << y;
                } else {
                    ASSERT_NE(recorder.At(x, y), c.frame) << x << "," << y;
                }
            }
        }
        // 37 x 37 box less the 33 x 33 slot.
        EXPECT_EQ(framePixels, 37 * 37 - 33 * 33);
        EXPECT_EQ(recorder.At(left, top), CellColour(c.index));
    }

    // The corner cell's frame starts at the picture's own corner.
    CellGridPicker picker = TileChooser();
    Recorder recorder;
    picker.Draw(recorder.Routine());
    EXPECT_EQ(recorder.At(0, 0), 0xE0E0E0u);
    EXPECT_EQ(recorder.At(1, 1), 0xE0E0E0u);
    // The ring covers x from 0 to 36; 37 is the first pixel beyond it, in the gap above the next
    // column's slot.
    EXPECT_EQ(recorder.At(37, 0), kBackground);
}

TEST(CellGridPickerTest, PickFindsTheCellUnderThePositionAndClamps) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t column;
        int32_t row;
    };
    // Tile chooser: pitch 35 in both directions.
    const Case tiles[] = {
        {279, 0, 7, 0},     {281, 281, 7, 7},   {0, 0, 0, 0},
        {34, 34, 0, 0},     {35, 70, 1, 2},     {-1, -1, 0, 0},
        {-100, -300, 0, 0}, {5000, 9000, 7, 7}, {-2147483647, 2147483647, 0, 7},
    };
    CellGridPicker picker = TileChooser();
    // A position in a gap counts for the slot to its right and below: 34 / 35 = 0, while 35 / 35 =
    // 1 although slot 1 starts at 37. In the last gap 281 / 35 = 8 is past the grid and is cut to
    // 7, and negative values give 0.
    for (const Case& c : tiles) {
        picker.Pick(c.x, c.y);
        EXPECT_EQ(picker.selectedColumn, c.column) << c.x;
        EXPECT_EQ(picker.selectedRow, c.row) << c.y;
        EXPECT_EQ(picker.SelectedIndex(), c.row * 8 + c.column);
    }

    // Palette chooser: one column, rows 69 apart.
    CellGridPicker palettes = MakePicker(kChoosers[1]);
    const Case palettePicks[] = {{200, 68, 0, 0}, {0, 69, 0, 1}, {255, 281, 0, 3}, {10, 900, 0, 3}};
    // 281 / 69 = 4 is cut to row 3, the last. The column pitch is 244 + 6 = 250, so x = 255 would
    // be column 1 and is cut to 0.
    for (const Case& c : palettePicks) {
        palettes.Pick(c.x, c.y);
        EXPECT_EQ(palettes.selectedColumn, c.column);
        EXPECT_EQ(palettes.selectedRow, c.row) << c.y;
    }
}

TEST(CellGridPickerTest, SelectIndexSplitsIntoRowAndColumn) {
    CellGridPicker picker = MakePicker(kChoosers[2]);
    picker.SelectIndex(11);
    EXPECT_EQ(picker.selectedRow, 5);
    EXPECT_EQ(picker.selectedColumn, 1);
    EXPECT_EQ(picker.SelectedIndex(), 11);
    picker.SelectIndex(0);
    EXPECT_EQ(picker.selectedRow, 0);
    EXPECT_EQ(picker.selectedColumn, 0);
}

TEST(CellGridPickerTest, EmptyCellsOrSlotsDrawOnlyTheBackground) {
    struct Case {
        const char* name;
        int32_t columns;
        int32_t rows;
        int32_t cellWidth;
        int32_t cellHeight;
        int32_t pictureWidth;
        int32_t pictureHeight;
    };
    const Case cases[] = {
        // A physics icon that could not be given a size.
        {"cell size 0", 2, 8, 0, 0, 282, 322},
        {"cell width 0", 2, 8, 0, 34, 282, 322},
        // 8 columns and 9 gaps of 2 leave no pixel (or less) for a slot.
        {"slot width 0", 8, 8, 16, 16, 18, 282},
        {"slot height negative", 8, 8, 16, 16, 282, 10},
        {"no columns", 0, 8, 16, 16, 282, 282},
        {"no rows", 8, 0, 16, 16, 282, 282},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGridPicker picker;
        picker.SetCells(c.columns, c.rows, c.cellWidth, c.cellHeight);
        picker.SetPictureSize(c.pictureWidth, c.pictureHeight);
        picker.SetGaps(2, 2);
        picker.TurnOnOptions();
        picker.selectionFrame = false;
        picker.backgroundColour = kBackground;
        Recorder recorder;
        picker.Draw(recorder.Routine());
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_TRUE(recorder.calls[0].finalMark);
        for (uint32_t pixel : recorder.picture) {
            ASSERT_EQ(pixel, kBackground);
        }

        // Picks stay inside the grid (column 0 when there are no columns).
        picker.Pick(1000, 1000);
        // 1000 lies beyond all the grids here, so the last column and row are expected; a count of
        // 0 must not become column -1.
        EXPECT_EQ(picker.selectedColumn, c.columns > 0 ? c.columns - 1 : 0);
        EXPECT_EQ(picker.selectedRow, c.rows > 0 ? c.rows - 1 : 0);
        picker.Pick(-5, -5);
        EXPECT_EQ(picker.selectedColumn, 0);
        EXPECT_EQ(picker.selectedRow, 0);

        // The frame around a degenerate slot stays inside the picture.
        picker.selectionFrame = true;
        // The case without columns asks SelectIndex to cope with a column count of 0, and slots of
        // size 0 or -1 leave the frame hardly anything to surround. The test only needs both calls
        // to return.
        picker.SelectIndex(5);
        picker.Draw(recorder.Routine());
    }
}

}  // namespace
}  // namespace fenmap
