#pragma once

#include <cstdint>
#include <functional>

#include "core/PixelSurface.h"

namespace fenmap {

// A chooser shown as one picture: a grid of equal cells, one per choice, with
// gaps between the cells and along the picture's edges and a frame in the gap
// around the chosen cell. The owner draws each cell at a fixed cell size; the
// picker scales it into the space the layout leaves for it, adds the frame and
// hands the finished picture back. It knows nothing of what the cells show.
class CellGridPicker {
  public:
    // Frame colours of SetFrameHighlight: green when on, light grey when off.
    static constexpr uint32_t kHighlightFrameColour = 0x70F070;
    static constexpr uint32_t kPlainFrameColour = 0xE0E0E0;

    // What one call of the owner's drawing routine is asked to do. For a cell
    // (finalMark off) the owner draws cell cellIndex at (x, y) of surface, a fresh
    // cell-sized surface filled with the background colour. For the final call
    // (finalMark on) surface is the finished picture, width x height, for the
    // owner to show, and cellIndex the selected index; the picture is released
    // when the call returns.
    struct DrawRequest {
        void* owner = nullptr;
        bool finalMark = false;
        int32_t cellIndex = 0;
        int32_t x = 0;
        int32_t y = 0;
        PixelSurface* surface = nullptr;
        int32_t width = 0;
        int32_t height = 0;
    };
    using DrawRoutine = std::function<void(const DrawRequest&)>;

    virtual ~CellGridPicker() = default;

    void SetCells(int32_t columnCount, int32_t rowCount, int32_t cellW, int32_t cellH);
    void SetPictureSize(int32_t width, int32_t height);
    // Sets both gaps and turns gaps on.
    void SetGaps(int32_t horizontal, int32_t vertical);
    // Turns on own picture, final notification and the selection frame.
    void TurnOnOptions();
    void SetFrameHighlight(bool on);

    // Builds the picture: background, every cell in row order drawn by the
    // routine and scaled into its slot, the selection frame, then the final
    // call with the picture (when final notification is on). Cells are only
    // drawn when both the cell and its slot have at least one pixel.
    void Draw(const DrawRoutine& routine, void* owner = nullptr);

    // Selects the cell under (x, y), a position relative to the picture; a
    // position past the last column or row, or before the first, selects the
    // nearest one.
    void Pick(int32_t x, int32_t y);
    void SelectIndex(int32_t k);
    int32_t SelectedIndex() const;

    // The layout: size of the space each cell is scaled to (0 when the
    // picture leaves no room or the grid has no columns or rows), and the
    // top-left corner of the slot of cell (column, row).
    int32_t SlotWidth() const;
    int32_t SlotHeight() const;
    int32_t SlotLeft(int32_t column) const;
    int32_t SlotTop(int32_t row) const;

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    int32_t horizontalGap = 0;
    int32_t verticalGap = 0;
    uint32_t backgroundColour = 0x000000;
    uint32_t frameColour = kPlainFrameColour;
    int32_t selectedColumn = 0;
    int32_t selectedRow = 0;
    // The picker composes its own picture; this is the only mode it offers.
    bool ownPicture = false;
    bool finalNotification = false;
    bool selectionFrame = false;
    bool gaps = false;

  private:
    // The gaps as the layout uses them: 0 while gaps are off.
    int32_t LayoutGapX() const { return gaps ? horizontalGap : 0; }
    int32_t LayoutGapY() const { return gaps ? verticalGap : 0; }
};

}  // namespace fenmap
