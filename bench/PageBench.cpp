#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/AppFonts.h"
#include "app/RoomSelectorDialog.h"
#include "bench/BenchDemo.h"
#include "core/ScriptedDialogs.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapEditor.h"
#include "rooms/MapLayoutPage.h"
#include "rooms/RoomPictureCaches.h"

namespace fenmap {
namespace {

using bench::ReportFrames;

// Room 75 (0x4B) of the demo, the Room of the painted-tile measures.
constexpr uint32_t kPaintRoom = 75;
// Room 102 (0x66): the largest map layout of the demo.
constexpr uint32_t kLayoutRoom = 102;

// One painted tile while dragging on Room 75, in the core: the edit, the
// map, the conversion and the Tile32 picture.
void PaintedTileCore(benchmark::State& state) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found");
        return;
    }
    bench::SelectRoom(*game, kPaintRoom);
    MapEditor editor(*game);
    editor.InitPage();
    if (!editor.ShowRoom()) {
        state.SkipWithError("Room 75 has no map layout");
        return;
    }
    const std::vector<int32_t> columns = bench::PaintableColumns(editor);
    if (columns.empty()) {
        state.SkipWithError("no paintable cell");
        return;
    }
    size_t step = 0;
    double seconds = 0;
    for (auto _ : state) {
        editor.Picker(MapEditor::kTileChooser).SelectIndex(static_cast<int32_t>(step % 2 + 5));
        seconds += bench::Seconds([&] {
            editor.LeftOnMap(columns[step % columns.size()], MapEditor::kDisplayHeight / 2);
        });
        ++step;
    }
    ReportFrames(state, seconds);
}
BENCHMARK(PaintedTileCore)->Unit(benchmark::kMicrosecond);

// The same through the page: the mouse move with the left button held,
// handled by the page, and Qt's paint of what changed.
void PaintedTilePage(benchmark::State& state) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found");
        return;
    }
    bench::SelectRoom(*game, kPaintRoom);
    ScriptedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    fonts.Make();
    MapEditingPage page(PageContext{*game, dialogs, fonts, pictures});
    page.InitPage();
    page.ShowRoom();
    page.show();
    QApplication::processEvents();
    const QPoint origin = page.MapDisplay()->pos();
    const int32_t y = MapEditor::kDisplayHeight / 2;
    const std::vector<int32_t> columns = bench::PaintableColumns(page.Editor());
    if (columns.empty()) {
        state.SkipWithError("no paintable cell");
        return;
    }
    size_t step = 0;
    double seconds = 0;
    const uint32_t revision = page.Editor().MapPicture().revision;
    for (auto _ : state) {
        page.Editor()
            .Picker(MapEditor::kTileChooser)
            .SelectIndex(static_cast<int32_t>(step % 2 + 5));
        const QPoint position = origin + QPoint(columns[step % columns.size()], y);
        QMouseEvent move(QEvent::MouseMove, QPointF(position), page.mapToGlobal(QPointF(position)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        seconds += bench::Seconds([&] {
            QApplication::sendEvent(&page, &move);
            QApplication::processEvents();
        });
        ++step;
    }
    state.counters["redraws"] = page.Editor().MapPicture().revision - revision;
    ReportFrames(state, seconds);
}
BENCHMARK(PaintedTilePage)->Unit(benchmark::kMicrosecond);

// How much of what was drawn before a measured step still lies about.
enum class Warmth {
    // The step repeated on the same page or dialog.
    kWarm,
    // A new page or dialog each time; the pictures the main window keeps for
    // the whole run are still there.
    kNewPage,
    // A new page or dialog each time and the kept pictures emptied first,
    // as at the first showing of a Room in a run.
    kNothingKept,
};

// The Map layout page's grid of Room 102 drawn again (as after a size
// change), on a page that has shown the Room, with the kept cell pictures
// ("warm") or without them ("cold").
void LayoutGridRedraw(benchmark::State& state, Warmth warmth) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found");
        return;
    }
    bench::SelectRoom(*game, kLayoutRoom);
    ScriptedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    fonts.Make();
    MapLayoutPage page(PageContext{*game, dialogs, fonts, pictures});
    page.InitPage();
    page.ShowRoom();
    double seconds = 0;
    for (auto _ : state) {
        if (warmth == Warmth::kNothingKept) {
            pictures.Clear();
        }
        seconds += bench::Seconds([&] {
            page.Editor().DrawGrid();
            page.Editor().DrawFrame();
        });
    }
    state.counters["cells"] = page.Editor().Rows() * page.Editor().Columns();
    ReportFrames(state, seconds);
}
BENCHMARK_CAPTURE(LayoutGridRedraw, warm, Warmth::kWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayoutGridRedraw, cold, Warmth::kNothingKept)->Unit(benchmark::kMicrosecond);

// ShowRoom of Room 102: "warm" on a page that has drawn the Room, "new_page"
// on a page that has not (the kept cell pictures still there), "cold" on a
// new page with nothing kept.
void LayoutShowRoom(benchmark::State& state, Warmth warmth) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found");
        return;
    }
    bench::SelectRoom(*game, kLayoutRoom);
    ScriptedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    fonts.Make();
    std::unique_ptr<MapLayoutPage> page;
    double seconds = 0;
    for (auto _ : state) {
        if (warmth != Warmth::kWarm || !page) {
            page = std::make_unique<MapLayoutPage>(PageContext{*game, dialogs, fonts, pictures});
            page->InitPage();
        }
        if (warmth == Warmth::kNothingKept) {
            pictures.Clear();
        }
        seconds += bench::Seconds([&] { page->ShowRoom(); });
    }
    ReportFrames(state, seconds);
}
BENCHMARK_CAPTURE(LayoutShowRoom, warm, Warmth::kWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayoutShowRoom, new_page, Warmth::kNewPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayoutShowRoom, cold, Warmth::kNothingKept)->Unit(benchmark::kMicrosecond);

// The Room Selector's scroll step to the group of eight Rooms with the most
// screens: the eight thumbnails drawn. "warm" in a dialog that has shown the
// group (scrolling back and forth), "new_dialog" in one that has not (the
// kept pictures still there), "cold" in a new dialog with nothing kept.
void SelectorScrollStep(benchmark::State& state, Warmth warmth) {
    const auto game = bench::LoadDemo();
    if (!game) {
        state.SkipWithError("demo game not found");
        return;
    }
    uint32_t bestGroup = 0;
    uint32_t bestScreens = 0;
    PointerArrayHandler& layout = game->module.pahMapLayout;
    for (uint32_t group = 0; group * 8 < game->RoomCount(); ++group) {
        uint32_t screens = 0;
        for (uint32_t room = group * 8; room < group * 8 + 8 && room < game->RoomCount(); ++room) {
            const uint32_t w = layout.TableByte(game->image, 2, room);
            const uint32_t h = layout.TableByte(game->image, 3, room);
            screens += (w > 2 ? w - 2 : 1) * (h > 0 ? h : 1);
        }
        if (screens > bestScreens) {
            bestScreens = screens;
            bestGroup = group;
        }
    }
    ScriptedDialogs dialogs;
    RoomPictureCaches pictures;
    std::unique_ptr<RoomSelectorDialog> dialog;
    double seconds = 0;
    for (auto _ : state) {
        if (warmth != Warmth::kWarm || !dialog) {
            dialog = std::make_unique<RoomSelectorDialog>(*game, dialogs, pictures);
        }
        if (warmth == Warmth::kNothingKept) {
            pictures.Clear();
        }
        seconds += bench::Seconds([&] {
            for (int slot = 0; slot < RoomSelectorDialog::kSlots; ++slot) {
                dialog->DrawThumbnail(slot, bestGroup * 8 + static_cast<uint32_t>(slot));
            }
        });
    }
    state.counters["group"] = bestGroup;
    state.counters["screens"] = bestScreens;
    ReportFrames(state, seconds);
}
BENCHMARK_CAPTURE(SelectorScrollStep, warm, Warmth::kWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SelectorScrollStep, new_dialog, Warmth::kNewPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SelectorScrollStep, cold, Warmth::kNothingKept)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap
