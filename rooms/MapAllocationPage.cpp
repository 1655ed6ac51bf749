/*
 * Builds the Qt controls of the Map allocation list and hands each user action to a
 * MapAllocationEditor, which changes the image. A handler redraws after an edit only when the
 * editor reports a change: Refill rebuilds the list box after insert, remove and reset, while
 * ShowSelection and RefreshLine update the preview, the fields and a single line after an edit of
 * the selected entry. The address field, the index field and the scroll bar show the same entry,
 * so an edit through one is written first and then read back into the three of them. Changes the
 * page makes itself must not come back as user input, hence the signal blockers and the
 * settingText tests.
 */
#include "rooms/MapAllocationPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/CommonTools.h"
#include "core/ScrollAdapter.h"
#include "core/SurfaceTools.h"
#include "core/ValueEdit.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

namespace {

constexpr int kEditWidth = 80;
constexpr int kListWidth = 300;

}  // namespace

MapAllocationPage::MapAllocationPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent), editor_(context.gameData, context.dialogs) {
    // The call takes the height before the width. The surface is made once, at the size
    // DrawPreview needs as its minimum, and is reused for each selection.
    CommonTools::CreateSurfaceBuffer(previewSurface_, MapAllocationEditor::kPreviewHeight,
                                     MapAllocationEditor::kPreviewWidth);
    CommonTools::FillSurface(previewSurface_, gameData.BackgroundPixel);
    BuildControls();
}

MapAllocationPage::~MapAllocationPage() = default;

void MapAllocationPage::BuildControls() {
    QHBoxLayout* page = new QHBoxLayout(this);

    listGroup_ = new QGroupBox(QStringLiteral(" Map Allocation List "), this);
    QVBoxLayout* listColumn = new QVBoxLayout(listGroup_);
    list_ = new QListWidget(listGroup_);
    list_->setFixedWidth(kListWidth);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    listColumn->addWidget(list_, 1);
    QHBoxLayout* buttons = new QHBoxLayout();
    insertButton_ = new QPushButton(QStringLiteral("Insert (after)"), listGroup_);
    removeButton_ = new QPushButton(QStringLiteral("Remove"), listGroup_);
    resetButton_ = new QPushButton(QStringLiteral("Reset List"), listGroup_);
    buttons->addWidget(insertButton_);
    buttons->addWidget(removeButton_);
    buttons->addWidget(resetButton_);
    listColumn->addLayout(buttons);
    QHBoxLayout* freeRow = new QHBoxLayout();
    freeRow->addWidget(new QLabel(QStringLiteral("Map Allocation free space:"), listGroup_));
    freeSpace_ = new QLabel(listGroup_);
    freeRow->addWidget(freeSpace_);
    freeRow->addStretch(1);
    listColumn->addLayout(freeRow);
    page->addWidget(listGroup_);

    selectedGroup_ = new QGroupBox(QStringLiteral(" Selected "), this);
    QVBoxLayout* selectedColumn = new QVBoxLayout(selectedGroup_);
    preview_ = WindowTools::MakePicture(selectedGroup_);
    preview_->setFixedSize(MapAllocationEditor::kPreviewWidth, MapAllocationEditor::kPreviewHeight);
    selectedColumn->addWidget(preview_);
    QGridLayout* values = new QGridLayout();
    addressEdit_ = new ValueEdit(selectedGroup_);
    indexEdit_ = new ValueEdit(selectedGroup_);
    addressEdit_->setFixedWidth(kEditWidth);
    indexEdit_->setFixedWidth(kEditWidth);
    values->addWidget(new QLabel(QStringLiteral("Address:"), selectedGroup_), 0, 0);
    values->addWidget(addressEdit_, 0, 1);
    values->addWidget(new QLabel(QStringLiteral("Index:"), selectedGroup_), 1, 0);
    values->addWidget(indexEdit_, 1, 1);
    values->setColumnStretch(2, 1);
    selectedColumn->addLayout(values);
    indexBar_ = new QScrollBar(Qt::Horizontal, selectedGroup_);
    indexBar_->setFixedWidth(MapAllocationEditor::kPreviewWidth);
    indexBar_->setToolTip(QStringLiteral("Screen index of the selected entry"));
    selectedColumn->addWidget(indexBar_);
    QHBoxLayout* findRow = new QHBoxLayout();
    findFreeButton_ = new QPushButton(QStringLiteral("Find a free screen"), selectedGroup_);
    findRow->addWidget(findFreeButton_);
    findRow->addStretch(1);
    selectedColumn->addLayout(findRow);
    page->addWidget(selectedGroup_, 0, Qt::AlignTop);
    page->addStretch(1);

    // The adapter passes on a scroll code as well as a position, because OnIndexScroll needs both
    // to work out the new index.
    indexScroll_ = new ScrollAdapter(
        indexBar_, [this](int code, int position) { OnIndexScroll(code, position); });

    // Qt emits currentRowChanged and textChanged for changes made by the program too, unlike
    // clicked. That is why list changes in Refill and RefreshLine run under a blocker and the two
    // text handlers test settingText first.
    connect(list_, &QListWidget::currentRowChanged, this, &MapAllocationPage::OnListSelection);
    connect(insertButton_, &QPushButton::clicked, this, &MapAllocationPage::OnInsert);
    connect(removeButton_, &QPushButton::clicked, this, &MapAllocationPage::OnRemove);
    connect(resetButton_, &QPushButton::clicked, this, &MapAllocationPage::OnReset);
    connect(findFreeButton_, &QPushButton::clicked, this, &MapAllocationPage::OnFindFree);
    connect(addressEdit_, &QLineEdit::textChanged, this, &MapAllocationPage::OnAddressChanged);
    connect(indexEdit_, &QLineEdit::textChanged, this, &MapAllocationPage::OnIndexChanged);
}

void MapAllocationPage::ShowRoom() {
    editor_.ShowRoom();
    Refill();
}

// The editor has to count first, because its lines and its answer to HasSelection go by that
// count. Needed whenever the number of entries may have changed; an edit in place needs only
// ShowSelection and RefreshLine.
void MapAllocationPage::Refill() {
    editor_.Refill();
    {
        // The page's own changes of the list box are no selection by the user.
        QSignalBlocker blocker(list_);
        list_->clear();
        for (const std::string& line : editor_.Lines()) {
            list_->addItem(WindowTools::TextFromBytes(line));
        }
        if (editor_.HasSelection()) {
            list_->setCurrentRow(editor_.SelectedEntry());
        }
    }
    // With 64 screens the maximum is 78, and the page of 16 stops the thumb at 78 - 16 + 1 = 63,
    // the last screen.
    indexScroll_->SetRange(0, editor_.ScrollMaximum(), MapAllocationEditor::kScrollPage);
    indexScroll_->SetPosition(0);
    // Kept in view but greyed when there is nothing to scroll.
    indexBar_->setEnabled(editor_.CanScroll());
    // The list box was blocked while its row was set, so OnListSelection did not run and the
    // selected entry has to be shown from here. This also replaces the scroll position 0 set above
    // by the entry's own index.
    ShowSelection();
    ShowFreeSpace();
}

void MapAllocationPage::ShowSelection() {
    // Drawn before the selection is tested, since the editor also supplies the plain background
    // that must replace the previous screen when nothing is selected.
    editor_.DrawPreview(previewSurface_.surface);
    previewBitmap_.Show(preview_, previewSurface_.surface);
    if (editor_.HasSelection()) {
        const uint16_t address = editor_.SelectedAddress();
        const uint32_t index = editor_.SelectedScreenIndex();
        addressEdit_->SetNumber(address);
        indexEdit_->SetNumber(static_cast<int32_t>(index));
        indexScroll_->SetPosition(static_cast<int>(index));
    } else {
        addressEdit_->SetText();
        indexEdit_->SetText();
        indexScroll_->SetPosition(0);
    }
}

// Exchanges the text of one line without rebuilding the box. The row stays the same, so the
// editor's selection needs no change.
void MapAllocationPage::RefreshLine() {
    if (!editor_.HasSelection()) {
        return;
    }
    const int row = editor_.SelectedEntry();
    // Taking out the current item makes Qt move the current row to a neighbour. Unblocked, that
    // would reach OnListSelection and select the neighbour in the editor, and SelectedLine would
    // then give the wrong entry's text.
    QSignalBlocker blocker(list_);
    // takeItem gives the item up to the caller, so it has to be deleted here.
    delete list_->takeItem(row);
    list_->insertItem(row, WindowTools::TextFromBytes(editor_.SelectedLine()));
    list_->setCurrentRow(row);
}

void MapAllocationPage::ShowFreeSpace() {
    freeSpace_->setText(WindowTools::TextFromBytes(editor_.FreeSpaceText()));
}

// Qt reports row -1 when no line is current; the editor then keeps the entry it had.
void MapAllocationPage::OnListSelection(int row) {
    if (row < 0) {
        return;
    }
    editor_.Select(row);
    ShowSelection();
}

// InsertAfter has already moved the editor's selection to the new entry, so Refill marks that
// line. On false the list is unchanged and the page stays as it is.
void MapAllocationPage::OnInsert() {
    if (editor_.InsertAfter()) {
        Refill();
    }
}

void MapAllocationPage::OnRemove() {
    if (editor_.Remove()) {
        Refill();
    }
}

void MapAllocationPage::OnReset() {
    if (editor_.ResetList()) {
        Refill();
    }
}

// Runs on each change of the text, so the entry is rewritten while the user is still typing. The
// editor keeps the low 16 bits: a parsed value of 0x12345 is stored as 0x2345, and ShowSelection
// then shows the stored value.
void MapAllocationPage::OnAddressChanged() {
    if (addressEdit_->settingText) {
        return;
    }
    if (editor_.WriteAddress(CommonTools::ParseHex(addressEdit_->GetText()))) {
        ShowSelection();
        RefreshLine();
    }
}

void MapAllocationPage::OnIndexChanged() {
    if (indexEdit_->settingText) {
        return;
    }
    // The text is hexadecimal. The editor clamps the index, so with 64 screens 0x50 becomes 63,
    // and a value that turns negative in the cast becomes 0.
    const auto index = static_cast<int32_t>(CommonTools::ParseHex(indexEdit_->GetText()));
    if (editor_.WriteIndex(index)) {
        ShowSelection();
        RefreshLine();
    }
}

// False means that no entry was written, so there is nothing to redraw. The free space is not
// refreshed, because the entry is overwritten in place.
void MapAllocationPage::OnFindFree() {
    if (editor_.FindFreeScreen()) {
        RefreshLine();
        ShowSelection();
    }
}

void MapAllocationPage::OnIndexScroll(int code, int position) {
    const int32_t k = WindowTools::ScrollStep(code, position, indexScroll_->State(),
                                              MapAllocationEditor::kScrollLineStep);
    // -1 stands for a scroll event that gives no new position; it must not reach WriteIndex, which
    // would clamp it to screen 0.
    if (k == -1) {
        return;
    }
    if (editor_.WriteIndex(k)) {
        ShowSelection();
        RefreshLine();
    } else {
        // Nothing to point at another screen: the thumb goes back.
        ShowSelection();
    }
}

}  // namespace fenmap
