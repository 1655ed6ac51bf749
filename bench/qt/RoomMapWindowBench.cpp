#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "app/RoomMapCanvas.h"
#include "app/RoomMapWindow.h"
#include "bench/BenchDemo.h"
#include "core/ScriptedDialogs.h"
#include "rooms/MapEditingPage.h"

namespace fenmap {
namespace {

// Room 102 (0x66): the largest map of the demo, 16 x 8 screens.
constexpr uint32_t kLargestRoom = 102;
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

void ReportFrames(benchmark::State& state, double seconds) {
    state.counters["ms"] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["frames"] =
        benchmark::Counter(seconds / bench::kFrameSeconds, benchmark::Counter::kAvgIterations);
}

// The main window over the demo on the largest Room, with the Room Map
// open at Fit (every overlay off, as fresh settings have it) unless told
// otherwise.
struct Editor {
    explicit Editor(bool openRoomMap = true) : game(bench::LoadDemo()) {
        if (!game) {
            return;
        }
        window = std::make_unique<MainDialog>(*game, dialogs);
        window->show();
        window->ChangeRoom(kLargestRoom);
        QApplication::processEvents();
        if (openRoomMap) {
            Open();
        }
    }
    void Open() {
        window->OnRoomMap();
        RoomMap()->resize(kWindowWidth, kWindowHeight);
        RoomMap()->SetOverlays(0);
        RoomMap()->FitAction()->trigger();
        QApplication::processEvents();
    }
    RoomMapWindow* RoomMap() const { return window->RoomMap(); }

    std::unique_ptr<GameData> game;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainDialog> window;
};

// One painted tile while dragging on the Map editing page of the largest
// Room, page and Room Map together: the mouse move handled by the page, the
// window's update after that input, and Qt's paint of what changed in both.
void RoomMapPaintedTile(benchmark::State& state) {
    Editor editor;
    if (!editor.game) {
        state.SkipWithError("demo game not found");
        return;
    }
    editor.window->Tabs()->SetCurSel(MainDialog::kMapEditingPage);
    editor.window->ShowPage(MainDialog::kMapEditingPage);
    auto* page = qobject_cast<MapEditingPage*>(editor.window->CurrentPage());
    std::vector<int32_t> columns;
    for (int32_t dx = 0; dx < MapEditor::kDisplayWidth; dx += 7) {
        const MapEditor::Cell cell = page->Editor().Locate(dx, MapEditor::kDisplayHeight / 2);
        if (cell.inLayout && cell.k > 0 && cell.k < page->Editor().View().ScreenCount()) {
            columns.push_back(dx);
        }
    }
    if (columns.empty()) {
        state.SkipWithError("no paintable cell");
        return;
    }
    const QPoint origin = page->MapDisplay()->pos();
    const int32_t y = MapEditor::kDisplayHeight / 2;
    // The first tile turns the window to the page's paint.
    page->Editor().BeginStroke();
    page->Editor().LeftOnMap(columns[0], y);
    QApplication::processEvents();
    size_t step = 0;
    double seconds = 0;
    for (auto _ : state) {
        page->Editor()
            .Picker(MapEditor::kTileChooser)
            .SelectIndex(static_cast<int32_t>(step % 2 + 5));
        const QPoint position = origin + QPoint(columns[step % columns.size()], y);
        QMouseEvent move(QEvent::MouseMove, QPointF(position), page->mapToGlobal(QPointF(position)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        seconds += bench::Seconds([&] {
            QApplication::sendEvent(page, &move);
            QApplication::processEvents();
        });
        ++step;
    }
    state.counters["fromPaint"] = editor.RoomMap()->Scene().FromPaint() ? 1 : 0;
    state.counters["zoom"] = editor.RoomMap()->Canvas()->Zoom().Percent();
    ReportFrames(state, seconds);
}
BENCHMARK(RoomMapPaintedTile)->Unit(benchmark::kMicrosecond);

// A zoom step of the Room Map on the largest Room, the whole view drawn
// anew: from Fit up through every step to 800 % and back down to 25 %.
void RoomMapZoomStep(benchmark::State& state) {
    Editor editor;
    if (!editor.game) {
        state.SkipWithError("demo game not found");
        return;
    }
    RoomMapWindow* map = editor.RoomMap();
    int direction = 1;
    double seconds = 0;
    for (auto _ : state) {
        const RoomMapZoom now = map->Canvas()->Zoom();
        if (now.Step(direction) == now) {
            direction = -direction;
        }
        QAction* step = direction > 0 ? map->ZoomInAction() : map->ZoomOutAction();
        seconds += bench::Seconds([&] {
            step->trigger();
            QApplication::processEvents();
        });
    }
    ReportFrames(state, seconds);
}
BENCHMARK(RoomMapZoomStep)->Unit(benchmark::kMicrosecond);

// Opening the Room Map at Fit on the largest Room: "first" makes the window
// (the first View > Room Map of a run), "again" shows it after it was closed
// (the Room drawn anew either way).
void RoomMapOpen(benchmark::State& state, bool first) {
    double seconds = 0;
    std::unique_ptr<Editor> editor;
    for (auto _ : state) {
        if (first || !editor) {
            state.PauseTiming();
            editor = std::make_unique<Editor>(false);
            if (!editor->game) {
                state.SkipWithError("demo game not found");
                return;
            }
            if (!first) {
                editor->Open();
                editor->RoomMap()->close();
            }
            state.ResumeTiming();
        }
        seconds += bench::Seconds([&] {
            editor->window->OnRoomMap();
            QApplication::processEvents();
        });
        if (!first) {
            editor->RoomMap()->close();
        }
    }
    ReportFrames(state, seconds);
}
BENCHMARK_CAPTURE(RoomMapOpen, first, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RoomMapOpen, again, false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
