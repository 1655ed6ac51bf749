/*
 * Drives MapAllocationPage through its real widgets (typed keys, mouse clicks, scroll bar actions)
 * and checks the result in the shown texts, in the image bytes and in the preview picture. Most
 * tests start from a tiny game of four Rooms: Open writes the allocation lists, parses the image
 * and only then makes the page, so a test that needs another game layout must set it up before
 * Open. Expected values are read back through a fresh MapAllocationList or redrawn with
 * ScreenRenderer, not taken from the page. When FENMAP_DEMO_DIR is defined, a second fixture
 * repeats the main checks on the demo game.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "core/CommonTools.h"
#include "core/SurfaceBuffer.h"
#include "core/SurfaceTools.h"
#include "core/ValueEdit.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapAllocationPage.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/RoomTestTools.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::ScreenAt;
using test::TinyGame;

std::vector<std::string> ListLines(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) {
        lines.push_back(list->item(i)->text().toStdString());
    }
    return lines;
}

// The preview label's picture as surface pixels 0x00RRGGBB.
std::vector<uint32_t> PreviewPixels(const QLabel* preview) {
    // The fixed format gives 32 bits per pixel whatever the pixmap uses, which the cast of the
    // scan lines below depends on.
    const QImage image = preview->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Format_RGB32 keeps 0xFF in the top byte while surface pixels have 0 there, so
            // without the mask no pixel would compare equal.
            pixels.push_back(line[x] & 0x00FFFFFFu);
        }
    }
    return pixels;
}

// What DrawScreen makes of the screen at address.
std::vector<uint32_t> DrawnScreen(const GameData& game, uint16_t address) {
    SurfaceBuffer drawn;
    CommonTools::CreateSurfaceBuffer(drawn, 240, 256);
    // Pixels that DrawScreen leaves alone must have a known value, as the whole surface is
    // compared.
    CommonTools::FillSurface(drawn, 0);
    ScreenRenderer::DrawScreen(game, drawn.surface, 0, 0, address);
    // Copies 256 * 240 pixels row after row, the same order in which PreviewPixels collects them,
    // so the two vectors can be compared directly.
    return std::vector<uint32_t>(drawn.surface.pixels, drawn.surface.pixels + 256 * 240);
}

// Replaces the edit's text by typing text into it key by key.
void TypeOver(ValueEdit* edit, const char* text) {
    // With everything selected the first key replaces the old text and the others append. The page
    // therefore sees each intermediate value: typing "40" passes through "4".
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

class MapAllocationPageTest : public ::testing::Test {
  protected:
    void SetUp() override { TinyGame::Configure(game, 4, 64); }
    // The page works on the game, fonts and pictures of this fixture, so it goes first. Its place
    // as the last member gives the same order on destruction.
    void TearDown() override { page.reset(); }

    // Room 0's list is given, Rooms 1 to 3 hold one screen each behind it;
    // then the page is made and shown as the main window does.
    void Open(const std::vector<uint16_t>& room0, int32_t freeSpace = 0x7FFFFFFF) {
        test::SetList(game, 0, 0x8000, room0);
        // A list takes two bytes per entry plus two for its end mark. With three entries in Room
        // 0, Room 1's list starts at 0x8000 + 6 + 2 = 0x8008, and each one-entry list after it is
        // 4 bytes further on.
        uint16_t next = static_cast<uint16_t>(0x8000 + 2 * room0.size() + 2);
        for (uint32_t room = 1; room < 4; ++room) {
            test::SetList(game, room, next, {ScreenAt(room)});
            next = static_cast<uint16_t>(next + 4);
        }
        // This also rebuilds PatternMemory from the tile groups, so patterns a test writes there
        // before Open are lost.
        game.ParseImage();
        // The default value means "leave the free space as it is". Any other number is set after
        // parsing and before the page is made, so that the page shows it from the start.
        if (freeSpace != 0x7FFFFFFF) {
            game.module.pahMapAlloc.SetFreeSpace(freeSpace);
        }
        // Setting up the lists changed the image. Marking it saved lets a test use IsModified to
        // detect writes made by the page.
        game.image.MarkSaved();
        page = std::make_unique<MapAllocationPage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(900, 520);
        page->ShowRoom();
        page->show();
    }

    QListWidget* List() const { return page->AllocationList(); }
    // A new MapAllocationList per call reads the list as it stands now. Entries stops at the end
    // mark, while Entry(i) also reads the mark itself or what lies at that position.
    std::vector<uint16_t> Entries() const { return MapAllocationList(game).Entries(); }
    uint16_t Entry(uint32_t i) const { return MapAllocationList(game).Entry(i); }
    uint32_t FreeSpaceShown() const {
        return CommonTools::ParseHex(page->FreeSpaceText()->text().toStdString());
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<MapAllocationPage> page;
};

// Listed addresses are 0x8000 + 0x40 * index, so index 2a gives 8a80. With two or more entries the
// second line is the one selected at first.
TEST_F(MapAllocationPageTest, ShowsEveryEntryAndSelectsTheSecond) {
    Open({ScreenAt(0), ScreenAt(0x2a), ScreenAt(3)});
    EXPECT_EQ(ListLines(List()),
              (std::vector<std::string>{"0: -- 8000 -- (index 0)", "1: -- 8a80 -- (index 2a)",
                                        "2: -- 80c0 -- (index 3)"}));
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(page->AddressEdit()->text(), "8a80");
    EXPECT_EQ(page->IndexEdit()->text(), "2a");
    EXPECT_EQ(page->FreeSpaceText()->text().toStdString(),
              CommonTools::ToHexText(game.module.pahMapAlloc.FreeSpace));
    // Range 0 to N + 14 with a page of 16: the thumb runs from 0 to N - 1.
    QScrollBar* bar = page->IndexBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 63);
    EXPECT_EQ(bar->pageStep(), 16);
    EXPECT_EQ(bar->value(), 0x2a);
    EXPECT_TRUE(bar->isEnabled());

    // Choosing another line shows that entry.
    List()->setCurrentRow(2);
    EXPECT_EQ(page->Editor().SelectedEntry(), 2);
    EXPECT_EQ(page->AddressEdit()->text(), "80c0");
    EXPECT_EQ(page->IndexEdit()->text(), "3");
    EXPECT_EQ(bar->value(), 3);
}

TEST_F(MapAllocationPageTest, OneEntryIsSelectedAndRemoveKeepsIt) {
    Open({ScreenAt(9)});
    EXPECT_EQ(List()->currentRow(), 0);
    const std::vector<uint8_t> before = game.image.bytes;
    Click(page->RemoveButton());
    // The entire image is compared, so a Remove that rewrote the list or moved the lists behind it
    // would show up, even if the page looked unchanged.
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(ListLines(List()), std::vector<std::string>{"0: -- 8240 -- (index 9)"});
}

// Insert puts the new entry behind the selected one and gives it the screen after the selected
// entry's. Here entry 1 is screen 63, the last of 64, so the number wraps to 0.
TEST_F(MapAllocationPageTest, InsertAfterTheLastScreenAddsScreen0) {
    Open({ScreenAt(1), ScreenAt(63), ScreenAt(4)});
    const uint32_t free = FreeSpaceShown();
    Click(page->InsertButton());
    EXPECT_EQ(ListLines(List()),
              (std::vector<std::string>{"0: -- 8040 -- (index 1)", "1: -- 8fc0 -- (index 3f)",
                                        "2: -- 8000 -- (index 0)", "3: -- 8100 -- (index 4)"}));
    EXPECT_EQ(List()->currentRow(), 2);
    EXPECT_EQ(page->AddressEdit()->text(), "8000");
    EXPECT_EQ(FreeSpaceShown(), free - 2);
}

TEST_F(MapAllocationPageTest, InsertStopsAt256Entries) {
    std::vector<uint16_t> entries;
    // 255 entries leave room for exactly one more, so the first click must succeed and the second
    // must fail.
    for (uint32_t i = 0; i < 255; ++i) {
        entries.push_back(ScreenAt(i % 64));
    }
    Open(entries);
    Click(page->InsertButton());
    ASSERT_EQ(List()->count(), 256);
    // The new entry went in at position 2, so the old entry 254 is now number 255 (ff). Its screen
    // is 254 % 64 = 62, which is 3e at 0x8000 + 62 * 0x40 = 0x8f80.
    EXPECT_EQ(List()->item(255)->text(), "ff: -- 8f80 -- (index 3e)");

    dialogs.ExpectMessage(
        "Insert failed! 256 screens allocated. Any more can't be referred to on the room's map.");
    Click(page->InsertButton());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Entries().size(), 256u);
    EXPECT_EQ(List()->count(), 256);
}

TEST_F(MapAllocationPageTest, InsertWithoutFreeSpaceSaysSo) {
    // An entry needs two bytes, so one free byte is the largest amount that must still be refused.
    Open({ScreenAt(0), ScreenAt(1)}, 1);
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage("Not enough free space in Map Allocation data.");
    Click(page->InsertButton());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(List()->count(), 2);
    EXPECT_EQ(page->FreeSpaceText()->text(), "1");
}

TEST_F(MapAllocationPageTest, RemovingTheLastEntrySelectsTheOneBefore) {
    Open({ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    List()->setCurrentRow(2);
    const uint32_t free = FreeSpaceShown();
    Click(page->RemoveButton());
    EXPECT_EQ(ListLines(List()),
              (std::vector<std::string>{"0: -- 8000 -- (index 0)", "1: -- 8040 -- (index 1)"}));
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(page->AddressEdit()->text(), "8040");
    EXPECT_EQ(FreeSpaceShown(), free + 2);
}

TEST_F(MapAllocationPageTest, EveryKeystrokeInAddressWritesTheEntry) {
    Open({ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    ValueEdit* address = page->AddressEdit();
    std::vector<uint16_t> written;
    // The lambda is connected after the page was made, and Qt calls slots in the order of
    // connection. It thus records the entry as the page has left it after each key, one value per
    // keystroke.
    QObject::connect(address, &QLineEdit::textChanged, [&] { written.push_back(Entry(1)); });
    TypeOver(address, "ffff");
    EXPECT_EQ(written, (std::vector<uint16_t>{0x000f, 0x00ff, 0x0fff, 0xffff}));
    // The list ends before the selected entry; its line shows the end mark and
    // the lines below stay until the list is filled again.
    EXPECT_EQ(Entries(), std::vector<uint16_t>{ScreenAt(0)});
    // The typed value equals the end mark but is still formatted like an address: (0xffff -
    // 0x8000) / 0x40 = 0x1ff.
    EXPECT_EQ(List()->item(1)->text().toStdString(), "1: -- ffff -- (index 1ff)");
    EXPECT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->currentRow(), 1);

    page->ShowRoom();
    EXPECT_EQ(ListLines(List()), std::vector<std::string>{"0: -- 8000 -- (index 0)"});
}

TEST_F(MapAllocationPageTest, TheProgramsOwnTextsWriteNothing) {
    Open({ScreenAt(0), ScreenAt(1)});
    const std::vector<uint8_t> before = game.image.bytes;
    // Texts set by the program change the edits just as typing does, but must not reach the
    // selected entry. Otherwise merely showing a Room would alter the game.
    page->AddressEdit()->SetNumber(0x1234);
    page->IndexEdit()->SetNumber(7);
    page->ShowRoom();
    List()->setCurrentRow(0);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_FALSE(game.image.IsModified());
}

TEST_F(MapAllocationPageTest, IndexIsClampedToTheScreens) {
    Open({ScreenAt(0), ScreenAt(1)});
    ValueEdit* index = page->IndexEdit();
    // The text is hexadecimal: 40 is 64, one past the last screen. The page then corrects the
    // edit's own text as well as the entry.
    TypeOver(index, "40");
    // "4" writes screen 4, "40" is screen 64 or more: the last screen, 3f.
    EXPECT_EQ(Entry(1), ScreenAt(63));
    EXPECT_EQ(index->text(), "3f");
    EXPECT_EQ(page->AddressEdit()->text(), "8fc0");
    EXPECT_EQ(List()->item(1)->text(), "1: -- 8fc0 -- (index 3f)");

    // A minus sign in front makes the value negative: screen 0.
    index->setCursorPosition(0);
    QTest::keyClick(index, Qt::Key_Minus);
    EXPECT_EQ(Entry(1), ScreenAt(0));
    EXPECT_EQ(index->text(), "0");
    EXPECT_EQ(List()->item(1)->text(), "1: -- 8000 -- (index 0)");
}

TEST_F(MapAllocationPageTest, ResetListFreesAllButOneEntry) {
    Open({ScreenAt(5), ScreenAt(6), ScreenAt(7), ScreenAt(8), ScreenAt(9)});
    const uint32_t free = FreeSpaceShown();
    Click(page->ResetButton());
    // Five entries shrink to one, and each of the four dropped gives back two bytes: 8 in all. The
    // entry that stays is set to screen 0; it doesn't keep the old first screen, 5.
    EXPECT_EQ(FreeSpaceShown(), free + 2 * (5 - 1));
    EXPECT_EQ(ListLines(List()), std::vector<std::string>{"0: -- 8000 -- (index 0)"});
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(Entries(), std::vector<uint16_t>{ScreenAt(0)});
    // The Rooms behind moved down with their lists.
    EXPECT_EQ(MapAllocationList(game, 1).Entries(), std::vector<uint16_t>{ScreenAt(1)});
}

TEST_F(MapAllocationPageTest, PreviewIsTheSelectedScreen) {
    for (uint32_t i = 0x1000; i < GameData::kPatternMemorySize; ++i) {
        // The shifted term adds 8 for every 256 bytes, so blocks that far apart differ where i *
        // 29 alone would repeat: byte 0x1000 becomes 0x80 and byte 0x1100 becomes 0x88.
        game.PatternMemory[i] = static_cast<uint8_t>(i * 29 + (i >> 5));
    }
    std::vector<uint8_t> palette(32);
    for (uint32_t i = 0; i < 32; ++i) {
        palette[i] = static_cast<uint8_t>(5 * i + 2);
    }
    TinyGame::SetRecord(game, game.module.pahPal, 0, TinyGame::kPaletteData, palette);
    std::vector<uint8_t> blocks(1024);
    for (uint32_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    TinyGame::SetRecord(game, game.module.pahTile32, 0, TinyGame::kTile32Data, blocks);
    for (uint32_t s = 0; s < 3; ++s) {
        std::vector<uint8_t> screen(64);
        for (uint32_t i = 0; i < 64; ++i) {
            // The factor is 3, 4 or 5 depending on the screen, so the three screens differ from
            // byte 1 on. The remainder keeps the values between 0 and 145.
            screen[i] = static_cast<uint8_t>((i * (s + 3)) % 146);
        }
        TinyGame::SetScreen(game, ScreenAt(s), screen);
    }
    Open({ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    // ParseImage rebuilt the pattern memory from the (empty) tile groups; the
    // test's own patterns go back in.
    for (uint32_t i = 0x1000; i < GameData::kPatternMemorySize; ++i) {
        game.PatternMemory[i] = static_cast<uint8_t>(i * 29 + (i >> 5));
    }
    // Open has already drawn the preview from the rebuilt pattern memory, so the page must draw
    // again to pick up the patterns put back above.
    page->ShowRoom();

    EXPECT_EQ(page->Preview()->size(), QSize(256, 240));
    const std::vector<uint32_t> shown = PreviewPixels(page->Preview());
    EXPECT_EQ(shown, DrawnScreen(game, ScreenAt(1)));
    // Guards the comparison itself: two blank pictures would also be equal. More than four
    // colours, and a difference from screen 2, show that the match means something.
    EXPECT_GT(std::set<uint32_t>(shown.begin(), shown.end()).size(), 4u);
    EXPECT_NE(shown, DrawnScreen(game, ScreenAt(2)));

    List()->setCurrentRow(2);
    EXPECT_EQ(PreviewPixels(page->Preview()), DrawnScreen(game, ScreenAt(2)));
}

TEST_F(MapAllocationPageTest, ScrollingPointsTheEntryAtAnotherScreen) {
    Open({ScreenAt(0), ScreenAt(10)});
    QScrollBar* bar = page->IndexBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A single step moves the entry by one screen and a page step by 16: 10 becomes 11, then 27.
    // The address, index text and list line follow.
    EXPECT_EQ(Entry(1), ScreenAt(11));
    EXPECT_EQ(bar->value(), 11);
    EXPECT_EQ(page->IndexEdit()->text(), "b");
    EXPECT_EQ(List()->item(1)->text(), "1: -- 82c0 -- (index b)");

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Entry(1), ScreenAt(27));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);  // not a step: nothing written
    EXPECT_EQ(Entry(1), ScreenAt(27));
    // 27 + 4 * 16 = 91 lies beyond the range, so these steps are enough to run into its end.
    for (int i = 0; i < 4; ++i) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    // The thumb stops at the last screen.
    EXPECT_EQ(Entry(1), ScreenAt(63));
    EXPECT_EQ(bar->value(), 63);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Entry(1), ScreenAt(62));
}

// A scroll bar holds only positions of its range: an entry past the last
// screen puts the thumb on the last screen, and scrolling goes on from there.
TEST_F(MapAllocationPageTest, ThumbOfAnAddressPastTheScreensStandsAtTheLast) {
    Open({ScreenAt(0), ScreenAt(1)});
    // Unlike a typed index, a typed address isn't clamped: 0x9100 stays in the entry and shows as
    // index (0x9100 - 0x8000) / 0x40 = 0x44, or 68.
    TypeOver(page->AddressEdit(), "9100");
    ASSERT_EQ(Entry(1), 0x9100);
    EXPECT_EQ(page->IndexEdit()->text(), "44");
    QScrollBar* bar = page->IndexBar();
    EXPECT_EQ(bar->value(), 63);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // The step counts from the thumb at 63, not from index 68, and so lands on 62.
    EXPECT_EQ(Entry(1), ScreenAt(62));
    EXPECT_EQ(bar->value(), 62);
    EXPECT_EQ(List()->item(1)->text(), "1: -- 8f80 -- (index 3e)");
}

TEST_F(MapAllocationPageTest, IndexBarIsGreyedWithOneScreen) {
    // Replaces the layout from SetUp with one of a single screen. It must come before Open, which
    // writes the lists into it. The thumb then has only position 0.
    TinyGame::Configure(game, 4, 1);
    Open({ScreenAt(0), ScreenAt(0)});
    EXPECT_TRUE(page->IndexBar()->isVisible());
    EXPECT_FALSE(page->IndexBar()->isEnabled());
}

TEST_F(MapAllocationPageTest, FindAFreeScreenTakesTheFirstUnused) {
    Open({ScreenAt(0), ScreenAt(0)});
    Click(page->FindFreeButton());
    // Rooms 1 to 3 use screens 1 to 3.
    EXPECT_EQ(Entry(1), ScreenAt(4));
    EXPECT_EQ(List()->item(1)->text(), "1: -- 8100 -- (index 4)");
    EXPECT_EQ(page->IndexEdit()->text(), "4");
}

TEST_F(MapAllocationPageTest, ListWithoutEntriesKeepsItsEndMark) {
    // Room 0's list is only its end mark at 0x8000, with Room 1's list right behind at 0x8002.
    // Writing an entry over the mark would make Room 0's list run on into Room 1's.
    Open({});
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(page->AddressEdit()->text(), "");
    EXPECT_EQ(page->IndexEdit()->text(), "");
    const std::vector<uint8_t> before = game.image.bytes;
    TypeOver(page->AddressEdit(), "8040");
    TypeOver(page->IndexEdit(), "5");
    page->IndexBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page->IndexBar()->value(), 0);
    Click(page->FindFreeButton());
    Click(page->RemoveButton());
    EXPECT_EQ(game.image.bytes, before);

    // Insert is the one action that works on an empty list: it adds screen 0 and keeps the end
    // mark behind it.
    Click(page->InsertButton());
    EXPECT_EQ(ListLines(List()), std::vector<std::string>{"0: -- 8000 -- (index 0)"});
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(Entry(1), MapAllocationList::kEndMark);
}

#ifdef FENMAP_DEMO_DIR
// The demo game, loaded as start-up loads it.
class MapAllocationPageDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            // GTEST_SKIP returns from SetUp and the test body isn't run. TearDown still is, and
            // resetting the empty page pointer does nothing.
            GTEST_SKIP() << "the demo game has not been written";
        }
        fonts.Make();
        page = std::make_unique<MapAllocationPage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(910, 525);
        page->ShowRoom();
        page->show();
    }
    void TearDown() override { page.reset(); }

    void ChangeRoom(uint32_t room) {
        // SelectRoom takes no number, so currentRoom must be set before it. The page is refreshed
        // last, when the game has switched over.
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        page->ShowRoom();
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<MapAllocationPage> page;
};

TEST_F(MapAllocationPageDemoTest, EveryRoomShowsItsList) {
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        ChangeRoom(room);
        const std::vector<uint16_t> entries = MapAllocationList(game).Entries();
        QListWidget* list = page->AllocationList();
        // Must be an ASSERT: with fewer lines than entries, item(i) below would return null and be
        // dereferenced.
        ASSERT_EQ(list->count(), static_cast<int>(entries.size())) << "Room " << room;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(
                list->item(static_cast<int>(i))->text().toStdString(),
                CommonTools::ToHexText(static_cast<int32_t>(i)) + ": -- " +
                    CommonTools::ToHexText(entries[i]) + " -- (index " +
                    CommonTools::ToHexText(static_cast<int32_t>(game.ScreenIndexOf(entries[i]))) +
                    ")");
        }
        EXPECT_EQ(list->currentRow(), entries.size() >= 2 ? 1 : 0) << "Room " << room;
        if (entries.empty()) {
            continue;
        }
        // The preview belongs to the selected line, which is the second entry where there is one
        // and otherwise the first.
        const uint16_t selected = entries[entries.size() >= 2 ? 1 : 0];
        EXPECT_EQ(PreviewPixels(page->Preview()), DrawnScreen(game, selected)) << "Room " << room;
    }
    EXPECT_EQ(page->IndexBar()->maximum(), static_cast<int>(game.module.mapIndexes) - 1);
}

TEST_F(MapAllocationPageDemoTest, InsertAndResetOnTheDemo) {
    uint32_t room = 0;
    // Looks for the first Room with at least two screens. There the page selects entry 1, so the
    // inserted one becomes row 2.
    while (room < game.RoomCount() && game.ScreenCount(room) < 2) {
        ++room;
    }
    ASSERT_LT(room, game.RoomCount());
    ChangeRoom(room);
    const uint32_t n = MapAllocationList(game).Count();
    const int32_t free = game.module.pahMapAlloc.FreeSpace;
    QTest::mouseClick(page->InsertButton(), Qt::LeftButton);
    EXPECT_EQ(page->AllocationList()->count(), static_cast<int>(n + 1));
    EXPECT_EQ(page->AllocationList()->currentRow(), 2);
    QTest::mouseClick(page->ResetButton(), Qt::LeftButton);
    // Insert takes 2 bytes, then Reset drops n of the n + 1 entries and gives back 2 * n. With n =
    // 3 the free space ends 4 bytes above the start.
    EXPECT_EQ(page->FreeSpaceText()->text().toStdString(),
              CommonTools::ToHexText(free - 2 + 2 * static_cast<int32_t>(n)));
    EXPECT_EQ(page->AllocationList()->count(), 1);
    // In the demo the screens start at 0x8600, so that address has index 0, unlike 0x8000 in the
    // tiny game.
    EXPECT_EQ(page->AllocationList()->item(0)->text(), "0: -- 8600 -- (index 0)");
}

TEST_F(MapAllocationPageDemoTest, RenderedPage) {
    // A Room with a longer list, as a user would see it.
    uint32_t room = 0;
    for (uint32_t r = 0; r < game.RoomCount(); ++r) {
        // The strict comparison keeps the lowest Room number when several have equally long lists.
        if (game.ScreenCount(r) > game.ScreenCount(room)) {
            room = r;
        }
    }
    ChangeRoom(room);
    const QImage shot = page->grab().toImage();
    // The grabbed image is measured in device pixels, so this equality holds at a device pixel
    // ratio of 1.
    EXPECT_EQ(shot.size(), page->size());
    const std::string path = "/tmp/fenmap-mapallocation-page.png";
    // Only the size and the saving are checked; the content of the picture is left for a person to
    // look at.
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
}
#endif

}  // namespace
}  // namespace fenmap
