#pragma once

#include <memory>
#include <string>

#include "model/GameData.h"

namespace fenmap::bench {

// The demo game's folder: FENMAP_DEMO_DIR when set, else the demo the build
// writes beside this program's folder (<build>/demo for <build>/bench).
std::string DemoFolder();

// The demo loaded as start-up loads it (module, image, Parse image), or null
// when it has not been written.
std::unique_ptr<GameData> LoadDemo();

}  // namespace fenmap::bench
