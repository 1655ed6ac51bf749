#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/DemoStage.h"
#include "tools/fenmap-make-demo/MapCell.h"

namespace fenmap::demo {

// The Rooms' maps and the screens they are made of: paints every Room that
// has a map of its own, gives each list a screen per different screen of its
// layout, converts the screens set by set into Tile32 blocks and writes the
// screen data. Each step runs once, in the order below.
class RoomScreens : public DemoStage {
  public:
    explicit RoomScreens(DemoWork& work) : DemoStage(work) {}

    void PaintRooms();
    void AllocateScreens();
    void BuildTile32Sets();
    void WriteScreens();

    // The screens of the cut Room's old list, which no Room lists any more.
    const std::vector<int>& CutScreens() const { return cutScreens_; }
    // The Rooms of each Tile32 set, and its bytes, in set order.
    const std::vector<std::vector<int>>& Tile32Groups() const { return tile32Groups_; }
    const std::vector<std::vector<uint8_t>>& Tile32Sets() const { return tile32Sets_; }

  private:
    // Adds wall panels to the busy Room's map until its set has target
    // blocks.
    void AddVariety(int room, int target);

    std::vector<ScreenCells> screens_;
    std::vector<std::array<uint8_t, 64>> screenBytes_;
    std::vector<bool> screenHasBytes_;
    std::vector<int> cutScreens_;
    std::vector<std::vector<int>> tile32Groups_;  // Rooms per set, in set order
    std::vector<std::vector<uint8_t>> tile32Sets_;
};

}  // namespace fenmap::demo
