#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchDemo.h"
#include "core/AgreeingDialogs.h"
#include "model/DataAllocation.h"
#include "model/DataCategory.h"
#include "model/GameData.h"

namespace fenmap {
namespace {

// What the editor derives again after an undo.
void Rederive(GameData& game) {
    game.ComputeFreeSpace();
    game.RecomputeScreenUsage();
    game.SelectRoom();
}

using Operation = std::function<void(GameData&, Dialogs&, DataCategory)>;

// Undo (and redo) of the largest step a Data management operation makes on
// the demo: every operation of every category tried from a few Rooms, the
// one that changed most bytes kept. Each iteration undoes and redoes it with
// everything derived again after each; the time per undo is half of that.
void BM_UndoLargestDataOperation(benchmark::State& state) {
    const auto probe = bench::LoadDemo();
    if (!probe) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    const std::vector<Operation> operations = {
        [](GameData& g, Dialogs& d, DataCategory c) {
            DataAllocation::JoinIdenticalData(g, d, c, [] {});
        },
        [](GameData& g, Dialogs& d, DataCategory c) {
            DataAllocation::DeleteUnusedData(g, d, c, [] {});
        },
        [](GameData& g, Dialogs& d, DataCategory c) {
            DataAllocation::AllocateUniqueData(g, d, c, [] {});
        },
        [](GameData& g, Dialogs& d, DataCategory c) { DataAllocation::DeleteData(g, d, c, [] {}); },
    };
    AgreeingDialogs dialogs;
    size_t bestBytes = 0;
    std::function<void(GameData&)> best;
    const uint32_t rooms = probe->RoomCount();
    for (uint32_t room = 0; room < rooms; room += 16) {
        for (const DataCategory category : DataCategory::All()) {
            for (const Operation& operation : operations) {
                const auto game = bench::LoadDemo();
                game->currentRoom = static_cast<uint8_t>(room);
                game->SelectRoom();
                game->image.BeginEdit("operation");
                operation(*game, dialogs, category);
                game->image.journal.CloseStep(game->image.bytes);
                if (game->image.journal.CanUndo() &&
                    game->image.journal.UndoSteps().back().Bytes() > bestBytes) {
                    bestBytes = game->image.journal.UndoSteps().back().Bytes();
                    best = [room, category, operation, &dialogs](GameData& g) {
                        g.currentRoom = static_cast<uint8_t>(room);
                        g.SelectRoom();
                        operation(g, dialogs, category);
                    };
                }
            }
        }
    }
    if (!best) {
        state.SkipWithError("no operation changed the demo");
        return;
    }
    const auto game = bench::LoadDemo();
    game->image.BeginEdit("operation");
    best(*game);
    game->image.journal.CloseStep(game->image.bytes);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game->image.Undo();
        Rederive(*game);
        game->image.Redo();
        Rederive(*game);
        benchmark::DoNotOptimize(game->image.bytes.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const EditJournal::Step& step = game->image.journal.UndoSteps().back();
    state.counters["step_bytes"] = static_cast<double>(step.Bytes());
    state.counters["ranges"] = static_cast<double>(step.ranges.size());
    // Half an iteration is one undo; the frame is 16.7 ms.
    state.counters["frame_ratio"] = benchmark::Counter(
        0.0167 / 0.5, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoLargestDataOperation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
