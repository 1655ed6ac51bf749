#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/BenchDemo.h"
#include "bench/UnitBenchRoom.h"
#include "content/UnitPlacementEditor.h"

namespace fenmap {
namespace {

// One 16 ms tick of the Unit placement page on the demo Room with the most
// units, a unit carried so that the pulse is drawn: the pulse and animation
// step, the overlay over the cached background and its scaling to 416 x 375.
void BM_UnitPlacementTick(benchmark::State& state) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    const uint32_t units = bench::SelectRoomWithMostUnits(*game);
    UnitPlacementEditor editor(*game);
    editor.InitPage();
    editor.ShowRoom();
    editor.StartMoving(0);
    for (auto _ : state) {
        editor.Tick();
        benchmark::DoNotOptimize(editor.Display().image.surface.pixels);
    }
    state.counters["room"] = game->currentRoom;
    state.counters["units"] = units;
}
BENCHMARK(BM_UnitPlacementTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
