#pragma once

#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/DemoWork.h"
#include "tools/fenmap-make-demo/RoomCatalogue.h"
#include "tools/fenmap-make-demo/RoomWork.h"
#include "tools/fenmap-make-demo/Theme.h"

namespace fenmap::demo {

// The base of the stages that lay the demo game out, one after another, on
// the same work: its parts under the names the stages use.
class DemoStage {
  protected:
    explicit DemoStage(DemoWork& work)
        : themes_(work.themes),
          plans_(work.plans),
          rooms_(work.rooms),
          image_(work.image),
          manifest_(work.manifest) {}

    const std::vector<Theme>& themes_;
    const std::vector<RoomPlan>& plans_;
    std::vector<RoomWork>& rooms_;
    BankImage& image_;
    DemoManifest& manifest_;
};

}  // namespace fenmap::demo
