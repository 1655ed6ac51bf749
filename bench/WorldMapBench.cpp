#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/BenchDemo.h"
#include "model/GameData.h"
#include "world/MainMapEditor.h"

namespace fenmap {
namespace {

// One tile painted while dragging on the world map: the edit, the 208 x 144
// map drawn (with the mode's overlay) and scaled to the 468 x 324 display. The
// drag runs along the middle row, each pass with the other of two tiles, so that every
// step changes the map.
void BM_WorldMapPaintedTile(benchmark::State& state, int32_t overlayMode) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    MainMapEditor editor(*game);
    editor.Open();
    // The overlay of Area or Trucks mode stays on the map while tile mode
    // paints, to measure the dearer redraws too.
    editor.SetMode(overlayMode);
    WorldMap map(*game);
    size_t step = 0;
    for (auto _ : state) {
        const int32_t col = static_cast<int32_t>(step % WorldMap::kColumns);
        if (overlayMode == MainMapEditor::kModeTile) {
            editor.TilePicker().SelectIndex(
                static_cast<int32_t>(step / WorldMap::kColumns % 2 + 5));
            editor.LeftOnMap(18 * col + 9, 18 * 9 + 9, true);
        } else {
            map.SetTile(col, 9, static_cast<uint8_t>(step / WorldMap::kColumns % 2 + 5));
            editor.DrawMap();
        }
        benchmark::DoNotOptimize(editor.MapPicture().image.surface.pixels);
        ++step;
    }
}
BENCHMARK_CAPTURE(BM_WorldMapPaintedTile, tiles, MainMapEditor::kModeTile)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldMapPaintedTile, areas, MainMapEditor::kModeArea)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldMapPaintedTile, trucks, MainMapEditor::kModeTrucks)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
