/*
 * Writes the files that game folders share and loads a demo game from such a folder. The picture
 * files are made in memory by the BMP builders and written through WriteFile, which creates the
 * folders on the way.
 */
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/BmpWriter.h"
#include "support/TestImage.h"

namespace fenmap::test {

void GameFolder::WriteSharedFiles(const std::string& dir, int32_t iconWidth, int32_t iconHeight) {
    std::string palette;
    for (int i = 0; i < 64; ++i) {
        // Entry i is the triple i, 2i, 3i, so its three bytes differ for every i but 0. The
        // largest is 3 * 63 = 189, which fits in a byte.
        palette += static_cast<char>(i);
        palette += static_cast<char>(2 * i);
        palette += static_cast<char>(3 * i);
    }
    WriteFile(dir + "/fr_nesB.pal", palette);
    for (int n = 0; n < 16; ++n) {
        WriteFile(dir + "/bitmap/" + std::to_string(n) + ".bmp",
                  AsFileContents(MakeSolidBmp24(iconWidth, iconHeight, 0xFFFFFF)));
    }
    for (int n = 1; n <= 4; ++n) {
        WriteFile(dir + "/bitmap/door" + std::to_string(n) + ".bmp",
                  AsFileContents(MakeSolidBmp24(16, 16, 0x102030)));
    }
}

bool GameFolder::LoadDemo(GameData& game, Dialogs& dialogs, const std::string& dir) {
    if (!std::filesystem::exists(dir + "/demo.nes")) {
        return false;
    }
    // EXPECT_TRUE records a failure and carries on, so a true result means that demo.nes exists,
    // not that both loads succeeded.
    EXPECT_TRUE(game.LoadModule(dialogs, {}, dir)) << "the module in " << dir << " did not load";
    EXPECT_TRUE(game.image.Load(dir + "/demo.nes")) << "the image in " << dir << " did not load";
    game.ParseImage();
    return true;
}

}  // namespace fenmap::test
