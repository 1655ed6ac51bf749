#pragma once

#include <string>

#include "core/RomImage.h"
#include "module/GameModule.h"
#include "tools/fenmap-make-demo/DemoGame.h"

namespace fenmap::test {

// The folder the build wrote the demo game into.
inline std::string DemoDir() {
    return FENMAP_DEMO_DIR;
}

// The demo as the tool builds it in this process (built once, then shared
// read-only by the tests of this program).
inline const demo::DemoGame& Demo() {
    static const demo::DemoGame game;
    return game;
}

// demo.nes as the build wrote it.
inline RomImage DemoImage() {
    RomImage image;
    image.Load(DemoDir() + "/" + demo::DemoGame::kImageName);
    return image;
}

}  // namespace fenmap::test
