/*
 * Keeps an editable copy of one Room's map in view_ and turns display positions into cell changes
 * on it, while conversion_ holds the Tile32 blocks derived from that copy. ShowRoom has to succeed
 * first: it builds the view and sets the scroll position and visible size that the coordinate and
 * drawing methods depend on. Paint, cut, delete and paste change view_ and record strokes for
 * undo, then convert again so that the count and the Tile32 picture follow. The game's map data is
 * written when ConvertAndWrite runs, or when ConfirmMapConversion gets a Yes. Selection and
 * floating paste are overlays on the map display.
 */
#include "rooms/MapEditor.h"

#include <algorithm>
#include <string>

#include "core/CommonTools.h"
#include "core/SurfaceTools.h"
#include "rooms/RoomMapConverter.h"

namespace fenmap {

namespace {

// Display pixels to visible-map pixels along one axis: the ratio visible /
// display is taken in single precision, as is the product.
int32_t ToVisible(int32_t d, int32_t visible, int32_t display, int32_t offset) {
    // With 256 visible pixels on a 512 pixel display, d = 101 and offset 32 give 50.5 + 32 = 82.5,
    // and the cast drops the fraction: 82. The cast goes toward zero, so a slightly negative sum
    // also becomes 0.
    const float ratio = static_cast<float>(visible) / static_cast<float>(display);
    return static_cast<int32_t>(static_cast<float>(d) * ratio + static_cast<float>(offset));
}

}  // namespace

MapEditor::MapEditor(GameData& game)
    : game_(game),
      choosers_(game, firstSeen_),
      hero_(game),
      mapDisplay_(game, view_),
      tile32Display_(game, conversion_) {}

// Draws nothing itself; the mode set here takes effect on screen when ShowRoom reaches UpdateMode.
void MapEditor::InitPage() {
    mode_ = kModeCombined;
    hero_.Hide();
}

int32_t MapEditor::MapWidth() const {
    return static_cast<int32_t>(view_.columns) * kScreenWidth;
}

int32_t MapEditor::MapHeight() const {
    return static_cast<int32_t>(view_.rows) * kScreenHeight;
}

void MapEditor::ShowNoLayoutMessage(Dialogs& dialogs) {
    dialogs.ShowMessage(
        {Dialogs::kDefaultCaption, std::string(kNoLayoutText), BoxIcon::None, BoxButtons::Ok});
}

// Returns false when the Room has no valid view, after emptying the pictures and texts. Otherwise
// the scroll position and visible size are set before UpdateMode, because that draws the map.
bool MapEditor::ShowRoom() {
    editMark_ = false;
    // Strokes name cells by Screen and tile of the view they were painted on, so they must go
    // before view_ is rebuilt for another Room.
    strokes_.Forget();
    // The selection and a floating paste belong to the Room they were made
    // on; copied cells are the caller's and stay.
    selection_.Clear();
    paste_.Drop();
    paintsOnDrag_ = true;
    RoomMapConverter::BuildRoomMapView(game_, view_, &firstSeen_);
    if (!view_.valid) {
        choosers_.RemovePictures();
        mapDisplay_.Remove();
        tile32Display_.Remove();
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
    choosers_.SetUp();
    scrollX_ = scrollY_ = 0;
    // A map smaller than kViewLimit is visible in full, so the display shows fewer map pixels over
    // the same area. ToVisible's ratio takes care of the difference.
    visibleWidth_ = std::min(MapWidth(), kViewLimit);
    visibleHeight_ = std::min(MapHeight(), kViewLimit);
    UpdateMode();
    sharingNames_.clear();
    for (uint8_t room : view_.sharingRooms) {
        sharingNames_.push_back(game_.resources.names.RoomName(room));
    }
    return true;
}

// A mode out of range leaves the current one in place. A floating paste survives the change, but
// the parts it shows and writes are worked out again from the new mode.
void MapEditor::SetMode(int32_t newMode) {
    if (newMode < 0 || newMode >= kModeCount) {
        return;
    }
    mode_ = newMode;
    UpdateMode();
}

void MapEditor::UpdateMode() {
    // The old chooser pictures go even when the view is invalid, hence this comes before the
    // check.
    choosers_.RemovePictures();
    if (!view_.valid) {
        return;
    }
    const ModeTexts texts = TextsOf(mode_);
    chooserText_ = texts.chooser;
    modifyText_ = texts.modify;
    copyText_ = texts.copy;
    DrawChooser(ChooserOf(mode_));
    DrawMap();
    DrawTile32Picture();
}

void MapEditor::DrawChooser(Chooser chooser) {
    if (!view_.valid) {
        return;
    }
    choosers_.Draw(chooser, mode_);
}

// Splits a display position into Screen and tile. For mapX = kScreenWidth + 40 and 16 pixel tiles,
// the Screen column is 1 and the tile column 40 / 16 = 2. Callers must test inLayout before using
// k, since k is read from the layout only for positions inside it.
MapEditor::Cell MapEditor::Locate(int32_t dx, int32_t dy) const {
    Cell cell;
    cell.mapX = ToVisible(dx, visibleWidth_, kDisplayWidth, scrollX_);
    cell.mapY = ToVisible(dy, visibleHeight_, kDisplayHeight, scrollY_);
    // Must come before the casts: a negative value would turn into a huge unsigned one.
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
        // The layout is stored row by row: with 3 columns, Screen row 1 and column 2 are entry 1 *
        // 3 + 2 = 5.
        cell.k = view_.layout[cell.screenRow * view_.columns + screenColumn];
    }
    return cell;
}

void MapEditor::PickChooser(int32_t x, int32_t y) {
    if (!view_.valid) {
        return;
    }
    choosers_.Pick(mode_, x, y);
    DrawChooser(ChooserOf(mode_));
}

// The caller must have checked that k names an existing Screen and must have begun a stroke. The
// change is made to Screen k itself, so every layout position holding the same k changes with it.
void MapEditor::ChangeTile(const Cell& cell) {
    ExpandedScreen& screen = view_.Screen(cell.k);
    const TSA before = screen.At(cell.tileRow, cell.tileColumn);
    // The tile's present value goes in along with the mode, so the result can build on what is
    // there; the same pair of values is what undo and redo need.
    const TSA value = choosers_.Painted(mode_, before);
    strokes_.Record({cell.k, cell.tileRow, cell.tileColumn, before, value});
    // New paint: what was undone before can no longer be done again, on the
    // page nor in the image.
    game_.image.journal.DropRedo();
    screen.Set(cell.tileRow, cell.tileColumn, value);
}

void MapEditor::BeginStroke() {
    strokes_.BeginStroke(kStrokeName);
    // PressOnMap may clear this flag for the press it handles, so a stroke has to begin before
    // that call, not after it.
    paintsOnDrag_ = true;
}

void MapEditor::Redraw() {
    DrawMap();
    Recount();
}

void MapEditor::UndoStroke() {
    if (!strokes_.Undo(view_)) {
        return;
    }
    // Once the last stroke is undone the map has no edits left, and ConfirmMapConversion then has
    // nothing to ask about.
    editMark_ = strokes_.CanUndo();
    Redraw();
}

void MapEditor::RedoStroke() {
    if (!strokes_.Redo(view_)) {
        return;
    }
    editMark_ = true;
    Redraw();
}

// Paints one tile or explains why not: Screen 0 is refused with its own text, while a position
// outside the layout or an index past the last Screen counts as a bad index. Only the one tile is
// redrawn, to keep a painting drag quick.
void MapEditor::LeftOnMap(int32_t dx, int32_t dy) {
    if (!view_.valid) {
        return;
    }
    status_.clear();
    const Cell cell = Locate(dx, dy);
    if (cell.inLayout && cell.k > 0 && cell.k < view_.ScreenCount()) {
        ChangeTile(cell);
        // Painting the value already there still counts as an edit.
        editMark_ = true;
        mapDisplay_.RedrawTile(DrawingState(), hero_, cell.k, cell.tileRow, cell.tileColumn);
        // The count, the overflow check and the Tile32 picture below all read conversion_, so the
        // conversion must come first. It covers the whole view, even for one tile.
        RoomMapConverter::ConvertRoomMapView(view_, conversion_);
        countText_ = CommonTools::ToDecimalText(static_cast<int32_t>(conversion_.count));
        tile32Display_.Update(DrawingState());
        // Going over the limit only sets the status; the painted tile stays.
        if (conversion_.overflow != 0) {
            status_ = kLimitText;
        }
    } else if (cell.inLayout && cell.k == 0) {
        status_ = kRestrictedText;
    } else {
        status_ = kBadIndexText;
    }
}

// Unlike painting, copying a tile into the chooser is allowed from Screen 0 as well, since it
// changes nothing on the map.
void MapEditor::RightOnMap(int32_t dx, int32_t dy) {
    if (!view_.valid) {
        return;
    }
    status_.clear();
    const Cell cell = Locate(dx, dy);
    if (!cell.inLayout || cell.k >= view_.ScreenCount()) {
        status_ = kBadIndexText;
        return;
    }
    choosers_.Copy(mode_, view_.Screen(cell.k).At(cell.tileRow, cell.tileColumn));
    DrawChooser(ChooserOf(mode_));
}

MapDisplay::Overlays MapEditor::CurrentOverlays() const {
    MapDisplay::Overlays overlays;
    overlays.grid = gridShown_;
    overlays.selected = selection_.Active();
    overlays.selection = selection_.Region();
    if (paste_.Active()) {
        overlays.paste = &paste_;
        // Only parts both copied and edited in this mode are shown: bits 011 copied and 010 edited
        // leave 010. PasteCells applies the same mask, so the preview matches what a click writes.
        overlays.pasteParts = paste_.Cells().Parts() & MapEditMode::PartsOf(mode_);
    }
    return overlays;
}

// For changes to overlays alone; when the map's content or scroll position changes, DrawMap is
// needed instead.
void MapEditor::UpdateOverlays() {
    if (view_.valid) {
        mapDisplay_.SetOverlays(DrawingState(), CurrentOverlays());
    }
}

// Unlike Locate, this gives a cell for any position, by clamping to the display and then to the
// map. A pointer at dx = -30 with scrollX_ 64 gives column 64 / 16 = 4. The inner max keeps the
// upper bound from falling below 0 on an empty map, which std::clamp does not allow.
MapEditor::CellPosition MapEditor::CellUnder(int32_t dx, int32_t dy) const {
    const int32_t mapX =
        ToVisible(std::clamp(dx, 0, kDisplayWidth - 1), visibleWidth_, kDisplayWidth, scrollX_);
    const int32_t mapY =
        ToVisible(std::clamp(dy, 0, kDisplayHeight - 1), visibleHeight_, kDisplayHeight, scrollY_);
    return {std::clamp(mapX / kTileSize, 0, std::max(view_.CellColumns() - 1, 0)),
            std::clamp(mapY / kTileSize, 0, std::max(view_.CellRows() - 1, 0))};
}

void MapEditor::ShowSelectionSize() {
    const MapRegion& region = selection_.Region();
    status_ = "Selected " + std::to_string(region.columns) + " x " + std::to_string(region.rows) +
              (region.CellCount() == 1 ? " cell." : " cells.");
}

// One press does one thing, tried in this order: begin a selection, write the floating paste, end
// the selection, paint. Every branch but the last clears paintsOnDrag_, so that moving on with the
// button held does not paint.
void MapEditor::PressOnMap(int32_t dx, int32_t dy, bool select) {
    if (!view_.valid) {
        return;
    }
    if (select) {
        if (view_.CellColumns() == 0 || view_.CellRows() == 0) {
            return;
        }
        paste_.Drop();
        const CellPosition cell = CellUnder(dx, dy);
        selection_.Begin(cell.column, cell.row);
        paintsOnDrag_ = false;
        ShowSelectionSize();
        UpdateOverlays();
        return;
    }
    if (paste_.Active()) {
        paintsOnDrag_ = false;
        const CellPosition cell = CellUnder(dx, dy);
        // The paste is moved to the pressed cell first, as the last move may have left it
        // elsewhere. It is not dropped after writing, so a further click can paste again.
        paste_.MoveTo(cell.column, cell.row);
        PasteCells(paste_.Cells(), paste_.Column(), paste_.Row());
        return;
    }
    if (selection_.Active()) {
        // A plain click ends the selection and paints nothing.
        paintsOnDrag_ = false;
        selection_.Clear();
        status_.clear();
        UpdateOverlays();
        return;
    }
    LeftOnMap(dx, dy);
}

// Scrolls one step when the pointer is near an edge, then extends the selection. Returns true when
// the map scrolled, so the caller can tell whether its scroll bars need to follow.
bool MapEditor::DragSelection(int32_t dx, int32_t dy) {
    if (!view_.valid || !selection_.Dragging()) {
        return false;
    }
    auto step = [](int32_t d, int32_t display) {
        return d < kAutoScrollEdge ? -kScrollLine
                                   : (d >= display - kAutoScrollEdge ? kScrollLine : 0);
    };
    // The mask rounds down to a multiple of kScrollLine, which works only while that is a power of
    // two.
    const int32_t lastX = std::max(MapWidth() - visibleWidth_, 0) & ~(kScrollLine - 1);
    const int32_t lastY = std::max(MapHeight() - visibleHeight_, 0) & ~(kScrollLine - 1);
    // ScrollTo sets no upper limit, so scrollX_ may already be past lastX. Taking the larger of
    // the two as the bound stops a drag from pulling the map back: with lastX 256 and scrollX_
    // 272, a step right leaves 272.
    const int32_t x = std::clamp(scrollX_ + step(dx, kDisplayWidth), 0, std::max(lastX, scrollX_));
    const int32_t y = std::clamp(scrollY_ + step(dy, kDisplayHeight), 0, std::max(lastY, scrollY_));
    const bool scrolled = x != scrollX_ || y != scrollY_;
    scrollX_ = x;
    scrollY_ = y;
    // Looked up after scrolling, so the selection reaches the cell that is now under the pointer.
    const CellPosition cell = CellUnder(dx, dy);
    const bool extended = selection_.ExtendTo(cell.column, cell.row);
    if (extended) {
        ShowSelectionSize();
    }
    // DrawMap also renews the overlays, so a scrolled step needs no separate UpdateOverlays.
    if (scrolled) {
        DrawMap();
    } else if (extended) {
        UpdateOverlays();
    }
    return scrolled;
}

void MapEditor::ReleaseLeft() {
    selection_.EndDrag();
}

void MapEditor::SelectAll() {
    if (!view_.valid || view_.CellColumns() == 0 || view_.CellRows() == 0) {
        return;
    }
    paste_.Drop();
    selection_.Select({0, 0, view_.CellColumns(), view_.CellRows()});
    ShowSelectionSize();
    UpdateOverlays();
}

// The selection is cleared only if there was no paste to drop. The two do not float together:
// StartPaste clears the selection, and starting one drops the paste.
bool MapEditor::EndRegion() {
    if (!paste_.Drop() && !selection_.Clear()) {
        return false;
    }
    status_.clear();
    UpdateOverlays();
    return true;
}

// Copies only the parts that the current mode edits. Without a selection, cells keeps its earlier
// content.
bool MapEditor::CopySelection(MapClipboardCells& cells) {
    if (!view_.valid || !selection_.Active()) {
        status_ = kNothingSelectedText;
        return false;
    }
    cells = MapRegionEdits(view_, strokes_).Copy(selection_.Region(), MapEditMode::PartsOf(mode_));
    status_ = "Copied " + std::to_string(cells.Columns()) + " x " + std::to_string(cells.Rows()) +
              (cells.Columns() * cells.Rows() == 1 ? " cell." : " cells.");
    return true;
}

// Cut and Delete do not blank the cells: each gets what a click with the current chooser pick
// would paint there. The single BeginStroke makes the whole region one undo step.
MapRegionEdits::Result MapEditor::FillSelection(std::string_view name) {
    strokes_.BeginStroke(name);
    return MapRegionEdits(view_, strokes_).Fill(selection_.Region(), [this](const TSA& before) {
        return choosers_.Painted(mode_, before);
    });
}

bool MapEditor::CutSelection(MapClipboardCells& cells) {
    // The copy is taken before the fill overwrites the cells, and a failed copy leaves the map
    // untouched.
    if (!CopySelection(cells)) {
        return false;
    }
    FinishRegionEdit("Cut", FillSelection(kCutName));
    return true;
}

bool MapEditor::DeleteSelection() {
    if (!view_.valid || !selection_.Active()) {
        status_ = kNothingSelectedText;
        return false;
    }
    FinishRegionEdit("Deleted", FillSelection(kDeleteName));
    return true;
}

bool MapEditor::DrawSelectionPicture(SurfaceBuffer& picture) {
    if (!view_.valid || !selection_.Active()) {
        return false;
    }
    const MapRegion region = selection_.Region().Clipped(view_.CellColumns(), view_.CellRows());
    if (region.Empty()) {
        return false;
    }
    // Height comes before width here: a region of 3 columns and 2 rows gives a picture 32 high and
    // 48 wide.
    CommonTools::CreateSurfaceBuffer(picture, region.rows * kTileSize, region.columns * kTileSize);
    DrawMapArea(picture.surface, region.left * kTileSize, region.top * kTileSize);
    return true;
}

// Only makes the cells float; the map changes when PressOnMap writes them. Empty cells, or cells
// without a part that this mode edits, are refused and an existing selection stays.
bool MapEditor::StartPaste(const MapClipboardCells& cells, int32_t dx, int32_t dy) {
    if (!view_.valid) {
        return false;
    }
    if (cells.Empty()) {
        status_ = kNothingCopiedText;
        return false;
    }
    if ((cells.Parts() & MapEditMode::PartsOf(mode_)) == 0) {
        status_ = kNoPartText;
        return false;
    }
    selection_.Clear();
    const CellPosition cell = CellUnder(dx, dy);
    paste_.Start(cells, cell.column, cell.row);
    status_ = kPastingText;
    UpdateOverlays();
    return true;
}

void MapEditor::MovePaste(int32_t dx, int32_t dy) {
    if (!paste_.Active()) {
        return;
    }
    const CellPosition cell = CellUnder(dx, dy);
    if (paste_.MoveTo(cell.column, cell.row)) {
        UpdateOverlays();
    }
}

bool MapEditor::DropPaste() {
    if (!paste_.Drop()) {
        return false;
    }
    status_.clear();
    UpdateOverlays();
    return true;
}

void MapEditor::PasteCells(const MapClipboardCells& cells, int32_t column, int32_t row) {
    if (!view_.valid) {
        return;
    }
    const int32_t parts = cells.Parts() & MapEditMode::PartsOf(mode_);
    if (parts == 0) {
        status_ = kNoPartText;
        return;
    }
    // Begun after the checks, so a refused paste adds no empty stroke to the undo list.
    strokes_.BeginStroke(kPasteName);
    FinishRegionEdit("Pasted", MapRegionEdits(view_, strokes_).Paste(cells, column, row, parts));
}

// Completes a cut, delete or paste. With 3 cells changed, 2 on Screen 0 and 1 bad index, a paste
// reports "Pasted 3 cells. Skipped: 2 of Screen 0, 1 with a bad index."
void MapEditor::FinishRegionEdit(std::string_view verb, const MapRegionEdits::Result& result) {
    if (result.changed > 0) {
        // New paint: what was undone before can no longer be done again.
        game_.image.journal.DropRedo();
        editMark_ = true;
        DrawMap();
        Recount();
    }
    status_.clear();
    // The overflow flag belongs to this edit only if Recount ran above, hence the test on changed.
    if (result.changed > 0 && conversion_.overflow != 0) {
        status_ = std::string(kLimitText) + " ";
    }
    status_ += std::string(verb) + " " + std::to_string(result.changed) +
               (result.changed == 1 ? " cell." : " cells.");
    if (result.screenZero > 0 || result.badIndex > 0) {
        status_ += " Skipped:";
        if (result.screenZero > 0) {
            status_ += " " + std::to_string(result.screenZero) + " of Screen 0";
        }
        if (result.badIndex > 0) {
            status_ += std::string(result.screenZero > 0 ? "," : "") + " " +
                       std::to_string(result.badIndex) + " with a bad index";
        }
        status_ += ".";
    }
}

void MapEditor::SetGridShown(bool shown) {
    if (gridShown_ == shown) {
        return;
    }
    gridShown_ = shown;
    UpdateOverlays();
}

void MapEditor::MoveHero(int32_t dx, int32_t dy) {
    // The offset is 0, so the position is relative to the visible part of the map and not to the
    // whole map.
    const GameData::Point position{ToVisible(dx, visibleWidth_, kDisplayWidth, 0),
                                   ToVisible(dy, visibleHeight_, kDisplayHeight, 0)};
    if (hero_.MoveTo(position) && hero_.Shown()) {
        DrawMap();
    }
}

void MapEditor::SetHeroEnabled(bool checked) {
    hero_.SetEnabled(checked);
    DrawMap();
}

void MapEditor::SetShift(bool pressed) {
    if (hero_.SetShift(pressed)) {
        DrawMap();
    }
}

void MapEditor::ScrollTo(bool vertical, int32_t p) {
    const int32_t aligned = std::max(p, 0) & ~(kScrollLine - 1);
    (vertical ? scrollY_ : scrollX_) = aligned;
    DrawMap();
}

void MapEditor::CentreOn(int32_t x, int32_t y) {
    if (!view_.valid) {
        return;
    }
    auto centre = [](int32_t p, int32_t visible, int32_t map) {
        // With p = 500, 256 visible and a map of 1024, the start is 500 - 128 = 372, within 0 to
        // 768; if kScrollLine were 16 it would round down to 368. A map that fits the view gives
        // 0.
        return std::clamp(p - visible / 2, 0, std::max(map - visible, 0)) & ~(kScrollLine - 1);
    };
    scrollX_ = centre(x, visibleWidth_, MapWidth());
    scrollY_ = centre(y, visibleHeight_, MapHeight());
    DrawMap();
}

// Converts afresh from view_, then writes. Forgetting the strokes means page undo cannot go back
// behind the write, and clearing editMark_ keeps ConfirmMapConversion from asking about the same
// edits.
void MapEditor::ConvertAndWrite() {
    if (!view_.valid) {
        return;
    }
    game_.image.NameEdit(std::string(kConvertName));
    RoomMapConverter::ConvertRoomMapView(view_, conversion_);
    RoomMapConverter::WriteTile32Conversion(game_, conversion_);
    editMark_ = false;
    strokes_.Forget();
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
    // Reached for every answer: after anything but Yes the edits count as given up, though view_
    // keeps them until ShowRoom builds it again.
    editMark_ = false;
    strokes_.Forget();
}

void MapEditor::Recount() {
    RoomMapConverter::ConvertRoomMapView(view_, conversion_);
    countText_ = CommonTools::ToDecimalText(static_cast<int32_t>(conversion_.count));
    DrawTile32Picture();
}

void MapEditor::DrawMap() {
    // The overlays are replaced before drawing, so the picture shows the present selection, grid
    // and paste.
    mapDisplay_.ReplaceOverlays(CurrentOverlays());
    mapDisplay_.Draw(DrawingState(), hero_);
}

// Draws the full map whatever the scroll position, at one picture pixel per map pixel; a map
// without columns or rows gives false and leaves picture as it was.
bool MapEditor::DrawWholeMap(SurfaceBuffer& picture) {
    if (!view_.valid || MapWidth() <= 0 || MapHeight() <= 0) {
        return false;
    }
    CommonTools::CreateSurfaceBuffer(picture, MapHeight(), MapWidth());
    DrawMapArea(picture.surface, 0, 0);
    return true;
}

bool MapEditor::DrawMapArea(PixelSurface& picture, int32_t originX, int32_t originY) {
    return mapDisplay_.DrawArea(picture, DrawingState(), originX, originY);
}

void MapEditor::DrawTile32Picture() {
    tile32Display_.Draw(DrawingState());
}

}  // namespace fenmap
