/*
 * Paints the current Room's map on an in-memory view, works out the Tile32 blocks that view needs,
 * and draws map, blocks and choosers into surfaces. ShowRoom has to build view_ first: clicks on
 * the map or a chooser return at once while view_.valid is false. A left click on the map runs
 * from Locate through ChangeTile into view_, then through RedrawMapTile, a fresh conversion into
 * conversion_ and UpdateTile32Picture. The values it paints come from pickers_ plus
 * selectedPalette_ and selectedPhysics_, which chooser clicks and right clicks both set. Strokes
 * keep old and new tile values for undo on the view, and the converted map reaches game_ in
 * ConvertAndWrite or ConfirmMapConversion.
 */
#include "rooms/MapEditor.h"

#include <algorithm>

#include "content/SpriteFrames.h"
#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapAllocationList.h"
#include "rooms/PaletteRecord.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

namespace {

// Makes surfaceBuffer height x width unless it already is.
void EnsureSurface(SurfaceBuffer& surfaceBuffer, int32_t height, int32_t width) {
    const PixelSurface& surface = surfaceBuffer.surface;
    // A surface of the right size is kept with its pixels, which the partial redraws build on.
    // Height comes before width in both calls.
    if (surface.pixels == nullptr || surface.width != width || surface.height != height) {
        CommonTools::CreateSurfaceBuffer(surfaceBuffer, height, width);
    }
}

// Display pixels to visible-map pixels along one axis: the ratio visible /
// display is taken in single precision, as is the product.
int32_t ToVisible(int32_t d, int32_t visible, int32_t display, int32_t offset) {
    // With visible 320, display 448 and offset 16, d = 100 gives 71.4 + 16 = 87.4, cut to 87. The
    // cast cuts towards zero, so a result between -1 and 0 becomes 0 and counts as inside.
    const float ratio = static_cast<float>(visible) / static_cast<float>(display);
    return static_cast<int32_t>(static_cast<float>(d) * ratio + static_cast<float>(offset));
}

}  // namespace

MapEditor::ModeTexts MapEditor::TextsOf(int32_t mode) {
    switch (mode) {
        case kModeCombined:
            return {"Left button : Select Tile with associated Palette and Physics.",
                    "Left button : Modify Tile, Palette and Physics with selected TSA.",
                    "Right button : Copy Tile."};
        case kModeGfxOnly:
            return {"Left button : Select Tile.", "Left button : Modify Tile.",
                    "Right button : Copy Tile."};
        case kModePalette:
            return {"Left button : Select Palette.", "Left button : Modify Palette.",
                    "Right button : Copy Palette."};
        case kModePhysics:
            return {"Left button : Select Physics property.",
                    "Left button : Modify Physics property.",
                    "Right button : Copy Physics property."};
        default:
            return {};
    }
}

// Both tile modes share one chooser, so the tile picked in one is still selected after switching
// to the other.
MapEditor::Chooser MapEditor::ChooserOf(int32_t mode) {
    switch (mode) {
        case kModePalette:
            return kPaletteChooser;
        case kModePhysics:
            return kPhysicsChooser;
        default:
            return kTileChooser;
    }
}

MapEditor::MapEditor(GameData& game) : game_(game) {
    // A new page shows the hero where the last page left it.
    if (game_.lastHeroPosition.x >= 0 && game_.lastHeroPosition.y >= 0) {
        // game_ keeps the bare pointer position and the offset is added on use: a stored (100, 50)
        // puts the hero at (106, 56). A negative coordinate means that no position has been
        // stored.
        heroPosition_ = {game_.lastHeroPosition.x + kHeroOffset,
                         game_.lastHeroPosition.y + kHeroOffset};
    }
}

void MapEditor::InitPage() {
    mode_ = kModeCombined;
    heroShown_ = false;
}

int32_t MapEditor::MapWidth() const {
    return static_cast<int32_t>(view_.columns) * kScreenWidth;
}

int32_t MapEditor::MapHeight() const {
    return static_cast<int32_t>(view_.rows) * kScreenHeight;
}

// The image surface stays allocated for the next drawing. The revision has to move as well, or the
// page would not notice that the picture went away.
void MapEditor::RemovePicture(Picture& picture) {
    picture.present = false;
    ++picture.revision;
}

void MapEditor::ShowNoLayoutMessage(Dialogs& dialogs) {
    dialogs.ShowMessage(
        {Dialogs::kDefaultCaption, std::string(kNoLayoutText), BoxIcon::None, BoxButtons::Ok});
}

bool MapEditor::ShowRoom() {
    // Strokes name screens by their index in the view, so they must go before BuildRoomMapView
    // replaces it; undoing one afterwards would write old values into another Room's tiles.
    editMark_ = false;
    ForgetStrokes();
    RoomMapConverter::BuildRoomMapView(game_, view_, &firstSeen_);
    if (!view_.valid) {
        for (Picture& picture : choosers_) {
            RemovePicture(picture);
        }
        RemovePicture(mapDisplay_);
        RemovePicture(tile32Display_);
        // The previous Room's count, sharing Rooms and scroll position go;
        // the editing status keeps the result of the last click on the map.
        conversion_.Clear();
        countText_.clear();
        sharingNames_.clear();
        scrollX_ = scrollY_ = 0;
        visibleWidth_ = visibleHeight_ = 0;
        return false;
    }
    // The editing status is left alone: it shows the last click's result.
    Recount();
    SetUpChoosers();
    scrollX_ = scrollY_ = 0;
    // A Room one screen wide and two high measures 256 x 480, so 256 x 320 of it is visible.
    // Scroll and sizes must be set before UpdateMode, because DrawMap sizes its surface from them
    // and DrawingKey stores them.
    visibleWidth_ = std::min(MapWidth(), kViewLimit);
    visibleHeight_ = std::min(MapHeight(), kViewLimit);
    UpdateMode();
    sharingNames_.clear();
    for (uint8_t room : view_.sharingRooms) {
        sharingNames_.push_back(game_.resources.names.RoomName(room));
    }
    return true;
}

// The cell counts match the index masks used elsewhere: 8 by 8 gives 64 tiles (& 63), and 2 by 8
// gives 16 physics icons (& 15). The physics cells take their size from icon 0, so the icons are
// expected to share one size.
void MapEditor::SetUpChoosers() {
    CellGridPicker& tiles = pickers_[kTileChooser];
    tiles.SetCells(8, 8, kTileSize, kTileSize);
    tiles.SetPictureSize(kTileChooserSize, kTileChooserSize);
    tiles.SetGaps(2, 2);
    CellGridPicker& palettes = pickers_[kPaletteChooser];
    palettes.SetCells(1, 4, 4 * kPaletteSquare, kPaletteSquare);
    palettes.SetPictureSize(kPaletteChooserWidth, kPaletteChooserHeight);
    palettes.SetGaps(6, 6);
    CellGridPicker& physics = pickers_[kPhysicsChooser];
    const PixelSurface& icon = game_.resources.bitmaps.PhysicsIcons[0].surface;
    physics.SetCells(2, 8, icon.width, icon.height);
    physics.SetPictureSize(kPhysicsChooserWidth, kPhysicsChooserHeight);
    physics.SetGaps(2, 2);
    for (CellGridPicker& picker : pickers_) {
        picker.TurnOnOptions();
        picker.SetFrameHighlight(false);
    }
}

void MapEditor::SetMode(int32_t newMode) {
    // Keeps mode_ within 0 to 3: -1 or 4 leaves the mode and its pictures as they are. The
    // switches in ChangeTile and RightOnMap have no default case and rely on this.
    if (newMode < 0 || newMode >= kModeCount) {
        return;
    }
    mode_ = newMode;
    UpdateMode();
}

void MapEditor::UpdateMode() {
    for (Picture& picture : choosers_) {
        RemovePicture(picture);
    }
    if (!view_.valid) {
        return;
    }
    const ModeTexts texts = TextsOf(mode_);
    chooserText_ = texts.chooser;
    modifyText_ = texts.modify;
    copyText_ = texts.copy;
    // The map and the blocks are redrawn along with the chooser because kModePhysics colours tiles
    // by their physics value, while the other modes use the sub-palettes.
    DrawChooser(ChooserOf(mode_));
    DrawMap();
    DrawTile32Picture();
}

std::array<std::array<uint32_t, 4>, 4> MapEditor::SubPaletteColours() const {
    const PaletteRecord palette(game_);
    std::array<std::array<uint32_t, 4>, 4> colours;
    for (uint32_t p = 0; p < colours.size(); ++p) {
        colours[p] = palette.BackgroundColours(p);
    }
    return colours;
}

void MapEditor::DrawChooser(Chooser chooser) {
    if (!view_.valid) {
        return;
    }
    const auto subPalettes = SubPaletteColours();
    const PaletteRecord palette(game_);
    const bool combined = mode_ == kModeCombined;
    Picture& target = choosers_[chooser];
    auto draw = [&](const CellGridPicker::DrawRequest& request) {
        PixelSurface& surface = *request.surface;
        // The picker calls draw back with requests. One with finalMark set carries the finished
        // surface, which is copied into the chooser's picture; the others ask for a single cell to
        // be drawn.
        if (request.finalMark) {
            CommonTools::CopySurface(target.image.surface, target.image.buffer, surface);
            target.present = true;
            ++target.revision;
            return;
        }
        const int32_t cell = request.cellIndex;
        switch (chooser) {
            case kTileChooser: {
                // Tile numbers go up in steps of 4: cell 5 is tile 20, and the last cell, 63, is
                // tile 252, which still fits a byte. RightOnMap goes back with tile >> 2.
                const uint8_t tile = static_cast<uint8_t>(4 * cell);
                // Combined mode shows a tile in the sub-palette that picking it would select. The
                // tile-only mode paints no palette, so it shows neutral colours.
                const std::array<uint32_t, 4>& colours =
                    combined ? subPalettes[firstSeen_.entries[cell & 63].palette & 3]
                             : game_.resources.colours.NeutralTilePalette;
                ScreenRenderer::DrawMetatile(game_, surface, request.y, request.x, tile, colours);
                break;
            }
            case kPaletteChooser:
                // One cell is a sub-palette drawn as four squares side by side: cell 2 shows
                // colours 8 to 11 at x, x + 64, x + 128 and x + 192.
                for (int32_t i = 0; i < 4; ++i) {
                    GameData::Fill(surface, request.y, request.x + kPaletteSquare * i,
                                   kPaletteSquare, kPaletteSquare,
                                   palette.Colour(static_cast<uint32_t>(4 * cell + i)));
                }
                break;
            case kPhysicsChooser:
                GameData::CopyPicture(surface,
                                      game_.resources.bitmaps.PhysicsIcons[cell & 15].surface,
                                      request.y, request.x);
                break;
        }
    };
    pickers_[chooser].Draw(draw, this);
}

MapEditor::Cell MapEditor::Locate(int32_t dx, int32_t dy) const {
    Cell cell;
    // Example with two layout columns, both visible sizes 320, scrollX_ 64 and scrollY_ 0: (300,
    // 100) gives mapX 214 + 64 = 278 and mapY 76. That is screen column 1, tile column (278 - 256)
    // / 16 = 1, screen row 0 and tile row 4.
    cell.mapX = ToVisible(dx, visibleWidth_, kDisplayWidth, scrollX_);
    cell.mapY = ToVisible(dy, visibleHeight_, kDisplayHeight, scrollY_);
    // Has to come before the unsigned casts, which would turn a negative position into a huge one.
    // The cell goes back with inLayout still false.
    if (cell.mapX < 0 || cell.mapY < 0) {
        return cell;
    }
    const auto mapX = static_cast<uint32_t>(cell.mapX);
    const auto mapY = static_cast<uint32_t>(cell.mapY);
    cell.tileColumn = (mapX % kScreenWidth) / kTileSize;
    cell.screenRow = mapY / kScreenHeight;
    cell.tileRow = (mapY % kScreenHeight) / kTileSize;
    const uint32_t screenColumn = mapX / kScreenWidth;
    // A map without columns (or a position past the map) has no cell.
    if (screenColumn < view_.columns && cell.screenRow < view_.rows) {
        cell.inLayout = true;
        // The layout is stored row by row. k may lie beyond the view's screens, so callers compare
        // it with ScreenCount() before they use it.
        cell.k = view_.layout[cell.screenRow * view_.columns + screenColumn];
    }
    return cell;
}

void MapEditor::PickChooser(int32_t x, int32_t y) {
    if (!view_.valid) {
        return;
    }
    const Chooser chooser = ChooserOf(mode_);
    CellGridPicker& picker = pickers_[chooser];
    picker.Pick(x, y);
    // The test is on the chooser and not the mode, so a pick in the tile-only mode also loads the
    // palette and physics that combined mode will paint with later.
    if (chooser == kTileChooser) {
        const FirstSeenTable::Entry& entry = firstSeen_.entries[picker.SelectedIndex() & 63];
        selectedPalette_ = entry.palette;
        selectedPhysics_ = entry.physics;
    }
    DrawChooser(chooser);
}

void MapEditor::ChangeTile(const Cell& cell) {
    // Screen() is used without a check here; the caller must have made sure that the cell is in
    // the layout and that k is below ScreenCount().
    ExpandedScreen& screen = view_.Screen(cell.k);
    // Starts from the tile's present value, so a mode that sets one property leaves the others as
    // they were.
    TSA value = screen.At(cell.tileRow, cell.tileColumn);
    switch (mode_) {
        case kModeCombined:
            value.tile = static_cast<uint8_t>(4 * pickers_[kTileChooser].SelectedIndex());
            value.palette = selectedPalette_;
            value.physics = selectedPhysics_;
            break;
        case kModeGfxOnly:
            value.tile = static_cast<uint8_t>(4 * pickers_[kTileChooser].SelectedIndex());
            break;
        case kModePalette:
            value.palette = static_cast<uint8_t>(pickers_[kPaletteChooser].SelectedIndex());
            break;
        case kModePhysics:
            value.physics = static_cast<uint8_t>(pickers_[kPhysicsChooser].SelectedIndex());
            break;
    }
    // Paint can arrive without a BeginStroke since the list was last emptied, for example when a
    // conversion forgot the strokes during a drag. It then opens a stroke of its own.
    if (strokes_.empty()) {
        strokes_.emplace_back();
    }
    // The value before is read from the screen here, so this must precede the Set below;
    // afterwards both recorded values would be the same.
    strokes_.back().push_back(
        {cell.k, cell.tileRow, cell.tileColumn, screen.At(cell.tileRow, cell.tileColumn), value});
    // New paint: what was undone before can no longer be done again, on the
    // page nor in the image.
    redoStrokes_.clear();
    game_.image.journal.DropRedo();
    screen.Set(cell.tileRow, cell.tileColumn, value);
}

void MapEditor::BeginStroke() {
    // An empty stroke on top is reused, so presses that paint nothing do not pile up.
    if (strokes_.empty() || !strokes_.back().empty()) {
        strokes_.emplace_back();
    }
}

bool MapEditor::CanUndoStroke() const {
    // Looks through the whole list because empty strokes may be on top, after a press that painted
    // nothing, or further down, when RedoStroke pushed a stroke above an empty one.
    for (const Stroke& stroke : strokes_) {
        if (!stroke.empty()) {
            return true;
        }
    }
    return false;
}

void MapEditor::ForgetStrokes() {
    strokes_.clear();
    redoStrokes_.clear();
}

void MapEditor::ApplyStroke(const Stroke& stroke, bool forward) {
    if (forward) {
        for (const PaintedTile& tile : stroke) {
            view_.Screen(tile.k).Set(tile.row, tile.column, tile.after);
        }
    } else {
        // A drag can record the same tile twice. If it went from 4 to 8 to 12, going backwards
        // sets 8 and then 4, the value before the stroke; going forwards would end on 8.
        for (auto tile = stroke.rbegin(); tile != stroke.rend(); ++tile) {
            view_.Screen(tile->k).Set(tile->row, tile->column, tile->before);
        }
    }
}

void MapEditor::Redraw() {
    // A stroke can touch several screens, while RedrawMapTile handles one changed cell, so the map
    // is drawn in full.
    DrawMap();
    Recount();
}

void MapEditor::UndoStroke() {
    // Empty strokes are dropped first, so that one undo takes back visible paint and does not
    // appear to do nothing.
    while (!strokes_.empty() && strokes_.back().empty()) {
        strokes_.pop_back();
    }
    if (strokes_.empty() || !view_.valid) {
        return;
    }
    ApplyStroke(strokes_.back(), false);
    redoStrokes_.push_back(std::move(strokes_.back()));
    strokes_.pop_back();
    // The mark stays set while an earlier stroke is still on the view. With two strokes painted,
    // the first undo keeps it and the second clears it.
    editMark_ = CanUndoStroke();
    Redraw();
}

void MapEditor::RedoStroke() {
    if (redoStrokes_.empty() || !view_.valid) {
        return;
    }
    ApplyStroke(redoStrokes_.back(), true);
    // The stroke moves back to the undo list unchanged, so it can be undone and redone again until
    // new paint clears redoStrokes_.
    strokes_.push_back(std::move(redoStrokes_.back()));
    redoStrokes_.pop_back();
    editMark_ = true;
    Redraw();
}

void MapEditor::LeftOnMap(int32_t dx, int32_t dy) {
    if (!view_.valid) {
        return;
    }
    status_.clear();
    const Cell cell = Locate(dx, dy);
    // Index 0 is kept out of painting and gets its own message. An index at or past ScreenCount()
    // and a position outside the layout share the bad index message.
    if (cell.inLayout && cell.k > 0 && cell.k < view_.ScreenCount()) {
        ChangeTile(cell);
        // Painting the value already there still counts as an edit.
        editMark_ = true;
        RedrawMapTile(cell);
        // The conversion must run before UpdateTile32Picture, which compares the new blocks with
        // those last drawn.
        RoomMapConverter::ConvertRoomMapView(view_, conversion_);
        countText_ = CommonTools::ToDecimalText(static_cast<int32_t>(conversion_.count));
        UpdateTile32Picture();
        // An overflow is reported but the paint stays on the view, where UndoStroke can take it
        // back.
        if (conversion_.overflow != 0) {
            status_ = kLimitText;
        }
    } else if (cell.inLayout && cell.k == 0) {
        status_ = kRestrictedText;
    } else {
        status_ = kBadIndexText;
    }
}

void MapEditor::RightOnMap(int32_t dx, int32_t dy) {
    if (!view_.valid) {
        return;
    }
    status_.clear();
    const Cell cell = Locate(dx, dy);
    // Unlike painting, copying from screen 0 is allowed, since it changes no tile.
    if (!cell.inLayout || cell.k >= view_.ScreenCount()) {
        status_ = kBadIndexText;
        return;
    }
    const TSA value = view_.Screen(cell.k).At(cell.tileRow, cell.tileColumn);
    const Chooser chooser = ChooserOf(mode_);
    switch (mode_) {
        case kModeCombined:
            // Tile 20 selects cell 5. The low two bits are dropped, so 22 selects cell 5 too.
            // Palette and physics come from the map tile itself and not from firstSeen_, so the
            // copied combination is the one on the map.
            pickers_[kTileChooser].SelectIndex(value.tile >> 2);
            selectedPalette_ = value.palette;
            selectedPhysics_ = value.physics;
            break;
        case kModeGfxOnly:
            pickers_[kTileChooser].SelectIndex(value.tile >> 2);
            break;
        case kModePalette:
            pickers_[kPaletteChooser].SelectIndex(value.palette);
            break;
        case kModePhysics:
            pickers_[kPhysicsChooser].SelectIndex(value.physics);
            break;
    }
    DrawChooser(chooser);
}

void MapEditor::MoveHero(int32_t dx, int32_t dy) {
    if (!heroEnabled_) {
        return;
    }
    // The offset is 0 because the hero is placed within the visible part and not on the map; it
    // keeps its place on the display when the map scrolls.
    const GameData::Point position{ToVisible(dx, visibleWidth_, kDisplayWidth, 0),
                                   ToVisible(dy, visibleHeight_, kDisplayHeight, 0)};
    GameData::Point& last = game_.lastHeroPosition;
    // Several display pixels can fall on one map pixel: at 320 visible on 448, dx 0 and 1 both
    // give 0. Such moves need no redraw.
    if (position.x == last.x && position.y == last.y) {
        return;
    }
    last = position;
    heroPosition_ = {position.x + kHeroOffset, position.y + kHeroOffset};
    if (heroShown_) {
        DrawMap();
    }
}

void MapEditor::SetHeroEnabled(bool checked) {
    heroEnabled_ = checked;
    // The hero is shown only while Shift is held with the box checked: taking
    // the tick away hides it, or no Shift release could do so any more.
    if (!checked) {
        heroShown_ = false;
    }
    DrawMap();
}

void MapEditor::SetShift(bool pressed) {
    // Together with SetHeroEnabled this keeps heroShown_ from being true while the box is not
    // checked.
    if (!heroEnabled_) {
        return;
    }
    heroShown_ = pressed;
    DrawMap();
}

void MapEditor::ScrollTo(bool vertical, int32_t p) {
    // Position 37 becomes 32 and -5 becomes 0. The mask works because kScrollLine is a power of
    // two. Drawing needs this alignment, since DrawMapPlace puts whole tiles at 16-pixel steps
    // from the scroll position. There is no upper limit here; places past the map keep the empty
    // colour.
    const int32_t aligned = std::max(p, 0) & ~(kScrollLine - 1);
    (vertical ? scrollY_ : scrollX_) = aligned;
    DrawMap();
}

void MapEditor::ConvertAndWrite() {
    if (!view_.valid) {
        return;
    }
    game_.image.NameEdit(std::string(kConvertName));
    // Converted afresh because View() also hands out the view for changes, which do not update
    // conversion_.
    RoomMapConverter::ConvertRoomMapView(view_, conversion_);
    RoomMapConverter::WriteTile32Conversion(game_, conversion_);
    editMark_ = false;
    // The strokes go because undoing them changes the view alone, which would then no longer match
    // what was just written.
    ForgetStrokes();
}

void MapEditor::ConfirmMapConversion(Dialogs& dialogs) {
    if (editMark_) {
        const BoxAnswer answer =
            dialogs.ShowMessage({Dialogs::kApplicationTitle, std::string(kConfirmText),
                                 BoxIcon::Question, BoxButtons::YesNo});
        if (answer == BoxAnswer::Yes) {
            game_.image.NameEdit(std::string(kConvertName));
            RoomMapConverter::ConvertRoomMapView(view_, conversion_);
            RoomMapConverter::WriteTile32Conversion(game_, conversion_);
        }
    }
    // After a No the paint is still in view_ until ShowRoom rebuilds it, but it no longer counts
    // as an edit and cannot be undone. Without edits no question is asked.
    editMark_ = false;
    ForgetStrokes();
}

void MapEditor::Recount() {
    RoomMapConverter::ConvertRoomMapView(view_, conversion_);
    countText_ = CommonTools::ToDecimalText(static_cast<int32_t>(conversion_.count));
    DrawTile32Picture();
}

bool MapEditor::DrawMapPlace(PixelSurface& picture, int32_t y, int32_t x, int32_t originX,
                             int32_t originY) {
    // With originY 192 and y 64, mapY is 256: screen row 1, and tile row (256 - 240) / 16 = 1.
    const auto mapY = static_cast<uint32_t>(originY + y);
    const uint32_t screenRow = mapY / kScreenHeight;
    const uint32_t tileRow = (mapY % kScreenHeight) / kTileSize;
    const auto mapX = static_cast<uint32_t>(originX + x);
    const uint32_t screenColumn = mapX / kScreenWidth;
    const uint32_t tileColumn = (mapX % kScreenWidth) / kTileSize;
    // Past the layout the fill colour stays. That does not depend on the image, so the picture can
    // still be updated in part.
    if (screenRow >= view_.rows || screenColumn >= view_.columns) {
        return true;
    }
    const uint32_t k = view_.layout[screenRow * view_.columns + screenColumn];
    if (k < view_.ScreenCount()) {
        const TSA value = view_.Screen(k).At(tileRow, tileColumn);
        ScreenRenderer::DrawMetatile(
            game_, picture, y, x, value.tile,
            mode_ == kModePhysics ? game_.resources.colours.ShadedPhysicsColors[value.physics & 15]
                                  : drawnSubPalettes_[value.palette & 3]);
        return true;
    }
    // A cell naming an index beyond the list: what the word there names,
    // dimmed. The tint is BackgroundPixel in the system colour order that
    // TintSurface takes.
    const MapAllocationList list(game_);
    // Drawn on a scratch surface so that the tint reaches this tile alone before it is blended at
    // half strength over the map.
    EnsureSurface(cellPicture_, kTileSize, kTileSize);
    ScreenRenderer::DrawScreenBlock(game_, cellPicture_.surface, list.Entry(k), 0, 0, tileRow,
                                    tileColumn);
    CommonTools::TintSurface(cellPicture_.surface,
                             CommonTools::SwapColourOrder(game_.BackgroundPixel));
    // BlitImage takes x before y, the reverse of the drawing calls above.
    Resampler::BlitImage(picture, cellPicture_.surface, x, y, 0.5f);
    return false;
}

std::string MapEditor::DrawingKey() const {
    // The parts are of fixed size and in fixed order, so equal strings mean equal inputs. Anything
    // new that DrawMapPlace or DrawTile32Block reads must be added here, or partial updates would
    // leave old pixels next to new ones. The tiles and blocks are left out because the callers
    // track those changes themselves.
    std::string key;
    auto append = [&key](uint32_t value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    for (int32_t value : {mode_, scrollX_, scrollY_, visibleWidth_, visibleHeight_}) {
        append(static_cast<uint32_t>(value));
    }
    append(heroShown_ ? 1 : 0);
    append(game_.BackgroundPixel);
    for (const auto& colours : SubPaletteColours()) {
        for (uint32_t colour : colours) {
            append(colour);
        }
    }
    for (const auto& colours : game_.resources.colours.ShadedPhysicsColors) {
        for (uint32_t colour : colours) {
            append(colour);
        }
    }
    // Pattern memory below 0x1000 is not compared, so a change there alone does not force a full
    // redraw.
    key.append(reinterpret_cast<const char*>(game_.PatternMemory.data()) + 0x1000,
               GameData::kPatternMemorySize - 0x1000);
    return key;
}

void MapEditor::DrawMap() {
    // Cleared first, so that an early return or a picture that cannot be patched leaves no key for
    // RedrawMapTile to trust.
    mapKey_.clear();
    if (!view_.valid) {
        return;
    }
    EnsureSurface(mapPicture_, visibleHeight_, visibleWidth_);
    PixelSurface& picture = mapPicture_.surface;
    // Only pictures made from the view alone can be brought up to date tile
    // by tile: cells beyond the list read the image, and the hero lies over
    // the tiles.
    bool fromViewAlone = DrawMapArea(picture, scrollX_, scrollY_) && !heroShown_;
    // The hero goes over finished tiles. DrawMapArea stands to the left of && above so that it
    // runs even while the hero is shown; the other way round, the tiles would be skipped.
    if (heroShown_) {
        DrawHero(picture);
    }

    EnsureSurface(mapDisplay_.image, kDisplayHeight, kDisplayWidth);
    // A valid view can still have no columns or no rows. There is nothing to scale then, so the
    // display is filled with the empty colour.
    if (picture.width > 0 && picture.height > 0) {
        Resampler::ResizeImage(mapDisplay_.image.surface, picture);
    } else {
        CommonTools::FillSurface(mapDisplay_.image.surface, kEmptyMapColour);
        fromViewAlone = false;
    }
    if (fromViewAlone) {
        mapKey_ = DrawingKey();
    }
    mapDisplay_.present = true;
    ++mapDisplay_.revision;
}

bool MapEditor::DrawWholeMap(SurfaceBuffer& picture) {
    if (!view_.valid || MapWidth() <= 0 || MapHeight() <= 0) {
        return false;
    }
    // Draws into the caller's surface, so the display's working picture and its key remain usable.
    CommonTools::CreateSurfaceBuffer(picture, MapHeight(), MapWidth());
    DrawMapArea(picture.surface, 0, 0);
    return true;
}

bool MapEditor::DrawMapArea(PixelSurface& picture, int32_t originX, int32_t originY) {
    CommonTools::FillSurface(picture, kEmptyMapColour);
    // Read once here for the whole area; DrawMapPlace takes its colours from this member.
    drawnSubPalettes_ = SubPaletteColours();
    bool fromViewAlone = true;
    for (int32_t y = 0; y < picture.height; y += kTileSize) {
        for (int32_t x = 0; x < picture.width; x += kTileSize) {
            // &= still calls DrawMapPlace after an earlier false. With && the places after the
            // first such cell would stay undrawn.
            fromViewAlone &= DrawMapPlace(picture, y, x, originX, originY);
        }
    }
    return fromViewAlone;
}

void MapEditor::RedrawMapTile(const Cell& cell) {
    // The rest of the picture is as drawn only when everything else it is
    // made of is unchanged; otherwise the whole map is drawn.
    if (mapKey_.empty() || mapPicture_.surface.width != visibleWidth_ ||
        mapPicture_.surface.height != visibleHeight_ || DrawingKey() != mapKey_) {
        DrawMap();
        return;
    }
    PixelSurface& picture = mapPicture_.surface;
    drawnSubPalettes_ = SubPaletteColours();
    // Every visible place of the changed tile: a screen may lie in several
    // cells of the layout.
    Resampler::Area changed{visibleWidth_, visibleHeight_, 0, 0};
    for (int32_t y = 0; y < visibleHeight_; y += kTileSize) {
        const auto mapY = static_cast<uint32_t>(scrollY_ + y);
        if ((mapY % kScreenHeight) / kTileSize != cell.tileRow) {
            continue;
        }
        const uint32_t screenRow = mapY / kScreenHeight;
        for (int32_t x = 0; x < visibleWidth_; x += kTileSize) {
            const auto mapX = static_cast<uint32_t>(scrollX_ + x);
            const uint32_t screenColumn = mapX / kScreenWidth;
            if ((mapX % kScreenWidth) / kTileSize != cell.tileColumn || screenRow >= view_.rows ||
                screenColumn >= view_.columns ||
                view_.layout[screenRow * view_.columns + screenColumn] != cell.k) {
                continue;
            }
            DrawMapPlace(picture, y, x, scrollX_, scrollY_);
            // The area starts inside out, so the first place found sets its four bounds. A screen
            // standing in two neighbouring cells may change at (16, 32) and (272, 32); the area
            // then spans 16 to 288 across and 32 to 48 down, including the unchanged tiles
            // between.
            changed.left = std::min(changed.left, x);
            changed.top = std::min(changed.top, y);
            changed.right = std::max(changed.right, x + kTileSize);
            changed.bottom = std::max(changed.bottom, y + kTileSize);
        }
    }
    const Resampler::Area reached = Resampler::ResizedArea(kDisplayWidth, kDisplayHeight,
                                                           picture.width, picture.height, changed);
    // Scaling mixes neighbouring pixels, so the part redone is the one ResizedArea gives for the
    // change. mapKey_ stays as it is, because it does not cover the tiles of the view.
    Resampler::ResizeImagePart(mapDisplay_.image.surface, picture, reached);
    ++mapDisplay_.revision;
}

void MapEditor::DrawHero(PixelSurface& surface) const {
    const PaletteRecord palette(game_);
    // Colour 0 is transparent; 1 to 3 are bytes 17 to 19 of the palette record.
    const std::array<uint32_t, 4> colours = {palette.Colour(16), palette.Colour(17),
                                             palette.Colour(18), palette.Colour(19)};
    const int32_t hx = heroPosition_.x;
    const int32_t hy = heroPosition_.y;
    game_.DrawSpriteTile(surface, hy + kHeroHeadDy, hx + kHeroHeadDx, kHeroHeadTile,
                         colours.data());
    // The trail runs diagonally down from the head tile: from (-58, -59) for i = 1 to (-18, -19)
    // for i = 6, relative to the anchor. The frame is drawn last and lies over it.
    for (int32_t i = 1; i <= kHeroTrailTiles; ++i) {
        game_.DrawSpriteTile(surface, hy + kHeroHeadDy + kHeroTrailStep * i,
                             hx + kHeroHeadDx + kHeroTrailStep * i, kHeroTrailTile, colours.data());
    }
    SpriteFrames::DrawFrame(game_, surface, hx, hy, false, false, 0.0, kHeroSpritePointer,
                            kHeroFrameOffset);
}

void MapEditor::DrawTile32Block(PixelSurface& picture, uint32_t i) {
    // Block 25 lies in row 1, column 4: top 32, left 128. The grid has 21 * 7 = 147 places for 146
    // blocks, so the last place, 146, is filled with the background colour.
    const int32_t top = kBlockSize * static_cast<int32_t>(i / kTile32Columns);
    const int32_t left = kBlockSize * static_cast<int32_t>(i % kTile32Columns);
    if (i >= Tile32Conversion::kMaxBlocks) {
        GameData::Fill(picture, top, left, kBlockSize, kBlockSize, game_.BackgroundPixel);
        return;
    }
    // Unused blocks are all zero and drawn as such.
    const Tile32Block& block = conversion_.blocks[i];
    for (uint32_t qy = 0; qy < 2; ++qy) {
        for (uint32_t qx = 0; qx < 2; ++qx) {
            const TSA& value = block.At(qy, qx);
            ScreenRenderer::DrawMetatile(
                game_, picture, top + kTileSize * static_cast<int32_t>(qy),
                left + kTileSize * static_cast<int32_t>(qx), value.tile,
                mode_ == kModePhysics
                    ? game_.resources.colours.ShadedPhysicsColors[value.physics & 15]
                    : drawnSubPalettes_[value.palette & 3]);
        }
    }
}

void MapEditor::DrawTile32Picture() {
    EnsureSurface(tile32Picture_, kTile32PictureHeight, kTile32PictureWidth);
    PixelSurface& picture = tile32Picture_.surface;
    // Must be loaded before the loop, as DrawTile32Block takes its colours from here.
    drawnSubPalettes_ = SubPaletteColours();
    for (uint32_t i = 0; i < static_cast<uint32_t>(kTile32Rows * kTile32Columns); ++i) {
        DrawTile32Block(picture, i);
    }
    if (conversion_.overflow != 0) {
        // Tinted before scaling, so that the display gets the tint too.
        CommonTools::TintSurface(picture, CommonTools::SwapColourOrder(kOverflowTint));
    }
    EnsureSurface(tile32Display_.image, kTile32DisplayHeight, kTile32DisplayWidth);
    Resampler::ResizeImage(tile32Display_.image.surface, picture);
    tile32Display_.present = true;
    ++tile32Display_.revision;
    // Without the tint, the picture can later be brought up to date block by
    // block as long as nothing else it is made of changes.
    tile32Key_ = conversion_.overflow == 0 ? DrawingKey() : std::string();
    // Remembers the blocks on show, for UpdateTile32Picture to compare with the next conversion.
    drawnBlocks_ = conversion_.blocks;
}

void MapEditor::UpdateTile32Picture() {
    // After an overflow the key is empty, so the first conversion that fits again redraws the
    // whole picture and so removes the tint.
    if (tile32Key_.empty() || conversion_.overflow != 0 || DrawingKey() != tile32Key_) {
        DrawTile32Picture();
        return;
    }
    PixelSurface& picture = tile32Picture_.surface;
    drawnSubPalettes_ = SubPaletteColours();
    // The spare last place is not visited: it depends on BackgroundPixel alone, and a change of
    // that alters the key and leads to a full redraw.
    for (uint32_t i = 0; i < Tile32Conversion::kMaxBlocks; ++i) {
        if (conversion_.blocks[i] == drawnBlocks_[i]) {
            continue;
        }
        DrawTile32Block(picture, i);
        const int32_t top = kBlockSize * static_cast<int32_t>(i / kTile32Columns);
        const int32_t left = kBlockSize * static_cast<int32_t>(i % kTile32Columns);
        const Resampler::Area reached = Resampler::ResizedArea(
            kTile32DisplayWidth, kTile32DisplayHeight, picture.width, picture.height,
            Resampler::Area{left, top, left + kBlockSize, top + kBlockSize});
        Resampler::ResizeImagePart(tile32Display_.image.surface, picture, reached);
        // Updated block by block, so that drawnBlocks_ keeps matching the picture and the next
        // click redraws just what differs from it.
        drawnBlocks_[i] = conversion_.blocks[i];
    }
    ++tile32Display_.revision;
}

}  // namespace fenmap
