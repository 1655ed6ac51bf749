/*
 * Builds the page's controls, passes what the user does in them to the editor and fills them again
 * from the editor's state. The editor holds the data, so a handler changes it first and then reads
 * back lists, fields and pictures. The list widgets are refilled with their signals blocked,
 * because their row signals would otherwise act as selections by the user. The timer and the mouse
 * reach the map the same way, through an editor call followed by ShowMap, which compares revisions
 * to decide what to copy. InitPage fills the drop-down lists and starts the timer before ShowRoom
 * can show a room.
 */
#include "content/UnitPlacementPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "core/ScrollAdapter.h"
#include "core/ValueEdit.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"
#include "module/NameLists.h"

namespace fenmap {

namespace {

// The map and the hints on the left, the units in the middle, the VRAM load
// list on the right.
constexpr int kMapLeft = 6;
constexpr int kMapTop = 6;
constexpr int kBarThickness = 16;
// The columns build on each other: 6 + 416 + 16 + 10 = 448 for the middle one, then 448 + 220 + 10
// = 678 for the right one.
constexpr int kMiddleLeft = kMapLeft + UnitPlacementEditor::kDisplayWidth + kBarThickness + 10;
constexpr int kMiddleWidth = 220;
constexpr int kRightLeft = kMiddleLeft + kMiddleWidth + 10;
constexpr int kRightWidth = 220;

// The page's timer on the Qt event loop.
class QtAnimationTimer : public AnimationTimer {
  public:
    QtAnimationTimer() {
        // Connected once here and not in Start, so that starting again with another tick replaces
        // the old one instead of adding a second call per timeout.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (tick_) {
                tick_();
            }
        });
    }
    void Start(int32_t milliseconds, std::function<void()> tick) override {
        tick_ = std::move(tick);
        timer_.start(milliseconds);
    }
    void Stop() override { timer_.stop(); }

  private:
    QTimer timer_;
    std::function<void()> tick_;
};

// The parent owns the label, so callers may ignore the returned pointer.
QLabel* MakeText(QWidget* parent, const QString& text, int x, int y, int width, int height) {
    QLabel* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* text, int x, int y, int width) {
    QPushButton* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setGeometry(x, y, width, 26);
    // In a dialog, an auto-default button could be pressed by the Enter key while the user types
    // in a field.
    button->setAutoDefault(false);
    return button;
}

// Copies area of surface into image with the top byte set, as Format_RGB32
// wants it.
void CopyOpaque(QImage& image, const PixelSurface& surface, const Resampler::Area& area) {
    // bits() first makes a private copy of the whole image if its pixels are shared, so a caller
    // who wants a cheap partial update must release other holders beforehand. Rows of the image
    // are bytesPerLine bytes apart, rows of the surface width pixels. Right and bottom are
    // exclusive, and the same coordinates serve both sides, so area must fit in both.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(bits + y * stride);
        const uint32_t* in = surface.pixels + static_cast<size_t>(y) * surface.width;
        for (int32_t x = area.left; x < area.right; ++x) {
            out[x] = in[x] | 0xFF000000u;
        }
    }
}

}  // namespace

// A timer passed in replaces the Qt one, so ticks can be driven from elsewhere; a null timer
// selects QtAnimationTimer.
UnitPlacementPage::UnitPlacementPage(const PageContext& context, QWidget* parent,
                                     std::unique_ptr<AnimationTimer> timer)
    : EditorPage(context, parent),
      editor_(context.gameData),
      timer_(timer ? std::move(timer) : std::make_unique<QtAnimationTimer>()) {
    BuildControls();
    // A carried unit follows the pointer without a button held.
    setMouseTracking(true);
}

UnitPlacementPage::~UnitPlacementPage() {
    // The tick handed to Start captures this, so ticking has to end before the page's members are
    // destroyed.
    timer_->Stop();
}

// Creates the child widgets at fixed positions and connects them; their Qt parents delete them.
// The check boxes, buttons and drop-down lists use clicked and activated, which only the user's
// actions emit, so code may set their values freely. currentRowChanged and textChanged are emitted
// for changes made by code too, which is why the refilling methods block the lists' signals and
// OnEdit looks at settingText.
void UnitPlacementPage::BuildControls() {
    constexpr int kWidth = UnitPlacementEditor::kDisplayWidth;
    constexpr int kHeight = UnitPlacementEditor::kDisplayHeight;
    mapLabel_ = WindowTools::MakePicture(this);
    mapLabel_->setGeometry(kMapLeft, kMapTop, kWidth, kHeight);
    mapPicture_.SetLabel(mapLabel_);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    hScroll_->setToolTip(QStringLiteral("Scrolls the map left and right"));
    vScroll_->setToolTip(QStringLiteral("Scrolls the map up and down"));
    WindowTools::PlaceBeside(vScroll_, mapLabel_, kWidth, 0, kBarThickness, kHeight);
    WindowTools::PlaceBeside(hScroll_, mapLabel_, 0, kHeight, kWidth, kBarThickness);
    hAdapter_ = new ScrollAdapter(
        hScroll_, [this](int code, int position) { OnScroll(false, code, position); });
    vAdapter_ = new ScrollAdapter(
        vScroll_, [this](int code, int position) { OnScroll(true, code, position); });
    // 6 + 375 + 16 + 6 = 403; the second hint starts 54 lower, at 457, below the 50 pixels of the
    // first.
    const int belowMap = kMapTop + kHeight + kBarThickness + 6;
    MakeText(this,
             QStringLiteral("Moving enemies: Hover mouse over a sprite, click Left, then: Move "
                            "enemy with mouse, press Left to drop enemy, press Right to revert "
                            "to original location."),
             kMapLeft, belowMap, kWidth + kBarThickness, 50);
    MakeText(this,
             QStringLiteral("If you move the mousepointer to (or outside of) the border of the "
                            "screen while moving an enemy, the map will be scrolled in the "
                            "direction you move the pointer."),
             kMapLeft, belowMap + 54, kWidth + kBarThickness, 50);

    // The units.
    MakeText(this, QStringLiteral("(double-click entry to activate moving.)"), kMiddleLeft, 6,
             kMiddleWidth, 18);
    unitList_ = new QListWidget(this);
    unitList_->setGeometry(kMiddleLeft, 26, kMiddleWidth, 180);
    connect(unitList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when no row is current, which must not reach the editor as a huge
        // unsigned index.
        if (row >= 0) {
            editor_.SelectUnit(static_cast<uint32_t>(row));
            ShowUnit();
            ShowMap();
        }
    });
    connect(unitList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = unitList_->row(item);
        if (row >= 0) {
            // The first click of the double-click has already made this row current, so the fields
            // show the unit and only the map needs showing.
            editor_.StartMoving(static_cast<uint32_t>(row));
            ShowMap();
        }
    });
    newButton_ = MakeButton(this, "New", kMiddleLeft, 210, 100);
    removeButton_ = MakeButton(this, "Remove", kMiddleLeft + kMiddleWidth - 100, 210, 100);
    connect(newButton_, &QPushButton::clicked, this, [this] {
        // A refused unit changes nothing in the list, so the list is filled again only on success.
        if (editor_.NewUnit(dialogs)) {
            FillUnits();
            SelectAndShowUnit();
        }
        ShowMap();
    });
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        editor_.RemoveUnit();
        FillUnits();
        SelectAndShowUnit();
        ShowMap();
    });

    QGroupBox* stats = new QGroupBox(QStringLiteral(" Unit stats "), this);
    stats->setGeometry(kMiddleLeft, 244, kMiddleWidth, 150);
    typeList_ = new QComboBox(stats);
    typeList_->setGeometry(8, 20, kMiddleWidth - 16, 24);
    connect(typeList_, &QComboBox::activated, this, [this](int index) {
        editor_.SetType(static_cast<uint32_t>(index));
        // A unit's line holds the name of its type, so the list has to be built again, and
        // SelectAndShowUnit then restores the current row.
        FillUnits();
        SelectAndShowUnit();
        ShowMap();
    });
    placementCheck_ = new QCheckBox(QStringLiteral("Enemy has placement"), stats);
    placementCheck_->setGeometry(8, 50, kMiddleWidth - 16, 20);
    connect(placementCheck_, &QCheckBox::clicked, this, [this](bool on) {
        editor_.SetHasPlacement(on);
        SelectAndShowUnit();
        ShowMap();
    });
    MakeText(stats, QStringLiteral("Screen"), 50, 76, 70, 18);
    MakeText(stats, QStringLiteral("Pixel"), 130, 76, 70, 18);
    MakeText(stats, QStringLiteral("X:"), 8, 98, 30, 18);
    MakeText(stats, QStringLiteral("Y:"), 8, 124, 30, 18);
    // The numbering is shared with OnEdit's switch and with ShowUnit, so all three must change
    // together. Field 3, for example, lies at x 50 + 80 = 130 and y 96 + 26 = 122.
    for (int field = 0; field < 4; ++field) {
        ValueEdit* edit = new ValueEdit(stats);
        // Screen X, Pixel X on the X row; Screen Y, Pixel Y on the Y row.
        edit->setGeometry(50 + 80 * (field % 2), 96 + 26 * (field / 2), 64, 22);
        connect(edit, &QLineEdit::textChanged, this, [this, field] { OnEdit(field); });
        edits_[field] = edit;
    }
    nesCheck_ = new QCheckBox(QStringLiteral("Enable NES sprite"), this);
    nesCheck_->setGeometry(kMiddleLeft, 402, kMiddleWidth, 20);
    connect(nesCheck_, &QCheckBox::clicked, this, [this](bool on) {
        editor_.SetNesSprites(on);
        ShowMap();
    });
    animateCheck_ = new QCheckBox(QStringLiteral("Animate Sprites"), this);
    animateCheck_->setGeometry(kMiddleLeft, 426, kMiddleWidth, 20);
    connect(animateCheck_, &QCheckBox::clicked, this, [this](bool on) {
        editor_.SetAnimate(on);
        ShowMap();
    });

    // The VRAM load list.
    MakeText(this, QStringLiteral("VRAM setup:"), kRightLeft, 6, kRightWidth, 18);
    vramLabel_ = WindowTools::MakePicture(this);
    vramLabel_->setGeometry(kRightLeft, 26, UnitPlacementEditor::kVramDisplaySize,
                            UnitPlacementEditor::kVramDisplaySize);
    vramPicture_.SetLabel(vramLabel_);
    MakeText(this, QStringLiteral("VRAM load list:"), kRightLeft, 236, kRightWidth, 18);
    vramList_ = new QListWidget(this);
    vramList_->setGeometry(kRightLeft, 256, kRightWidth, 170);
    connect(vramList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) {
            return;
        }
        editor_.SelectVramEntry(static_cast<uint32_t>(row));
        const uint8_t id = editor_.VramId(static_cast<uint32_t>(row));
        // An id beyond the names on offer shows as no choice. Setting the index does not emit
        // activated, so the id is not written back to the load list.
        vramIdList_->setCurrentIndex(id < vramIdList_->count() ? id : -1);
    });
    vramIdList_ = new QComboBox(this);
    vramIdList_->setGeometry(kRightLeft, 430, kRightWidth, 24);
    connect(vramIdList_, &QComboBox::activated, this, [this](int index) {
        editor_.SetVramId(static_cast<uint32_t>(index));
        ShowVram();
    });
    insertButton_ = MakeButton(this, "Insert", kRightLeft, 460, 100);
    deleteButton_ = MakeButton(this, "Delete", kRightLeft + kRightWidth - 100, 460, 100);
    connect(insertButton_, &QPushButton::clicked, this, [this] {
        // Without a current row, entry 0 is selected so that the insertion has a defined place.
        if (vramList_->currentRow() < 0) {
            editor_.SelectVramEntry(0);
        }
        editor_.InsertVramEntry(dialogs);
        ShowVram();
    });
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        editor_.DeleteVramEntry();
        ShowVram();
    });
}

// Meant to run once: addItem appends, so a second run would list the names twice.
void UnitPlacementPage::InitPage() {
    editor_.InitPage();
    const NameLists& names = gameData.resources.names;
    // The names go in from 0 upwards without gaps, because the handlers use a drop-down index
    // directly as the unit type or the VRAM load id.
    for (uint32_t type = 0; type < NameLists::kUnitNames; ++type) {
        typeList_->addItem(WindowTools::TextFromBytes(names.UnitName(type)));
    }
    for (uint32_t id = 0; id < NameLists::kVramLoadNames; ++id) {
        vramIdList_->addItem(WindowTools::TextFromBytes(names.VramLoadName(id)));
    }
    animateCheck_->setChecked(editor_.Animate());
    nesCheck_->setChecked(editor_.NesSprites());
    // Ticks arrive from now on, but the editor skips them while it is paused, until ShowRoom
    // clears the flag.
    timer_->Start(UnitPlacementEditor::kTickMilliseconds, [this] { OnTick(); });
}

void UnitPlacementPage::ShowRoom() {
    // The editor clears the paused flag at its end.
    editor_.ShowRoom();
    const PlacementView& view = editor_.View();
    hAdapter_->SetRange(0, view.MapWidth(), view.VisibleWidth());
    vAdapter_->SetRange(0, view.MapHeight(), view.VisibleHeight());
    hAdapter_->SetPosition(0);
    vAdapter_->SetPosition(0);
    hScroll_->setEnabled(true);
    vScroll_->setEnabled(true);
    WindowTools::PlaceBeside(vScroll_, mapLabel_, UnitPlacementEditor::kDisplayWidth, 0, -1,
                             UnitPlacementEditor::kDisplayHeight);
    WindowTools::PlaceBeside(hScroll_, mapLabel_, 0, UnitPlacementEditor::kDisplayHeight,
                             UnitPlacementEditor::kDisplayWidth, -1);
    // The bars have just been set to 0, so the new revision counts as shown and ShowMap need not
    // set them again.
    scrollShown_ = editor_.ScrollRevision();
    FillUnits();
    SelectAndShowUnit();
    {
        // ShowVram fills the list with its signals blocked, so the row handler that normally sets
        // this drop-down does not run; the id of entry 0 is put in here instead.
        const QSignalBlocker blocker(vramIdList_);
        const uint8_t id = editor_.VramId(0);
        vramIdList_->setCurrentIndex(id < vramIdList_->count() ? id : -1);
    }
    ShowVram();
    ShowMap();
}

void UnitPlacementPage::SetAnimationPaused(bool paused) {
    editor_.SetAnimationPaused(paused);
}

// Succeeds for any point, since CentreOn limits the scroll position to the map.
bool UnitPlacementPage::CentreMapOn(int32_t x, int32_t y) {
    editor_.CentreOn(x, y);
    ShowMap();
    return true;
}

void UnitPlacementPage::OnTick() {
    editor_.Tick();
    ShowMap();
}

// Builds the list lines anew and leaves choosing a row to SelectAndShowUnit, which has to follow.
// The blocker keeps row changes during the refill from reaching SelectUnit, which could change the
// selection and drop a carried unit.
void UnitPlacementPage::FillUnits() {
    const QSignalBlocker blocker(unitList_);
    unitList_->clear();
    const uint32_t count = editor_.UnitCount();
    for (uint32_t i = 0; i < count; ++i) {
        unitList_->addItem(WindowTools::TextFromBytes(editor_.UnitLine(i)));
    }
    typeList_->setEnabled(count > 0);
    placementCheck_->setEnabled(count > 0);
}

void UnitPlacementPage::SelectAndShowUnit() {
    if (unitList_->count() > 0) {
        // With the signal blocked the row handler stays silent, so ShowUnit is called directly
        // below. That call is made for an empty list too, to disable the fields.
        const QSignalBlocker blocker(unitList_);
        unitList_->setCurrentRow(static_cast<int>(editor_.SelectedUnit()));
    }
    ShowUnit();
}

// Fills the stats from the selected record, or disables the fields if there is none. A record of
// 5, 40, 3, 96, 1 is type 5 at Screen X 2, Pixel X 40, Screen Y 1, Pixel Y 96: the screen X byte
// holds the screen plus one, and 0 marks a unit without placement.
void UnitPlacementPage::ShowUnit() {
    const uint32_t count = editor_.UnitCount();
    const uint32_t selected = editor_.SelectedUnit();
    if (count == 0 || selected >= count) {
        for (ValueEdit* edit : edits_) {
            edit->setEnabled(false);
        }
        placementCheck_->setChecked(false);
        return;
    }
    const UnitPlacementEditor::Record record = editor_.UnitRecord(selected);
    typeList_->setCurrentIndex(record[0] < typeList_->count() ? record[0] : -1);
    const bool placed = record[2] != 0;
    if (placed) {
        edits_[0]->SetNumber(record[2] - 1);
        edits_[1]->SetNumber(record[1]);
        edits_[2]->SetNumber(record[4]);
        edits_[3]->SetNumber(record[3]);
    }
    for (ValueEdit* edit : edits_) {
        edit->setEnabled(placed);
    }
    placementCheck_->setChecked(placed);
}

void UnitPlacementPage::OnEdit(int field) {
    ValueEdit* edit = edits_[field];
    // textChanged also fires when code fills the field; without this return the number shown would
    // be written back as if it had been typed.
    if (edit->settingText) {
        return;
    }
    const uint32_t value = edit->GetNumber();
    switch (field) {
        case 0:
            editor_.SetScreenX(value);
            break;
        case 1:
            editor_.SetPixelX(value);
            break;
        case 2:
            editor_.SetScreenY(value);
            break;
        case 3:
            editor_.SetPixelY(value);
            break;
    }
    ShowMap();
    // Read back from the record, so the fields show what was stored, which is one byte each, and
    // not just what was typed.
    ShowUnit();
}

void UnitPlacementPage::ShowVram() {
    {
        // Keeps clear and setCurrentRow from running the row handler, which would select entries
        // in the editor while the list is only being refilled.
        const QSignalBlocker blocker(vramList_);
        vramList_->clear();
        const uint32_t count = editor_.VramCount();
        for (uint32_t i = 0; i < count; ++i) {
            vramList_->addItem(WindowTools::TextFromBytes(editor_.VramLine(i)));
        }
        vramList_->setCurrentRow(static_cast<int>(editor_.SelectedVramEntry()));
        vramIdList_->setEnabled(count > 0);
    }
    vramPicture_.Show(editor_.VramDisplay());
    ShowMap();
}

void UnitPlacementPage::ShowMap() {
    // ShowMapPicture hands the pixels over itself, copying only the changed
    // parts when this drawing directly follows the one on show.
    const UnitPlacementEditor::Picture& picture = editor_.Display();
    // DisplayChanges describes the last drawing only. Going from revision 7 to 8 its areas are
    // enough; going from 7 to 9 the changes of 8 are lost and everything must be copied. This is
    // worked out before MarkShown, which marks the new revision as shown.
    const bool follows = picture.revision == mapPicture_.ShownRevision() + 1;
    if (mapPicture_.MarkShown(picture)) {
        ShowMapPicture(follows);
    }
    // Comparing revisions leaves the bars alone on ticks that did not scroll, and moves them after
    // an auto-scroll or CentreMapOn.
    if (editor_.ScrollRevision() != scrollShown_) {
        scrollShown_ = editor_.ScrollRevision();
        hAdapter_->SetPosition(editor_.View().ScrollX());
        vAdapter_->SetPosition(editor_.View().ScrollY());
    }
}

void UnitPlacementPage::ShowMapPicture(bool follows) {
    const PixelSurface& surface = editor_.Display().image.surface;
    // An image not yet filled has width 0, so the first call copies everything, as does a change
    // of size.
    const bool whole =
        !follows || mapImage_.width() != surface.width || mapImage_.height() != surface.height;
    if (!whole && editor_.DisplayChanges().empty()) {
        return;
    }
    // The display lets go of the pixels first, so that they are changed where
    // they are instead of copied whole.
    mapLabel_->setPixmap(QPixmap());
    if (whole) {
        // The new image's pixels are uninitialised, so the copy that follows has to cover all of
        // it.
        mapImage_ = QImage(surface.width, surface.height, QImage::Format_RGB32);
        CopyOpaque(mapImage_, surface, {0, 0, surface.width, surface.height});
    } else {
        // Enough only because mapImage_ still holds the drawing just before this one, which
        // follows guarantees.
        for (const Resampler::Area& area : editor_.DisplayChanges()) {
            CopyOpaque(mapImage_, surface, area);
        }
    }
    mapLabel_->setPixmap(QPixmap::fromImage(mapImage_));
    mapLabel_->resize(mapImage_.size());
}

void UnitPlacementPage::mousePressEvent(QMouseEvent* event) {
    QPoint local;
    const bool inside =
        WindowTools::HitTestChild(event->position().toPoint(), this, mapLabel_, &local);
    if (event->button() == Qt::LeftButton) {
        const bool wasMoving = editor_.Moving();
        editor_.LeftPress(inside, local.x(), local.y());
        // Only a press that starts a move can change which unit is selected, so only then do the
        // list row and the fields need setting.
        if (!wasMoving && editor_.Moving()) {
            SelectAndShowUnit();
        }
    } else if (event->button() == Qt::RightButton) {
        const bool wasMoving = editor_.Moving();
        editor_.RightPress(inside, local.x(), local.y());
        // Reverting puts the record's old bytes back, so the fields are read again; the list lines
        // hold no position and can stay.
        if (wasMoving && !editor_.Moving()) {
            ShowUnit();
        }
    } else {
        EditorPage::mousePressEvent(event);
        return;
    }
    ShowMap();
}

void UnitPlacementPage::mouseMoveEvent(QMouseEvent* event) {
    if (!editor_.Moving()) {
        return;
    }
    QPoint local;
    const bool inside =
        WindowTools::HitTestChild(event->position().toPoint(), this, mapLabel_, &local);
    // Positions outside the map are passed on too, because a carried unit held beyond the border
    // scrolls the map.
    editor_.MouseMove(inside, local.x(), local.y());
    if (inside) {
        ShowUnit();
    }
    ShowMap();
}

void UnitPlacementPage::OnScroll(bool vertical, int code, int position) {
    ScrollAdapter* adapter = vertical ? vAdapter_ : hAdapter_;
    const int32_t p =
        WindowTools::ScrollStep(code, position, adapter->State(), UnitPlacementEditor::kScrollLine);
    // ScrollStep answers -1 when the bar's action calls for no scrolling.
    if (p != -1) {
        editor_.ScrollTo(vertical, p);
        // This scroll came from a bar, so its revision is marked as shown before ShowMap, which
        // would otherwise set both bars again.
        scrollShown_ = editor_.ScrollRevision();
        ShowMap();
    }
}

}  // namespace fenmap
