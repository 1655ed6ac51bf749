#pragma once

#include <cstdint>
#include <string>

#include "core/Dialogs.h"
#include "model/GameData.h"

namespace fenmap::test {

// Game folders on disk, as start-up reads them.
class GameFolder {
  public:
    // Writes the files every game folder holds beside its module: fr_nesB.pal
    // (a ramp of 64 colours), bitmap/0.bmp to 15.bmp (white, iconWidth x
    // iconHeight) and bitmap/door1.bmp to door4.bmp (16 x 16).
    static void WriteSharedFiles(const std::string& dir, int32_t iconWidth, int32_t iconHeight);

    // Loads the game in dir as start-up does: the module, dir/demo.nes, Parse
    // image. Returns false, loading nothing, when dir holds no demo.nes; a
    // failure to load what is there fails the running test.
    static bool LoadDemo(GameData& game, Dialogs& dialogs, const std::string& dir);
};

}  // namespace fenmap::test
