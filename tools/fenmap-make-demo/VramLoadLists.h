#pragma once

#include <string>
#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/RoomCatalogue.h"
#include "tools/fenmap-make-demo/RoomWork.h"
#include "tools/fenmap-make-demo/SpriteSheets.h"

namespace fenmap::demo {

// The VRAM load lists: one list of descriptor ids per different choice of
// sprite sets (the overworld's and the ending's too), and the descriptors
// that load each sprite set, some partial loads and empty slots.
class VramLoadLists {
  public:
    // The descriptors' names, as the name list gives them.
    static std::vector<std::string> Names();

    VramLoadLists(const std::vector<RoomPlan>& plans, std::vector<RoomWork>& rooms,
                  const SpriteSheets& sheets, BankImage& image, DemoManifest& manifest);

    void WriteVramLists();

  private:
    const std::vector<RoomPlan>& plans_;
    std::vector<RoomWork>& rooms_;
    const SpriteSheets& sheets_;
    BankImage& image_;
    DemoManifest& manifest_;
};

}  // namespace fenmap::demo
