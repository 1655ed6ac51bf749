#pragma once

#include "tools/fenmap-make-demo/DemoStage.h"
#include "tools/fenmap-make-demo/UnitCatalogue.h"
#include "tools/fenmap-make-demo/WorldMap.h"

namespace fenmap::demo {

// What the editor must read from the finished demo: the game definition
// data.yaml states, and in the manifest the free space of every data area,
// the Rooms that share or copy records, and the unit type counts.
class DemoExpectations : public DemoStage {
  public:
    DemoExpectations(DemoWork& work, const UnitCatalogue& units, const WorldMap& world,
                     DemoDefinition& definition);

    void ComputeExpectations();

  private:
    const UnitCatalogue& units_;
    const WorldMap& world_;
    DemoDefinition& definition_;
};

}  // namespace fenmap::demo
