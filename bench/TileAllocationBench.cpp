#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchDemo.h"
#include "model/GameData.h"
#include "rooms/TileAllocationEditor.h"

namespace fenmap {
namespace {

// One pixel painted in the pixel editor while dragging across it: the two
// plane bytes written, all 64 slots loaded again into the pattern memory, and
// the tile sheet, the preview, the bank sheet, the pixel editor and the
// colour chooser drawn and scaled. The drag runs along one row and the colour
// changes at every pass, so that every step changes a pixel.
void BM_TileAllocationPaintedPixel(benchmark::State& state) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    TileAllocationEditor editor(*game);
    editor.InitPage();
    editor.ShowRoom();
    editor.LeftOnTileSheet(32 * 3 + 5, 32 + 5);
    size_t step = 0;
    for (auto _ : state) {
        const auto column = static_cast<int32_t>(step % 16);
        if (column == 0) {
            editor.LeftOnColourChooser(5, 33 * static_cast<int32_t>(step / 16 % 4) + 5);
        }
        editor.LeftOnPixelEditor(TileAllocationEditor::kPixelPitch * column + 5,
                                 TileAllocationEditor::kPixelPitch * 7 + 5);
        benchmark::DoNotOptimize(editor.TileSheet().image.surface.pixels);
        benchmark::DoNotOptimize(editor.PixelEditor().image.surface.pixels);
        ++step;
    }
    state.counters["slot"] = editor.SelectedSlot();
}
BENCHMARK(BM_TileAllocationPaintedPixel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
