#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GameData.h"
#include "tests/fuzz/FuzzDialogs.h"

namespace fenmap::fuzz {

// The demo's game definition, loaded once per process, with the demo image
// beside it. Each fuzz input starts from a fresh copy of the loaded module
// values (the handlers' current entries and free space are state) and an
// image of its own.
class FuzzGame {
  public:
    // The game folder: FENMAP_FUZZ_GAME when set, otherwise the demo the
    // build wrote.
    static std::string Folder();
    // The process-wide game, loaded on first use (aborts when the folder
    // cannot be loaded: no input could be run without it).
    static FuzzGame& Get();

    // Puts bytes in as the image and parses it, as opening the image does.
    void OpenImage(std::vector<uint8_t> bytes);
    // The demo image as the folder holds it.
    const std::vector<uint8_t>& DemoImage() const { return demoImage_; }
    const GameModule& LoadedModule() const { return loadedModule_; }

    GameData game;
    FuzzDialogs dialogs;

  private:
    FuzzGame();

    GameModule loadedModule_;
    std::vector<uint8_t> demoImage_;
};

}  // namespace fenmap::fuzz
