/*
 * Keeps three grids from which the user picks the tile, sub-palette or physics value to paint
 * with. SetUp has to lay them out before they are drawn or picked from. After that Pick (from a
 * chooser) or Copy (from the map) sets a selection, and Painted puts the part the edit mode names
 * into a tile value. The sub-palette and physics painted along with a tile in combined mode are
 * held in this class, apart from the selections of their own two choosers.
 */
#include "rooms/MapChoosers.h"

#include "core/SurfaceTools.h"
#include "rooms/MapDrawingState.h"
#include "rooms/PaletteRecord.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

// Both arguments are held by reference, so they must outlive this object, and later changes to the
// first-seen table take effect at the next Draw or Pick.
MapChoosers::MapChoosers(const GameData& game, const FirstSeenTable& firstSeen)
    : game_(game), firstSeen_(firstSeen) {}

void MapChoosers::SetUp() {
    constexpr int32_t kTileSize = MapDrawingState::kTileSize;
    CellGridPicker& tiles = pickers_[MapEditMode::kTileChooser];
    tiles.SetCells(8, 8, kTileSize, kTileSize);
    tiles.SetPictureSize(kTileChooserSize, kTileChooserSize);
    tiles.SetGaps(2, 2);
    CellGridPicker& palettes = pickers_[MapEditMode::kPaletteChooser];
    // One cell is a row of four 64-pixel squares, 256 pixels in all, the full width of the
    // picture. A click on one of the four colours therefore selects the whole sub-palette.
    palettes.SetCells(1, 4, 4 * kPaletteSquare, kPaletteSquare);
    palettes.SetPictureSize(kPaletteChooserWidth, kPaletteChooserHeight);
    palettes.SetGaps(6, 6);
    CellGridPicker& physics = pickers_[MapEditMode::kPhysicsChooser];
    // The first icon's size sets the cell size for the whole grid, so the icons have to be loaded
    // before SetUp runs.
    const PixelSurface& icon = game_.resources.bitmaps.PhysicsIcons[0].surface;
    physics.SetCells(2, 8, icon.width, icon.height);
    physics.SetPictureSize(kPhysicsChooserWidth, kPhysicsChooserHeight);
    physics.SetGaps(2, 2);
    for (CellGridPicker& picker : pickers_) {
        picker.TurnOnOptions();
        picker.SetFrameHighlight(false);
    }
}

void MapChoosers::RemovePictures() {
    for (EditorPicture& picture : pictures_) {
        picture.Remove();
    }
}

// The picker calls the lambda with a surface and a cell to draw on it. The request with finalMark
// set carries no cell: it hands over the finished surface, which is copied into the stored picture
// and counted as a new revision.
void MapChoosers::Draw(Chooser chooser, int32_t mode) {
    const auto subPalettes = MapDrawingState::SubPaletteColours(game_);
    const PaletteRecord palette(game_);
    const bool combined = mode == MapEditMode::kModeCombined;
    EditorPicture& target = pictures_[chooser];
    auto draw = [&](const CellGridPicker::DrawRequest& request) {
        PixelSurface& surface = *request.surface;
        if (request.finalMark) {
            CommonTools::CopySurface(target.image.surface, target.image.buffer, surface);
            target.present = true;
            ++target.revision;
            return;
        }
        const int32_t cell = request.cellIndex;
        switch (chooser) {
            case MapEditMode::kTileChooser: {
                // A metatile's number is four times its cell index: cell 5 is tile 20, and the
                // last cell, 63, is tile 252, which still fits a byte.
                const uint8_t tile = static_cast<uint8_t>(4 * cell);
                // In combined mode a tile appears in the sub-palette that picking it would bring
                // along; the other modes use neutral colours. The masks keep both indexes inside
                // their tables.
                const std::array<uint32_t, 4>& colours =
                    combined ? subPalettes[firstSeen_.entries[cell & 63].palette & 3]
                             : game_.resources.colours.NeutralTilePalette;
                ScreenRenderer::DrawMetatile(game_, surface, request.y, request.x, tile, colours);
                break;
            }
            case MapEditMode::kPaletteChooser:
                for (int32_t i = 0; i < 4; ++i) {
                    // Cell 2 shows colours 8 to 11 of the palette record, side by side.
                    GameData::Fill(surface, request.y, request.x + kPaletteSquare * i,
                                   kPaletteSquare, kPaletteSquare,
                                   palette.Colour(static_cast<uint32_t>(4 * cell + i)));
                }
                break;
            case MapEditMode::kPhysicsChooser:
                GameData::CopyPicture(surface,
                                      game_.resources.bitmaps.PhysicsIcons[cell & 15].surface,
                                      request.y, request.x);
                break;
        }
    };
    pickers_[chooser].Draw(draw, this);
}

void MapChoosers::Pick(int32_t mode, int32_t x, int32_t y) {
    const Chooser chooser = MapEditMode::ChooserOf(mode);
    CellGridPicker& picker = pickers_[chooser];
    picker.Pick(x, y);
    if (chooser == MapEditMode::kTileChooser) {
        // Must follow picker.Pick, which sets the index read here. It also runs in the
        // graphics-only mode, where Painted ignores the two values.
        const FirstSeenTable::Entry& entry = firstSeen_.entries[picker.SelectedIndex() & 63];
        selectedPalette_ = entry.palette;
        selectedPhysics_ = entry.physics;
    }
}

// Works on its own copy of value, so the parts the mode does not name come back as they were
// passed in. A mode outside the four returns value unchanged.
TSA MapChoosers::Painted(int32_t mode, TSA value) const {
    switch (mode) {
        case MapEditMode::kModeCombined:
            value.tile =
                static_cast<uint8_t>(4 * pickers_[MapEditMode::kTileChooser].SelectedIndex());
            value.palette = selectedPalette_;
            value.physics = selectedPhysics_;
            break;
        case MapEditMode::kModeGfxOnly:
            value.tile =
                static_cast<uint8_t>(4 * pickers_[MapEditMode::kTileChooser].SelectedIndex());
            break;
        case MapEditMode::kModePalette:
            value.palette =
                static_cast<uint8_t>(pickers_[MapEditMode::kPaletteChooser].SelectedIndex());
            break;
        case MapEditMode::kModePhysics:
            value.physics =
                static_cast<uint8_t>(pickers_[MapEditMode::kPhysicsChooser].SelectedIndex());
            break;
    }
    return value;
}

// The reverse of Painted: tile 20 selects cell 5, which Painted turns back into 20. In combined
// mode the palette and physics come from the clicked tile itself and not, as in Pick, from the
// first-seen table.
void MapChoosers::Copy(int32_t mode, const TSA& value) {
    switch (mode) {
        case MapEditMode::kModeCombined:
            pickers_[MapEditMode::kTileChooser].SelectIndex(value.tile >> 2);
            selectedPalette_ = value.palette;
            selectedPhysics_ = value.physics;
            break;
        case MapEditMode::kModeGfxOnly:
            // The remembered palette and physics stay as they are, so a later switch to combined
            // mode still paints with the earlier ones.
            pickers_[MapEditMode::kTileChooser].SelectIndex(value.tile >> 2);
            break;
        case MapEditMode::kModePalette:
            pickers_[MapEditMode::kPaletteChooser].SelectIndex(value.palette);
            break;
        case MapEditMode::kModePhysics:
            pickers_[MapEditMode::kPhysicsChooser].SelectIndex(value.physics);
            break;
    }
}

}  // namespace fenmap
