// Fuzz target: the game definition's other files. Byte 0 of the input picks
// the file, the rest is its contents, read by the step of loading that reads
// that file:
//   0 fr_nesB.pal, 1 a physics icon (bitmap/0.bmp), 2 a door image
//   (bitmap/door1.bmp), 3 to 7 the name lists unit.txt, VRAMload.txt,
//   music.txt, roomlist.txt, item.txt.
// The files live in a folder of this process's own, which holds the shared
// files of the demo so that every other file of the step is there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "module/ColourTables.h"
#include "module/ModuleBitmaps.h"
#include "module/NameLists.h"
#include "tests/fuzz/FuzzCores.h"
#include "tests/fuzz/FuzzDialogs.h"
#include "tests/fuzz/FuzzGame.h"

namespace {

namespace fs = std::filesystem;

// Made on first use and removed when the process ends; kept on the heap so
// that it outlives every static destructor that runs before the removal.
const std::string& Folder() {
    static const std::string* folder = [] {
        const fs::path path =
            fs::temp_directory_path() / ("fenmap-fuzz-files-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        fs::copy(fenmap::fuzz::FuzzGame::Folder() + "/bitmap", path / "bitmap",
                 fs::copy_options::recursive);
        fs::copy_file(fenmap::fuzz::FuzzGame::Folder() + "/fr_nesB.pal", path / "fr_nesB.pal");
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Folder(), error);
        });
        return new std::string(path.string());
    }();
    return *folder;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Puts the demo's file back where an input wrote its own: the demo's bytes
// are read once and kept.
void Restore(const std::string& name) {
    static std::map<std::string, std::vector<uint8_t>> demo;
    auto found = demo.find(name);
    if (found == demo.end()) {
        auto bytes =
            fenmap::CommonTools::ReadWholeFile(fenmap::fuzz::FuzzGame::Folder() + "/" + name);
        found = demo.emplace(name, bytes ? std::move(*bytes) : std::vector<uint8_t>()).first;
    }
    Write(Folder() + "/" + name, found->second.data(), found->second.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fenmap::fuzz::ListCoresWhenAsked(*argc, *argv, {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fenmap;
    if (size == 0) {
        return 0;
    }
    const std::string& folder = Folder();
    fuzz::FuzzDialogs dialogs;
    const uint8_t* contents = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 8) {
        case 0: {
            const std::string path = folder + "/fr_nesB.pal";
            Write(path, contents, length);
            ColourTables colours;
            colours.LoadNesPalette(folder, dialogs);
            Restore("fr_nesB.pal");
            break;
        }
        case 1:
        case 2: {
            const bool icon = data[0] % 8 == 1;
            const std::string name =
                icon ? ModuleBitmaps::PhysicsIconPath(0) : ModuleBitmaps::DoorImagePath(1);
            Write(folder + "/" + name, contents, length);
            ModuleBitmaps bitmaps;
            if (icon) {
                ColourTables colours;
                bitmaps.LoadPhysicsIcons(folder, colours.PhysicsColors, dialogs);
            } else {
                bitmaps.LoadDoorImages(folder, dialogs);
            }
            Restore(name);
            break;
        }
        default: {
            struct List {
                const char* file;
                uint32_t count;
                std::string_view placeholder;
            };
            static const List kLists[] = {
                {"unit.txt", NameLists::kUnitNames, NameLists::kUnitPlaceholder},
                {"VRAMload.txt", NameLists::kVramLoadNames, NameLists::kVramLoadPlaceholder},
                {"music.txt", NameLists::kMusicNames, NameLists::kMusicPlaceholder},
                {"roomlist.txt", NameLists::kRoomNames, NameLists::kRoomPlaceholder},
                {"item.txt", NameLists::kItemNames, NameLists::kItemPlaceholder},
            };
            const List& list = kLists[data[0] % 8 - 3];
            const std::string path = folder + "/" + list.file;
            Write(path, contents, length);
            std::vector<std::string> table(list.count);
            NameLists::ReadNameList(path, table, list.count, list.placeholder);
            break;
        }
    }
    return 0;
}
