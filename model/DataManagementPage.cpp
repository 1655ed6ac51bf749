/*
 * Builds the five category groups and the options box, and ties their controls to a
 * DataManagementEditor. The constructor lays out the widgets, InitPage fills the Room (B) lists,
 * and ShowRoom writes the current Room's values into the controls. Clicks and pointer edits go to
 * the editor with ShowRoom as the refresh, so results come back by the same path as a Room change.
 * A group's index ties everything together: tops, captions, groups_ and DataCategory::All() must
 * keep the same order.
 */
#include "model/DataManagementPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "core/ValueEdit.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

using WindowTools::DialogX;
using WindowTools::DialogY;

// Tops of the five category groups, in dialog units.
constexpr std::array<int, DataCategory::kCount> kGroupTops = {6, 60, 114, 167, 221};
constexpr int kGroupLeft = 6;
constexpr int kGroupWidth = 414;
// The tops are 53 or 54 units apart, so groups of this height meet without overlapping. A taller
// group needs new tops as well.
constexpr int kGroupHeight = 53;

// Rows the open Room (B) lists show.
constexpr int kVisibleRooms = 20;

// Position and size are in dialog units, relative to the widget's parent; geometry read back later
// is in pixels.
void Place(QWidget* widget, int x, int y, int width, int height) {
    widget->setGeometry(DialogX(x), DialogY(y), DialogX(width), DialogY(height));
}

// The dialog units are those of a narrower font than most desktops use: a
// label or check box whose text needs more room than its template width
// grows to its text.
void FitText(QWidget* widget) {
    // Only ever widens, keeping the left edge and height. Neighbours do not move, so callers shift
    // them afterwards where needed.
    widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
}

QLabel* MakeLabel(const char* text, QWidget* parent, int x, int y, int width, int height) {
    QLabel* label = new QLabel(QString::fromLatin1(text), parent);
    Place(label, x, y, width, height);
    return label;
}

QPushButton* MakeButton(const char* text, QWidget* parent, int x, int y, int width, int height) {
    QPushButton* button = new QPushButton(QString::fromLatin1(text), parent);
    Place(button, x, y, width, height);
    FitText(button);
    // In a QDialog, an auto-default button can be pressed by Enter typed in another field; these
    // buttons change data, so that is turned off.
    button->setAutoDefault(false);
    return button;
}

// Moves widget to start gap pixels after the end of before, when before now
// reaches into it; its right edge stays where it was.
void PlaceAfter(QWidget* widget, const QWidget* before, int gap) {
    // QRect::right() is the last pixel inside, hence the + 1. With before ending at pixel 69 and a
    // gap of 2, a widget spanning 60 to 99 moves to 72 and becomes 28 wide. If before reaches past
    // the widget's right edge, the width stops at 0 instead of going negative.
    const int left = std::max(widget->x(), before->geometry().right() + 1 + gap);
    const int right = widget->geometry().right();
    widget->setGeometry(left, widget->y(), std::max(right + 1 - left, 0), widget->height());
}

QString Text(const std::string& bytes) {
    return WindowTools::TextFromBytes(bytes);
}

}  // namespace

DataManagementPage::DataManagementPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent), editor_(context.gameData, context.dialogs) {
    setMinimumSize(DialogX(kWidth), DialogY(kHeight));
    for (size_t index = 0; index < groups_.size(); ++index) {
        BuildGroup(index, kGroupTops[index]);
    }
    options_ = new QGroupBox(QStringLiteral(" Options "), this);
    Place(options_, 434, 6, 126, 33);
    directEditing_ = new QCheckBox(QStringLiteral("Enable direct Pointer editing"), options_);
    // At (444, 18) of the page.
    Place(directEditing_, 444 - 434, 18 - 6, 103, 14);
    FitText(directEditing_);
    // The group grows with its check box, up to the page's right edge.
    options_->resize(std::clamp(directEditing_->geometry().right() + 1 + directEditing_->x(),
                                options_->width(), DialogX(kWidth) - options_->x()),
                     options_->height());
    directEditing_->setChecked(editor_.DirectEditing());
    // clicked is emitted for user action, not for setChecked, so the initial setting above or a
    // later one from code does not call the slot.
    connect(directEditing_, &QCheckBox::clicked, this, &DataManagementPage::OnDirectEditing);
}

DataManagementPage::~DataManagementPage() = default;

void DataManagementPage::BuildGroup(size_t index, int top) {
    using Command = DataManagementEditor::Command;
    Group& group = groups_[index];
    group.box =
        new QGroupBox(QString::fromLatin1(DataManagementEditor::kGroupCaptions[index]), this);
    Place(group.box, kGroupLeft, top, kGroupWidth, kGroupHeight);
    QWidget* box = group.box;

    QLabel* pointerLabel = MakeLabel("Pointer:", box, 3, 13, 26, 9);
    FitText(pointerLabel);
    group.pointer = new ValueEdit(box);
    Place(group.pointer, 30, 11, 49, 13);
    // Runs after the label has taken its final width; the field gives up width on its left and
    // keeps its right edge.
    PlaceAfter(group.pointer, pointerLabel, 2);
    group.pointer->setReadOnly(true);
    QLabel* sharedLabel = MakeLabel("Shared Pointer?:", box, 3, 26, 55, 10);
    FitText(sharedLabel);
    group.shared = MakeLabel("", box, 58, 26, 23, 11);
    PlaceAfter(group.shared, sharedLabel, 3);
    group.sharing = MakeLabel(DataManagementEditor::kSharingBeforeRefresh, box, 4, 39, 154, 8);

    group.allocate = MakeButton("Allocate unique data", box, 84, 8, 78, 13);
    group.deleteData = MakeButton("Delete data", box, 84, 24, 77, 13);
    group.setPointer = MakeButton("Set pointer to Room(B)", box, 205, 9, 107, 11);
    group.clone = MakeButton("Clone data of Room(B)", box, 205, 23, 107, 11);
    QLabel* roomBLabel = MakeLabel("Room (B):", box, 169, 38, 31, 12);
    group.roomB = new QComboBox(box);
    group.roomB->setEditable(false);
    group.roomB->setMaxVisibleItems(kVisibleRooms);
    group.roomB->setGeometry(DialogX(205), DialogY(37), DialogX(113),
                             group.roomB->sizeHint().height());
    // A wider label ends where it ended, just before the list.
    const int roomBRight = roomBLabel->geometry().right();
    FitText(roomBLabel);
    // Moves the label left by the width it gained: one at x 100 and 31 pixels wide that grows to
    // 40 goes to 91 and still ends at pixel 130. An unchanged label stays put.
    roomBLabel->move(std::min(roomBLabel->x(), roomBRight + 1 - roomBLabel->width()),
                     roomBLabel->y());

    QGroupBox* global = new QGroupBox(QStringLiteral(" Global "), box);
    Place(global, 319, 2, 90, 49);
    // The free space labels and the two buttons drawn within this frame are children of box, not
    // of the frame, so their coordinates count from box. Keeping the frame at the bottom of the
    // stack stops it from covering them and taking their clicks.
    global->lower();
    QLabel* freeLabel = MakeLabel("Free space:", box, 322, 12, 42, 9);
    FitText(freeLabel);
    group.freeSpace = MakeLabel(DataManagementEditor::kFreeSpaceBeforeRefresh, box, 363, 12, 40, 9);
    PlaceAfter(group.freeSpace, freeLabel, 3);
    group.deleteUnused = MakeButton("Delete unused data", box, 322, 23, 81, 12);
    group.join = MakeButton("Join identical data", box, 322, 37, 81, 11);

    const std::array<std::pair<QPushButton*, Command>, 6> buttons = {{
        {group.allocate, Command::AllocateUniqueData},
        {group.deleteData, Command::DeleteData},
        {group.setPointer, Command::SetPointerToRoomB},
        {group.clone, Command::CloneDataOfRoomB},
        {group.deleteUnused, Command::DeleteUnusedData},
        {group.join, Command::JoinIdenticalData},
    }};
    for (const auto& [button, command] : buttons) {
        // The lambda copies index and command, since the loop variables and the local array are
        // gone by the time a button is clicked.
        connect(button, &QPushButton::clicked, this,
                [this, index, command = command] { OnCommand(index, command); });
    }
    // textChanged also fires when code sets the text, unlike textEdited, so the handler passes on
    // the field's settingText flag to tell the two apart.
    connect(group.pointer, &QLineEdit::textChanged, this,
            [this, index] { OnPointerChanged(index); });
}

// Items are appended without clearing the list, so a second call would add each name again and
// break the match between row and Room id. With no Rooms the selection is -1, which the Room (B)
// commands ignore.
void DataManagementPage::InitPage() {
    const std::vector<std::string> names = editor_.RoomNames();
    for (Group& group : groups_) {
        for (const std::string& name : names) {
            group.roomB->addItem(Text(name));
        }
        group.roomB->setCurrentIndex(names.empty() ? -1 : 0);
    }
}

// Rereads all five groups, whichever category changed. It also applies the direct editing option,
// so the pointer fields stay read-only from BuildGroup until this runs with the option on.
void DataManagementPage::ShowRoom() {
    const auto categories = DataCategory::All();
    for (size_t index = 0; index < groups_.size(); ++index) {
        Group& group = groups_[index];
        const DataManagementEditor::GroupTexts texts = editor_.Texts(categories[index]);
        group.pointer->SetTextKeepingEnd(texts.pointer);
        group.shared->setText(Text(texts.shared));
        group.sharing->setText(Text(texts.sharing));
        group.freeSpace->setText(Text(texts.freeSpace));
        group.pointer->setReadOnly(!editor_.DirectEditing());
    }
}

void DataManagementPage::OnCommand(size_t index, DataManagementEditor::Command command) {
    // The list selection is passed for every command; Run drops it where no Room (B) is needed.
    editor_.Run(command, DataCategory::All()[index], groups_[index].roomB->currentIndex(),
                [this] { ShowRoom(); });
}

void DataManagementPage::OnPointerChanged(size_t index) {
    ValueEdit* field = groups_[index].pointer;
    // The refresh writes the pointer field again, which can lead back here through textChanged.
    // settingText marks such a call as the program's own, so that it is not taken as another edit.
    editor_.EditPointer(DataCategory::All()[index], field->settingText, field->GetText(),
                        [this] { ShowRoom(); });
}

void DataManagementPage::OnDirectEditing() {
    // Must come before ShowRoom, which reads the option from the editor and not from the check
    // box.
    editor_.SetDirectEditing(directEditing_->isChecked());
    ShowRoom();
}

}  // namespace fenmap
