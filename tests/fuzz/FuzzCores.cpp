#include "tests/fuzz/FuzzCores.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/DoorPlacementEditor.h"
#include "content/MiscellaneousEditor.h"
#include "content/SpriteFrames.h"
#include "content/UnitPlacementEditor.h"
#include "core/CommonTools.h"
#include "core/ScrollState.h"
#include "core/SurfaceBuffer.h"
#include "core/SurfaceTools.h"
#include "core/WindowTools.h"
#include "model/DataCategory.h"
#include "model/DataManagementEditor.h"
#include "rooms/MapAllocationEditor.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapEditor.h"
#include "rooms/MapLayout.h"
#include "rooms/MapLayoutEditor.h"
#include "rooms/PaletteEditor.h"
#include "rooms/PaletteRecord.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/ScreenRenderer.h"
#include "rooms/Tile32Set.h"
#include "rooms/TileAllocationEditor.h"
#include "tests/fuzz/FuzzGame.h"
#include "world/AreaEditor.h"
#include "world/AreaMovements.h"
#include "world/MainMapEditor.h"
#include "world/TruckPatterns.h"
#include "world/WorldMap.h"
#include "world/WorldMapRenderer.h"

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
// layout question included. The cores run on the fuzz game, whose kept cell
// pictures the page draws with.
void RunMapLayout(GameData& game, FuzzDialogs& dialogs) {
    MapLayoutEditor editor(game, dialogs, FuzzGame::Get().pictures.layoutCellPictures);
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

// The Door placement page shown on the Room: every entrance and exit
// selected, their destinations written back, an entrance placed at both
// corners of the display and the view scrolled to its far end.
void RunDoorPlacement(GameData& game, FuzzDialogs&) {
    DoorPlacementEditor editor(game);
    editor.ShowRoom();
    for (uint32_t e = 0; e < DoorPlacementEditor::kSlots; ++e) {
        editor.SelectEntrance(e);
        Consume(static_cast<uint32_t>(editor.ScreenXText().size() + editor.ScreenYText().size() +
                                      editor.BlockXText().size() + editor.BlockYText().size()));
        editor.SelectExit(e);
        editor.SetTeleportEntrance(editor.TeleportEntrance());
        editor.SetTeleportRoom(editor.ExitRoom(e));
    }
    editor.PlaceEntrance(DoorPlacementEditor::kDisplayWidth - 1,
                         DoorPlacementEditor::kDisplayHeight - 1);
    editor.PlaceEntrance(0, 0);
    editor.ScrollTo(false, editor.View().MaxScrollX());
    editor.ScrollTo(true, editor.View().MaxScrollY());
    Consume(editor.NoteMousePosition(3, 4));
    editor.Redraw();
    Consume(editor.Display().revision);
}

// The Unit placement page shown on the Room with its animation running: the
// unit and VRAM lists, a unit carried to the display's border (which scrolls
// by itself on the timer's ticks) and dropped, a unit and an id added and
// removed.
void RunUnitPlacement(GameData& game, FuzzDialogs& dialogs) {
    UnitPlacementEditor editor(game);
    editor.InitPage();
    editor.ShowRoom();
    editor.SetAnimationPaused(false);
    const uint32_t units = editor.UnitCount();
    for (uint32_t i = 0; i < units && i < 64; ++i) {
        Consume(static_cast<uint32_t>(editor.UnitLine(i).size()));
    }
    const uint32_t ids = editor.VramCount();
    for (uint32_t i = 0; i < ids && i < 64; ++i) {
        Consume(static_cast<uint32_t>(editor.VramLine(i).size()));
    }
    for (uint32_t tick = 0; tick < 2; ++tick) {
        editor.Tick();
    }
    editor.SelectUnit(0);
    editor.StartMoving(0);
    editor.MouseMove(true, UnitPlacementEditor::kDisplayWidth - 2,
                     UnitPlacementEditor::kDisplayHeight - 2);
    for (uint32_t tick = 0; tick < 6; ++tick) {
        editor.Tick();
    }
    editor.LeftPress(true, UnitPlacementEditor::kDisplayWidth / 2,
                     UnitPlacementEditor::kDisplayHeight / 2);
    editor.RightPress(true, 0, 0);
    editor.SetType(editor.UnitRecord(0)[0]);
    editor.SetHasPlacement(true);
    editor.SetScreenX(1);
    editor.SetScreenY(0);
    editor.SetPixelX(255);
    editor.SetPixelY(239);
    if (editor.NewUnit(dialogs)) {
        editor.RemoveUnit();
    }
    editor.SelectVramEntry(0);
    if (editor.InsertVramEntry(dialogs)) {
        editor.SetVramId(0x7F);
        editor.DeleteVramEntry();
    }
    editor.SetNesSprites(false);
    editor.ScrollTo(false, editor.View().MaxScrollX());
    editor.ScrollTo(true, editor.View().MaxScrollY());
    editor.Tick();
    editor.DrawVramPicture();
    Consume(editor.Display().revision + editor.VramDisplay().revision);
}

// The Miscellaneous page on the Room: music, and the chamber's item and
// sprite pointer changed through each of its controls.
void RunMiscellaneous(GameData& game, FuzzDialogs&) {
    MiscellaneousEditor editor(game);
    Consume(static_cast<uint32_t>(editor.GroupCaption().size() + editor.MusicNames().size() +
                                  editor.ItemNames().size()));
    editor.SetMusic(editor.Music());
    if (!editor.IsChamber()) {
        return;
    }
    Consume(editor.Chamber() + static_cast<uint32_t>(editor.ItemSelection()) +
            editor.SpritePointer());
    editor.SetToItemAddress();
    editor.SetContainsItem(!editor.ContainsItem());
    editor.SetItemId(MiscellaneousEditor::kItemEntries - 1);
    editor.SetToItemAddress();
    editor.SetSpritePointer(editor.SpritePointer());
}

// The Tile allocation page on the Room: a slot chosen on the tile sheet, its
// selector bits toggled, the bank scroll bar at its end, a group chosen and
// a pixel painted and picked.
void RunTileAllocation(GameData& game, FuzzDialogs&) {
    TileAllocationEditor editor(game);
    editor.InitPage();
    editor.ShowRoom();
    constexpr int32_t kLast = TileAllocationEditor::kSheetDisplay - 1;
    editor.LeftOnTileSheet(kLast, kLast);
    editor.ToggleFlip();
    editor.ToggleUnused();
    const uint32_t positions = editor.ScrollPositions();
    editor.ScrollTo(positions == 0 ? 0 : static_cast<int32_t>(positions) - 1);
    editor.LeftOnBankSheet(kLast, kLast);
    editor.LeftOnColourChooser(TileAllocationEditor::kChooserWidth / 2,
                               TileAllocationEditor::kChooserHeight - 1);
    editor.LeftOnPixelEditor(TileAllocationEditor::kEditorSize - 1,
                             TileAllocationEditor::kEditorSize - 1);
    editor.RightOnPixelEditor(0, 0);
    Consume(static_cast<uint32_t>(editor.IndexText().size() + editor.BankText().size() +
                                  editor.TileNoText().size() + editor.AddressText().size()));
    Consume(editor.SourceOffset(TileAllocationEditor::kSlots - 1) + editor.ScrollPosition());
}

// The Palette page on the Room: entries chosen on the strip, set through the
// picker, the number edit, the spin buttons and "Black (0xF)", and the map
// scrolled to its far end.
void RunPalette(GameData& game, FuzzDialogs&) {
    PaletteEditor editor(game);
    editor.InitPage();
    editor.ShowRoom();
    editor.LeftOnStrip(PaletteEditor::kStripWidth - 1, PaletteEditor::kStripHeight - 1);
    editor.LeftOnPicker(PaletteEditor::kPickerWidth - 1, PaletteEditor::kPickerHeight - 1);
    editor.SetTypedNumber("1ff");
    editor.StepEntry(PaletteEditor::kBrightnessStep, 2);
    editor.StepEntry(PaletteEditor::kHueStep, 0);
    editor.SetBlack();
    editor.ScrollTo(false, editor.MapWidth());
    editor.ScrollTo(true, editor.MapHeight());
    Consume(static_cast<uint32_t>(editor.NumberText().size()) + editor.MapView().revision);
}

// Set by RunTableCommands.
bool tableCommands = true;

// The Data management page on the Room: every group's texts and sharing
// list, then every command of every group with the next Room as Room (B) and
// the pointer typed in again, boxes answered as a user who goes on would.
// The operations change the image and the handlers a great deal, so they run
// on a copy: the Room's image and module values are put back afterwards.
void RunDataManagement(GameData& game, FuzzDialogs& dialogs) {
    const std::vector<uint8_t> bytes = game.image.bytes;
    const GameModule module = game.module;
    const uint8_t room = game.currentRoom;
    {
        DataManagementEditor editor(game, dialogs);
        Consume(static_cast<uint32_t>(editor.RoomNames().size()));
        const int32_t roomB = static_cast<int32_t>((room + 1u) % std::max(game.RoomCount(), 1u));
        const auto refresh = [&] {
            for (const DataCategory& category : DataCategory::All()) {
                const DataManagementEditor::GroupTexts texts = editor.Texts(category);
                Consume(static_cast<uint32_t>(texts.pointer.size() + texts.sharing.size()));
            }
        };
        refresh();
        editor.SetDirectEditing(true);
        using Command = DataManagementEditor::Command;
        for (const DataCategory& category : DataCategory::All()) {
            for (const Command command : {Command::AllocateUniqueData, Command::CloneDataOfRoomB,
                                          Command::DeleteData, Command::SetPointerToRoomB,
                                          Command::DeleteUnusedData, Command::JoinIdenticalData}) {
                const bool wholeTable =
                    command == Command::DeleteUnusedData || command == Command::JoinIdenticalData;
                if (!wholeTable || tableCommands) {
                    editor.Run(command, category, roomB, refresh);
                }
            }
            editor.EditPointer(category, false, editor.Texts(category).pointer, refresh);
        }
    }
    game.image.bytes = bytes;
    game.module = module;
    game.currentRoom = room;
    game.ParseImage();
}

// The Area Editor on every area the scroll bar reaches: the parachute byte
// and the clear item written.
void RunAreaEditor(GameData& game, FuzzDialogs&) {
    AreaEditor editor(game);
    ScrollState bar = editor.InitialScroll();
    Consume(static_cast<uint32_t>(editor.ItemNames().size()));
    const uint32_t areas = editor.AreaCount();
    for (uint32_t step = 0; step < areas && step < 64; ++step) {
        editor.SetParachute(!editor.Parachute());
        if (editor.HasClearItem()) {
            editor.SetClearItem(static_cast<uint32_t>(editor.ClearItemSelection() + 1) %
                                AreaEditor::kItemEntries);
        }
        Consume(static_cast<uint32_t>(editor.AreaText().size()));
        editor.Scroll(WindowTools::kLineDown, 0, bar);
    }
    editor.Scroll(WindowTools::kBottom, 0, bar);
    editor.Scroll(WindowTools::kThumbTrack, static_cast<int32_t>(areas), bar);
    Consume(editor.Area());
}

// The overworld map as the world map pictures draw it: its cells, palette,
// presets and Areas, every Area's chopper movements, every truck's route,
// and the whole map rendered with both overlays.
void RunWorldMap(GameData& game, FuzzDialogs&) {
    const WorldMap map(static_cast<const GameData&>(game));
    for (int32_t row = 0; row < WorldMap::kRows; ++row) {
        for (int32_t col = 0; col < WorldMap::kColumns; ++col) {
            Consume(map.Tile(col, row) + map.PaletteField(col, row));
        }
    }
    Consume(map.ReadMapPalette()[31]);
    for (uint32_t preset = 0; preset < WorldMap::kPresetCount; ++preset) {
        Consume(map.PresetTile(preset, 3));
    }
    for (uint32_t area = 0; area < map.AreaCount(); ++area) {
        Consume(static_cast<uint32_t>(map.AreaPosition(area).x));
    }
    AreaMovements movements(game);
    movements.ComputeFreeSpace();
    for (uint32_t area = 0; area < map.AreaCount(); ++area) {
        movements.SelectArea(area);
        const uint32_t count = movements.MovementCount();
        for (uint32_t m = 0; m < count && m < 128; ++m) {
            Consume(movements.ByteA(m) ^ movements.ByteB(m));
        }
        Consume(movements.RecordLength());
    }
    TruckPatterns trucks(game);
    trucks.CreateHandler();
    trucks.ComputeFreeSpace();
    for (uint32_t truck = 0; truck < trucks.TruckCount(); ++truck) {
        Consume(static_cast<uint32_t>(trucks.Route(truck).size()));
    }
    SurfaceBuffer surface;
    WorldMapRenderer::RenderWorldMap(game, surface, true, true);
}

// The Main Map Editor opened over the Room: every mode shown, the map
// painted in each, an Area's movements and a truck's phases edited, an undo
// shown and the dialog closed.
void RunMainMapEditor(GameData& game, FuzzDialogs& dialogs) {
    MainMapEditor editor(game);
    editor.Open();
    constexpr int32_t kRight = MainMapEditor::kDisplayWidth - 1;
    constexpr int32_t kBottom = MainMapEditor::kDisplayHeight - 1;
    editor.PickTile(MainMapEditor::kTileChooserWidth - 1, MainMapEditor::kTileChooserHeight - 1);
    editor.LeftOnMap(kRight, kBottom, false);
    editor.PickPreset(MainMapEditor::kPresetChooserWidth - 1,
                      MainMapEditor::kPresetChooserHeight - 1);
    editor.LeftOnMap(kRight, kBottom, false);
    editor.SetMode(MainMapEditor::kModePalette);
    editor.LeftOnMap(0, 0, false);
    editor.RightOnMap(kRight, kBottom, true);
    editor.SetMode(MainMapEditor::kModeArea);
    const uint32_t areas = editor.AreaCount();
    editor.SelectArea(areas == 0 ? 0 : areas - 1);
    editor.LeftOnMap(kRight, kBottom, false);
    editor.AddMovement(dialogs);
    editor.SelectMovement(editor.Movements().MovementCount());
    editor.SetChopperSprite(15);
    editor.SetPathPreview(14);
    editor.SetFirstDigit(9);
    editor.SetSecondDigit(9);
    editor.RemoveMovement();
    editor.SetMode(MainMapEditor::kModeTrucks);
    const uint32_t trucks = editor.Trucks().TruckCount();
    editor.SelectTruck(trucks == 0 ? 0 : trucks - 1);
    editor.SetStartArea(15);
    editor.SetPatternSet(15);
    editor.SelectPhase(editor.PhaseMaximum());
    editor.ChooseDirection(7);
    editor.AddPhase(dialogs);
    editor.RemovePhase();
    editor.LeftOnMap(kRight / 2, kBottom / 2, false);
    game.image.BeginEdit("Paint");
    game.image.Undo();
    editor.ShowUndone();
    Consume(editor.MapPicture().revision + editor.SelectedPhase());
    editor.Close();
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
    {"door_placement", RunDoorPlacement},
    {"unit_placement", RunUnitPlacement},
    {"miscellaneous", RunMiscellaneous},
    {"tile_allocation", RunTileAllocation},
    {"palette", RunPalette},
    {"data_management", RunDataManagement},
    {"area_editor", RunAreaEditor},
    {"world_map", RunWorldMap},
    {"main_map_editor", RunMainMapEditor},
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

void ListCoresWhenAsked(int argc, char** argv, std::span<const Core> cores) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == kListCoresArgument) {
            for (const Core& core : cores) {
                std::printf("%.*s\n", static_cast<int>(core.name.size()), core.name.data());
            }
            std::exit(0);
        }
    }
}

void RunTableCommands(bool run) {
    tableCommands = run;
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
