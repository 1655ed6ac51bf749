/*
 * Holds the editing state of the overworld map and turns pointer and control actions into writes
 * to the game image. Open loads the graphics and sets up the pickers, palette and handlers before
 * the first drawing; Close undoes the graphics change. A typical action names the edit, writes
 * through WorldMap, AreaMovements or TruckPatterns, corrects the selections and then calls
 * DrawMap. DrawMap renders the map at 1:1 with an overlay that depends on the mode, and rescales
 * only what changed. The selections kept here have to match the current entries of the two
 * handlers, so code that changes one also changes the other.
 */
#include "world/MainMapEditor.h"

#include <algorithm>
#include <string>

#include "core/Resampler.h"
#include "core/SurfaceTools.h"

namespace fenmap {

namespace {

constexpr const char* kMovementEditName = "Change movement";

void ShowPlainMessage(Dialogs& dialogs, std::string_view text) {
    dialogs.ShowMessage(
        {Dialogs::kDefaultCaption, std::string(text), BoxIcon::None, BoxButtons::Ok});
}

// The upper bounds are exclusive: px 467 lies in column 25, while 468 would give column 26, one
// past the display's 26 columns. A drag can leave the picture, so both map actions check this
// first.
bool InDisplay(int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < MainMapEditor::kDisplayWidth &&
           py < MainMapEditor::kDisplayHeight;
}

}  // namespace

MainMapEditor::MainMapEditor(GameData& game) : game_(game), movements_(game), trucks_(game) {
    CommonTools::CreateSurfaceBuffer(mapPicture_, WorldMap::kPictureHeight,
                                     WorldMap::kPictureWidth);
    CommonTools::CreateSurfaceBuffer(mapDisplay_.image, kDisplayHeight, kDisplayWidth);
    // Has the same size as mapPicture_, so DrawMap can compare the two pictures at equal offsets.
    CommonTools::CreateSurfaceBuffer(scaledPicture_, WorldMap::kPictureHeight,
                                     WorldMap::kPictureWidth);
}

MainMapEditor::~MainMapEditor() {
    Close();
}

void MainMapEditor::Open() {
    // The graphics come first, since the map and both choosers are drawn from them further down.
    WorldMap::LoadOverworldGraphics(game_);
    open_ = true;
    SetUpChoosers();
    palette_ = WorldMap(game_).ReadMapPalette();
    movements_.ComputeFreeSpace();
    trucks_.CreateHandler();
    selectedArea_ = 0;
    selectedMovement_ = 0;
    selectedTruck_ = 0;
    selectedPhase_ = 0;
    movements_.SelectArea(0);
    trucks_.SelectPatternSet(trucks_.PatternSetOf(0));
    mode_ = kModeTile;
    // This call draws the map, so the palette, the handlers and the selections all have to be set
    // by now.
    SetMode(kModeTile);
    DrawTileChooser();
    DrawPresetChooser();
}

void MainMapEditor::ShowUndone() {
    // The free space follows the data again, and the selections stay within
    // what the records now hold.
    movements_.ComputeFreeSpace();
    movements_.SelectArea(selectedArea_);
    const uint32_t movements = movements_.MovementCount();
    // With movement 3 selected and two left after the undo, this gives 1; an empty record gives 0
    // instead of wrapping below it.
    selectedMovement_ = std::min(selectedMovement_, movements > 0 ? movements - 1 : 0);
    trucks_.ComputeFreeSpace();
    // The undo may have changed which pattern set the truck uses, so the set is looked up again.
    trucks_.SelectPatternSet(trucks_.PatternSetOf(selectedTruck_));
    // MovementSliderUpdate puts the thumb back to 0, so its position is saved and then restored
    // within the new range.
    const int32_t thumb = movementSlider_.position;
    MovementSliderUpdate();
    movementSlider_.position = std::min(thumb, movementSlider_.maximum);
    ShowTruck();
    DrawMap();
}

void MainMapEditor::Close() {
    // Lets the destructor follow an explicit Close without restoring the Room's graphics a second
    // time.
    if (!open_) {
        return;
    }
    open_ = false;
    WorldMap::RestoreRoomGraphics(game_);
}

void MainMapEditor::SetUpChoosers() {
    tilePicker_.SetCells(kTileColumns, kTileRows, WorldMap::kTileSize, WorldMap::kTileSize);
    tilePicker_.SetPictureSize(kTileChooserWidth, kTileChooserHeight);
    tilePicker_.SetGaps(2, 2);
    presetPicker_.SetCells(kPresetColumns, kPresetRows, 2 * WorldMap::kTileSize,
                           2 * WorldMap::kTileSize);
    presetPicker_.SetPictureSize(kPresetChooserWidth, kPresetChooserHeight);
    presetPicker_.SetGaps(2, 2);
    for (CellGridPicker* picker : {&tilePicker_, &presetPicker_}) {
        picker->TurnOnOptions();
        picker->SetFrameHighlight(true);
        // Both pickers start on cell 0, so there is something to paint with before the user picks.
        picker->SelectIndex(0);
    }
}

void MainMapEditor::SetMode(int32_t mode) {
    // An unknown mode is ignored and the current one stays.
    if (mode < 0 || mode >= kModeCount) {
        return;
    }
    mode_ = mode;
    if (mode_ == kModeArea) {
        MovementSliderUpdate();
    } else if (mode_ == kModeTrucks) {
        ShowTruck();
    }
    DrawMap();
}

WorldMapRenderer::Overlay MainMapEditor::CurrentOverlay() const {
    WorldMapRenderer::Overlay overlay;
    overlay.areas = mode_ == kModeArea;
    overlay.selectedArea = selectedArea_;
    overlay.selectedMovement = selectedMovement_;
    overlay.trucks = mode_ == kModeTrucks;
    // The overlay points into this editor, so it must not outlive it.
    overlay.truckPatterns = &trucks_;
    overlay.selectedTruck = selectedTruck_;
    overlay.selectedPhase = selectedPhase_;
    return overlay;
}

void MainMapEditor::DrawMap() {
    PixelSurface& picture = mapPicture_.surface;
    WorldMapRenderer::DrawWorldMap(game_, picture, palette_, CurrentOverlay());
    // Drawing the whole map at 1:1 is cheap; scaling it is not. The display
    // is scaled again only where it reads pixels that changed since it was
    // last scaled, which gives the same pixels as scaling all of it.
    PixelSurface& scaled = scaledPicture_.surface;
    if (!displayScaled_) {
        Resampler::ResizeImage(mapDisplay_.image.surface, picture);
        std::copy_n(picture.pixels, static_cast<size_t>(picture.width) * picture.height,
                    scaled.pixels);
        displayScaled_ = true;
    } else {
        // Starts as an inverted rectangle, with left and top at their maximum and right and bottom
        // at 0, so the first differing row sets all four sides. If row 10 differs in columns 8-15
        // and row 11 in 12-19, the result is left 8, right 20, top 10, bottom 12.
        Resampler::Area changed{picture.width, picture.height, 0, 0};
        for (int32_t y = 0; y < picture.height; ++y) {
            const uint32_t* now = picture.pixels + static_cast<size_t>(y) * picture.width;
            const uint32_t* before = scaled.pixels + static_cast<size_t>(y) * picture.width;
            // Skipping equal rows also makes the two searches below end: a row that gets past here
            // has at least one differing pixel to stop them.
            if (std::equal(now, now + picture.width, before)) {
                continue;
            }
            int32_t left = 0;
            while (now[left] == before[left]) {
                ++left;
            }
            int32_t right = picture.width;
            while (now[right - 1] == before[right - 1]) {
                --right;
            }
            changed.left = std::min(changed.left, left);
            changed.right = std::max(changed.right, right);
            changed.top = std::min(changed.top, y);
            // Rows are visited from top to bottom, so the last changed row sets the exclusive
            // lower edge without a comparison.
            changed.bottom = y + 1;
            // Brings the kept picture up to date. Without this the next redraw would compare
            // against old pixels and find the same change again.
            std::copy(now + left, now + right,
                      scaled.pixels + static_cast<size_t>(y) * picture.width + left);
        }
        if (!changed.Empty()) {
            // Turns the changed rectangle of the 1:1 map into the display rectangle whose pixels
            // are computed from it.
            const Resampler::Area reached = Resampler::ResizedArea(
                kDisplayWidth, kDisplayHeight, picture.width, picture.height, changed);
            Resampler::ResizeImagePart(mapDisplay_.image.surface, picture, reached);
        }
    }
    mapDisplay_.present = true;
    // Rises at every redraw, even when no pixel differed.
    ++mapDisplay_.revision;
}

void MainMapEditor::DrawTileChooser() {
    const uint32_t* colours = game_.resources.colours.NeutralTilePalette.data();
    tilePicker_.Draw([&](const CellGridPicker::DrawRequest& request) {
        // The request with finalMark draws no cell; it copies the finished surface into the
        // picture and raises its revision.
        if (request.finalMark) {
            CommonTools::CopySurface(tileChooser_.image.surface, tileChooser_.image.buffer,
                                     *request.surface);
            tileChooser_.present = true;
            ++tileChooser_.revision;
            return;
        }
        // Takes y before x, unlike DrawPreset below.
        game_.DrawBackgroundTile(*request.surface, request.y, request.x,
                                 static_cast<uint32_t>(request.cellIndex), colours);
    });
}

void MainMapEditor::DrawPresetChooser() {
    const uint32_t* colours = game_.resources.colours.NeutralTilePalette.data();
    presetPicker_.Draw([&](const CellGridPicker::DrawRequest& request) {
        if (request.finalMark) {
            CommonTools::CopySurface(presetChooser_.image.surface, presetChooser_.image.buffer,
                                     *request.surface);
            presetChooser_.present = true;
            ++presetChooser_.revision;
            return;
        }
        WorldMapRenderer::DrawPreset(game_, *request.surface,
                                     static_cast<uint32_t>(request.cellIndex), request.x, request.y,
                                     colours);
    });
}

// Scales a display point back to map pixels, adds the offset and rounds down to a multiple of 8.
// The point (234, 162) gives 104 + 26 = 130, stored as 128, and 72 + 26 = 98, stored as 96. The
// largest point inside the display, (467, 323), gives (232, 168), so both values fit the byte they
// are cast to.
GameData::Point MainMapEditor::PlacementOf(int32_t px, int32_t py) {
    const auto x =
        static_cast<int32_t>(px / static_cast<double>(kDisplayWidth) * WorldMap::kPictureWidth) +
        kPlacementOffset;
    const auto y =
        static_cast<int32_t>(py / static_cast<double>(kDisplayHeight) * WorldMap::kPictureHeight) +
        kPlacementOffset;
    return {x & ~7, y & ~7};
}

bool MainMapEditor::PaintTile(int32_t col, int32_t row) {
    WorldMap map(game_);
    const auto tile = static_cast<uint8_t>(tilePicker_.SelectedIndex());
    // Compared before the write, since afterwards the two would be equal.
    const bool changed = map.Tile(col, row) != tile;
    game_.image.NameEdit("Paint tile");
    map.SetTile(col, row, tile);
    return changed;
}

bool MainMapEditor::PaintPreset(int32_t col, int32_t row) {
    WorldMap map(game_);
    const auto preset = static_cast<uint32_t>(presetPicker_.SelectedIndex());
    bool changed = false;
    game_.image.NameEdit("Paint preset");
    auto paint = [&](int32_t c, int32_t r, uint32_t k) {
        const uint8_t tile = map.PresetTile(preset, k);
        changed |= map.Tile(c, r) != tile;
        map.SetTile(c, r, tile);
    };
    // A preset's tiles run down the columns: 0 top left, 1 bottom left, 2 top right, 3 bottom
    // right. At the right or bottom edge of the map the tiles that would fall outside are left
    // out.
    paint(col, row, 0);
    if (col + 1 < WorldMap::kColumns) {
        paint(col + 1, row, 2);
    }
    if (row + 1 < WorldMap::kRows) {
        paint(col, row + 1, 1);
        if (col + 1 < WorldMap::kColumns) {
            paint(col + 1, row + 1, 3);
        }
    }
    return changed;
}

void MainMapEditor::PaletteStep(int32_t button, int32_t step, int32_t col, int32_t row,
                                bool moving) {
    // The quadrants are shifted by one cell against even pairs: column 0 gives 0, columns 1 and 2
    // give 2, columns 3 and 4 give 4. Rows work the same way.
    const GameData::Point quadrant{(col + 1) & ~1, (row + 1) & ~1};
    GameData::Point& last = game_.lastPaletteQuadrant[static_cast<size_t>(button)];
    // During a drag each quadrant entered is stepped once, however many moves happen inside it. A
    // fresh press always steps, even on the quadrant used last. Each button remembers its own
    // quadrant.
    if (moving && quadrant.x == last.x && quadrant.y == last.y) {
        return;
    }
    last = quadrant;
    game_.image.NameEdit("Change palette");
    WorldMap map(game_);
    // The mask wraps the two-bit field both ways: 3 + 1 gives 0, and 0 - 1 wraps in unsigned
    // arithmetic to a value whose low two bits are 3.
    map.SetPaletteField(col, row, (map.PaletteField(col, row) + static_cast<uint32_t>(step)) & 3u);
    DrawMap();
}

void MainMapEditor::LeftOnMap(int32_t px, int32_t py, bool moving) {
    if (!InDisplay(px, py)) {
        return;
    }
    const int32_t col = CellColumn(px);
    const int32_t row = CellRow(py);
    switch (mode_) {
        // A drag repeats the action at every mouse move, mostly within the
        // same cell: the map is drawn again only when it changed.
        case kModeTile:
            if (PaintTile(col, row)) {
                DrawMap();
            }
            break;
        case kModePreset:
            if (PaintPreset(col, row)) {
                DrawMap();
            }
            break;
        case kModePalette:
            PaletteStep(0, 1, col, row, moving);
            break;
        case kModeArea: {
            const GameData::Point at = PlacementOf(px, py);
            game_.image.NameEdit("Place area");
            WorldMap(game_).SetAreaPosition(selectedArea_, static_cast<uint8_t>(at.x),
                                            static_cast<uint8_t>(at.y));
            DrawMap();
            break;
        }
        default:
            break;
    }
}

// In tile mode this picks up the tile under the pointer for painting; in palette mode it steps the
// field backwards. The other modes ignore it.
void MainMapEditor::RightOnMap(int32_t px, int32_t py, bool moving) {
    if (!InDisplay(px, py)) {
        return;
    }
    const int32_t col = CellColumn(px);
    const int32_t row = CellRow(py);
    if (mode_ == kModeTile) {
        // Tiles of 128 and more select a cell below the eight rows shown.
        tilePicker_.SelectIndex(WorldMap(game_).Tile(col, row));
        DrawTileChooser();
    } else if (mode_ == kModePalette) {
        PaletteStep(1, -1, col, row, moving);
    }
}

void MainMapEditor::PickTile(int32_t x, int32_t y) {
    tilePicker_.Pick(x, y);
    DrawTileChooser();
    SetMode(kModeTile);
}

void MainMapEditor::PickPreset(int32_t x, int32_t y) {
    presetPicker_.Pick(x, y);
    DrawPresetChooser();
    SetMode(kModePreset);
}

void MainMapEditor::MovementSliderUpdate() {
    const uint32_t n = movements_.MovementCount();
    // Three movements give an enabled slider from 0 to 2; none or one gives a disabled slider at
    // 0. Testing n > 1 first keeps n - 1 from wrapping for an empty record.
    movementSlider_.enabled = n > 1;
    movementSlider_.maximum = n > 1 ? static_cast<int32_t>(n - 1) : 0;
    movementSlider_.position = 0;
}

void MainMapEditor::SelectArea(uint32_t area) {
    selectedArea_ = std::min(area, AreaCount() - 1);
    // The new Area may have fewer movements, so the selection starts again at its first one.
    selectedMovement_ = 0;
    movements_.SelectArea(selectedArea_);
    MovementSliderUpdate();
    DrawMap();
}

// Takes the number as it is, so the caller has to keep it within the slider's maximum.
void MainMapEditor::SelectMovement(uint32_t movement) {
    selectedMovement_ = movement;
    movementSlider_.position = static_cast<int32_t>(movement);
    DrawMap();
}

void MainMapEditor::AddMovement(Dialogs& dialogs) {
    game_.image.NameEdit("Add movement");
    if (movements_.AddMovement(selectedMovement_) != PointerArrayHandler::kDone) {
        ShowPlainMessage(dialogs, AreaMovements::kNoSpaceText);
    }
    DrawMap();
    MovementSliderUpdate();
}

void MainMapEditor::RemoveMovement() {
    game_.image.NameEdit("Remove movement");
    // Refused when the record is down to its last movement; the selection and the slider then stay
    // as they were.
    if (!movements_.RemoveMovement(selectedMovement_)) {
        return;
    }
    selectedMovement_ = 0;
    MovementSliderUpdate();
    DrawMap();
}

void MainMapEditor::SetChopperSprite(uint32_t value) {
    game_.image.NameEdit(kMovementEditName);
    movements_.SetChopperSprite(selectedMovement_, value);
    DrawMap();
}

void MainMapEditor::SetPathPreview(uint32_t value) {
    game_.image.NameEdit(kMovementEditName);
    movements_.SetPathPreview(selectedMovement_, value);
    DrawMap();
}

void MainMapEditor::SetFirstDigit(uint32_t value) {
    game_.image.NameEdit(kMovementEditName);
    movements_.SetFirstDigit(selectedMovement_, value);
}

void MainMapEditor::SetSecondDigit(uint32_t value) {
    game_.image.NameEdit(kMovementEditName);
    movements_.SetSecondDigit(selectedMovement_, value);
}

void MainMapEditor::ShowTruck() {
    const auto set = static_cast<int32_t>(PatternSet());
    // A phase number means nothing in another pattern set, so a change of set goes back to phase
    // 0. The last set shown is kept in the game data, not in this editor.
    if (set != game_.lastPatternSet) {
        selectedPhase_ = 0;
        game_.lastPatternSet = set;
    }
    // The slider cannot stand past the last phase, nor past the 256 bytes
    // an 8-bit offset reaches.
    selectedPhase_ =
        std::min({selectedPhase_, trucks_.LastPhaseIndex(), TruckPatterns::kMaxPhases - 1});
}

void MainMapEditor::SelectTruck(uint32_t truck) {
    // Without trucks, the count minus 1 below would wrap to a huge number and limit nothing.
    if (trucks_.TruckCount() == 0) {
        return;
    }
    selectedTruck_ = std::min(truck, trucks_.TruckCount() - 1);
    trucks_.SelectPatternSet(trucks_.PatternSetOf(selectedTruck_));
    ShowTruck();
    DrawMap();
}

void MainMapEditor::SetStartArea(uint32_t area) {
    game_.image.NameEdit("Change starting area");
    trucks_.SetStartArea(selectedTruck_, area);
    DrawMap();
    ShowTruck();
}

void MainMapEditor::SetPatternSet(uint32_t set) {
    game_.image.NameEdit("Change pattern set");
    trucks_.SetPatternSet(selectedTruck_, set);
    ShowTruck();
    DrawMap();
}

void MainMapEditor::SelectPhase(uint32_t phase) {
    selectedPhase_ = phase;
    // Also brings a phase number that is too large back into range, so it has to run before the
    // map is drawn.
    ShowTruck();
    DrawMap();
}

void MainMapEditor::ChooseDirection(int32_t radio) {
    // Also covers -1, the value DirectionRadio gives when no button is checked.
    if (radio < 0 || radio >= static_cast<int32_t>(TruckPatterns::kDirectionOfRadio.size())) {
        return;
    }
    game_.image.NameEdit("Change direction");
    trucks_.SetDirection(selectedPhase_,
                         TruckPatterns::kDirectionOfRadio[static_cast<size_t>(radio)]);
    ShowTruck();
    DrawMap();
}

void MainMapEditor::AddPhase(Dialogs& dialogs) {
    game_.image.NameEdit("Add phase");
    if (trucks_.AddPhase(selectedPhase_) != BytePointerArrayHandler::kDone) {
        ShowPlainMessage(dialogs, TruckPatterns::kNoSpaceText);
        return;
    }
    ShowTruck();
    DrawMap();
}

void MainMapEditor::RemovePhase() {
    game_.image.NameEdit("Remove phase");
    // The pattern code answers with the phase to select after the removal, and ShowTruck then
    // limits it to what the set still holds.
    selectedPhase_ = trucks_.RemovePhase(selectedPhase_);
    ShowTruck();
    DrawMap();
}

}  // namespace fenmap
