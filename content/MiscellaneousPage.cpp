#include "content/MiscellaneousPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/CommonTools.h"
#include "core/ValueEdit.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

using WindowTools::DialogX;
using WindowTools::DialogY;

// Rows the open lists show.
constexpr int kVisibleEntries = 20;

void Place(QWidget* widget, int x, int y, int width, int height) {
    widget->setGeometry(DialogX(x), DialogY(y), DialogX(width), DialogY(height));
}

QComboBox* MakeList(QWidget* parent, int x, int y, int width) {
    QComboBox* list = new QComboBox(parent);
    list->setEditable(false);
    list->setMaxVisibleItems(kVisibleEntries);
    list->setGeometry(DialogX(x), DialogY(y), DialogX(width), list->sizeHint().height());
    return list;
}

}  // namespace

MiscellaneousPage::MiscellaneousPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent), editor_(context.gameData) {
    Place(new QLabel(QStringLiteral("Room's music:"), this), 10, 12, 50, 9);
    musicList_ = MakeList(this, 62, 10, 160);

    itemGroup_ = new QGroupBox(this);
    Place(itemGroup_, 7, 32, 260, 84);
    containsItem_ = new QCheckBox(QStringLiteral("Room contains Item"), itemGroup_);
    Place(containsItem_, 10, 14, 100, 10);
    Place(new QLabel(QStringLiteral("Item Id:"), itemGroup_), 10, 33, 50, 9);
    itemList_ = MakeList(itemGroup_, 66, 31, 150);
    Place(new QLabel(QStringLiteral("Sprite Address:"), itemGroup_), 10, 54, 55, 9);
    spriteAddress_ = new ValueEdit(itemGroup_);
    Place(spriteAddress_, 66, 52, 50, 13);
    setToItemAddress_ = new QPushButton(QStringLiteral("Set to Item's address"), itemGroup_);
    Place(setToItemAddress_, 124, 52, 92, 13);
    setToItemAddress_->setAutoDefault(false);

    connect(musicList_, &QComboBox::activated, this, &MiscellaneousPage::OnMusicSelected);
    connect(containsItem_, &QCheckBox::clicked, this, &MiscellaneousPage::OnContainsItem);
    connect(itemList_, &QComboBox::activated, this, &MiscellaneousPage::OnItemSelected);
    connect(spriteAddress_, &QLineEdit::textChanged, this,
            &MiscellaneousPage::OnSpriteAddressChanged);
    connect(setToItemAddress_, &QPushButton::clicked, this, &MiscellaneousPage::OnSetToItemAddress);
}

MiscellaneousPage::~MiscellaneousPage() = default;

void MiscellaneousPage::InitPage() {
    for (const std::string& name : editor_.MusicNames()) {
        musicList_->addItem(WindowTools::TextFromBytes(name));
    }
    for (const std::string& name : editor_.ItemNames()) {
        itemList_->addItem(WindowTools::TextFromBytes(name));
    }
}

void MiscellaneousPage::ShowRoom() {
    itemGroup_->setTitle(WindowTools::TextFromBytes(editor_.GroupCaption()));
    const int music = editor_.Music();
    musicList_->setCurrentIndex(music < musicList_->count() ? music : -1);
    const bool chamber = editor_.IsChamber();
    if (chamber && editor_.ContainsItem()) {
        // An id that names no item leaves the list without a selection.
        const int32_t item = editor_.ItemSelection();
        itemList_->setCurrentIndex(item < itemList_->count() ? item : -1);
        itemList_->setEnabled(true);
        containsItem_->setChecked(true);
    } else {
        itemList_->setEnabled(false);
        itemList_->setCurrentIndex(-1);
        containsItem_->setChecked(false);
    }
    if (chamber) {
        spriteAddress_->SetNumberKeepingEnd(editor_.SpritePointer());
    } else {
        spriteAddress_->SetText();
    }
    setToItemAddress_->setEnabled(chamber);
    containsItem_->setEnabled(chamber);
    spriteAddress_->setEnabled(chamber);
}

void MiscellaneousPage::OnMusicSelected(int index) {
    if (index >= 0) {
        editor_.SetMusic(static_cast<uint32_t>(index));
    }
}

void MiscellaneousPage::OnContainsItem() {
    editor_.SetContainsItem(containsItem_->isChecked());
    ShowRoom();
}

void MiscellaneousPage::OnItemSelected(int index) {
    if (index >= 0) {
        editor_.SetItemId(static_cast<uint32_t>(index));
    }
}

void MiscellaneousPage::OnSpriteAddressChanged() {
    if (spriteAddress_->settingText) {
        return;
    }
    editor_.SetSpritePointer(CommonTools::ParseHex(spriteAddress_->GetText()));
    ShowRoom();
}

void MiscellaneousPage::OnSetToItemAddress() {
    editor_.SetToItemAddress();
    ShowRoom();
}

}  // namespace fenmap
