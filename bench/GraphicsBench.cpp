#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/BenchDemo.h"
#include "core/PngFile.h"
#include "rooms/GraphicsExport.h"
#include "rooms/GraphicsImport.h"

namespace fenmap {
namespace {

// The import of a whole background bank from its PNG file, as File > Import
// Graphics... runs it: the file read and decoded, every pixel checked and
// every tile compared, the changed tiles written into the image (noted for
// undo) and the pattern memory rebuilt. Two pictures take turns, the bank as
// it is and the bank with every pixel's index changed, so that each import
// rewrites all 1024 tiles. It should stay under 50 ms ("ms").
void BM_GraphicsImportWholeBank(benchmark::State& state) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("fenmap-bench-graphics-" + std::to_string(::getpid())))
                                .string();
    std::filesystem::create_directories(dir);
    const GraphicsSheet sheet(*game, GraphicsSheet::Kind::BackgroundBank, 1);
    const GraphicsPalette neutral(*game, GraphicsPalette::kNeutral);
    PngPicture picture = GraphicsExport::Picture(*game, sheet, neutral);
    std::string error;
    const std::string files[2] = {dir + "/changed.png", dir + "/as-it-was.png"};
    bool written = PngFile::WriteIndexed(files[1], picture, error);
    for (uint8_t& index : picture.indices) {
        index ^= 1;
    }
    written = written && PngFile::WriteIndexed(files[0], picture, error);
    if (!written) {
        state.SkipWithError(error.c_str());
        std::filesystem::remove_all(dir);
        return;
    }
    size_t turn = 0;
    size_t tiles = 0;
    double seconds = 0;
    for (auto _ : state) {
        game->image.BeginEdit("Import Graphics");
        seconds += bench::Seconds([&] {
            GraphicsImport import(*game, sheet, neutral);
            if (!import.PrepareFile(files[turn % 2])) {
                state.SkipWithError(import.Refusal().c_str());
                return;
            }
            import.Apply();
            tiles = import.ChangedTiles();
        });
        ++turn;
    }
    state.counters["ms"] = benchmark::Counter(seconds * 1000.0 / state.iterations());
    state.counters["tiles"] = static_cast<double>(tiles);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GraphicsImportWholeBank)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fenmap
