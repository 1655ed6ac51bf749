#pragma once

#include <cstdint>

namespace fenmap {

// Where the cells of the Map layout page's picture lie: a grid of rows x
// columns screen pictures inside a display of 600 x 465 pixels, with a gap of
// 3 pixels between the cells and around the grid.
//
// The cell size is what is left of the display once the gaps are taken, shared
// equally and truncated; a map of many rows or columns gets cells of 0 pixels
// or less, which are not drawn, while the gaps still are.
struct MapGridGeometry {
    static constexpr int32_t kDisplayWidth = 600;
    static constexpr int32_t kDisplayHeight = 465;
    static constexpr int32_t kGapX = 3;
    static constexpr int32_t kGapY = 3;

    int32_t rows = 1;
    int32_t columns = 1;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;

    // Cell width trunc((600 - 3 x (columns + 1)) / columns) and height
    // trunc((465 - 3 x (rows + 1)) / rows), the numerators taken in single
    // precision. rows and columns are at least 1.
    static MapGridGeometry For(int32_t rows, int32_t columns);

    // Distance from one cell to the next.
    int32_t PitchX() const { return cellWidth + kGapX; }
    int32_t PitchY() const { return cellHeight + kGapY; }
    // Size of the picture: the cells with every gap.
    int32_t PictureWidth() const { return columns * PitchX() + kGapX; }
    int32_t PictureHeight() const { return rows * PitchY() + kGapY; }
    // Top-left pixel of cell (row, column).
    int32_t CellLeft(int32_t column) const { return column * PitchX() + kGapX; }
    int32_t CellTop(int32_t row) const { return row * PitchY() + kGapY; }
    // True when the cells have at least one pixel in both directions.
    bool CellsVisible() const { return cellWidth > 0 && cellHeight > 0; }

    // The cell under (x, y), a position in the picture: x / pitch and
    // y / pitch, limited to the last column and row. The position is taken as
    // lying inside the picture.
    int32_t ColumnAt(int32_t x) const;
    int32_t RowAt(int32_t y) const;
    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < PictureWidth() && y < PictureHeight();
    }
};

}  // namespace fenmap
