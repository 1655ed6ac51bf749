#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Dialogs.h"
#include "core/EditorPicture.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/CellGridPicker.h"
#include "world/AreaMovements.h"
#include "world/TruckPatterns.h"
#include "world/WorldMap.h"
#include "world/WorldMapRenderer.h"

namespace fenmap {

// The model of the Main Map Editor dialog: the overworld map painted with
// tiles and presets, its palette fields stepped, the Areas placed and their
// chopper movements edited, the trucks' starts and movement phases edited.
// Every edit goes into the image at once. The editor draws the three pictures
// the dialog shows (the map display and the two choosers), each with a
// revision that changes when it is redrawn; positions are given relative to
// those pictures. Open loads the overworld's graphics over the current Room's
// and Close (or destruction) gives the Room its own graphics back.
class MainMapEditor {
  public:
    enum Mode : int32_t {
        kModeTile = 0,
        kModePreset = 1,
        kModePalette = 2,
        kModeArea = 3,
        kModeTrucks = 4,
    };
    static constexpr int32_t kModeCount = 5;

    // The map display: the 208 x 144 map scaled by 2.25 (a map tile covers
    // 18 x 18 display pixels).
    static constexpr int32_t kDisplayWidth = 468;
    static constexpr int32_t kDisplayHeight = 324;
    static constexpr double kDisplayCell = 18.0;
    // Added to a placed Area's position before it is rounded to 8.
    static constexpr int32_t kPlacementOffset = 26;

    // The choosers: tiles 0-127 and presets 0-39.
    static constexpr int32_t kTileColumns = 16;
    static constexpr int32_t kTileRows = 8;
    static constexpr int32_t kTileChooserWidth = 258;
    static constexpr int32_t kTileChooserHeight = 130;
    static constexpr int32_t kPresetColumns = 10;
    static constexpr int32_t kPresetRows = 4;
    static constexpr int32_t kPresetChooserWidth = 252;
    static constexpr int32_t kPresetChooserHeight = 98;

    // A picture the dialog shows.
    using Picture = EditorPicture;

    // The movement slider as Movement slider update leaves it.
    struct SliderState {
        bool enabled = false;
        int32_t maximum = 0;
        int32_t position = 0;
    };

    explicit MainMapEditor(GameData& game);
    virtual ~MainMapEditor();
    MainMapEditor(const MainMapEditor&) = delete;
    MainMapEditor& operator=(const MainMapEditor&) = delete;

    // Opening: the overworld's graphics, the choosers, the map palette, the
    // free space of the movements and truck patterns, every selection 0,
    // mode 0; draws everything.
    void Open();
    // The Room's own graphics back (also done on destruction).
    void Close();
    // After an undo or redo changed the image: the free space measured again,
    // the selections kept within the records, the map drawn.
    void ShowUndone();

    // A mode radio button: enables the mode's controls (the dialog asks
    // AreaControlsEnabled and TruckControlsEnabled), updates the Area or truck
    // state and redraws the map.
    void SetMode(int32_t mode);
    bool AreaControlsEnabled() const { return mode_ == kModeArea; }
    bool TruckControlsEnabled() const { return mode_ == kModeTrucks; }

    // Left and right actions at (px, py) of the map display, and left clicks
    // on the choosers (which switch to mode 0 or 1).
    void LeftOnMap(int32_t px, int32_t py, bool moving);
    void RightOnMap(int32_t px, int32_t py, bool moving);
    void PickTile(int32_t x, int32_t y);
    void PickPreset(int32_t x, int32_t y);
    // The map cell under a point of the map display.
    static int32_t CellColumn(int32_t px) { return static_cast<int32_t>(px / kDisplayCell); }
    static int32_t CellRow(int32_t py) { return static_cast<int32_t>(py / kDisplayCell); }
    // The stored position of an Area placed at display point (px, py).
    static GameData::Point PlacementOf(int32_t px, int32_t py);

    // Area mode.
    void SelectArea(uint32_t area);
    void SelectMovement(uint32_t movement);
    // "+": on failure shows the free space message and changes nothing.
    void AddMovement(Dialogs& dialogs);
    void RemoveMovement();
    void SetChopperSprite(uint32_t value);
    void SetPathPreview(uint32_t value);
    void SetFirstDigit(uint32_t value);
    void SetSecondDigit(uint32_t value);

    // Trucks mode.
    void SelectTruck(uint32_t truck);
    void SetStartArea(uint32_t area);
    void SetPatternSet(uint32_t set);
    void SelectPhase(uint32_t phase);
    // Direction button at radio index 0-7.
    void ChooseDirection(int32_t radio);
    void AddPhase(Dialogs& dialogs);
    void RemovePhase();

    void DrawMap();
    void DrawTileChooser();
    void DrawPresetChooser();

    // What the dialog shows.
    int32_t Mode() const { return mode_; }
    const WorldMap::MapPalette& MapPalette() const { return palette_; }
    uint32_t SelectedArea() const { return selectedArea_; }
    uint32_t SelectedMovement() const { return selectedMovement_; }
    uint32_t AreaCount() const { return WorldMap(game_).AreaCount(); }
    const SliderState& MovementSlider() const { return movementSlider_; }
    uint32_t ChopperSprite() const { return movements_.ByteA(selectedMovement_) >> 4; }
    uint32_t PathPreview() const { return movements_.ByteA(selectedMovement_) & 0x0Fu; }
    uint32_t FirstDigit() const { return movements_.ByteB(selectedMovement_) >> 4; }
    uint32_t SecondDigit() const { return movements_.ByteB(selectedMovement_) & 0x0Fu; }
    uint32_t SelectedTruck() const { return selectedTruck_; }
    uint32_t SelectedPhase() const { return selectedPhase_; }
    uint32_t StartArea() const { return trucks_.StartArea(selectedTruck_); }
    uint32_t PatternSet() const { return trucks_.PatternSetOf(selectedTruck_); }
    // The "Movement phase:" slider's range ends here (the last phase).
    uint32_t PhaseMaximum() const { return trucks_.LastPhaseIndex(); }
    // The checked direction button, -1 for none.
    int32_t DirectionRadio() const { return TruckPatterns::RadioOf(trucks_.Phase(selectedPhase_)); }

    const Picture& MapPicture() const { return mapDisplay_; }
    const Picture& TileChooserPicture() const { return tileChooser_; }
    const Picture& PresetChooserPicture() const { return presetChooser_; }
    // The 208 x 144 map as last drawn, before scaling.
    const PixelSurface& MapSurface() const { return mapPicture_.surface; }
    CellGridPicker& TilePicker() { return tilePicker_; }
    CellGridPicker& PresetPicker() { return presetPicker_; }
    AreaMovements& Movements() { return movements_; }
    TruckPatterns& Trucks() { return trucks_; }
    WorldMapRenderer::Overlay CurrentOverlay() const;

  private:
    void SetUpChoosers();
    void MovementSliderUpdate();
    void ShowTruck();
    // Write into the image; true when a tile number changed.
    bool PaintTile(int32_t col, int32_t row);
    bool PaintPreset(int32_t col, int32_t row);
    void PaletteStep(int32_t button, int32_t step, int32_t col, int32_t row, bool moving);

    GameData& game_;
    bool open_ = false;
    int32_t mode_ = kModeTile;
    WorldMap::MapPalette palette_{};
    CellGridPicker tilePicker_;
    CellGridPicker presetPicker_;
    AreaMovements movements_;
    TruckPatterns trucks_;
    uint32_t selectedArea_ = 0;
    uint32_t selectedMovement_ = 0;
    SliderState movementSlider_;
    uint32_t selectedTruck_ = 0;
    uint32_t selectedPhase_ = 0;

    Picture mapDisplay_;
    Picture tileChooser_;
    Picture presetChooser_;
    // The map at 1:1, kept between redraws so that a drag allocates nothing.
    SurfaceBuffer mapPicture_;
    // The 1:1 picture the display was last scaled from: a redraw rescales
    // only the part of the display that reads pixels that differ from it.
    SurfaceBuffer scaledPicture_;
    bool displayScaled_ = false;
};

}  // namespace fenmap
