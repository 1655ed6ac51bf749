/*
 * Edits a Room's map layout, a grid of bytes that each index the list of screens, and keeps its
 * pictures in step. StartRoom or a size change computes the geometry, draws the grid into
 * mapPicture_, then the framed copy and the preview of the chosen cell; picking a cell redraws
 * only the last two. Edits go to the image through the layout handler: a size change alters the
 * record first, then the Room's size bytes, which are copied to the rooms in synchronizedRooms_.
 * That list has to be computed before a size is edited, because it matches rooms by their present
 * sizes.
 */
#include "rooms/MapLayoutEditor.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapAllocationEditor.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapLayout.h"
#include "rooms/PaletteRecord.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

namespace {

constexpr uint32_t kWidthByte = 2;
constexpr uint32_t kHeightByte = 3;

// v brought into first to first + count - 1 by adding or subtracting count.
int32_t Wrap(int32_t v, int32_t first, int32_t count) {
    // The remainder takes the sign of the dividend, so it can be negative: Wrap(0, 1, 4) gives -1,
    // raised to 3, and returns 4.
    int32_t r = (v - first) % count;
    if (r < 0) {
        r += count;
    }
    return r + first;
}

}  // namespace

MapLayoutEditor::MapLayoutEditor(GameData& game, Dialogs& dialogs, ScreenPictureCache& cells,
                                 LabelPainter painter)
    : game_(game), dialogs_(dialogs), painter_(std::move(painter)), cells_(cells) {}

uint8_t MapLayoutEditor::StoredWidth() const {
    return Layout().TableByte(game_.image, kWidthByte);
}

uint8_t MapLayoutEditor::StoredHeight() const {
    return Layout().TableByte(game_.image, kHeightByte);
}

std::string MapLayoutEditor::RowsText() const {
    return CommonTools::ToHexText(Rows());
}

std::string MapLayoutEditor::ColumnsText() const {
    return CommonTools::ToHexText(Columns());
}

// The 1 added skips the row's left border byte: with W' = 6, cell (2, 3) lies at 2 x 6 + 3 + 1 =
// 16.
uint32_t MapLayoutEditor::CellOffset(int32_t row, int32_t column) const {
    return static_cast<uint32_t>(row) * StoredWidth() + static_cast<uint32_t>(column) + 1;
}

uint8_t MapLayoutEditor::CellByte(int32_t row, int32_t column) const {
    return Layout().DataByte(game_.image, CellOffset(row, column));
}

uint32_t MapLayoutEditor::ListCount() const {
    return game_.ScreenCount();
}

// List entries are words, so entry k starts at byte 2 x k.
uint16_t MapLayoutEditor::ListAddress(uint32_t k) const {
    return game_.module.pahMapAlloc.DataWord(game_.image, 2 * k);
}

// An invalid index gets a fixed colour; a valid one gets a palette colour with the bits of
// kValidLabelLift set as well. Both go through the same swap of colour order at the end.
MapLayoutEditor::CellLabel MapLayoutEditor::LabelFor(uint8_t k) const {
    CellLabel label;
    label.text = CommonTools::ToHexText(k);
    const uint32_t pixel = IsInvalid(k)
                               ? kInvalidLabelPixel
                               : (PaletteRecord(game_).Colour(kLabelPaletteByte) | kValidLabelLift);
    label.colour = CommonTools::SwapColourOrder(pixel);
    return label;
}

// One line per list entry, in list order, so that a line's number is the index. ListLineToSelect
// and ChooseListLine rely on this.
std::vector<std::string> MapLayoutEditor::ListLines() const {
    const std::vector<uint16_t> entries = MapAllocationList(game_).Entries();
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        lines.push_back(MapAllocationEditor::LineText(game_, static_cast<uint32_t>(i), entries[i]));
    }
    return lines;
}

// The chosen cell goes back to the first one, which every grid has, before anything is drawn. The
// order of the calls matters: the grid needs the sizes, and the frame is drawn on a copy of the
// grid.
void MapLayoutEditor::StartRoom() {
    mapRow_ = 0;
    mapColumn_ = 0;
    ComputeSizes();
    DrawGrid();
    DrawFrame();
    DrawPreview();
}

void MapLayoutEditor::ClearPictures() {
    mapPicture_ = SurfaceBuffer();
    framedPicture_ = SurfaceBuffer();
    preview_ = SurfaceBuffer();
    // With the list empty, SynchronizeSizes changes no other Room until the list is computed
    // again.
    synchronizedRooms_.clear();
}

void MapLayoutEditor::ShowNoLayoutMessage() {
    dialogs_.ShowMessage(
        {Dialogs::kDefaultCaption, kNoLayoutMessage, BoxIcon::None, BoxButtons::Ok});
}

// Offers to give kSharingRoom the sizes of kSharedRoom when both use one record but disagree on
// its shape. True means that the sizes were taken over and the Room has to be shown again.
bool MapLayoutEditor::CheckSharedLayout() {
    const uint32_t room = Layout().current;
    if (room != kSharingRoom || kSharingRoom >= game_.RoomCount()) {
        return false;
    }
    const RomImage& image = game_.image;
    PointerArrayHandler& layout = Layout();
    if (layout.Pointer(image, 0, room) != layout.Pointer(image, 0, kSharedRoom)) {
        return false;
    }
    const uint8_t width = layout.TableByte(image, kWidthByte, kSharedRoom);
    const uint8_t height = layout.TableByte(image, kHeightByte, kSharedRoom);
    if (width == StoredWidth() && height == StoredHeight()) {
        return false;
    }
    const BoxAnswer answer = dialogs_.ShowMessage(
        {Dialogs::kDefaultCaption, kSharedSizeQuestion, BoxIcon::None, BoxButtons::YesNoCancel});
    // No and Cancel both leave the sizes as they are.
    if (answer != BoxAnswer::Yes) {
        return false;
    }
    layout.SetTableByte(game_.image, kWidthByte, width);
    layout.SetTableByte(game_.image, kHeightByte, height);
    // Where the entry cannot take the sizes (it lies past the end of the
    // image, or its bytes are those of the other Room's entry), the Room is
    // not shown again: it would only ask the same question once more.
    return StoredWidth() == layout.TableByte(image, kWidthByte, kSharedRoom) &&
           StoredHeight() == layout.TableByte(image, kHeightByte, kSharedRoom);
}

// Collects the other Rooms with the same pointer and the same two sizes. Once the current Room's
// sizes have changed, the others no longer match, so this has to run before an edit, not after it.
void MapLayoutEditor::ComputeSynchronizedRooms() {
    synchronizedRooms_.clear();
    const RomImage& image = game_.image;
    const PointerArrayHandler& layout = Layout();
    const uint32_t current = layout.current;
    const uint16_t pointer = layout.Pointer(image);
    const uint8_t width = StoredWidth();
    const uint8_t height = StoredHeight();
    for (uint32_t r = 0; r < game_.RoomCount(); ++r) {
        // A Room that shares the record but reads it with another width or height is left out, and
        // so keeps its own sizes.
        if (r != current && layout.Pointer(image, 0, r) == pointer &&
            layout.TableByte(image, kWidthByte, r) == width &&
            layout.TableByte(image, kHeightByte, r) == height) {
            synchronizedRooms_.push_back(r);
        }
    }
}

std::string MapLayoutEditor::SynchronizedRoomsText() const {
    std::string text;
    for (size_t i = 0; i < synchronizedRooms_.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += CommonTools::ToHexText(static_cast<int32_t>(synchronizedRooms_[i]));
    }
    return text;
}

// A cell byte that names no list entry has no line to select.
std::optional<int32_t> MapLayoutEditor::ListLineToSelect() const {
    const uint8_t k = CellByte(mapRow_, mapColumn_);
    if (IsInvalid(k)) {
        return std::nullopt;
    }
    return k;
}

bool MapLayoutEditor::Pick(int32_t x, int32_t y) {
    // ColumnAt and RowAt take the position as lying inside the picture, so it is tested first.
    if (!HasLayout() || !geometry_.Contains(x, y)) {
        return false;
    }
    // Dividing by the pitch counts the gap before a cell as part of it. With 4 columns the cells
    // are 146 wide and the pitch is 149: x = 300 gives column 2, and x = 598 in the last gap gives
    // 4, limited to 3.
    mapColumn_ = geometry_.ColumnAt(x);
    mapRow_ = geometry_.RowAt(y);
    DrawFrame();
    DrawPreview();
    return true;
}

bool MapLayoutEditor::MouseMoved(int32_t pageX, int32_t pageY, int32_t displayX, int32_t displayY,
                                 bool leftHeld) {
    // The page position decides whether the mouse moved, while the display position is used for
    // picking. The first report counts as a move, since there is nothing to compare it with.
    const bool moved = !mouseSeen_ || pageX != lastMouseX_ || pageY != lastMouseY_;
    bool picked = false;
    if (moved && leftHeld) {
        picked = Pick(displayX, displayY);
    }
    // The position is kept even when the button is up, so a later report at the same place with
    // the button down is no move and picks nothing.
    lastMouseX_ = pageX;
    lastMouseY_ = pageY;
    mouseSeen_ = true;
    return picked;
}

void MapLayoutEditor::ChooseListLine(int32_t line) {
    game_.image.NameEdit("Change layout cell");
    if (!HasLayout() || line < 0) {
        return;
    }
    // A cell past the end of the record belongs to other data: it is shown
    // but never written.
    const uint32_t offset = CellOffset(mapRow_, mapColumn_);
    // With H = 0 the record length is 0, so even the first cell, at offset 1, is not written.
    if (offset < uint32_t{StoredWidth()} * StoredHeight()) {
        Layout().SetDataByte(game_.image, offset, static_cast<uint8_t>(line));
    }
    // One byte at most has changed, so one cell is redrawn in the grid. The framed picture is a
    // copy of the grid and must be made again after it.
    DrawCell(mapRow_, mapColumn_);
    DrawFrame();
    DrawPreview();
}

void MapLayoutEditor::ShowWarning(const char* text) {
    dialogs_.ShowMessage({Dialogs::kDefaultCaption, text, BoxIcon::Warning, BoxButtons::Ok});
}

// Writes one size byte of the current Room only; SynchronizeSizes brings the other Rooms along.
void MapLayoutEditor::SetSize(uint32_t byte, uint32_t value) {
    Layout().SetTableByte(game_.image, byte, static_cast<uint8_t>(value));
}

bool MapLayoutEditor::AddRow() {
    game_.image.NameEdit("Add row");
    if (!HasLayout()) {
        return false;
    }
    const uint32_t width = StoredWidth();
    const uint32_t height = StoredHeight();
    if (static_cast<uint32_t>(Rows()) >= kSizeLimit) {
        ShowWarning(kLimitMessage);
        return false;
    }
    PointerArrayHandler& layout = Layout();
    // The sign is tested before the cast: a free space of -1 would become 4294967295 and pass as
    // enough.
    if (layout.FreeSpace < 0 || static_cast<uint32_t>(layout.FreeSpace) < width) {
        ShowWarning(kNoSpaceMessage);
        return false;
    }
    // With H = 0 the record is empty: the row shown is whatever follows, and
    // bytes put at its start would also begin every record that starts at the
    // same address. Such a layout is not grown.
    if (height == 0) {
        return false;
    }
    // After the last row, W' x H: a record that begins right there moves on.
    if (layout.InsertBlankBytes(game_.image, width * height, width) != PointerArrayHandler::kDone) {
        ShowWarning(kNoSpaceMessage);
        return false;
    }
    // The height grows only after the bytes are in, so a failed insertion leaves the entry
    // matching the record. With W' = 6 and H = 3, six blank bytes go in at offset 18 and H becomes
    // 4.
    SetSize(kHeightByte, height + 1);
    SynchronizeSizes();
    RefreshAfterSizeChange();
    return true;
}

bool MapLayoutEditor::RemoveRow() {
    game_.image.NameEdit("Remove row");
    // The last remaining row cannot be removed.
    if (!HasLayout() || Rows() == 1) {
        return false;
    }
    const uint32_t width = StoredWidth();
    const uint32_t rows = static_cast<uint32_t>(Rows());
    // Takes out the last row: with W' = 6 and 4 rows, the 6 bytes from offset 18.
    if (Layout().RemoveBytes(game_.image, width * (rows - 1), width) !=
        PointerArrayHandler::kDone) {
        return false;
    }
    SetSize(kHeightByte, rows - 1);
    SynchronizeSizes();
    RefreshAfterSizeChange();
    return true;
}

bool MapLayoutEditor::AddColumn() {
    game_.image.NameEdit("Add column");
    if (!HasLayout()) {
        return false;
    }
    const uint32_t width = StoredWidth();
    if (width >= kSizeLimit) {
        ShowWarning(kLimitMessage);
        return false;
    }
    PointerArrayHandler& layout = Layout();
    // A new column costs one byte in each row.
    if (layout.FreeSpace < 0 || layout.FreeSpace < Rows()) {
        ShowWarning(kNoSpaceMessage);
        return false;
    }
    // Rows of fewer than two bytes have no right border to put a cell before;
    // an empty record (H = 0) has no rows at all.
    if (width < 2 || StoredHeight() == 0) {
        return false;
    }
    const uint32_t columns = static_cast<uint32_t>(Columns());
    const uint32_t height = StoredHeight();
    for (uint32_t r = 0; r < height; ++r) {
        // The rows before r have already grown by a byte, so row r starts at r x (W' + 1), and the
        // new cell goes in where its right border was. With W' = 5 and 3 columns the offsets are 4
        // for row 0 and 6 + 4 = 10 for row 1.
        if (layout.InsertBlankBytes(game_.image, r * (width + 1) + columns + 1, 1) !=
            PointerArrayHandler::kDone) {
            // Take the cells already added out again, last first.
            for (uint32_t back = r; back-- > 0;) {
                // The rows before this one still hold their added cell, so the offsets used for
                // inserting still apply; going first to last would shift them.
                layout.RemoveBytes(game_.image, back * (width + 1) + columns + 1, 1);
            }
            ShowWarning(kNoSpaceMessage);
            return false;
        }
    }
    // Set only when every row has its new cell, since one width applies to the whole record.
    SetSize(kWidthByte, width + 1);
    SynchronizeSizes();
    RefreshAfterSizeChange();
    return true;
}

bool MapLayoutEditor::RemoveColumn() {
    game_.image.NameEdit("Remove column");
    const uint32_t width = StoredWidth();
    // A width of 3 is two border bytes and one cell, and that last column stays.
    if (!HasLayout() || width <= 3 || StoredHeight() == 0) {
        return false;
    }
    const uint32_t columns = static_cast<uint32_t>(Columns());
    const uint32_t height = StoredHeight();
    PointerArrayHandler& layout = Layout();
    std::vector<uint8_t> removed;
    removed.reserve(height);
    for (uint32_t r = 0; r < height; ++r) {
        // The rows before r are already one byte shorter. With W' = 6 and 4 columns, the last cell
        // of row 0 is at offset 4 and that of row 1 at 5 + 4 = 9.
        const uint32_t offset = r * (width - 1) + columns;
        // Read before the removal, so that a failure in a later row can put it back.
        const uint8_t cell = layout.DataByte(game_.image, offset);
        if (layout.RemoveBytes(game_.image, offset, 1) != PointerArrayHandler::kDone) {
            // Put the cells already taken back, last first.
            for (uint32_t back = r; back-- > 0;) {
                layout.InsertBytes(game_.image, back * (width - 1) + columns, &removed[back], 1);
            }
            return false;
        }
        // Added only after a successful removal, so removed[i] is the cell taken from row i.
        removed.push_back(cell);
    }
    SetSize(kWidthByte, width - 1);
    SynchronizeSizes();
    RefreshAfterSizeChange();
    return true;
}

// Shifts the cells dr rows down and dc columns to the right; what leaves one side comes in at the
// other, and the border bytes stay in place. Only the record is written: the pictures show the old
// cells until they are drawn again.
void MapLayoutEditor::MoveMap(int32_t dr, int32_t dc) {
    game_.image.NameEdit("Move map");
    const uint32_t width = StoredWidth();
    const int32_t rows = StoredHeight();
    const int32_t columns = Columns();
    if (width < 3 || rows == 0) {
        return;
    }
    PointerArrayHandler& layout = Layout();
    // The cells are read from a copy, because the loop below overwrites places that later cells
    // still have to come from.
    std::vector<uint8_t> copy(width * static_cast<uint32_t>(rows));
    for (uint32_t k = 0; k < copy.size(); ++k) {
        copy[k] = layout.DataByte(game_.image, k);
    }
    for (int32_t r = 0; r < rows; ++r) {
        // Each target looks up its source: with 4 rows and dr = 1, row 0 takes from Wrap(-1, 0, 4)
        // = 3.
        const int32_t sr = Wrap(r - dr, 0, rows);
        for (int32_t p = 1; p <= columns; ++p) {
            // Here p is a position within the row's bytes, where cells start at 1. With 5 columns
            // and dc = 1, position 1 takes from 5, never from border byte 0.
            const int32_t sp = Wrap(p - dc, 1, columns);
            layout.SetDataByte(game_.image, static_cast<uint32_t>(r) * width + p,
                               copy[static_cast<uint32_t>(sr) * width + sp]);
        }
    }
}

// The Rooms listed read the same record, so they need its new shape too. Call it after SetSize,
// since it copies the current Room's stored sizes.
void MapLayoutEditor::SynchronizeSizes() {
    if (synchronizedRooms_.empty()) {
        return;
    }
    const uint8_t width = StoredWidth();
    const uint8_t height = StoredHeight();
    for (uint32_t room : synchronizedRooms_) {
        Layout().SetTableByte(game_.image, kWidthByte, width, room);
        Layout().SetTableByte(game_.image, kHeightByte, height, room);
    }
}

void MapLayoutEditor::RefreshAfterSizeChange() {
    ComputeSizes();
    // Uses the new geometry, so it has to follow ComputeSizes. If the chosen cell was in row 3 of
    // 4 and a row is removed, it moves to row 2 instead of pointing outside the grid.
    mapRow_ = std::min(mapRow_, geometry_.rows - 1);
    mapColumn_ = std::min(mapColumn_, geometry_.columns - 1);
    DrawGrid();
    DrawFrame();
    DrawPreview();
}

void MapLayoutEditor::ComputeSizes() {
    // Rows past the end of the image are not drawn: a short image would
    // otherwise show a grid of up to 255 rows of nothing.
    geometry_ =
        MapGridGeometry::For(std::min(Rows(), RowsFor(MapLayout(game_).RowsInImage())), Columns());
}

void MapLayoutEditor::DrawGrid() {
    CommonTools::CreateSurfaceBuffer(mapPicture_, geometry_.PictureHeight(),
                                     geometry_.PictureWidth());
    CommonTools::FillSurface(mapPicture_, kGridBackground);
    // Cells of no pixels show nothing: only the gaps are drawn.
    if (!geometry_.CellsVisible()) {
        return;
    }
    // A cell's picture depends only on its list index, so cells of the same
    // index share the one picture drawn for the first of them.
    std::array<const PixelSurface*, 256> drawn{};
    // The array above keeps pointers to cached pictures for the whole loop. A cell byte has 256
    // values, so room for that many is asked for before the first pointer is taken.
    cells_.MakeRoom(drawn.size());
    for (int32_t r = 0; r < geometry_.rows; ++r) {
        for (int32_t c = 0; c < geometry_.columns; ++c) {
            const uint8_t k = CellByte(r, c);
            if (drawn[k] == nullptr) {
                drawn[k] = &CellPicture(k);
            }
            GameData::CopyPicture(mapPicture_.surface, *drawn[k], geometry_.CellTop(r),
                                  geometry_.CellLeft(c));
        }
    }
}

void MapLayoutEditor::DrawScreenOf(SurfaceBuffer& picture, uint32_t k) const {
    // The buffer is used again as long as it has the size of a screen.
    if (picture.surface.width != kScreenWidth || picture.surface.height != kScreenHeight) {
        CommonTools::CreateSurfaceBuffer(picture, kScreenHeight, kScreenWidth);
    }
    // DrawScreen's tiles are opaque and cover the whole picture: nothing of
    // what it held before shows through.
    ScreenRenderer::DrawScreen(game_, picture.surface, 0, 0, ListAddress(k));
}

// Returns the cached picture of a list index at the present cell size, drawing and storing it when
// it is not there yet. Whatever else comes to affect the picture must be added to the key, or an
// outdated picture would be found.
const PixelSurface& MapLayoutEditor::CellPicture(uint8_t k) {
    const bool invalid = IsInvalid(k);
    const CellLabel label = LabelFor(k);
    // What the picture is made of: the screen's contents, the tint, the cell
    // size and the label written on it.
    std::string key = ScreenPictureCache::ScreenKey(game_, ListAddress(k));
    ScreenPictureCache::Append(key, invalid ? 1u : 0u);
    ScreenPictureCache::Append(key, static_cast<uint32_t>(geometry_.cellWidth));
    ScreenPictureCache::Append(key, static_cast<uint32_t>(geometry_.cellHeight));
    // Without a painter no label is written, so such a picture must not be taken for a labelled
    // one.
    ScreenPictureCache::Append(key, painter_ ? 1u : 0u);
    ScreenPictureCache::Append(key, label.text);
    ScreenPictureCache::Append(key, label.colour);
    if (const PixelSurface* cached = cells_.Find(key)) {
        return *cached;
    }
    screen_.Draw(game_, ListAddress(k), geometry_.cellWidth, geometry_.cellHeight);
    // The tint comes before the resizing and the label after it, so the label is neither tinted
    // nor scaled.
    if (invalid) {
        CommonTools::TintSurface(screen_.Picture(), kInvalidTint);
    }
    if (cell_.surface.width != geometry_.cellWidth ||
        cell_.surface.height != geometry_.cellHeight) {
        CommonTools::CreateSurfaceBuffer(cell_, geometry_.cellHeight, geometry_.cellWidth);
    }
    Resampler::ResizeImage(cell_.surface, screen_.Picture());
    if (painter_) {
        painter_(cell_.surface, label);
    }
    return cells_.Store(key, cell_.surface);
}

// Redraws one cell in the grid only; the framed picture shows it after the next DrawFrame.
void MapLayoutEditor::DrawCell(int32_t row, int32_t column) {
    if (!geometry_.CellsVisible() || mapPicture_.surface.pixels == nullptr) {
        return;
    }
    cells_.MakeRoom(1);
    GameData::CopyPicture(mapPicture_.surface, CellPicture(CellByte(row, column)),
                          geometry_.CellTop(row), geometry_.CellLeft(column));
}

void MapLayoutEditor::DrawFrame() {
    if (mapPicture_.surface.pixels == nullptr) {
        framedPicture_ = SurfaceBuffer();
        return;
    }
    // Starting from a fresh copy removes the frame of the cell chosen before, and the grid itself
    // never holds one.
    CommonTools::CopySurface(framedPicture_.surface, framedPicture_.buffer, mapPicture_.surface);
    // The frame starts in the gap before the cell, 3 pixels left of CellLeft and above CellTop.
    const int32_t left = mapColumn_ * geometry_.PitchX();
    const int32_t top = mapRow_ * geometry_.PitchY();
    // Nine outlines, shifted by 0 to 2 pixels each way, together make a frame as thick as the gap.
    for (int32_t a = 0; a < MapGridGeometry::kGapX; ++a) {
        for (int32_t b = 0; b < MapGridGeometry::kGapY; ++b) {
            GameData::Outline(framedPicture_.surface, top + b, left + a, geometry_.PitchY(),
                              geometry_.PitchX(), kFrameColour);
        }
    }
}

// Shows the chosen cell's whole screen at full size, without the label or the tint that
// CellPicture adds.
void MapLayoutEditor::DrawPreview() {
    DrawScreenOf(preview_, CellByte(mapRow_, mapColumn_));
}

}  // namespace fenmap
