#pragma once

#include <string>
#include <vector>

#include "tools/fenmap-make-demo/DemoStage.h"
#include "tools/fenmap-make-demo/SpriteSheets.h"

namespace fenmap::demo {

// The VRAM load lists: one list of descriptor ids per different choice of
// sprite sets (the overworld's and the ending's too), and the descriptors
// that load each sprite set, some partial loads and empty slots.
class VramLoadLists : public DemoStage {
  public:
    // The descriptors' names, as the name list gives them.
    static std::vector<std::string> Names();

    VramLoadLists(DemoWork& work, const SpriteSheets& sheets);

    void WriteVramLists();

  private:
    const SpriteSheets& sheets_;
};

}  // namespace fenmap::demo
