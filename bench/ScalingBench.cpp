#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/BenchDemo.h"
#include "core/Resampler.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {
namespace {

// A picture of the demo game's screens: Room 0's first Map Allocation
// entries drawn side by side and below each other until the picture is full.
std::vector<uint32_t> DemoPicture(int32_t width, int32_t height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    const auto game = bench::LoadDemo();
    if (!game) {
        return {};
    }
    bench::SelectRoom(*game, 0);
    PixelSurface surface{width, height, pixels.data()};
    const PointerArrayHandler& lists = game->module.pahMapAlloc;
    uint32_t entry = 0;
    for (int32_t y = 0; y < height; y += 240) {
        for (int32_t x = 0; x < width; x += 256, ++entry) {
            const uint16_t address =
                static_cast<uint16_t>(lists.DataWord(game->image, 2 * (entry % 4)));
            ScreenRenderer::DrawScreen(*game, surface, y, x, address);
        }
    }
    return pixels;
}

// ResizeImage against Qt's smooth scaling of the same picture to the same
// size, the two measured one after the other in every iteration so that
// both see the same load. "ratio" is ResizeImage's time over Qt's.
void ScalingAgainstQt(benchmark::State& state, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
    const std::vector<uint32_t> source = DemoPicture(sw, sh);
    if (source.empty()) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    std::vector<uint32_t> destination(static_cast<size_t>(dw) * dh);
    const QImage picture(reinterpret_cast<const uchar*>(source.data()), sw, sh, sw * 4,
                         QImage::Format_RGB32);
    double ours = 0;
    double qt = 0;
    for (auto _ : state) {
        ours += bench::Seconds([&] {
            Resampler::ResizeImage(dw, dh, destination.data(), sw, sh, source.data());
            benchmark::DoNotOptimize(destination.data());
            benchmark::ClobberMemory();
        });
        qt += bench::Seconds([&] {
            QImage scaled = picture.scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(scaled.constBits());
        });
    }
    state.counters["resize_us"] =
        benchmark::Counter(ours * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["qt_us"] = benchmark::Counter(qt * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = qt > 0 ? ours / qt : 0;
}
BENCHMARK_CAPTURE(ScalingAgainstQt, map_display_320x320_to_448x420, 320, 320, 448, 420)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScalingAgainstQt, screen_256x240_to_512x480, 256, 240, 512, 480)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
