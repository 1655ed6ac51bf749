#pragma once

#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/DemoRandom.h"
#include "tools/fenmap-make-demo/RoomMap.h"
#include "tools/fenmap-make-demo/Theme.h"

namespace fenmap::demo {

enum class RoomKind : uint8_t {
    Horizontal,  // floors across the screens, ladders between screen rows
    Shaft,       // a climb: ledges on alternating sides around a ladder
    Sparse,      // a maze of passages through a large grid of solid rock
    Chamber,     // one closed room
    Arena,       // a flat hall for a fight
};

struct RoomShape {
    int cols = 1;
    int rows = 1;
    RoomKind kind = RoomKind::Horizontal;
    uint32_t seed = 0;
    bool doors = true;    // a door where the Room is entered and one where it is left
    int decoration = 50;  // how busy the background is, 0 to 100
};

// Paints a Room of a theme. Features are laid out on the 2 x 2 grid of the
// Tile32 blocks wherever possible, so that a Room needs few distinct blocks.
class RoomPainter {
  public:
    RoomPainter(const Theme& theme, const RoomShape& shape);

    RoomMap Paint();

  private:
    void Floors();
    void Walls();
    void Ceiling();
    void Ladders();
    void Platforms();
    void Decorate();
    void Doors();
    void Shaft();
    void Chamber();
    void Sparse();
    void FindSpots();

    bool IsAir(int x, int y) const;
    bool IsGround(Role r) const;
    int FloorTop(int x, int screenRow) const;
    void Tree(int x, int top);
    void LadderColumn(int x, int fromY, int toY);

    const Theme& theme_;
    RoomShape shape_;
    DemoRandom random_;
    RoomMap map_;
    std::vector<int> ladderColumns_;
};

}  // namespace fenmap::demo
