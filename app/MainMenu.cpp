/*
 * Fills the menu bar in one pass and connects its entries to the main window's slots, the undo
 * history and the map editing commands. A menu takes its place in the bar when it is created, so
 * the order of calls in the constructor is the layout the user sees. After that only the recent
 * list is rebuilt: RememberRom stores a path in the editor settings, and FillRecentMenu reads the
 * whole list back from there.
 */
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>

#include "app/EditHistory.h"
#include "app/MainDialog.h"
#include "app/MapEditingCommands.h"
#include "core/EditorSettings.h"
#include "rooms/MapEditingPage.h"

namespace fenmap {

MainMenu::MainMenu(MainDialog& window, QMenuBar* menuBar, EditHistory& history)
    : window_(window), menuBar_(menuBar) {
    BuildFileMenu();
    // The Edit menu (undo and redo first) lies between File and View.
    QMenu* edit = history.AddMenu(menuBar_);
    edit->addSeparator();
    // The callback below captures the window itself instead of this, so it depends on the window's
    // lifetime and not on that of the MainMenu object.
    MainDialog& shown = window_;
    // The commands object is given the window as its QObject parent, which deletes it; MainMenu
    // only keeps a plain pointer and must not delete it.
    mapCommands_ = new MapEditingCommands(
        [&shown]() -> MapEditingPage* {
            // qobject_cast gives null for a null page and for a page of another class, so the
            // commands can rely on a single null test.
            return shown.CurrentPageIndex() == MainDialog::kMapEditingPage
                       ? qobject_cast<MapEditingPage*>(shown.CurrentPage())
                       : nullptr;
        },
        &window_);
    // AddToEditMenu appends at the end of the menu, so it has to run between the two separators to
    // keep the map commands apart from undo and Preferences.
    mapCommands_->AddToEditMenu(edit);
    edit->addSeparator();
    QObject::connect(edit->addAction(QStringLiteral("&Preferences...")), &QAction::triggered,
                     &window_, &MainDialog::OnPreferences);
    BuildViewMenu();
    // This also appends, so the grid entry follows Room Map only because BuildViewMenu ran first.
    mapCommands_->AddToViewMenu(ViewMenu());
    BuildToolsMenu();
    BuildConfigMenu();
}

void MainMenu::BuildFileMenu() {
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open ROM.."));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QObject::connect(open, &QAction::triggered, &window_, &MainDialog::OnOpenRom);
    // The submenu is created here, to fix its place below Open, and filled by the call at the end
    // of this method, which needs recentMenu_ to be set.
    recentMenu_ = file->addMenu(QString::fromLatin1(kRecentMenuText));
    QObject::connect(file->addAction(QStringLiteral("&Revert")), &QAction::triggered, &window_,
                     &MainDialog::OnRevert);
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(save, &QAction::triggered, &window_, &MainDialog::OnSave);
    QAction* saveAs = file->addAction(QStringLiteral("Save &As.."));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QObject::connect(saveAs, &QAction::triggered, &window_, &MainDialog::OnSaveAs);
    file->addSeparator();
    QObject::connect(file->addAction(QStringLiteral("Export Room as PNG...")), &QAction::triggered,
                     &window_, &MainDialog::OnExportRoomPng);
    QObject::connect(file->addAction(QStringLiteral("Create Patch...")), &QAction::triggered,
                     &window_, &MainDialog::OnCreatePatch);
    QObject::connect(file->addAction(QStringLiteral("Export Graphics...")), &QAction::triggered,
                     &window_, &MainDialog::OnExportGraphics);
    QObject::connect(file->addAction(QStringLiteral("Import Graphics...")), &QAction::triggered,
                     &window_, &MainDialog::OnImportGraphics);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // accept is virtual, so an override in the window's class would run here too.
    QObject::connect(exit, &QAction::triggered, &window_, &QDialog::accept);
    FillRecentMenu();
}

// The first call decides where View stands in the bar. In the constructor that call comes from
// BuildViewMenu, after Edit and before Tools; an earlier one would move the menu to the left.
QMenu* MainMenu::ViewMenu() {
    if (viewMenu_ == nullptr) {
        viewMenu_ = menuBar_->addMenu(QStringLiteral("&View"));
    }
    return viewMenu_;
}

void MainMenu::BuildViewMenu() {
    QAction* roomMap = ViewMenu()->addAction(QStringLiteral("&Room Map"));
    roomMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QObject::connect(roomMap, &QAction::triggered, &window_, &MainDialog::OnRoomMap);
}

void MainMenu::BuildToolsMenu() {
    QMenu* tools = menuBar_->addMenu(QStringLiteral("&Tools"));
    QObject::connect(tools->addAction(QStringLiteral("&Room Selector")), &QAction::triggered,
                     &window_, &MainDialog::OnRoomSelector);
    tools->addSeparator();
    QObject::connect(tools->addAction(QStringLiteral("&Area Editor")), &QAction::triggered,
                     &window_, &MainDialog::OnAreaEditor);
    QObject::connect(tools->addAction(QStringLiteral("Main &Map Editor")), &QAction::triggered,
                     &window_, &MainDialog::OnMainMapEditor);

    // Moving between pages and Rooms from the keyboard; the first key of each
    // is the one the menu shows.
    tools->addSeparator();
    // The lambdas in the table capture this reference, so they reach the window without going
    // through this object.
    MainDialog& window = window_;
    struct Move {
        const char* text;
        QList<QKeySequence> keys;
        std::function<void()> run;
    };
    // The number passed is a step, 1 forward and -1 back. Previous Page binds both Backtab and Tab
    // with Ctrl+Shift, because Qt usually reports Shift+Tab as Key_Backtab but not in every case.
    const Move moves[] = {
        {"&Next Page",
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
         [&window] { window.ShowNextPage(1); }},
        {"&Previous Page",
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
         [&window] { window.ShowNextPage(-1); }},
        {"Next R&oom",
         {QKeySequence(Qt::ALT | Qt::Key_Down)},
         [&window] { window.ShowNextRoom(1); }},
        {"Pre&vious Room",
         {QKeySequence(Qt::ALT | Qt::Key_Up)},
         [&window] { window.ShowNextRoom(-1); }},
    };
    for (const Move& move : moves) {
        QAction* action = tools->addAction(QString::fromLatin1(move.text));
        action->setShortcuts(move.keys);
        // connect stores its own copy of run, so the connection still works after the local table
        // has gone out of scope.
        QObject::connect(action, &QAction::triggered, &window_, move.run);
    }

    tools->addSeparator();
    QAction* emulator = tools->addAction(QStringLiteral("Test in &Emulator"));
    emulator->setShortcut(QKeySequence(Qt::Key_F5));
    QObject::connect(emulator, &QAction::triggered, &window_, &MainDialog::OnTestInEmulator);
}

void MainMenu::BuildConfigMenu() {
    QMenu* config = menuBar_->addMenu(QStringLiteral("&Config"));
    // Disabling the menu's own action greys out its title in the bar, so the empty menu can't be
    // opened.
    config->menuAction()->setEnabled(false);
}

void MainMenu::FillRecentMenu() {
    // clear() deletes the actions the menu owns, and their connections go with them, so refilling
    // leaves no old entries behind.
    recentMenu_->clear();
    const QStringList paths = EditorSettings::RecentRoms();
    MainDialog& window = window_;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        // The number is put in before the path, so a percent sign with digits inside a path is not
        // taken for a placeholder. With i = 0 the text starts with "&1", which makes 1 the entry's
        // access key.
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        action->setData(path);
        // The path is captured by value, since the list is local to this method. It is turned back
        // into local 8-bit bytes, the same encoding RememberRom reads.
        QObject::connect(action, &QAction::triggered, &window_, [&window, path] {
            window.OnOpenRecent(path.toLocal8Bit().toStdString());
        });
    }
    // With no recent images the submenu is greyed out instead of opening empty.
    recentMenu_->setEnabled(!paths.isEmpty());
}

// The settings are changed first because FillRecentMenu takes its entries from them and not from
// path.
void MainMenu::RememberRom(const std::string& path) {
    EditorSettings::AddRecentRom(QString::fromLocal8Bit(path.c_str()));
    FillRecentMenu();
}

}  // namespace fenmap
