#include "rooms/CellGridPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Resampler.h"
#include "core/SurfaceBuffer.h"
#include "core/SurfaceTools.h"
#include "model/GameData.h"

namespace fenmap {

namespace {

// Truncation of (extent - (count + 1) x gap) / count in double precision: the
// space one of count cells gets when count + 1 gaps are taken off extent.
// 0 for a grid without cells in that direction or a picture too small for
// its gaps, so that no caller divides by it or draws with a negative size.
int32_t SlotExtent(int32_t extent, int32_t count, int32_t gap) {
    if (count <= 0) {
        return 0;
    }
    const double free =
        static_cast<double>(extent) - (static_cast<double>(count) + 1.0) * static_cast<double>(gap);
    const double slot = std::trunc(free / static_cast<double>(count));
    if (!(slot > 0.0)) {
        return 0;
    }
    return static_cast<int32_t>(std::min(slot, double{std::numeric_limits<int32_t>::max()}));
}

// The cell number under position p when cells are pitch pixels apart,
// limited to 0 .. count - 1 (0 when there is no pitch or no cell).
int32_t CellAt(int32_t p, int64_t pitch, int32_t count) {
    if (pitch <= 0 || count <= 0) {
        return 0;
    }
    const int64_t cell = p / pitch;
    return static_cast<int32_t>(std::clamp<int64_t>(cell, 0, count - 1));
}

}  // namespace

void CellGridPicker::SetCells(int32_t columnCount, int32_t rowCount, int32_t cellW, int32_t cellH) {
    columns = columnCount;
    rows = rowCount;
    cellWidth = cellW;
    cellHeight = cellH;
}

void CellGridPicker::SetPictureSize(int32_t width, int32_t height) {
    pictureWidth = width;
    pictureHeight = height;
}

void CellGridPicker::SetGaps(int32_t horizontal, int32_t vertical) {
    horizontalGap = horizontal;
    verticalGap = vertical;
    gaps = true;
}

void CellGridPicker::TurnOnOptions() {
    ownPicture = true;
    finalNotification = true;
    selectionFrame = true;
}

void CellGridPicker::SetFrameHighlight(bool on) {
    frameColour = on ? kHighlightFrameColour : kPlainFrameColour;
}

int32_t CellGridPicker::SlotWidth() const {
    return SlotExtent(pictureWidth, columns, LayoutGapX());
}

int32_t CellGridPicker::SlotHeight() const {
    return SlotExtent(pictureHeight, rows, LayoutGapY());
}

int32_t CellGridPicker::SlotLeft(int32_t column) const {
    const int64_t gap = LayoutGapX();
    return static_cast<int32_t>(int64_t{column} * (SlotWidth() + gap) + gap);
}

int32_t CellGridPicker::SlotTop(int32_t row) const {
    const int64_t gap = LayoutGapY();
    return static_cast<int32_t>(int64_t{row} * (SlotHeight() + gap) + gap);
}

void CellGridPicker::Draw(const DrawRoutine& routine, void* owner) {
    const int32_t slotWidth = SlotWidth();
    const int32_t slotHeight = SlotHeight();

    SurfaceBuffer picture;
    CommonTools::CreateSurfaceBuffer(picture, pictureHeight, pictureWidth);
    CommonTools::FillSurface(picture, backgroundColour);

    // A cell or slot without pixels has nothing to show: the picture keeps
    // its background there and the owner is not asked to draw into nothing.
    if (routine && cellWidth > 0 && cellHeight > 0 && slotWidth > 0 && slotHeight > 0) {
        SurfaceBuffer cell;
        SurfaceBuffer slot;
        CommonTools::CreateSurfaceBuffer(cell, cellHeight, cellWidth);
        CommonTools::CreateSurfaceBuffer(slot, slotHeight, slotWidth);
        for (int32_t j = 0; j < rows; ++j) {
            for (int32_t i = 0; i < columns; ++i) {
                // Every cell starts from the same clean surface.
                CommonTools::FillSurface(cell, backgroundColour);
                DrawRequest request;
                request.owner = owner;
                request.finalMark = false;
                request.cellIndex = j * columns + i;
                request.surface = &cell.surface;
                request.width = cellWidth;
                request.height = cellHeight;
                routine(request);
                Resampler::ResizeImage(slot.surface, cell.surface);
                Resampler::BlitImage(picture.surface, slot.surface, SlotLeft(i), SlotTop(j));
            }
        }
    }

    if (selectionFrame) {
        // g x g outlines, each shifted by one pixel, fill the gap ring around
        // the selected slot; Outline skips what lies outside the picture.
        const int32_t g = LayoutGapY();
        const int32_t x0 = SlotLeft(selectedColumn);
        const int32_t y0 = SlotTop(selectedRow);
        for (int32_t a = 0; a < g; ++a) {
            for (int32_t b = 0; b < g; ++b) {
                GameData::Outline(picture.surface, y0 - g + b, x0 - g + a, slotHeight + g,
                                  slotWidth + g, frameColour);
            }
        }
    }

    if (routine && finalNotification) {
        DrawRequest request;
        request.owner = owner;
        request.finalMark = true;
        request.cellIndex = SelectedIndex();
        request.surface = &picture.surface;
        request.width = picture.surface.width;
        request.height = picture.surface.height;
        routine(request);
    }
}

void CellGridPicker::Pick(int32_t x, int32_t y) {
    selectedColumn = CellAt(x, int64_t{SlotWidth()} + LayoutGapX(), columns);
    selectedRow = CellAt(y, int64_t{SlotHeight()} + LayoutGapY(), rows);
}

void CellGridPicker::SelectIndex(int32_t k) {
    if (columns <= 0) {
        // No columns to count in: the first cell.
        selectedRow = 0;
        selectedColumn = 0;
        return;
    }
    selectedRow = k / columns;
    selectedColumn = k % columns;
}

int32_t CellGridPicker::SelectedIndex() const {
    return selectedRow * columns + selectedColumn;
}

}  // namespace fenmap
