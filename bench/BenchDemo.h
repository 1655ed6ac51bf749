#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/ScriptedDialogs.h"
#include "model/GameData.h"

namespace fenmap::bench {

// The demo game's folder: FENMAP_DEMO_DIR when set, else the demo the build
// writes beside this program's folder (<build>/demo for <build>/bench).
inline std::string DemoFolder() {
    if (const char* folder = std::getenv("FENMAP_DEMO_DIR"); folder != nullptr && *folder != 0) {
        return folder;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "demo";
    }
    return (program.parent_path().parent_path() / "demo").string();
}

inline std::unique_ptr<GameData> LoadDemo() {
    const std::string folder = DemoFolder();
    if (!std::filesystem::exists(folder + "/demo.nes")) {
        return nullptr;
    }
    auto game = std::make_unique<GameData>();
    ScriptedDialogs dialogs;
    if (!game->LoadModule(dialogs, {}, folder) || !game->image.Load(folder + "/demo.nes")) {
        return nullptr;
    }
    game->ParseImage();
    return game;
}

inline void SelectRoom(GameData& game, uint32_t room) {
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
}

// One frame at 60 Hz, the yardstick of the interactive measures.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Wall time of one call of f, in seconds.
template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace fenmap::bench
