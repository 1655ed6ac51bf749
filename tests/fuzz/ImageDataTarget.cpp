// Fuzz target: the demo image with its header and size kept, changed only
// inside the tables and data areas that the game definition names, so that
// mutations reach deep into the cores instead of failing early.
//
// Input: byte 0 picks the Room the cores run on; then patches, each
//   area (1 byte), offset in the area (2 bytes, little-endian), n (1 byte),
//   n bytes
// written over the area's bytes from that offset (offsets wrap inside the
// area, bytes past its end are dropped).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzCores.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/ImageAreas.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fenmap::fuzz::ListCoresWhenAsked(*argc, *argv, fenmap::fuzz::Cores());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fenmap::fuzz;
    if (size == 0) {
        return 0;
    }
    FuzzGame& fuzz = FuzzGame::Get();
    static const std::vector<ImageArea> areas = ImageAreas::Of(fuzz.game.module, fuzz.DemoImage());
    std::vector<uint8_t>& image = fuzz.ImageBytes();
    image.assign(fuzz.DemoImage().begin(), fuzz.DemoImage().end());
    ImageAreas::ApplyPatches(areas, std::span<const uint8_t>(data + 1, size - 1), image);
    fuzz.OpenImage();
    const uint32_t rooms = fuzz.game.RoomCount();
    if (rooms == 0) {
        return 0;
    }
    RunOnRoom(fuzz.game, fuzz.dialogs, SelectedCores(), data[0] % rooms);
    return 0;
}
