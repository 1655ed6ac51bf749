/*
 * Turns clicks, drags and scroll bar movements into calls on a DoorPlacementEditor, then reads the
 * outcome back from it into the controls. The constructor builds the widgets, InitPage fills the
 * Room list, and ShowRoom refreshes fields, lists, map and bars for the current Room. Handlers
 * change the editor before they refresh, because the Show methods display only what the editor
 * reports. The scroll position lives in the editor's view, and the bars are made to follow when
 * the editor moves it by itself.
 */
#include "content/DoorPlacementPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/ScrollAdapter.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"

namespace fenmap {

namespace {

// The map on the left, the entrance and exit controls on the right.
constexpr int kMapLeft = 6;
constexpr int kMapTop = 6;
constexpr int kBarThickness = 16;
constexpr int kRightLeft = kMapLeft + DoorPlacementEditor::kDisplayWidth + kBarThickness + 10;
constexpr int kRightWidth = 230;

// The buttons are captioned 1 to 4 but carry the ids 0 to 3, and the ids are what idClicked hands
// to the editor. Qt parents own everything made here: box the buttons, owner the group. The last
// button starts at 10 + 52 * 3 = 166 and ends at 212, inside kRightWidth.
QButtonGroup* MakeRadios(QWidget* box, int top, std::array<QRadioButton*, 4>& buttons,
                         QObject* owner) {
    QButtonGroup* group = new QButtonGroup(owner);
    for (int i = 0; i < 4; ++i) {
        QRadioButton* button = new QRadioButton(QString::number(i + 1), box);
        button->setGeometry(10 + 52 * i, top, 46, 20);
        group->addButton(button, i);
        buttons[i] = button;
    }
    return group;
}

}  // namespace

DoorPlacementPage::DoorPlacementPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent), editor_(context.gameData) {
    BuildControls();
    // The move handler remembers every position, with or without a button.
    setMouseTracking(true);
}

DoorPlacementPage::~DoorPlacementPage() = default;

void DoorPlacementPage::BuildControls() {
    mapLabel_ = WindowTools::MakePicture(this);
    mapLabel_->setGeometry(kMapLeft, kMapTop, DoorPlacementEditor::kDisplayWidth,
                           DoorPlacementEditor::kDisplayHeight);
    mapPicture_.SetLabel(mapLabel_);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    hScroll_->setToolTip(QStringLiteral("Scrolls the map left and right"));
    vScroll_->setToolTip(QStringLiteral("Scrolls the map up and down"));
    WindowTools::PlaceBeside(vScroll_, mapLabel_, DoorPlacementEditor::kDisplayWidth, 0,
                             kBarThickness, DoorPlacementEditor::kDisplayHeight);
    WindowTools::PlaceBeside(hScroll_, mapLabel_, 0, DoorPlacementEditor::kDisplayHeight,
                             DoorPlacementEditor::kDisplayWidth, kBarThickness);
    hAdapter_ = new ScrollAdapter(
        hScroll_, [this](int code, int position) { OnScroll(false, code, position); });
    vAdapter_ = new ScrollAdapter(
        vScroll_, [this](int code, int position) { OnScroll(true, code, position); });

    QGroupBox* entrances = new QGroupBox(QStringLiteral("Entrances"), this);
    entrances->setGeometry(kRightLeft, 6, kRightWidth, 50);
    entranceGroup_ = MakeRadios(entrances, 22, entranceButtons_, this);
    connect(entranceGroup_, &QButtonGroup::idClicked, this, [this](int e) {
        const bool centred = editor_.SelectEntrance(static_cast<uint32_t>(e));
        ShowEntrance();
        // The map is redrawn only when SelectEntrance reports that it moved the view; otherwise
        // just the fields change.
        if (centred) {
            ShowScrolled();
        }
    });

    QGroupBox* selection = new QGroupBox(QStringLiteral(" Selection "), this);
    selection->setGeometry(kRightLeft, 62, kRightWidth, 80);
    static const char* const kCaptions[4] = {"Screen X:", "Screen Y:", "X:", "Y:"};
    // Screen X and Screen Y side by side above, X and Y below.
    for (int i = 0; i < 4; ++i) {
        // i = 1 gives column 1, row 0 (Screen Y) and i = 2 gives column 0, row 1 (X). ShowEntrance
        // and the accessors ScreenXEdit to BlockYEdit rely on this order in fields_.
        const int column = i % 2;
        const int row = i / 2;
        QLabel* caption = new QLabel(QString::fromLatin1(kCaptions[i]), selection);
        caption->setGeometry(8 + 112 * column, 22 + 28 * row, 60, 20);
        QLineEdit* field = new QLineEdit(selection);
        field->setReadOnly(true);
        field->setGeometry(68 + 112 * column, 22 + 28 * row, 44, 22);
        fields_[i] = field;
    }

    QGroupBox* exits = new QGroupBox(QStringLiteral(" Exits"), this);
    exits->setGeometry(kRightLeft, 150, kRightWidth, 170);
    exitGroup_ = MakeRadios(exits, 22, exitButtons_, this);
    connect(exitGroup_, &QButtonGroup::idClicked, this, [this](int e) {
        editor_.SelectExit(static_cast<uint32_t>(e));
        ShowExit();
    });
    QLabel* roomCaption = new QLabel(QStringLiteral("Teleport to Room Id:"), exits);
    roomCaption->setGeometry(10, 50, kRightWidth - 20, 20);
    roomList_ = new QComboBox(exits);
    roomList_->setGeometry(10, 72, kRightWidth - 20, 24);
    // activated fires for a user's choice only, so setCurrentIndex in ShowExit does not write back
    // to the editor. The index serves as the Room id, which holds because InitPage adds one entry
    // per Room, in order from 0.
    connect(roomList_, &QComboBox::activated, this,
            [this](int index) { editor_.SetTeleportRoom(static_cast<uint32_t>(index)); });
    QLabel* entranceCaption = new QLabel(QStringLiteral("Teleport to Entrance:"), exits);
    entranceCaption->setGeometry(10, 104, kRightWidth - 20, 20);
    teleportGroup_ = MakeRadios(exits, 128, teleportButtons_, this);
    // An exclusive group refuses to untick its ticked button, but ShowExit must be able to clear
    // all four when the stored entrance is not 0 to 3.
    teleportGroup_->setExclusive(false);
    connect(teleportGroup_, &QButtonGroup::idClicked, this, [this](int e) {
        // Without exclusivity, a click on the ticked button unticks it and a click on another
        // leaves two ticked. ShowExit then restores the one tick that matches the editor's value.
        editor_.SetTeleportEntrance(static_cast<uint32_t>(e));
        ShowExit();
    });

    hint_ = new QLabel(QStringLiteral("Hint: Use Unit editor to place Exit doors!"), this);
    hint_->setGeometry(kRightLeft, 330, kRightWidth, 40);
    hint_->setWordWrap(true);
}

void DoorPlacementPage::InitPage() {
    const uint32_t rooms = gameData.RoomCount();
    // Names are appended without clearing the list, so a second call would double the entries.
    for (uint32_t room = 0; room < rooms; ++room) {
        roomList_->addItem(WindowTools::TextFromBytes(gameData.resources.names.RoomName(room)));
    }
    entranceButtons_[editor_.SelectedEntrance()]->setChecked(true);
    exitButtons_[editor_.SelectedExit()]->setChecked(true);
}

void DoorPlacementPage::ShowRoom() {
    // The editor goes first: the fields, the map and the bar ranges below are all read from it.
    editor_.ShowRoom();
    ShowEntrance();
    ShowExit();
    ShowMap();
    const PlacementView& view = editor_.View();
    hAdapter_->SetRange(0, view.MapWidth(), view.VisibleWidth());
    vAdapter_->SetRange(0, view.MapHeight(), view.VisibleHeight());
    hAdapter_->SetPosition(0);
    vAdapter_->SetPosition(0);
    hScroll_->setEnabled(true);
    vScroll_->setEnabled(true);
    WindowTools::PlaceBeside(vScroll_, mapLabel_, DoorPlacementEditor::kDisplayWidth, 0, -1,
                             DoorPlacementEditor::kDisplayHeight);
    WindowTools::PlaceBeside(hScroll_, mapLabel_, 0, DoorPlacementEditor::kDisplayHeight,
                             DoorPlacementEditor::kDisplayWidth, -1);
}

void DoorPlacementPage::ShowEntrance() {
    fields_[0]->setText(QString::fromStdString(editor_.ScreenXText()));
    fields_[1]->setText(QString::fromStdString(editor_.ScreenYText()));
    fields_[2]->setText(QString::fromStdString(editor_.BlockXText()));
    fields_[3]->setText(QString::fromStdString(editor_.BlockYText()));
    // repaint draws at once instead of waiting for the event loop, so the numbers keep up during a
    // drag.
    for (QLineEdit* field : fields_) {
        field->repaint();
    }
}

void DoorPlacementPage::ShowExit() {
    const uint32_t room = editor_.ExitRoom(editor_.SelectedExit());
    // A room beyond the list selects nothing (-1): with 40 entries, 39 is shown and 40 is not.
    roomList_->setCurrentIndex(
        room < static_cast<uint32_t>(roomList_->count()) ? static_cast<int>(room) : -1);
    const uint32_t entrance = editor_.TeleportEntrance();
    for (uint32_t e = 0; e < DoorPlacementEditor::kSlots; ++e) {
        teleportButtons_[e]->setChecked(e == entrance);
    }
}

void DoorPlacementPage::ShowMap() {
    mapPicture_.Show(editor_.Display());
}

void DoorPlacementPage::ShowScrolled() {
    hAdapter_->SetPosition(editor_.View().ScrollX());
    vAdapter_->SetPosition(editor_.View().ScrollY());
    ShowMap();
}

bool DoorPlacementPage::CentreMapOn(int32_t x, int32_t y) {
    editor_.CentreOn(x, y);
    ShowScrolled();
    return true;
}

void DoorPlacementPage::Place(QPoint position) {
    QPoint local;
    // A point outside the map label is dropped, so a drag that leaves the map places nothing until
    // it comes back. Inside, local counts from the label's corner, in display pixels rather than
    // map pixels.
    if (!WindowTools::HitTestChild(position, this, mapLabel_, &local)) {
        return;
    }
    editor_.PlaceEntrance(local.x(), local.y());
    ShowEntrance();
    ShowMap();
}

void DoorPlacementPage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Place(event->position().toPoint());
        return;
    }
    EditorPage::mousePressEvent(event);
}

void DoorPlacementPage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // NoteMousePosition stands first so that it runs on every move; with the button test in front,
    // && would skip it while the left button is up.
    if (editor_.NoteMousePosition(position.x(), position.y()) &&
        (event->buttons() & Qt::LeftButton)) {
        Place(position);
    }
}

void DoorPlacementPage::OnScroll(bool vertical, int code, int position) {
    ScrollAdapter* adapter = vertical ? vAdapter_ : hAdapter_;
    const int32_t p =
        WindowTools::ScrollStep(code, position, adapter->State(), DoorPlacementEditor::kScrollLine);
    // -1 means there is no new position, so neither the editor nor the picture is touched.
    if (p != -1) {
        editor_.ScrollTo(vertical, p);
        ShowMap();
    }
}

}  // namespace fenmap
