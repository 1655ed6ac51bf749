#include "app/MainDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <string>

#include "app/EditHistory.h"
#include "app/ExportCommands.h"
#include "app/PageTabCtrl.h"
#include "app/RoomSelectorDialog.h"
#include "content/DoorPlacementPage.h"
#include "content/MiscellaneousPage.h"
#include "content/UnitPlacementPage.h"
#include "core/BusyCursor.h"
#include "core/Dialogs.h"
#include "core/EditorSettings.h"
#include "core/RomFileCommands.h"
#include "core/SpinArrows.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "model/DataManagementPage.h"
#include "model/GameData.h"
#include "model/ImageCheck.h"
#include "rooms/MapAllocationPage.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapLayoutPage.h"
#include "rooms/PalettePage.h"
#include "rooms/TileAllocationPage.h"
#include "world/AreaEditorDialog.h"
#include "world/MainMapEditorDialog.h"

namespace fenmap {

namespace {

using WindowTools::DialogX;
using WindowTools::DialogY;

// The template's client area, in dialog units.
constexpr int kClientWidth = 630;
constexpr int kClientHeight = 377;

// Where a page lies in the tab control's client area.
constexpr int kPageLeft = 5;
constexpr int kPageTop = 25;

constexpr int kDialogFontPoints = 8;

// Rows the open Room list shows.
constexpr int kVisibleRooms = 20;

// The application icon: a framed Room map of four screens, at size x size.
QPixmap MakeApplicationIcon(int size) {
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const int cell = size / 2 - 1;
    const QColor colours[4] = {QColor(0x2E, 0x8B, 0x3A), QColor(0x2A, 0x5C, 0xC8),
                               QColor(0xC8, 0x8A, 0x2A), QColor(0x7A, 0x3E, 0xA8)};
    for (int k = 0; k < 4; ++k) {
        painter.fillRect(1 + (k % 2) * cell, 1 + (k / 2) * cell, cell, cell, colours[k]);
    }
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawRect(0, 0, size - 1, size - 1);
    painter.drawLine(size / 2, 0, size / 2, size - 1);
    painter.drawLine(0, size / 2, size - 1, size / 2);
    return icon;
}

QPushButton* MakeButton(const char* text, QWidget* parent, int x, int y, int width, int height) {
    QPushButton* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setGeometry(DialogX(x), DialogY(y), DialogX(width), DialogY(height));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

EditorPage* MainDialog::MakePage(int index, const PageContext& context, QWidget* parent) {
    switch (index) {
        case kMapAllocationPage:
            return new MapAllocationPage(context, parent);
        case kMapLayoutPage:
            return new MapLayoutPage(context, parent);
        case kMapEditingPage:
            return new MapEditingPage(context, parent);
        case kDoorPlacementPage:
            return new DoorPlacementPage(context, parent);
        case kUnitPlacementPage:
            return new UnitPlacementPage(context, parent);
        case 5:  // Tile allocation
            return new TileAllocationPage(context, parent);
        case 6:  // Palette
            return new PalettePage(context, parent);
        case kMiscellaneousPage:
            return new MiscellaneousPage(context, parent);
        case kDataManagementPage:
            return new DataManagementPage(context, parent);
        default:
            // Tabs whose page is not written yet show a plain page.
            return new EditorPage(context, parent);
    }
}

QString MainDialog::PageTitle(int index) {
    static const char* const kTitles[kPageCount] = {
        "Map allocation ",  "Map layout ", "Map editing ",   "Door placement ",  "Unit placement ",
        "Tile allocation ", "Palette ",    "Miscellaneous ", "Data management ",
    };
    return index >= 0 && index < kPageCount ? QString::fromLatin1(kTitles[index]) : QString();
}

MainDialog::MainDialog(GameData& gameData, Dialogs& dialogs, PageFactory factory, QWidget* parent)
    : QDialog(parent),
      gameData_(gameData),
      dialogs_(dialogs),
      factory_(factory ? std::move(factory) : PageFactory(&MainDialog::MakePage)),
      context_{gameData, dialogs, fonts_, pictures_} {
    // Caption, system menu and a fixed frame; without a parent the window has
    // its own entry in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Tarvel - v4"));
    // The 8-point font on which the dialog units of the template (and of the
    // pages, which inherit it) are based.
    QFont dialogFont = QApplication::font();
    dialogFont.setPointSize(kDialogFontPoints);
    setFont(dialogFont);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    client_ = new QWidget(this);
    client_->setFixedSize(DialogX(kClientWidth), DialogY(kClientHeight));
    layout->addWidget(client_);
    history_ = new EditHistory(
        gameData_, this, [this]() { return currentPage_; }, [this]() { ShowUndoneEdit(); }, this);
    BuildMenu();

    roomIdLabel_ = new QLabel(QStringLiteral("Room Id:"), client_);
    // As wide as its text needs, up to the Room list.
    const int labelWidth =
        std::clamp(roomIdLabel_->sizeHint().width(), DialogX(30), DialogX(42) - DialogX(9) - 1);
    roomIdLabel_->setGeometry(DialogX(9), DialogY(7), labelWidth, DialogY(9));

    saveButton_ = MakeButton("SAVE", client_, 507, 3, 79, 18);
    roomSelectorButton_ = MakeButton("Room selector", client_, 209, 3, 70, 18);
    mainMapEditorButton_ = MakeButton("Main Map Editor", client_, 366, 3, 86, 18);
    areaEditorButton_ = MakeButton("Area Editor", client_, 286, 3, 74, 18);
    okButton_ = MakeButton("OK", client_, 593, 8, 33, 14);
    okButton_->setEnabled(false);
    okButton_->setVisible(false);
    connect(saveButton_, &QPushButton::clicked, this, &MainDialog::OnSave);
    connect(roomSelectorButton_, &QPushButton::clicked, this, &MainDialog::OnRoomSelector);
    connect(mainMapEditorButton_, &QPushButton::clicked, this, &MainDialog::OnMainMapEditor);
    connect(areaEditorButton_, &QPushButton::clicked, this, &MainDialog::OnAreaEditor);

    roomSpin_ = new SpinArrows(client_);
    roomSpin_->setGeometry(DialogX(187), DialogY(1), DialogX(12), DialogY(19));
    connect(roomSpin_, &SpinArrows::Scrolled, this, &MainDialog::OnRoomSpin);

    // A drop-down list in Room id order, not sorted.
    roomList_ = new QComboBox(client_);
    roomList_->setEditable(false);
    roomList_->setMaxVisibleItems(kVisibleRooms);
    roomList_->setGeometry(DialogX(42), DialogY(5), DialogX(145), roomList_->sizeHint().height());
    connect(roomList_, &QComboBox::activated, this, &MainDialog::OnRoomListSelected);

    tabs_ = new PageTabCtrl(client_);
    tabs_->setGeometry(DialogX(6), DialogY(24), DialogX(618), DialogY(347));
    connect(tabs_, &PageTabCtrl::SelectionChanged, this, [this] { ShowPage(tabs_->GetCurSel()); });

    // Shift presses anywhere in the window are looked at before the focused
    // control handles them (see eventFilter).
    qApp->installEventFilter(this);

    OnInitDialog();
    // On a screen smaller than the window, the controls scroll.
    fittedArea_ = WindowTools::FitToScreen(this, client_);
}

MainDialog::~MainDialog() {
    DestroyCurrentPage(true);
}

void MainDialog::BuildMenu() {
    BuildFileMenu();
    // The Edit menu (undo and redo) lies between File and Tools.
    history_->AddMenu(menuBar_);
    BuildToolsMenu();
    BuildConfigMenu();
}

void MainDialog::BuildFileMenu() {
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open ROM.."));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &MainDialog::OnOpenRom);
    recentMenu_ = file->addMenu(QString::fromLatin1(kRecentMenuText));
    connect(file->addAction(QStringLiteral("&Revert")), &QAction::triggered, this,
            &MainDialog::OnRevert);
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &MainDialog::OnSave);
    QAction* saveAs = file->addAction(QStringLiteral("Save &As.."));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, &MainDialog::OnSaveAs);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("Export Room as PNG...")), &QAction::triggered, this,
            &MainDialog::OnExportRoomPng);
    connect(file->addAction(QStringLiteral("Create Patch...")), &QAction::triggered, this,
            &MainDialog::OnCreatePatch);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QDialog::accept);
    FillRecentMenu();
}

void MainDialog::BuildToolsMenu() {
    QMenu* tools = menuBar_->addMenu(QStringLiteral("&Tools"));
    connect(tools->addAction(QStringLiteral("&Room Selector")), &QAction::triggered, this,
            &MainDialog::OnRoomSelector);
    tools->addSeparator();
    connect(tools->addAction(QStringLiteral("&Area Editor")), &QAction::triggered, this,
            &MainDialog::OnAreaEditor);
    connect(tools->addAction(QStringLiteral("Main &Map Editor")), &QAction::triggered, this,
            &MainDialog::OnMainMapEditor);

    // Moving between pages and Rooms from the keyboard; the first key of each
    // is the one the menu shows.
    tools->addSeparator();
    struct Move {
        const char* text;
        QList<QKeySequence> keys;
        std::function<void()> run;
    };
    const Move moves[] = {
        {"&Next Page",
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
         [this] { ShowNextPage(1); }},
        {"&Previous Page",
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
         [this] { ShowNextPage(-1); }},
        {"Next R&oom", {QKeySequence(Qt::ALT | Qt::Key_Down)}, [this] { ShowNextRoom(1); }},
        {"Pre&vious Room", {QKeySequence(Qt::ALT | Qt::Key_Up)}, [this] { ShowNextRoom(-1); }},
    };
    for (const Move& move : moves) {
        QAction* action = tools->addAction(QString::fromLatin1(move.text));
        action->setShortcuts(move.keys);
        connect(action, &QAction::triggered, this, move.run);
    }
}

void MainDialog::BuildConfigMenu() {
    QMenu* config = menuBar_->addMenu(QStringLiteral("&Config"));
    config->menuAction()->setEnabled(false);
}

void MainDialog::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList paths = EditorSettings::RecentRoms();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        action->setData(path);
        connect(action, &QAction::triggered, this,
                [this, path] { OnOpenRecent(path.toLocal8Bit().toStdString()); });
    }
    recentMenu_->setEnabled(!paths.isEmpty());
}

void MainDialog::RememberRom() {
    EditorSettings::AddRecentRom(QString::fromLocal8Bit(gameData_.image.path.c_str()));
    FillRecentMenu();
}

void MainDialog::OnInitDialog() {
    // The large and the small application icon.
    largeIcon_ = QIcon(MakeApplicationIcon(32));
    smallIcon_ = QIcon(MakeApplicationIcon(16));
    QIcon icons = largeIcon_;
    icons.addPixmap(smallIcon_.pixmap(16));
    setWindowIcon(icons);

    // The tab control: its image list with the tab icon as image 0, and the
    // nine tabs showing it.
    const QColor buttonFace = palette().color(QPalette::Button);
    tabs_->SetImageBackground(buttonFace);
    const int tabIcon = tabs_->AddImage(PageTabCtrl::MakeTabIcon(buttonFace));
    for (int index = 0; index < kPageCount; ++index) {
        tabs_->InsertItem(index, PageTitle(index), tabIcon);
    }
    currentPage_ = nullptr;
    ShowPage(kMapAllocationPage);

    // One entry per Room, in id order, named from the Room name list.
    const uint32_t rooms = gameData_.RoomCount();
    for (uint32_t id = 0; id < rooms; ++id) {
        roomList_->addItem(WindowTools::TextFromBytes(gameData_.resources.names.RoomName(id)));
    }
    roomList_->setCurrentIndex(gameData_.currentRoom < rooms ? gameData_.currentRoom : -1);

    roomSpin_->SetRange(0, static_cast<int>(rooms) - 1);
    roomSpin_->SetPosition(0);

    fonts_.Make();
    roomList_->setFont(fonts_.BoldFont);
    roomList_->setGeometry(roomList_->x(), roomList_->y(), roomList_->width(),
                           roomList_->sizeHint().height());
    // The image the editor came up with counts as opened.
    RememberRom();

    // Their commands are in the menu.
    saveButton_->hide();
    roomSelectorButton_->hide();
    mainMapEditorButton_->hide();
    areaEditorButton_->hide();

    UpdateTitle();
}

void MainDialog::UpdateTitle() {
    QString title =
        QString::fromLatin1(kTitlePrefix) + WindowTools::TextFromBytes(gameData_.image.path);
    if (HasUnsavedChanges()) {
        title += QLatin1String(kUnsavedMark);
    }
    if (title != windowTitle()) {
        setWindowTitle(title);
    }
}

bool MainDialog::HasUnsavedChanges() const {
    return gameData_.image.IsModified() ||
           (currentPage_ != nullptr && currentPage_->HasPendingEdits());
}

void MainDialog::UpdateTitleSoon() {
    if (titleUpdatePending_) {
        return;
    }
    titleUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        titleUpdatePending_ = false;
        UpdateTitle();
    });
}

void MainDialog::ShowUndoneEdit() {
    gameData_.ComputeFreeSpace();
    gameData_.RecomputeScreenUsage();
    gameData_.SelectRoom();
    if (currentPage_ != nullptr) {
        const EditorPage::ViewState view = currentPage_->SaveViewState();
        currentPage_->ShowRoom();
        currentPage_->RestoreViewState(view);
    }
    UpdateTitle();
}

void MainDialog::ShowPage(int index) {
    // The question about unconverted map edits comes before the busy cursor.
    DestroyCurrentPage(false);
    const BusyCursor busy;
    EditorPage* page = factory_(index, context_, tabs_);
    const QRect client = tabs_->ClientRect();
    page->setGeometry(kPageLeft, kPageTop, client.width() - 10, client.height() - 30);
    if (index != kMapAllocationPage) {
        page->InitPage();
    }
    page->ShowRoom();
    page->show();
    currentPage_ = page;
    currentPageIndex_ = index;
}

void MainDialog::DestroyCurrentPage(bool discard) {
    if (currentPage_ == nullptr) {
        return;
    }
    if (currentPageIndex_ == kMapEditingPage && !discard) {
        currentPage_->ConfirmMapConversion();
    }
    EditorPage* page = currentPage_;
    currentPage_ = nullptr;
    delete page;
}

void MainDialog::ConfirmMapConversion() {
    if (currentPageIndex_ == kMapEditingPage && currentPage_ != nullptr) {
        currentPage_->ConfirmMapConversion();
    }
}

void MainDialog::ChangeRoom(uint32_t id) {
    ConfirmMapConversion();
    const BusyCursor busy;
    gameData_.currentRoom = static_cast<uint8_t>(id & 0xFF);
    gameData_.SelectRoom();
    if (currentPage_ != nullptr) {
        currentPage_->ShowRoom();
    }
}

void MainDialog::ShowRoomInControls(uint32_t id) {
    roomSpin_->SetPosition(static_cast<int>(id));
    roomList_->setCurrentIndex(id < static_cast<uint32_t>(roomList_->count()) ? static_cast<int>(id)
                                                                              : -1);
}

void MainDialog::OnRoomListSelected(int index) {
    if (index < 0) {
        return;
    }
    roomSpin_->SetPosition(index);
    ChangeRoom(static_cast<uint32_t>(index));
}

void MainDialog::OnRoomSpin(int code, int position) {
    // Only the release of an arrow changes the Room, not every step.
    if (code != WindowTools::kEndScroll) {
        return;
    }
    roomList_->setCurrentIndex(position);
    ChangeRoom(static_cast<uint32_t>(position));
}

bool MainDialog::AskToSaveChanges() {
    if (!gameData_.image.IsModified()) {
        return true;
    }
    MessageBoxRequest box;
    box.caption = Dialogs::kApplicationTitle;
    box.text = kSaveChangesText;
    box.icon = BoxIcon::Question;
    box.buttons = BoxButtons::YesNoCancel;
    switch (dialogs_.ShowMessage(box)) {
        case BoxAnswer::Yes:
            return RomFileCommands::SaveRom(gameData_.image, dialogs_) ==
                   RomFileCommands::Result::Saved;
        case BoxAnswer::No:
            return true;
        default:
            return false;
    }
}

void MainDialog::EndRun() {
    programEnded_ = true;
    QDialog::done(0);
}

void MainDialog::OnOpenRom() {
    OpenRom(std::nullopt);
}

void MainDialog::OnOpenRecent(const std::string& path) {
    OpenRom(path);
}

void MainDialog::OpenRom(const std::optional<std::string>& path) {
    const int selection = tabs_->GetCurSel();
    DestroyCurrentPage(false);
    // Asked after the Map editing page has had its say, so that the map edits
    // it writes count as changes too.
    if (AskToSaveChanges()) {
        // Kept for a No to the check of the new image.
        RomImage previous = gameData_.image;
        const RomFileCommands::Result result =
            path ? RomFileCommands::OpenRomFile(gameData_.image, dialogs_, *path)
                 : RomFileCommands::OpenRom(gameData_.image, dialogs_);
        if (result == RomFileCommands::Result::ProgramEnded) {
            EndRun();
            return;
        }
        if (result == RomFileCommands::Result::Loaded) {
            if (ImageCheck::ConfirmOpen(gameData_, dialogs_)) {
                gameData_.ParseImage();
                RememberRom();
            } else {
                gameData_.image = std::move(previous);
            }
        }
    }
    ShowPage(selection);
    UpdateTitle();
}

void MainDialog::OnRevert() {
    const int selection = tabs_->GetCurSel();
    DestroyCurrentPage(true);
    // Kept for a No to the check of the file as it is now.
    RomImage previous = gameData_.image;
    if (RomFileCommands::RevertRom(gameData_.image, dialogs_) ==
        RomFileCommands::Result::ProgramEnded) {
        EndRun();
        return;
    }
    if (ImageCheck::ConfirmOpen(gameData_, dialogs_)) {
        gameData_.ParseImage();
    } else {
        gameData_.image = std::move(previous);
    }
    ShowPage(selection);
    UpdateTitle();
}

void MainDialog::OnSave() {
    ConfirmMapConversion();
    const BusyCursor busy;
    if (RomFileCommands::SaveRom(gameData_.image, dialogs_) == RomFileCommands::Result::Saved) {
        RememberRom();
    }
    UpdateTitle();
}

void MainDialog::OnSaveAs() {
    // The new file gets the map edits too, when the user wants them.
    ConfirmMapConversion();
    if (RomFileCommands::SaveRomAs(gameData_.image, dialogs_) == RomFileCommands::Result::Saved) {
        RememberRom();
    }
    UpdateTitle();
}

void MainDialog::OnExportRoomPng() {
    // The picture shows the map edits when the user has them written first.
    if (currentPageIndex_ == kMapEditingPage && currentPage_ != nullptr) {
        currentPage_->ConfirmMapConversion();
    }
    ExportCommands::ExportRoomPng(gameData_, dialogs_);
}

void MainDialog::OnCreatePatch() {
    if (currentPageIndex_ == kMapEditingPage && currentPage_ != nullptr) {
        currentPage_->ConfirmMapConversion();
    }
    ExportCommands::CreatePatch(gameData_, dialogs_);
}

void MainDialog::OnRoomSelector() {
    ConfirmMapConversion();
    if (currentPageIndex_ == kUnitPlacementPage && currentPage_ != nullptr) {
        currentPage_->SetAnimationPaused(true);
    }
    uint32_t id = gameData_.currentRoom;
    {
        // Owned by the main window, as a modal dialog's owner is.
        RoomSelectorDialog selector(gameData_, dialogs_, pictures_, this);
        selector.setRoomId(id);
        selector.exec();
        id = selector.roomId();
    }
    // Also after "Back": the selector's drawing changed the current Room.
    ShowRoomInControls(id);
    ChangeRoom(id);
}

void MainDialog::OnAreaEditor() {
    // The dialog edits the image the map edits would be written into.
    ConfirmMapConversion();
    // Modal over the main window; the page is not refreshed afterwards.
    AreaEditorDialog editor(gameData_, dialogs_, this);
    history_->RegisterDialog(&editor, [&editor] { editor.ShowUndone(); });
    editor.exec();
    history_->UnregisterDialog(&editor);
}

void MainDialog::OnMainMapEditor() {
    // The dialog edits the image the map edits would be written into.
    ConfirmMapConversion();
    // Modal over the main window; the page is not refreshed afterwards.
    MainMapEditorDialog editor(gameData_, dialogs_, fonts_, this);
    history_->RegisterDialog(&editor, [&editor] { editor.ShowUndone(); });
    editor.exec();
    history_->UnregisterDialog(&editor);
}

void MainDialog::ShowNextPage(int step) {
    const int index = ((tabs_->GetCurSel() + step) % kPageCount + kPageCount) % kPageCount;
    tabs_->SetCurSel(index);
    ShowPage(index);
    UpdateTitle();
}

void MainDialog::ShowNextRoom(int step) {
    const int id = static_cast<int>(gameData_.currentRoom) + step;
    if (id < 0 || id >= static_cast<int>(gameData_.RoomCount())) {
        // The spin stops at the first and the last Room.
        return;
    }
    ShowRoomInControls(static_cast<uint32_t>(id));
    ChangeRoom(static_cast<uint32_t>(id));
    UpdateTitle();
}

void MainDialog::done(int result) {
    if (!programEnded_) {
        // Map edits first go into the image, so that the question about
        // unsaved changes covers them too.
        ConfirmMapConversion();
        if (!AskToSaveChanges()) {
            return;
        }
    }
    // The map edits have had their question.
    DestroyCurrentPage(true);
    QDialog::done(result);
}

void MainDialog::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter is the dialog's OK command.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
    // Key events reach the window once, before the window hands them to the
    // focused control: the place to look at them early.
    const QEvent::Type type = event->type();
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::FocusOut:
            // Edits follow the user's input: the title's unsaved mark is
            // looked at again once the input has been handled.
            if (type != QEvent::MouseMove ||
                static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton) {
                UpdateTitleSoon();
            }
            break;
        default:
            break;
    }
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched == windowHandle() &&
        currentPageIndex_ == kMapEditingPage && currentPage_ != nullptr) {
        const QKeyEvent* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Shift) {
            QCoreApplication::postEvent(currentPage_, key->clone());
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fenmap
