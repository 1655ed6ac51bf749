/*
 * Lays out the tile allocation page and passes mouse, check box and scroll bar input to its
 * TileAllocationEditor, which holds the selection and does the editing. The controls are built in
 * the constructor, InitPage then sets the scroll range, and ShowRoom draws the current Room. An
 * input handler calls the editor first and Refresh afterwards, so the pictures, texts, check marks
 * and bar position are read back from the editor rather than tracked here. Mouse positions arrive
 * in page coordinates and are turned into picture coordinates before the editor sees them.
 */
#include "rooms/TileAllocationPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "core/ScrollAdapter.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

// The page's arrangement, in pixels: the tile sheet and the selected slot's
// group side by side at the top, the tile editing group below them.
constexpr int kMargin = 6;
constexpr int kSheet = TileAllocationEditor::kSheetDisplay;
constexpr int kBarThickness = 16;
constexpr int kTextHeight = 16;
// The sheet's 6 pixel margin, its 256 pixels and a gap of 8 put the left edge at 270.
constexpr int kSelectedLeft = kMargin + kSheet + 8;
constexpr int kBankSheetLeft = 160;
constexpr int kEditingTop = kMargin + kSheet + 6;

// Qt deletes the label together with its parent, so callers may drop the returned pointer, as the
// caption and hint texts do.
QLabel* MakeText(QWidget* parent, int x, int y, int width, const QString& text = QString()) {
    QLabel* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, kTextHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace

// The editor is built before the body runs, because BuildControls takes the addresses of its
// pictures. It is handed the context's game data by reference, so that data must outlive the page.
TileAllocationPage::TileAllocationPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent), editor_(context.gameData) {
    BuildControls();
}

TileAllocationPage::~TileAllocationPage() = default;

void TileAllocationPage::BuildControls() {
    tileSheet_ = WindowTools::MakePicture(this);
    tileSheet_->setGeometry(kMargin, kMargin, kSheet, kSheet);

    selectedGroup_ = new QGroupBox(QStringLiteral(" Selected Tile "), this);
    selectedGroup_->setGeometry(kSelectedLeft, 0, kBankSheetLeft + kSheet + kBarThickness + 10,
                                kSheet + 30);
    const char* const kCaptions[4] = {"Index:", "Bank:", "Tile no.:", "ROM Address:"};
    // Addresses of the member pointers, so that the loop can fill the members themselves; the
    // order must match kCaptions. The rows fall at y = 22, 42, 62 and 82.
    QLabel** values[4] = {&indexText_, &bankText_, &tileNoText_, &addressText_};
    for (int i = 0; i < 4; ++i) {
        const int y = 22 + 20 * i;
        MakeText(selectedGroup_, 10, y, 80, QString::fromLatin1(kCaptions[i]));
        *values[i] = MakeText(selectedGroup_, 90, y, 66);
    }
    preview_ = WindowTools::MakePicture(selectedGroup_);
    preview_->setGeometry(10, 110, TileAllocationEditor::kPreviewSize,
                          TileAllocationEditor::kPreviewSize);
    flipCheck_ = new QCheckBox(QStringLiteral("Horizontal Flip"), selectedGroup_);
    flipCheck_->setGeometry(10, 172, 140, 20);
    unusedCheck_ = new QCheckBox(QStringLiteral("Unused bit"), selectedGroup_);
    unusedCheck_->setGeometry(10, 196, 140, 20);
    // Uses clicked, which Qt emits for user actions but not for setChecked. Refresh can therefore
    // set the check mark without toggling the selector bit again.
    connect(flipCheck_, &QCheckBox::clicked, this, [this] {
        editor_.ToggleFlip();
        Refresh();
    });
    connect(unusedCheck_, &QCheckBox::clicked, this, [this] {
        editor_.ToggleUnused();
        Refresh();
    });
    bankSheet_ = WindowTools::MakePicture(selectedGroup_);
    bankSheet_->setGeometry(kBankSheetLeft, 22, kSheet, kSheet);
    bankBar_ = new QScrollBar(Qt::Vertical, selectedGroup_);
    WindowTools::PlaceBeside(bankBar_, bankSheet_, kSheet, 0, kBarThickness, kSheet);
    bankBar_->setToolTip(QStringLiteral("Bank and page of the selected slot's group"));
    bankAdapter_ =
        new ScrollAdapter(bankBar_, [this](int code, int position) { OnScroll(code, position); });

    editingGroup_ = new QGroupBox(QStringLiteral(" Tile Editing "), this);
    editingGroup_->setGeometry(kMargin, kEditingTop, 560, TileAllocationEditor::kEditorSize + 32);
    pixelEditor_ = WindowTools::MakePicture(editingGroup_);
    pixelEditor_->setGeometry(10, 22, TileAllocationEditor::kEditorSize,
                              TileAllocationEditor::kEditorSize);
    colourChooser_ = WindowTools::MakePicture(editingGroup_);
    colourChooser_->setGeometry(10 + TileAllocationEditor::kEditorSize + 14, 22,
                                TileAllocationEditor::kChooserWidth,
                                TileAllocationEditor::kChooserHeight);
    // Measured from the chooser's geometry, so it must come after setGeometry: 252 + 36 + 14 =
    // 302.
    const int hintLeft = colourChooser_->x() + TileAllocationEditor::kChooserWidth + 14;
    MakeText(editingGroup_, hintLeft, 24, 250,
             QStringLiteral("Left button: Modify with current color."));
    MakeText(editingGroup_, hintLeft, 24 + kTextHeight + 4, 250,
             QStringLiteral("Right button: Set as current color."));

    // The two arrays are paired by index, so their orders must agree. The stored picture pointers
    // refer to members of editor_ and stay valid for the life of the page.
    QLabel* const labels[5] = {tileSheet_, preview_, bankSheet_, pixelEditor_, colourChooser_};
    const TileAllocationEditor::Picture* const pictures[5] = {
        &editor_.TileSheet(), &editor_.Preview(), &editor_.BankSheet(), &editor_.PixelEditor(),
        &editor_.ColourChooser()};
    for (int i = 0; i < 5; ++i) {
        shown_[i].label.SetLabel(labels[i]);
        shown_[i].picture = pictures[i];
    }
}

// The range is set here and not in ShowRoom, so it stays the same from Room to Room. With two
// banks there are eight positions and the bar runs from 0 to 7.
void TileAllocationPage::InitPage() {
    editor_.InitPage();
    const int positions = static_cast<int>(editor_.ScrollPositions());
    bankAdapter_->SetRange(0, positions - 1, 1);
    // Kept in place but greyed when there is nothing to scroll.
    bankBar_->setEnabled(positions > 1);
}

void TileAllocationPage::ShowRoom() {
    editor_.ShowRoom();
    WindowTools::PlaceBeside(bankBar_, bankSheet_, kSheet, 0, -1, kSheet);
    Refresh();
}

// Run after each editor call that may have changed something. Values come from the editor, so a
// check box or the bar ends up showing the stored record even if the control had moved on its own.
void TileAllocationPage::Refresh() {
    for (Shown& shown : shown_) {
        shown.label.Show(*shown.picture);
    }
    indexText_->setText(QString::fromStdString(editor_.IndexText()));
    bankText_->setText(QString::fromStdString(editor_.BankText()));
    tileNoText_->setText(QString::fromStdString(editor_.TileNoText()));
    addressText_->setText(QString::fromStdString(editor_.AddressText()));
    flipCheck_->setChecked(editor_.FlipChecked());
    unusedCheck_->setChecked(editor_.UnusedChecked());
    bankAdapter_->SetPosition(editor_.ScrollPosition());
}

// Finds the picture under a page position and passes on the point relative to it; the first hit
// wins. A position outside the four pictures leaves before Refresh, since nothing was changed. The
// preview takes no clicks and is not tested.
void TileAllocationPage::LeftAction(QPoint position) {
    QPoint local;
    if (WindowTools::HitTestChild(position, this, tileSheet_, &local)) {
        editor_.LeftOnTileSheet(local.x(), local.y());
    } else if (WindowTools::HitTestChild(position, this, bankSheet_, &local)) {
        editor_.LeftOnBankSheet(local.x(), local.y());
    } else if (WindowTools::HitTestChild(position, this, pixelEditor_, &local)) {
        editor_.LeftOnPixelEditor(local.x(), local.y());
    } else if (WindowTools::HitTestChild(position, this, colourChooser_, &local)) {
        editor_.LeftOnColourChooser(local.x(), local.y());
    } else {
        return;
    }
    Refresh();
}

void TileAllocationPage::RightAction(QPoint position) {
    QPoint local;
    if (WindowTools::HitTestChild(position, this, pixelEditor_, &local)) {
        editor_.RightOnPixelEditor(local.x(), local.y());
        Refresh();
    }
}

// A press acts at once, without comparing with lastMouse_, so repeated clicks on one spot each
// count. Other buttons go to the base class.
void TileAllocationPage::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        LeftAction(position);
    } else if (event->button() == Qt::RightButton) {
        RightAction(position);
    } else {
        EditorPage::mousePressEvent(event);
    }
}

// Repeats the button's action while dragging. Moves that round to the same pixel as the last one
// are dropped, which saves needless edits and redraws.
void TileAllocationPage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (position == lastMouse_) {
        return;
    }
    // A move event has no single causing button, so the held set is tested instead. With both
    // buttons down the left action runs first, then the right one. Each move is hit-tested afresh,
    // so a drag that crosses into another picture acts on that one.
    if (event->buttons() & Qt::LeftButton) {
        LeftAction(position);
    }
    if (event->buttons() & Qt::RightButton) {
        RightAction(position);
    }
    lastMouse_ = position;
}

void TileAllocationPage::OnScroll(int code, int position) {
    // The step is worked out from the bar's current state, and -1 means there is no position to
    // apply. Otherwise p joins bank and page: 6 selects bank offset 1 and page 2.
    const int32_t p = WindowTools::ScrollStep(code, position, bankAdapter_->State(), 1);
    if (p != -1) {
        editor_.ScrollTo(p);
        Refresh();
    }
}

}  // namespace fenmap
