#pragma once

#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/DemoStage.h"
#include "tools/fenmap-make-demo/UnitCatalogue.h"

namespace fenmap::demo {

// The Rooms' unit lists: units of the Room's sprite sets at standing places
// of its map (a chamber's item, ally and way out; a boss; enemies and
// objects along the Room; its controls and the exit door), and the pointer
// table and data area that hold them.
class RoomUnitLists : public DemoStage {
  public:
    RoomUnitLists(DemoWork& work, const UnitCatalogue& units);

    void WriteUnits();

  private:
    std::vector<uint8_t> UnitList(int room);

    const UnitCatalogue& units_;
};

}  // namespace fenmap::demo
