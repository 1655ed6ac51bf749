#pragma once

#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/RoomCatalogue.h"
#include "tools/fenmap-make-demo/RoomScreens.h"
#include "tools/fenmap-make-demo/RoomWork.h"
#include "tools/fenmap-make-demo/Theme.h"

namespace fenmap::demo {

// The per-Room pointer tables and data areas of the maps and their graphics:
// Map Allocation lists, map layouts, tile allocations, palettes and Tile32
// sets, with the shared, copied and left-behind records the demo shows. Each
// writer notes in the Rooms where their records went.
class RoomRecords {
  public:
    RoomRecords(const std::vector<Theme>& themes, const std::vector<RoomPlan>& plans,
                std::vector<RoomWork>& rooms, const RoomScreens& screens, BankImage& image,
                DemoManifest& manifest);

    void WriteMapAllocation();
    void WriteLayouts();
    void WriteTileLoadsAndPalettes();

  private:
    const std::vector<Theme>& themes_;
    const std::vector<RoomPlan>& plans_;
    std::vector<RoomWork>& rooms_;
    const RoomScreens& screens_;
    BankImage& image_;
    DemoManifest& manifest_;
};

}  // namespace fenmap::demo
