#pragma once

#include "tools/fenmap-make-demo/DemoStage.h"
#include "tools/fenmap-make-demo/RoomScreens.h"

namespace fenmap::demo {

// The per-Room pointer tables and data areas of the maps and their graphics:
// Map Allocation lists, map layouts, tile allocations, palettes and Tile32
// sets, with the shared, copied and left-behind records the demo shows. Each
// writer notes in the Rooms where their records went.
class RoomRecords : public DemoStage {
  public:
    RoomRecords(DemoWork& work, const RoomScreens& screens);

    void WriteMapAllocation();
    void WriteLayouts();
    void WriteTileLoadsAndPalettes();

  private:
    const RoomScreens& screens_;
};

}  // namespace fenmap::demo
