/*
 * Shows the map layout of a Room as a Qt page and passes the user's input on to the editor object,
 * which holds the layout logic and draws the pictures. ShowRoom is the full refresh: it starts the
 * editor on the Room, then copies pictures, list lines and sizes into the widgets. Clicks, drags,
 * list choices and size buttons change the editor first and then refresh just the widgets
 * concerned, while moving the map goes through ShowRoom again. The list box is both input and
 * output, so the page blocks its signals while filling or selecting in it.
 */
#include "rooms/MapLayoutPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <string>

#include "app/AppFonts.h"
#include "core/WindowToolsQt.h"
#include "rooms/RoomPictureCaches.h"

namespace fenmap {

// The painter below hands label.flags straight to DrawLabel, so both constants must keep the same
// value.
static_assert(MapLayoutEditor::kLabelHalo == WindowTools::kLabelHalo,
              "the cell labels ask for the dark halo");

namespace {

// The map display's corner and the rows of controls below it.
constexpr int kMargin = 5;
constexpr int kSizeRowY = kMargin + MapGridGeometry::kDisplayHeight + 8;
constexpr int kSyncRowY = kSizeRowY + 30;
constexpr int kButtonSize = 26;
constexpr int kCaptionHeight = 26;
// The " Map point " group beside the map display.
constexpr int kGroupX = kMargin + MapGridGeometry::kDisplayWidth + 7;
// The group takes the width left beside the map display and ends kMargin before the page's right
// edge.
constexpr int kGroupWidth = MapLayoutPage::kPageWidth - kGroupX - kMargin;
constexpr int kGroupHeight = MapLayoutPage::kPageHeight - 2 * kMargin;

QLabel* MakeCaption(const char* text, QWidget* parent, int x, int y, int width) {
    QLabel* caption = new QLabel(QString::fromLatin1(text), parent);
    caption->setGeometry(x, y, width, kCaptionHeight);
    return caption;
}

QPushButton* MakeButton(const char* text, QWidget* parent, int x, int y) {
    QPushButton* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setGeometry(x, y, kButtonSize, kButtonSize);
    return button;
}

}  // namespace

// The painter captures nothing, so its result depends on the label and the cell alone. The cached
// cell pictures rely on this, as they are found again by other editors too.
MapLayoutPage::MapLayoutPage(const PageContext& context, QWidget* parent)
    : EditorPage(context, parent) {
    editor_ = std::make_unique<MapLayoutEditor>(
        gameData, dialogs, context.pictures.layoutCellPictures,
        [](PixelSurface& cell, const MapLayoutEditor::CellLabel& label) {
            // DrawLabel takes y before x, the reverse of the order in CellLabel.
            WindowTools::DrawLabel(label.text, cell, label.y, label.x, label.charWidth,
                                   label.charHeight, label.colour, label.flags);
        });
    BuildControls();
}

MapLayoutPage::~MapLayoutPage() = default;

// Each widget gets the page or the group box as parent, which then owns and deletes it. The
// handlers connected here use editor_, which the constructor has created before this call.
void MapLayoutPage::BuildControls() {
    resize(kPageWidth, kPageHeight);
    // Dragging over the map picks without a click, so every move is wanted.
    setMouseTracking(true);

    mapDisplay_ = WindowTools::MakePicture(this);
    mapDisplay_->setGeometry(kMargin, kMargin, MapGridGeometry::kDisplayWidth,
                             MapGridGeometry::kDisplayHeight);

    // The three groups of this row start 180 apart, at x = 5, 185 and 365.
    int x = kMargin;
    MakeCaption("Map Height:", this, x, kSizeRowY, 72);
    heightValue_ = new QLabel(this);
    heightValue_->setGeometry(x + 74, kSizeRowY, 30, kCaptionHeight);
    heightPlus_ = MakeButton("+", this, x + 106, kSizeRowY);
    heightMinus_ = MakeButton("-", this, x + 106 + kButtonSize + 2, kSizeRowY);

    x += 180;
    MakeCaption("Map Width:", this, x, kSizeRowY, 68);
    widthValue_ = new QLabel(this);
    widthValue_->setGeometry(x + 70, kSizeRowY, 30, kCaptionHeight);
    widthPlus_ = MakeButton("+", this, x + 102, kSizeRowY);
    widthMinus_ = MakeButton("-", this, x + 102 + kButtonSize + 2, kSizeRowY);

    x += 180;
    MakeCaption("Move Map:", this, x, kSizeRowY, 66);
    // With x = 365 the buttons stand at 433, 461, 489 and 517. Their index has to match both the
    // arrow icons in InitPage and the OnMove calls below.
    for (int direction = 0; direction < 4; ++direction) {
        moveButtons_[direction] =
            MakeButton("", this, x + 68 + direction * (kButtonSize + 2), kSizeRowY);
    }

    MakeCaption("Synchronized Room Id's:", this, kMargin, kSyncRowY, 150);
    synchronizedRooms_ = new QLineEdit(this);
    synchronizedRooms_->setGeometry(kMargin + 152, kSyncRowY + 1,
                                    MapGridGeometry::kDisplayWidth - 152, 24);
    synchronizedRooms_->setReadOnly(true);

    mapPointGroup_ = new QGroupBox(QStringLiteral(" Map point "), this);
    mapPointGroup_->setGeometry(kGroupX, kMargin, kGroupWidth, kGroupHeight);
    const int previewX = (kGroupWidth - MapLayoutEditor::kScreenWidth) / 2;
    preview_ = WindowTools::MakePicture(mapPointGroup_);
    preview_->setGeometry(previewX, 22, MapLayoutEditor::kScreenWidth,
                          MapLayoutEditor::kScreenHeight);
    // This gives 22 + 240 + 8 = 270, so the list box starts at 296, below its caption, and ends 10
    // above the bottom of the group.
    const int listY = 22 + MapLayoutEditor::kScreenHeight + 8;
    MakeCaption("Map Allocation List:", mapPointGroup_, 10, listY, kGroupWidth - 20);
    list_ = new QListWidget(mapPointGroup_);
    list_->setGeometry(10, listY + kCaptionHeight, kGroupWidth - 20,
                       kGroupHeight - listY - kCaptionHeight - 10);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    // The page's own changes of the list box block its signals, so this is
    // the user's choice.
    connect(list_, &QListWidget::currentRowChanged, this, &MapLayoutPage::OnListSelection);
    // A click on the line already selected still chooses it: that is how an
    // invalid cell, which leaves the selection where it was, gets that line.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        // When a click changes the current row, currentRowChanged has already stored the line by
        // now. The comparison with the cell byte then keeps the same choice from being carried out
        // twice.
        if (row >= 0 && editor_->HasLayout() &&
            editor_->CellByte(editor_->MapRow(), editor_->MapColumn()) !=
                static_cast<uint8_t>(row)) {
            OnListSelection(row);
        }
    });
    connect(heightPlus_, &QPushButton::clicked, this,
            [this] { OnSizeButton(&MapLayoutEditor::AddRow); });
    connect(heightMinus_, &QPushButton::clicked, this,
            [this] { OnSizeButton(&MapLayoutEditor::RemoveRow); });
    connect(widthPlus_, &QPushButton::clicked, this,
            [this] { OnSizeButton(&MapLayoutEditor::AddColumn); });
    connect(widthMinus_, &QPushButton::clicked, this,
            [this] { OnSizeButton(&MapLayoutEditor::RemoveColumn); });
    connect(moveButtons_[0], &QPushButton::clicked, this, [this] { OnMove(-1, 0); });
    connect(moveButtons_[1], &QPushButton::clicked, this, [this] { OnMove(1, 0); });
    connect(moveButtons_[2], &QPushButton::clicked, this, [this] { OnMove(0, -1); });
    connect(moveButtons_[3], &QPushButton::clicked, this, [this] { OnMove(0, 1); });
}

void MapLayoutPage::InitPage() {
    for (QPushButton* button : {heightPlus_, heightMinus_, widthPlus_, widthMinus_}) {
        button->setFont(fonts.LargeFont);
    }
    heightValue_->setFont(fonts.MediumFont);
    widthValue_->setFont(fonts.MediumFont);
    synchronizedRooms_->setFont(fonts.BoldFont);
    // Same order as moveButtons_: up is OnMove(-1, 0), down (1, 0), left (0, -1) and right (0, 1).
    const QStyle::StandardPixmap arrows[4] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                              QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight};
    for (int direction = 0; direction < 4; ++direction) {
        moveButtons_[direction]->setIcon(style()->standardIcon(arrows[direction]));
    }
}

// StartRoom has to come first, as it sets the map point to (0, 0) and draws the pictures that the
// later steps copy. FillList empties the list box, so the line is selected after it.
void MapLayoutPage::ShowRoom() {
    // The shared-layout check may fix the Room's size, after which the Room
    // is shown again from the start.
    for (;;) {
        if (!editor_->HasLayout()) {
            ShowNoLayout();
            return;
        }
        // Needed on each pass, because a Room without layout shown earlier has left the controls
        // disabled.
        EnableEditing(true);
        editor_->StartRoom();
        ShowMap();
        FillList();
        SelectListLine();
        ShowPreview();
        ShowSizes();
        // While ShowingUndone() holds, the check is not called, so no question appears and no size
        // is copied.
        if (!ShowingUndone() && editor_->CheckSharedLayout()) {
            continue;
        }
        // Runs after the size check because Rooms are matched by pointer, W' and H: once Room 0x6E
        // has taken the sizes of Room 0x48, each counts as synchronized with the other.
        editor_->ComputeSynchronizedRooms();
        synchronizedRooms_->setText(WindowTools::TextFromBytes(editor_->SynchronizedRoomsText()));
        return;
    }
}

// The message comes last, so the page is already emptied and its controls disabled when it
// appears.
void MapLayoutPage::ShowNoLayout() {
    editor_->ClearPictures();
    mapBitmap_.Release();
    previewBitmap_.Release();
    mapDisplay_->clear();
    preview_->clear();
    {
        const QSignalBlocker blocker(list_);
        list_->clear();
    }
    heightValue_->setText(QStringLiteral("0"));
    widthValue_->setText(QStringLiteral("0"));
    synchronizedRooms_->clear();
    EnableEditing(false);
    editor_->ShowNoLayoutMessage();
}

void MapLayoutPage::EnableEditing(bool enabled) {
    for (QPushButton* button : {heightPlus_, heightMinus_, widthPlus_, widthMinus_}) {
        button->setEnabled(enabled);
    }
    for (QPushButton* button : moveButtons_) {
        button->setEnabled(enabled);
    }
    list_->setEnabled(enabled);
}

// Takes the picture with the frame, so this is also needed when only the map point has moved and
// no cell has changed.
void MapLayoutPage::ShowMap() {
    mapBitmap_.Show(mapDisplay_, editor_->FramedPicture());
}

void MapLayoutPage::ShowPreview() {
    previewBitmap_.Show(preview_, editor_->Preview());
}

void MapLayoutPage::ShowSizes() {
    heightValue_->setText(WindowTools::TextFromBytes(editor_->RowsText()));
    widthValue_->setText(WindowTools::TextFromBytes(editor_->ColumnsText()));
}

void MapLayoutPage::FillList() {
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const std::string& line : editor_->ListLines()) {
        list_->addItem(WindowTools::TextFromBytes(line));
    }
}

void MapLayoutPage::SelectListLine() {
    if (const std::optional<int32_t> line = editor_->ListLineToSelect()) {
        // Without the blocker, setCurrentRow would reach OnListSelection, and merely showing a
        // cell would write to it and draw it again.
        const QSignalBlocker blocker(list_);
        list_->setCurrentRow(*line);
    }
}

// The line and the preview are refreshed too, since shrinking the map can push the map point onto
// another cell. The list lines stay, as they come from the Map Allocation list and not from the
// layout.
void MapLayoutPage::RefreshAfterSizeChange() {
    ShowMap();
    SelectListLine();
    ShowPreview();
    ShowSizes();
}

// Serves all four size buttons through a member pointer. When the editor returns false the size is
// unchanged, and the widgets are left alone.
void MapLayoutPage::OnSizeButton(bool (MapLayoutEditor::*change)()) {
    if (((*editor_).*change)()) {
        RefreshAfterSizeChange();
    }
}

// Going through ShowRoom puts the map point back at (0, 0) after each move.
void MapLayoutPage::OnMove(int dr, int dc) {
    editor_->MoveMap(dr, dc);
    ShowRoom();
}

void MapLayoutPage::OnListSelection(int row) {
    // Qt reports row -1 when the list box has no current item, which is no choice of a line.
    if (row < 0) {
        return;
    }
    editor_->ChooseListLine(row);
    ShowMap();
    ShowPreview();
}

// The display's corner is at (5, 5), so page point (15, 25) is (10, 20) in the display. The hit
// result is not used here, since Pick itself turns down positions outside the picture.
QPoint MapLayoutPage::InDisplay(const QPoint& pagePosition) const {
    QPoint local;
    WindowTools::HitTestChild(pagePosition, this, mapDisplay_, &local);
    return local;
}

void MapLayoutPage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        EditorPage::mousePressEvent(event);
        return;
    }
    const QPoint local = InDisplay(event->position().toPoint());
    if (editor_->Pick(local.x(), local.y())) {
        ShowMap();
        SelectListLine();
        ShowPreview();
    }
}

void MapLayoutPage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const QPoint local = InDisplay(position);
    // Moves without a button are passed on as well, and the editor decides whether to pick. The
    // held state comes from buttons(), because button() is always NoButton for a move event.
    if (editor_->MouseMoved(position.x(), position.y(), local.x(), local.y(),
                            (event->buttons() & Qt::LeftButton) != 0)) {
        ShowMap();
        SelectListLine();
        ShowPreview();
    }
}

}  // namespace fenmap
