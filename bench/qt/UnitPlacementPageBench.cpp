#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppFonts.h"
#include "bench/BenchDemo.h"
#include "bench/UnitBenchRoom.h"
#include "content/UnitPlacementPage.h"
#include "core/ScriptedDialogs.h"
#include "rooms/RoomPictureCaches.h"

namespace fenmap {
namespace {

// A timer that never fires: the benchmark ticks the page itself.
class StillTimer : public AnimationTimer {
  public:
    void Start(int32_t, std::function<void()>) override {}
    void Stop() override {}
};

// One timer tick of the page as the editor runs it: the editor's tick
// (pulse, animation, overlay, scaling to 416 x 375) and the hand-over of the
// new bitmap to the map display.
void BM_UnitPlacementPageTick(benchmark::State& state) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found: build it or set FENMAP_DEMO_DIR");
        return;
    }
    const uint32_t units = bench::SelectRoomWithMostUnits(*game);
    ScriptedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    UnitPlacementPage page(PageContext{*game, dialogs, fonts, pictures}, nullptr,
                           std::make_unique<StillTimer>());
    page.InitPage();
    page.ShowRoom();
    page.Editor().StartMoving(0);
    for (auto _ : state) {
        page.OnTick();
    }
    state.counters["room"] = game->currentRoom;
    state.counters["units"] = units;
}
BENCHMARK(BM_UnitPlacementPageTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
