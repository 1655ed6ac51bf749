/*
 * Finds and loads the demo game, then picks a Room and drag positions to measure with. LoadDemo
 * reads from DemoFolder and gives null on failure; SelectLargestMapRoom changes the game's current
 * Room, while PaintableColumns only reads the editor it is given.
 */
#include "bench/BenchDemo.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/ScriptedDialogs.h"
#include "rooms/MapEditor.h"

namespace fenmap::bench {

std::string DemoFolder() {
    if (const char* folder = std::getenv("FENMAP_DEMO_DIR"); folder != nullptr && *folder != 0) {
        return folder;
    }
    std::error_code error;
    // Linux's link to the running program; if it cannot be read, the folder is relative to the
    // working directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "demo";
    }
    // /b/bench/prog gives /b/demo.
    return (program.parent_path().parent_path() / "demo").string();
}

std::unique_ptr<GameData> LoadDemo() {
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

void SelectLargestMapRoom(GameData& game) {
    uint32_t best = 0;
    uint64_t bestWork = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        SelectRoom(game, room);
        MapEditor editor(game);
        if (!editor.ShowRoom()) {
            continue;
        }
        const RoomMapView& view = editor.View();
        // The screen count fills the upper 32 bits and so outranks the map size: 3 screens with 10
        // cells beat 2 with 500.
        const uint64_t work = (uint64_t{view.ScreenCount() + view.ExtraCount()} << 32) |
                              (uint64_t{view.rows} * view.columns);
        // On a tie the lowest Room stays; Room 0 is the result if none can be shown.
        if (work > bestWork) {
            bestWork = work;
            best = room;
        }
    }
    // The loop has left the last Room current.
    SelectRoom(game, best);
}

std::vector<int32_t> PaintableColumns(const MapEditor& editor) {
    std::vector<int32_t> columns;
    for (int32_t dx = 0; dx < MapEditor::kDisplayWidth; dx += 7) {
        const MapEditor::Cell cell = editor.Locate(dx, MapEditor::kDisplayHeight / 2);
        if (cell.inLayout && cell.k > 0 && cell.k < editor.View().ScreenCount()) {
            columns.push_back(dx);
        }
    }
    return columns;
}

}  // namespace fenmap::bench
