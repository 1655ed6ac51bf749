#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "content/MiscellaneousPage.h"
#include "core/CommonTools.h"
#include "core/QtDialogs.h"
#include "core/RomFileCommands.h"
#include "core/ValueEdit.h"
#include "model/DataManagementPage.h"
#include "model/GameData.h"
#include "rooms/MapAllocationPage.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapLayoutEditor.h"
#include "rooms/MapLayoutPage.h"
#include "support/qt/DemoWindowTest.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

// The main window over the demo game with its real pages, driven by the keys
// and the Edit menu.
class EditHistoryUiTest : public test::DemoWindowTest {
  protected:
    EditHistory& History() { return *window->History(); }
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }
    void Undo(QWidget* target = nullptr) {
        Key(target != nullptr ? target : window->CurrentPage(), Qt::Key_Z, Qt::ControlModifier);
    }
    void Redo(QWidget* target = nullptr) {
        Key(target != nullptr ? target : window->CurrentPage(), Qt::Key_Y, Qt::ControlModifier);
    }
    void ChooseRoom(uint32_t room) { window->ChangeRoom(room); }
};

TEST_F(EditHistoryUiTest, AMapAllocationInsertIsOneNamedStepThatUndoesAndRedoes) {
    auto* page = Show<MapAllocationPage>(MainDialog::kMapAllocationPage);
    const std::vector<uint8_t> before = game.image.bytes;
    page->AllocationList()->setCurrentRow(0);
    QTest::mouseClick(page->InsertButton(), Qt::LeftButton);
    const std::vector<uint8_t> after = game.image.bytes;
    // Without a real change, the comparisons after the undo would pass even if the undo did
    // nothing.
    ASSERT_NE(after, before);
    const int rows = page->AllocationList()->count();

    // Brings the actions' texts and enabled states up to date before they are read. After the undo
    // below they are read without this call, so the undo has to leave them current itself.
    History().UpdateActions();
    EXPECT_TRUE(History().UndoAction()->isEnabled());
    EXPECT_FALSE(History().RedoAction()->isEnabled());
    // Qt shows the part of an action's text after the tab as its shortcut.
    EXPECT_EQ(History().UndoAction()->text().toStdString(), "Undo Insert screen\tCtrl+Z");

    Undo();
    EXPECT_EQ(game.image.bytes, before);
    // rows was counted after the insert, so the list before it was one shorter.
    EXPECT_EQ(page->AllocationList()->count(), rows - 1);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(History().RedoAction()->text().toStdString(), "Redo Insert screen\tCtrl+Y");
    EXPECT_FALSE(History().UndoAction()->isEnabled());

    // Ctrl+Shift+Z redoes as Ctrl+Y does.
    Key(page, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(game.image.bytes, after);
    EXPECT_EQ(page->AllocationList()->count(), rows);
    EXPECT_FALSE(History().RedoAction()->isEnabled());
}

TEST_F(EditHistoryUiTest, TheSelectionAndScrollPositionStayAcrossAnUndo) {
    auto* page = Show<MapAllocationPage>(MainDialog::kMapAllocationPage);
    // A Room with a long list, its third entry selected, then an insert
    // after the first entry.
    uint32_t room = 0;
    // Takes the first Room with at least four screens, so that row 2 exists both before and after
    // the insert is undone. If no Room has that many, Room 0 is used.
    for (uint32_t r = 0; r < game.RoomCount(); ++r) {
        if (game.ScreenCount(r) >= 4) {
            room = r;
            break;
        }
    }
    ChooseRoom(room);
    page->AllocationList()->setCurrentRow(0);
    QTest::mouseClick(page->InsertButton(), Qt::LeftButton);
    page->AllocationList()->setCurrentRow(2);
    Undo();
    // ShowRoom alone would select entry 1.
    EXPECT_EQ(page->AllocationList()->currentRow(), 2);
    // The list, the editor and the index bar each show the selection; all three have to agree
    // after the undo.
    EXPECT_EQ(page->Editor().SelectedEntry(), 2);
    EXPECT_EQ(page->IndexBar()->value(), static_cast<int>(page->Editor().SelectedScreenIndex()));
}

TEST_F(EditHistoryUiTest, RestoringTheViewNeverRedoesTheUndoneWrite) {
    auto* page = Show<MapAllocationPage>(MainDialog::kMapAllocationPage);
    page->AllocationList()->setCurrentRow(1);
    const std::vector<uint8_t> before = game.image.bytes;
    // The index scroll bar writes the selected entry's screen: one line step.
    QTest::mouseClick(page->IndexBar(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(page->IndexBar()->width() - 4, page->IndexBar()->height() / 2));
    ASSERT_NE(game.image.bytes, before);
    Undo();
    // Moving the bar back to where it stood would write the screen again.
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(page->IndexBar()->value(), static_cast<int>(page->Editor().SelectedScreenIndex()));
}

// Adding a row changes the layout record's size, so the whole image is compared and not just that
// record.
TEST_F(EditHistoryUiTest, ALayoutResizeUndoesWithEveryMovedRecord) {
    ChooseRoom(0);
    auto* page = Show<MapLayoutPage>(MainDialog::kMapLayoutPage);
    const std::vector<uint8_t> before = game.image.bytes;
    const QString height = page->HeightValue()->text();
    QTest::mouseClick(page->HeightPlus(), Qt::LeftButton);
    ASSERT_NE(game.image.bytes, before);
    const std::vector<uint8_t> after = game.image.bytes;
    EXPECT_EQ(History().UndoText().toStdString(), "Undo Add row");
    Undo();
    EXPECT_EQ(game.image.bytes, before);
    // The page has to show the old height as well; right bytes with a stale text would fail here.
    EXPECT_EQ(page->HeightValue()->text(), height);
    Redo();
    EXPECT_EQ(game.image.bytes, after);
}

TEST_F(EditHistoryUiTest, PaintIsUndoneStrokeByStrokeOnThePageThenConvertIsOneStep) {
    ChooseRoom(0);
    auto* page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    ASSERT_TRUE(page->Editor().View().valid);
    const std::vector<uint8_t> image = game.image.bytes;
    // Copies the screens as the page holds them. They can differ from the image while painted
    // tiles have not been converted.
    auto Screens = [&]() {
        std::vector<ExpandedScreen> screens;
        for (uint32_t k = 0; k < page->Editor().View().ScreenCount(); ++k) {
            screens.push_back(page->Editor().View().Screen(k));
        }
        return screens;
    };
    const auto start = Screens();
    // Pick a tile group different from what the map holds, then paint two
    // strokes; the first is a drag over three tiles.
    const QPoint chooser =
        page->ChooserLabel(MapEditor::kTileChooser)->pos() + QPoint(35 * 5 + 18, 35 * 3 + 18);
    // The point is (193, 123) within the chooser: 35 * 5 + 18 and 35 * 3 + 18, the middle of
    // column 5, row 3, counted from 0. Mouse events go to the page itself, so the label's position
    // is added.
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, chooser);
    const QPoint map = page->MapDisplay()->pos();
    // A screen after Screen 0 on the map: look for a cell the map allows.
    QPoint first;
    bool found = false;
    // Probes start at 8 and advance by 16 to hit the middle of each tile. The last 60 pixels of
    // the width are left out because the drag reaches 48 pixels further right.
    for (int y = 8; y < page->MapDisplay()->height() && !found; y += 16) {
        for (int x = 8; x < page->MapDisplay()->width() - 60 && !found; x += 16) {
            const MapEditor::Cell cell = page->Editor().Locate(x, y);
            if (cell.inLayout && cell.k > 0 && cell.k < page->Editor().View().ScreenCount()) {
                // The drag ends at x + 48, so that cell must also lie in the layout and on a
                // screen other than Screen 0.
                const MapEditor::Cell next = page->Editor().Locate(x + 48, y);
                if (next.inLayout && next.k > 0 && next.k < page->Editor().View().ScreenCount()) {
                    first = QPoint(x, y);
                    found = true;
                }
            }
        }
    }
    ASSERT_TRUE(found);
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, map + first);
    for (int dx : {16, 32, 48}) {
        // A move event names no button as its cause but reports the left one as held, which is
        // what makes it part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(map + first + QPoint(dx, 0)),
                         QPointF(page->mapToGlobal(map + first + QPoint(dx, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &move);
    }
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, map + first + QPoint(48, 0));
    const auto afterFirst = Screens();
    // The second stroke paints another group over the first tile.
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier,
                      page->ChooserLabel(MapEditor::kTileChooser)->pos() + QPoint(35 * 2 + 18, 18));
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, map + first);
    const auto afterSecond = Screens();
    // Each stroke must have changed something, or the undo checks below could not tell the states
    // apart.
    ASSERT_NE(afterFirst, start);
    ASSERT_NE(afterSecond, afterFirst);
    EXPECT_EQ(History().UndoText().toStdString(), "Undo Paint tiles");
    EXPECT_EQ(game.image.bytes, image) << "paint reaches the image only when converted";

    Undo();
    EXPECT_EQ(Screens(), afterFirst);
    // One stroke is still on the page and not in the image, so there is still something to
    // convert.
    EXPECT_TRUE(page->Editor().EditMark());
    Undo();
    EXPECT_EQ(Screens(), start);
    EXPECT_FALSE(page->Editor().EditMark()) << "nothing left to convert";
    Redo();
    Redo();
    EXPECT_EQ(Screens(), afterSecond);

    // The redone strokes are written to the image together, so from here on the bytes change too.
    QTest::mouseClick(page->ConvertButton(), Qt::LeftButton);
    const std::vector<uint8_t> converted = game.image.bytes;
    ASSERT_NE(converted, image);
    EXPECT_EQ(History().UndoText().toStdString(), "Undo Convert and Write");
    Undo();
    EXPECT_EQ(game.image.bytes, image);
    EXPECT_EQ(Screens(), start) << "the page shows the image as it was before the conversion";
    Redo();
    EXPECT_EQ(game.image.bytes, converted);
    // Redoing the conversion restores the page as well as the image: both strokes are visible
    // again.
    EXPECT_EQ(Screens(), afterSecond);
}

TEST_F(EditHistoryUiTest, CtrlZInAFieldIsTheEditorsUndoNotTheFields) {
    auto* page = Show<MapAllocationPage>(MainDialog::kMapAllocationPage);
    page->AllocationList()->setCurrentRow(1);
    const std::vector<uint8_t> before = game.image.bytes;
    ValueEdit* field = page->AddressEdit();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "86c0");
    ASSERT_NE(game.image.bytes, before);
    // Four keystrokes: four steps (some may write the same bytes again). The
    // field's own undo would have written its older text as a new step,
    // leaving nothing to redo.
    Undo(field);
    // The first undo must leave a step to redo. A new write by the field would have cleared that.
    EXPECT_TRUE(game.image.journal.CanRedo());
    Undo(field);
    Undo(field);
    Undo(field);
    // This is the fifth undo for four keystrokes; the surplus one must leave the bytes unchanged.
    Undo(field);
    EXPECT_EQ(game.image.bytes, before);
}

TEST_F(EditHistoryUiTest, TheSaveQuestionFollowsTheImageNotTheHistory) {
    auto* page = Show<MapAllocationPage>(MainDialog::kMapAllocationPage);
    const std::string copy = testing::TempDir() + "/undo-save.nes";
    // Points the image at a temporary copy, so the demo file is not the one written.
    game.image.path = copy;
    page->AllocationList()->setCurrentRow(0);
    QTest::mouseClick(page->InsertButton(), Qt::LeftButton);
    ASSERT_TRUE(game.image.Save(copy));
    Undo();
    // The image now differs from the saved file, although the undo brought it back to the state
    // first loaded.
    ASSERT_TRUE(game.image.IsModified());
    // Undone after the save: closing asks.
    dialogs.ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Cancel);
    // Cancel keeps the window open, which the redo and second close below depend on.
    window->done(0);
    EXPECT_TRUE(dialogs.AllExpectationsMet());
    // Redone back to the state saved: closing asks nothing.
    Redo();
    EXPECT_FALSE(game.image.IsModified());
    window->done(0);
    EXPECT_TRUE(dialogs.messages.back().text == MainDialog::kSaveChangesText);
    // Still the one message from the first close, so the second close asked nothing.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// "Join identical data" on the demo moves many Rooms' records and fixes their
// pointers: one step, undone and redone byte for byte, with the page's texts
// (free space, sharing) shown again from the image.
TEST_F(EditHistoryUiTest, ADataManagementJoinOverManyRoomsIsOneStep) {
    auto* page = Show<DataManagementPage>(MainDialog::kDataManagementPage);
    const auto& group = page->GroupAt(DataCategory::Kind::Palette);
    const std::vector<uint8_t> before = game.image.bytes;
    const QString freeBefore = group.freeSpace->text();
    // The reports of each join are answered OK.
    dialogs.onUnexpected = [](const std::string&) {};
    QTest::mouseClick(group.join, Qt::LeftButton);
    // From here on an unexpected dialog fails the test again; only the join's own reports were let
    // through.
    dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    const std::vector<uint8_t> after = game.image.bytes;
    ASSERT_NE(after, before);
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // The comparison adds 1 for each byte that differs and 0 otherwise.
        changed += before[i] != after[i];
    }
    EXPECT_GT(changed, 32u) << "a join on the demo moves more than one record";
    EXPECT_EQ(History().UndoText().toStdString(), "Undo Join identical data");
    const QString freeAfter = group.freeSpace->text();

    Undo();
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(group.freeSpace->text(), freeBefore);
    Redo();
    EXPECT_EQ(game.image.bytes, after);
    EXPECT_EQ(group.freeSpace->text(), freeAfter);
}

// With real message boxes, each OK pressed with the mouse: every press inside
// the boxes that "Join identical data" shows belongs to the click that
// started it, so the whole join is one step, named after the command, that
// one Ctrl+Z takes back and one Ctrl+Y does again.
TEST(EditHistoryBoxesUiTest, AJoinThatShowsBoxesIsOneStep) {
    test::CheckedDialogs loading;
    GameData game;
    if (!test::GameFolder::LoadDemo(game, loading, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    QtDialogs dialogs;
    MainDialog window(game, dialogs);
    window.show();
    window.ShowPage(MainDialog::kDataManagementPage);
    auto* page = static_cast<DataManagementPage*>(window.CurrentPage());
    const auto& group = page->GroupAt(DataCategory::Kind::MapLayout);
    const std::vector<uint8_t> before = game.image.bytes;
    // Answers each box as a user would: a click on its OK button.
    int boxes = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QAbstractButton* ok = box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
        if (ok != nullptr && box->isVisible()) {
            ++boxes;
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    });
    answer.start(1);
    QTest::mouseClick(group.join, Qt::LeftButton);
    answer.stop();
    const std::vector<uint8_t> after = game.image.bytes;
    ASSERT_NE(after, before);
    EXPECT_GT(boxes, 10) << "the demo's layouts make many joins, one box each";
    EXPECT_EQ(window.History()->UndoText().toStdString(), "Undo Join identical data");

    QTest::keyClick(window.CurrentPage(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_FALSE(game.image.journal.CanUndo());
    QTest::keyClick(window.CurrentPage(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(game.image.bytes, after);
}

// Revert asks nothing and reads the file again, but the image it replaced is
// one undo step away, and the title's mark follows.
TEST_F(EditHistoryUiTest, RevertIsAStepThatUndoBringsTheEditsBack) {
    auto* page = Show<MapAllocationPage>(MainDialog::kMapAllocationPage);
    page->AllocationList()->setCurrentRow(0);
    QTest::mouseClick(page->InsertButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    const std::vector<uint8_t> edited = game.image.bytes;
    const std::vector<uint8_t> onDisk = *CommonTools::ReadWholeFile(game.image.path);
    ASSERT_NE(edited, onDisk);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));

    window->OnRevert();
    EXPECT_EQ(game.image.bytes, onDisk);
    EXPECT_FALSE(window->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(History().UndoText().toStdString(),
              std::string("Undo ") + RomFileCommands::kRevertStepName);

    Undo();
    EXPECT_EQ(game.image.bytes, edited);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));
    Redo();
    EXPECT_EQ(game.image.bytes, onDisk);
    EXPECT_FALSE(window->windowTitle().endsWith(QStringLiteral(" *")));
    // And the insert before it is still there to undo.
    Undo();
    Undo();
    EXPECT_NE(game.image.bytes, edited);
}

// The Map layout page asks its shared-size question when it shows Room 0x6E
// (which shares Room 0x48's layout, with other sizes). Showing the image an
// undo or a redo made does not ask it, so nothing is written outside the
// step taken back; after Revert a Yes belongs to the Revert's step.
TEST_F(EditHistoryUiTest, TheSharedSizeQuestionIsNotAskedByUndoAndJoinsRevertsStep) {
    ChooseRoom(MapLayoutEditor::kSharingRoom);
    const std::string question = MapLayoutEditor::kSharedSizeQuestion;
    dialogs.ExpectMessage(question, BoxAnswer::No);
    // The tab chosen as a user does, so that Revert shows this page again.
    QTabBar* bar = window->Tabs()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(MainDialog::kMapLayoutPage).center());
    auto* page = qobject_cast<MapLayoutPage*>(window->CurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(dialogs.AllExpectationsMet()) << "the demo's Room 0x6E asks";
    const std::vector<uint8_t> before = game.image.bytes;
    QTest::mouseClick(page->HeightPlus(), Qt::LeftButton);
    const std::vector<uint8_t> after = game.image.bytes;
    ASSERT_NE(after, before);
    const size_t boxes = dialogs.messages.size();
    Undo();
    EXPECT_EQ(game.image.bytes, before);
    Redo();
    EXPECT_EQ(game.image.bytes, after);
    EXPECT_EQ(dialogs.messages.size(), boxes);

    // Revert shows the page again, which asks; Yes writes the sizes in the
    // same step, and one undo takes both back.
    dialogs.ExpectMessage(question, BoxAnswer::Yes);
    window->OnRevert();
    EXPECT_TRUE(dialogs.AllExpectationsMet());
    const size_t steps = game.image.journal.UndoCount();
    Undo();
    EXPECT_EQ(game.image.bytes, after);
    EXPECT_EQ(game.image.journal.UndoCount(), steps);
}

TEST_F(EditHistoryUiTest, AMusicChangeOnTheMiscellaneousPageUndoes) {
    auto* page = Show<MiscellaneousPage>(MainDialog::kMiscellaneousPage);
    QComboBox* music = page->MusicList();
    ASSERT_GT(music->count(), 1);
    const int shown = music->currentIndex();
    const std::vector<uint8_t> before = game.image.bytes;
    music->setFocus();
    QTest::keyClick(music, shown + 1 < music->count() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(game.image.bytes, before);
    Undo(music);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(music->currentIndex(), shown);
}

// A turn of the mouse wheel over a list writes as a key does, with no press
// before it: it is a step of its own, not a part of the key's step.
TEST_F(EditHistoryUiTest, AWheelTurnOnTheMusicListIsAStepOfItsOwn) {
    auto* page = Show<MiscellaneousPage>(MainDialog::kMiscellaneousPage);
    QComboBox* music = page->MusicList();
    ASSERT_GT(music->count(), 2);
    const int shown = music->currentIndex();
    const bool down = shown + 2 < music->count();
    const std::vector<uint8_t> before = game.image.bytes;
    music->setFocus();
    QTest::keyClick(music, down ? Qt::Key_Down : Qt::Key_Up);
    const std::vector<uint8_t> afterKey = game.image.bytes;
    ASSERT_NE(afterKey, before);
    // Turning down (a negative angle) selects the next entry.
    const QPoint centre = music->rect().center();
    QWheelEvent turn(QPointF(centre), QPointF(music->mapToGlobal(centre)), QPoint(),
                     QPoint(0, down ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(music, &turn);
    ASSERT_EQ(music->currentIndex(), shown + (down ? 2 : -2));
    ASSERT_NE(game.image.bytes, afterKey);
    const std::vector<uint8_t> afterTurn = game.image.bytes;

    Undo(music);
    EXPECT_EQ(game.image.bytes, afterKey);
    EXPECT_EQ(music->currentIndex(), shown + (down ? 1 : -1));
    Undo(music);
    EXPECT_EQ(game.image.bytes, before);
    Redo(music);
    Redo(music);
    EXPECT_EQ(game.image.bytes, afterTurn);
}

#endif

}  // namespace
}  // namespace fenmap
