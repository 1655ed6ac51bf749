#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/RomFileCommands.h"
#include "core/SpinArrows.h"
#include "core/WindowToolsQt.h"
#include "tests/app/MainDialogTest.h"

namespace fenmap {
namespace {

using test::FindMenuItem;
using test::kEditedOffset;
using test::MainDialogTest;
using Log = std::vector<std::string>;
using WindowTools::DialogX;
using WindowTools::DialogY;

// Texts are compared with their "&" marks and shortcut parts, and a separator becomes "-". The
// result is empty both for a menu without items and for a name that is not in the bar, so an
// emptiness check needs a separate check that the menu exists.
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

TEST_F(MainDialogTest, BuildsTheTemplateMenuTabsAndTitle) {
    // Must be set before the window is made, as its constructor fills the Room list. The byte E9
    // is U+00E9 in Latin-1, which the list check below spells in UTF-8 as C3 A9.
    game.resources.names.roomNames[1] = "Caf\xe9";  // not UTF-8: shown as Latin-1
    // Made directly and not with Open(), which would empty the log: the entries from construction
    // are checked at the end of this test.
    window = std::make_unique<MainDialog>(game, dialogs, test::RecordingPages(log));
    MainDialog& w = *window;

    EXPECT_EQ(w.windowTitle().toStdString(), "Tarvel - v4 - " + romPath);

    QMenuBar* bar = w.MenuBar();
    std::vector<std::string> menus;
    for (QAction* entry : bar->actions()) {
        menus.push_back(entry->text().toStdString());
    }
    EXPECT_EQ(menus, (Log{"&File", "&Edit", "&View", "&Tools", "&Config"}));
    EXPECT_EQ(MenuTexts(bar, "&File"),
              (Log{"&Open ROM..", "Recent ROMs", "&Revert", "&Save", "Save &As..", "-",
                   "Export Room as PNG...", "Create Patch...", "Export Graphics...",
                   "Import Graphics...", "-", "E&xit"}));
    EXPECT_EQ(MenuTexts(bar, "&Tools"),
              (Log{"&Room Selector", "-", "&Area Editor", "Main &Map Editor", "-", "&Next Page",
                   "&Previous Page", "Next R&oom", "Pre&vious Room", "-", "Test in &Emulator"}));
    EXPECT_EQ(MenuTexts(bar, "&Edit"),
              (Log{"Undo\tCtrl+Z", "Redo\tCtrl+Y", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-",
                   "Select &All", "-", "&Preferences..."}));
    EXPECT_EQ(MenuTexts(bar, "&View"), (Log{"&Room Map", "Show &grid"}));
    EXPECT_TRUE(MenuTexts(bar, "&Config").empty());
    EXPECT_FALSE(bar->actions()[4]->isEnabled());

    PageTabCtrl* tabs = w.Tabs();
    EXPECT_EQ(tabs->geometry(), QRect(DialogX(6), DialogY(24), DialogX(618), DialogY(347)));
    // Stops the test on a wrong count, because the loop below asks for items 0 to 8.
    ASSERT_EQ(tabs->ItemCount(), 9);
    const Log titles{"Map allocation ", "Map layout ",     "Map editing ",
                     "Door placement ", "Unit placement ", "Tile allocation ",
                     "Palette ",        "Miscellaneous ",  "Data management "};
    ASSERT_EQ(tabs->ImageCount(), 1);
    // The control holds one image for all nine tabs, so the first tab's icon serves as the sample
    // for the rest. They are compared as QImage, whose == looks at the picture's contents.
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
        // isHidden() tells whether the button itself is hidden. The window has not been shown
        // here, so isVisible() would be false for the other controls too and prove nothing.
        EXPECT_TRUE(button->isHidden()) << button->text().toStdString();
        EXPECT_EQ(button->geometry(), place);
    }
    EXPECT_EQ(w.SaveButton()->text(), QString("SAVE"));
    EXPECT_TRUE(w.OkButton()->isHidden());
    EXPECT_FALSE(w.OkButton()->isEnabled());
    EXPECT_EQ(w.RoomSpin()->geometry(), QRect(DialogX(187), DialogY(1), DialogX(12), DialogY(19)));
    // Only direct children are searched, so a label deeper down, such as one on a page inside the
    // tab control, cannot be found instead.
    QLabel* label = w.Client()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("Room Id:"));

    // The Room list: every Room by name in id order, in the bold font.
    QComboBox* list = w.RoomList();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(0), QString("Room 0"));
    EXPECT_EQ(list->itemText(1), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(list->itemText(3), QString("Room 3"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->font(), w.Fonts().BoldFont);
    EXPECT_EQ(list->geometry().topLeft(), QPoint(DialogX(42), DialogY(5)));
    EXPECT_EQ(w.RoomSpin()->Minimum(), 0);
    EXPECT_EQ(w.RoomSpin()->Maximum(), 3);
    EXPECT_EQ(w.RoomSpin()->Position(), 0);

    EXPECT_TRUE(w.Fonts().made);
    EXPECT_EQ(w.Fonts().BoldFont.weight(), 700);
    EXPECT_EQ(w.Fonts().MediumFont.weight(), 500);
    EXPECT_EQ(w.Fonts().LargeFont.weight(), 350);

    // The first page: made before the fonts, no InitPage, placed in the tab
    // control's client area.
    EXPECT_EQ(log.Take(), (Log{"create 0", "show 0"}));
    // One entry for the one page made so far: the fonts were not ready when it was created, though
    // they are by the time the constructor returns. Code that creates the first page cannot rely
    // on them.
    EXPECT_EQ(log.fontsMadeAtCreation, std::vector<bool>{false});
    ASSERT_NE(w.CurrentPage(), nullptr);
    EXPECT_EQ(w.CurrentPage()->parentWidget(), tabs);
    // Margins of 5 pixels at the left, right and bottom and 25 at the top, hence 5 + 5 = 10 off
    // the width and 25 + 5 = 30 off the height.
    EXPECT_EQ(w.CurrentPage()->geometry(), QRect(5, 25, tabs->width() - 10, tabs->height() - 30));
}

// The keys are sent to the native window while the Room list has the focus, so a page can only
// hear of Shift if the window passes it on. The pages before and after the Map editing page show
// that others get nothing.
TEST_F(MainDialogTest, ShiftIsForwardedToTheMapEditingPageOnly) {
    Open();
    window->activateWindow();
    window->RoomList()->setFocus();
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    // The Control click is there to show that Shift alone is forwarded: it must add no entry, even
    // on the Map editing page.
    auto pressShift = [&] {
        QTest::keyPress(handle, Qt::Key_Shift);
        QTest::keyRelease(handle, Qt::Key_Shift);
        QTest::keyClick(handle, Qt::Key_Control);
        QCoreApplication::processEvents();
    };
    pressShift();
    EXPECT_TRUE(log.Take().empty());

    ClickTab(MainDialog::kMapEditingPage);
    // Puts the focus back outside the page after the tab click; the log is then emptied of the
    // page change's own entries.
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
    // Qt runs a window's shortcuts only while that window is active, so without this wait the key
    // presses below could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::vector<std::tuple<const char*, const char*, const char*>> shown{
        {"&File", "&Open ROM..", "Ctrl+O"},      {"&File", "&Save", "Ctrl+S"},
        {"&File", "Save &As..", "Ctrl+Shift+S"}, {"&File", "E&xit", "Ctrl+Q"},
        {"&Tools", "&Next Page", "Ctrl+PgDown"}, {"&Tools", "&Previous Page", "Ctrl+PgUp"},
        {"&Tools", "Next R&oom", "Alt+Down"},    {"&Tools", "Pre&vious Room", "Alt+Up"},
        {"&Tools", "Test in &Emulator", "F5"},
    };
    for (const auto& [menu, item, keys] : shown) {
        QAction* action = FindMenuItem(window->MenuBar(), menu, item);
        ASSERT_NE(action, nullptr) << item;
        // shortcut() gives only the action's primary key, and toString() its portable spelling.
        // Further keys for the same command, such as Ctrl+Tab for the next page, are tested by
        // pressing them below.
        EXPECT_EQ(action->shortcut().toString().toStdString(), keys) << item;
    }
    // Keys go to whatever has the focus in the window.
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        window->RoomList()->setFocus();
        QTest::keyClick(window->RoomList(), key, modifiers);
    };

    // nullopt is a cancelled dialog; even then the page is destroyed and made again. This comes
    // before EditImage(), as opening with unsaved changes would first ask whether to save them.
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(log.Take(), (Log{"destroy 0", "create 0", "show 0"}));
    dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, std::nullopt);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests[1].save);
    // Flipping all bits ensures that the new byte differs from the one on disk, so the comparison
    // after Ctrl+S cannot pass without a write.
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
    // Each row starts from the page the row before it reached: 0, 1, 2, 1, 0, 8, 0. The last two
    // wrap around the ends. Shift+Tab is given as Key_Backtab, the key Qt reports for it.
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
        // Only the Map editing page is asked to confirm before it is left. The third row goes from
        // 2 to 1 and so expects confirm 2, destroy 2, create 1, init 1, show 1.
        if (from == MainDialog::kMapEditingPage) {
            expected.push_back("confirm 2");
        }
        expected.push_back("destroy " + std::to_string(from));
        expected.push_back("create " + std::to_string(k.page));
        // Page 0 gets no init call when it is returned to either, just as when the window is
        // built.
        if (k.page != 0) {
            expected.push_back("init " + std::to_string(k.page));
        }
        expected.push_back("show " + std::to_string(k.page));
        EXPECT_EQ(log.Take(), expected) << k.page;
    }

    // Rooms: the list, the spin and the page follow; the ends stop.
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_TRUE(log.Take().empty());
    for (int step = 1; step <= 4; ++step) {
        // The last Room is 3, so the fourth step expects min(4, 3) = 3 and an empty log.
        const int room = std::min(step, 3);
        press(Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(game.currentRoom, room);
        EXPECT_EQ(game.module.pahMapAlloc.current, static_cast<uint32_t>(room));
        EXPECT_EQ(window->RoomList()->currentIndex(), room);
        EXPECT_EQ(window->RoomSpin()->Position(), room);
        // Past the last Room nothing happens.
        EXPECT_EQ(log.Take(), step <= 3 ? Log{"show 0"} : Log{}) << step;
    }
    // One step back from the end gives Room 2 at once: the extra press past the last Room was not
    // counted.
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(game.currentRoom, 2);
    EXPECT_EQ(window->RoomSpin()->Position(), 2);

    // Comes last because it closes the window. The image has not been edited since Ctrl+S, so no
    // answer to a save question is prepared.
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

// The title shows " *" while the image differs from its file.
TEST_F(MainDialogTest, TitleMarksUnsavedChangesUntilSaved) {
    Open();
    const std::string title = "Tarvel - v4 - " + romPath;
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    // Writes straight to the image without telling the window, so the title is checked only after
    // a click and a run of the event loop.
    EditImage();
    // A page's edit comes with the user's input; the title follows it.
    QTest::mouseClick(window->CurrentPage(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle().toStdString(), title + " *");
    Trigger("&File", "&Save");
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    // An edit undone by hand: the image is as in the file again.
    EditImage();
    // The second flip restores the byte, for example 3C to C3 and back to 3C. The mark must
    // therefore depend on whether the contents differ from the file, not on whether a write took
    // place.
    game.image.WriteRomByte(kEditedOffset, game.image.ReadRomByte(kEditedOffset) ^ 0xFF);
    QTest::mouseClick(window->CurrentPage(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle().toStdString(), title);
}

// A key the page does not accept travels up to its parent widgets, where a Qt dialog would by
// default close on Escape. The window must stay open and the page must receive no calls.
TEST_F(MainDialogTest, EnterAndEscapeInAPageDoNothing) {
    Open();
    QTest::keyClick(window->CurrentPage(), Qt::Key_Escape);
    QTest::keyClick(window->CurrentPage(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace fenmap
