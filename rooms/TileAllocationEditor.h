#pragma once

#include <cstdint>
#include <string>

#include "core/EditorPicture.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// The model of the Tile allocation page: the current Room's tile allocation
// record (pahTileLoad, 96 bytes) and the pixels of the graphics banks it
// names.
//
// The record fills the 64 slots of the background pattern table, four tiles
// (one 16 x 16 tile group) each: byte s (0 to 63) is the number of slot s's
// group inside its bank (bits 6-7 one of four pages of 64 groups, bits 0-5
// the group in the page), and the nibble of byte 64 + s / 2 (high nibble for
// even s) is its selector: bits 0-1 the bank offset from startGfxBg, bit 2
// horizontal mirroring, bit 3 a spare bit kept as it is. A group is 64 bytes
// at (startGfxBg + bank offset) x 0x4000 + group x 64 + 16: four 8 x 8 tiles
// in column order.
//
// Every change is written into the image at once and the slot (for a pixel,
// every slot, as one group may serve several) is loaded again into
// PatternMemory, so that every page draws the new tiles. The editor draws the
// five pictures the page shows; each carries a revision that changes whenever
// it is redrawn. Positions are given relative to those pictures.
class TileAllocationEditor {
  public:
    static constexpr uint32_t kSlots = 64;
    static constexpr uint32_t kSelectorBytes = 64;
    static constexpr uint32_t kGroupBytes = 64;
    static constexpr uint32_t kBankSize = 0x4000;
    // Banks the two bank bits of a selector can name.
    static constexpr uint32_t kMaxBanks = 4;
    static constexpr uint32_t kPagesPerBank = 4;
    static constexpr uint8_t kFlipBit = 4;
    static constexpr uint8_t kUnusedBit = 8;

    // The tile sheet and the bank sheet: 8 x 8 groups of 16 x 16 on a
    // 128 x 128 picture, shown 256 x 256; the selection frame is 22 x 22.
    static constexpr int32_t kSheetPicture = 128;
    static constexpr int32_t kSheetDisplay = 256;
    static constexpr int32_t kSheetCell = 32;
    static constexpr int32_t kFrameSize = 22;
    static constexpr int32_t kPreviewSize = 48;
    // The pixel editor: 16 x 16 squares of 12 x 12, 14 pixels apart.
    static constexpr int32_t kEditorSize = 228;
    static constexpr int32_t kPixelPitch = 14;
    static constexpr int32_t kPixelSize = 12;
    static constexpr int32_t kPixelMargin = 2;
    // The colour chooser: four 30 x 30 squares, 33 pixels apart.
    static constexpr int32_t kChooserWidth = 36;
    static constexpr int32_t kChooserHeight = 135;
    static constexpr int32_t kSwatchPitch = 33;
    static constexpr int32_t kSwatchSize = 30;
    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr uint32_t kBlack = 0x000000;

    // A picture the page shows.
    using Picture = EditorPicture;

    explicit TileAllocationEditor(GameData& game);
    virtual ~TileAllocationEditor() = default;
    TileAllocationEditor(const TileAllocationEditor&) = delete;
    TileAllocationEditor& operator=(const TileAllocationEditor&) = delete;

    // One-time set-up: slot 0, colour 0.
    void InitPage();
    // Draws every picture from the current Room.
    void ShowRoom();

    // The two check boxes: toggle selector bit 2 or 3 of the selected slot.
    void ToggleFlip();
    void ToggleUnused();
    // The bank scroll bar settled on position p: bank offset p / 4 and page
    // p mod 4 for the selected slot, keeping the group's low six bits.
    void ScrollTo(int32_t p);

    // Left actions at (x, y) of each picture, and the right action of the
    // pixel editor (the colour under the pointer becomes the current one).
    void LeftOnTileSheet(int32_t x, int32_t y);
    void LeftOnBankSheet(int32_t x, int32_t y);
    void LeftOnPixelEditor(int32_t x, int32_t y);
    void LeftOnColourChooser(int32_t x, int32_t y);
    void RightOnPixelEditor(int32_t x, int32_t y);

    void DrawTileSheet();
    void DrawSelectedTile();
    void DrawPixelEditor();

    // The record of the current Room.
    uint8_t GroupByte(uint32_t slot) const;
    uint8_t Selector(uint32_t slot) const;
    // File offset of the group slot's record entries name.
    uint32_t SourceOffset(uint32_t slot) const;
    // Colour index 0 to 3 of pixel (r, c) of the group at offset.
    uint32_t GroupPixel(uint32_t offset, uint32_t r, uint32_t c) const;
    // The pixel's plane-0 byte offset inside a group and its bit.
    static uint32_t PixelByte(uint32_t r, uint32_t c);
    static uint32_t PixelBit(uint32_t c) { return 7 - (c & 7); }

    // The scroll bar: positions 0 to ScrollPositions() - 1, four per bank of
    // bgTileBanks (at most kMaxBanks, the banks a selector can name).
    uint32_t ScrollPositions() const;
    int32_t ScrollPosition() const;

    uint32_t SelectedSlot() const { return selectedSlot_; }
    uint32_t CurrentColour() const { return currentColour_; }
    uint32_t EditTarget() const { return editTarget_; }
    uint32_t BankOffset() const { return Selector(selectedSlot_) & 3; }
    bool FlipChecked() const { return (Selector(selectedSlot_) & kFlipBit) != 0; }
    bool UnusedChecked() const { return (Selector(selectedSlot_) & kUnusedBit) != 0; }
    // The texts beside "Index:", "Bank:", "Tile no.:" and "ROM Address:".
    std::string IndexText() const;
    std::string BankText() const;
    std::string TileNoText() const;
    std::string AddressText() const;

    const Picture& TileSheet() const { return tileSheet_; }
    const Picture& Preview() const { return preview_; }
    const Picture& BankSheet() const { return bankSheet_; }
    const Picture& PixelEditor() const { return pixelEditor_; }
    const Picture& ColourChooser() const { return colourChooser_; }

  private:
    // A sheet picture shown twice its size, with the picture last shown: a
    // redraw scales again only the cells that changed.
    struct ScaledSheet {
        SurfaceBuffer previous;
        bool valid = false;
        SurfaceBuffer part;
        SurfaceBuffer partScaled;
    };
    static void ShowSheet(Picture& display, const PixelSurface& picture, ScaledSheet& cache);

    void SetGroupByte(uint8_t value);
    // Replaces the selected slot's nibble of its selector byte.
    void SetSelector(uint8_t value);
    void ReloadSlot();
    void RedrawAll();
    // The pixel editor's row or column under a position, 0 to 15.
    static uint32_t EditorCell(int32_t position);

    GameData& game_;
    uint32_t selectedSlot_ = 0;
    uint32_t currentColour_ = 0;
    uint32_t editTarget_ = 0;

    Picture tileSheet_;
    Picture preview_;
    Picture bankSheet_;
    Picture pixelEditor_;
    Picture colourChooser_;
    // Working surfaces kept between redraws, so that a drag allocates nothing.
    SurfaceBuffer sheetPicture_;
    SurfaceBuffer previewPicture_;
    ScaledSheet tileSheetCache_;
    ScaledSheet bankSheetCache_;
};

}  // namespace fenmap
