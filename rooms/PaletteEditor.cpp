/*
 * Edits one selected entry of a Room's palette record and draws the pictures that depend on it.
 * The strip chooses the entry, and the picker, typed number, spin steps and black button all store
 * a byte through SetByte and then redraw everything. Drawing reads the bytes back from the image,
 * so the pictures show what is stored. ShowRoom must run before the map is drawn for a Room, since
 * it sets the dimensions and scroll position that DrawMap uses.
 */
#include "rooms/PaletteEditor.h"

#include <algorithm>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/MapLayout.h"
#include "rooms/PaletteRecord.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

namespace {

// A position inside a picture of cells of cellSize, limited to the cells.
uint32_t CellOf(int32_t position, int32_t cellSize, uint32_t cells) {
    // Positions outside the picture land on the nearest edge cell: with 16 cells of 28, position
    // 60 gives cell 2, 500 gives 17 limited to 15, and -5 gives 0.
    const int32_t cell = std::max(position, 0) / cellSize;
    return std::min(static_cast<uint32_t>(cell), cells - 1);
}

}  // namespace

PaletteEditor::PaletteEditor(GameData& game) : game_(game) {}

void PaletteEditor::InitPage() {
    selected_ = 0;
}

void PaletteEditor::ShowRoom() {
    const MapLayout layout(game_);
    storedWidth_ = layout.StoredWidth();
    // Two stored columns are not part of the visible map. The test also keeps the unsigned
    // subtraction from wrapping for widths below 2.
    columns_ = storedWidth_ >= 3 ? storedWidth_ - 2 : 1;
    rows_ = layout.Height() != 0 ? layout.Height() : 1;
    visibleWidth_ = std::min(kViewLimitWidth, MapWidth());
    visibleHeight_ = std::min(kViewLimitHeight, MapHeight());
    // Offsets kept from a larger map could point past the end of this one.
    scrollX_ = scrollY_ = 0;
    RedrawAll();
}

uint8_t PaletteEditor::Byte(uint32_t entry) const {
    // The mask wraps the entry into 0 to 31, so entry 33 reads entry 1.
    return game_.module.pahPal.DataByte(game_.image, entry & (kEntries - 1));
}

uint32_t PaletteEditor::Colour(uint32_t entry) const {
    return PaletteRecord::NesColour(game_, Byte(entry));
}

std::string PaletteEditor::NumberText() const {
    return CommonTools::ToHexText(Byte(selected_));
}

void PaletteEditor::SetByte(uint8_t value) {
    game_.image.NameEdit("Change palette colour");
    game_.module.pahPal.SetDataByte(game_.image, selected_, value);
}

void PaletteEditor::LeftOnStrip(int32_t x, int32_t y) {
    // A click at (60, 30) is column 2 of the lower row, so entry 18.
    selected_ = CellOf(x, kSquare, 16) + 16 * CellOf(y, kSquare, 2);
    RedrawAll();
}

void PaletteEditor::LeftOnPicker(int32_t x, int32_t y) {
    const uint32_t i = CellOf(y, kPickerCellHeight, 16);
    const uint32_t j = CellOf(x, kPickerCellWidth, 4);
    // Colours run down the columns: a click at (30, 45) has j = 1 and i = 2, giving 0x12. The
    // highest result is 0x3F.
    SetByte(static_cast<uint8_t>(16 * j + i));
    RedrawAll();
}

void PaletteEditor::SetTypedNumber(const std::string& text) {
    SetByte(static_cast<uint8_t>(CommonTools::ParseHex(text) & 0xFF));
    RedrawAll();
}

void PaletteEditor::StepEntry(int32_t step, int32_t position) {
    int32_t v = Byte(selected_);
    // Position 2 adds the step, and any other position subtracts it.
    v = position == kSpinMiddle + 1 ? v + step : v - step;
    // The mask wraps both ways: 0x3F + 1 becomes 0, and 0x05 - 16 becomes 0x35. A stored byte of
    // 0x40 or more is folded into the range too.
    SetByte(static_cast<uint8_t>(v & 0x3F));
    RedrawAll();
}

void PaletteEditor::SetBlack() {
    SetByte(kBlackColour);
    RedrawAll();
}

// Offsets must be whole tiles because DrawMap draws complete blocks from the picture's corner; p =
// 37 scrolls to 32. There is no upper limit here, as DrawMap skips blocks beyond the map.
void PaletteEditor::ScrollTo(bool vertical, int32_t p) {
    (vertical ? scrollY_ : scrollX_) = std::max(p, 0) & ~(kTileSize - 1);
    DrawMap();
}

void PaletteEditor::RedrawAll() {
    DrawPaletteStrip();
    DrawColourViews();
    DrawMap();
}

void PaletteEditor::DrawPaletteStrip() {
    CommonTools::EnsureSurfaceBuffer(strip_.image, kStripHeight, kStripWidth);
    PixelSurface& strip = strip_.image.surface;
    for (int32_t i = 0; i < 16; ++i) {
        GameData::Fill(strip, 0, kSquare * i, kSquare, kSquare, Colour(static_cast<uint32_t>(i)));
        GameData::Fill(strip, kSquare, kSquare * i, kSquare, kSquare,
                       Colour(static_cast<uint32_t>(16 + i)));
    }
    const auto row = static_cast<int32_t>(selected_ >> 4);
    const auto column = static_cast<int32_t>(selected_ & 15);
    // Drawn after the squares, so that no neighbouring fill covers the frame.
    GameData::Frame(strip, kSquare * row, kSquare * column, kSquare, kSquare);
    strip_.present = true;
    ++strip_.revision;
}

void PaletteEditor::DrawColourViews() {
    CommonTools::EnsureSurfaceBuffer(swatch_.image, kSwatchSize, kSwatchSize);
    CommonTools::FillSurface(swatch_.image.surface, Colour(selected_));
    swatch_.present = true;
    ++swatch_.revision;

    CommonTools::EnsureSurfaceBuffer(picker_.image, kPickerHeight, kPickerWidth);
    PixelSurface& picker = picker_.image.surface;
    const uint8_t value = Byte(selected_);
    for (int32_t i = 0; i < 16; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            const auto colour = static_cast<uint8_t>(16 * j + i);
            const int32_t y = kPickerCellHeight * i;
            const int32_t x = kPickerCellWidth * j;
            GameData::Fill(picker, y, x, kPickerCellHeight, kPickerCellWidth,
                           PaletteRecord::NesColour(game_, colour));
            // A byte of 0x40 or more matches no colour and frames nothing.
            if (value == colour) {
                GameData::Frame(picker, y, x, kPickerCellHeight, kPickerCellWidth);
            }
        }
    }
    picker_.present = true;
    ++picker_.revision;
}

void PaletteEditor::DrawMap() {
    CommonTools::EnsureSurfaceBuffer(mapPicture_, visibleHeight_, visibleWidth_);
    PixelSurface& picture = mapPicture_.surface;
    // Blocks skipped below keep this value instead of showing an earlier drawing.
    CommonTools::FillSurface(picture, 0);
    const PointerArrayHandler& layout = game_.module.pahMapLayout;
    const PointerArrayHandler& lists = game_.module.pahMapAlloc;
    for (int32_t y = 0; y < visibleHeight_; y += kTileSize) {
        const auto mapY = static_cast<uint32_t>(scrollY_ + y);
        // Splits a map position into a screen and a tile within it: mapY 256 is screen row 1, tile
        // row 1.
        const uint32_t screenRow = mapY / kScreenHeight;
        const uint32_t tileRow = (mapY % kScreenHeight) / kTileSize;
        for (int32_t x = 0; x < visibleWidth_; x += kTileSize) {
            const auto mapX = static_cast<uint32_t>(scrollX_ + x);
            const uint32_t screenColumn = mapX / kScreenWidth;
            const uint32_t tileColumn = (mapX % kScreenWidth) / kTileSize;
            if (screenRow >= rows_ || screenColumn >= columns_) {
                continue;
            }
            // Rows are storedWidth_ bytes apart, and the + 1 passes over the first stored column:
            // with a stored width of 5, screen row 1, column 0 is byte 6.
            const uint32_t k =
                layout.DataByte(game_.image, storedWidth_ * screenRow + screenColumn + 1);
            // List entries are two-byte words, so screen 3 has its address at offset 6.
            const uint16_t address = lists.DataWord(game_.image, 2 * k);
            ScreenRenderer::DrawScreenBlock(game_, picture, address, y, x, tileRow, tileColumn);
        }
    }
    CommonTools::EnsureSurfaceBuffer(map_.image, kDisplayHeight, kDisplayWidth);
    // The display size is fixed, so a small map is enlarged: a single screen of 256 x 240 is
    // stretched to 608 x 416.
    Resampler::ResizeImage(map_.image.surface, picture);
    map_.present = true;
    ++map_.revision;
}

}  // namespace fenmap
