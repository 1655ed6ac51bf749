#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/BenchDemo.h"
#include "core/AgreeingDialogs.h"
#include "model/DataAllocation.h"
#include "model/DataCategory.h"

namespace fenmap {
namespace {

using Command = void (*)(GameData&, Dialogs&, DataCategory, const std::function<void()>&);

// One of the two commands that walk a whole table, on the demo's table of the
// category given as the argument (in page order), from the image as it was
// loaded each time. Map layout joins most: the demo's Rooms share many
// layouts by content.
void RunOnDemoTable(benchmark::State& state, Command command) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    const DataCategory category = DataCategory::All()[static_cast<size_t>(state.range(0))];
    const std::vector<uint8_t> bytes = game->image.bytes;
    const GameModule module = game->module;
    AgreeingDialogs dialogs;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game->image.bytes = bytes;
        game->module = module;
        state.ResumeTiming();
        seconds += bench::Seconds([&] { command(*game, dialogs, category, {}); });
    }
    state.counters["ms"] = benchmark::Counter(seconds * 1000.0 / state.iterations());
    state.SetLabel(category.Name());
}

void BM_JoinIdenticalDataOnDemo(benchmark::State& state) {
    RunOnDemoTable(state, DataAllocation::JoinIdenticalData);
}
BENCHMARK(BM_JoinIdenticalDataOnDemo)->DenseRange(0, DataCategory::kCount - 1);

void BM_DeleteUnusedDataOnDemo(benchmark::State& state) {
    RunOnDemoTable(state, DataAllocation::DeleteUnusedData);
}
BENCHMARK(BM_DeleteUnusedDataOnDemo)->DenseRange(0, DataCategory::kCount - 1);

}  // namespace
}  // namespace fenmap
