#include "world/AreaEditorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/ScrollAdapter.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

using WindowTools::DialogX;
using WindowTools::DialogY;

// The dialog's client area, in dialog units.
constexpr int kWidth = 262;
constexpr int kHeight = 86;
constexpr int kDialogFontPoints = 8;

void Place(QWidget* widget, int x, int y, int width, int height) {
    widget->setGeometry(DialogX(x), DialogY(y), DialogX(width), DialogY(height));
}

}  // namespace

AreaEditorDialog::AreaEditorDialog(GameData& gameData, Dialogs& /*dialogs*/, QWidget* parent)
    : QDialog(parent), editor_(gameData) {
    setWindowTitle(QString::fromLatin1(kCaption));
    QFont dialogFont = QApplication::font();
    dialogFont.setPointSize(kDialogFontPoints);
    setFont(dialogFont);
    setFixedSize(DialogX(kWidth), DialogY(kHeight));

    Place(new QLabel(QStringLiteral("Area:"), this), 7, 10, 22, 9);
    areaEdit_ = new QLineEdit(this);
    areaEdit_->setReadOnly(true);
    Place(areaEdit_, 30, 8, 30, 13);
    areaBar_ = new QScrollBar(Qt::Horizontal, this);
    Place(areaBar_, 62, 8, 100, 13);
    parachute_ = new QCheckBox(
        QStringLiteral("Enter Area with parachute (if unchecked, hero starts at Entrance 1)."),
        this);
    Place(parachute_, 7, 28, 250, 10);
    Place(new QLabel(QStringLiteral("Area Clear Item:"), this), 7, 47, 60, 9);
    itemList_ = new QComboBox(this);
    itemList_->setEditable(false);
    itemList_->setMaxVisibleItems(static_cast<int>(AreaEditor::kItemEntries));
    itemList_->setGeometry(DialogX(68), DialogY(45), DialogX(130), itemList_->sizeHint().height());
    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    Place(closeButton_, 205, 66, 50, 14);
    closeButton_->setDefault(true);

    areaScroll_ = new ScrollAdapter(
        areaBar_, [this](int code, int position) { OnAreaScroll(code, position); });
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
    ShowArea();
}

AreaEditorDialog::~AreaEditorDialog() = default;

void AreaEditorDialog::ShowArea() {
    areaEdit_->setText(QString::fromStdString(editor_.AreaText()));
    parachute_->setChecked(editor_.Parachute());
    parachute_->setEnabled(editor_.AreaCount() > 0);
    if (editor_.HasClearItem()) {
        itemList_->setEnabled(true);
        const int32_t item = editor_.ClearItemSelection();
        if (item >= 0) {
            itemList_->setCurrentIndex(item);
        }
    } else {
        itemList_->setEnabled(false);
    }
}

void AreaEditorDialog::OnAreaScroll(int code, int position) {
    if (editor_.Scroll(code, position, areaScroll_->State())) {
        ShowArea();
    }
}

void AreaEditorDialog::OnParachute() {
    editor_.SetParachute(parachute_->isChecked());
}

void AreaEditorDialog::OnItemSelected(int index) {
    if (index >= 0) {
        editor_.SetClearItem(static_cast<uint32_t>(index));
    }
}

}  // namespace fenmap
