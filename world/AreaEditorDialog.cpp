/*
 * Binds a set of Qt controls to an AreaEditor, which holds the selected area and does the reading
 * and writing. The constructor builds the controls, connects them, fills the item list and shows
 * the first area. After that a scroll notification may select another area and ShowArea loads the
 * controls from the editor, while the check box and the item list pass the user's choice to the
 * editor for the selected area.
 */
#include "world/AreaEditorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/ScrollAdapter.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

constexpr int kDialogFontPoints = 8;
constexpr int kAreaEditWidth = 50;
constexpr int kAreaBarWidth = 160;
constexpr int kItemListWidth = 200;

}  // namespace

AreaEditorDialog::AreaEditorDialog(GameData& gameData, Dialogs& /*dialogs*/, QWidget* parent)
    : QDialog(parent), editor_(gameData) {
    setWindowTitle(QString::fromLatin1(kCaption));
    QFont dialogFont = QApplication::font();
    dialogFont.setPointSize(kDialogFontPoints);
    setFont(dialogFont);

    // The controls sit on a client that scrolls on a screen too small for
    // the dialog.
    QVBoxLayout* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    // The layout keeps the dialog at its size hint, so the user cannot resize it. The client's
    // layout below does the same.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new QWidget(this);
    frame->addWidget(client_);
    QVBoxLayout* layout = new QVBoxLayout(client_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QHBoxLayout* areaRow = new QHBoxLayout();
    areaRow->addWidget(new QLabel(QStringLiteral("Area:"), client_));
    areaEdit_ = new QLineEdit(client_);
    areaEdit_->setReadOnly(true);
    areaEdit_->setFixedWidth(kAreaEditWidth);
    areaRow->addWidget(areaEdit_);
    areaBar_ = new QScrollBar(Qt::Horizontal, client_);
    areaBar_->setFixedWidth(kAreaBarWidth);
    areaBar_->setToolTip(QStringLiteral("Previous / next Area"));
    areaRow->addWidget(areaBar_);
    areaRow->addStretch(1);
    layout->addLayout(areaRow);
    parachute_ = new QCheckBox(
        QStringLiteral("Enter Area with parachute (if unchecked, hero starts at Entrance 1)."),
        client_);
    layout->addWidget(parachute_, 0, Qt::AlignLeft);
    QHBoxLayout* itemRow = new QHBoxLayout();
    itemRow->addWidget(new QLabel(QStringLiteral("Area Clear Item:"), client_));
    itemList_ = new QComboBox(client_);
    itemList_->setEditable(false);
    itemList_->setMaxVisibleItems(static_cast<int>(AreaEditor::kItemEntries));
    itemList_->setFixedWidth(kItemListWidth);
    itemRow->addWidget(itemList_);
    itemRow->addStretch(1);
    layout->addLayout(itemRow);
    QHBoxLayout* closeRow = new QHBoxLayout();
    closeRow->addStretch(1);
    closeButton_ = new QPushButton(QStringLiteral("Close"), client_);
    closeButton_->setDefault(true);
    closeRow->addWidget(closeButton_);
    layout->addLayout(closeRow);

    areaScroll_ = new ScrollAdapter(
        areaBar_, [this](int code, int position) { OnAreaScroll(code, position); });
    // clicked and activated come from the user's action, not from setChecked or setCurrentIndex.
    // ShowArea can therefore load the controls without writing the shown values back into the
    // image.
    connect(parachute_, &QCheckBox::clicked, this, &AreaEditorDialog::OnParachute);
    connect(itemList_, &QComboBox::activated, this, &AreaEditorDialog::OnItemSelected);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    // Opening: the scroll bar over every area, the item names, area 0.
    const ScrollState bar = editor_.InitialScroll();
    areaScroll_->SetRange(bar.minimum, bar.maximum, bar.page);
    areaScroll_->SetPosition(bar.position);
    for (const std::string& name : editor_.ItemNames()) {
        itemList_->addItem(WindowTools::TextFromBytes(name));
    }
    // The item list must be filled before this call, as an index can only be selected once its
    // entry exists.
    ShowArea();
    WindowTools::FitToScreen(this, client_);
}

AreaEditorDialog::~AreaEditorDialog() = default;

void AreaEditorDialog::ShowArea() {
    areaEdit_->setText(QString::fromStdString(editor_.AreaText()));
    parachute_->setChecked(editor_.Parachute());
    parachute_->setEnabled(editor_.AreaCount() > 0);
    if (editor_.HasClearItem()) {
        itemList_->setEnabled(true);
        const int32_t item = editor_.ClearItemSelection();
        // A selection of -1 must not reach setCurrentIndex, which would clear the list instead of
        // leaving the former item shown.
        if (item >= 0) {
            itemList_->setCurrentIndex(item);
        }
    } else {
        itemList_->setEnabled(false);
    }
}

void AreaEditorDialog::ShowUndone() {
    ShowArea();
}

void AreaEditorDialog::OnAreaScroll(int code, int position) {
    // Scroll gets the bar's state by reference and reports whether an area was selected; for other
    // notifications the controls stay as they are.
    if (editor_.Scroll(code, position, areaScroll_->State())) {
        ShowArea();
    }
}

void AreaEditorDialog::OnParachute() {
    editor_.SetParachute(parachute_->isChecked());
}

void AreaEditorDialog::OnItemSelected(int index) {
    // The names were added in id order, so the index is the item id: the third entry, index 2, is
    // written as id 2. A negative index means no entry and is dropped before the cast to unsigned.
    if (index >= 0) {
        editor_.SetClearItem(static_cast<uint32_t>(index));
    }
}

}  // namespace fenmap
