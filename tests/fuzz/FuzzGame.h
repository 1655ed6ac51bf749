#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GameData.h"
#include "rooms/RoomPictureCaches.h"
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

    // The image's bytes, for the next input to fill before OpenImage. The
    // buffer is kept from input to input, so that no input pays for an
    // allocation of the image's size.
    std::vector<uint8_t>& ImageBytes() { return game.image.bytes; }
    // Parses the bytes in ImageBytes() as opening the image does, with fresh
    // module values (the loaded ones, or module), an empty journal and the
    // values the pages keep for the whole run (the kept screen pictures
    // too) as a new run has them: what one input leaves behind never
    // reaches the next.
    void OpenImage() { OpenImage(loadedModule_); }
    void OpenImage(const GameModule& module);
    // The demo image as the folder holds it.
    const std::vector<uint8_t>& DemoImage() const { return demoImage_; }
    const GameModule& LoadedModule() const { return loadedModule_; }

    GameData game;
    FuzzDialogs dialogs;
    // The screen pictures the main window keeps over game; the cores draw
    // with them as its pages do.
    RoomPictureCaches pictures;

  private:
    FuzzGame();

    GameModule loadedModule_;
    std::vector<uint8_t> demoImage_;
};

}  // namespace fenmap::fuzz
