#pragma once

#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/RoomCatalogue.h"
#include "tools/fenmap-make-demo/RoomWork.h"
#include "tools/fenmap-make-demo/UnitCatalogue.h"

namespace fenmap::demo {

// The Rooms' unit lists: units of the Room's sprite sets at standing places
// of its map (a chamber's item, ally and way out; a boss; enemies and
// objects along the Room; its controls and the exit door), and the pointer
// table and data area that hold them.
class RoomUnitLists {
  public:
    RoomUnitLists(const std::vector<RoomPlan>& plans, std::vector<RoomWork>& rooms,
                  const UnitCatalogue& units, BankImage& image, DemoManifest& manifest);

    void WriteUnits();

  private:
    std::vector<uint8_t> UnitList(int room);

    const std::vector<RoomPlan>& plans_;
    std::vector<RoomWork>& rooms_;
    const UnitCatalogue& units_;
    BankImage& image_;
    DemoManifest& manifest_;
};

}  // namespace fenmap::demo
