/*
 * Loads one game definition and demo image per process and resets the shared game between inputs;
 * callers fill ImageBytes() first, because OpenImage parses whatever bytes are there.
 */
#include "tests/fuzz/FuzzGame.h"

#include <cstdio>
#include <cstdlib>

#include "core/CommonTools.h"

namespace fenmap::fuzz {

std::string FuzzGame::Folder() {
    if (const char* folder = std::getenv("FENMAP_FUZZ_GAME")) {
        return folder;
    }
    return FENMAP_DEMO_DIR;
}

FuzzGame& FuzzGame::Get() {
    // Never deleted, so no destructor runs at process exit.
    static FuzzGame* instance = new FuzzGame();
    return *instance;
}

FuzzGame::FuzzGame() {
    const std::string folder = Folder();
    // A load that succeeds but showed a box also aborts.
    if (!game.LoadModule(dialogs, {}, folder) || dialogs.boxes != 0) {
        std::fprintf(stderr, "fuzz: the game definition in %s does not load cleanly\n",
                     folder.c_str());
        std::abort();
    }
    auto image = CommonTools::ReadWholeFile(folder + "/demo.nes");
    if (!image) {
        std::fprintf(stderr, "fuzz: %s/demo.nes cannot be read\n", folder.c_str());
        std::abort();
    }
    // Copied before an input can change game.module, so OpenImage() can restore it.
    loadedModule_ = game.module;
    demoImage_ = std::move(*image);
}

void FuzzGame::OpenImage(const GameModule& module) {
    game.module = module;
    // The cores write as the pages do; a journal kept from input to input
    // would only grow.
    game.image.journal = EditJournal();
    game.ScreenUsage.assign(game.ScreenUsageSize(), 0);
    game.lastHeroPosition = {-1, -1};
    game.lastPaletteQuadrant = {};
    game.lastPatternSet = -1;
    game.doorLastMouse = {};
    pictures.Clear();
    game.currentRoom = 0;
    // Comes last, so parsing sees the new module values and Room 0.
    game.ParseImage();
}

}  // namespace fenmap::fuzz
