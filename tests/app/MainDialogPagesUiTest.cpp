/*
 * Checks which calls the pages of the main dialog receive, and in what order, when the user
 * switches tabs, changes the Room or runs a menu command. The pages write lines such as "confirm
 * 2" to a shared log, where the number is the index of the page. Whole lists are compared, so a
 * missing or extra call fails just like a wrong order. File dialogs are answered from the queue in
 * dialogs, while the tool dialogs are closed by a WhenShown callback that is set before the
 * command.
 */
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ExportCommands.h"
#include "app/RoomSelectorDialog.h"
#include "core/RomFileCommands.h"
#include "core/SpinArrows.h"
#include "tests/app/MainDialogTest.h"
#include "world/AreaEditorDialog.h"
#include "world/MainMapEditorDialog.h"

namespace fenmap {
namespace {

using test::MainDialogTest;
using test::WhenShown;
using Log = std::vector<std::string>;

TEST_F(MainDialogTest, SwitchingTabsReplacesTheOnePage) {
    // Open leaves no lines in the log, otherwise the list for the first tab would begin with those
    // of the starting page.
    Open();
    // Ends with 0, so that the starting page is also entered by a click and not only left.
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
        const int previous = window->CurrentPageIndex();
        const std::string from = std::to_string(previous);
        const std::string to = std::to_string(index);
        ClickTab(index);
        Log expected;
        // Only the map editing page is asked before it is left. From tab 2 to 3 the list is
        // confirm 2, destroy 2, create 3, init 3, show 3.
        if (previous == MainDialog::kMapEditingPage) {
            expected.push_back("confirm 2");
        }
        // The old page goes before the new one is made, so two pages never exist at once.
        expected.push_back("destroy " + from);
        expected.push_back("create " + to);
        // Page 0 gets no init call: from tab 8 to 0 the list is destroy 8, create 0, show 0.
        if (index != 0) {
            expected.push_back("init " + to);
        }
        expected.push_back("show " + to);
        EXPECT_EQ(log.Take(), expected) << "tab " << index;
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

TEST_F(MainDialogTest, PagesAreBuiltAndRoomsChangedUnderTheBusyCursor) {
    Open();
    ClickTab(2);
    // Emitted by hand, because a combo box sends activated only for a choice by the user and not
    // when code sets its index.
    emit window->RoomList()->activated(1);
    // The three entries are the shows by Open, by the tab click and by the Room change, which
    // shows the existing page again.
    EXPECT_EQ(log.busyAtShow, (std::vector<bool>{true, true, true}));
    // Once the work is done the cursor is the normal one again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Where the Map editing page is asked to convert its map edits: before a Room
// change, Save, Save As, the Room Selector, a tab switch, Open ROM, the world
// map dialogs and closing; never on Revert.
TEST_F(MainDialogTest, MapConversionIsOfferedExactlyBeforeTheseCommands) {
    // Each case runs one command on the map editing page and lists all the page calls it may
    // cause.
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
             // Set before the trigger, so that the click on Back is ready when the selector
             // appears.
             WhenShown<RoomSelectorDialog>(
                 [](RoomSelectorDialog& selector) { selector.BackButton()->click(); });
             t.Trigger("&Tools", "&Room Selector");
         },
         // Once before the selector opens and once more in the Room change
         // that follows it (by then there is nothing left to convert).
         {"confirm 2", "confirm 2", "show 2"}},
        {"open rom cancelled",
         [](MainDialogTest& t) {
             t.dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
             t.Trigger("&File", "&Open ROM..");
         },
         {"confirm 2", "destroy 2", "create 2", "init 2", "show 2"}},
        {"revert",
         [](MainDialogTest& t) { t.Trigger("&File", "&Revert"); },
         {"destroy 2", "create 2", "init 2", "show 2"}},
        {"export room as png",
         [](MainDialogTest& t) {
             // The offer does not depend on a chosen file: "confirm 2" is expected although the
             // dialog is cancelled.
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
    for (const Case& c : cases) {
        // Every case gets its own window, since a command such as Exit leaves none that the next
        // case could use.
        Open();
        ClickTab(MainDialog::kMapEditingPage);
        // Drops the lines of the switch to the map editing page, which are not part of the
        // command.
        log.Take();
        c.run(*this);
        EXPECT_EQ(log.Take(), c.expected) << c.name;
        window.reset();
        // Lines written while the window is taken down belong to no case and are discarded.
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
    // One list covers all three actions: the Room change gives "show 3", Save adds nothing, and
    // the rest comes from the tab switch.
    EXPECT_EQ(log.Take(), (Log{"show 3", "destroy 3", "create 4", "init 4", "show 4"}));
}

}  // namespace
}  // namespace fenmap
