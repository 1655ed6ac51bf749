/*
 * Drives a map editing page with synthetic mouse, slider and Shift events and checks both its
 * widgets' texts and pixels and the editor state behind them. Apart from the demo tests, each test
 * builds a small Room into the game before it calls Open, because the page reads the Room while
 * opening. Clicks name map tiles, and the view size passed with them must match the Room: 320 x
 * 320 for the edit Room, 320 x 240 for the one-row Room. Edits stay in the editor until a
 * conversion writes them to the image. The demo tests are built only if FENMAP_DEMO_DIR is
 * defined.
 */
#include "rooms/MapEditingPage.h"
#include "support/qt/LabelPixels.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "core/RomFileCommands.h"
#include "rooms/MapEditTestGame.h"
#include "rooms/MapEditingPageTestFixture.h"
#include "rooms/MapLayout.h"
#include "rooms/RoomPictureCaches.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

using test::Pixels;
using test::Shown;

using test::DisplayOf;
using test::MapEditingPageUiTest;
using test::ScreenAt;

// Every test that leaves a page with unconverted edits scripts this question, so the text has to
// match the page's own exactly.
constexpr const char* kConfirm = "Convert and Write 16x16 Map Data to ROM first?";

TEST_F(MapEditingPageUiTest, ModeButtonsSetTheThreeTextsAndShowOnlyTheirChooser) {
    test::BuildEditRoom(game);
    Open();
    EXPECT_TRUE(page->ModeButton(0)->isChecked());
    EXPECT_EQ(page->ModeButton(0)->text(), "Tile (combined)");
    EXPECT_EQ(page->ModeButton(1)->text(), "Tile (gfx only)");
    EXPECT_EQ(page->ModeButton(2)->text(), "Palette");
    EXPECT_EQ(page->ModeButton(3)->text(), "Physics");
    const QPoint anchor = page->ChooserLabel(MapEditor::kTileChooser)->pos();
    // The page opens in mode 0, so starting with 2 makes each click a real change. Ending with 0
    // leaves that mode's texts in place for the literal comparisons after the loop.
    for (int mode : {2, 3, 1, 0}) {
        ChooseMode(mode);
        EXPECT_EQ(Editor().Mode(), mode);
        const MapEditor::ModeTexts texts = MapEditor::TextsOf(mode);
        EXPECT_EQ(page->ChooserStatus()->text().toStdString(), texts.chooser);
        EXPECT_EQ(page->ModifyStatus()->text().toStdString(), texts.modify);
        EXPECT_EQ(page->CopyStatus()->text().toStdString(), texts.copy);
        for (int k = 0; k < MapEditor::kChooserCount; ++k) {
            const auto chooser = static_cast<MapEditor::Chooser>(k);
            const QLabel* label = page->ChooserLabel(chooser);
            const bool own = chooser == MapEditor::ChooserOf(mode);
            EXPECT_EQ(label->pixmap().isNull(), !own) << mode << " " << k;
            // The chooser labels all lie at one position, so a picture left on another chooser
            // would cover or show behind the right one.
            EXPECT_EQ(label->pos(), anchor);
            if (own) {
                EXPECT_EQ(Shown(label), Pixels(Editor().ChooserPicture(chooser).image.surface));
                EXPECT_EQ(label->size(),
                          QSize(Editor().ChooserPicture(chooser).image.surface.width,
                                Editor().ChooserPicture(chooser).image.surface.height));
            }
        }
    }
    EXPECT_EQ(page->ChooserStatus()->text(),
              "Left button : Select Tile with associated Palette and Physics.");
    EXPECT_EQ(page->CopyStatus()->text(), "Right button : Copy Tile.");
    EXPECT_EQ(page->ConvertButton()->text(), "Convert and Write Map to ROM");
    EXPECT_EQ(page->HeroCheck()->text(), "Show Hero at mouse-pointer when Shift is pressed");
    // Only Room 2 points at the same Tile32 set as Room 0; Rooms 1 and 3 point 0x400 further on.
    ASSERT_EQ(page->SharingList()->count(), 1);
    EXPECT_EQ(page->SharingList()->item(0)->text(), "Room 2");
    EXPECT_EQ(page->MapDisplay()->size(), QSize(448, 420));
    EXPECT_EQ(page->Tile32Display()->size(), QSize(280, 140));
}

TEST_F(MapEditingPageUiTest, TileChooserClickTakesTheFirstSeenPaletteAndPhysicsAndDragPaintsThem) {
    test::BuildEditRoom(game);
    Open();
    // Group 2 is first seen with palette 2 and physics 3.
    Click(OnTileChooser(2));
    // A group is four consecutive tile values, so group 2 begins with tile 0x08, which the mixed
    // block holds as {0x08, 2, 3}.
    EXPECT_EQ(Editor().Picker(MapEditor::kTileChooser).SelectedIndex(), 2);
    EXPECT_EQ(Editor().SelectedPalette(), 2);
    EXPECT_EQ(Editor().SelectedPhysics(), 3);
    EXPECT_EQ(Shown(page->ChooserLabel(MapEditor::kTileChooser)),
              Pixels(Editor().ChooserPicture(MapEditor::kTileChooser).image.surface));

    // Press on screen 1 and drag over two more tiles.
    const QPoint first = OnMapTile(320, 320, 0, 1, 4, 0);
    QTest::mousePress(page.get(), Qt::LeftButton, Qt::NoModifier, first);
    Move(OnMapTile(320, 320, 0, 1, 4, 1), Qt::LeftButton);
    Move(OnMapTile(320, 320, 0, 1, 4, 2), Qt::LeftButton);
    QTest::mouseRelease(page.get(), Qt::LeftButton, Qt::NoModifier,
                        OnMapTile(320, 320, 0, 1, 4, 2));
    // Without a button a move paints nothing.
    Move(OnMapTile(320, 320, 0, 1, 4, 3), Qt::NoButton);
    // Row 4 of screen 1 was block 2 throughout, {0x14, 2, 7}. The press paints column 0 and the
    // two moves paint columns 1 and 2.
    for (uint32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(Editor().View().Screen(1).At(4, x), (TSA{0x08, 2, 3})) << x;
    }
    // Column 3 keeps block 2's value, which shows that the move without a button left it alone.
    EXPECT_EQ(Editor().View().Screen(1).At(4, 3), (TSA{0x14, 2, 7}));
    EXPECT_TRUE(Editor().EditMark());
    EXPECT_EQ(page->StatusText()->text(), "");
    EXPECT_EQ(page->CountText()->text().toStdString(), Editor().CountText());
    EXPECT_EQ(Shown(page->MapDisplay()), Pixels(Editor().MapPicture().image.surface));
    EXPECT_EQ(Shown(page->Tile32Display()), Pixels(Editor().Tile32Picture().image.surface));
}

TEST_F(MapEditingPageUiTest, EachModePaintsOnlyItsPart) {
    struct Case {
        int mode;
        TSA expected;
    };
    // Tile (3, 1) of screen 2 holds tile 0x10, palette 0, physics 5; the
    // choosers are set to group 9, palette 2, physics 12, and group 9 was
    // picked (first-seen palette and physics 0).
    const Case cases[] = {
        {0, {0x24, 0, 0}}, {1, {0x24, 0, 5}}, {2, {0x10, 2, 5}}, {3, {0x10, 0, 12}}};
    // Mode 0 has to yield palette 0 and physics 0 although the other choosers stand at 2 and 12:
    // it paints what came with the tile group. Modes 1 to 3 each replace one part of {0x10, 0, 5}
    // and keep the other two.
    for (const Case& c : cases) {
        test::BuildEditRoom(game);
        Open();
        Click(OnTileChooser(9));
        ChooseMode(2);
        // Palette entries lie 69 pixels apart from y 6, so 6 + 2 * 69 + 30 falls inside entry 2.
        Click(page->ChooserLabel(MapEditor::kPaletteChooser)->pos() + QPoint(100, 6 + 2 * 69 + 30));
        ChooseMode(3);
        // The physics icons stand in two columns with rows 40 pixels apart, so the first column of
        // row 6 is 6 * 2 + 0 = 12.
        Click(page->ChooserLabel(MapEditor::kPhysicsChooser)->pos() +
              QPoint(2 + 20, 2 + 6 * 40 + 20));
        ASSERT_EQ(Editor().Picker(MapEditor::kPaletteChooser).SelectedIndex(), 2);
        ASSERT_EQ(Editor().Picker(MapEditor::kPhysicsChooser).SelectedIndex(), 12);
        ChooseMode(c.mode);
        Click(OnMapTile(320, 320, 1, 1, 3, 1));
        EXPECT_EQ(Editor().View().Screen(2).At(3, 1), c.expected) << c.mode;
        // The neighbour in the same block keeps its value: painting changes one tile, not the
        // whole 2 x 2 block.
        EXPECT_EQ(Editor().View().Screen(2).At(3, 0), (TSA{0x0C, 3, 4})) << c.mode;
        // Open creates the new page before it lets go of the old one, so the old page is destroyed
        // here, ahead of the rebuild for the next case.
        page.reset();
    }
}

TEST_F(MapEditingPageUiTest, RightClickCopyInModeZeroThenPaint) {
    test::BuildEditRoom(game);
    Open();
    // Screen 1's block 3: tile 4, palette 3, physics 9.
    Click(OnMapTile(320, 320, 0, 1, 2, 2), Qt::RightButton);
    // Tile 0x04 belongs to group 4 / 4 = 1.
    EXPECT_EQ(Editor().Picker(MapEditor::kTileChooser).SelectedIndex(), 1);
    EXPECT_EQ(Shown(page->ChooserLabel(MapEditor::kTileChooser)),
              Pixels(Editor().ChooserPicture(MapEditor::kTileChooser).image.surface));
    Click(OnMapTile(320, 320, 1, 1, 0, 0));
    // This tile already was 0x04 with palette 1 and physics 2, so only the 3 and 9 prove the copy.
    // They come from the clicked cell, not from the first place where group 1 appears.
    EXPECT_EQ(Editor().View().Screen(2).At(0, 0), (TSA{0x04, 3, 9}));
    // Copying while dragging with the right button follows the pointer.
    QTest::mousePress(page.get(), Qt::RightButton, Qt::NoModifier, OnMapTile(320, 320, 0, 0, 0, 1));
    // The top-right tile of screen 0's corner block is 0x08, hence group 2.
    EXPECT_EQ(Editor().Picker(MapEditor::kTileChooser).SelectedIndex(), 2);
    Move(OnMapTile(320, 320, 0, 1, 0, 0), Qt::RightButton);
    // Screen 1 starts with block 2, whose tile 0x14 is 20, hence group 20 / 4 = 5.
    EXPECT_EQ(Editor().Picker(MapEditor::kTileChooser).SelectedIndex(), 5);
    QTest::mouseRelease(page.get(), Qt::RightButton, Qt::NoModifier,
                        OnMapTile(320, 320, 0, 1, 0, 0));
}

TEST_F(MapEditingPageUiTest, ScreenZeroRefusesTheLeftButtonButNotTheRight) {
    test::BuildEditRoom(game);
    Open();
    // Group 30 would paint tile 120, which the Room does not use, so a paint that got through
    // could not go unnoticed.
    Click(OnTileChooser(30));
    Click(OnMapTile(320, 320, 0, 0, 0, 0));
    EXPECT_EQ(page->StatusText()->text(), "Restricted from editing Screen 0.");
    EXPECT_EQ(Editor().View().Screen(0).At(0, 0), (TSA{0x04, 1, 2}));
    EXPECT_FALSE(Editor().EditMark());
    Click(OnMapTile(320, 320, 0, 0, 0, 0), Qt::RightButton);
    // The successful copy also clears the refusal that the left click left in the status line.
    EXPECT_EQ(page->StatusText()->text(), "");
    EXPECT_EQ(Editor().Picker(MapEditor::kTileChooser).SelectedIndex(), 1);
}

TEST_F(MapEditingPageUiTest, ScrollBarsStepBySixteenBesideTheMap) {
    test::BuildEditRoom(game);
    Open();
    QScrollBar* bar = page->HorizontalBar();
    EXPECT_TRUE(bar->isEnabled());
    // Range 0 to 1024 with a page of 320: the thumb reaches 705.
    EXPECT_EQ(bar->maximum(), 705);
    // The same rule as for the width, with two screens of 240 lines: 480 - 320 + 1 = 161.
    EXPECT_EQ(page->VerticalBar()->maximum(), 480 - 320 + 1);
    EXPECT_EQ(page->VerticalBar()->geometry().topLeft(), OnMap(448, 0));
    EXPECT_EQ(page->VerticalBar()->height(), 420);
    EXPECT_EQ(bar->geometry().topLeft(), OnMap(0, 420));
    EXPECT_EQ(bar->width(), 448);

    // A thumb drag in three steps: press, move, release. Position 37 is no multiple of 16, so the
    // editor's offset drops to 2 * 16 = 32.
    bar->setSliderDown(true);
    bar->setSliderPosition(37);
    bar->setSliderDown(false);
    EXPECT_EQ(Editor().ScrollX(), 32);
    EXPECT_EQ(Shown(page->MapDisplay()), Pixels(Editor().MapPicture().image.surface));
    // A line step moves 16 further.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Editor().ScrollX(), 48);
    page->VerticalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step from the top ends at 160, which is 480 - 320 and so the last offset that still
    // fills the view.
    EXPECT_EQ(Editor().ScrollY(), 160);
    // Clicks land on the scrolled map: display x 303 is map x 264 now, tile
    // column 0 of screen 1, and display y 0 map y 160, tile row 10.
    Click(OnTileChooser(7));
    Click(OnMap(303, 0));
    // Group 7 paints its first tile, 7 * 4 = 28.
    EXPECT_EQ(Editor().View().Screen(1).At(10, 0).tile, 28);
}

TEST_F(MapEditingPageUiTest, OneScreenRoomMapsTheDisplayCornerToTheLastTile) {
    test::BuildOneScreenRoom(game);
    Open();
    // One screen fits the view completely, so the range is 256 - 256 + 1 = 1.
    EXPECT_EQ(page->HorizontalBar()->maximum(), 1);
    // Block 3 lies at tiles (14, 14) and (14, 15): tile 0x20, physics 6.
    ChooseMode(3);
    // The view is 256 x 240 here, so the last display pixel maps to 447 * 256 / 448 = 255 and 419
    // * 240 / 420 = 239, which is tile column 15 and row 14. A rounding error upwards would fall
    // outside the screen.
    Click(OnMap(447, 419), Qt::RightButton);
    EXPECT_EQ(Editor().Picker(MapEditor::kPhysicsChooser).SelectedIndex(), 6);
    ChooseMode(0);
    Click(OnMap(447, 419), Qt::RightButton);
    // Tile 0x20 is 32, hence group 32 / 4 = 8.
    EXPECT_EQ(Editor().Picker(MapEditor::kTileChooser).SelectedIndex(), 8);
    EXPECT_EQ(Editor().SelectedPalette(), 1);
    // The only screen is Screen 0.
    Click(OnMap(447, 419));
    EXPECT_EQ(page->StatusText()->text(), "Restricted from editing Screen 0.");
}

TEST_F(MapEditingPageUiTest, TheHundredAndFortySeventhBlockTurnsThePictureBlue) {
    test::BuildFullSetRoom(game);
    Open();
    EXPECT_EQ(page->CountText()->text(), "146");
    ChooseMode(1);
    Click(OnTileChooser(63));
    // The cell belongs to a block made of tile 0 alone. Changing one of its four tiles gives a
    // block the set does not have, while block 0 stays in use elsewhere, so 147 blocks are needed.
    Click(OnMapTile(320, 240, 0, 1, 0, 0));
    EXPECT_EQ(page->StatusText()->text(), "Tile32 LIMIT EXCEEDED!");
    // The count stays at the limit of 146; the excess shows only in the status line and the
    // picture.
    EXPECT_EQ(page->CountText()->text(), "146");
    bool anyBlue = false;
    for (uint32_t pixel : Shown(page->Tile32Display())) {
        // Every pixel has to be low in red and green, while one strongly blue pixel is enough to
        // rule out a black picture.
        ASSERT_LE((pixel >> 16) & 0xFF, 0x40u);
        ASSERT_LE((pixel >> 8) & 0xFF, 0x40u);
        anyBlue = anyBlue || (pixel & 0xFF) > 0x80;
    }
    EXPECT_TRUE(anyBlue);
    QTest::mouseClick(page->ConvertButton(), Qt::LeftButton);
    // The conversion goes through despite the exceeded limit and clears the mark.
    EXPECT_FALSE(Editor().EditMark());
    // The block that did not fit is written as block 0.
    EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(2))[18], 0);
    // Screens 0 and 1 use numbers 0 to 127, so the new block at byte 0 becomes 128. Bytes 1 to 17
    // move up to 129 to 145, which leaves no number for the block at byte 18.
    EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(2))[0], 128);
}

TEST_F(MapEditingPageUiTest, LeavingWithEditsAsksYesWritesNoDrops) {
    for (const BoxAnswer answer : {BoxAnswer::Yes, BoxAnswer::No}) {
        test::BuildEditRoom(game);
        Open();
        // Paint the value that is already there (screen 1, tile group 5).
        ChooseMode(1);
        // Group 5 is tile 20 = 0x14, and mode 1 keeps palette and physics, so the cell ends up as
        // it was. The mark is set all the same: it records that painting happened, not that a
        // value changed.
        Click(OnTileChooser(5));
        Click(OnMapTile(320, 320, 0, 1, 0, 0));
        ASSERT_EQ(Editor().View().Screen(1).At(0, 0), (TSA{0x14, 2, 7}));
        ASSERT_TRUE(Editor().EditMark());
        // Taken after the paint, so the comparisons below see only what the answer does to the
        // image.
        const std::vector<uint8_t> before = game.image.bytes;
        dialogs.ExpectMessage(kConfirm, answer);
        page->ConfirmMapConversion();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].caption, "Fenmap");
        EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNo);
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Question);
        if (answer == BoxAnswer::Yes) {
            EXPECT_NE(game.image.bytes, before);
        } else {
            EXPECT_EQ(game.image.bytes, before);
        }
        // Asked once: the mark is gone whatever the answer.
        page->ConfirmMapConversion();
        // The next pass asserts exactly one recorded message, so this one must not be carried
        // over.
        dialogs.messages.clear();
        page.reset();
    }
}

TEST_F(MapEditingPageUiTest, SaveAsLeavesThePageMarkForTheNextQuestion) {
    test::BuildEditRoom(game);
    Open();
    // No tile was picked before: the click paints the chooser's initial selection, which is enough
    // to set the mark.
    Click(OnMapTile(320, 320, 0, 1, 0, 0));
    ASSERT_TRUE(Editor().EditMark());
    // Save As writes the image without asking the page.
    const std::string folder = test::MakeTempDir("mapediting-saveas");
    dialogs.ExpectSaveFile("Input filename to Save to.", folder + "/copy.nes");
    ASSERT_EQ(RomFileCommands::SaveRomAs(game.image, dialogs), RomFileCommands::Result::Saved);
    // The paint reaches the image only through a conversion, so saving the image must not count as
    // having dealt with the edit.
    EXPECT_TRUE(Editor().EditMark());
    dialogs.ExpectMessage(kConfirm, BoxAnswer::Yes);
    page->ConfirmMapConversion();
    EXPECT_FALSE(Editor().EditMark());
}

TEST_F(MapEditingPageUiTest, ShiftDoesNothingWithTheCheckBoxOffAndShowsTheHeroWithItOn) {
    test::BuildEditRoom(game);
    Open();
    const std::vector<uint32_t> plain = Shown(page->MapDisplay());
    Move(OnMap(200, 210), Qt::NoButton);
    PostShift(true);
    EXPECT_FALSE(Editor().HeroShown());
    EXPECT_EQ(Shown(page->MapDisplay()), plain);
    // With the box off, the earlier move recorded no position either, so x is still -1.
    EXPECT_EQ(game.lastHeroPosition.x, -1);
    PostShift(false);

    QTest::mouseClick(page->HeroCheck(), Qt::LeftButton);
    ASSERT_TRUE(page->HeroCheck()->isChecked());
    // One pixel beside the earlier position. The view shows 320 x 320 map pixels on 448 x 420, so
    // x is 201 * 320 / 448 = 143 and y is 210 * 320 / 420 = 160. The position is recorded before
    // Shift is pressed.
    Move(OnMap(201, 210), Qt::NoButton);
    EXPECT_EQ(game.lastHeroPosition.x, 143);
    EXPECT_EQ(game.lastHeroPosition.y, 160);
    PostShift(true);
    EXPECT_TRUE(Editor().HeroShown());
    const std::vector<uint32_t> withHero = Shown(page->MapDisplay());
    EXPECT_NE(withHero, plain);
    EXPECT_EQ(withHero, Pixels(Editor().MapPicture().image.surface));
    // The hero follows the pointer while Shift is held.
    Move(OnMap(100, 100), Qt::NoButton);
    EXPECT_NE(Shown(page->MapDisplay()), withHero);
    PostShift(false);
    EXPECT_FALSE(Editor().HeroShown());
    // The hero is only drawn over the display; releasing Shift has to bring back the very same
    // pixels.
    EXPECT_EQ(Shown(page->MapDisplay()), plain);
}

TEST_F(MapEditingPageUiTest, PaintConvertAndRebuildShowsTheEdit) {
    test::BuildEditRoom(game);
    Open();
    Click(OnTileChooser(12));
    // Screen 2 lies at row 1, column 1 of the layout, and Screen 0 would refuse the paint.
    Click(OnMapTile(320, 320, 1, 1, 2, 3));
    const std::vector<uint32_t> painted = Shown(page->MapDisplay());
    QTest::mouseClick(page->ConvertButton(), Qt::LeftButton);
    EXPECT_FALSE(Editor().EditMark());
    // Nothing to ask any more when the page goes.
    page->ConfirmMapConversion();
    // Destroying the page discards its editor, so what the next Open shows can come only from the
    // converted game data.
    page.reset();
    Open();
    // Group 12 starts at tile 12 * 4 = 48.
    EXPECT_EQ(Editor().View().Screen(2).At(2, 3).tile, 48);
    EXPECT_EQ(Shown(page->MapDisplay()), painted);
}

TEST_F(MapEditingPageUiTest, RoomWithoutLayoutShowsTheMessageAndNoPictures) {
    test::BuildEditRoom(game);
    // Opened on a good Room first, so that there are pictures and a sharing entry which the failed
    // ShowRoom has to take away.
    Open();
    test::BuildRoomWithoutLayout(game);
    // Scripted before ShowRoom, which raises the message as soon as it finds the empty layout.
    dialogs.ExpectMessage(std::string(MapEditor::kNoLayoutText));
    page->ShowRoom();
    EXPECT_TRUE(page->MapDisplay()->pixmap().isNull());
    EXPECT_TRUE(page->Tile32Display()->pixmap().isNull());
    for (int k = 0; k < MapEditor::kChooserCount; ++k) {
        EXPECT_TRUE(page->ChooserLabel(static_cast<MapEditor::Chooser>(k))->pixmap().isNull());
    }
    EXPECT_FALSE(page->HorizontalBar()->isEnabled());
    EXPECT_EQ(page->SharingList()->count(), 0);
    // Neither button may paint, copy or report anything while no map is shown.
    Click(OnMap(100, 100));
    Click(OnMap(100, 100), Qt::RightButton);
    EXPECT_EQ(page->StatusText()->text(), "");
    EXPECT_FALSE(Editor().EditMark());
}

#ifdef FENMAP_DEMO_DIR
// The demo game, loaded as start-up loads it.
class MapEditingPageDemoTest : public MapEditingPageUiTest {
  protected:
    // Skipping here keeps the test body from running, so a missing demo game does not count as a
    // failure.
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        fonts.Make();
    }

    // Makes the Room current, then opens a page on it. The message for an empty layout has to be
    // scripted beforehand, because Open calls ShowRoom itself.
    void OpenRoom(uint32_t room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        if (!MapLayout(game).StoredWidth() || !MapLayout(game).Height()) {
            dialogs.ExpectMessage(std::string(MapEditor::kNoLayoutText));
        }
        Open();
    }
};

TEST_F(MapEditingPageDemoTest, EveryRoomShowsAndCountsItsBlocks) {
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        OpenRoom(room);
        // Rooms without a valid view are still opened and closed, but have no count or picture to
        // compare.
        if (Editor().View().valid) {
            EXPECT_EQ(page->CountText()->text().toStdString(), Editor().CountText()) << room;
            EXPECT_FALSE(page->MapDisplay()->pixmap().isNull()) << room;
        }
        page.reset();
    }
}

TEST_F(MapEditingPageDemoTest, PaintingInEveryModeOnTheDemo) {
    // The demo Room with the most screens to convert.
    uint32_t best = 0;
    uint32_t most = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        MapEditor probe(game);
        // ShowRoom comes first in the condition, so the view is read only after it succeeded. The
        // strict comparison keeps the first of several equal Rooms.
        if (probe.ShowRoom() && probe.View().ScreenCount() + probe.View().ExtraCount() > most &&
            probe.View().rows > 1 && probe.View().columns > 1) {
            most = probe.View().ScreenCount() + probe.View().ExtraCount();
            best = room;
        }
    }
    OpenRoom(best);
    ASSERT_TRUE(Editor().View().valid);
    // Paint where the map names a screen after Screen 0.
    std::vector<QPoint> cells;
    // With 320 x 320 map pixels in view, a tile covers 22.4 x 21 display pixels. Steps of 28 are
    // larger, so no two collected points hit the same tile.
    for (int32_t dy = 14; dy < 420 && cells.size() < 16; dy += 28) {
        for (int32_t dx = 14; dx < 448 && cells.size() < 16; dx += 28) {
            const MapEditor::Cell cell = Editor().Locate(dx, dy);
            // Screen 0 refuses painting, and an index at or beyond the screen count names no
            // screen that could be painted.
            if (cell.inLayout && cell.k > 0 && cell.k < Editor().View().ScreenCount()) {
                cells.push_back(OnMap(dx, dy));
            }
        }
    }
    // The four modes below use four cells each.
    ASSERT_GE(cells.size(), 16u);
    // Kept from before the first paint, to show afterwards that the edits changed the number of
    // blocks.
    const std::string count = Editor().CountText();
    // Mode 0: a tile group with its first-seen palette and physics, dragged.
    Click(OnTileChooser(9));
    QTest::mousePress(page.get(), Qt::LeftButton, Qt::NoModifier, cells[0]);
    for (size_t i = 1; i < 4; ++i) {
        Move(cells[i], Qt::LeftButton);
    }
    QTest::mouseRelease(page.get(), Qt::LeftButton, Qt::NoModifier, cells[3]);
    // Mode 1: another tile; mode 2: palette 3; mode 3: physics 5.
    ChooseMode(1);
    Click(OnTileChooser(20));
    for (size_t i = 4; i < 8; ++i) {
        Click(cells[i]);
    }
    ChooseMode(2);
    // 6 + 3 * 69 + 30 = 243 falls inside palette entry 3.
    Click(page->ChooserLabel(MapEditor::kPaletteChooser)->pos() + QPoint(100, 6 + 3 * 69 + 30));
    for (size_t i = 8; i < 12; ++i) {
        Click(cells[i]);
    }
    ChooseMode(3);
    // The second column of row 2 is icon 2 * 2 + 1 = 5.
    Click(page->ChooserLabel(MapEditor::kPhysicsChooser)->pos() +
          QPoint(142 + 20, 2 + 2 * 40 + 20));
    for (size_t i = 12; i < 16; ++i) {
        Click(cells[i]);
    }
    EXPECT_EQ(Editor().Picker(MapEditor::kPhysicsChooser).SelectedIndex(), 5);
    EXPECT_TRUE(Editor().EditMark());
    EXPECT_EQ(Shown(page->MapDisplay()), Pixels(Editor().MapPicture().image.surface));
    EXPECT_EQ(page->CountText()->text().toStdString(), Editor().CountText());
    EXPECT_NE(Editor().CountText(), count);
    // Back in mode 2 for the picture, with the hero shown at the pointer.
    ChooseMode(2);
    QTest::mouseClick(page->HeroCheck(), Qt::LeftButton);
    Move(OnMap(224, 300), Qt::NoButton);
    // Shift has to be down while the page is grabbed, since the hero disappears on release.
    PostShift(true);
    const QString path = QStringLiteral("/tmp/mapedit-demo-page.png");
    EXPECT_TRUE(page->grab().save(path));
    PostShift(false);
    ChooseMode(3);
    EXPECT_TRUE(page->grab().save(QStringLiteral("/tmp/mapedit-demo-page-physics.png")));
    // Leaving converts on Yes.
    dialogs.ExpectMessage(kConfirm, BoxAnswer::Yes);
    page->ConfirmMapConversion();
    // The edits of all four modes get into the image only here, through the answer Yes.
    EXPECT_TRUE(game.image.IsModified());
}
#endif

}  // namespace
}  // namespace fenmap
