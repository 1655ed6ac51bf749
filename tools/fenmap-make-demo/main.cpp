// fenmap-make-demo FOLDER [--contact-sheet FILE.bmp]: writes the demo game
// (module.cfg, modules/demo/, fr_nesB.pal, bitmap/ and demo.nes) into FOLDER
// and, when asked, a picture of every Room and of the overworld.

#include <cstdio>
#include <exception>
#include <string>

#include "core/CommonTools.h"
#include "tools/fenmap-make-demo/ContactSheet.h"
#include "tools/fenmap-make-demo/DemoGame.h"
#include "tools/fenmap-make-demo/NtscPalette.h"

// Returns 0 on success, 1 when building or writing fails, and 2 for a wrong command line.
int main(int argc, char** argv) {
    std::string folder, sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The next argument is taken as the file name whatever it looks like. Without one, the
        // option falls through to the last branch and counts as an error.
        if (arg == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
            folder = arg;
        } else {
            // An unknown option, an empty argument or a second folder ends up here. Clearing
            // folder makes the test below print the usage text, even if a folder was given before.
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: fenmap-make-demo FOLDER [--contact-sheet FILE.bmp]\n");
        return 2;
    }
    try {
        const fenmap::demo::DemoGame game;
        // The folder is written before the sheet, so a failure with the sheet still leaves the
        // demo game on disk.
        if (!game.WriteTo(folder)) {
            std::fprintf(stderr, "fenmap-make-demo: cannot write into %s\n", folder.c_str());
            return 1;
        }
        if (!sheet.empty()) {
            const fenmap::demo::ContactSheet contact(game.Image(), game.Definition(),
                                                     fenmap::demo::NtscPalette::Compute(),
                                                     game.RoomNames());
            const std::vector<uint8_t> bmp = contact.SheetBmp();
            if (!fenmap::CommonTools::WriteWholeFile(sheet, bmp.data(),
                                                     static_cast<uint32_t>(bmp.size()))) {
                std::fprintf(stderr, "fenmap-make-demo: cannot write %s\n", sheet.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fenmap-make-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
