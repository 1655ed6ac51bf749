/*
 * Lays out the map editor's controls at fixed pixel positions and connects them to a
 * MainMapEditor, which owns the selections, the edits and the drawn pictures. A user action, from
 * a control or from the mouse, calls one or more editor methods, and nearly always Refresh then
 * loads the controls from the editor again. Refresh would itself set off the change signals of
 * sliders and edits, so updating_ is true while it runs and their handlers do nothing then. The
 * editor is opened after the controls are built and before the first Refresh, and closed by the
 * destructor.
 */
#include "world/MainMapEditorDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "app/AppFonts.h"
#include "core/CommonTools.h"
#include "core/SpinArrows.h"
#include "core/ValueEdit.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

// The dialog's arrangement, in pixels: the map display top left with the
// Palette and Area modes and the Area controls below it; the two choosers,
// the Trucks mode and the truck controls on the right.
constexpr int kMargin = 8;
// The right column starts at 8 + 468 + 12 = 488, which makes the dialog 488 + 266 + 8 = 762 pixels
// wide.
constexpr int kRightLeft = kMargin + MainMapEditor::kDisplayWidth + 12;
constexpr int kRightWidth = 266;
constexpr int kRowHeight = 22;
constexpr int kDialogWidth = kRightLeft + kRightWidth + kMargin;
constexpr int kDialogHeight = 612;
constexpr int kIconSize = 16;

QLabel* MakeText(QWidget* parent, const char* text, int x, int y, int width) {
    QLabel* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(x, y, width, kRowHeight);
    return label;
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, int x, int y, int width) {
    QLineEdit* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setGeometry(x, y, width, kRowHeight);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* text, int x, int y, int width, int height) {
    QPushButton* button = new QPushButton(QString::fromLatin1(text), parent);
    // Push buttons in a QDialog are auto-default, so Enter in one of the edits could press \"+\"
    // or \"-\" without this.
    button->setAutoDefault(false);
    button->setGeometry(x, y, width, height);
    return button;
}

// The arrow of a direction button: a shaft and a head pointing in direction
// d (0 east, then clockwise in steps of 45 degrees), drawn at 16 x 16.
QIcon ArrowIcon(uint8_t direction) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin at the centre (8, 8) the rotation turns the arrow in place. The y axis
    // points down, so positive angles turn clockwise: direction 2 is 90 degrees and points down.
    painter.translate(kIconSize / 2.0, kIconSize / 2.0);
    painter.rotate(45.0 * direction);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 2.0, Qt::SolidLine, Qt::RoundCap));
    // The shaft ends at x = 2 and the head starts at x = 1, so the two overlap and no gap shows
    // between them.
    painter.drawLine(QPointF(-6.0, 0.0), QPointF(2.0, 0.0));
    QPainterPath head;
    head.moveTo(7.0, 0.0);
    head.lineTo(1.0, -5.0);
    head.lineTo(1.0, 5.0);
    head.closeSubpath();
    // The head is filled without an outline, since the 2 pixel pen would make it larger and blunt
    // its tip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawPath(head);
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

void SetSlider(QSlider* slider, int maximum, int position) {
    // Setting the range can move the thumb too, so the signals are held back for the whole set-up
    // and valueChanged does not report a position the user never chose.
    QSignalBlocker blocker(slider);
    WindowTools::SetUpSlider(slider, 1, 1, 0, maximum, position);
}

void SetEditText(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // setText moves the cursor to the end and drops the selection, so text that is already right
    // is left alone.
    if (edit->text() != shown) {
        edit->setText(shown);
    }
}

void SetValueEdit(ValueEdit* edit, uint32_t value) {
    const std::string text = CommonTools::ToHexText(static_cast<int32_t>(value));
    // Refresh also runs while the user types in this edit. Comparing first keeps the cursor in
    // place when the text already matches the stored value, and text in another form is replaced.
    if (edit->GetText() != text) {
        edit->SetText(text);
    }
}

}  // namespace

MainMapEditorDialog::MainMapEditorDialog(GameData& game, Dialogs& dialogs, const AppFonts& fonts,
                                         QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), fonts_(fonts), editor_(game) {
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kDialogWidth, kDialogHeight);
    // The controls sit on a client of the dialog's size, which scrolls on a
    // screen smaller than the dialog.
    client_ = new QWidget(this);
    client_->setFixedSize(kDialogWidth, kDialogHeight);
    // Refresh touches the controls of all groups and shows the pictures that Open draws, so the
    // order is build, open, refresh.
    BuildControls();
    editor_.Open();
    Refresh();
    WindowTools::FitToScreen(this, client_);
}

MainMapEditorDialog::~MainMapEditorDialog() {
    editor_.Close();
}

void MainMapEditorDialog::ShowUndone() {
    // The editor first brings its selections back within the changed records; only then may the
    // sliders take their ranges and positions from it.
    editor_.ShowUndone();
    Refresh();
}

QSlider* MainMapEditorDialog::MakeSlider(QWidget* parent, int x, int y, int width,
                                         void (MainMapEditorDialog::*handler)(int)) {
    QSlider* slider = new QSlider(Qt::Horizontal, parent);
    slider->setGeometry(x, y, width, kRowHeight);
    // Every position the thumb takes, dragged or stepped, is acted on.
    connect(slider, &QSlider::valueChanged, this, [this, handler](int position) {
        // Refresh moves the sliders as well, and this test keeps those moves from being taken for
        // the user's. For a real move the handler changes the editor first, then Refresh shows
        // what follows from it, such as a new phase range after another truck is selected.
        if (!updating_) {
            (this->*handler)(position);
            Refresh();
        }
    });
    return slider;
}

void MainMapEditorDialog::BuildControls() {
    mapLabel_ = WindowTools::MakePicture(client_);
    mapLabel_->setGeometry(kMargin, kMargin, MainMapEditor::kDisplayWidth,
                           MainMapEditor::kDisplayHeight);
    mapPicture_.SetLabel(mapLabel_);

    modeGroup_ = new QButtonGroup(this);
    auto addMode = [this](int mode, const char* caption, int x, int y, int width) {
        QRadioButton* button = new QRadioButton(QString::fromLatin1(caption), client_);
        button->setGeometry(x, y, width, kRowHeight);
        // The mode number serves both as the button's id in the group and as its index in
        // modeButtons_, so a click hands the mode straight to SetMode and Refresh finds the button
        // by the editor's mode.
        modeGroup_->addButton(button, mode);
        modeButtons_[static_cast<size_t>(mode)] = button;
    };
    addMode(MainMapEditor::kModeTile, "8x8 tile:", kRightLeft, 4, kRightWidth);
    tileLabel_ = WindowTools::MakePicture(client_);
    tileLabel_->setGeometry(kRightLeft, 28, MainMapEditor::kTileChooserWidth,
                            MainMapEditor::kTileChooserHeight);
    tilePicture_.SetLabel(tileLabel_);
    addMode(MainMapEditor::kModePreset, "16x16 tile preset:", kRightLeft, 164, kRightWidth);
    presetLabel_ = WindowTools::MakePicture(client_);
    presetLabel_->setGeometry(kRightLeft, 188, MainMapEditor::kPresetChooserWidth,
                              MainMapEditor::kPresetChooserHeight);
    presetPicture_.SetLabel(presetLabel_);
    // This is 8 + 324 + 6 = 338; the Area mode follows 24 pixels lower, and the Area controls
    // start at 388.
    const int belowMap = kMargin + MainMapEditor::kDisplayHeight + 6;
    addMode(MainMapEditor::kModePalette,
            "Palette (Left button = Next palette, Right button = Previous palette).", kMargin,
            belowMap, MainMapEditor::kDisplayWidth);
    addMode(MainMapEditor::kModeArea, "Area (location and path)", kMargin, belowMap + 24,
            MainMapEditor::kDisplayWidth);
    addMode(MainMapEditor::kModeTrucks, "Trucks", kRightLeft, 292, kRightWidth);
    // idClicked is emitted for the user's clicks but not for setChecked, so Refresh can check a
    // mode button without setting the mode again.
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int mode) {
        editor_.SetMode(mode);
        Refresh();
    });

    BuildAreaControls();
    BuildTruckControls();

    closeButton_ = MakeButton(client_, "Close", kDialogWidth - kMargin - 90,
                              kDialogHeight - kMargin - 26, 90, 26);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void MainMapEditorDialog::BuildAreaControls() {
    // The group starts at 8 + 324 + 56 = 388 and is 612 - 8 - 388 = 216 pixels high, which leaves
    // the lower margin free.
    const int top = kMargin + MainMapEditor::kDisplayHeight + 56;
    areaGroup_ = new QGroupBox(client_);
    areaGroup_->setGeometry(kMargin, top, MainMapEditor::kDisplayWidth,
                            kDialogHeight - kMargin - top);
    QWidget* g = areaGroup_;

    MakeText(g, "Area #:", 10, 10, 60);
    areaSlider_ = MakeSlider(g, 80, 10, 300, &MainMapEditorDialog::OnAreaSlider);
    areaSlider_->setToolTip(QStringLiteral("Previous / next Area"));
    areaEdit_ = MakeReadOnlyEdit(g, 390, 10, 44);

    MakeText(g, "Chopper movement directions:", 10, 40, 190);
    movementSlider_ = MakeSlider(g, 200, 40, 180, &MainMapEditorDialog::OnMovementSlider);
    movementSlider_->setToolTip(QStringLiteral("Previous / next chopper movement of the Area"));
    addMovement_ = MakeButton(g, "+", 390, 38, 30, 26);
    removeMovement_ = MakeButton(g, "-", 424, 38, 30, 26);
    connect(addMovement_, &QPushButton::clicked, this, [this] {
        // AddMovement shows its own message when there is no space. Refresh is right in either
        // case, because it reads the slider's state from the editor.
        editor_.AddMovement(dialogs_);
        Refresh();
    });
    connect(removeMovement_, &QPushButton::clicked, this, [this] {
        editor_.RemoveMovement();
        Refresh();
    });

    auto makeSpinEdit = [this, g](const char* caption, const char* tip, int x, int labelWidth,
                                  ValueEdit*& edit, SpinArrows*& spin,
                                  void (MainMapEditor::*set)(uint32_t)) {
        MakeText(g, caption, x, 72, labelWidth);
        edit = new ValueEdit(g);
        edit->setGeometry(x + labelWidth, 72, 40, kRowHeight);
        spin = new SpinArrows(g);
        spin->setGeometry(x + labelWidth + 40, 72, 16, kRowHeight);
        // The value is one nibble of a movement byte, hence 0 to 15.
        spin->SetRange(0, 15);
        spin->setToolTip(QString::fromLatin1(tip));
        // The handler outlives this call, so it keeps a copy of the pointer and not the reference
        // parameter.
        ValueEdit* field = edit;
        connect(edit, &QLineEdit::textChanged, this, [this, field, set] {
            // Text set by the program must not be written back as an edit. Typed text is cut to
            // its low nibble: 1F stores F, and the Refresh that follows replaces the text with the
            // stored value.
            if (!field->settingText && !updating_) {
                (editor_.*set)(CommonTools::ParseHex(field->GetText()) & 0x0F);
                Refresh();
            }
        });
        connect(spin, &SpinArrows::Scrolled, this, [this, set](int code, int position) {
            // Other scroll codes are ignored, so one notification with a final position makes one
            // edit.
            if (code == WindowTools::kThumbPosition && !updating_) {
                (editor_.*set)(static_cast<uint32_t>(position));
                Refresh();
            }
        });
    };
    makeSpinEdit("Chopper Sprite:", "Chopper sprite (0 to F)", 10, 110, chopperEdit_, chopperSpin_,
                 &MainMapEditor::SetChopperSprite);
    makeSpinEdit("Path preview sprite:", "Path preview sprite (0 to F)", 210, 140, previewEdit_,
                 previewSpin_, &MainMapEditor::SetPathPreview);

    MakeText(g, "Dest. Area Text Digits:", 10, 102, 150);
    auto makeDigit = [this, g](int x, ValueEdit*& edit, void (MainMapEditor::*set)(uint32_t)) {
        edit = new ValueEdit(g);
        edit->setGeometry(x, 102, 30, kRowHeight);
        ValueEdit* field = edit;
        connect(edit, &QLineEdit::textChanged, this, [this, field, set] {
            // Unlike the two edits above, a digit edit does not call Refresh. Its text stays as
            // typed until some later action refreshes the dialog: 1F stores F at once but is shown
            // as F only then.
            if (!field->settingText && !updating_) {
                (editor_.*set)(CommonTools::ParseHex(field->GetText()) & 0x0F);
            }
        });
    };
    makeDigit(160, firstDigit_, &MainMapEditor::SetFirstDigit);
    makeDigit(196, secondDigit_, &MainMapEditor::SetSecondDigit);

    // The hint is the dialog's own text, shown in every mode.
    MakeText(client_, "Hint: Click on Map display to set area's location.", kMargin + 10, top + 134,
             440);

    for (QPushButton* button : {addMovement_, removeMovement_}) {
        button->setFont(fonts_.LargeFont);
    }
}

void MainMapEditorDialog::BuildTruckControls() {
    const int top = 316;
    truckGroup_ = new QGroupBox(client_);
    // The group is 612 - 316 - 16 - 30 = 250 pixels high and ends at 566, above the Close button,
    // whose top is at 578.
    truckGroup_->setGeometry(kRightLeft, top, kRightWidth, kDialogHeight - top - 2 * kMargin - 30);
    QWidget* g = truckGroup_;

    MakeText(g, "Truck #:", 8, 8, 110);
    truckSlider_ = MakeSlider(g, 120, 8, 138, &MainMapEditorDialog::OnTruckSlider);
    truckSlider_->setToolTip(QStringLiteral("Previous / next truck"));
    MakeText(g, "Starting Area:", 8, 36, 110);
    startSlider_ = MakeSlider(g, 120, 36, 98, &MainMapEditorDialog::OnStartAreaSlider);
    startSlider_->setToolTip(QStringLiteral("The truck's starting Area"));
    startEdit_ = MakeReadOnlyEdit(g, 222, 36, 36);
    MakeText(g, "Pattern Set:", 8, 64, 110);
    setSlider_ = MakeSlider(g, 120, 64, 98, &MainMapEditorDialog::OnPatternSetSlider);
    setSlider_->setToolTip(QStringLiteral("The truck's pattern set"));
    setEdit_ = MakeReadOnlyEdit(g, 222, 64, 36);
    MakeText(g, "Movement phase:", 8, 92, 110);
    phaseSlider_ = MakeSlider(g, 120, 92, 70, &MainMapEditorDialog::OnPhaseSlider);
    phaseSlider_->setToolTip(QStringLiteral("Previous / next movement phase of the truck"));
    addPhase_ = MakeButton(g, "+", 194, 90, 30, 26);
    removePhase_ = MakeButton(g, "-", 228, 90, 30, 26);
    connect(addPhase_, &QPushButton::clicked, this, [this] {
        editor_.AddPhase(dialogs_);
        Refresh();
    });
    connect(removePhase_, &QPushButton::clicked, this, [this] {
        editor_.RemovePhase();
        Refresh();
    });
    for (QPushButton* button : {addPhase_, removePhase_}) {
        button->setFont(fonts_.LargeFont);
    }

    MakeText(g, "Direction:", 8, 126, 110);
    directionGroup_ = new QButtonGroup(this);
    // Radio indexes 0-7: the 3 x 3 square without its centre, row by row.
    int radio = 0;
    // radio advances only when a button is made, so the skipped centre leaves no gap in the
    // numbers: the top row gets 0 to 2, the middle row 3 and 4, the bottom row 5 to 7.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) {
                continue;
            }
            QToolButton* button = new QToolButton(g);
            button->setCheckable(true);
            button->setGeometry(120 + 30 * column, 122 + 30 * row, 28, 28);
            button->setIconSize(QSize(kIconSize, kIconSize));
            button->setIcon(
                ArrowIcon(TruckPatterns::kDirectionOfRadio[static_cast<size_t>(radio)]));
            // The radio index is the group id as well as the place in directionButtons_; Refresh
            // compares that place with DirectionRadio, so the two must stay equal.
            directionGroup_->addButton(button, radio);
            directionButtons_[static_cast<size_t>(radio)] = button;
            ++radio;
        }
    }
    connect(directionGroup_, &QButtonGroup::idClicked, this, [this](int index) {
        editor_.ChooseDirection(index);
        Refresh();
    });
}

// The slider handlers only inform the editor. The function connected in MakeSlider calls Refresh
// after them, so they need no redraw of their own.
void MainMapEditorDialog::OnAreaSlider(int position) {
    editor_.SelectArea(static_cast<uint32_t>(position));
}

void MainMapEditorDialog::OnMovementSlider(int position) {
    editor_.SelectMovement(static_cast<uint32_t>(position));
}

void MainMapEditorDialog::OnTruckSlider(int position) {
    editor_.SelectTruck(static_cast<uint32_t>(position));
}

void MainMapEditorDialog::OnStartAreaSlider(int position) {
    // This slider and the pattern set slider change a value of the selected truck, whereas the
    // Area, movement, truck and phase sliders only change what is selected.
    editor_.SetStartArea(static_cast<uint32_t>(position));
}

void MainMapEditorDialog::OnPatternSetSlider(int position) {
    editor_.SetPatternSet(static_cast<uint32_t>(position));
}

void MainMapEditorDialog::OnPhaseSlider(int position) {
    editor_.SelectPhase(static_cast<uint32_t>(position));
}

void MainMapEditorDialog::Refresh() {
    // Holds off the slider, edit and spin handlers until all controls agree with the editor.
    // Without it a half-loaded control could write an old value into the newly selected record.
    updating_ = true;
    mapPicture_.Show(editor_.MapPicture());
    tilePicture_.Show(editor_.TileChooserPicture());
    presetPicture_.Show(editor_.PresetChooserPicture());
    // The editor can change the mode by itself, as a click on a chooser does, so the button
    // follows the editor. Checking one button of the exclusive group unchecks the former one.
    modeButtons_[static_cast<size_t>(editor_.Mode())]->setChecked(true);

    // Area controls.
    areaGroup_->setEnabled(editor_.AreaControlsEnabled());
    // Positions count from 0, so 20 areas give the range 0 to 19. The edit beside the slider shows
    // the same number, without adding 1.
    SetSlider(areaSlider_, static_cast<int>(editor_.AreaCount()) - 1,
              static_cast<int>(editor_.SelectedArea()));
    SetEditText(areaEdit_,
                CommonTools::ToDecimalText(static_cast<int32_t>(editor_.SelectedArea())));
    const MainMapEditor::SliderState& movement = editor_.MovementSlider();
    // The editor has already worked out the range and whether the slider can be used, so its state
    // is copied as it is.
    SetSlider(movementSlider_, movement.maximum, movement.position);
    movementSlider_->setEnabled(movement.enabled);
    // The edit and its arrows show the same nibble and are set together, so that the next step of
    // the arrows starts from a value that was typed.
    SetValueEdit(chopperEdit_, editor_.ChopperSprite());
    chopperSpin_->SetPosition(static_cast<int>(editor_.ChopperSprite()));
    SetValueEdit(previewEdit_, editor_.PathPreview());
    previewSpin_->SetPosition(static_cast<int>(editor_.PathPreview()));
    SetValueEdit(firstDigit_, editor_.FirstDigit());
    SetValueEdit(secondDigit_, editor_.SecondDigit());

    // Truck controls.
    truckGroup_->setEnabled(editor_.TruckControlsEnabled());
    const int trucks = static_cast<int>(editor_.Trucks().TruckCount());
    // Without trucks the maximum is 0, not -1, which keeps the range valid.
    SetSlider(truckSlider_, trucks > 0 ? trucks - 1 : 0, static_cast<int>(editor_.SelectedTruck()));
    SetSlider(startSlider_, 15, static_cast<int>(editor_.StartArea()));
    SetEditText(startEdit_, CommonTools::ToDecimalText(static_cast<int32_t>(editor_.StartArea())));
    SetSlider(setSlider_, 7, static_cast<int>(editor_.PatternSet()));
    SetEditText(setEdit_, CommonTools::ToDecimalText(static_cast<int32_t>(editor_.PatternSet())));
    // The last phase depends on the selected truck and on added or removed phases, so the range is
    // set again on each refresh.
    SetSlider(phaseSlider_, static_cast<int>(editor_.PhaseMaximum()),
              static_cast<int>(editor_.SelectedPhase()));
    const int checked = editor_.DirectionRadio();
    // A direction above 7 has no button: none is checked.
    directionGroup_->setExclusive(false);
    for (int i = 0; i < static_cast<int>(directionButtons_.size()); ++i) {
        directionButtons_[static_cast<size_t>(i)]->setChecked(i == checked);
    }
    directionGroup_->setExclusive(true);
    // Cleared last, after the final setChecked, so that the next signal counts as the user's
    // again.
    updating_ = false;
}

// Takes a point in dialog coordinates and tests the three pictures; they do not overlap, so at
// most one of them acts. The choosers ignore moving, and a drag across them therefore keeps
// picking the cell under the mouse.
void MainMapEditorDialog::LeftAction(QPoint position, bool moving) {
    QPoint local;
    if (WindowTools::HitTestChild(position, this, mapLabel_, &local)) {
        editor_.LeftOnMap(local.x(), local.y(), moving);
    }
    if (WindowTools::HitTestChild(position, this, tileLabel_, &local)) {
        editor_.PickTile(local.x(), local.y());
    }
    if (WindowTools::HitTestChild(position, this, presetLabel_, &local)) {
        editor_.PickPreset(local.x(), local.y());
    }
}

// The choosers have no right action, so only the map is tested.
void MainMapEditorDialog::RightAction(QPoint position, bool moving) {
    QPoint local;
    if (WindowTools::HitTestChild(position, this, mapLabel_, &local)) {
        editor_.RightOnMap(local.x(), local.y(), moving);
    }
}

void MainMapEditorDialog::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        LeftAction(position, false);
    } else if (event->button() == Qt::RightButton) {
        RightAction(position, false);
    } else {
        // Other buttons get the default handling and leave lastMouse_ and the controls untouched.
        QDialog::mousePressEvent(event);
        return;
    }
    // Remembered so that a move event at the point of the press does not repeat the action just
    // done.
    lastMouse_ = position;
    Refresh();
}

void MainMapEditorDialog::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // A move event can arrive without a change of the whole-pixel position. Dropping it keeps an
    // edit from being applied twice at one point and saves a refresh.
    if (position == lastMouse_) {
        return;
    }
    lastMouse_ = position;
    // In a move event button() names no button, so the held ones are read from buttons(). With
    // both held, the left action runs first and then the right one at the same point.
    if (event->buttons() & Qt::LeftButton) {
        LeftAction(position, true);
    }
    if (event->buttons() & Qt::RightButton) {
        RightAction(position, true);
    }
    Refresh();
}

}  // namespace fenmap
