#pragma once

#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/RoomCatalogue.h"
#include "tools/fenmap-make-demo/RoomWork.h"
#include "tools/fenmap-make-demo/UnitCatalogue.h"
#include "tools/fenmap-make-demo/WorldMap.h"

namespace fenmap::demo {

// What the editor must read from the finished demo: the game definition
// data.yaml states, and in the manifest the free space of every data area,
// the Rooms that share or copy records, and the unit type counts.
class DemoExpectations {
  public:
    DemoExpectations(const std::vector<RoomPlan>& plans, const std::vector<RoomWork>& rooms,
                     const UnitCatalogue& units, const WorldMap& world, const BankImage& image,
                     DemoManifest& manifest, DemoDefinition& definition);

    void ComputeExpectations();

  private:
    const std::vector<RoomPlan>& plans_;
    const std::vector<RoomWork>& rooms_;
    const UnitCatalogue& units_;
    const WorldMap& world_;
    const BankImage& image_;
    DemoManifest& manifest_;
    DemoDefinition& definition_;
};

}  // namespace fenmap::demo
