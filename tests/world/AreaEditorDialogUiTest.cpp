/*
 * Drives the area editor dialog through its own widgets and checks both what they show and the
 * bytes that reach the ROM image. The fixture fills two tables, with one parachute flag and one
 * item id per area, before it builds the dialog, so expected values follow from the area number.
 * Moving the bar selects an area, and the check box and item list then act on that area's bytes.
 * Two tests drop this dialog and open another through the main window, with a callback that works
 * the dialog while it runs modally. The demo test needs FENMAP_DEMO_DIR and compares the dialog
 * with a whole game.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppUiTestTools.h"
#include "app/MainDialog.h"
#include "core/WindowToolsQt.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"
#include "world/AreaEditorDialog.h"

namespace fenmap {
namespace {

using test::TinyGame;

class AreaEditorDialogTest : public ::testing::Test {
  protected:
    // The two tables start 0x100 bytes apart, so 20 one-byte entries in each cannot overlap.
    static constexpr uint16_t kParachute = 0xB000;
    static constexpr uint16_t kEndItem = 0xB100;

    void SetUp() override {
        TinyGame::Configure(game, 4);
        game.module.areas = 20;
        // Areas whose index plus one is below 13 have a clear item, which makes 11 the last one
        // with an item.
        game.module.firstNeutralArea = 13;
        game.module.ptrAreaParachute = TinyGame::TableBankOffset(kParachute);
        game.module.ptrAreaEndItem = TinyGame::TableBankOffset(kEndItem);
        // Unnamed items still take a place in the list, so it has 26 entries and item ids equal
        // list indexes.
        game.resources.names.itemNames.assign(26, std::string());
        game.resources.names.itemNames[0] = "Rifle";
        game.resources.names.itemNames[25] = "Medal";
        // Odd areas get flag 1 and even ones 0, so neighbours always differ. Items run from 5 for
        // area 0 to 24 for area 19, so each id lies within the 26 names.
        for (uint16_t area = 0; area < 20; ++area) {
            TinyGame::WriteBytes(game, TinyGame::TableBankOffset(kParachute + area),
                                 {static_cast<uint8_t>(area % 2)});
            TinyGame::WriteBytes(game, TinyGame::TableBankOffset(kEndItem + area),
                                 {static_cast<uint8_t>(area + 5)});
        }
        // Comes after the tables and names because the dialog shows area 0 as soon as it opens,
        // without any scrolling.
        dialog = std::make_unique<AreaEditorDialog>(game, dialogs);
        dialog->show();
    }
    void TearDown() override { dialog.reset(); }

    // Reads the ROM image and not a widget, so a test sees whether an edit was really stored.
    uint8_t Byte(uint16_t address) const {
        return game.image.ReadRomByte(TinyGame::TableBankOffset(address));
    }
    QScrollBar* Bar() const { return dialog->AreaBar(); }

    GameData game;
    test::CheckedDialogs dialogs;
    std::unique_ptr<AreaEditorDialog> dialog;
};

TEST_F(AreaEditorDialogTest, OpensOnTheFirstArea) {
    EXPECT_EQ(dialog->windowTitle(), " Area Editor");
    EXPECT_EQ(dialog->AreaEdit()->text(), "1");
    EXPECT_TRUE(dialog->AreaEdit()->isReadOnly());
    EXPECT_EQ(Bar()->minimum(), 0);
    // The bar counts areas from 0 while the edit field shows them from 1, so 20 areas end at 19
    // here and at "20" there.
    EXPECT_EQ(Bar()->maximum(), 19);
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_FALSE(dialog->ParachuteBox()->isChecked());
    EXPECT_EQ(dialog->ParachuteBox()->text(),
              "Enter Area with parachute (if unchecked, hero starts at Entrance 1).");
    ASSERT_EQ(dialog->ItemList()->count(), 26);
    EXPECT_EQ(dialog->ItemList()->itemText(25), "Medal");
    EXPECT_TRUE(dialog->ItemList()->isEnabled());
    EXPECT_EQ(dialog->ItemList()->currentIndex(), 5);
    EXPECT_EQ(dialog->CloseButton()->text(), "Close");
}

TEST_F(AreaEditorDialogTest, LastAreaAndTheDisabledItemList) {
    // Step by step: area 12 is the first without a clear item; the list
    // keeps showing area 11's item, greyed.
    for (int area = 1; area <= 12; ++area) {
        // An action goes the way of a user's click on the arrow, so the dialog's handling of
        // scrolling is tested and not just the bar's value.
        Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    EXPECT_EQ(dialog->AreaEdit()->text(), "13");
    EXPECT_FALSE(dialog->ItemList()->isEnabled());
    // Area 11 holds 11 + 5 = 16. Area 12 holds 17 in the table, which must not show up in the
    // greyed list.
    EXPECT_EQ(dialog->ItemList()->currentIndex(), 16);
    // The flag still follows the area when the item does not: 12 is even, so it is clear.
    EXPECT_FALSE(dialog->ParachuteBox()->isChecked());

    // Dragged to the end: the last area, shown as 20.
    Bar()->setSliderPosition(19);
    EXPECT_TRUE(dialog->ParachuteBox()->isChecked());
    EXPECT_EQ(dialog->AreaEdit()->text(), "20");
    // A step past the end must leave both the bar and the shown area where they are.
    Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Bar()->value(), 19);
    EXPECT_EQ(dialog->AreaEdit()->text(), "20");
    EXPECT_FALSE(dialog->ItemList()->isEnabled());
    EXPECT_EQ(dialog->ItemList()->currentIndex(), 16);

    // A clear item that names no item leaves the last selection showing.
    TinyGame::WriteBytes(game, TinyGame::TableBankOffset(kEndItem + 2), {40});
    // Id 40 is beyond the 26 entries. The bar jumps from 19 straight to 2, so no area in between
    // can change the selection, and area 2's former item 7 must not appear either.
    Bar()->setSliderPosition(2);
    EXPECT_EQ(dialog->AreaEdit()->text(), "3");
    EXPECT_TRUE(dialog->ItemList()->isEnabled());
    EXPECT_EQ(dialog->ItemList()->currentIndex(), 16);
}

TEST_F(AreaEditorDialogTest, ParachuteAndItemAreWrittenForTheSelectedAreaOnly) {
    Bar()->setSliderPosition(4);
    EXPECT_FALSE(dialog->ParachuteBox()->isChecked());
    QTest::mouseClick(dialog->ParachuteBox(), Qt::LeftButton);
    EXPECT_EQ(Byte(kParachute + 4), 1);
    QTest::mouseClick(dialog->ParachuteBox(), Qt::LeftButton);
    EXPECT_EQ(Byte(kParachute + 4), 0);
    // Areas 3 and 5 are odd and began with 1; a write to a wrong index would most likely clear one
    // of them.
    EXPECT_EQ(Byte(kParachute + 3), 1);
    EXPECT_EQ(Byte(kParachute + 5), 1);

    // Area 4 starts with item 4 + 5 = 9, so one step down the list stores 10. Area 5 held 10 from
    // the start and area 3 held 8.
    QTest::keyClick(dialog->ItemList(), Qt::Key_Down);
    EXPECT_EQ(Byte(kEndItem + 4), 10);
    EXPECT_EQ(Byte(kEndItem + 3), 8);
    EXPECT_EQ(Byte(kEndItem + 5), 10);

    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The dialog fits a 1024 x 600 screen as it is, every control inside it; on a
// screen smaller than the dialog its controls scroll and work from there.
TEST_F(AreaEditorDialogTest, FitsASmallScreenAndEveryControlIsReachable) {
    // The test screen is large: nothing was changed.
    EXPECT_EQ(dialog->findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(dialog->Client()->parentWidget(), dialog.get());
    const QSize natural = dialog->size();
    // A null result means no scroll area was needed, and the dialog must then keep its size as
    // well.
    EXPECT_EQ(WindowTools::FitToArea(dialog.get(), dialog->Client(), QRect(0, 0, 1024, 600)),
              nullptr);
    EXPECT_EQ(dialog->size(), natural);
    int inside = 0;
    // Every control sits on the client that scrolls, inside the window.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        // Hidden children are left out because they have no place on the window that could be
        // checked.
        if (control->isVisibleTo(dialog.get()) && test::IsControl(control)) {
            const QRect shown(control->mapTo(dialog.get(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(dialog->rect().contains(shown)) << control->metaObject()->className();
            ++inside;
        }
    }
    // Without this count the loop would also pass if it found no controls at all.
    EXPECT_EQ(inside, 7);

    // Three quarters of the natural size in both directions makes sure that the dialog cannot fit,
    // whatever the fonts make of its size.
    const QRect tiny(0, 0, natural.width() * 3 / 4, natural.height() * 3 / 4);
    QScrollArea* area = WindowTools::FitToArea(dialog.get(), dialog->Client(), tiny);
    ASSERT_NE(area, nullptr);
    // Pending resize and layout events must be handled before the sizes are read.
    QCoreApplication::processEvents();
    EXPECT_LE(dialog->width(), tiny.width());
    EXPECT_LE(dialog->height(), tiny.height());
    EXPECT_EQ(test::CheckEveryControlReachable(area, dialog->Client()), 7);
    area->ensureWidgetVisible(dialog->ParachuteBox(), 0, 0);
    // The bar is still on area 0, whose flag began as 0, so a click that gets through the scroll
    // area must store 1.
    QTest::mouseClick(dialog->ParachuteBox(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Byte(kParachute), 1);
}

TEST_F(AreaEditorDialogTest, MainWindowRunsItModallyAndLeavesThePageAsItWas) {
    // The fixture's own dialog has to go first, or the search for a visible editor at the end
    // could find it.
    dialog.reset();
    test::PageLog log;
    MainDialog window(game, dialogs, test::RecordingPages(log));
    window.show();
    // Drops what showing the window has logged, so that the later checks see only what the dialog
    // causes.
    log.Take();
    bool shown = false;
    // Set up before the menu item is triggered, because a modal dialog holds up the trigger until
    // it closes. The callback therefore has to close it too, and the flag proves that it ran.
    test::WhenShown<AreaEditorDialog>([&shown](AreaEditorDialog& editor) {
        shown = true;
        EXPECT_TRUE(editor.isModal());
        EXPECT_EQ(editor.AreaEdit()->text(), "1");
        editor.AreaBar()->setSliderPosition(3);
        QTest::mouseClick(editor.ParachuteBox(), Qt::LeftButton);
        editor.CloseButton()->click();
    });
    QAction* item = test::FindMenuItem(window.MenuBar(), "&Tools", "&Area Editor");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(shown);
    // Area 3 began with flag 1, so the single click clears it.
    EXPECT_EQ(Byte(kParachute + 3), 0);
    EXPECT_EQ(test::FindVisible<AreaEditorDialog>(), nullptr);
    // No refresh of the page afterwards; the hidden button runs the same.
    EXPECT_TRUE(log.Take().empty());
    test::WhenShown<AreaEditorDialog>([](AreaEditorDialog& editor) { editor.reject(); });
    window.AreaEditorButton()->click();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(AreaEditorDialogTest, TheUndoKeysWorkInTheDialogAndItShowsTheResult) {
    dialog.reset();
    test::PageLog log;
    MainDialog window(game, dialogs, test::RecordingPages(log));
    window.show();
    bool shown = false;
    // The click, undo and redo take the byte from 0 to 1, 0 and 1 again, and the box must follow
    // each time although nobody clicked it.
    test::WhenShown<AreaEditorDialog>([&](AreaEditorDialog& editor) {
        shown = true;
        editor.AreaBar()->setSliderPosition(4);
        QTest::mouseClick(editor.ParachuteBox(), Qt::LeftButton);
        ASSERT_EQ(Byte(kParachute + 4), 1);
        QTest::keyClick(editor.ParachuteBox(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Byte(kParachute + 4), 0);
        EXPECT_FALSE(editor.ParachuteBox()->isChecked());
        QTest::keyClick(editor.ParachuteBox(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Byte(kParachute + 4), 1);
        EXPECT_TRUE(editor.ParachuteBox()->isChecked());
        editor.CloseButton()->click();
    });
    window.AreaEditorButton()->click();
    EXPECT_TRUE(shown);
    // Closed, the dialog no longer takes the keys: the main window undoes.
    QTest::keyClick(window.RoomList(), Qt::Key_Z, Qt::ControlModifier);
    // The redo left the flag at 1. The step outlives the dialog, so the main window can still take
    // it back.
    EXPECT_EQ(Byte(kParachute + 4), 0);
}

#ifdef FENMAP_DEMO_DIR
TEST(AreaEditorDialogDemoTest, EveryAreaOfTheDemo) {
    GameData game;
    test::CheckedDialogs dialogs;
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    AreaEditorDialog dialog(game, dialogs);
    const GameModule& m = game.module;
    ASSERT_EQ(dialog.AreaBar()->maximum(), static_cast<int>(m.areas) - 1);
    for (uint32_t area = 0; area < m.areas; ++area) {
        // Qt does nothing when the position is unchanged, so for area 0 this checks the state in
        // which the dialog opened.
        dialog.AreaBar()->setSliderPosition(static_cast<int>(area));
        EXPECT_EQ(dialog.AreaEdit()->text().toStdString(), std::to_string(area + 1));
        EXPECT_EQ(dialog.ParachuteBox()->isChecked(),
                  game.image.ReadRomByte(m.ptrAreaParachute + area) != 0);
        // Adding to the unsigned index avoids subtracting from a first neutral area of 0, which
        // would wrap to a huge number and give every area an item.
        const bool hasItem = area + 1 < m.firstNeutralArea;
        EXPECT_EQ(dialog.ItemList()->isEnabled(), hasItem) << area;
        if (hasItem) {
            // Holds only if the stored id is a list entry, since other ids leave the previous
            // selection in place.
            EXPECT_EQ(dialog.ItemList()->currentIndex(),
                      game.image.ReadRomByte(m.ptrAreaEndItem + area));
        }
    }
    EXPECT_EQ(dialog.ItemList()->itemText(0).toStdString(), game.resources.names.ItemName(0));
}
#endif

}  // namespace
}  // namespace fenmap
