#pragma once

#include <QPoint>

#include <cstdint>

#include "app/EditorPage.h"
#include "core/PictureLabel.h"
#include "rooms/PaletteEditor.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace fenmap {

class ScrollAdapter;
class SpinArrows;
class ValueEdit;

// Tab page 6, "Palette": the current Room's 32 palette entries, the selected
// entry's colour and number with two spin buttons (brightness and hue), the
// NES master palette to pick from, "Black (0xF)", and the Room's map drawn
// with the current colours. The record and every picture are
// PaletteEditor's; the page turns mouse and control events into its calls and
// shows what it drew.
class PalettePage : public EditorPage {
    Q_OBJECT

  public:
    explicit PalettePage(const PageContext& context, QWidget* parent = nullptr);
    ~PalettePage() override;

    void InitPage() override;
    void ShowRoom() override;

    // For tests.
    PaletteEditor& Editor() { return editor_; }
    QLabel* Strip() const { return strip_; }
    QLabel* Swatch() const { return swatch_; }
    QLabel* Picker() const { return picker_; }
    QLabel* MapView() const { return mapView_; }
    ValueEdit* NumberEdit() const { return numberEdit_; }
    SpinArrows* BrightnessSpin() const { return brightnessSpin_; }
    SpinArrows* HueSpin() const { return hueSpin_; }
    QPushButton* BlackButton() const { return blackButton_; }
    QGroupBox* ColourGroup() const { return colourGroup_; }
    QLabel* PickerCaption() const { return pickerCaption_; }
    QScrollBar* HorizontalBar() const { return hScroll_; }
    QScrollBar* VerticalBar() const { return vScroll_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void BuildControls();
    void LeftAction(QPoint position);
    void OnSpin(SpinArrows* spin, int32_t step, int code, int position);
    void OnScroll(bool vertical, int code, int position);
    // Hands every picture that changed to its control and shows the number.
    void Refresh();

    PaletteEditor editor_;

    QLabel* strip_ = nullptr;
    QGroupBox* colourGroup_ = nullptr;
    QLabel* swatch_ = nullptr;
    ValueEdit* numberEdit_ = nullptr;
    SpinArrows* brightnessSpin_ = nullptr;
    SpinArrows* hueSpin_ = nullptr;
    QPushButton* blackButton_ = nullptr;
    QLabel* pickerCaption_ = nullptr;
    QLabel* picker_ = nullptr;
    QLabel* mapView_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    ScrollAdapter* hAdapter_ = nullptr;
    ScrollAdapter* vAdapter_ = nullptr;

    // The four pictures and the labels that show them.
    struct Shown {
        const PaletteEditor::Picture* picture = nullptr;
        PictureLabel label;
    };
    Shown shown_[4];

    QPoint lastMouse_{-1, -1};
};

}  // namespace fenmap
