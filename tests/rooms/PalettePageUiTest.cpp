/*
 * Drives the palette page with Qt mouse and key events and compares the palette bytes in the game
 * image, the number field and the pixels its labels show. A test first fills the fixture's game,
 * from a small built game or from the demo game, and then opens the page on it. Clicks select an
 * entry in the strip and give it a colour from the picker, and the image is read directly to see
 * what was written. The last test works through the main window instead, so that the edit history
 * takes part.
 */
#include "rooms/PalettePage.h"
#include "support/qt/LabelPixels.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/AppFonts.h"
#include "app/EditHistory.h"
#include "app/MainDialog.h"
#include "core/CommonTools.h"
#include "core/SpinArrows.h"
#include "core/ValueEdit.h"
#include "rooms/MapEditTestGame.h"
#include "rooms/RoomPictureCaches.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

using test::Pixels;
using test::Shown;

class PalettePageUiTest : public ::testing::Test {
  protected:
    // The page goes first, while the game, dialogs, fonts and caches it was built from still
    // exist.
    void TearDown() override { page.reset(); }

    // The game must be filled before this call, because ShowRoom displays its current Room.
    void Open() {
        page = std::make_unique<PalettePage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(917, 533);
        page->InitPage();
        page->ShowRoom();
        page->show();
    }
    // Clicks are sent to the page and not to the label under them, so label positions are
    // converted to page coordinates.
    QPoint On(const QLabel* label, int x, int y) const {
        return label->mapTo(page.get(), QPoint(x, y));
    }
    void Click(QPoint point) {
        QTest::mouseClick(page.get(), Qt::LeftButton, Qt::NoModifier, point);
    }
    // A click on the upper (+1) or lower (-1) arrow of a spin button.
    void Spin(SpinArrows* spin, int direction) {
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier,
                          spin->ArrowRect(direction).center());
    }
    uint8_t Stored(uint32_t k) const { return game.module.pahPal.DataByte(game.image, k); }
    // Writes to the image without telling the page. The number and pictures stay as they were
    // until the page next acts, and a spin then starts from the byte stored here.
    void Store(uint32_t k, uint8_t value) { game.module.pahPal.SetDataByte(game.image, k, value); }
    // Compares the labels with the editor's own surfaces, which catches a label that was not
    // refreshed. A wrongly drawn surface would match itself, so tests also compare with NesPalette
    // colours.
    void ExpectPicturesShown() {
        PaletteEditor& editor = page->Editor();
        EXPECT_EQ(Shown(page->Strip()), Pixels(editor.Strip().image.surface));
        EXPECT_EQ(Shown(page->Swatch()), Pixels(editor.Swatch().image.surface));
        EXPECT_EQ(Shown(page->Picker()), Pixels(editor.Picker().image.surface));
        EXPECT_EQ(Shown(page->MapView()), Pixels(editor.MapView().image.surface));
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<PalettePage> page;
};

TEST_F(PalettePageUiTest, StripPickerAndBlackSetTheEntryWithoutTheNumberWritingBack) {
    test::BuildEditRoom(game);
    Open();
    EXPECT_EQ(page->ColourGroup()->title(), " Palette color ");
    EXPECT_EQ(page->PickerCaption()->text(), "NES Palette:");
    EXPECT_EQ(page->BlackButton()->text(), "Black (0xF)");
    // Sixteen columns by two rows of 28-pixel squares; the entry is 16 * row + column.
    EXPECT_EQ(page->Strip()->size(), QSize(448, 56));
    EXPECT_EQ(page->Swatch()->size(), QSize(48, 48));
    // Four columns of 28 pixels by sixteen rows of 20; the colour is 16 * column + row, so column
    // 2, row 13 is 0x2D.
    EXPECT_EQ(page->Picker()->size(), QSize(112, 320));
    EXPECT_EQ(page->MapView()->size(), QSize(608, 416));
    EXPECT_EQ(page->VerticalBar()->geometry(),
              QRect(page->MapView()->pos() + QPoint(608, 0), QSize(16, 416)));
    EXPECT_EQ(page->HorizontalBar()->geometry(),
              QRect(page->MapView()->pos() + QPoint(0, 416), QSize(608, 16)));
    // Showing the Room set the number edit from the program: nothing written.
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(page->NumberEdit()->text().toStdString(), CommonTools::ToHexText(Stored(0)));

    // Bottom row, fifth column: byte 20.
    Click(On(page->Strip(), 28 * 4 + 3, 28 + 3));
    EXPECT_EQ(page->Editor().SelectedEntry(), 20u);
    // Selecting loads the entry's byte into the number field, and that change of text must not
    // count as an edit.
    EXPECT_EQ(page->NumberEdit()->text().toStdString(), CommonTools::ToHexText(Stored(20)));
    EXPECT_FALSE(game.image.IsModified());
    ExpectPicturesShown();
    // Row 13, column 2 of the picker: 0x2D.
    Click(On(page->Picker(), 28 * 2 + 14, 20 * 13 + 10));
    EXPECT_EQ(Stored(20), 0x2D);
    EXPECT_EQ(page->NumberEdit()->text(), "2d");
    EXPECT_EQ(Shown(page->Swatch()),
              std::vector<uint32_t>(48 * 48, game.resources.colours.NesPalette[0x2D]));
    ExpectPicturesShown();
    QTest::mouseClick(page->BlackButton(), Qt::LeftButton);
    EXPECT_EQ(Stored(20), 0x0F);
    // The number is lower-case hex without a leading zero.
    EXPECT_EQ(page->NumberEdit()->text(), "f");
    ExpectPicturesShown();
}

TEST_F(PalettePageUiTest, SpinButtonsWrapAndReturnToTheirMiddle) {
    test::BuildEditRoom(game);
    Open();
    Store(0, 0x00);
    Spin(page->HueSpin(), -1);
    // The hue arrows step the whole value by one within 0x00 to 0x3F, so one below 0x00 is 0x3F.
    EXPECT_EQ(Stored(0), 0x3F);
    // The spin button is back at its middle after the click, which leaves room for a step either
    // way.
    EXPECT_EQ(page->HueSpin()->Position(), 1);
    EXPECT_EQ(page->NumberEdit()->text(), "3f");
    Spin(page->HueSpin(), 1);
    EXPECT_EQ(Stored(0), 0x00);
    Store(0, 0x30);
    Spin(page->BrightnessSpin(), 1);
    // Brightness steps by 0x10 and keeps the low digit: 0x30 + 0x10 = 0x40 wraps to 0x00, and a
    // step down from there gives 0x30.
    EXPECT_EQ(Stored(0), 0x00);
    EXPECT_EQ(page->BrightnessSpin()->Position(), 1);
    Spin(page->BrightnessSpin(), -1);
    EXPECT_EQ(Stored(0), 0x30);
    Spin(page->BrightnessSpin(), -1);
    EXPECT_EQ(Stored(0), 0x20);
    ExpectPicturesShown();
}

TEST_F(PalettePageUiTest, TypingOneFFStoresFFAndFramesNothing) {
    test::BuildEditRoom(game);
    Open();
    Click(On(page->Strip(), 28 * 2, 0));
    page->NumberEdit()->selectAll();
    // The third digit makes 0x1FF, of which only the low byte 0xFF is kept, and the field's text
    // is rewritten to match.
    QTest::keyClicks(page->NumberEdit(), "1ff");
    EXPECT_EQ(Stored(2), 0xFF);
    EXPECT_EQ(page->NumberEdit()->text(), "ff");
    // The byte is stored whole, but its colour is looked up by the low six bits: 0xFF & 0x3F =
    // 0x3F.
    const uint32_t shown = game.resources.colours.NesPalette[0x3F];
    EXPECT_EQ(Shown(page->Swatch()), std::vector<uint32_t>(48 * 48, shown));
    // The middle of entry 2's square, at x = 70 and y = 14, away from its edges.
    EXPECT_EQ(Shown(page->Strip())[14 * 448 + 28 * 2 + 14], shown);
    // No black edge anywhere in the picker: every rectangle is one colour.
    const std::vector<uint32_t> picker = Shown(page->Picker());
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 4; ++j) {
            const uint32_t colour = game.resources.colours.NesPalette[16 * j + i];
            for (int dy = 0; dy < 20; ++dy) {
                for (int dx = 0; dx < 28; ++dx) {
                    // ASSERT ends the test at the first wrong pixel instead of reporting up to
                    // 35840 of them.
                    ASSERT_EQ(picker[(20 * i + dy) * 112 + 28 * j + dx], colour) << i << " " << j;
                }
            }
        }
    }
}

TEST_F(PalettePageUiTest, SharedBackgroundByteRecoloursTheMapAndByteZeroDoesNot) {
    test::BuildEditRoom(game);
    Open();
    const std::vector<uint32_t> before = Shown(page->MapView());
    Click(On(page->Strip(), 5, 5));
    Click(On(page->Picker(), 5, 20 * 7 + 5));
    ASSERT_EQ(Stored(0), 0x07);
    // Byte 0 is stored, yet the map keeps its pixels; its background colour comes from byte 16,
    // changed next.
    EXPECT_EQ(Shown(page->MapView()), before);
    Click(On(page->Strip(), 5, 28 + 5));
    Click(On(page->Picker(), 28 * 3 + 5, 20 * 14 + 5));
    ASSERT_EQ(Stored(16), 0x3E);
    const std::vector<uint32_t> after = Shown(page->MapView());
    EXPECT_NE(after, before);
    ExpectPicturesShown();

    // A line step moves the bar by one; the map moves at 16.
    QScrollBar* bar = page->HorizontalBar();
    for (int i = 1; i < 16; ++i) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(bar->value(), i);
        // The map's offset stays at 0 while the bar runs from 1 to 15.
        EXPECT_EQ(page->Editor().ScrollX(), 0);
    }
    EXPECT_EQ(Shown(page->MapView()), after);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page->Editor().ScrollX(), 16);
    EXPECT_NE(Shown(page->MapView()), after);
    ExpectPicturesShown();
    // The vertical bar: 480 rows with 416 visible.
    EXPECT_EQ(page->VerticalBar()->maximum(), 480 - 416 + 1);
    // One page step reaches offset 64, where the 416 visible rows end exactly at row 480.
    page->VerticalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(page->Editor().ScrollY(), 64);
}

TEST_F(PalettePageUiTest, TheMainWindowMakesThePageForTab6) {
    test::BuildEditRoom(game);
    std::unique_ptr<EditorPage> made(
        MainDialog::MakePage(6, PageContext{game, dialogs, fonts, pictures}, nullptr));
    EXPECT_NE(dynamic_cast<PalettePage*>(made.get()), nullptr);
    // The trailing space is part of the expected title.
    EXPECT_EQ(MainDialog::PageTitle(6), "Palette ");
}

#ifdef FENMAP_DEMO_DIR
TEST_F(PalettePageUiTest, DemoGameRoomsShowTheirMapAndTakeAColour) {
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "no demo game";
    }
    Open();
    ExpectPicturesShown();
    Click(On(page->Strip(), 28 * 5 + 3, 3));
    Click(On(page->Picker(), 28 * 1 + 3, 20 * 6 + 3));
    EXPECT_EQ(Stored(5), 0x16);
    EXPECT_TRUE(game.image.IsModified());
    // Every 17th Room serves as a sample.
    for (uint32_t room = 0; room < game.RoomCount(); room += 17) {
        game.currentRoom = static_cast<uint8_t>(room);
        // SelectRoom rebuilds the pattern memory for the new Room, so it has to run before
        // ShowRoom draws.
        game.SelectRoom();
        page->ShowRoom();
        ExpectPicturesShown();
    }
}

TEST_F(PalettePageUiTest, AColourPickedIsOneStepThatUndoesOnThePage) {
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "no demo game";
    }
    // The window makes its own page, so the fixture's page stays empty in this test.
    MainDialog window(game, dialogs);
    window.show();
    window.ShowPage(6);
    auto* shown = dynamic_cast<PalettePage*>(window.CurrentPage());
    ASSERT_NE(shown, nullptr);
    // A copy of the whole image, so that the undo is held to restoring every byte and not just the
    // entry.
    const std::vector<uint8_t> before = game.image.bytes;
    const std::vector<uint32_t> map = Shown(shown->MapView());
    const auto click = [&](const QLabel* label, int x, int y) {
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, label->mapTo(shown, QPoint(x, y)));
    };
    click(shown->Strip(), 3, 28 + 3);
    const uint8_t old = Stored(16);
    // Picks 0x25, or 0x26 if the entry already holds 0x25, so that the click is a real change
    // whatever the demo game stores.
    click(shown->Picker(), 28 * 2 + 3, 20 * (old == 0x25 ? 6 : 5) + 3);
    ASSERT_NE(Stored(16), old);
    EXPECT_NE(Shown(shown->MapView()), map);
    // Brings the action's text up to date before it is read.
    window.History()->UpdateActions();
    EXPECT_EQ(window.History()->UndoAction()->text().toStdString(),
              "Undo Change palette colour\tCtrl+Z");
    QTest::keyClick(shown, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(game.image.bytes, before);
    // The undo must keep the same page object; the checks below still use this pointer.
    ASSERT_EQ(window.CurrentPage(), shown);
    EXPECT_EQ(shown->Editor().SelectedEntry(), 16u);
    EXPECT_EQ(shown->NumberEdit()->text().toStdString(), CommonTools::ToHexText(old));
    EXPECT_EQ(Shown(shown->MapView()), map);
    // Compared again after the page's refresh: setting the number field to the old value must not
    // have written to the image.
    EXPECT_EQ(game.image.bytes, before);
}
#endif

}  // namespace
}  // namespace fenmap
