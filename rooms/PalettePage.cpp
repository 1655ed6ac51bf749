/*
 * Lays out the palette tab and passes its input on to the PaletteEditor member, which owns the
 * record and draws the pictures. Clicks, drags, spin arrows, typed numbers, the black button and
 * the scroll bars end in an editor call followed by Refresh, which hands the pictures to their
 * labels and rewrites the number field. The controls are built once, in the constructor, while
 * ShowRoom sets the scroll ranges from the editor's map size. Refresh changes the number field
 * itself, so that field's handler has to tell program text from typed text.
 */
#include "rooms/PalettePage.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "core/ScrollAdapter.h"
#include "core/SpinArrows.h"
#include "core/ValueEdit.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

// The page's arrangement, in pixels: the strip at the top, the colour group
// and the NES palette below it on the left, the map on the right.
constexpr int kMargin = 6;
constexpr int kBarThickness = 16;
constexpr int kGroupTop = kMargin + PaletteEditor::kStripHeight + 8;
constexpr int kMapLeft = 290;
constexpr int kMapTop = kGroupTop;

}  // namespace

// editor_ must exist before BuildControls runs, since that stores pointers to the editor's
// pictures.
PalettePage::PalettePage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent), editor_(context.gameData) {
    BuildControls();
}

PalettePage::~PalettePage() = default;

void PalettePage::BuildControls() {
    strip_ = WindowTools::MakePicture(this);
    strip_->setGeometry(kMargin, kMargin, PaletteEditor::kStripWidth, PaletteEditor::kStripHeight);

    colourGroup_ = new QGroupBox(QStringLiteral(" Palette color "), this);
    colourGroup_->setGeometry(kMargin, kGroupTop, 270, 112);
    swatch_ = WindowTools::MakePicture(colourGroup_);
    swatch_->setGeometry(10, 22, PaletteEditor::kSwatchSize, PaletteEditor::kSwatchSize);
    numberEdit_ = new ValueEdit(colourGroup_);
    numberEdit_->setGeometry(70, 34, 56, 24);
    connect(numberEdit_, &QLineEdit::textChanged, this, [this] {
        // Refresh writes into this field too. Without this guard its text would be taken as typed,
        // stored in the record and lead back into Refresh.
        if (numberEdit_->settingText) {
            return;
        }
        editor_.SetTypedNumber(numberEdit_->GetText());
        Refresh();
    });
    brightnessSpin_ = new SpinArrows(colourGroup_);
    brightnessSpin_->setGeometry(134, 26, 18, 40);
    hueSpin_ = new SpinArrows(colourGroup_);
    hueSpin_->setGeometry(158, 26, 18, 40);
    brightnessSpin_->setToolTip(QStringLiteral("Brightness row (steps of 16)"));
    hueSpin_->setToolTip(QStringLiteral("Hue (steps of 1)"));
    connect(brightnessSpin_, &SpinArrows::Scrolled, this, [this](int code, int position) {
        OnSpin(brightnessSpin_, PaletteEditor::kBrightnessStep, code, position);
    });
    connect(hueSpin_, &SpinArrows::Scrolled, this, [this](int code, int position) {
        OnSpin(hueSpin_, PaletteEditor::kHueStep, code, position);
    });
    blackButton_ = new QPushButton(QStringLiteral("Black (0xF)"), colourGroup_);
    // In a dialog, Enter can press an auto-default button; with this off, Enter in the number
    // field does not set the entry to black.
    blackButton_->setAutoDefault(false);
    blackButton_->setGeometry(10, 78, 100, 26);
    connect(blackButton_, &QPushButton::clicked, this, [this] {
        editor_.SetBlack();
        Refresh();
    });

    // 112 is the height given to colourGroup_ above, and 6 is the gap below it; change both 112s
    // together.
    const int pickerTop = kGroupTop + 112 + 6;
    pickerCaption_ = new QLabel(QStringLiteral("NES Palette:"), this);
    pickerCaption_->setGeometry(kMargin, pickerTop, 120, 16);
    picker_ = WindowTools::MakePicture(this);
    picker_->setGeometry(kMargin, pickerTop + 18, PaletteEditor::kPickerWidth,
                         PaletteEditor::kPickerHeight);

    mapView_ = WindowTools::MakePicture(this);
    mapView_->setGeometry(kMapLeft, kMapTop, PaletteEditor::kDisplayWidth,
                          PaletteEditor::kDisplayHeight);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    hScroll_->setToolTip(QStringLiteral("Scrolls the map left and right"));
    vScroll_->setToolTip(QStringLiteral("Scrolls the map up and down"));
    WindowTools::PlaceBeside(vScroll_, mapView_, PaletteEditor::kDisplayWidth, 0, kBarThickness,
                             PaletteEditor::kDisplayHeight);
    WindowTools::PlaceBeside(hScroll_, mapView_, 0, PaletteEditor::kDisplayHeight,
                             PaletteEditor::kDisplayWidth, kBarThickness);
    hAdapter_ = new ScrollAdapter(
        hScroll_, [this](int code, int position) { OnScroll(false, code, position); });
    vAdapter_ = new ScrollAdapter(
        vScroll_, [this](int code, int position) { OnScroll(true, code, position); });

    // Labels and pictures are paired by index, so both arrays must keep the same order. The
    // picture pointers are taken once and read at every Refresh, which relies on the editor
    // redrawing into the same Picture objects.
    QLabel* const labels[4] = {strip_, swatch_, picker_, mapView_};
    const PaletteEditor::Picture* const pictures[4] = {&editor_.Strip(), &editor_.Swatch(),
                                                       &editor_.Picker(), &editor_.MapView()};
    for (int i = 0; i < 4; ++i) {
        shown_[i].label.SetLabel(labels[i]);
        shown_[i].picture = pictures[i];
    }
}

void PalettePage::InitPage() {
    editor_.InitPage();
    // The arrows rest at kSpinMiddle within 0 to 2, and OnSpin puts them back there after each
    // step, leaving room to move again.
    for (SpinArrows* spin : {brightnessSpin_, hueSpin_}) {
        spin->SetRange(0, 2);
        spin->SetPosition(PaletteEditor::kSpinMiddle);
    }
}

void PalettePage::ShowRoom() {
    // The editor must take up the Room first, because the map and visible sizes read below come
    // from it. Both bars then start at the top left.
    editor_.ShowRoom();
    vAdapter_->SetRange(0, editor_.MapHeight(), editor_.VisibleHeight());
    vAdapter_->SetPosition(0);
    hAdapter_->SetRange(0, editor_.MapWidth(), editor_.VisibleWidth());
    hAdapter_->SetPosition(0);
    vScroll_->setEnabled(true);
    hScroll_->setEnabled(true);
    WindowTools::PlaceBeside(vScroll_, mapView_, PaletteEditor::kDisplayWidth, 0, -1,
                             PaletteEditor::kDisplayHeight);
    WindowTools::PlaceBeside(hScroll_, mapView_, 0, PaletteEditor::kDisplayHeight,
                             PaletteEditor::kDisplayWidth, -1);
    Refresh();
}

void PalettePage::Refresh() {
    for (Shown& shown : shown_) {
        shown.label.Show(*shown.picture);
    }
    // The program's own text: no write back.
    numberEdit_->SetNumber(editor_.Byte(editor_.SelectedEntry()));
}

// Takes a position in page coordinates, which HitTestChild turns into coordinates local to the
// strip or the picker. A hit elsewhere returns before Refresh, as nothing has changed.
void PalettePage::LeftAction(QPoint position) {
    QPoint local;
    if (WindowTools::HitTestChild(position, this, strip_, &local)) {
        editor_.LeftOnStrip(local.x(), local.y());
    } else if (WindowTools::HitTestChild(position, this, picker_, &local)) {
        editor_.LeftOnPicker(local.x(), local.y());
    } else {
        return;
    }
    Refresh();
}

void PalettePage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        LeftAction(event->position().toPoint());
    } else {
        EditorPage::mousePressEvent(event);
    }
}

void PalettePage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (position == lastMouse_) {
        return;
    }
    // Dragging with the left button held acts like a fresh press at each new position, so the
    // selection or the picked colour follows the mouse.
    if (event->buttons() & Qt::LeftButton) {
        LeftAction(position);
    }
    lastMouse_ = position;
}

// Acts only on the code that ends a scroll, so the other codes of one click do not step the entry
// again. The position arrives as an argument, so recentring the arrows first does not lose the
// direction StepEntry needs.
void PalettePage::OnSpin(SpinArrows* spin, int32_t step, int code, int position) {
    if (code != WindowTools::kEndScroll) {
        return;
    }
    spin->SetPosition(PaletteEditor::kSpinMiddle);
    editor_.StepEntry(step, position);
    Refresh();
}

void PalettePage::OnScroll(bool vertical, int code, int position) {
    ScrollAdapter* adapter = vertical ? vAdapter_ : hAdapter_;
    const int32_t p = WindowTools::ScrollStep(code, position, adapter->State(), 1);
    // ScrollStep gives -1 when the code asks for no move; the editor and the pictures are then
    // left alone.
    if (p != -1) {
        editor_.ScrollTo(vertical, p);
        Refresh();
    }
}

}  // namespace fenmap
