#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GameData.h"

namespace fenmap {
class MapEditor;
}

namespace fenmap::bench {

// The demo game's folder: FENMAP_DEMO_DIR when set, else the demo the build
// writes beside this program's folder (<build>/demo for <build>/bench).
std::string DemoFolder();

// The demo loaded as start-up loads it (module, image, Parse image), or null
// when it has not been written.
std::unique_ptr<GameData> LoadDemo();

inline void SelectRoom(GameData& game, uint32_t room) {
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
}

// Makes current the Room whose every map edit costs most: the most screens
// converted (its own and those of the Rooms sharing its Tile32 set), then
// the largest map.
void SelectLargestMapRoom(GameData& game);

// Display positions along the middle row of the Map editing display whose
// cells may be painted (neither Screen 0 nor an index beyond the list): the
// positions a drag across the map passes.
std::vector<int32_t> PaintableColumns(const MapEditor& editor);

// One frame at 60 Hz, the yardstick of the interactive measures.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Reports the mean time of one measured step as a share of a 60 Hz frame.
inline void ReportFrames(benchmark::State& state, double seconds) {
    state.counters["ms"] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["frames"] =
        benchmark::Counter(seconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
}

// Wall time of one call of f, in seconds.
template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace fenmap::bench
