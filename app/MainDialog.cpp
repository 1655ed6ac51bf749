#include "app/MainDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <string>

#include "app/AppIcon.h"
#include "app/EditHistory.h"
#include "app/EmulatorLauncher.h"
#include "app/MainStatusBar.h"
#include "app/MapEditingCommands.h"
#include "app/PageTabCtrl.h"
#include "app/PreferencesDialog.h"
#include "app/RomFileWatcher.h"
#include "app/RoomControls.h"
#include "app/RoomMapWindow.h"
#include "app/RoomSelectorDialog.h"
#include "core/BusyCursor.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"
#include "rooms/MapEditingPage.h"
#include "world/AreaEditorDialog.h"
#include "world/MainMapEditorDialog.h"

namespace fenmap {

namespace {

using WindowTools::DialogX;
using WindowTools::DialogY;

// The template's client area, in dialog units.
constexpr int kClientWidth = 630;
constexpr int kClientHeight = 377;

constexpr int kDialogFontPoints = 8;

QPushButton* MakeButton(const char* text, QWidget* parent, int x, int y, int width, int height) {
    QPushButton* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setGeometry(DialogX(x), DialogY(y), DialogX(width), DialogY(height));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

EditorPage* MainDialog::MakePage(int index, const PageContext& context, QWidget* parent) {
    return PageSwitcher::MakePage(index, context, parent);
}

QString MainDialog::PageTitle(int index) {
    return PageSwitcher::PageTitle(index);
}

MainDialog::MainDialog(GameData& gameData, Dialogs& dialogs, PageFactory factory, QWidget* parent)
    : QDialog(parent),
      gameData_(gameData),
      dialogs_(dialogs),
      pages_({gameData, dialogs, fonts_, pictures_, &mapCells_}, std::move(factory)),
      title_(*this, gameData, pages_) {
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
    // Below the controls, which keep their places: the window grows by its height.
    statusBar_ = new MainStatusBar(this);
    layout->addWidget(statusBar_);
    history_ = new EditHistory(
        gameData_, this, [this]() { return pages_.CurrentPage(); }, [this]() { ShowUndoneEdit(); },
        this);
    menu_ = std::make_unique<MainMenu>(*this, menuBar_, *history_);
    // The Map editing page's commands follow the page shown.
    pages_.SetPageShownHandler([this] { menu_->MapCommands().PageShown(); });
    files_ = std::make_unique<FileMenuCommands>(gameData_, dialogs_, pages_, *menu_, title_);
    fileWatcher_ = new RomFileWatcher([this] { OnRomFileChanged(); }, this);
    fileWatcher_->Watch(gameData_.image.path);
    history_->SetStatusReport(statusBar_->Report());
    files_->SetStatusReport(statusBar_->Report());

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

    rooms_ = std::make_unique<RoomControls>(client_, [this](uint32_t id) { ChangeRoom(id); });

    PageTabCtrl* tabs = pages_.PlaceTabs(client_);
    connect(tabs, &PageTabCtrl::SelectionChanged, this,
            [this, tabs] { ShowPage(tabs->GetCurSel()); });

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

QComboBox* MainDialog::RoomList() const {
    return rooms_->List();
}

SpinArrows* MainDialog::RoomSpin() const {
    return rooms_->Spin();
}

void MainDialog::OnInitDialog() {
    // The large and the small application icon.
    largeIcon_ = QIcon(QPixmap::fromImage(AppIcon::Draw(32)));
    smallIcon_ = QIcon(QPixmap::fromImage(AppIcon::Draw(16)));
    QIcon icons = largeIcon_;
    icons.addPixmap(smallIcon_.pixmap(16));
    setWindowIcon(icons);

    pages_.AddTabs(palette().color(QPalette::Button));
    ShowPage(kMapAllocationPage);

    rooms_->Fill(gameData_);
    fonts_.Make();
    rooms_->SetListFont(fonts_.BoldFont);
    // The image the editor came up with counts as opened.
    menu_->RememberRom(gameData_.image.path);

    // Their commands are in the menu.
    saveButton_->hide();
    roomSelectorButton_->hide();
    mainMapEditorButton_->hide();
    areaEditorButton_->hide();

    UpdateTitle();
}

void MainDialog::UpdateTitle() {
    title_.Update();
}

bool MainDialog::HasUnsavedChanges() const {
    return title_.HasUnsavedChanges();
}

void MainDialog::ShowUndoneEdit() {
    gameData_.ComputeFreeSpace();
    gameData_.RecomputeScreenUsage();
    gameData_.SelectRoom();
    pages_.ShowRoomAgain();
    UpdateTitle();
    FollowRoomMap();
}

void MainDialog::ShowPage(int index) {
    pages_.ShowPage(index);
    FollowRoomMap();
}

void MainDialog::DestroyCurrentPage(bool discard) {
    pages_.DestroyCurrentPage(discard);
}

void MainDialog::ConfirmMapConversion() {
    pages_.ConfirmMapConversion();
}

void MainDialog::ChangeRoom(uint32_t id) {
    ConfirmMapConversion();
    const BusyCursor busy;
    gameData_.currentRoom = static_cast<uint8_t>(id & 0xFF);
    gameData_.SelectRoom();
    if (EditorPage* page = pages_.CurrentPage(); page != nullptr) {
        page->ShowRoom();
    }
    FollowRoomMap();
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
    if (!files_->OpenRom(path)) {
        EndRun();
        return;
    }
    fileWatcher_->Watch(gameData_.image.path);
    FollowRoomMap();
}

void MainDialog::OnRevert() {
    if (!files_->Revert()) {
        EndRun();
        return;
    }
    FollowRoomMap();
}

void MainDialog::OnSave() {
    files_->Save();
    FollowRoomMap();
}

void MainDialog::OnSaveAs() {
    files_->SaveAs();
    fileWatcher_->Watch(gameData_.image.path);
    FollowRoomMap();
}

void MainDialog::OnRomFileChanged() {
    files_->FileChangedOnDisk();
    FollowRoomMap();
}

void MainDialog::OnExportRoomPng() {
    files_->ExportRoomPng();
}

void MainDialog::OnCreatePatch() {
    files_->CreatePatch();
}

void MainDialog::OnExportGraphics() {
    files_->ExportGraphics();
}

void MainDialog::OnImportGraphics() {
    files_->ImportGraphics();
}

void MainDialog::OnRoomSelector() {
    ConfirmMapConversion();
    pages_.PauseAnimation();
    uint32_t id = gameData_.currentRoom;
    {
        // Owned by the main window, as a modal dialog's owner is.
        RoomSelectorDialog selector(gameData_, dialogs_, pictures_, this);
        selector.setRoomId(id);
        selector.exec();
        id = selector.roomId();
    }
    // Also after "Back": the selector's drawing changed the current Room.
    rooms_->ShowRoom(id);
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

void MainDialog::OnTestInEmulator() {
    // The emulator gets the map edits too, when the user wants them.
    ConfirmMapConversion();
    UpdateTitle();
    if (!emulator_) {
        emulator_ = std::make_unique<EmulatorLauncher>(dialogs_);
    }
    emulator_->Launch(gameData_.image);
}

void MainDialog::OnPreferences() {
    PreferencesDialog preferences(this);
    preferences.exec();
}

void MainDialog::OnRoomMap() {
    if (roomMap_ == nullptr) {
        RoomMapWindow::Link link;
        // The page's view while it holds paint not yet converted.
        link.paint = [this]() -> const RoomMapView* {
            auto* page = qobject_cast<MapEditingPage*>(pages_.CurrentPage());
            return page != nullptr && page->Editor().EditMark() ? &page->Editor().View() : nullptr;
        };
        link.centre = [this](int32_t x, int32_t y, bool mapEditing) {
            if (mapEditing && pages_.CurrentPageIndex() != kMapEditingPage) {
                pages_.Tabs()->SetCurSel(kMapEditingPage);
                ShowPage(kMapEditingPage);
                UpdateTitle();
            }
            if (EditorPage* page = pages_.CurrentPage(); page != nullptr) {
                page->CentreMapOn(x, y);
            }
        };
        roomMap_ = new RoomMapWindow(gameData_, dialogs_, std::move(link), this);
    }
    roomMap_->show();
    roomMap_->raise();
    roomMap_->activateWindow();
}

void MainDialog::FollowRoomMap() {
    if (roomMap_ != nullptr) {
        roomMap_->Follow();
    }
}

void MainDialog::ShowNextPage(int step) {
    pages_.ShowNextPage(step);
    UpdateTitle();
}

void MainDialog::ShowNextRoom(int step) {
    const int id = static_cast<int>(gameData_.currentRoom) + step;
    if (id < 0 || id >= static_cast<int>(gameData_.RoomCount())) {
        // The spin stops at the first and the last Room.
        return;
    }
    rooms_->ShowRoom(static_cast<uint32_t>(id));
    ChangeRoom(static_cast<uint32_t>(id));
    UpdateTitle();
}

void MainDialog::done(int result) {
    if (!programEnded_) {
        // Map edits first go into the image, so that the question about
        // unsaved changes covers them too.
        ConfirmMapConversion();
        if (!files_->AskToSaveChanges()) {
            return;
        }
    }
    // The map edits have had their question.
    DestroyCurrentPage(true);
    if (roomMap_ != nullptr) {
        roomMap_->close();
    }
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
    title_.AfterEvent(event);
    const QEvent::Type type = event->type();
    EditorPage* page = pages_.CurrentPage();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched == windowHandle() &&
        pages_.CurrentPageIndex() == kMapEditingPage && page != nullptr) {
        const QKeyEvent* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Shift) {
            QCoreApplication::postEvent(page, key->clone());
        }
        // Escape ends the page's selection or floating paste wherever the
        // focus is, instead of closing the window.
        auto* mapPage = qobject_cast<MapEditingPage*>(page);
        if (type == QEvent::KeyPress && key->key() == Qt::Key_Escape &&
            key->modifiers() == Qt::NoModifier && mapPage != nullptr && mapPage->EndRegion()) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fenmap
