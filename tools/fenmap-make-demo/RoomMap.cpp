/*
 * Keeps a Room as two grids of the same size, stored row by row: the role painted in a cell and
 * the cell itself. Paint() sets both together, while SetCell() changes the cell alone, so RoleAt()
 * goes on answering with the painted role. Painting outside the map does nothing, and reading a
 * role there gives solid Fill.
 */
#include "tools/fenmap-make-demo/RoomMap.h"

namespace fenmap::demo {

// The theme is held by reference and has to outlive the map.
RoomMap::RoomMap(int cols, int rows, const Theme& theme)
    : cols_(cols),
      rows_(rows),
      theme_(theme),
      roles_(static_cast<size_t>(cols * 16 * rows * 15), Role::Background),
      cells_(static_cast<size_t>(cols * 16 * rows * 15), theme.Cell(Role::Background)),
      real_(static_cast<size_t>(cols * rows), true) {}

Role RoomMap::RoleAt(int x, int y) const {
    if (!Inside(x, y)) {
        return Role::Fill;
    }
    return roles_[static_cast<size_t>(y * Width() + x)];
}

void RoomMap::Paint(int x, int y, Role role, Role fallback) {
    if (!Inside(x, y)) {
        return;
    }
    const Role used = theme_.Has(role) ? role : fallback;
    roles_[static_cast<size_t>(y * Width() + x)] = used;
    cells_[static_cast<size_t>(y * Width() + x)] = theme_.Cell(used);
}

void RoomMap::SetCell(int x, int y, const MapCell& cell) {
    if (Inside(x, y)) {
        cells_[static_cast<size_t>(y * Width() + x)] = cell;
    }
}

// Has no bounds check, unlike RoleAt(), so the position has to be inside the map.
const MapCell& RoomMap::CellAt(int x, int y) const {
    return cells_[static_cast<size_t>(y * Width() + x)];
}

ScreenCells RoomMap::Screen(int r, int c) const {
    ScreenCells screen{};
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            screen[static_cast<size_t>(y * 16 + x)] = CellAt(c * 16 + x, r * 15 + y);
        }
    }
    return screen;
}

}  // namespace fenmap::demo
