#include <QComboBox>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/ExportCommands.h"
#include "app/MainStatusBar.h"
#include "core/RomFileCommands.h"
#include "core/SpinArrows.h"
#include "core/WindowToolsQt.h"
#include "support/GameFolder.h"
#include "tests/app/MainDialogTest.h"

namespace fenmap {
namespace {

using test::MainDialogTest;
using WindowTools::DialogX;
using WindowTools::DialogY;

// The message a save leaves: the path and the size of the file written.
std::string SavedText(const std::string& path) {
    return "Saved " + path + " (" + std::to_string(std::filesystem::file_size(path)) + " bytes)";
}

std::string Message(const MainDialog& window) {
    return window.StatusBar()->currentMessage().toStdString();
}

// Where each control lies in the window, with the status bar shown.
std::vector<QRect> ControlPlaces(MainDialog& window) {
    std::vector<QRect> places;
    QWidget* const controls[] = {window.Client(),   window.Tabs(),        window.RoomList(),
                                 window.RoomSpin(), window.CurrentPage(), window.SaveButton(),
                                 window.OkButton()};
    for (QWidget* control : controls) {
        places.emplace_back(control->mapTo(&window, QPoint(0, 0)), control->size());
    }
    return places;
}

// The bar lies below the controls, which keep the places and sizes they have
// without it: only the window grows, by the bar's height.
TEST_F(MainDialogTest, StatusBarLiesBelowTheControlsWhichKeepTheirPlaces) {
    Open();
    MainStatusBar* bar = window->StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isSizeGripEnabled());
    EXPECT_GT(bar->height(), 0);
    const int menu = window->MenuBar()->height();
    EXPECT_EQ(window->Client()->geometry(), QRect(0, menu, DialogX(630), DialogY(377)));
    EXPECT_EQ(bar->geometry(),
              QRect(0, menu + DialogY(377), DialogX(630), bar->sizeHint().height()));
    EXPECT_EQ(window->size(), QSize(DialogX(630), menu + DialogY(377) + bar->height()));
    // The template's places, in the window.
    EXPECT_EQ(window->Tabs()->mapTo(window.get(), QPoint(0, 0)),
              QPoint(DialogX(6), menu + DialogY(24)));
    EXPECT_EQ(window->RoomSpin()->mapTo(window.get(), QPoint(0, 0)),
              QPoint(DialogX(187), menu + DialogY(1)));

    // Without the bar every control is where it is with it.
    const std::vector<QRect> withBar = ControlPlaces(*window);
    bar->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->height(), menu + DialogY(377));
    EXPECT_EQ(ControlPlaces(*window), withBar);
}

// On a small screen the controls scroll above the bar, which stays in view at
// the window's bottom and still shows the messages.
TEST_F(MainDialogTest, StatusBarStaysBelowTheScrolledControlsOnASmallScreen) {
    Open();
    const QRect small(0, 0, 1024, 600);
    QScrollArea* area = WindowTools::FitToArea(window.get(), window->Client(), small);
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    MainStatusBar* bar = window->StatusBar();
    EXPECT_LT(window->height(), small.height());
    EXPECT_EQ(bar->parentWidget(), window.get());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().bottom(), window->height() - 1);
    EXPECT_EQ(bar->width(), window->width());
    EXPECT_EQ(area->geometry().bottom() + 1, bar->y());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The Room label, list and spin and the tabs, at least.
    EXPECT_GE(test::CheckEveryControlReachable(area, window->Client()), 4);

    EditImage();
    Trigger("&File", "&Save");
    EXPECT_EQ(Message(*window), SavedText(romPath));
}

TEST_F(MainDialogTest, SavesThatSucceedReportTheFileAndItsSize) {
    Open();
    EXPECT_EQ(Message(*window), "");
    EditImage();
    Trigger("&File", "&Save");
    EXPECT_EQ(Message(*window), SavedText(romPath));

    const std::string copy = dir + "/copy.nes";
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, copy);
    Trigger("&File", "Save &As..");
    EXPECT_EQ(Message(*window), SavedText(copy));

    // The question before another image is opened saves too.
    EditImage();
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Yes);
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
    window->StatusBar()->clearMessage();
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(Message(*window), SavedText(copy));

    // A cancelled or failed save says nothing.
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::string badPath = dir + "/missing/x.nes";
    const std::vector<Case> cases{
        {"cancelled Save As",
         [&] {
             dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, std::nullopt);
             Trigger("&File", "Save &As..");
         }},
        {"failed Save As",
         [&] {
             dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, badPath);
             dialogs.ExpectMessage(std::string(RomFileCommands::kSaveFailed) + "\n" + badPath +
                                   ": No such file or directory");
             Trigger("&File", "Save &As..");
         }},
        {"failed Save",
         [&] {
             game.image.path = badPath;
             dialogs.ExpectMessage(std::string(RomFileCommands::kSaveFailed) + "\n" + badPath +
                                   ": No such file or directory");
             Trigger("&File", "&Save");
         }},
    };
    // None of them saves: the image stays modified.
    EditImage();
    for (const Case& c : cases) {
        window->StatusBar()->clearMessage();
        c.run();
        EXPECT_EQ(Message(*window), "") << c.name;
        EXPECT_TRUE(dialogs.AllExpectationsMet()) << c.name;
    }
}

TEST_F(MainDialogTest, APatchWrittenIsReportedAndAFailedExportIsNot) {
    Open();
    EditImage();
    const std::string patchPath = dir + "/edit.bps";
    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, romPath);
    dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, patchPath);
    Trigger("&File", "Create Patch...");
    ASSERT_TRUE(std::filesystem::exists(patchPath));
    EXPECT_EQ(Message(*window), "Patch written to " + patchPath);

    // The tiny game's Rooms have no map layout to draw.
    window->StatusBar()->clearMessage();
    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, dir + "/room.png");
    dialogs.ExpectMessage("Room 0x00 (0) has no map layout to draw.");
    Trigger("&File", "Export Room as PNG...");
    EXPECT_EQ(Message(*window), "");
    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, std::nullopt);
    Trigger("&File", "Create Patch...");
    EXPECT_EQ(Message(*window), "");
}

// A message goes after the time the bar gives it; the editor gives five
// seconds.
TEST_F(MainDialogTest, AStatusMessageClearsItselfAfterItsTime) {
    Open();
    MainStatusBar* bar = window->StatusBar();
    EXPECT_EQ(bar->MessageTimeout(), 5000);
    bar->SetMessageTimeout(30);
    EditImage();
    Trigger("&File", "&Save");
    EXPECT_EQ(Message(*window), SavedText(romPath));
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->currentMessage().isEmpty(); }, 2000));
}

// A page holding unconverted edits of its own, as the Map editing page holds
// its paint strokes.
class PageWithEdits : public test::RecordingPage {
  public:
    using RecordingPage::RecordingPage;
    bool CanUndoPageEdit() const override { return done_ > 0; }
    bool CanRedoPageEdit() const override { return undone_ > 0; }
    void UndoPageEdit() override {
        --done_;
        ++undone_;
    }
    void RedoPageEdit() override {
        ++done_;
        --undone_;
    }
    std::string PageEditName() const override { return "Paint tiles"; }

  private:
    int done_ = 1;
    int undone_ = 0;
};

// Undo and redo name the step they took back or did again, from the Edit
// menu or the keys, on the page or in the image; with nothing to undo or
// redo there is no message.
TEST_F(MainDialogTest, UndoAndRedoReportTheStepByName) {
    struct Case {
        const char* name;
        bool pageEdits;
        const char* step;
    };
    for (const Case& c :
         {Case{"image step", false, "Flip byte"}, Case{"page edit", true, "Paint tiles"}}) {
        SCOPED_TRACE(c.name);
        game.image.journal.Clear();
        MainDialog::PageFactory factory = test::RecordingPages(log);
        if (c.pageEdits) {
            factory = [this](int index, const PageContext& context, QWidget* parent) {
                return new PageWithEdits(index, log, context, parent);
            };
        }
        window = std::make_unique<MainDialog>(game, dialogs, factory);
        window->show();
        if (!c.pageEdits) {
            // A click opens a step; the operation names it and writes.
            QTest::mouseClick(window->CurrentPage(), Qt::LeftButton);
            game.image.NameEdit(c.step);
            EditImage();
        }
        window->History()->UpdateActions();
        const std::string undo = std::string("Undo ") + c.step + "\tCtrl+Z";
        ASSERT_EQ(window->History()->UndoAction()->text().toStdString(), undo);
        Trigger("&Edit", undo.c_str());
        EXPECT_EQ(Message(*window), std::string("Undid ") + c.step);
        QTest::keyClick(window->CurrentPage(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Message(*window), std::string("Redid ") + c.step);
        QTest::keyClick(window->CurrentPage(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Message(*window), std::string("Undid ") + c.step);

        window->StatusBar()->clearMessage();
        QTest::keyClick(window->CurrentPage(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Message(*window), "") << "nothing was left to undo";
        QTest::keyClick(window->CurrentPage(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(window->CurrentPage(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Message(*window), std::string("Redid ") + c.step)
            << "the second redo found nothing and left the first one's message";
        window.reset();
    }
}

#ifdef FENMAP_DEMO_DIR

// The current Room's picture, exported from the demo game's main window.
TEST(MainStatusBarDemoTest, AnExportedRoomIsReported) {
    GameData game;
    test::CheckedDialogs dialogs;
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    test::PageLog log;
    MainDialog window(game, dialogs, test::RecordingPages(log));
    window.show();
    window.ChangeRoom(7);
    const std::string dir = test::MakeTempDir("statusbar-export");
    const std::string path = dir + "/warehouse.png";
    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, path);
    QAction* item = test::FindMenuItem(window.MenuBar(), "&File", "Export Room as PNG...");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Message(window), "Exported " + path);
    std::filesystem::remove_all(dir);
}

#endif

}  // namespace
}  // namespace fenmap
