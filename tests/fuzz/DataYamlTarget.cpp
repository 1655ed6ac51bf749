// Fuzz target: the input is data.yaml. It is read into a fresh set of module
// values as start-up reads it, every warning answered with OK.
//
// Built with FENMAP_FUZZ_YAML_GAME, the values read then serve as the game
// definition of the demo image, which goes through the core groups on its
// first and last Room (the commands over a whole table on the first only):
// what the editor computes from module values.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/GameData.h"
#include "module/ModuleReader.h"
#include "tests/fuzz/FuzzCores.h"
#include "tests/fuzz/FuzzDialogs.h"
#ifdef FENMAP_FUZZ_YAML_GAME
#include "tests/fuzz/FuzzGame.h"
#endif

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
#ifdef FENMAP_FUZZ_YAML_GAME
    fenmap::fuzz::ListCoresWhenAsked(*argc, *argv, fenmap::fuzz::Cores());
#else
    fenmap::fuzz::ListCoresWhenAsked(*argc, *argv, {});
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fenmap;
    fuzz::FuzzDialogs dialogs;
    GameModule module;
    ModuleReader reader(module, dialogs);
    // An empty file is not read: it is reported as missing.
    const std::vector<uint8_t> bytes(data, data + size);
    if (!reader.ReadDataYamlBytes(size == 0 ? nullptr : &bytes)) {
        return 0;
    }
#ifdef FENMAP_FUZZ_YAML_GAME
    fuzz::FuzzGame& fuzz = fuzz::FuzzGame::Get();
    GameData& game = fuzz.game;
    fuzz.ImageBytes().assign(fuzz.DemoImage().begin(), fuzz.DemoImage().end());
    fuzz.OpenImage(module);
    const uint32_t rooms = game.RoomCount();
    if (rooms > 0) {
        fuzz::RunTableCommands(true);
        fuzz::RunOnRoom(game, fuzz.dialogs, fuzz::SelectedCores(), 0);
        fuzz::RunTableCommands(false);
        fuzz::RunOnRoom(game, fuzz.dialogs, fuzz::SelectedCores(), rooms - 1);
        fuzz::RunTableCommands(true);
    }
#endif
    return 0;
}
