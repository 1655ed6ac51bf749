/*
 * Builds the page's widgets and turns mouse, key and scroll bar input into calls on editor_, which
 * holds the map's state. After a change, Refresh reads the pictures and texts back from the editor
 * into the labels. A left press opens a stroke, moves carry it on and the release is handed to
 * ReleaseLeft; while a selection drag makes the map scroll, a timer repeats the drag. Copied cells
 * are kept in cells_ and also put on the clipboard, and a paste prefers what the clipboard hands
 * over.
 */
#include "rooms/MapEditingPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "core/BusyCursor.h"
#include "core/ScrollAdapter.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "rooms/MapCellsClipboard.h"

namespace fenmap {

namespace {

// The page's arrangement, in pixels: the chooser column on the left, the map
// in the middle, the mode, status and sharing Rooms on the right.
constexpr int kMargin = 6;
constexpr int kChooserLeft = kMargin;
constexpr int kChooserTop = 38;
constexpr int kMapLeft = 302;
constexpr int kMapTop = 40;
constexpr int kBarThickness = 16;
constexpr int kRightLeft = kMapLeft + MapEditor::kDisplayWidth + kBarThickness + 8;
constexpr int kRightWidth = 140;
constexpr int kTextHeight = 16;

// The label belongs to parent, which deletes it under Qt's ownership rules, so callers needn't
// keep the pointer.
QLabel* MakeText(QWidget* parent, int x, int y, int width, int height, bool wrap = false) {
    QLabel* label = new QLabel(parent);
    label->setGeometry(x, y, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    return label;
}

}  // namespace

// Copied cells go to the context's store when it has one, so that they can outlive this page, and
// to the page's own otherwise. A store from the context must live as long as the page.
MapEditingPage::MapEditingPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent),
      editor_(context.gameData),
      cells_(context.mapCells != nullptr ? context.mapCells : &ownCells_) {
    BuildControls();
    // The hero and a floating paste follow the pointer without a button held.
    setMouseTracking(true);
    // The timer repeats until it is stopped: by OnAutoScroll when the editor reports nothing more
    // to do, or by the release of the left button.
    autoScroll_ = new QTimer(this);
    autoScroll_->setInterval(kAutoScrollMilliseconds);
    connect(autoScroll_, &QTimer::timeout, this, &MapEditingPage::OnAutoScroll);
}

MapEditingPage::~MapEditingPage() = default;

void MapEditingPage::BuildControls() {
    // Left: what a chooser click does, the chooser anchor, the Tile32 blocks.
    chooserStatus_ = MakeText(this, kChooserLeft, 4, MapEditor::kPhysicsChooserWidth, 32, true);
    // The anchor is never shown; it only keeps the place and the largest frame from which Refresh
    // positions the chooser pictures.
    anchor_ = new QLabel(this);
    anchor_->setGeometry(kChooserLeft, kChooserTop, MapEditor::kPhysicsChooserWidth,
                         MapEditor::kPhysicsChooserHeight);
    anchor_->setVisible(false);
    // All choosers share one place, so clicks are tested against the label of the current mode's
    // chooser only.
    for (int c = 0; c < MapEditor::kChooserCount; ++c) {
        chooserLabels_[c] = WindowTools::MakePicture(this);
        chooserLabels_[c]->setGeometry(anchor_->geometry());
        chooserPictures_[c].SetLabel(chooserLabels_[c]);
    }

    const QString tile32Title = QStringLiteral(" Used Tile32 blocks:  ");
    tile32Group_ = new QGroupBox(tile32Title, this);
    tile32Group_->setGeometry(kChooserLeft, 364, MapEditor::kTile32DisplayWidth + 12, 168);
    // The count follows the group's caption.
    const int captionWidth = QFontMetrics(tile32Group_->font()).horizontalAdvance(tile32Title);
    countText_ = MakeText(tile32Group_, captionWidth + 10, 0, 60, kTextHeight);
    tile32Label_ = WindowTools::MakePicture(tile32Group_);
    tile32Label_->setGeometry(6, 22, MapEditor::kTile32DisplayWidth,
                              MapEditor::kTile32DisplayHeight);
    tile32Picture_.SetLabel(tile32Label_);

    // Middle: what the two buttons do on the map, the map and its bars.
    modifyStatus_ = MakeText(this, kMapLeft, 4, MapEditor::kDisplayWidth, kTextHeight);
    copyStatus_ =
        MakeText(this, kMapLeft, 4 + kTextHeight + 2, MapEditor::kDisplayWidth, kTextHeight);
    mapLabel_ = WindowTools::MakePicture(this);
    mapLabel_->setGeometry(kMapLeft, kMapTop, MapEditor::kDisplayWidth, MapEditor::kDisplayHeight);
    mapPicture_.SetLabel(mapLabel_);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    hScroll_->setToolTip(QStringLiteral("Scrolls the map left and right"));
    vScroll_->setToolTip(QStringLiteral("Scrolls the map up and down"));
    WindowTools::PlaceBeside(vScroll_, mapLabel_, MapEditor::kDisplayWidth, 0, kBarThickness,
                             MapEditor::kDisplayHeight);
    WindowTools::PlaceBeside(hScroll_, mapLabel_, 0, MapEditor::kDisplayHeight,
                             MapEditor::kDisplayWidth, kBarThickness);
    hAdapter_ = new ScrollAdapter(
        hScroll_, [this](int code, int position) { OnScroll(false, code, position); });
    vAdapter_ = new ScrollAdapter(
        vScroll_, [this](int code, int position) { OnScroll(true, code, position); });
    // The bars stay disabled until ShowRoom finds a Room with a layout.
    hScroll_->setEnabled(false);
    vScroll_->setEnabled(false);

    const int belowMap = kMapTop + MapEditor::kDisplayHeight + kBarThickness;
    convertButton_ = new QPushButton(QStringLiteral("Convert and Write Map to ROM"), this);
    // In a dialog Enter presses an auto-default button, and this one writes to the ROM, so it has
    // to be clicked or given the focus on purpose.
    convertButton_->setAutoDefault(false);
    convertButton_->setGeometry(kMapLeft, belowMap + 6, 220, 26);
    connect(convertButton_, &QPushButton::clicked, this, [this] {
        // The busy cursor lasts until the end of the handler and so covers the refresh as well.
        const BusyCursor busy;
        editor_.ConvertAndWrite();
        Refresh();
    });
    heroCheck_ =
        new QCheckBox(QStringLiteral("Show Hero at mouse-pointer when Shift is pressed"), this);
    heroCheck_->setGeometry(kMapLeft, belowMap + 36, MapEditor::kDisplayWidth, 20);
    // The signal clicked comes from the user's action and not from setChecked, so setting the box
    // from code would not reach the editor.
    connect(heroCheck_, &QCheckBox::clicked, this, [this](bool checked) {
        editor_.SetHeroEnabled(checked);
        Refresh();
    });

    // Right: the modes, the result of the last map click, the sharing Rooms.
    QGroupBox* modeBox = new QGroupBox(QStringLiteral(" Mode: "), this);
    modeBox->setGeometry(kRightLeft, 4, kRightWidth, 112);
    modeGroup_ = new QButtonGroup(this);
    // The order must follow MapEditMode::Mode, because the index serves as the mode number in the
    // button group.
    static const char* const kModeNames[MapEditor::kModeCount] = {
        "Tile (combined)", "Tile (gfx only)", "Palette", "Physics"};
    for (int mode = 0; mode < MapEditor::kModeCount; ++mode) {
        QRadioButton* button = new QRadioButton(QString::fromLatin1(kModeNames[mode]), modeBox);
        // Buttons are 22 pixels apart: mode 3 starts at 86 and ends at 106, inside the box's
        // height of 112.
        button->setGeometry(10, 20 + 22 * mode, kRightWidth - 16, 20);
        modeGroup_->addButton(button, mode);
        modeButtons_[mode] = button;
    }
    // idClicked isn't sent for setChecked, so InitPage can show the current mode without setting
    // it again.
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int mode) {
        editor_.SetMode(mode);
        Refresh();
    });

    QGroupBox* statusBox = new QGroupBox(QStringLiteral(" 16x16 Map Data "), this);
    statusBox->setGeometry(kRightLeft, 122, kRightWidth, 92);
    MakeText(statusBox, 8, 20, kRightWidth - 16, kTextHeight)
        ->setText(QStringLiteral("Editing status:"));
    statusText_ = MakeText(statusBox, 8, 38, kRightWidth - 16, 48, true);

    MakeText(this, kRightLeft, 222, kRightWidth, 34, true)
        ->setText(QStringLiteral("Tile32 set shared with Room Id's:"));
    sharingList_ = new QListWidget(this);
    sharingList_->setGeometry(kRightLeft, 258, kRightWidth, 272);
}

void MapEditingPage::InitPage() {
    editor_.InitPage();
    // The mode is used as an index here and must be one of the radio buttons' numbers; the editor
    // is initialised first so that its mode is settled.
    modeButtons_[editor_.Mode()]->setChecked(true);
}

// Loads the Room into the editor first, since the names, the bar ranges and the pictures below are
// all read from it. A Room without layout still runs through every step, which clears what the
// Room before it left on the page.
void MapEditingPage::ShowRoom() {
    const bool valid = editor_.ShowRoom();
    sharingList_->clear();
    for (const std::string& name : editor_.SharingNames()) {
        sharingList_->addItem(WindowTools::TextFromBytes(name));
    }
    // A Room without layout has nothing to scroll.
    hAdapter_->SetRange(0, valid ? editor_.MapWidth() : 0, editor_.VisibleWidth());
    vAdapter_->SetRange(0, valid ? editor_.MapHeight() : 0, editor_.VisibleHeight());
    // The positions follow the ranges, so that they are set within the new Room's limits.
    hAdapter_->SetPosition(0);
    vAdapter_->SetPosition(0);
    hScroll_->setEnabled(valid);
    vScroll_->setEnabled(valid);
    if (valid) {
        WindowTools::PlaceBeside(vScroll_, mapLabel_, MapEditor::kDisplayWidth, 0, -1,
                                 MapEditor::kDisplayHeight);
        WindowTools::PlaceBeside(hScroll_, mapLabel_, 0, MapEditor::kDisplayHeight,
                                 MapEditor::kDisplayWidth, -1);
    }
    Refresh();
    // The message comes last, so the page behind it already shows the new Room.
    if (!valid) {
        MapEditor::ShowNoLayoutMessage(dialogs);
    }
}

bool MapEditingPage::HasPendingEdits() const {
    return editor_.EditMark();
}

void MapEditingPage::ConfirmMapConversion() {
    editor_.ConfirmMapConversion(dialogs);
}

// Reads everything from the editor instead of being told what changed, so a handler needs one call
// after all its edits.
void MapEditingPage::Refresh() {
    for (int c = 0; c < MapEditor::kChooserCount; ++c) {
        const auto chooser = static_cast<MapEditor::Chooser>(c);
        const MapEditor::Picture& picture = editor_.ChooserPicture(chooser);
        // A chooser picture shown anew is placed at the anchor in its own size.
        if (chooserPictures_[c].Show(picture) && picture.present) {
            WindowTools::PlaceBeside(chooserLabels_[c], anchor_, 0, 0, picture.image.surface.width,
                                     picture.image.surface.height);
        }
    }
    mapPicture_.Show(editor_.MapPicture());
    // The block picture and its count are read in the same pass, so the two can't disagree on the
    // page.
    tile32Picture_.Show(editor_.Tile32Picture());
    chooserStatus_->setText(WindowTools::TextFromBytes(editor_.ChooserText()));
    modifyStatus_->setText(WindowTools::TextFromBytes(editor_.ModifyText()));
    copyStatus_->setText(WindowTools::TextFromBytes(editor_.CopyText()));
    countText_->setText(WindowTools::TextFromBytes(editor_.CountText()));
    statusText_->setText(WindowTools::TextFromBytes(editor_.Status()));
}

// The step of a left drag that paints: it keeps picking while the pointer is over the chooser and
// keeps painting while it is over the map. LeftPress does the same for the first click but hands
// the map part to PressOnMap, which may start a selection or handle a paste.
void MapEditingPage::LeftAction(QPoint position) {
    QPoint local;
    const QLabel* chooser = chooserLabels_[MapEditor::ChooserOf(editor_.Mode())];
    // The hit test also converts the position: local is relative to the label, which is what the
    // editor's calls take.
    if (WindowTools::HitTestChild(position, this, chooser, &local)) {
        editor_.PickChooser(local.x(), local.y());
    }
    if (WindowTools::HitTestChild(position, this, mapLabel_, &local)) {
        editor_.LeftOnMap(local.x(), local.y());
    }
}

void MapEditingPage::LeftPress(QPoint position, bool select) {
    QPoint local;
    const QLabel* chooser = chooserLabels_[MapEditor::ChooserOf(editor_.Mode())];
    if (WindowTools::HitTestChild(position, this, chooser, &local)) {
        editor_.PickChooser(local.x(), local.y());
    }
    if (WindowTools::HitTestChild(position, this, mapLabel_, &local)) {
        // PressOnMap decides from select and its own state what the click means, so Selecting may
        // be asked only afterwards.
        editor_.PressOnMap(local.x(), local.y(), select);
        if (editor_.Selecting()) {
            // Escape ends a selection through keyPressEvent, which needs the focus on the page.
            TakeFocus();
        }
    }
}

// Positions off the map do nothing, so a right drag may leave the map and come back.
void MapEditingPage::RightAction(QPoint position) {
    QPoint local;
    if (WindowTools::HitTestChild(position, this, mapLabel_, &local)) {
        editor_.RightOnMap(local.x(), local.y());
    }
}

bool MapEditingPage::CanUndoPageEdit() const {
    return editor_.CanUndoStroke();
}

bool MapEditingPage::CanRedoPageEdit() const {
    return editor_.CanRedoStroke();
}

// Undoing changes the editor's map only; the labels keep the old picture until Refresh.
// RedoPageEdit works the same way.
void MapEditingPage::UndoPageEdit() {
    editor_.UndoStroke();
    Refresh();
}

void MapEditingPage::RedoPageEdit() {
    editor_.RedoStroke();
    Refresh();
}

std::string MapEditingPage::PageEditName() const {
    return editor_.UndoStrokeName();
}

std::string MapEditingPage::PageRedoName() const {
    return editor_.RedoStrokeName();
}

void MapEditingPage::TakeFocus() {
    // Asking first avoids a needless focus change when the page already has the focus.
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

// Takes the focus like a selection made with the mouse, so that Escape can end it.
void MapEditingPage::SelectAll() {
    editor_.SelectAll();
    TakeFocus();
    Refresh();
}

void MapEditingPage::CopyCells() {
    // The editor fills cells_ only as part of a successful copy, and the clipboard is left alone
    // when there was nothing to copy.
    if (editor_.CopySelection(*cells_)) {
        SurfaceBuffer picture;
        editor_.DrawSelectionPicture(picture);
        MapCellsClipboard::Put(*cells_, &picture.surface);
    }
    Refresh();
}

void MapEditingPage::CutCells() {
    // The picture shows the cells as they were copied, before the fill.
    SurfaceBuffer picture;
    editor_.DrawSelectionPicture(picture);
    // Whether there is anything to cut is known only now; if not, the picture drawn above is
    // dropped and the clipboard keeps its contents.
    if (editor_.CutSelection(*cells_)) {
        MapCellsClipboard::Put(*cells_, &picture.surface);
    }
    Refresh();
}

void MapEditingPage::PasteCells() {
    // Declared outside the choice below because cells may refer to it until StartPaste has
    // returned.
    MapClipboardCells fromOtherProgram;
    // Cells handed over by the clipboard win over the page's own store. Both choices are existing
    // objects of one type, so the reference binds without a copy.
    const MapClipboardCells& cells =
        MapCellsClipboard::Take(fromOtherProgram) ? fromOtherProgram : *cells_;
    // The floating copy starts under the pointer's last place on the map.
    const QPoint local = lastMouse_ - mapLabel_->pos();
    // With the pointer last at (400, 100) and the map label at (302, 40), the paste starts from
    // (98, 60). The pointer is followed off the map as well, so these values can be negative or
    // lie past the map's edge.
    if (editor_.StartPaste(cells, local.x(), local.y())) {
        TakeFocus();
    }
    Refresh();
}

void MapEditingPage::DeleteCells() {
    editor_.DeleteSelection();
    Refresh();
}

void MapEditingPage::SetGridShown(bool shown) {
    editor_.SetGridShown(shown);
    Refresh();
}

// False means there was neither a paste nor a selection to end, which lets keyPressEvent pass
// Escape on to the base class.
bool MapEditingPage::EndRegion() {
    if (!editor_.EndRegion()) {
        return false;
    }
    Refresh();
    return true;
}

// Needed wherever the editor moves the map by itself, as the bars would otherwise still show the
// old position.
void MapEditingPage::SyncScrollBars() {
    hAdapter_->SetPosition(editor_.ScrollX());
    vAdapter_->SetPosition(editor_.ScrollY());
}

// The position is taken relative to the map without a hit test, because a selection drag goes on
// outside the map and that is what makes it scroll.
void MapEditingPage::DragSelection(QPoint position) {
    lastDrag_ = position - mapLabel_->pos();
    // A true result means the map should go on scrolling, so the timer takes over; the check keeps
    // further moves from restarting its interval.
    if (editor_.DragSelection(lastDrag_.x(), lastDrag_.y())) {
        SyncScrollBars();
        if (!autoScroll_->isActive()) {
            autoScroll_->start();
        }
    }
}

void MapEditingPage::OnAutoScroll() {
    // A resting pointer sends no move events, so the last position is given again on each tick.
    // Once the editor returns false, for instance after a move back inside has updated lastDrag_,
    // the timer stops.
    if (!editor_.DragSelection(lastDrag_.x(), lastDrag_.y())) {
        autoScroll_->stop();
    }
    // This runs on the last tick too, so the bars and the picture end up at the final position.
    SyncScrollBars();
    Refresh();
}

bool MapEditingPage::CentreMapOn(int32_t x, int32_t y) {
    // Without a valid view there is no map to centre, and the result tells the caller that nothing
    // moved.
    if (!editor_.View().valid) {
        return false;
    }
    editor_.CentreOn(x, y);
    // The bars take the position from the editor rather than from x and y, which name the centre
    // and not the corner.
    hAdapter_->SetPosition(editor_.ScrollX());
    vAdapter_->SetPosition(editor_.ScrollY());
    Refresh();
    return true;
}

// Left and right presses end in one Refresh; other buttons go to the base class and change nothing
// here.
void MapEditingPage::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The stroke has to be open before the press makes its first change, so that the click and
        // the drag after it belong together.
        editor_.BeginStroke();
        // Holding Ctrl asks for a selection instead of painting.
        LeftPress(position, event->modifiers().testFlag(Qt::ControlModifier));
    } else if (event->button() == Qt::RightButton) {
        // A right click drops a floating paste instead of copying.
        if (!editor_.DropPaste()) {
            RightAction(position);
        }
    } else {
        EditorPage::mousePressEvent(event);
        return;
    }
    Refresh();
}

void MapEditingPage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // A move event without a new position would only repeat the same edit and refresh.
    if (position == lastMouse_) {
        return;
    }
    // A move event has no button of its own, so the buttons held down are asked for. A running
    // selection is checked before painting, so dragging it never paints.
    if (event->buttons() & Qt::LeftButton) {
        if (editor_.Selecting()) {
            DragSelection(position);
        } else if (editor_.PaintsOnDrag()) {
            LeftAction(position);
        }
    }
    if (event->buttons() & Qt::RightButton) {
        RightAction(position);
    }
    // The hero and the paste follow the pointer over the map whether or not a button is held; off
    // the map they stay where they were last.
    QPoint local;
    if (WindowTools::HitTestChild(position, this, mapLabel_, &local)) {
        editor_.MoveHero(local.x(), local.y());
        editor_.MovePaste(local.x(), local.y());
    }
    // Stored for positions off the map too; PasteCells starts from it.
    lastMouse_ = position;
    Refresh();
}

void MapEditingPage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The timer is stopped before the editor ends the drag, so no later tick can extend a
        // finished selection.
        autoScroll_->stop();
        editor_.ReleaseLeft();
    }
    EditorPage::mouseReleaseEvent(event);
}

void MapEditingPage::keyPressEvent(QKeyEvent* event) {
    // Escape drops a floating paste or ends the selection; otherwise it is
    // the page's Cancel, which does nothing.
    if (event->key() == Qt::Key_Escape && EndRegion()) {
        // Accepting the event keeps Escape from travelling on to a parent, which could take it as
        // Cancel.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Shift) {
        // A held key repeats its press events; only the first one changes the state, but the
        // repeats are accepted as well so that they go no further.
        if (!event->isAutoRepeat()) {
            editor_.SetShift(true);
            Refresh();
        }
        event->accept();
        return;
    }
    EditorPage::keyPressEvent(event);
}

void MapEditingPage::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift) {
        // On some platforms repeats also send releases, and acting on them would make the hero
        // flicker while Shift is still down.
        if (!event->isAutoRepeat()) {
            editor_.SetShift(false);
            Refresh();
        }
        event->accept();
        return;
    }
    EditorPage::keyReleaseEvent(event);
}

// Serves both bars: ScrollStep works out the new position from the code and the bar's state.
void MapEditingPage::OnScroll(bool vertical, int code, int position) {
    ScrollAdapter* adapter = vertical ? vAdapter_ : hAdapter_;
    const int32_t p =
        WindowTools::ScrollStep(code, position, adapter->State(), MapEditor::kScrollLine);
    // A result of -1 stands for no movement, so the map is neither scrolled nor drawn again.
    if (p != -1) {
        editor_.ScrollTo(vertical, p);
        Refresh();
    }
}

}  // namespace fenmap
