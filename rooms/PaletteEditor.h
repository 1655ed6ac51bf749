#pragma once

#include <cstdint>
#include <string>

#include "core/EditorPicture.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// The model of the Palette page: the current Room's 32-byte palette record
// (pahPal), one selected entry, and the Room's map drawn from the image with
// the record's colours so that every change shows at once.
//
// Every change is written into the record with SetDataByte. The editor draws
// the four pictures the page shows (palette strip, swatch, NES colour picker,
// map view); each carries a revision that changes whenever it is redrawn.
// Positions are given relative to those pictures.
class PaletteEditor {
  public:
    static constexpr uint32_t kEntries = 32;
    // The palette strip: background bytes 0 to 15 above sprite bytes 16 to
    // 31, squares of 28 x 28.
    static constexpr int32_t kStripWidth = 448;
    static constexpr int32_t kStripHeight = 56;
    static constexpr int32_t kSquare = 28;
    static constexpr int32_t kSwatchSize = 48;
    // The NES colour picker: 16 rows of 4 colours, 28 x 20 each; row i,
    // column j shows colour 16j + i.
    static constexpr int32_t kPickerWidth = 112;
    static constexpr int32_t kPickerHeight = 320;
    static constexpr int32_t kPickerCellWidth = 28;
    static constexpr int32_t kPickerCellHeight = 20;
    static constexpr uint8_t kBlackColour = 0x0F;
    // Steps of the two spin buttons, and their middle position.
    static constexpr int32_t kBrightnessStep = 16;
    static constexpr int32_t kHueStep = 1;
    static constexpr int32_t kSpinMiddle = 1;
    // The map view: at most kViewLimitWidth x kViewLimitHeight of the map,
    // scaled to kDisplayWidth x kDisplayHeight.
    static constexpr int32_t kDisplayWidth = 608;
    static constexpr int32_t kDisplayHeight = 416;
    static constexpr int32_t kViewLimitWidth = 608;
    static constexpr int32_t kViewLimitHeight = 416;
    static constexpr int32_t kScreenWidth = 256;
    static constexpr int32_t kScreenHeight = 240;
    static constexpr int32_t kTileSize = 16;

    using Picture = EditorPicture;

    explicit PaletteEditor(GameData& game);
    virtual ~PaletteEditor() = default;
    PaletteEditor(const PaletteEditor&) = delete;
    PaletteEditor& operator=(const PaletteEditor&) = delete;

    // One-time set-up: entry 0.
    void InitPage();
    // Reads the Room's map size, scrolls to the top-left corner and draws
    // everything.
    void ShowRoom();

    // Left actions at (x, y) of the palette strip and the NES colour picker.
    void LeftOnStrip(int32_t x, int32_t y);
    void LeftOnPicker(int32_t x, int32_t y);
    // The number edit's text as the user left it: the low 8 bits of its
    // hexadecimal value are stored (values of 0x40 and more included).
    void SetTypedNumber(const std::string& text);
    // A spin button released at position (2 up, 0 down, from the middle 1):
    // the entry moves by step up or down, wrapping within 0 to 0x3F.
    void StepEntry(int32_t step, int32_t position);
    // "Black (0xF)".
    void SetBlack();
    // A map scroll bar settled on position p: the view scrolls to p with its
    // low 4 bits cleared.
    void ScrollTo(bool vertical, int32_t p);

    void RedrawAll();
    void DrawPaletteStrip();
    void DrawColourViews();
    void DrawMap();

    uint8_t Byte(uint32_t entry) const;
    uint32_t SelectedEntry() const { return selected_; }
    // The selected entry's byte as the number edit shows it.
    std::string NumberText() const;
    // Map columns and rows as this page counts them: W' - 2 columns (1 when
    // W' is below 3) and H rows (1 when H is 0).
    uint32_t Columns() const { return columns_; }
    uint32_t Rows() const { return rows_; }
    int32_t MapWidth() const { return static_cast<int32_t>(columns_) * kScreenWidth; }
    int32_t MapHeight() const { return static_cast<int32_t>(rows_) * kScreenHeight; }
    int32_t VisibleWidth() const { return visibleWidth_; }
    int32_t VisibleHeight() const { return visibleHeight_; }
    int32_t ScrollX() const { return scrollX_; }
    int32_t ScrollY() const { return scrollY_; }

    const Picture& Strip() const { return strip_; }
    const Picture& Swatch() const { return swatch_; }
    const Picture& Picker() const { return picker_; }
    const Picture& MapView() const { return map_; }

  private:
    void SetByte(uint8_t value);
    uint32_t Colour(uint32_t entry) const;

    GameData& game_;
    uint32_t selected_ = 0;
    uint32_t storedWidth_ = 0;
    uint32_t columns_ = 1;
    uint32_t rows_ = 1;
    int32_t scrollX_ = 0;
    int32_t scrollY_ = 0;
    int32_t visibleWidth_ = kScreenWidth;
    int32_t visibleHeight_ = kScreenHeight;

    Picture strip_;
    Picture swatch_;
    Picture picker_;
    Picture map_;
    SurfaceBuffer mapPicture_;
};

}  // namespace fenmap
