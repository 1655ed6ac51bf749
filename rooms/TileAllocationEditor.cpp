/*
 * Edits which graphics group fills each of the Room's 8 x 8 tile slots, and the pixels of those
 * groups in the ROM image. A slot is described by a group byte and a 4-bit selector, which
 * together give the ROM offset of its source group. Handlers that change a slot write the record,
 * reload pattern memory and then redraw, in that order, because the slot pictures are drawn from
 * pattern memory. The bank sheet and pixel editor read the ROM image directly. selectedSlot_ ties
 * the views together, and DrawPixelEditor sets editTarget_, which the pixel editor's mouse
 * handlers rely on.
 */
#include "rooms/TileAllocationEditor.h"

#include <algorithm>
#include <array>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/TileRenderer.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

namespace {

// Scales picture into the display picture and marks it redrawn.
void Show(TileAllocationEditor::Picture& display, const PixelSurface& picture, int32_t size) {
    CommonTools::EnsureSurfaceBuffer(display.image, size, size);
    Resampler::ResizeImage(display.image.surface, picture);
    display.present = true;
    ++display.revision;
}

// True when the 16 x 16 cell (cx, cy) differs between the two pictures.
bool CellChanged(const PixelSurface& a, const PixelSurface& b, int32_t cx, int32_t cy) {
    for (int32_t y = 16 * cy; y < 16 * cy + 16; ++y) {
        const uint32_t* rowA = a.pixels + y * a.width + 16 * cx;
        const uint32_t* rowB = b.pixels + y * b.width + 16 * cx;
        if (!std::equal(rowA, rowA + 16, rowB)) {
            return true;
        }
    }
    return false;
}

// A position inside a picture of cells of cellSize, limited to the cells.
uint32_t CellOf(int32_t position, int32_t cellSize, uint32_t cells) {
    // Positions outside the picture land on the nearest edge cell. With 8 cells of 32 pixels, -5
    // gives cell 0, 70 gives cell 2 and 300 gives cell 7. cells must be at least 1, or cells - 1
    // wraps around.
    const int32_t cell = std::max(position, 0) / cellSize;
    return std::min(static_cast<uint32_t>(cell), cells - 1);
}

}  // namespace

TileAllocationEditor::TileAllocationEditor(GameData& game) : game_(game) {}

// Resets the selection and colour without drawing; the pictures follow with the next ShowRoom or
// other redraw.
void TileAllocationEditor::InitPage() {
    selectedSlot_ = 0;
    currentColour_ = 0;
}

void TileAllocationEditor::ShowRoom() {
    RedrawAll();
}

// DrawTileSheet and DrawSelectedTile build their sheets in the same sheetPicture_ buffer, so each
// must finish scaling its sheet before the other starts. DrawPixelEditor also moves editTarget_ to
// the selected slot's group, so it has to run whenever the source group may have changed.
void TileAllocationEditor::RedrawAll() {
    DrawTileSheet();
    DrawSelectedTile();
    DrawPixelEditor();
}

uint8_t TileAllocationEditor::GroupByte(uint32_t slot) const {
    return game_.module.pahTileLoad.DataByte(game_.image, slot & (kSlots - 1));
}

// Two slots share one selector byte, the even slot in the high nibble and the odd slot in the low
// one. Slot 5, for example, uses the low nibble of selector byte 2.
uint8_t TileAllocationEditor::Selector(uint32_t slot) const {
    slot &= kSlots - 1;
    const uint8_t byte = game_.module.pahTileLoad.DataByte(game_.image, kSelectorBytes + slot / 2);
    return static_cast<uint8_t>((slot & 1) != 0 ? byte & 0x0F : byte >> 4);
}

// The low two selector bits choose the bank relative to startGfxBg, and the group byte chooses the
// group inside it. The final 16 skips the bytes ahead of bank 0 in the ROM image. The other
// selector bits do not affect the offset, so flipping a slot leaves its source where it was.
uint32_t TileAllocationEditor::SourceOffset(uint32_t slot) const {
    return (game_.module.startGfxBg + (Selector(slot) & 3u)) * kBankSize +
           uint32_t{GroupByte(slot)} * kGroupBytes + 16;
}

// A group stores its four 8 x 8 tiles column by column, 16 bytes each: top-left, bottom-left,
// top-right, bottom-right. Row 10, column 9 is in the bottom-right tile, at 16 + 32 + 2 = 50. This
// is the byte of the low bit plane; the high plane's byte lies 8 further on.
uint32_t TileAllocationEditor::PixelByte(uint32_t r, uint32_t c) {
    return (r >= 8 ? 16u : 0u) + (c >= 8 ? 32u : 0u) + (r & 7);
}

// Joins one bit from each plane into a colour index of 0 to 3: low bit 0 with high bit 1 gives 2.
uint32_t TileAllocationEditor::GroupPixel(uint32_t offset, uint32_t r, uint32_t c) const {
    const uint32_t at = offset + PixelByte(r, c);
    const uint32_t bit = PixelBit(c);
    return ((game_.image.ReadRomByte(at) >> bit) & 1u) |
           (((game_.image.ReadRomByte(at + 8) >> bit) & 1u) << 1);
}

// The result is 0 when the module has no background tile banks, a case ScrollTo checks before it
// subtracts 1.
uint32_t TileAllocationEditor::ScrollPositions() const {
    return kPagesPerBank * std::min(game_.module.bgTileBanks, kMaxBanks);
}

// A position joins the bank offset with the top two bits of the group byte, which choose a page of
// 64 groups. ScrollTo splits a position back into these two parts.
int32_t TileAllocationEditor::ScrollPosition() const {
    return static_cast<int32_t>(kPagesPerBank * BankOffset() + (GroupByte(selectedSlot_) >> 6));
}

std::string TileAllocationEditor::IndexText() const {
    return CommonTools::ToHexText(static_cast<int32_t>(selectedSlot_));
}

std::string TileAllocationEditor::BankText() const {
    return CommonTools::ToDecimalText(static_cast<int32_t>(BankOffset()));
}

std::string TileAllocationEditor::TileNoText() const {
    return CommonTools::ToHexText(GroupByte(selectedSlot_));
}

// The address shown is the offset in the ROM image, including the 16 bytes ahead of bank 0.
std::string TileAllocationEditor::AddressText() const {
    return "$" + CommonTools::ToHexText(static_cast<int32_t>(SourceOffset(selectedSlot_)));
}

void TileAllocationEditor::SetGroupByte(uint8_t value) {
    game_.module.pahTileLoad.SetDataByte(game_.image, selectedSlot_, value);
}

// Replaces one nibble and writes the other back unchanged, since it belongs to the neighbouring
// slot. With a stored byte of 0x3A and a value of 5, an even slot gives 0x5A and an odd slot 0x35.
void TileAllocationEditor::SetSelector(uint8_t value) {
    const uint32_t k = kSelectorBytes + selectedSlot_ / 2;
    const uint8_t byte = game_.module.pahTileLoad.DataByte(game_.image, k);
    const uint8_t nibble = value & 0x0F;
    const uint8_t merged = (selectedSlot_ & 1) != 0
                               ? static_cast<uint8_t>((byte & 0xF0) | nibble)
                               : static_cast<uint8_t>((byte & 0x0F) | (nibble << 4));
    game_.module.pahTileLoad.SetDataByte(game_.image, k, merged);
}

// Call this after the record has been written. The tile sheet and preview are drawn from pattern
// memory and would otherwise still show the slot's former tiles.
void TileAllocationEditor::ReloadSlot() {
    game_.LoadTileGroup(selectedSlot_);
}

// The pixel editor is not redrawn: it shows the source group unmirrored, and the flip bit does not
// move SourceOffset, so editTarget_ stays valid.
void TileAllocationEditor::ToggleFlip() {
    game_.image.NameEdit("Flip tile group");
    SetSelector(Selector(selectedSlot_) ^ kFlipBit);
    ReloadSlot();
    DrawTileSheet();
    DrawSelectedTile();
}

void TileAllocationEditor::ToggleUnused() {
    game_.image.NameEdit("Change unused bit");
    SetSelector(Selector(selectedSlot_) ^ kUnusedBit);
    ReloadSlot();
    DrawTileSheet();
    DrawSelectedTile();
}

void TileAllocationEditor::ScrollTo(int32_t p) {
    game_.image.NameEdit("Change tile bank");
    // Only positions the scroll range offers: a bank offset the two selector
    // bits can hold, so the flip and spare bits are never overwritten.
    const uint32_t positions = ScrollPositions();
    if (p < 0 || positions == 0) {
        return;
    }
    // Positions past the end stop at the last one. Position 6, for instance, splits into page 2 (6
    // & 3) and bank offset 1 (6 >> 2).
    const uint32_t position = std::min(static_cast<uint32_t>(p), positions - 1);
    const uint8_t group = GroupByte(selectedSlot_);
    // The low six bits stay, so scrolling keeps the same place within the page and changes just
    // the page and bank.
    SetGroupByte(static_cast<uint8_t>((group & 0x3F) | ((position & 3) << 6)));
    SetSelector(static_cast<uint8_t>((Selector(selectedSlot_) & 0x0C) | (position >> 2)));
    ReloadSlot();
    RedrawAll();
}

// Changes the selection without touching the record. The bank sheet, preview and pixel editor all
// depend on the selected slot, so everything is redrawn.
void TileAllocationEditor::LeftOnTileSheet(int32_t x, int32_t y) {
    selectedSlot_ = CellOf(x, kSheetCell, 8) + 8 * CellOf(y, kSheetCell, 8);
    RedrawAll();
}

void TileAllocationEditor::LeftOnBankSheet(int32_t x, int32_t y) {
    game_.image.NameEdit("Choose tile group");
    const uint32_t g = CellOf(x, kSheetCell, 8) + 8 * CellOf(y, kSheetCell, 8);
    // The clicked cell supplies the low six bits; the page in the top two bits stays, because the
    // sheet shows that page alone.
    SetGroupByte(static_cast<uint8_t>((GroupByte(selectedSlot_) & 0xC0) | g));
    ReloadSlot();
    RedrawAll();
}

uint32_t TileAllocationEditor::EditorCell(int32_t position) {
    return CellOf(position, kPixelPitch, 16);
}

// Paints into the group at editTarget_, the one the pixel editor last drew, so DrawPixelEditor
// must have run before the first click.
void TileAllocationEditor::LeftOnPixelEditor(int32_t x, int32_t y) {
    game_.image.NameEdit("Paint tile pixels");
    const uint32_t r = EditorCell(y);
    const uint32_t c = EditorCell(x);
    const uint32_t at = editTarget_ + PixelByte(r, c);
    const uint32_t mask = 1u << PixelBit(c);
    // The colour's bit 0 goes to the first plane and bit 1 to the plane 8 bytes later. Colour 2
    // clears the pixel's bit in the first and sets it in the second. A byte that already holds the
    // right bit is not written.
    for (uint32_t plane = 0; plane < 2; ++plane) {
        const uint32_t offset = at + 8 * plane;
        const uint32_t byte = game_.image.ReadRomByte(offset);
        const bool set = ((currentColour_ >> plane) & 1u) != 0;
        const uint32_t changed = set ? byte | mask : byte & ~mask;
        if (changed != byte) {
            game_.image.WriteRomByte(offset, changed);
        }
    }
    // The group may serve several slots.
    game_.LoadTileGroups();
    RedrawAll();
}

void TileAllocationEditor::LeftOnColourChooser(int32_t /*x*/, int32_t y) {
    currentColour_ = CellOf(y, kSwatchPitch, 4);
    DrawPixelEditor();
}

// Picks up the colour under the pointer from the ROM image, then redraws so that the chooser marks
// it.
void TileAllocationEditor::RightOnPixelEditor(int32_t x, int32_t y) {
    currentColour_ = GroupPixel(editTarget_, EditorCell(y), EditorCell(x));
    DrawPixelEditor();
}

// cache.previous holds the unscaled sheet that the display currently shows. Without a valid cache
// or a display image of the right size there is nothing to patch, so the whole sheet is scaled and
// remembered.
void TileAllocationEditor::ShowSheet(Picture& display, const PixelSurface& picture,
                                     ScaledSheet& cache) {
    PixelSurface& shown = display.image.surface;
    if (!cache.valid || shown.pixels == nullptr || shown.width != kSheetDisplay ||
        shown.height != kSheetDisplay) {
        Show(display, picture, kSheetDisplay);
        CommonTools::CopySurface(cache.previous.surface, cache.previous.buffer, picture);
        cache.valid = true;
        return;
    }
    // Doubling steps by exactly half a source pixel, so an output pixel
    // depends only on the source pixel at half its position and the ones to
    // its right and below. A changed cell is scaled again together with one
    // source pixel around it, and the output it influences is copied back:
    // the result is the same, pixel for pixel, as scaling the whole picture.
    bool changed = false;
    for (int32_t cy = 0; cy < 8; ++cy) {
        for (int32_t cx = 0; cx < 8; ++cx) {
            if (!CellChanged(picture, cache.previous.surface, cx, cy)) {
                continue;
            }
            changed = true;
            // For cx = 2 the cell covers source columns 32 to 47 and the part takes 31 to 48. At
            // the picture's edges the extra pixel is dropped.
            const int32_t sx0 = std::max(0, 16 * cx - 1);
            const int32_t sx1 = std::min(kSheetPicture, 16 * cx + 17);
            const int32_t sy0 = std::max(0, 16 * cy - 1);
            const int32_t sy1 = std::min(kSheetPicture, 16 * cy + 17);
            CommonTools::EnsureSurfaceBuffer(cache.part, sy1 - sy0, sx1 - sx0);
            PixelSurface& part = cache.part.surface;
            for (int32_t y = sy0; y < sy1; ++y) {
                std::copy_n(picture.pixels + y * picture.width + sx0, part.width,
                            part.pixels + (y - sy0) * part.width);
            }
            CommonTools::EnsureSurfaceBuffer(cache.partScaled, 2 * part.height, 2 * part.width);
            PixelSurface& scaled = cache.partScaled.surface;
            Resampler::ResizeImage(scaled, part);
            // For cx = 2 this copies output columns 62 to 95. Columns 62 and 63 come from source
            // pixel 31, and 63 blends in the changed pixel 32. The part's last two columns, 96 and
            // 97, are left out: they do not depend on this cell, and pixel 48 lacks its right
            // neighbour in the part.
            const int32_t dx0 = std::max(0, 32 * cx - 2);
            const int32_t dx1 = std::min(kSheetDisplay, 32 * cx + 32);
            const int32_t dy0 = std::max(0, 32 * cy - 2);
            const int32_t dy1 = std::min(kSheetDisplay, 32 * cy + 32);
            for (int32_t y = dy0; y < dy1; ++y) {
                // The scaled part starts at output position (2 * sy0, 2 * sx0), so subtracting
                // that turns display coordinates into coordinates inside the part.
                std::copy_n(scaled.pixels + (y - 2 * sy0) * scaled.width + (dx0 - 2 * sx0),
                            dx1 - dx0, shown.pixels + y * shown.width + dx0);
            }
        }
    }
    // When no cell differs, the revision stays as it is, so an identical sheet is not announced as
    // a new picture.
    if (changed) {
        CommonTools::CopySurface(cache.previous.surface, cache.previous.buffer, picture);
        display.present = true;
        ++display.revision;
    }
}

void TileAllocationEditor::DrawTileSheet() {
    CommonTools::EnsureSurfaceBuffer(sheetPicture_, kSheetPicture, kSheetPicture);
    PixelSurface& picture = sheetPicture_.surface;
    const std::array<uint32_t, 4>& colours = game_.resources.colours.NeutralTilePalette;
    for (uint32_t k = 0; k < kSlots; ++k) {
        // Each slot fills four consecutive tiles, so slot k starts at tile 4k. The largest value
        // is 252 (0xFC), just below the values that DrawMetatile treats as lying beyond the
        // pattern table.
        ScreenRenderer::DrawMetatile(game_, picture, static_cast<int32_t>(16 * (k / 8)),
                                     static_cast<int32_t>(16 * (k % 8)),
                                     static_cast<uint8_t>(4 * k), colours);
    }
    const auto column = static_cast<int32_t>(selectedSlot_ % 8);
    const auto row = static_cast<int32_t>(selectedSlot_ / 8);
    // The frame starts 3 pixels outside the cell and so also marks neighbouring cells. It is drawn
    // before ShowSheet compares the cells, which makes a moved selection refresh the neighbours
    // too.
    GameData::Frame(picture, 16 * row - 3, 16 * column - 3, kFrameSize, kFrameSize);
    ShowSheet(tileSheet_, picture, tileSheetCache_);
}

void TileAllocationEditor::DrawSelectedTile() {
    const std::array<uint32_t, 4>& colours = game_.resources.colours.NeutralTilePalette;
    // The slot as loaded, mirrored where its selector says.
    CommonTools::EnsureSurfaceBuffer(previewPicture_, 16, 16);
    ScreenRenderer::DrawMetatile(game_, previewPicture_.surface, 0, 0,
                                 static_cast<uint8_t>(4 * selectedSlot_), colours);
    Show(preview_, previewPicture_.surface, kPreviewSize);

    // The page of 64 groups that holds the source group, straight from the
    // graphics bank.
    CommonTools::EnsureSurfaceBuffer(sheetPicture_, kSheetPicture, kSheetPicture);
    PixelSurface& picture = sheetPicture_.surface;
    const uint32_t v = GroupByte(selectedSlot_);
    const uint32_t bank = game_.module.startGfxBg + BankOffset();
    std::array<uint8_t, kGroupBytes> group{};
    for (uint32_t i = 0; i < 8; ++i) {
        for (uint32_t j = 0; j < 8; ++j) {
            // The top two bits of v give the first group of the page. For v = 0x93 the page starts
            // at group 0x80, and the frame below goes to row 2, column 3, from the low six bits
            // 0x13.
            const uint32_t offset = bank * kBankSize + kGroupBytes * ((v & 0xC0) + 8 * i + j) + 16;
            for (uint32_t b = 0; b < kGroupBytes; ++b) {
                group[b] = game_.image.ReadRomByte(offset + b);
            }
            const auto y = static_cast<int32_t>(16 * i);
            const auto x = static_cast<int32_t>(16 * j);
            // The 16-byte steps follow the stored column order, so the second tile goes below the
            // first and the third to its right.
            TileRenderer::DrawTile(picture, y, x, group.data(), colours.data());
            TileRenderer::DrawTile(picture, y + 8, x, group.data() + 16, colours.data());
            TileRenderer::DrawTile(picture, y, x + 8, group.data() + 32, colours.data());
            TileRenderer::DrawTile(picture, y + 8, x + 8, group.data() + 48, colours.data());
        }
    }
    GameData::Frame(picture, 16 * static_cast<int32_t>((v & 0x3F) >> 3) - 3,
                    16 * static_cast<int32_t>(v & 7) - 3, kFrameSize, kFrameSize);
    ShowSheet(bankSheet_, picture, bankSheetCache_);
}

void TileAllocationEditor::DrawPixelEditor() {
    const std::array<uint32_t, 4>& colours = game_.resources.colours.NeutralTilePalette;
    // Remembers the group on display, so that later clicks paint and pick in exactly what is shown
    // here.
    editTarget_ = SourceOffset(selectedSlot_);
    CommonTools::EnsureSurfaceBuffer(pixelEditor_.image, kEditorSize, kEditorSize);
    PixelSurface& editor = pixelEditor_.image.surface;
    CommonTools::FillSurface(editor, kBlack);
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            GameData::Fill(editor, static_cast<int32_t>(kPixelPitch * r) + kPixelMargin,
                           static_cast<int32_t>(kPixelPitch * c) + kPixelMargin, kPixelSize,
                           kPixelSize, colours[GroupPixel(editTarget_, r, c)]);
        }
    }
    pixelEditor_.present = true;
    ++pixelEditor_.revision;

    CommonTools::EnsureSurfaceBuffer(colourChooser_.image, kChooserHeight, kChooserWidth);
    PixelSurface& chooser = colourChooser_.image.surface;
    CommonTools::FillSurface(chooser, kBlack);
    for (int32_t i = 0; i < 4; ++i) {
        GameData::Fill(chooser, kSwatchPitch * i + 3, 3, kSwatchSize, kSwatchSize, colours[i]);
    }
    const auto current = static_cast<int32_t>(currentColour_);
    // Nine nested outlines, with heights and widths of 35, 33 and 31, together form a border 3
    // pixels thick. It surrounds the swatch, which starts 3 pixels in from the same corner.
    for (int32_t a = 0; a < 3; ++a) {
        for (int32_t b = 0; b < 3; ++b) {
            GameData::Outline(chooser, kSwatchPitch * current + a, b, 35 - 2 * a, 35 - 2 * b,
                              kWhite);
        }
    }
    colourChooser_.present = true;
    ++colourChooser_.revision;
}

}  // namespace fenmap
