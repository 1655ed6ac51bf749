/*
 * Drives the tile allocation page with synthetic mouse and key input and checks what comes out in
 * three places: the Room's 96-byte record or the game image, the pattern memory, and the pictures
 * in the page's labels. A test fills the fixture's game first and only then calls Open, which
 * builds the page on that game. Clicks are aimed in picture coordinates and sent to the page
 * itself. Expected values are derived from the layout that BuildTileRooms writes, or, for the demo
 * game, from a state read before the edit. The last test uses a whole main window instead, because
 * it needs the edit history.
 */
#include "rooms/TileAllocationPage.h"
#include "support/qt/LabelPixels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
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
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/TileAllocationTestGame.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

using test::Pixels;
using test::Shown;

// Copies the tile allocation record so that it can be compared after an edit. Bytes 0 to 63 hold
// one group number per slot; bytes 64 to 95 hold one selector nibble per slot, the even slot in
// the high nibble. Slot 5, for example, has its group in byte 5 and its selector in the low nibble
// of byte 66.
std::vector<uint8_t> Record(const GameData& game) {
    std::vector<uint8_t> bytes(96);
    for (uint32_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = game.module.pahTileLoad.DataByte(game.image, k);
    }
    return bytes;
}

// Each slot takes four tiles of 16 bytes in the upper pattern half, so slot 3 starts at 0x1000 +
// 0xC0 = 0x10C0. The slot must be below 64: slot 63 ends exactly at 0x2000.
std::vector<uint8_t> SlotPatterns(const GameData& game, uint32_t slot) {
    const auto* start = game.PatternMemory.data() + 0x1000 + 64 * slot;
    return std::vector<uint8_t>(start, start + 64);
}

class TileAllocationPageUiTest : public ::testing::Test {
  protected:
    // TearDown runs before the fixture's members are destroyed, so the page goes while the game,
    // dialogs, fonts and pictures it was built from still exist.
    void TearDown() override { page.reset(); }

    // The game must be filled before this call, since the page is given its Room here. The fixed
    // size keeps the layout the same from test to test.
    void Open() {
        page = std::make_unique<TileAllocationPage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(917, 533);
        page->InitPage();
        page->ShowRoom();
        page->show();
    }

    // Page coordinates of a position inside a picture.
    QPoint On(const QLabel* label, int x, int y) const {
        // mapTo needs the label to be a descendant of the page. Going through it keeps the tests
        // independent of where the layout puts a picture.
        return label->mapTo(page.get(), QPoint(x, y));
    }
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        // The page receives the event, not the label, so its own search for the picture under the
        // pointer is tested too.
        QTest::mouseClick(page.get(), button, Qt::NoModifier, point);
    }
    void Move(QPoint point, Qt::MouseButtons buttons) {
        // Built by hand so that the held buttons are stated: the button that caused a move is
        // none, while the buttons argument tells the page that a drag is going on. sendEvent
        // returns after delivery, so results can be checked at once.
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(page->mapToGlobal(point)),
                         Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(page.get(), &move);
    }
    // Slots are cells of 32 x 32, eight to a row, and the click hits the middle. Slot 0x2B (43) is
    // column 3, row 5, so the point is (112, 176).
    void SelectSlot(uint32_t slot) {
        Click(On(page->TileSheet(), static_cast<int>(32 * (slot % 8) + 16),
                 static_cast<int>(32 * (slot / 8) + 16)));
    }
    // Every picture shows what the editor drew.
    void ExpectPicturesShown() {
        // This finds a label that was not refreshed after an edit. It does not tell whether the
        // editor drew the right thing, which takes an independently computed expectation.
        TileAllocationEditor& editor = page->Editor();
        EXPECT_EQ(Shown(page->TileSheet()), Pixels(editor.TileSheet().image.surface));
        EXPECT_EQ(Shown(page->Preview()), Pixels(editor.Preview().image.surface));
        EXPECT_EQ(Shown(page->BankSheet()), Pixels(editor.BankSheet().image.surface));
        EXPECT_EQ(Shown(page->PixelEditor()), Pixels(editor.PixelEditor().image.surface));
        EXPECT_EQ(Shown(page->ColourChooser()), Pixels(editor.ColourChooser().image.surface));
    }
    // File offset of a group, by the same formula BuildTileRooms uses to write the banks. With
    // startGfxBg 6, group 0x2B of bank 0 is at 0x18000 + 0xAC0 + 0x10 = 0x18AD0.
    uint32_t Offset(uint32_t bank, uint32_t group) const {
        return (game.module.startGfxBg + bank) * 0x4000 + 64 * group + 16;
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<TileAllocationPage> page;
};

TEST_F(TileAllocationPageUiTest, ShowsTheSlotsTheSelectedSlotAndTheEditorWithTheirTexts) {
    test::BuildTileRooms(game);
    Open();
    EXPECT_EQ(page->SelectedGroup()->title(), " Selected Tile ");
    EXPECT_EQ(page->EditingGroup()->title(), " Tile Editing ");
    EXPECT_EQ(page->FlipCheck()->text(), "Horizontal Flip");
    EXPECT_EQ(page->UnusedCheck()->text(), "Unused bit");
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const char* text :
         {"Index:", "Bank:", "Tile no.:", "ROM Address:", "Left button: Modify with current color.",
          "Right button: Set as current color."}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    }
    EXPECT_EQ(page->TileSheet()->size(), QSize(256, 256));
    EXPECT_EQ(page->Preview()->size(), QSize(48, 48));
    EXPECT_EQ(page->BankSheet()->size(), QSize(256, 256));
    // Sixteen pixels at a step of 14 take 224, which leaves a margin of 4. The chooser's four
    // colours at a step of 33 take 132 and leave 3. Clicks in these margins are tested further
    // down.
    EXPECT_EQ(page->PixelEditor()->size(), QSize(228, 228));
    EXPECT_EQ(page->ColourChooser()->size(), QSize(36, 135));
    // The bank bar stands against the bank sheet's right side.
    EXPECT_EQ(page->BankBar()->geometry(),
              QRect(page->BankSheet()->pos() + QPoint(256, 0), QSize(16, 256)));
    EXPECT_TRUE(page->BankBar()->isEnabled());
    // A bank of 0x4000 bytes has 256 groups and the sheet shows 64 at a time, so two banks make
    // eight pages, positions 0 to 7.
    EXPECT_EQ(page->BankBar()->maximum(), 7);

    // In Room 0 this slot uses the group of its own number in bank 0, so index and tile number
    // read the same.
    SelectSlot(0x2B);
    EXPECT_EQ(page->IndexText()->text(), "2b");
    EXPECT_EQ(page->BankText()->text(), "0");
    EXPECT_EQ(page->TileNoText()->text(), "2b");
    EXPECT_EQ(page->AddressText()->text(),
              QString::fromStdString("$" + CommonTools::ToHexText(Offset(0, 0x2B))));
    ExpectPicturesShown();
}

TEST_F(TileAllocationPageUiTest, FlipOfSlotFiveTogglesItsNibbleAndTwiceRestoresRecordAndPictures) {
    test::BuildTileRooms(game);
    Open();
    SelectSlot(5);
    // All three copies are taken after the selection, because the sheet also shows the selected
    // slot's frame; a later difference then comes from the flip alone.
    const std::vector<uint8_t> before = Record(game);
    const std::vector<uint32_t> sheet = Shown(page->TileSheet());
    const std::vector<uint32_t> preview = Shown(page->Preview());
    QTest::mouseClick(page->FlipCheck(), Qt::LeftButton);
    std::vector<uint8_t> expected = before;
    // The mirror bit is 0x04 of the slot's nibble: 0xA3 becomes 0xA7, and slot 4's nibble 0xA must
    // stay.
    expected[66] ^= 0x04;
    EXPECT_EQ(Record(game), expected);
    EXPECT_TRUE(page->FlipCheck()->isChecked());
    EXPECT_NE(Shown(page->TileSheet()), sheet);
    EXPECT_NE(Shown(page->Preview()), preview);
    ExpectPicturesShown();
    QTest::mouseClick(page->FlipCheck(), Qt::LeftButton);
    EXPECT_EQ(Record(game), before);
    EXPECT_FALSE(page->FlipCheck()->isChecked());
    EXPECT_EQ(Shown(page->TileSheet()), sheet);
    EXPECT_EQ(Shown(page->Preview()), preview);

    // Slot 5's low nibble 3 has no spare bit; the box sets it.
    EXPECT_FALSE(page->UnusedCheck()->isChecked());
    QTest::mouseClick(page->UnusedCheck(), Qt::LeftButton);
    // 0xA3 becomes 0xAB. This relies on the second flip above having cleared the mirror bit again.
    EXPECT_EQ(Record(game)[66], test::kSelectors45 ^ 0x08);
    EXPECT_TRUE(page->UnusedCheck()->isChecked());
}

TEST_F(TileAllocationPageUiTest, BankBarPositionFiveAndAGroupClickedOnPageThree) {
    test::BuildTileRooms(game);
    Open();
    SelectSlot(0x2A);
    // A position is 4 * bank + page. Five steps from 0 reach bank 1, page 1, and the slot keeps
    // its place within the page: 0x2A + 0x40 = 0x6A.
    for (int i = 0; i < 5; ++i) {
        page->BankBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    EXPECT_EQ(page->BankBar()->value(), 5);
    EXPECT_EQ(Record(game)[0x2A], 0x6A);
    // Slot 0x2A is even: the high nibble of byte 64 + 0x15.
    EXPECT_EQ(Record(game)[64 + 0x15] >> 4, 0x01);
    EXPECT_EQ(page->BankText()->text(), "1");
    EXPECT_EQ(page->TileNoText()->text(), "6a");
    EXPECT_EQ(page->AddressText()->text(),
              QString::fromStdString("$" + CommonTools::ToHexText(Offset(1, 0x6A))));
    ExpectPicturesShown();
    // The last position, then back to page 3 of bank 0.
    for (int i = 0; i < 4; ++i) {
        page->BankBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // Four steps from 5 would give 9; the bar stops at its maximum.
    EXPECT_EQ(page->BankBar()->value(), 7);
    for (int i = 0; i < 4; ++i) {
        page->BankBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    // Position 3 is page 3 of bank 0, so the group is 0xC0 + 0x2A.
    EXPECT_EQ(Record(game)[0x2A], 0xEA);
    EXPECT_EQ(Record(game)[64 + 0x15] >> 4, 0x00);
    SelectSlot(12);
    page->BankBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    page->BankBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    page->BankBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Three steps reaching 0xCC show that selecting slot 12 moved the bar back to its page 0. The
    // click below depends on page 3 being shown, hence the ASSERT.
    ASSERT_EQ(Record(game)[12], 0xCC);
    // Column 2, row 5 is cell 42 (0x2A), on page 3 group 0xEA.
    Click(On(page->BankSheet(), 32 * 2 + 5, 32 * 5 + 5));
    EXPECT_EQ(Record(game)[12], 0xEA);
    EXPECT_EQ(page->TileNoText()->text(), "ea");
    // The pixel editor now edits the newly shown group.
    EXPECT_EQ(page->Editor().EditTarget(), Offset(0, 0xEA));
    ExpectPicturesShown();
}

// Group 3 is used by slots 3 and 10 of Room 0 and by slot 7 of Room 1, so one painted group has to
// reach all of them.
TEST_F(TileAllocationPageUiTest, PaintingAGroupOfTwoSlotsChangesBothAndTheOtherRoom) {
    test::BuildTileRooms(game);
    Open();
    SelectSlot(3);
    // The chooser's bottom margin still selects colour 3.
    for (int y : {132, 133, 134}) {
        // Going back to colour 0 each time keeps the next check from passing on the colour left by
        // the previous round.
        Click(On(page->ColourChooser(), 0, 0));
        ASSERT_EQ(page->Editor().CurrentColour(), 0u);
        Click(On(page->ColourChooser(), 20, y));
        EXPECT_EQ(page->Editor().CurrentColour(), 3u) << y;
    }
    ExpectPicturesShown();
    const std::vector<uint32_t> sheet = Shown(page->TileSheet());
    // A drag along row 4 from the right edge (x 224 to 227 is column 15).
    QTest::mousePress(page.get(), Qt::LeftButton, Qt::NoModifier,
                      On(page->PixelEditor(), 227, 14 * 4 + 5));
    // The moves at 224, 210 and so on down to 0 touch every column, so the result does not depend
    // on filling gaps between events. 224 / 14 is 16, which has to count as column 15.
    for (int x = 224; x >= 0; x -= 14) {
        Move(On(page->PixelEditor(), x, 14 * 4 + 5), Qt::LeftButton);
    }
    QTest::mouseRelease(page.get(), Qt::LeftButton, Qt::NoModifier,
                        On(page->PixelEditor(), 0, 14 * 4 + 5));
    const auto indices = test::GroupIndices(game, Offset(0, 3), false);
    for (uint32_t c = 0; c < 16; ++c) {
        EXPECT_EQ(indices[16 * 4 + c], 3) << c;
    }
    const std::vector<uint8_t> group(game.image.bytes.begin() + Offset(0, 3),
                                     game.image.bytes.begin() + Offset(0, 3) + 64);
    // The pattern memory must equal the raw bytes of the image, since neither slot is mirrored.
    EXPECT_EQ(SlotPatterns(game, 3), group);
    EXPECT_EQ(SlotPatterns(game, 10), group);
    EXPECT_NE(Shown(page->TileSheet()), sheet);
    ExpectPicturesShown();
    // The other Room shows the group too.
    test::MakeCurrent(game, 1);
    game.SelectRoom();
    page->ShowRoom();
    EXPECT_EQ(SlotPatterns(game, 7), group);
    ExpectPicturesShown();

    // The right button takes the colour under the pointer, at the bottom edge.
    test::MakeCurrent(game, 0);
    game.SelectRoom();
    page->ShowRoom();
    // y 40 lies in the second cell, colour 1, so that taking colour 3 from the painted row is a
    // visible change.
    Click(On(page->ColourChooser(), 20, 40));
    ASSERT_EQ(page->Editor().CurrentColour(), 1u);
    Click(On(page->PixelEditor(), 100, 14 * 4 + 2), Qt::RightButton);
    EXPECT_EQ(page->Editor().CurrentColour(), 3u);
    // The corner (227, 227) lies in both margins and stands for row 15, column 15.
    const uint32_t bottom = test::GroupIndices(game, Offset(0, 3), false)[16 * 15 + 15];
    Click(On(page->PixelEditor(), 227, 227), Qt::RightButton);
    EXPECT_EQ(page->Editor().CurrentColour(), bottom);
    ExpectPicturesShown();
}

TEST_F(TileAllocationPageUiTest, PixelEditorShowsTheGroupUnmirroredWhileTheSlotIsMirrored) {
    test::BuildTileRooms(game);
    Open();
    SelectSlot(9);
    QTest::mouseClick(page->FlipCheck(), Qt::LeftButton);
    const std::vector<uint32_t> editor = Shown(page->PixelEditor());
    const auto indices = test::GroupIndices(game, Offset(0, 9), false);
    const auto mirrored = test::GroupIndices(game, Offset(0, 9), true);
    // With a symmetrical group the checks below could not tell mirrored from unmirrored.
    ASSERT_NE(indices, mirrored);
    const auto& neutral = game.resources.colours.NeutralTilePalette;
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            // Samples one point well inside each 14-pixel cell, away from its edges; 228 is the
            // picture's width.
            EXPECT_EQ(editor[(14 * r + 8) * 228 + 14 * c + 8], neutral[indices[16 * r + c]]);
        }
    }
    // The preview shows it mirrored, as the tile sheet does.
    SurfaceBuffer group;
    // The expected preview is built without the editor: the group is decoded from the image,
    // mirrored, and enlarged from 16 x 16 to 48 x 48.
    test::DrawGroup(game, group, Offset(0, 9), true);
    SurfaceBuffer preview;
    CommonTools::CreateSurfaceBuffer(preview, 48, 48);
    Resampler::ResizeImage(preview.surface, group.surface);
    EXPECT_EQ(Shown(page->Preview()), Pixels(preview.surface));
    const std::vector<uint32_t> sheet = Shown(page->TileSheet());
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            // Slot 9 is row 1, column 1 of the sheet, enlarged twice; the
            // frame lies around it.
            EXPECT_EQ(sheet[(32 + 2 * r) * 256 + 32 + 2 * c], neutral[mirrored[16 * r + c]])
                << r << " " << c;
        }
    }
}

TEST_F(TileAllocationPageUiTest, TheMainWindowMakesThePageForTab5) {
    test::BuildTileRooms(game);
    std::unique_ptr<EditorPage> made(
        MainDialog::MakePage(5, PageContext{game, dialogs, fonts, pictures}, nullptr));
    EXPECT_NE(dynamic_cast<TileAllocationPage*>(made.get()), nullptr);
    EXPECT_EQ(MainDialog::PageTitle(5), "Tile allocation ");
}

#ifdef FENMAP_DEMO_DIR
TEST_F(TileAllocationPageUiTest, DemoGamePixelEditReachesThePatternMemoryAndThePictures) {
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "no demo game";
    }
    Open();
    ExpectPicturesShown();
    SelectSlot(9);
    const uint32_t target = page->Editor().EditTarget();
    // The next colour, wrapping from 3 to 0, always differs from the present one, so the click is
    // sure to change the image.
    const uint32_t colour = (page->Editor().GroupPixel(target, 7, 7) + 1) % 4;
    Click(On(page->ColourChooser(), 10, 33 * static_cast<int>(colour) + 10));
    Click(On(page->PixelEditor(), 14 * 7 + 5, 14 * 7 + 5));
    EXPECT_EQ(page->Editor().GroupPixel(target, 7, 7), colour);
    EXPECT_TRUE(game.image.IsModified());
    // The patterns as the edit left them must equal those of a full rebuild from the image;
    // otherwise the edit and a later reload would show different tiles.
    const std::vector<uint8_t> loaded = SlotPatterns(game, 9);
    game.RebuildPatternMemory();
    EXPECT_EQ(SlotPatterns(game, 9), loaded);
    ExpectPicturesShown();
}

TEST_F(TileAllocationPageUiTest, APaintedDragIsOneStepThatUndoesOnThePage) {
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "no demo game";
    }
    MainDialog window(game, dialogs);
    window.show();
    window.ShowPage(5);
    auto* shown = dynamic_cast<TileAllocationPage*>(window.CurrentPage());
    ASSERT_NE(shown, nullptr);
    const std::vector<uint8_t> before = game.image.bytes;
    const auto click = [&](const QLabel* label, int x, int y) {
        // The fixture's Click works on its own page, which is never opened here, so this one sends
        // to the window's page.
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, label->mapTo(shown, QPoint(x, y)));
    };
    click(shown->TileSheet(), 32 + 5, 32 + 5);
    ASSERT_EQ(shown->Editor().SelectedSlot(), 9u);
    const uint32_t target = shown->Editor().EditTarget();
    const uint32_t colour = (shown->Editor().GroupPixel(target, 3, 0) + 1) % 4;
    click(shown->ColourChooser(), 10, 33 * static_cast<int>(colour) + 10);
    const QPoint start = shown->PixelEditor()->mapTo(shown, QPoint(5, 14 * 3 + 5));
    QTest::mousePress(shown, Qt::LeftButton, Qt::NoModifier, start);
    // Starts at column 1, as the press has painted column 0, and ends at x 215, column 15.
    for (int x = 19; x < 228; x += 14) {
        const QPoint point = shown->PixelEditor()->mapTo(shown, QPoint(x, 14 * 3 + 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(shown->mapToGlobal(point)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(shown, &move);
    }
    // Released over column 0, which already has the colour, so the release can add no new pixel.
    QTest::mouseRelease(shown, Qt::LeftButton, Qt::NoModifier, start);
    ASSERT_NE(game.image.bytes, before);
    for (uint32_t c = 0; c < 16; ++c) {
        EXPECT_EQ(shown->Editor().GroupPixel(target, 3, c), colour) << c;
    }
    window.History()->UpdateActions();
    EXPECT_EQ(window.History()->UndoAction()->text().toStdString(),
              "Undo Paint tile pixels\tCtrl+Z");
    // One undo has to take back the press and all the moves; if each move were a step of its own,
    // the bytes would still differ from the copy.
    QTest::keyClick(shown, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(game.image.bytes, before);
    // An ASSERT, because the checks below go on using this pointer and need the undo to have kept
    // the page.
    ASSERT_EQ(window.CurrentPage(), shown);
    EXPECT_EQ(shown->Editor().SelectedSlot(), 9u);
    const std::vector<uint8_t> loaded = SlotPatterns(game, 9);
    game.RebuildPatternMemory();
    EXPECT_EQ(SlotPatterns(game, 9), loaded);
    const TileAllocationEditor& editor = shown->Editor();
    EXPECT_EQ(Shown(shown->TileSheet()), Pixels(editor.TileSheet().image.surface));
    EXPECT_EQ(Shown(shown->PixelEditor()), Pixels(editor.PixelEditor().image.surface));
    EXPECT_EQ(Shown(shown->BankSheet()), Pixels(editor.BankSheet().image.surface));
}
#endif

}  // namespace
}  // namespace fenmap
