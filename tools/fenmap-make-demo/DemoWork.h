#pragma once

#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/RoomCatalogue.h"
#include "tools/fenmap-make-demo/RoomWork.h"
#include "tools/fenmap-make-demo/Theme.h"

namespace fenmap::demo {

// The demo game while it is being laid out: the themes and the Room plans it
// is made from, what is kept of each Room, the image and the manifest of
// what went where.
struct DemoWork {
    explicit DemoWork(uint32_t prgBanks) : image(prgBanks) {}

    std::vector<Theme> themes;
    std::vector<RoomPlan> plans;
    std::vector<RoomWork> rooms;
    BankImage image;
    DemoManifest manifest;
};

}  // namespace fenmap::demo
