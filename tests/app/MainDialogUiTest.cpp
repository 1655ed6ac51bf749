#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/ExportCommands.h"
#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "app/RoomSelectorDialog.h"
#include "core/CommonTools.h"
#include "core/RomFileCommands.h"
#include "core/SpinArrows.h"
#include "core/WindowToolsQt.h"
#include "model/ImageCheck.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "support/TinyGame.h"
#include "tests/app/AppUiTestTools.h"
#include "world/AreaEditorDialog.h"
#include "world/MainMapEditorDialog.h"

namespace fenmap {
namespace {

using test::FindMenuItem;
using test::TinyGame;
using test::WhenShown;
using Log = std::vector<std::string>;
using WindowTools::DialogX;
using WindowTools::DialogY;

// EditImage flips this byte, and the tests then look for it both through ReadRomByte and at the
// same position in the saved file. The tests that build a second image change 0x30 instead, so the
// two kinds of change never touch the same byte.
constexpr uint32_t kEditedOffset = 0x20;

// A file that cannot be read gives an empty string, so a comparison with expected content fails as
// a normal test failure. Building the string from the byte range keeps zero bytes, which a C
// string would cut off at.
std::string ReadFileText(const std::string& path) {
    auto bytes = CommonTools::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A four-Room game whose image lies in a file of its own, and a main window
// over it with recording pages.
class MainDialogTest : public ::testing::Test {
  public:
    // Runs before each test, and two tests also call it from their loops to get a sound image file
    // and an unedited game back after a round has changed or removed them.
    void SetUp() override {
        dir = test::MakeTempDir(std::string("mainwin-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        TinyGame::Configure(game, 4);
        TinyGame::MakeSound(game);
        romPath = dir + "/game.nes";
        // A fatal failure here keeps the test body from running when the framework calls SetUp.
        // When a loop calls it by hand, it only leaves SetUp.
        ASSERT_TRUE(game.image.Save(romPath));
        // The path is what Save and Revert work on and what the title shows, so it has to name the
        // file just written before a window opens.
        game.image.path = romPath;
        game.ParseImage();
    }
    // The window goes first, because it still works with the game and its pages with the log; only
    // then is the folder with its files removed.
    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(dir);
    }

    // Builds and shows a window over the current state of the game, so anything a test wants the
    // window to find at start must be set before this call. The log is emptied at the end, which
    // drops the "create 0" and "show 0" of the first page.
    MainDialog& Open() {
        window = std::make_unique<MainDialog>(game, dialogs, test::RecordingPages(log));
        window->show();
        log.Take();
        return *window;
    }
    // The menu and item are matched by their full text, ampersands included. trigger() returns
    // only when the command has finished, with any modal dialog it opened, so answers have to be
    // scripted beforehand. The assertion leaves only this helper, not the test that called it.
    void Trigger(const char* menu, const char* item) {
        QAction* action = FindMenuItem(window->MenuBar(), menu, item);
        ASSERT_NE(action, nullptr) << menu << " " << item;
        action->trigger();
    }
    // Sends a real click to the middle of the tab instead of setting the index, so the switch
    // takes the same path as a user's.
    void ClickTab(int index) {
        QTabBar* bar = window->Tabs()->TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Changes one byte of the image in memory.
    void EditImage() {
        // XOR with 0xFF inverts all eight bits, so the byte is sure to differ: 0x11 becomes 0xEE.
        // A second flip brings the old value back, so calling this twice without a save or reload
        // between would leave the image equal to its file and fail the assertion below.
        game.image.WriteRomByte(kEditedOffset, game.image.ReadRomByte(kEditedOffset) ^ 0xFF);
        ASSERT_TRUE(game.image.IsModified());
    }
    // Gives 0 when the file cannot be read or has no byte at 0x20, so a result of 0 does not by
    // itself prove that the file exists. The cast keeps values above 0x7F from turning negative
    // where char is signed.
    uint8_t ByteOnDisk(const std::string& path) {
        const std::string text = ReadFileText(path);
        return text.size() > kEditedOffset ? static_cast<uint8_t>(text[kEditedOffset]) : 0;
    }

    std::string dir;
    std::string romPath;
    // Shared with the window: tests change it to set up a situation and read it to see what a
    // command did.
    GameData game;
    // Holds the scripted answers and also records the messages, file requests and exit codes that
    // the window produced, which the tests check afterwards.
    test::CheckedDialogs dialogs;
    test::PageLog log;
    // Declared last, so even without the reset in TearDown it would be destroyed before the game,
    // dialogs and log it was built with.
    std::unique_ptr<MainDialog> window;
};

// Lists the item texts of one top-level menu, with "-" for a separator. An unknown menu gives the
// same empty list as a menu without items, so a check for emptiness means something only once the
// menu is known to exist.
std::vector<std::string> MenuTexts(QMenuBar* bar, const QString& menu) {
    std::vector<std::string> texts;
    for (QAction* entry : bar->actions()) {
        if (entry->text() == menu) {
            for (QAction* action : entry->menu()->actions()) {
                texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
            }
        }
    }
    return texts;
}

// Builds the window directly instead of through Open, because Open would throw away the log of the
// first page, which is checked at the end. The window is never shown here.
TEST_F(MainDialogTest, BuildsTheTemplateMenuTabsAndTitle) {
    game.resources.names.roomNames[1] = "Caf\xe9";  // not UTF-8: shown as Latin-1
    window = std::make_unique<MainDialog>(game, dialogs, test::RecordingPages(log));
    MainDialog& w = *window;

    EXPECT_EQ(w.windowTitle().toStdString(), "Tarvel - v4 - " + romPath);

    QMenuBar* bar = w.MenuBar();
    std::vector<std::string> menus;
    for (QAction* entry : bar->actions()) {
        menus.push_back(entry->text().toStdString());
    }
    // Log is just a vector of strings, so it serves for menu texts as well as page events. This
    // check also gives the later one on "&Config" its meaning: the menu is there, it merely has no
    // items.
    EXPECT_EQ(menus, (Log{"&File", "&Edit", "&Tools", "&Config"}));
    EXPECT_EQ(MenuTexts(bar, "&File"),
              (Log{"&Open ROM..", "Recent ROMs", "&Revert", "&Save", "Save &As..", "-",
                   "Export Room as PNG...", "Create Patch...", "-", "E&xit"}));
    EXPECT_EQ(MenuTexts(bar, "&Tools"),
              (Log{"&Room Selector", "-", "&Area Editor", "Main &Map Editor", "-", "&Next Page",
                   "&Previous Page", "Next R&oom", "Pre&vious Room"}));
    EXPECT_EQ(MenuTexts(bar, "&Edit"), (Log{"Undo\tCtrl+Z", "Redo\tCtrl+Y"}));
    EXPECT_TRUE(MenuTexts(bar, "&Config").empty());
    EXPECT_FALSE(bar->actions()[3]->isEnabled());

    PageTabCtrl* tabs = w.Tabs();
    EXPECT_EQ(tabs->geometry(), QRect(DialogX(6), DialogY(24), DialogX(618), DialogY(347)));
    // Fatal on a mismatch, since the loop below reads the text and icon of nine tabs by index.
    ASSERT_EQ(tabs->ItemCount(), 9);
    const Log titles{"Map allocation ", "Map layout ",     "Map editing ",
                     "Door placement ", "Unit placement ", "Tile allocation ",
                     "Palette ",        "Miscellaneous ",  "Data management "};
    // The control holds a single image, so the icon of tab 0 is taken as the pattern and the loop
    // expects the same picture on all nine tabs.
    ASSERT_EQ(tabs->ImageCount(), 1);
    const QImage icon = tabs->TabBar()->tabIcon(0).pixmap(PageTabCtrl::kImageSize).toImage();
    EXPECT_EQ(icon.size(), QSize(12, 12));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tabs->ItemText(i).toStdString(), titles[i]);
        EXPECT_EQ(tabs->TabBar()->tabIcon(i).pixmap(PageTabCtrl::kImageSize).toImage(), icon);
    }
    EXPECT_EQ(tabs->GetCurSel(), 0);

    // The four buttons are hidden (their commands are in the menu), the OK
    // button invisible and disabled.
    const std::vector<std::pair<QPushButton*, QRect>> buttons{
        {w.SaveButton(), QRect(DialogX(507), DialogY(3), DialogX(79), DialogY(18))},
        {w.RoomSelectorButton(), QRect(DialogX(209), DialogY(3), DialogX(70), DialogY(18))},
        {w.AreaEditorButton(), QRect(DialogX(286), DialogY(3), DialogX(74), DialogY(18))},
        {w.MainMapEditorButton(), QRect(DialogX(366), DialogY(3), DialogX(86), DialogY(18))},
    };
    for (const auto& [button, place] : buttons) {
        // isHidden asks about the button itself. isVisible would be false for any child here,
        // because the window has not been shown, and so would prove nothing.
        EXPECT_TRUE(button->isHidden()) << button->text().toStdString();
        EXPECT_EQ(button->geometry(), place);
    }
    EXPECT_EQ(w.SaveButton()->text(), QString("SAVE"));
    EXPECT_TRUE(w.OkButton()->isHidden());
    EXPECT_FALSE(w.OkButton()->isEnabled());
    EXPECT_EQ(w.RoomSpin()->geometry(), QRect(DialogX(187), DialogY(1), DialogX(12), DialogY(19)));
    // The empty name matches any label and the option limits the search to direct children of the
    // client area, so a label inside a page or another control is not picked up.
    QLabel* label = w.Client()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("Room Id:"));

    // The Room list: every Room by name in id order, in the bold font.
    QComboBox* list = w.RoomList();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(0), QString("Room 0"));
    // The two bytes C3 A9 are the UTF-8 form of the character that Latin-1 stores as the single
    // byte E9, so this is the name set at the top of the test after conversion.
    EXPECT_EQ(list->itemText(1), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(list->itemText(3), QString("Room 3"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->font(), w.Fonts().BoldFont);
    EXPECT_EQ(list->geometry().topLeft(), QPoint(DialogX(42), DialogY(5)));
    EXPECT_EQ(w.RoomSpin()->Minimum(), 0);
    // Room ids start at 0, so four Rooms give the range 0 to 3.
    EXPECT_EQ(w.RoomSpin()->Maximum(), 3);
    EXPECT_EQ(w.RoomSpin()->Position(), 0);

    EXPECT_TRUE(w.Fonts().made);
    EXPECT_EQ(w.Fonts().BoldFont.weight(), 700);
    EXPECT_EQ(w.Fonts().MediumFont.weight(), 500);
    EXPECT_EQ(w.Fonts().LargeFont.weight(), 350);

    // The first page: made before the fonts, no InitPage, placed in the tab
    // control's client area.
    EXPECT_EQ(log.Take(), (Log{"create 0", "show 0"}));
    EXPECT_EQ(log.fontsMadeAtCreation, std::vector<bool>{false});
    ASSERT_NE(w.CurrentPage(), nullptr);
    EXPECT_EQ(w.CurrentPage()->parentWidget(), tabs);
    // The page leaves 5 pixels at the left, right and bottom and 25 at the top. A height of tabs
    // minus 30, starting at 25, ends 5 above the lower edge.
    EXPECT_EQ(w.CurrentPage()->geometry(), QRect(5, 25, tabs->width() - 10, tabs->height() - 30));
}

TEST_F(MainDialogTest, ListAndSpinReachEveryRoomTheTablesHold) {
    game.module.rooms = 300;  // the 8-bit Room id reaches 256 Rooms
    Open();
    // Of the 300 Rooms set above, the list takes 256, and the spin's last position is one less,
    // 255, because ids count from 0.
    EXPECT_EQ(window->RoomList()->count(), 256);
    EXPECT_EQ(window->RoomSpin()->Maximum(), 255);
}

// Visits pages 1 to 8 and then returns to 0, so each of the nine is both left and entered. Leaving
// page 2 for 3, for example, must log "confirm 2", "destroy 2", "create 3", "init 3", "show 3", in
// that order.
TEST_F(MainDialogTest, SwitchingTabsReplacesTheOnePage) {
    Open();
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
        const int previous = window->CurrentPageIndex();
        const std::string from = std::to_string(previous);
        const std::string to = std::to_string(index);
        ClickTab(index);
        Log expected;
        if (previous == MainDialog::kMapEditingPage) {
            expected.push_back("confirm 2");
        }
        expected.push_back("destroy " + from);
        expected.push_back("create " + to);
        // The first page gets no init, not even when it is made again at the end of the round.
        if (index != 0) {
            expected.push_back("init " + to);
        }
        expected.push_back("show " + to);
        EXPECT_EQ(log.Take(), expected) << "tab " << index;
        // The old page is destroyed before the new one is created, so the count of living pages is
        // back at one after the switch.
        EXPECT_EQ(log.alive, 1);
        EXPECT_EQ(window->CurrentPageIndex(), index);
        ASSERT_NE(window->CurrentPage(), nullptr);
        EXPECT_TRUE(window->CurrentPage()->isVisible());
    }
    // Pages made after the first find the fonts made.
    EXPECT_EQ(log.fontsMadeAtCreation.front(), false);
    EXPECT_EQ(log.fontsMadeAtCreation.back(), true);
    // Clicking the current tab again changes nothing.
    ClickTab(0);
    EXPECT_TRUE(log.Take().empty());
}

// The list must react to a choice and not just to a change of index, because choosing the same
// Room again has to reload it.
TEST_F(MainDialogTest, RoomListChangesTheRoomEvenToTheSameOne) {
    Open();
    QComboBox* list = window->RoomList();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(game.currentRoom, 1);
    EXPECT_EQ(game.module.pahMapAlloc.current, 1u);  // SelectRoom ran
    EXPECT_EQ(window->RoomSpin()->Position(), 1);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));

    // Choosing the current Room again repeats the change.
    game.module.pahMapAlloc.current = 3;
    // The allocation's current entry was set to 3 behind the window's back. Finding 1 afterwards
    // shows that the Room really was selected again and not skipped as unchanged.
    emit list->activated(1);
    EXPECT_EQ(game.module.pahMapAlloc.current, 1u);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));
}

TEST_F(MainDialogTest, PagesAreBuiltAndRoomsChangedUnderTheBusyCursor) {
    Open();
    ClickTab(2);
    emit window->RoomList()->activated(1);
    // Three shows are recorded: the first page in Open, page 2 after the tab click and the Room
    // change. Taking the log in Open does not clear this list, so the first one still counts.
    EXPECT_EQ(log.busyAtShow, (std::vector<bool>{true, true, true}));
    // Once the work is done the cursor is the normal one again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainDialogTest, SpinChangesTheRoomOnlyWhenTheArrowIsReleased) {
    Open();
    SpinArrows* spin = window->RoomSpin();
    const QPoint up = spin->ArrowRect(1).center();
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    // Going from Room 0 to 3 takes three steps. Waiting for the repeat delay and six more
    // intervals leaves repeats to spare, so the test also shows that the spin stops at its maximum
    // and does not wrap.
    QTest::qWait(SpinArrows::kRepeatDelayMs + 6 * SpinArrows::kRepeatIntervalMs);
    // Held: the spin has run up to the last Room, the Room has not changed.
    EXPECT_EQ(spin->Position(), 3);
    EXPECT_EQ(game.currentRoom, 0);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(window->RoomList()->currentIndex(), 0);

    // The release is what commits the position: the Room, the list and the page follow it once,
    // however many steps the arrow ran.
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(game.currentRoom, 3);
    EXPECT_EQ(game.module.pahMapAlloc.current, 3u);
    EXPECT_EQ(window->RoomList()->currentIndex(), 3);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));

    // One click on the lower arrow: one step, one change.
    const QPoint down = spin->ArrowRect(-1).center();
    // Press and release in one call: the position goes from 3 to 2 and a single "show 0" is
    // logged.
    QTest::mouseClick(spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(log.Take(), (Log{"show 0"}));

    // The Up key steps while held and changes the Room on its release.
    spin->setFocus();
    QTest::keyPress(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Position(), 3);
    EXPECT_EQ(game.currentRoom, 2);
    QTest::keyRelease(spin, Qt::Key_Up);
    EXPECT_EQ(game.currentRoom, 3);
}

// With no Rooms there is no valid id to step to, so a click on the upper arrow must neither fail
// nor reload the page.
TEST_F(MainDialogTest, SpinDoesNothingWithoutRooms) {
    game.module.rooms = 0;
    Open();
    SpinArrows* spin = window->RoomSpin();
    QTest::mouseClick(spin, Qt::LeftButton, {}, spin->ArrowRect(1).center());
    EXPECT_EQ(window->RoomList()->count(), 0);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(MainDialogTest, RoomSelectorChoiceBecomesTheRoom) {
    Open();
    ClickTab(MainDialog::kUnitPlacementPage);
    log.Take();
    // The callback has to be registered before the menu item is triggered, because the selector is
    // modal and Trigger does not return until it has closed.
    WhenShown<RoomSelectorDialog>([](RoomSelectorDialog& selector) {
        EXPECT_EQ(selector.roomId(), 0u);
        EXPECT_TRUE(selector.isModal());
        // The centre is in the coordinates of the thumbnail's parent, and the click goes to the
        // dialog, not to the thumbnail widget.
        const QPoint centre = selector.Thumbnail(2)->geometry().center();
        QTest::mouseClick(&selector, Qt::LeftButton, {}, centre);
    });
    Trigger("&Tools", "&Room Selector");
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(game.module.pahMapAlloc.current, 2u);
    EXPECT_EQ(window->RoomList()->currentIndex(), 2);
    EXPECT_EQ(window->RoomSpin()->Position(), 2);
    // The Unit page stops animating while the selector draws Room after Room.
    EXPECT_EQ(log.Take(), (Log{"paused 4", "show 4"}));
    EXPECT_EQ(test::FindVisible<RoomSelectorDialog>(), nullptr);
}

TEST_F(MainDialogTest, RoomSelectorBackKeepsTheRoomAndReloadsThePage) {
    Open();
    window->ChangeRoom(1);
    // setCurrentIndex does not emit activated, so this sets the list to Room 1 without starting a
    // second Room change.
    window->RoomList()->setCurrentIndex(1);
    log.Take();
    WhenShown<RoomSelectorDialog>([](RoomSelectorDialog& selector) {
        EXPECT_EQ(selector.roomId(), 1u);
        selector.BackButton()->click();
    });
    window->RoomSelectorButton()->click();  // the hidden button runs the same command
    EXPECT_EQ(game.currentRoom, 1);
    // The selector selected other Rooms while drawing; Room 1 is current again.
    EXPECT_EQ(game.module.pahMapAlloc.current, 1u);
    EXPECT_EQ(window->RoomSpin()->Position(), 1);
    // Going back still reloads the page, although the Room id is the same as before.
    EXPECT_EQ(log.Take(), (Log{"show 0"}));
}

// Where the Map editing page is asked to convert its map edits: before a Room
// change, Save, Save As, the Room Selector, a tab switch, Open ROM, the world
// map dialogs and closing; never on Revert.
TEST_F(MainDialogTest, MapConversionIsOfferedExactlyBeforeTheseCommands) {
    // One command with the complete log it must leave. The whole log is compared, so a "confirm 2"
    // too many or in the wrong place fails just as one that is left out.
    struct Case {
        const char* name;
        std::function<void(MainDialogTest&)> run;
        Log expected;
    };
    const std::vector<Case> cases{
        {"room list",
         [](MainDialogTest& t) { QTest::keyClick(t.window->RoomList(), Qt::Key_Down); },
         {"confirm 2", "show 2"}},
        {"spin",
         [](MainDialogTest& t) {
             SpinArrows* spin = t.window->RoomSpin();
             QTest::mouseClick(spin, Qt::LeftButton, {}, spin->ArrowRect(1).center());
         },
         {"confirm 2", "show 2"}},
        {"tab switch",
         [](MainDialogTest& t) { t.ClickTab(3); },
         {"confirm 2", "destroy 2", "create 3", "init 3", "show 3"}},
        {"save", [](MainDialogTest& t) { t.Trigger("&File", "&Save"); }, {"confirm 2"}},
        {"room selector",
         [](MainDialogTest& t) {
             WhenShown<RoomSelectorDialog>(
                 [](RoomSelectorDialog& selector) { selector.BackButton()->click(); });
             t.Trigger("&Tools", "&Room Selector");
         },
         // Once before the selector opens and once more in the Room change
         // that follows it (by then there is nothing left to convert).
         {"confirm 2", "confirm 2", "show 2"}},
        {"open rom cancelled",
         [](MainDialogTest& t) {
             // An empty answer plays a user who cancels the file box. The page is destroyed and
             // built again all the same, which the expected log shows.
             t.dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
             t.Trigger("&File", "&Open ROM..");
         },
         {"confirm 2", "destroy 2", "create 2", "init 2", "show 2"}},
        {"revert",
         [](MainDialogTest& t) { t.Trigger("&File", "&Revert"); },
         {"destroy 2", "create 2", "init 2", "show 2"}},
        {"export room as png",
         [](MainDialogTest& t) {
             // Cancelled too: the conversion is offered before the file name is asked for, and
             // unlike Open ROM the page is not rebuilt.
             t.dialogs.ExpectSaveFile(ExportCommands::kExportTitle, std::nullopt);
             t.Trigger("&File", "Export Room as PNG...");
         },
         {"confirm 2"}},
        {"create patch",
         [](MainDialogTest& t) {
             t.dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, std::nullopt);
             t.Trigger("&File", "Create Patch...");
         },
         {"confirm 2"}},
        {"save as cancelled",
         [](MainDialogTest& t) {
             t.dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, std::nullopt);
             t.Trigger("&File", "Save &As..");
         },
         {"confirm 2"}},
        {"area editor",
         [](MainDialogTest& t) {
             // The editor is modal, so it must be closed from the callback or the command would
             // never return.
             WhenShown<AreaEditorDialog>([](AreaEditorDialog& editor) { editor.reject(); });
             t.Trigger("&Tools", "&Area Editor");
         },
         {"confirm 2"}},
        {"main map editor",
         [](MainDialogTest& t) {
             WhenShown<MainMapEditorDialog>(
                 [](MainMapEditorDialog& editor) { editor.CloseButton()->click(); });
             t.Trigger("&Tools", "Main &Map Editor");
         },
         {"confirm 2"}},
        {"exit",
         [](MainDialogTest& t) { t.Trigger("&File", "E&xit"); },
         {"confirm 2", "destroy 2"}},
    };
    // A new window is opened for each case, since a case may close the window or leave another
    // page open. The game itself is not set up again, so a Room changed in one case stays changed
    // in the next.
    for (const Case& c : cases) {
        Open();
        ClickTab(MainDialog::kMapEditingPage);
        // Drops the events of the switch to the Map editing page, so that only what the command
        // itself causes is compared.
        log.Take();
        c.run(*this);
        EXPECT_EQ(log.Take(), c.expected) << c.name;
        // Destroying the window also destroys a page that is still open, which adds to the log;
        // the Take that follows removes that entry.
        window.reset();
        log.Take();
    }
}

TEST_F(MainDialogTest, OtherPagesAreNotAskedToConvert) {
    Open();
    ClickTab(3);
    log.Take();
    QTest::keyClick(window->RoomList(), Qt::Key_Down);
    Trigger("&File", "&Save");
    ClickTab(4);
    // The three commands are checked in one log: the Room change gives "show 3", Save leaves no
    // trace, and the tab switch gives the rest. There is no confirm entry for page 3.
    EXPECT_EQ(log.Take(), (Log{"show 3", "destroy 3", "create 4", "init 4", "show 4"}));
}

TEST_F(MainDialogTest, OpenRomCancelledRebuildsThePageAndKeepsEverything) {
    Open();
    ClickTab(5);
    log.Take();
    // Copied before the command, so that the comparison is against the contents and not against
    // the image itself.
    const std::vector<uint8_t> bytes = game.image.bytes;
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(log.Take(), (Log{"destroy 5", "create 5", "init 5", "show 5"}));
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + romPath);
    EXPECT_EQ(game.image.bytes, bytes);
    EXPECT_EQ(game.image.path, romPath);
    EXPECT_EQ(window->CurrentPageIndex(), 5);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, RomFileCommands::kRomFilter);
}

TEST_F(MainDialogTest, OpenRomReadsAndParsesTheNewImage) {
    const std::string otherPath = dir + "/other.nes";
    // A copy of the open image with one byte changed, so comparing all bytes afterwards tells
    // which of the two files is loaded.
    RomImage other = game.image;
    other.WriteRomByte(0x30, 0x11);
    ASSERT_TRUE(other.Save(otherPath));
    Open();
    window->ChangeRoom(2);
    // Put out of step with Room 2 on purpose: finding 2 after the load proves that parsing
    // selected the Room again, since the old value would have been 0.
    game.module.pahMapAlloc.current = 0;
    log.Take();
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, other.bytes);
    EXPECT_EQ(game.image.path, otherPath);
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + otherPath);
    // Parse image keeps the Room and makes it current again.
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(game.module.pahMapAlloc.current, 2u);
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));
}

// An image that does not fit the game definition opens only after a Yes; No
// keeps the image that was open before Open ROM or Revert.
TEST_F(MainDialogTest, OpenRomOrRevertOfAnImageThatDoesNotFitAsksFirst) {
    const std::string otherPath = dir + "/other.nes";
    RomImage damaged = test::MakeImage(8, 0x11);
    ASSERT_TRUE(damaged.Save(otherPath));
    // A second game with the same module and the damaged image yields the exact warning the window
    // should show, without repeating its wording here. The check that follows makes sure that the
    // text really asks a question.
    GameData probe;
    probe.module = game.module;
    probe.image = damaged;
    const std::string warning = ImageCheck::WarningText(ImageCheck::Run(probe));
    ASSERT_NE(warning.find("Open it anyway?"), std::string::npos);

    Open();
    const std::vector<uint8_t> sound = game.image.bytes;
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    // The boxes are scripted in the order they appear: first the file choice, then the warning
    // about the image that was read.
    dialogs.ExpectMessage(warning, BoxAnswer::No);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, sound);
    EXPECT_EQ(game.image.path, romPath);
    // After a No the former image is back complete with its state: same bytes, same path and not
    // marked as changed.
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + romPath);
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));

    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    dialogs.ExpectMessage(warning, BoxAnswer::Yes);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, damaged.bytes);
    EXPECT_EQ(game.image.path, otherPath);

    // Revert of a file that was damaged on disk meanwhile: No keeps the
    // edited image in memory.
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, romPath);
    // No warning is scripted for this one, because the file at romPath is still sound. There is no
    // question about unsaved changes either, as the damaged image was loaded but not edited.
    Trigger("&File", "&Open ROM..");
    EditImage();
    const std::vector<uint8_t> edited = game.image.bytes;
    // Overwrites the file under the open image, so that Revert now reads contents that do not fit
    // the game definition.
    ASSERT_TRUE(damaged.Save(romPath));
    log.Take();
    dialogs.ExpectMessage(warning, BoxAnswer::No);
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.bytes, edited);
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));
    // The same command again, now with Yes: the edits kept a moment ago give way to the damaged
    // contents of the file.
    dialogs.ExpectMessage(warning, BoxAnswer::Yes);
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.bytes, damaged.bytes);
}

// The export commands write the files they are given and report failures in
// a box; the ROM file is left alone.
TEST_F(MainDialogTest, ExportCommandsWriteTheirFilesOrSayWhyNot) {
    Open();
    const std::string onDisk = ReadFileText(romPath);
    EditImage();
    const std::string patchPath = dir + "/edit.ips";
    // The patch command asks twice, first for the image to compare with and then for the file to
    // write. The file on disk lacks the edit that the image in memory has, so the two differ.
    dialogs.ExpectOpenFile(ExportCommands::kOriginalTitle, romPath);
    dialogs.ExpectSaveFile(ExportCommands::kPatchTitle, patchPath);
    Trigger("&File", "Create Patch...");
    // An IPS patch begins with the five letters PATCH.
    EXPECT_EQ(ReadFileText(patchPath).substr(0, 5), "PATCH");
    // The tiny game's Rooms have no map layout.
    dialogs.ExpectSaveFile(ExportCommands::kExportTitle, dir + "/room.png");
    // The name is asked for first and the message comes after it, yet no file may be left at the
    // chosen place.
    dialogs.ExpectMessage("Room 0 has no map layout to draw.");
    Trigger("&File", "Export Room as PNG...");
    EXPECT_FALSE(std::filesystem::exists(dir + "/room.png"));
    EXPECT_EQ(ReadFileText(romPath), onDisk);
    // Neither export counts as saving: the image in memory still differs from its file.
    EXPECT_TRUE(game.image.IsModified());
}

// Without a readable image the program cannot go on, so both commands must show one error box, ask
// for exit with code 0 and leave the window without a page.
TEST_F(MainDialogTest, FailedOpenRomOrRevertEndsTheProgram) {
    struct Case {
        const char* name;
        const char* message;
        std::function<void(MainDialogTest&)> run;
    };
    const std::vector<Case> cases{
        {"open", RomFileCommands::kLoadFailed,
         [](MainDialogTest& t) {
             t.dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, t.dir + "/missing.nes");
             t.dialogs.ExpectMessage(RomFileCommands::kLoadFailed);
             t.Trigger("&File", "&Open ROM..");
         }},
        {"revert", RomFileCommands::kRevertFailed,
         [](MainDialogTest& t) {
             std::filesystem::remove(t.romPath);
             t.dialogs.ExpectMessage(RomFileCommands::kRevertFailed);
             t.Trigger("&File", "&Revert");
         }},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once; calling it again gives each case an
        // existing image file and a freshly parsed game, whatever the case before did.
        SetUp();
        // The records outlive a round, so they are emptied here; otherwise the checks for a single
        // exit code and a single message would also count the previous case.
        dialogs.exitCodes.clear();
        dialogs.messages.clear();
        Open();
        c.run(*this);
        EXPECT_EQ(dialogs.exitCodes, std::vector<int>{0}) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].caption, "Error");
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
        // The window leaves without a question and without a new page.
        EXPECT_FALSE(window->isVisible()) << c.name;
        EXPECT_EQ(window->CurrentPage(), nullptr) << c.name;
        EXPECT_EQ(log.Take(), (Log{"destroy 0"})) << c.name;
        // The old window must be gone before the next round's SetUp rewrites the game it works on.
        window.reset();
    }
}

TEST_F(MainDialogTest, RevertRereadsTheFileWithoutAQuestion) {
    Open();
    ClickTab(MainDialog::kMapEditingPage);
    const uint8_t original = game.image.ReadRomByte(kEditedOffset);
    EditImage();
    log.Take();
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.ReadRomByte(kEditedOffset), original);
    EXPECT_FALSE(game.image.IsModified());
    // The edit is lost without any box being shown, and the log below has no "confirm 2", although
    // the Map editing page was open.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(log.Take(), (Log{"destroy 2", "create 2", "init 2", "show 2"}));
}

TEST_F(MainDialogTest, SaveWritesTheImageAndReportsAFailure) {
    Open();
    EditImage();
    const uint8_t edited = game.image.ReadRomByte(kEditedOffset);
    Trigger("&File", "&Save");
    EXPECT_EQ(ByteOnDisk(romPath), edited);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_TRUE(dialogs.messages.empty());

    // A path that cannot be written: the error box, the file left alone.
    EditImage();
    // The folder in this path does not exist, so writing fails while the first file stays within
    // reach for comparison. The second EditImage has turned the byte back to its first value,
    // which differs from what was just saved.
    game.image.path = dir + "/no such folder/game.nes";
    dialogs.ExpectMessage(RomFileCommands::kSaveFailed);
    // The hidden button is used here in place of the menu item, so the test covers both routes to
    // the command.
    window->SaveButton()->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    // A failed save must leave the image marked as changed, or the window could later close
    // without asking.
    EXPECT_TRUE(game.image.IsModified());
    EXPECT_EQ(ByteOnDisk(romPath), edited);
}

TEST_F(MainDialogTest, SaveAsWritesTheChosenFileAndUpdatesTheTitle) {
    Open();
    EditImage();
    const std::string newPath = dir + "/copy";  // taken exactly as typed
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, newPath);
    Trigger("&File", "Save &As..");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    // The box starts from the path of the open image.
    EXPECT_EQ(dialogs.fileRequests[0].initialName, romPath);
    EXPECT_EQ(game.image.path, newPath);
    EXPECT_EQ(ByteOnDisk(newPath), game.image.ReadRomByte(kEditedOffset));
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + newPath);

    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, std::nullopt);
    Trigger("&File", "Save &As..");
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + newPath);

    // A failed write is reported; the path and the title stay, and Revert
    // reads the file they name.
    EditImage();
    // The parent folder does not exist, so the write fails after the name has been accepted by the
    // file box.
    const std::string badPath = dir + "/missing/x.nes";
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, badPath);
    dialogs.ExpectMessage(RomFileCommands::kSaveFailed);
    Trigger("&File", "Save &As..");
    EXPECT_EQ(game.image.path, newPath);
    // The path in the title is still the last one that worked, and the star shows that the edit
    // has not reached any file.
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel - v4 - " + newPath + " *");
    EXPECT_FALSE(std::filesystem::exists(badPath));
    // Revert would fail and end the program if the bad path had been kept; reading the copy back
    // proves that it was not.
    Trigger("&File", "&Revert");
    EXPECT_EQ(game.image.path, newPath);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(game.image.bytes, CommonTools::ReadWholeFile(newPath).value());
}

// Closing with unsaved changes asks first, whichever way the window closes.
TEST_F(MainDialogTest, ClosingWithUnsavedChangesAsksFirst) {
    struct Way {
        const char* name;
        std::function<void(MainDialogTest&)> close;
    };
    const std::vector<Way> ways{
        {"exit", [](MainDialogTest& t) { t.Trigger("&File", "E&xit"); }},
        {"close box", [](MainDialogTest& t) { t.window->close(); }},
        {"escape",
         [](MainDialogTest& t) { QTest::keyClick(t.window->RoomList(), Qt::Key_Escape); }},
        {"enter", [](MainDialogTest& t) { QTest::keyClick(t.window->RoomList(), Qt::Key_Return); }},
    };
    // One answer to the question with its outcome: whether saving is made to fail, whether the
    // window stays open and whether the edited byte ends up on disk. Yes appears twice, because a
    // save that fails must keep the window open as Cancel does.
    struct Answer {
        BoxAnswer answer;
        bool saveFails;
        bool staysOpen;
        bool written;
    };
    const std::vector<Answer> answers{
        {BoxAnswer::Yes, false, false, true},
        {BoxAnswer::No, false, false, false},
        {BoxAnswer::Cancel, false, true, false},
        {BoxAnswer::Yes, true, true, false},
    };
    // Four ways to close times four answers gives sixteen rounds, each with its own files and
    // window.
    for (const Way& way : ways) {
        for (const Answer& a : answers) {
            SetUp();
            dialogs.messages.clear();
            // Read before the edit, as the value the file must still hold after No or Cancel.
            const uint8_t before = ByteOnDisk(romPath);
            Open();
            EditImage();
            if (a.saveFails) {
                std::filesystem::remove(romPath);
                std::filesystem::create_directory(romPath);  // a folder cannot be replaced
            }
            // The question comes first and the error box only after a Yes whose save fails, so
            // they are scripted in that order.
            dialogs.ExpectMessage(MainDialog::kSaveChangesText, a.answer);
            if (a.saveFails) {
                dialogs.ExpectMessage(RomFileCommands::kSaveFailed);
            }
            way.close(*this);
            const std::string name =
                std::string(way.name) + " answer " + std::to_string(static_cast<int>(a.answer));
            // At least one and not exactly one, because a failed save adds its error box after the
            // question.
            ASSERT_GE(dialogs.messages.size(), 1u) << name;
            EXPECT_EQ(dialogs.messages[0].caption, "Fenmap");
            EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Question);
            EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNoCancel);
            EXPECT_EQ(window->isVisible(), a.staysOpen) << name;
            // The page goes together with the window: a window that stays open must not have lost
            // its page to the attempt to close.
            EXPECT_EQ(window->CurrentPage() != nullptr, a.staysOpen) << name;
            // In the failing rounds a folder stands where the image file was, so there is no byte
            // to read.
            if (!a.saveFails) {
                EXPECT_EQ(ByteOnDisk(romPath),
                          a.written ? game.image.ReadRomByte(kEditedOffset) : before)
                    << name;
            }
            // The window goes before its folder, as in TearDown, and SetUp creates the folder
            // again for the next round.
            window.reset();
            std::filesystem::remove_all(dir);
        }
    }
}

TEST_F(MainDialogTest, ClosingUnchangedAsksNothing) {
    Open();
    ClickTab(MainDialog::kMapEditingPage);
    log.Take();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    // The Map editing page is asked about its edits even though the image itself is unchanged;
    // only the question about saving is left out.
    EXPECT_EQ(log.Take(), (Log{"confirm 2", "destroy 2"}));
}

TEST_F(MainDialogTest, OpenRomWithUnsavedChangesAsksFirst) {
    const std::string otherPath = dir + "/other.nes";
    RomImage other = game.image;
    other.WriteRomByte(0x30, 0x22);
    ASSERT_TRUE(other.Save(otherPath));

    // Cancel: no file dialog, the same image, the page rebuilt.
    Open();
    EditImage();
    const std::vector<uint8_t> edited = game.image.bytes;
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Cancel);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.bytes, edited);
    // Cancel stops the command before a file is asked for. The page is rebuilt even so, as the log
    // below shows.
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));

    // No: the edits are dropped for the new image.
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::No);
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, otherPath);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(game.image.path, otherPath);
    // The byte at romPath is not the edited one, so No really discarded the edit and did not save
    // it on the way.
    EXPECT_NE(ByteOnDisk(romPath), edited[kEditedOffset]);

    // Yes: the edits are saved first.
    EditImage();
    // The open image is now the one at otherPath, so Yes must write this value there and not to
    // romPath, which is merely the next file to load.
    const uint8_t value = game.image.ReadRomByte(kEditedOffset);
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Yes);
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, romPath);
    Trigger("&File", "&Open ROM..");
    EXPECT_EQ(ByteOnDisk(otherPath), value);
    EXPECT_EQ(game.image.path, romPath);
}

TEST_F(MainDialogTest, ShiftIsForwardedToTheMapEditingPageOnly) {
    Open();
    window->activateWindow();
    // The focus is put on the Room list, outside the page, so a Shift that shows up in the log was
    // forwarded by the window and did not simply arrive at a focused page.
    window->RoomList()->setFocus();
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    // Keys are sent to the native window handle, so they pass through the application's normal
    // dispatch. Control is pressed as well, to show that other modifier keys add nothing to the
    // log.
    auto pressShift = [&] {
        QTest::keyPress(handle, Qt::Key_Shift);
        QTest::keyRelease(handle, Qt::Key_Shift);
        QTest::keyClick(handle, Qt::Key_Control);
        QCoreApplication::processEvents();
    };
    pressShift();
    EXPECT_TRUE(log.Take().empty());

    ClickTab(MainDialog::kMapEditingPage);
    // Set again after the tab click, which may have moved the focus.
    window->RoomList()->setFocus();
    log.Take();
    pressShift();
    EXPECT_EQ(log.Take(), (Log{"shift press 2", "shift release 2"}));

    ClickTab(3);
    window->RoomList()->setFocus();
    log.Take();
    pressShift();
    EXPECT_TRUE(log.Take().empty());
}

// Every shortcut runs its command as its menu item does, and the menu shows it.
TEST_F(MainDialogTest, ShortcutsRunTheirCommandsAndShowInTheMenus) {
    Open();
    window->activateWindow();
    // Qt runs a shortcut only in an active window, so the test waits for activation before it
    // sends the first key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::vector<std::tuple<const char*, const char*, const char*>> shown{
        {"&File", "&Open ROM..", "Ctrl+O"},      {"&File", "&Save", "Ctrl+S"},
        {"&File", "Save &As..", "Ctrl+Shift+S"}, {"&File", "E&xit", "Ctrl+Q"},
        {"&Tools", "&Next Page", "Ctrl+PgDown"}, {"&Tools", "&Previous Page", "Ctrl+PgUp"},
        {"&Tools", "Next R&oom", "Alt+Down"},    {"&Tools", "Pre&vious Room", "Alt+Up"},
    };
    for (const auto& [menu, item, keys] : shown) {
        QAction* action = FindMenuItem(window->MenuBar(), menu, item);
        ASSERT_NE(action, nullptr) << item;
        // toString gives the portable form of the keys, so the expected texts do not depend on the
        // platform's own key names.
        EXPECT_EQ(action->shortcut().toString().toStdString(), keys) << item;
    }
    // Keys go to whatever has the focus in the window.
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Pages are replaced between presses, so the focus is put back on a widget that stays.
        window->RoomList()->setFocus();
        QTest::keyClick(window->RoomList(), key, modifiers);
    };

    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, std::nullopt);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The first request came from Ctrl+O and the second from Ctrl+Shift+S, which must be a save
    // request. This tells it apart from plain Ctrl+S, which asks for no name.
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests[1].save);
    EditImage();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ByteOnDisk(romPath), game.image.ReadRomByte(kEditedOffset));
    EXPECT_FALSE(game.image.IsModified());

    // Pages: forward and back, wrapping, through the page protocol.
    struct PageKey {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    // Starting at page 0 the keys lead to 1, 2, 1, 0, 8 and 0: both pairs of keys are used, and
    // the last two presses wrap around in either direction.
    const std::vector<PageKey> pageKeys{
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 8},
        {Qt::Key_PageDown, Qt::ControlModifier, 0},
    };
    log.Take();
    for (const PageKey& k : pageKeys) {
        const int from = window->CurrentPageIndex();
        press(k.key, k.modifiers);
        EXPECT_EQ(window->CurrentPageIndex(), k.page);
        EXPECT_EQ(window->Tabs()->GetCurSel(), k.page);
        Log expected;
        // True just for the third press, which leaves page 2; the shortcut has to offer the
        // conversion as a click on a tab does.
        if (from == MainDialog::kMapEditingPage) {
            expected.push_back("confirm 2");
        }
        expected.push_back("destroy " + std::to_string(from));
        expected.push_back("create " + std::to_string(k.page));
        if (k.page != 0) {
            expected.push_back("init " + std::to_string(k.page));
        }
        expected.push_back("show " + std::to_string(k.page));
        EXPECT_EQ(log.Take(), expected) << k.page;
    }

    // Rooms: the list, the spin and the page follow; the ends stop.
    press(Qt::Key_Up, Qt::AltModifier);
    // Room 0 is current, so there is no Room above it: nothing is reloaded, and unlike the pages
    // the Rooms do not wrap.
    EXPECT_TRUE(log.Take().empty());
    for (int step = 1; step <= 4; ++step) {
        // The four presses must lead to Rooms 1, 2, 3 and again 3, as the last Room has id 3.
        const int room = std::min(step, 3);
        press(Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(game.currentRoom, room);
        EXPECT_EQ(game.module.pahMapAlloc.current, static_cast<uint32_t>(room));
        EXPECT_EQ(window->RoomList()->currentIndex(), room);
        EXPECT_EQ(window->RoomSpin()->Position(), room);
        // Past the last Room nothing happens.
        EXPECT_EQ(log.Take(), step <= 3 ? Log{"show 0"} : Log{}) << step;
    }
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(window->RoomSpin()->Position(), 2);

    // No question is scripted, because the image was saved earlier in this test and has not
    // changed since.
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

// The title shows " *" while the image differs from its file.
TEST_F(MainDialogTest, TitleMarksUnsavedChangesUntilSaved) {
    Open();
    const std::string title = "Tarvel - v4 - " + romPath;
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    EditImage();
    // A page's edit comes with the user's input; the title follows it.
    QTest::mouseClick(window->CurrentPage(), Qt::LeftButton);
    // Lets pending events run, so that an update of the title queued by the click has taken place
    // before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle().toStdString(), title + " *");
    Trigger("&File", "&Save");
    // Here no click is needed: the title is already right when the Save command returns.
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    // An edit undone by hand: the image is as in the file again.
    EditImage();
    // Flipping the same bits twice gives the first value again, so the star must go although the
    // image was written to twice and never saved in between.
    game.image.WriteRomByte(kEditedOffset, game.image.ReadRomByte(kEditedOffset) ^ 0xFF);
    QTest::mouseClick(window->CurrentPage(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle().toStdString(), title);
}

TEST_F(MainDialogTest, EnterAndEscapeInAPageDoNothing) {
    Open();
    // The keys go to the page itself. Sent to the Room list, the same two keys close the window,
    // so the page must keep them from getting that far.
    QTest::keyClick(window->CurrentPage(), Qt::Key_Escape);
    QTest::keyClick(window->CurrentPage(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace fenmap
