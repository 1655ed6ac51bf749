#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchDemo.h"
#include "model/GameData.h"
#include "rooms/MapEditor.h"

namespace fenmap {
namespace {

// One painted tile during a drag on the largest demo Room: the edit, the map
// drawn and scaled to the display, the conversion of the Room and its
// sharing Rooms, and the Tile32 picture drawn and scaled. Two tile groups
// alternate, so that every step changes the map.
void BM_MapEditingPaintedTile(benchmark::State& state, int32_t mode) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    bench::SelectLargestMapRoom(*game);
    MapEditor editor(*game);
    editor.InitPage();
    if (!editor.ShowRoom()) {
        state.SkipWithError("the demo has no Room with a map layout");
        return;
    }
    editor.SetMode(mode);
    const std::vector<int32_t> columns = bench::PaintableColumns(editor);
    if (columns.empty()) {
        state.SkipWithError("no paintable cell in the visible part");
        return;
    }
    size_t step = 0;
    for (auto _ : state) {
        editor.Picker(MapEditor::kTileChooser).SelectIndex(static_cast<int32_t>(step % 2 + 5));
        editor.Picker(MapEditor::kPaletteChooser).SelectIndex(static_cast<int32_t>(step % 4));
        editor.Picker(MapEditor::kPhysicsChooser).SelectIndex(static_cast<int32_t>(step % 16));
        editor.LeftOnMap(columns[step % columns.size()], MapEditor::kDisplayHeight / 2);
        benchmark::DoNotOptimize(editor.MapPicture().image.surface.pixels);
        benchmark::DoNotOptimize(editor.Tile32Picture().image.surface.pixels);
        ++step;
    }
    const RoomMapView& view = editor.View();
    state.counters["room"] = game->currentRoom;
    state.counters["screens"] = view.ScreenCount() + view.ExtraCount();
    state.counters["blocks"] = editor.Conversion().count;
    state.counters["visible"] = editor.VisibleWidth() * editor.VisibleHeight();
}
BENCHMARK_CAPTURE(BM_MapEditingPaintedTile, combined, MapEditor::kModeCombined)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MapEditingPaintedTile, physics, MapEditor::kModePhysics)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
