/*
 * Shows the current Room's music and chamber item in a form and sends each change by the user
 * straight to the editor. InitPage fills the two lists once; ShowRoom then sets every control from
 * the editor's values. Handlers whose change affects other controls call ShowRoom again, while the
 * two list handlers just store the choice. ShowRoom also changes the sprite address text, so that
 * field's handler has to tell typing from its own refresh.
 */
#include "content/MiscellaneousPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommonTools.h"
#include "core/ValueEdit.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

// Rows the open lists show.
constexpr int kVisibleEntries = 20;
constexpr int kListWidth = 240;
constexpr int kEditWidth = 80;

QComboBox* MakeList(QWidget* parent) {
    QComboBox* list = new QComboBox(parent);
    list->setEditable(false);
    list->setMaxVisibleItems(kVisibleEntries);
    list->setFixedWidth(kListWidth);
    return list;
}

}  // namespace

MiscellaneousPage::MiscellaneousPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent), editor_(context.gameData) {
    QVBoxLayout* page = new QVBoxLayout(this);
    QHBoxLayout* musicRow = new QHBoxLayout();
    musicRow->addWidget(new QLabel(QStringLiteral("Room's music:"), this));
    musicList_ = MakeList(this);
    musicRow->addWidget(musicList_);
    musicRow->addStretch(1);
    page->addLayout(musicRow);

    itemGroup_ = new QGroupBox(this);
    QGridLayout* item = new QGridLayout(itemGroup_);
    containsItem_ = new QCheckBox(QStringLiteral("Room contains Item"), itemGroup_);
    item->addWidget(containsItem_, 0, 0, 1, 3, Qt::AlignLeft);
    item->addWidget(new QLabel(QStringLiteral("Item Id:"), itemGroup_), 1, 0);
    itemList_ = MakeList(itemGroup_);
    item->addWidget(itemList_, 1, 1, 1, 2, Qt::AlignLeft);
    item->addWidget(new QLabel(QStringLiteral("Sprite Address:"), itemGroup_), 2, 0);
    spriteAddress_ = new ValueEdit(itemGroup_);
    spriteAddress_->setFixedWidth(kEditWidth);
    item->addWidget(spriteAddress_, 2, 1);
    setToItemAddress_ = new QPushButton(QStringLiteral("Set to Item's address"), itemGroup_);
    // In a dialog, an auto-default button could be pressed by Enter while the user is typing in
    // the address field, replacing the typed value.
    setToItemAddress_->setAutoDefault(false);
    item->addWidget(setToItemAddress_, 2, 2, Qt::AlignLeft);
    item->setColumnStretch(3, 1);
    QHBoxLayout* groupRow = new QHBoxLayout();
    groupRow->addWidget(itemGroup_);
    groupRow->addStretch(1);
    page->addLayout(groupRow);
    page->addStretch(1);

    // activated and clicked report user actions, so ShowRoom can set the lists and the box freely.
    // textChanged also reports changes made by the program, which is why its handler checks
    // settingText.
    connect(musicList_, &QComboBox::activated, this, &MiscellaneousPage::OnMusicSelected);
    connect(containsItem_, &QCheckBox::clicked, this, &MiscellaneousPage::OnContainsItem);
    connect(itemList_, &QComboBox::activated, this, &MiscellaneousPage::OnItemSelected);
    connect(spriteAddress_, &QLineEdit::textChanged, this,
            &MiscellaneousPage::OnSpriteAddressChanged);
    connect(setToItemAddress_, &QPushButton::clicked, this, &MiscellaneousPage::OnSetToItemAddress);
}

MiscellaneousPage::~MiscellaneousPage() = default;

void MiscellaneousPage::InitPage() {
    // Names are added in id order, so a list index is the id that gets stored. Calling this twice
    // would double both lists.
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
    // Before InitPage has filled the list its count is 0, so the selection is then -1 whatever the
    // music byte is.
    musicList_->setCurrentIndex(music < musicList_->count() ? music : -1);
    const bool chamber = editor_.IsChamber();
    // Needs both tests: the box and the address stay usable in an empty chamber, but the item list
    // is enabled just when an item is held.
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
        // An empty chamber still shows its stored pointer, FFFF after the box was cleared. Rooms
        // outside the range get an empty field, as they have no pointer to show.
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
    // clicked arrives after the box has changed, so isChecked is already the new state. ShowRoom
    // then brings the list and the address into line with what was stored.
    editor_.SetContainsItem(containsItem_->isChecked());
    ShowRoom();
}

// Stores the id and leaves the sprite pointer alone; taking over the item's own sprite is a
// separate step, the button. List indexes run from 0 to 25 and never equal 0xFF, so the chamber
// still counts as holding an item and no other control needs refreshing.
void MiscellaneousPage::OnItemSelected(int index) {
    if (index >= 0) {
        editor_.SetItemId(static_cast<uint32_t>(index));
    }
}

void MiscellaneousPage::OnSpriteAddressChanged() {
    // Without this return, the text set by ShowRoom would be parsed and written back as an edit,
    // and the call below would lead into ShowRoom again.
    if (spriteAddress_->settingText) {
        return;
    }
    // Each change of the text is stored at once, so a half-typed address is written too: typing
    // AB06 into an empty field passes through A, AB and AB0.
    editor_.SetSpritePointer(CommonTools::ParseHex(spriteAddress_->GetText()));
    ShowRoom();
}

void MiscellaneousPage::OnSetToItemAddress() {
    editor_.SetToItemAddress();
    // The new pointer was worked out in the editor, so the field has to be read back to show it.
    ShowRoom();
}

}  // namespace fenmap
