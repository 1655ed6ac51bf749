#include "tests/fuzz/FuzzCores.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/SpriteFrames.h"
#include "core/CommonTools.h"
#include "core/SurfaceBuffer.h"
#include "core/SurfaceTools.h"
#include "model/DataCategory.h"
#include "rooms/MapAllocationEditor.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapEditor.h"
#include "rooms/MapLayout.h"
#include "rooms/MapLayoutEditor.h"
#include "rooms/PaletteRecord.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/ScreenRenderer.h"
#include "rooms/Tile32Set.h"

namespace fenmap::fuzz {

namespace {

// Keeps the optimiser from dropping reads whose results nothing else uses.
volatile uint32_t sink;

void Consume(uint32_t value) {
    sink = sink + value;
}

// Free space, pattern memory, screen usage and the queries every page makes
// of the game data.
void RunGameData(GameData& game, FuzzDialogs&) {
    game.RebuildPatternMemory();
    Consume(game.ScreenCount());
    Consume(static_cast<uint32_t>(game.FirstUnusedScreen()));
    for (uint32_t i = 0; i < game.ScreenUsageSize(); i += 17) {
        Consume(game.ScreenIndexOf(game.ScreenAddressOf(i)));
    }
}

// The Room's screens drawn as the pages draw them, its palette colours and
// its Tile32 set.
void RunScreens(GameData& game, FuzzDialogs&) {
    SurfaceBuffer screen;
    CommonTools::CreateSurfaceBuffer(screen, 240, 256);
    const MapAllocationList list(game);
    const uint32_t count = list.Count();
    // Every distinct screen the layout can name (list indices 0 to 255), and
    // the end mark, which an invalid cell shows.
    for (uint32_t k = 0; k <= count && k < 257; ++k) {
        ScreenRenderer::DrawScreen(game, screen.surface, 0, 0, list.Entry(k));
    }
    const PaletteRecord palette(game);
    for (uint32_t p = 0; p < 8; ++p) {
        Consume(palette.BackgroundColours(p)[1] ^ palette.SpriteColours(p)[2]);
    }
    for (uint32_t tile = 0; tile < 256; tile += 3) {
        ScreenRenderer::DrawMetatile(game, screen.surface, static_cast<int32_t>(tile % 15) * 16,
                                     static_cast<int32_t>(tile % 16) * 16,
                                     static_cast<uint8_t>(tile), tile & 3);
    }
    const Tile32Set set(game);
    for (uint32_t b = 0; b < 256; ++b) {
        Consume(set.Block(static_cast<uint8_t>(b)).ToBytes()[0]);
    }
}

// The Room's map as the Map editing page expands it, its conversion back
// into Tile32 blocks and screens, and the write of that conversion.
void RunMapView(GameData& game, FuzzDialogs&) {
    RoomMapView view;
    FirstSeenTable table;
    RoomMapConverter::BuildRoomMapView(game, view, &table);
    Tile32Conversion conversion;
    RoomMapConverter::ConvertRoomMapView(view, conversion);
    RoomMapConverter::WriteTile32Conversion(game, conversion);
    Consume(conversion.count);
}

// Unit animation as the Unit placement page's timer runs it, and every
// unit type's sprite drawn.
void RunSprites(GameData& game, FuzzDialogs&) {
    SurfaceBuffer surface;
    CommonTools::CreateSurfaceBuffer(surface, 240, 256);
    for (uint32_t tick = 0; tick < 64; ++tick) {
        SpriteFrames::StepAnimations(game);
    }
    for (uint32_t type = 0; type < 150; ++type) {
        SpriteFrames::DrawUnit(game, surface.surface, 128, 120, type, (type & 1) != 0, 0.5);
        Consume(SpriteFrames::UnitFrameList(game, type));
    }
    for (uint32_t type = 0; type < GameData::kUnitTypes; type += 7) {
        SpriteFrames::DrawFrame(game, surface.surface, 64, 64, true, false, 0.0,
                                game.module.unitSpriteAddress[type], static_cast<uint8_t>(type));
    }
}

// The Data management page's view of every category: record lengths of
// every Room and the fresh record it would allocate.
void RunDataAllocation(GameData& game, FuzzDialogs&) {
    for (const DataCategory& category : DataCategory::All()) {
        for (uint32_t r = 0; r < game.RoomCount(); ++r) {
            Consume(category.RecordLength(game, r));
        }
        Consume(static_cast<uint32_t>(category.InitialRecord(game).size()));
    }
}

// The Map allocation page shown on the Room, with its preview, scroll range
// and free-screen search.
void RunMapAllocation(GameData& game, FuzzDialogs& dialogs) {
    MapAllocationEditor editor(game, dialogs);
    editor.ShowRoom();
    editor.Refill();
    Consume(static_cast<uint32_t>(editor.Lines().size()));
    Consume(static_cast<uint32_t>(editor.ScrollMaximum()) + editor.CanScroll());
    SurfaceBuffer preview;
    CommonTools::CreateSurfaceBuffer(preview, 240, 256);
    editor.DrawPreview(preview.surface);
    Consume(static_cast<uint32_t>(editor.SelectedLine().size()));
    editor.WriteIndex(0x7FFFFFFF);
    editor.FindFreeScreen();
}

// The Map layout page shown on the Room as the page does it, the shared
// layout question included.
void RunMapLayout(GameData& game, FuzzDialogs& dialogs) {
    MapLayoutEditor editor(game, dialogs);
    for (int32_t shown = 0; shown < 4 && editor.HasLayout(); ++shown) {
        editor.StartRoom();
        Consume(static_cast<uint32_t>(editor.ListLines().size()));
        if (!editor.CheckSharedLayout()) {
            break;
        }
    }
    if (!editor.HasLayout()) {
        return;
    }
    editor.ComputeSynchronizedRooms();
    Consume(static_cast<uint32_t>(editor.SynchronizedRoomsText().size()));
    editor.Pick(editor.Geometry().PictureWidth() - 1, editor.Geometry().PictureHeight() - 1);
    editor.ChooseListLine(0);
}

// The Map editing page shown on the Room in every mode, a paint, and the
// conversion written back.
void RunMapEditor(GameData& game, FuzzDialogs& dialogs) {
    MapEditor editor(game);
    editor.InitPage();
    if (!editor.ShowRoom()) {
        return;
    }
    for (int32_t mode = 0; mode < MapEditor::kModeCount; ++mode) {
        editor.SetMode(mode);
    }
    editor.PickChooser(5, 5);
    editor.LeftOnMap(20, 20);
    editor.RightOnMap(40, 30);
    editor.SetHeroEnabled(true);
    editor.MoveHero(100, 100);
    editor.ScrollTo(false, editor.MapWidth());
    editor.ScrollTo(true, editor.MapHeight());
    editor.ConfirmMapConversion(dialogs);
}

constexpr Core kCores[] = {
    {"game_data", RunGameData},
    {"screens", RunScreens},
    {"map_view", RunMapView},
    {"sprites", RunSprites},
    {"data_allocation", RunDataAllocation},
    {"map_allocation", RunMapAllocation},
    {"map_layout", RunMapLayout},
    {"map_editor", RunMapEditor},
};

}  // namespace

std::span<const Core> Cores() {
    return kCores;
}

std::span<const Core> SelectedCores() {
    const char* name = std::getenv("FENMAP_FUZZ_CORE");
    if (name == nullptr || *name == '\0') {
        return Cores();
    }
    for (size_t i = 0; i < std::size(kCores); ++i) {
        if (kCores[i].name == name) {
            return std::span<const Core>(kCores).subspan(i, 1);
        }
    }
    std::fprintf(stderr, "fuzz: no core named %s\n", name);
    std::abort();
}

void RunOnRoom(GameData& game, FuzzDialogs& dialogs, std::span<const Core> cores, uint32_t room) {
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
    for (const Core& core : cores) {
        core.run(game, dialogs);
    }
}

void RunOnEveryRoom(GameData& game, FuzzDialogs& dialogs, std::span<const Core> cores) {
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        RunOnRoom(game, dialogs, cores, room);
    }
}

}  // namespace fenmap::fuzz
