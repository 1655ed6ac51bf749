#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/AppFonts.h"
#include "bench/BenchDemo.h"
#include "core/ScriptedDialogs.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapEditor.h"
#include "rooms/MapRegionEdits.h"
#include "rooms/RoomPictureCaches.h"

namespace fenmap {
namespace {

using bench::ReportFrames;

// The screens of the view's layout that may be painted (neither Screen 0 nor
// an index beyond the list), as regions of map cells, left to right and top
// to bottom.
std::vector<MapRegion> PaintableScreens(const RoomMapView& view) {
    std::vector<MapRegion> screens;
    for (uint32_t r = 0; r < view.rows; ++r) {
        for (uint32_t c = 0; c < view.columns; ++c) {
            const uint32_t k = view.layout[r * view.columns + c];
            if (k > 0 && k < view.ScreenCount()) {
                screens.push_back(
                    {static_cast<int32_t>(16 * c), static_cast<int32_t>(15 * r), 16, 15});
            }
        }
    }
    return screens;
}

// The Map editing page over the largest demo Room, shown as the main window
// shows it.
class DemoPage {
  public:
    bool Open(benchmark::State& state) {
        game_ = bench::LoadDemo();
        if (!game_) {
            state.SkipWithError("demo game not found");
            return false;
        }
        bench::SelectLargestMapRoom(*game_);
        fonts_.Make();
        page_ = std::make_unique<MapEditingPage>(PageContext{*game_, dialogs_, fonts_, pictures_});
        page_->InitPage();
        page_->ShowRoom();
        page_->show();
        QApplication::processEvents();
        if (!page_->Editor().View().valid) {
            state.SkipWithError("the largest Room has no map layout");
            return false;
        }
        return true;
    }

    MapEditingPage& Page() { return *page_; }
    MapEditor& Editor() { return page_->Editor(); }
    // Page coordinates of a position of the map display.
    QPoint OnMap(int32_t dx, int32_t dy) const {
        return page_->MapDisplay()->pos() + QPoint(dx, dy);
    }
    // A mouse event of the page, handled, and Qt's paint of what changed.
    double Send(QEvent::Type type, QPoint position, Qt::MouseButton button,
                Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(position), page_->mapToGlobal(QPointF(position)), button,
                          buttons, modifiers);
        return bench::Seconds([&] {
            QApplication::sendEvent(page_.get(), &event);
            QApplication::processEvents();
        });
    }
    void Counters(benchmark::State& state) {
        const RoomMapView& view = Editor().View();
        state.counters["room"] = game_->currentRoom;
        state.counters["screens"] = view.ScreenCount() + view.ExtraCount();
        state.counters["blocks"] = Editor().Conversion().count;
    }

  private:
    std::unique_ptr<GameData> game_;
    ScriptedDialogs dialogs_;
    AppFonts fonts_;
    RoomPictureCaches pictures_;
    std::unique_ptr<MapEditingPage> page_;
};

// A whole screen's cells (16 x 15) placed by a left click through the page:
// the paste as one stroke, the one conversion of the Room and its sharing
// Rooms, the map and the Tile32 picture drawn and shown. Two screens' cells
// take turns floating, so that every click changes the map.
void PasteScreenPage(benchmark::State& state) {
    DemoPage demo;
    if (!demo.Open(state)) {
        return;
    }
    const std::vector<MapRegion> screens = PaintableScreens(demo.Editor().View());
    if (screens.size() < 2) {
        state.SkipWithError("fewer than two screens to paint");
        return;
    }
    MapStrokeHistory unused;
    const MapRegionEdits edits(demo.Editor().View(), unused);
    const MapClipboardCells cells[2] = {edits.Copy(screens[0], MapEditMode::kAllParts),
                                        edits.Copy(screens[1], MapEditMode::kAllParts)};
    // The target screen fills the top-left of the display.
    const MapRegion& target = screens.back();
    demo.Editor().ScrollTo(false, 16 * target.left);
    demo.Editor().ScrollTo(true, 16 * target.top);
    const QPoint click = demo.OnMap(10, 10);
    size_t step = 0;
    double seconds = 0;
    for (auto _ : state) {
        demo.Editor().StartPaste(cells[step % 2], 10, 10);
        seconds += demo.Send(QEvent::MouseButtonPress, click, Qt::LeftButton, Qt::LeftButton);
        seconds += demo.Send(QEvent::MouseButtonRelease, click, Qt::LeftButton, Qt::NoButton);
        ++step;
    }
    if (demo.Editor().Status().rfind("Pasted 240 cells.", 0) != 0) {
        state.SkipWithError("the paste did not write the whole screen");
        return;
    }
    state.counters["cells"] = cells[0].PresentCount();
    demo.Counters(state);
    ReportFrames(state, seconds);
}
BENCHMARK(PasteScreenPage)->Unit(benchmark::kMicrosecond);

// One step of a selecting drag through the page, inside the display: the
// selection follows the pointer and its outline is drawn over the map.
void SelectionDragStepPage(benchmark::State& state) {
    DemoPage demo;
    if (!demo.Open(state)) {
        return;
    }
    demo.Send(QEvent::MouseButtonPress, demo.OnMap(40, 40), Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier);
    const QPoint ends[2] = {demo.OnMap(200, 200), demo.OnMap(300, 260)};
    size_t step = 0;
    double seconds = 0;
    for (auto _ : state) {
        seconds += demo.Send(QEvent::MouseMove, ends[step % 2], Qt::NoButton, Qt::LeftButton);
        ++step;
    }
    if (!demo.Editor().Selecting()) {
        state.SkipWithError("no selection was dragged");
        return;
    }
    state.counters["cells"] = demo.Editor().Selection().Region().CellCount();
    demo.Counters(state);
    ReportFrames(state, seconds);
}
BENCHMARK(SelectionDragStepPage)->Unit(benchmark::kMicrosecond);

// The same at the display's edges: each step scrolls the map a line (left
// and right by turns), so the visible map is drawn whole again.
void SelectionDragScrollStepPage(benchmark::State& state) {
    DemoPage demo;
    if (!demo.Open(state)) {
        return;
    }
    demo.Editor().ScrollTo(false, 64);
    demo.Send(QEvent::MouseButtonPress, demo.OnMap(200, 200), Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier);
    const QPoint ends[2] = {demo.OnMap(MapEditor::kDisplayWidth - 2, 200), demo.OnMap(1, 200)};
    size_t step = 0;
    double seconds = 0;
    for (auto _ : state) {
        seconds += demo.Send(QEvent::MouseMove, ends[step % 2], Qt::NoButton, Qt::LeftButton);
        ++step;
    }
    demo.Send(QEvent::MouseButtonRelease, ends[0], Qt::LeftButton, Qt::NoButton);
    demo.Counters(state);
    ReportFrames(state, seconds);
}
BENCHMARK(SelectionDragScrollStepPage)->Unit(benchmark::kMicrosecond);

// The floating paste of a whole screen following the pointer to the next
// cell: the cells drawn over the visible map, scaled and shown.
void PasteFloatStepPage(benchmark::State& state) {
    DemoPage demo;
    if (!demo.Open(state)) {
        return;
    }
    const std::vector<MapRegion> screens = PaintableScreens(demo.Editor().View());
    if (screens.empty()) {
        state.SkipWithError("no screen to paint");
        return;
    }
    MapStrokeHistory unused;
    demo.Editor().StartPaste(
        MapRegionEdits(demo.Editor().View(), unused).Copy(screens[0], MapEditMode::kAllParts), 0,
        0);
    const QPoint ends[2] = {demo.OnMap(100, 100), demo.OnMap(130, 130)};
    size_t step = 0;
    double seconds = 0;
    for (auto _ : state) {
        seconds += demo.Send(QEvent::MouseMove, ends[step % 2], Qt::NoButton, Qt::NoButton);
        ++step;
    }
    demo.Counters(state);
    ReportFrames(state, seconds);
}
BENCHMARK(PasteFloatStepPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
