/*
 * Works the main map editor dialog with mouse and key events, then compares the pixels on screen
 * with the pictures the editor holds and reads the results back from the game data. A test first
 * has its game filled by SetUp and then calls Open, so it can still look at or change the game in
 * between. One fixture uses a small built world with known bytes, the other the demo game, which
 * is compiled in only with FENMAP_DEMO_DIR. While the dialog exists it uses the game's pattern
 * memory for the map, and the room's patterns have to be back afterwards.
 */
#include "support/qt/LabelPixels.h"
#include "world/MainMapEditorDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "app/MainDialog.h"
#include "core/SpinArrows.h"
#include "core/ValueEdit.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "tests/app/AppUiTestTools.h"
#include "world/WorldTestGame.h"

namespace fenmap {
namespace {

using test::Pixels;
using test::Shown;

// Middle of a map cell in display pixels, in either direction. A cell is 18 pixels wide and high,
// so cell 5 gives 99, well away from its borders.
constexpr int32_t Display(int32_t cell) {
    return 18 * cell + 9;
}

// Holds what both kinds of world share. It leaves SetUp to the derived fixtures, which fill the
// game.
class MainMapEditorDialogUiTest : public ::testing::Test {
  protected:
    // Destroys the dialog while the game, scripted dialogs and fonts it was built with still
    // exist.
    void TearDown() override { dialog.reset(); }

    void Open() {
        // The fonts must be made before the dialog is built, since its buttons take their font
        // from them.
        fonts.Make();
        dialog = std::make_unique<MainMapEditorDialog>(game, dialogs, fonts);
        dialog->show();
    }
    MainMapEditor& Editor() { return dialog->Editor(); }
    // Each call looks at the game afresh, so a test reads the tiles as they are now and not as
    // they were before an edit.
    WorldMap Map() { return WorldMap(game); }

    // Turns a pixel of the map display into dialog coordinates, as the events go to the dialog.
    // This holds only while nothing is scrolled; the small screen test clicks the display widget
    // instead.
    QPoint OnMap(int32_t px, int32_t py) const {
        return dialog->MapDisplay()->pos() + QPoint(px, py);
    }
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(dialog.get(), button, Qt::NoModifier, point);
    }
    // A drag needs moves with a button held down. Qt expects that button among the held buttons,
    // while the button that caused the event stays NoButton for a move.
    void Move(QPoint point, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(dialog->mapToGlobal(point)),
                         Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &move);
    }
    // A click on the mode's round button.
    void ChooseMode(int mode) {
        // Aims 8 pixels in from the left at half height, at the round mark. The middle of a wide
        // button may lie beyond its caption, where a click does nothing.
        QRadioButton* button = dialog->ModeButton(mode);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    }
    // A slider moved by the user to position.
    static void Slide(QSlider* slider, int position) {
        slider->setSliderPosition(position);
        // Setting the position has no effect in Qt if the slider is already there; the explicit
        // action reaches the dialog even then.
        slider->triggerAction(QAbstractSlider::SliderMove);
    }
    // Shows that the dialog has redrawn the map since the last edit. It does not judge the picture
    // itself, because both sides come from the editor.
    void ExpectMapShown() {
        EXPECT_EQ(Shown(dialog->MapDisplay()), Pixels(Editor().MapPicture().image.surface));
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    std::unique_ptr<MainMapEditorDialog> dialog;
};

class SmallWorldTest : public MainMapEditorDialogUiTest {
  protected:
    void SetUp() override { test::BuildWorld(game); }
};

TEST_F(SmallWorldTest, ShowsTheModesChoosersAndMapWithOnlyTheModesControlsEnabled) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), " Main Map Editor");
    const char* const captions[] = {
        "8x8 tile:", "16x16 tile preset:",
        "Palette (Left button = Next palette, Right button = Previous palette).",
        "Area (location and path)", "Trucks"};
    // The captions are in the order of the mode numbers, so the array needs one entry for each
    // mode.
    for (int mode = 0; mode < MainMapEditor::kModeCount; ++mode) {
        EXPECT_EQ(dialog->ModeButton(mode)->text().toStdString(), captions[mode]);
    }
    EXPECT_TRUE(dialog->ModeButton(0)->isChecked());
    EXPECT_EQ(dialog->CloseButton()->text(), "Close");
    EXPECT_EQ(dialog->AddMovementButton()->font(), fonts.LargeFont);
    EXPECT_EQ(dialog->RemovePhaseButton()->font(), fonts.LargeFont);
    // 26 columns and 18 rows of 18 pixels each give 468 by 324.
    EXPECT_EQ(dialog->MapDisplay()->size(), QSize(468, 324));
    ExpectMapShown();
    EXPECT_EQ(Shown(dialog->TileChooser()), Pixels(Editor().TileChooserPicture().image.surface));
    EXPECT_EQ(Shown(dialog->PresetChooser()),
              Pixels(Editor().PresetChooserPicture().image.surface));
    EXPECT_FALSE(dialog->AreaGroup()->isEnabled());
    EXPECT_FALSE(dialog->TruckGroup()->isEnabled());
    bool hint = false;
    // The label is looked for by its text among all labels of the dialog.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        hint |= label->text() == "Hint: Click on Map display to set area's location.";
    }
    EXPECT_TRUE(hint);

    // Area and truck controls take turns: choosing one mode has to disable the other mode's group.
    ChooseMode(MainMapEditor::kModeArea);
    EXPECT_TRUE(dialog->AreaGroup()->isEnabled());
    EXPECT_FALSE(dialog->TruckGroup()->isEnabled());
    ExpectMapShown();
    ChooseMode(MainMapEditor::kModeTrucks);
    EXPECT_FALSE(dialog->AreaGroup()->isEnabled());
    EXPECT_TRUE(dialog->TruckGroup()->isEnabled());
    ExpectMapShown();
}

TEST_F(SmallWorldTest, AChooserClickFromAreaModeSwitchesToTileModeAndRedrawsWithoutTheOverlay) {
    Open();
    ChooseMode(MainMapEditor::kModeArea);
    // Kept so that the later comparison proves a redraw took place, and not merely that screen and
    // editor agree.
    const std::vector<uint32_t> withOverlay = Shown(dialog->MapDisplay());
    Click(dialog->TileChooser()->pos() + QPoint(5, 5));
    EXPECT_TRUE(dialog->ModeButton(0)->isChecked());
    EXPECT_FALSE(dialog->AreaGroup()->isEnabled());
    EXPECT_NE(Shown(dialog->MapDisplay()), withOverlay);
    ExpectMapShown();
    // An x of 30 falls into the second preset, so the click both switches the mode and selects
    // index 1.
    Click(dialog->PresetChooser()->pos() + QPoint(30, 5));
    EXPECT_TRUE(dialog->ModeButton(1)->isChecked());
    EXPECT_EQ(Editor().PresetPicker().SelectedIndex(), 1);
}

TEST_F(SmallWorldTest, PaintingPickingAndPaletteDragsWithTheMouse) {
    Open();
    // Right-click pick of a tile of 128 or more, then paint it by dragging.
    Map().SetTile(5, 5, 0x9A);
    // The right button picks the tile under the mouse and the left one paints it. 0x9A is 154,
    // which would turn negative if it passed through a signed byte.
    Click(OnMap(Display(5), Display(5)), Qt::RightButton);
    EXPECT_EQ(Editor().TilePicker().SelectedIndex(), 0x9A);
    // The press paints the first cell and the move with the button held paints the second.
    QTest::mousePress(dialog.get(), Qt::LeftButton, Qt::NoModifier, OnMap(Display(0), Display(0)));
    Move(OnMap(Display(1), Display(0)), Qt::LeftButton);
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, Qt::NoModifier,
                        OnMap(Display(1), Display(0)));
    EXPECT_EQ(Map().Tile(0, 0), 0x9A);
    EXPECT_EQ(Map().Tile(1, 0), 0x9A);
    ExpectMapShown();

    // A palette drag over cells (1, 1), (2, 2) and (3, 3) crosses two quadrants.
    ChooseMode(MainMapEditor::kModePalette);
    QTest::mousePress(dialog.get(), Qt::LeftButton, Qt::NoModifier, OnMap(Display(1), Display(1)));
    Move(OnMap(Display(2), Display(2)), Qt::LeftButton);
    Move(OnMap(Display(3), Display(3)), Qt::LeftButton);
    Move(OnMap(Display(4), Display(4)), Qt::LeftButton);
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, Qt::NoModifier,
                        OnMap(Display(4), Display(4)));
    // With three cells in two quadrants, one quadrant is touched twice, yet both fields read 1. A
    // quadrant steps once per drag; stepping per cell would give 2 in one of them.
    EXPECT_EQ(Map().PaletteField(1, 1), 1u);
    EXPECT_EQ(Map().PaletteField(3, 3), 1u);
    // The right button steps back, from 1 to 0.
    Click(OnMap(Display(1), Display(1)), Qt::RightButton);
    EXPECT_EQ(Map().PaletteField(1, 1), 0u);
    ExpectMapShown();
}

// On a 1024 x 600 screen the dialog scrolls; every control can be reached,
// and a click on the scrolled map display paints the cell under it.
TEST_F(SmallWorldTest, FitsASmallScreenAndEveryControlIsReachable) {
    Open();
    // The test screen is large: nothing was changed.
    EXPECT_EQ(dialog->findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(dialog->Client()->parentWidget(), dialog.get());
    // The rest of the test means something only if the dialog is too tall for the small screen.
    ASSERT_GT(dialog->height(), 600);
    // Every control sits on the client that scrolls.
    int controls = 0;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        controls += widget->isVisibleTo(dialog.get()) && test::IsControl(widget) ? 1 : 0;
    }
    // Makes sure that the search found the controls, since the same number is expected again once
    // the dialog scrolls.
    ASSERT_GT(controls, 40);

    const QRect small(0, 0, 1024, 600);
    QScrollArea* area = WindowTools::FitToArea(dialog.get(), dialog->Client(), small);
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    EXPECT_LE(dialog->width(), small.width());
    EXPECT_LT(dialog->height(), small.height());
    EXPECT_EQ(dialog->pos(), small.topLeft());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The scroll area's own parts must not change the count, so it has to equal the one taken
    // before.
    EXPECT_EQ(test::CheckEveryControlReachable(area, dialog->Client()), controls);

    // Bringing the Close button into view scrolls the client down, and the next check confirms
    // that the map has really moved.
    area->ensureWidgetVisible(dialog->CloseButton(), 0, 0);
    ASSERT_GT(area->verticalScrollBar()->value(), 0);
    Map().SetTile(2, 3, 0x9A);
    // Sent to the display itself with its own coordinates, because its place in the dialog has
    // changed with the scrolling.
    QTest::mouseClick(dialog->MapDisplay(), Qt::RightButton, {}, QPoint(Display(2), Display(3)));
    EXPECT_EQ(Editor().TilePicker().SelectedIndex(), 0x9A);
    QTest::mouseClick(dialog->MapDisplay(), Qt::LeftButton, {}, QPoint(Display(6), Display(4)));
    EXPECT_EQ(Map().Tile(6, 4), 0x9A);
    // The cells above and to the right of the painted one must still match; if the paint had
    // landed on just one of them, they would differ.
    EXPECT_EQ(Map().Tile(6, 3), Map().Tile(7, 4));
    ExpectMapShown();
    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(SmallWorldTest, PresetsPaintedAtTheLastColumnAndRowKeepOnlyTheHalfThatFits) {
    Open();
    // Preset 2 (tiles 8, 9, 10, 11) from the chooser's third cell.
    const CellGridPicker& presets = Editor().PresetPicker();
    // Four pixels in from the slot's corner is inside the third preset and clear of its border.
    Click(dialog->PresetChooser()->pos() + QPoint(presets.SlotLeft(2) + 4, presets.SlotTop(0) + 4));
    ASSERT_TRUE(dialog->ModeButton(MainMapEditor::kModePreset)->isChecked());
    // The cells a right half would wrap into, and the bytes after the map.
    Map().SetTile(0, 5, 0x33);
    Map().SetTile(0, 6, 0x33);
    // The map takes 26 * 18 = 468 bytes, so a row 18 would begin exactly here.
    const uint32_t pastMap = game.module.ptrMapTileMap + 26 * 18;
    // The right half would be column 26. In rows of 26 bytes that is column 0 of the next row, so
    // cells (0, 5) and (0, 6) would be overwritten.
    Click(OnMap(Display(25), Display(4)));
    EXPECT_EQ(Map().Tile(25, 4), 8);
    // A preset lists its tiles column by column: 8 above 9 on the left, 10 above 11 on the right.
    EXPECT_EQ(Map().Tile(25, 5), 9);
    EXPECT_EQ(Map().Tile(0, 5), 0x33);
    EXPECT_EQ(Map().Tile(0, 6), 0x33);
    // In the last row only the upper tiles 8 and 10 fit. The lower ones would land 3 and 4 bytes
    // past the map, within the 32 bytes checked below.
    Click(OnMap(Display(3), Display(17)));
    EXPECT_EQ(Map().Tile(3, 17), 8);
    EXPECT_EQ(Map().Tile(4, 17), 10);
    for (uint32_t k = 0; k < 32; ++k) {
        EXPECT_EQ(game.image.ReadRomByte(pastMap + k), 0) << k;
    }
    ExpectMapShown();
}

TEST_F(SmallWorldTest, AreaControlsEditTheSelectedAreasMovements) {
    Open();
    ChooseMode(MainMapEditor::kModeArea);
    EXPECT_EQ(dialog->AreaSlider()->maximum(), 3);
    Slide(dialog->AreaSlider(), 3);
    EXPECT_EQ(dialog->AreaEdit()->text(), "3");
    EXPECT_FALSE(dialog->MovementSlider()->isEnabled());
    Slide(dialog->AreaSlider(), 1);
    EXPECT_TRUE(dialog->MovementSlider()->isEnabled());
    Slide(dialog->MovementSlider(), 1);
    // Movement 1 of area 1 is stored as 0x56, 0x78, and each of the four fields shows one
    // hexadecimal digit of it.
    EXPECT_EQ(dialog->ChopperEdit()->text(), "5");
    EXPECT_EQ(dialog->PreviewEdit()->text(), "6");
    EXPECT_EQ(dialog->FirstDigitEdit()->text(), "7");
    EXPECT_EQ(dialog->SecondDigitEdit()->text(), "8");
    EXPECT_EQ(dialog->ChopperSpin()->Position(), 5);

    // Movement 1 lies at offsets 4 and 5 of the record, after two header bytes and the two bytes
    // of movement 0.
    PointerArrayHandler& handler = game.module.pahMapAreaMovement;
    // Typing and the spin arrows write the nibbles of byte A and B.
    dialog->ChopperEdit()->setText("c");
    EXPECT_EQ(handler.DataByte(game.image, 4), 0xC6);
    // This arrow counts up: the low digit goes from 6 to 7 and the high digit typed before stays.
    QTest::mouseClick(dialog->PreviewSpin(), Qt::LeftButton, Qt::NoModifier,
                      dialog->PreviewSpin()->ArrowRect(1).center());
    EXPECT_EQ(handler.DataByte(game.image, 4), 0xC7);
    EXPECT_EQ(dialog->PreviewEdit()->text(), "7");
    dialog->SecondDigitEdit()->setText("2");
    EXPECT_EQ(handler.DataByte(game.image, 5), 0x72);

    QTest::mouseClick(dialog->AddMovementButton(), Qt::LeftButton);
    // The size byte grows from 4 to 6 for three movements, and the slider goes back to movement 0.
    EXPECT_EQ(handler.DataByte(game.image, 0), 6);
    EXPECT_EQ(dialog->MovementSlider()->maximum(), 2);
    EXPECT_EQ(dialog->MovementSlider()->value(), 0);
    QTest::mouseClick(dialog->RemoveMovementButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->RemoveMovementButton(), Qt::LeftButton);
    EXPECT_EQ(handler.DataByte(game.image, 0), 2);
    // With one movement left there is nothing to choose from, so the slider is switched off.
    EXPECT_FALSE(dialog->MovementSlider()->isEnabled());

    handler.SetFreeSpace(0);
    // The expected message is announced before the click that brings it up. The size byte must
    // then still be 2, as a refused add writes nothing.
    dialogs.ExpectMessage("not enough free space. (remove movements from other areas.)");
    QTest::mouseClick(dialog->AddMovementButton(), Qt::LeftButton);
    EXPECT_EQ(handler.DataByte(game.image, 0), 2);

    // A click on the map places the selected Area.
    Click(OnMap(0, 0));
    // Even the top left pixel gives 24 in both directions, so a stored position is not simply a
    // display pixel.
    EXPECT_EQ(Map().AreaPosition(1).x, 24);
    EXPECT_EQ(Map().AreaPosition(1).y, 24);
    ExpectMapShown();
}

TEST_F(SmallWorldTest, TruckControlsFollowTheSelectedTruckAndPhase) {
    Open();
    ChooseMode(MainMapEditor::kModeTrucks);
    EXPECT_EQ(dialog->TruckSlider()->maximum(), 2);
    EXPECT_EQ(dialog->PhaseSlider()->maximum(), 1);
    // Truck 0's first phase goes east: the right button (radio 4).
    EXPECT_TRUE(dialog->DirectionButton(4)->isChecked());
    for (int radio = 0; radio < 8; ++radio) {
        EXPECT_FALSE(dialog->DirectionButton(radio)->icon().isNull()) << radio;
    }
    Slide(dialog->PhaseSlider(), 1);
    EXPECT_TRUE(dialog->DirectionButton(6)->isChecked());
    Slide(dialog->TruckSlider(), 1);  // the same pattern set
    // Truck 1 uses the same pattern set, so the chosen phase still exists and is kept.
    EXPECT_EQ(dialog->PhaseSlider()->value(), 1);
    EXPECT_EQ(dialog->StartAreaEdit()->text(), "1");
    Slide(dialog->TruckSlider(), 2);  // pattern set 2
    // Another set may have a different number of phases, so the selection starts again at 0.
    EXPECT_EQ(dialog->PhaseSlider()->value(), 0);
    EXPECT_EQ(dialog->PatternSetEdit()->text(), "2");
    EXPECT_EQ(dialog->PhaseSlider()->maximum(), 2);

    // "+" on the last phase, then "-" on the new last one.
    Slide(dialog->PhaseSlider(), 2);
    QTest::mouseClick(dialog->AddPhaseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->PhaseSlider()->maximum(), 3);
    // Bit 0x80 marks the last phase of a set. The former last phase gives it up and the added one,
    // with the same direction 6, takes it over.
    EXPECT_EQ(Editor().Trucks().Phase(2, 2), 0x06);
    EXPECT_EQ(Editor().Trucks().Phase(2, 3), 0x86);
    Slide(dialog->PhaseSlider(), 3);
    QTest::mouseClick(dialog->RemovePhaseButton(), Qt::LeftButton);
    // The selected phase 3 is gone, so the selection falls back to the new last phase, which gets
    // the end mark back.
    EXPECT_EQ(dialog->PhaseSlider()->value(), 2);
    EXPECT_EQ(Editor().Trucks().Phase(2, 2), 0x86);

    // A direction button, the start and pattern set sliders.
    QTest::mouseClick(dialog->DirectionButton(0), Qt::LeftButton);
    // Button 0 stands for direction 5. Only the direction changes, and the end mark 0x80 has to
    // survive.
    EXPECT_EQ(Editor().Trucks().Phase(2, 2), 0x85);
    Slide(dialog->StartAreaSlider(), 3);
    // The high digit is the pattern set and the low digit the start area, so set 2 with area 3 is
    // 0x23. Choosing set 0 then clears only the high digit.
    EXPECT_EQ(Editor().Trucks().StartByte(2), 0x23);
    Slide(dialog->PatternSetSlider(), 0);
    EXPECT_EQ(Editor().Trucks().StartByte(2), 0x03);
    ExpectMapShown();

    // A direction above 7 leaves every button unchecked.
    Editor().Trucks().SetDirection(0, 0x0B);
    // The direction was changed behind the dialog's back. Moving to phase 1 and back makes it read
    // phase 0 again.
    Slide(dialog->PhaseSlider(), 1);
    Slide(dialog->PhaseSlider(), 0);
    for (int radio = 0; radio < 8; ++radio) {
        EXPECT_FALSE(dialog->DirectionButton(radio)->isChecked()) << radio;
    }

    Editor().Trucks().Handler().FreeSpace = 0;
    // Announced before the click, because the message comes up while the click is being handled.
    dialogs.ExpectMessage(
        "not enough free space. (remove one or more movement phase from other truck patterns.)");
    QTest::mouseClick(dialog->AddPhaseButton(), Qt::LeftButton);
}

#ifdef FENMAP_DEMO_DIR
class DemoWorldTest : public MainMapEditorDialogUiTest {
  protected:
    // Skipping here also skips the test body, so no test runs on an empty game.
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
    }
};

TEST_F(DemoWorldTest, EveryModeShowsTheDemoMapAndItsOverlays) {
    // A copy of the patterns from before the dialog opens, to be compared once it is gone.
    const auto room = game.PatternMemory;
    Open();
    EXPECT_NE(game.PatternMemory, room);
    // The area slider goes up to the number of areas itself, one position more than there are
    // areas, while the truck slider ends at the last truck's index.
    EXPECT_EQ(dialog->AreaSlider()->maximum(), static_cast<int>(game.module.areas));
    EXPECT_EQ(dialog->TruckSlider()->maximum(), static_cast<int>(game.module.numOfMapTrucks) - 1);
    std::vector<std::vector<uint32_t>> pictures;
    for (int mode = 0; mode < MainMapEditor::kModeCount; ++mode) {
        ChooseMode(mode);
        ExpectMapShown();
        pictures.push_back(Shown(dialog->MapDisplay()));
    }
    // The map modes show the map alone; Area and Trucks mode add overlays.
    EXPECT_EQ(pictures[0], pictures[2]);
    EXPECT_NE(pictures[3], pictures[0]);
    EXPECT_NE(pictures[4], pictures[0]);
    EXPECT_NE(pictures[4], pictures[3]);
    // The selected truck's route is on the 1:1 map in red or blue.
    uint32_t routePixels = 0;
    // This is the unscaled map, so the colours are looked for before any enlarging for the
    // display.
    const PixelSurface& map = Editor().MapSurface();
    for (int32_t i = 0; i < map.width * map.height; ++i) {
        routePixels += map.pixels[i] == WorldMapRenderer::kRouteColour ||
                       map.pixels[i] == WorldMapRenderer::kSelectedPhaseColour;
    }
    EXPECT_GT(routePixels, 16u);
    // The patterns come back when the dialog is destroyed, so the comparison has to wait until
    // after this.
    dialog.reset();
    EXPECT_EQ(game.PatternMemory, room);
}

TEST_F(DemoWorldTest, TheMainWindowRunsTheEditorAndTheRoomsGraphicsAreBackAfterClose) {
    game.currentRoom = 3;
    // Loads room 3 before the copy is taken, so that there are real room graphics to restore.
    game.SelectRoom();
    const auto room = game.PatternMemory;
    MainDialog window(game, dialogs);
    window.show();
    // The first run opens the editor from the menu and the second from the button. The second also
    // shows that the first left the game fit for another run.
    for (int run = 0; run < 2; ++run) {
        bool shown = false;
        // Has to be set up anew before each run, as opening the modal editor returns only after
        // this callback has closed it.
        test::WhenShown<MainMapEditorDialog>([&](MainMapEditorDialog& editor) {
            shown = true;
            EXPECT_NE(game.PatternMemory, room);
            QTest::mouseClick(editor.CloseButton(), Qt::LeftButton);
        });
        if (run == 0) {
            QAction* action = test::FindMenuItem(window.MenuBar(), "&Tools", "Main &Map Editor");
            ASSERT_NE(action, nullptr);
            action->trigger();
        } else {
            window.MainMapEditorButton()->click();
        }
        EXPECT_TRUE(shown);
        EXPECT_EQ(game.PatternMemory, room);
        // Besides the patterns, the selection in this pointer array has to be back on room 3.
        EXPECT_EQ(game.module.pahTileLoadType2.current, 3u);
    }
}
TEST_F(DemoWorldTest, UndoInTheEditorTakesBackAPaintedTileAndAnAddedMovement) {
    MainDialog window(game, dialogs);
    window.show();
    const uint8_t before = Map().Tile(3, 3);
    // Opening an editor works out the free space. The probe gets that number in advance and is
    // gone again before the main window opens its own editor.
    const int32_t freeSpace = [&] {
        MainMapEditor probe(game);
        probe.Open();
        return game.module.pahMapAreaMovement.FreeSpace;
    }();
    test::WhenShown<MainMapEditorDialog>([&](MainMapEditorDialog& editor) {
        // Chooses a tile that differs from the one on the map; painting the same tile would leave
        // nothing to undo.
        editor.Editor().TilePicker().SelectIndex(before == 7 ? 8 : 7);
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier,
                          editor.MapDisplay()->pos() + QPoint(Display(3), Display(3)));
        EXPECT_NE(Map().Tile(3, 3), before);
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Map().Tile(3, 3), before);
        EXPECT_EQ(Shown(editor.MapDisplay()), Pixels(editor.Editor().MapPicture().image.surface));

        QRadioButton* area = editor.ModeButton(MainMapEditor::kModeArea);
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(8, area->height() / 2));
        QTest::mouseClick(editor.AddMovementButton(), Qt::LeftButton);
        // A movement takes two bytes, so one click on the button costs exactly that much free
        // space.
        EXPECT_EQ(game.module.pahMapAreaMovement.FreeSpace, freeSpace - 2);
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        // Free space is held by the handler and not in the image, so undoing the bytes alone would
        // leave it two too low.
        EXPECT_EQ(game.module.pahMapAreaMovement.FreeSpace, freeSpace);
        // The slider has to follow the undone record; left one too high, it could select a
        // movement that no longer exists.
        EXPECT_EQ(editor.MovementSlider()->maximum(),
                  static_cast<int>(editor.Editor().Movements().MovementCount()) - 1);
        QTest::mouseClick(editor.CloseButton(), Qt::LeftButton);
    });
    window.MainMapEditorButton()->click();
    // Both edits were undone, so the image must count as unchanged again after the editor has
    // closed.
    EXPECT_FALSE(game.image.IsModified());
}
#endif

}  // namespace
}  // namespace fenmap
