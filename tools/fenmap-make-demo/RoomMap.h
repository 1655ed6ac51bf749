#pragma once

#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/MapCell.h"
#include "tools/fenmap-make-demo/Theme.h"

namespace fenmap::demo {

// A standing place on a Room map: the map cell of air just above a floor.
struct RoomSpot {
    int x = 0;
    int y = 0;
};

// A whole Room painted cell by cell: cols x rows screens of 16 x 15 cells,
// the part each cell was painted as, and the cells themselves.
class RoomMap {
  public:
    RoomMap(int cols, int rows, const Theme& theme);

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    int Width() const { return cols_ * 16; }
    int Height() const { return rows_ * 15; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    Role RoleAt(int x, int y) const;
    // Paints a cell with a part of the theme (a part the theme lacks is
    // painted with the fallback part).
    void Paint(int x, int y, Role role, Role fallback = Role::Background);
    // Overrides a painted cell's palette (for the variety of a busy Room).
    void SetCell(int x, int y, const MapCell& cell);
    const MapCell& CellAt(int x, int y) const;

    // The screen at layout row r, column c as the player sees it.
    ScreenCells Screen(int r, int c) const;
    // Screens that are part of the playing area; the others are solid filler.
    bool IsReal(int r, int c) const { return real_[static_cast<size_t>(r * cols_ + c)]; }
    void SetReal(int r, int c, bool real) { real_[static_cast<size_t>(r * cols_ + c)] = real; }

    // Standing places in map order: the Room is entered at the first and
    // left at the last.
    std::vector<RoomSpot> spots;

  private:
    int cols_;
    int rows_;
    const Theme& theme_;
    std::vector<Role> roles_;
    std::vector<MapCell> cells_;
    std::vector<bool> real_;
};

}  // namespace fenmap::demo
