// Fuzz target: the whole image, opened with the demo's game definition (which
// computes the free space of every data area and selects Room 0) and taken
// through the core groups (FuzzCores) on one Room, so that one execution
// stays short. Input: byte 0 picks the Room, the rest is the image file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzCores.h"
#include "tests/fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fenmap::fuzz::ListCoresWhenAsked(*argc, *argv, fenmap::fuzz::Cores());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fenmap::fuzz;
    // An empty file is refused when it is read; nothing is opened.
    if (size < 2) {
        return 0;
    }
    FuzzGame& fuzz = FuzzGame::Get();
    fuzz.ImageBytes().assign(data + 1, data + size);
    fuzz.OpenImage();
    const uint32_t rooms = fuzz.game.RoomCount();
    if (rooms > 0) {
        RunOnRoom(fuzz.game, fuzz.dialogs, SelectedCores(), data[0] % rooms);
    }
    return 0;
}
