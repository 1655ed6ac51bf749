#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "content/UnitPlacementEditor.h"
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

// Makes current the Room with the most units; returns their number.
inline uint32_t SelectRoomWithMostUnits(GameData& game) {
    uint32_t best = 0;
    uint32_t most = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        const uint32_t units = UnitPlacementEditor(game).UnitCount();
        if (units > most) {
            most = units;
            best = room;
        }
    }
    game.currentRoom = static_cast<uint8_t>(best);
    game.SelectRoom();
    return most;
}

}  // namespace fenmap::bench
