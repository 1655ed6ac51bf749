#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rooms/TSA.h"

namespace fenmap {

// Cells copied from a Room's map: a rectangle of columns x rows 16 x 16
// tiles and the parts of each (MapEditMode's part flags) that the copy
// carries: all three when copied in the combined mode, else the mode's own
// part, the others 0. A cell that named no screen when it was copied (an
// index beyond the list) is absent: a paste leaves its target alone.
//
// The same cells travel between programs as the bytes of ToBytes under
// kMimeType; FromBytes takes nothing it would not have written.
class MapClipboardCells {
  public:
    static constexpr std::string_view kMimeType = "application/x-fenmap-cells";
    // The longest side FromBytes takes: wider than any map the layout bytes
    // can describe (253 screen columns of 16 cells, 255 screen rows of 15).
    static constexpr int32_t kMaxSide = 4096;

    struct Cell {
        TSA value;
        bool present = false;

        bool operator==(const Cell&) const = default;
    };

    MapClipboardCells() = default;
    // columns x rows absent cells carrying parts.
    MapClipboardCells(int32_t columns, int32_t rows, int32_t parts);

    bool Empty() const { return cells_.empty(); }
    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t Parts() const { return parts_; }
    Cell& At(int32_t column, int32_t row) { return cells_[Index(column, row)]; }
    const Cell& At(int32_t column, int32_t row) const { return cells_[Index(column, row)]; }
    // The number of present cells.
    int32_t PresentCount() const;

    // The cells as bytes: a tag with a version, the parts, the width and the
    // height (16 bits each, low byte first), then per cell row by row its
    // presence (0 or 1), tile, palette and physics.
    std::vector<uint8_t> ToBytes() const;
    // Reads what ToBytes wrote into cells; false, leaving cells alone, for
    // anything else (another tag, a size that does not match, a value no map
    // cell can hold).
    static bool FromBytes(const uint8_t* data, size_t size, MapClipboardCells& cells);

    bool operator==(const MapClipboardCells&) const = default;

  private:
    size_t Index(int32_t column, int32_t row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) +
               static_cast<size_t>(column);
    }

    int32_t columns_ = 0;
    int32_t rows_ = 0;
    int32_t parts_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace fenmap
