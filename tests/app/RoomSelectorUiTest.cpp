#include "app/RoomSelectorDialog.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"
#include "support/qt/PlainLabel.h"

namespace fenmap {
namespace {

using test::TinyGame;

// Not a colour of the grey palette of TinyGame (red, green and blue differ).
constexpr uint32_t kBackground = 0x123456;
constexpr int kSize = RoomSelectorDialog::kThumbnailSize;
// Rows the Room name (with its halo) may touch: the box starts at y 3, the
// halo moves it up to 1 row up and 2 rows down, and it is 15 rows high.
constexpr int kNameTop = 2;
constexpr int kNameBottom = 20;

uint16_t ScreenAt(uint32_t i) {
    return static_cast<uint16_t>(TinyGame::kMapAllocData + 64 * i);
}

// One map cell of a thumbnail: where it lies and the Map Allocation list
// position whose screen it shows.
struct Cell {
    int x;
    int y;
    int width;
    int height;
    uint32_t listIndex;
};

// What the core draws for Room room with these cells: the background, and in
// each cell its screen drawn at full size and scaled to the cell.
std::vector<uint32_t> ExpectedThumbnail(GameData& game, uint32_t room,
                                        const std::vector<Cell>& cells) {
    std::vector<uint32_t> expected(kSize * kSize, kBackground);
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
    std::vector<uint32_t> screenPixels(256 * 240);
    PixelSurface screen{256, 240, screenPixels.data()};
    for (const Cell& cell : cells) {
        const uint16_t address = game.module.pahMapAlloc.DataWord(game.image, 2 * cell.listIndex);
        ScreenRenderer::DrawScreen(game, screen, 0, 0, address);
        std::vector<uint32_t> scaled(static_cast<size_t>(cell.width) * cell.height);
        Resampler::ResizeImage(cell.width, cell.height, scaled.data(), 256, 240,
                               screenPixels.data());
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                expected[(cell.y + y) * kSize + cell.x + x] = scaled[y * cell.width + x];
            }
        }
    }
    return expected;
}

QImage Picture(const QLabel* label) {
    return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

uint32_t PixelAt(const QImage& picture, int x, int y) {
    return picture.pixel(x, y) & 0xFFFFFFu;
}

// Pixels of the slot's picture that differ from expected; the rows of the
// name are left out unless withName is set.
int Mismatches(const QLabel* label, const std::vector<uint32_t>& expected, bool withName = false) {
    const QImage picture = Picture(label);
    if (picture.width() != kSize || picture.height() != kSize) {
        return kSize * kSize;
    }
    int count = 0;
    for (int y = 0; y < kSize; ++y) {
        if (!withName && y >= kNameTop && y < kNameBottom) {
            continue;
        }
        for (int x = 0; x < kSize; ++x) {
            count += PixelAt(picture, x, y) != expected[y * kSize + x];
        }
    }
    return count;
}

int CountPixels(const QImage& picture, uint32_t pixel, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += PixelAt(picture, x, y) == pixel;
        }
    }
    return count;
}

// The centre of slot slot, in the dialog's coordinates.
QPoint SlotCentre(int slot) {
    return QPoint(10 + 250 * (slot % 4) + 115, 20 + 250 * (slot / 4) + 115);
}

// Rooms of one screen each (layout width and height 0, so one cell of 230 x
// 230), told apart by the shared background colour of their palette records:
// Room n is grey level 4 (n + 1).
class RoomSelectorTest : public ::testing::Test {
  protected:
    void Configure(uint32_t rooms) {
        TinyGame::Configure(game, rooms);
        game.BackgroundPixel = kBackground;
        for (uint32_t n = 0; n < rooms; ++n) {
            TinyGame::SetRecord(game, game.module.pahMapAlloc, n, TinyGame::kMapAllocData,
                                {static_cast<uint8_t>(ScreenAt(0)),
                                 static_cast<uint8_t>(ScreenAt(0) >> 8), 0xFF, 0xFF});
            TinyGame::SetRecord(game, game.module.pahMapLayout, n, TinyGame::kLayoutData, {0, 0});
            std::vector<uint8_t> palette(32, 0);
            palette[16] = static_cast<uint8_t>(n + 1);
            TinyGame::SetRecord(game, game.module.pahPal, n,
                                static_cast<uint16_t>(TinyGame::kPaletteData + 32 * n), palette);
            TinyGame::SetRecord(game, game.module.pahTileLoadType2, n, TinyGame::kVramListData,
                                {0xFF});
        }
    }

    std::unique_ptr<RoomSelectorDialog> Open(uint32_t roomId) {
        auto dialog = std::make_unique<RoomSelectorDialog>(game, dialogs, pictures);
        dialog->setRoomId(roomId);
        dialog->show();
        return dialog;
    }

    // Whether slot shows Room room (with its name) or, for no Room, only the
    // background.
    bool Shows(const RoomSelectorDialog& dialog, int slot, int64_t room) {
        const QLabel* label = dialog.Thumbnail(slot);
        if (room < 0) {
            return Mismatches(label, std::vector<uint32_t>(kSize * kSize, kBackground), true) == 0;
        }
        const uint8_t current = game.currentRoom;
        const auto expected =
            ExpectedThumbnail(game, static_cast<uint32_t>(room), {{0, 0, kSize, kSize, 0}});
        game.currentRoom = current;
        game.SelectRoom();
        return Mismatches(label, expected) == 0 &&
               CountPixels(Picture(label), 0xFFFFFF, kNameTop, kNameBottom) > 0;
    }

    GameData game;
    test::CheckedDialogs dialogs;
    RoomPictureCaches pictures;
};

TEST_F(RoomSelectorTest, TemplateGivesCaptionSizeAndControls) {
    Configure(16);
    auto dialog = Open(0);
    EXPECT_EQ(dialog->windowTitle(), QString("Room Selector"));
    EXPECT_EQ(dialog->size(), QSize(WindowTools::DialogX(665), WindowTools::DialogY(390)));
    QPushButton* back = dialog->BackButton();
    EXPECT_EQ(back->text(), QString("Back"));
    EXPECT_TRUE(back->isDefault());
    EXPECT_EQ(back->geometry(), QRect(WindowTools::DialogX(5), WindowTools::DialogY(361),
                                      WindowTools::DialogX(121), WindowTools::DialogY(23)));
    EXPECT_EQ(dialog->ScrollBar()->geometry(),
              QRect(WindowTools::DialogX(5), WindowTools::DialogY(324), WindowTools::DialogX(656),
                    WindowTools::DialogY(28)));
    EXPECT_EQ(dialog->ScrollBar()->orientation(), Qt::Horizontal);
    EXPECT_TRUE(dialog->ScrollBar()->isEnabled());
    int okButtons = 0;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QString("OK")) {
            ++okButtons;
            EXPECT_FALSE(button->isVisible());
            EXPECT_FALSE(button->isEnabled());
        }
    }
    EXPECT_EQ(okButtons, 1);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(dialog->Thumbnail(slot)->geometry(),
                  QRect(10 + 250 * (slot % 4), 20 + 250 * (slot / 4), 230, 230))
            << "slot " << slot;
        EXPECT_TRUE(dialog->Thumbnail(slot)->isVisible());
    }
}

TEST_F(RoomSelectorTest, OpensAtTheGroupOfTheCurrentRoom) {
    Configure(16);
    auto dialog = Open(13);
    EXPECT_EQ(dialog->FirstGroup(), 1);
    EXPECT_EQ(dialog->ScrollBar()->value(), 1);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_TRUE(Shows(*dialog, slot, 8 + slot)) << "slot " << slot;
    }
    // Drawing left the Room of the last slot current.
    EXPECT_EQ(game.currentRoom, 15);
}

TEST_F(RoomSelectorTest, ScrollRangeReachesEveryRoom) {
    struct Case {
        uint32_t rooms;
        uint32_t roomId;
        int lastGroup;
        int firstGroup;
    };
    for (const Case& c : {Case{16, 13, 1, 1}, Case{20, 3, 2, 0}, Case{20, 17, 2, 2},
                          Case{5, 4, 0, 0}, Case{8, 7, 0, 0}, Case{9, 8, 1, 1}}) {
        Configure(c.rooms);
        auto dialog = Open(c.roomId);
        SCOPED_TRACE(testing::Message() << c.rooms << " rooms, Room " << c.roomId);
        EXPECT_EQ(dialog->ScrollBar()->minimum(), 0);
        EXPECT_EQ(dialog->ScrollBar()->maximum(), c.lastGroup);
        EXPECT_EQ(dialog->ScrollBar()->pageStep(), 1);
        EXPECT_EQ(dialog->FirstGroup(), c.firstGroup);
        EXPECT_EQ(dialog->ScrollBar()->value(), c.firstGroup);
    }
}

TEST_F(RoomSelectorTest, ScrollingMovesOneGroupAndRedraws) {
    Configure(20);
    auto dialog = Open(3);
    QScrollBar* bar = dialog->ScrollBar();

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog->FirstGroup(), 1);
    EXPECT_TRUE(Shows(*dialog, 0, 8));
    // A page is one group too; the last group is partial.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog->FirstGroup(), 2);
    EXPECT_EQ(bar->value(), 2);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_TRUE(Shows(*dialog, slot, slot < 4 ? 16 + slot : -1)) << "slot " << slot;
    }
    EXPECT_EQ(game.currentRoom, 19);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog->FirstGroup(), 2);

    // Dragging redraws at every step; releasing the thumb changes nothing.
    bar->setSliderDown(true);
    bar->setSliderPosition(1);
    EXPECT_EQ(dialog->FirstGroup(), 1);
    EXPECT_TRUE(Shows(*dialog, 7, 15));
    bar->setSliderPosition(0);
    EXPECT_EQ(dialog->FirstGroup(), 0);
    EXPECT_TRUE(Shows(*dialog, 7, 7));
    bar->setSliderDown(false);
    EXPECT_EQ(dialog->FirstGroup(), 0);
    EXPECT_EQ(bar->value(), 0);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(dialog->FirstGroup(), 0);
}

TEST_F(RoomSelectorTest, ClickOnAThumbnailChoosesItsRoom) {
    Configure(16);
    struct Case {
        QPoint point;
        uint32_t room;
    };
    // Corners of slot 0 and slot 7 (right and bottom edges lie outside).
    for (const Case& c :
         {Case{SlotCentre(6), 14}, Case{QPoint(10, 20), 8}, Case{QPoint(239, 249), 8},
          Case{QPoint(760, 270), 15}, Case{QPoint(989, 499), 15}}) {
        auto dialog = Open(13);
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, c.point);
        EXPECT_FALSE(dialog->isVisible()) << c.point.x() << ", " << c.point.y();
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(dialog->roomId(), c.room);
    }
}

TEST_F(RoomSelectorTest, ExecReturnsTheRoomClicked) {
    Configure(16);
    RoomSelectorDialog dialog(game, dialogs, pictures);
    dialog.setRoomId(2);
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(Shows(dialog, 5, 5));
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, SlotCentre(5));
    });
    dialog.exec();
    EXPECT_EQ(dialog.roomId(), 5u);
}

TEST_F(RoomSelectorTest, ClicksOutsideTheRoomsDoNothing) {
    Configure(20);
    auto dialog = Open(17);
    QWindow* window = dialog->windowHandle();
    // The gaps between thumbnails, the margins and the slots of the partial
    // group that have no Room; a press alone and the right button neither.
    for (QPoint point :
         {QPoint(240, 100), QPoint(259, 100), QPoint(100, 250), QPoint(100, 269), QPoint(5, 100),
          QPoint(100, 10), QPoint(500, 505), SlotCentre(4), SlotCentre(7)}) {
        QTest::mouseClick(window, Qt::LeftButton, {}, point);
        EXPECT_TRUE(dialog->isVisible()) << point.x() << ", " << point.y();
    }
    QTest::mousePress(window, Qt::LeftButton, {}, SlotCentre(1));
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(240, 100));
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(window, Qt::RightButton, {}, SlotCentre(1));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->roomId(), 17u);

    QTest::mouseClick(window, Qt::LeftButton, {}, SlotCentre(3));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->roomId(), 19u);
}

TEST_F(RoomSelectorTest, BackKeepsTheRoom) {
    Configure(16);
    for (bool byKey : {false, true}) {
        auto dialog = Open(13);
        if (byKey) {
            QTest::keyClick(dialog.get(), Qt::Key_Return);
        } else {
            QTest::mouseClick(dialog->BackButton(), Qt::LeftButton);
        }
        EXPECT_FALSE(dialog->isVisible()) << (byKey ? "Enter" : "click");
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(dialog->roomId(), 13u);
    }
}

TEST_F(RoomSelectorTest, EscapeClosesOnlyAfterTheCloseButton) {
    Configure(16);
    auto dialog = Open(13);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTest::keyClick(dialog.get(), Qt::Key_F4, Qt::AltModifier);
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->CloseAllowed());

    // The window system's close request (the close button) ends the dialog.
    dialog->windowHandle()->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->CloseAllowed());
    EXPECT_EQ(dialog->roomId(), 13u);

    // From then on Escape ends it too.
    dialog->show();
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->roomId(), 13u);
}

// Name lists are bytes, shown as UTF-8 or, where they are not valid UTF-8, as
// Latin-1: both spellings of the same name draw the same thumbnail.
TEST_F(RoomSelectorTest, NamesThatAreNotUtf8AreDrawnAsLatin1) {
    Configure(8);
    game.resources.names.roomNames.resize(8);
    game.resources.names.roomNames[1] = "Caf\xc3\xa9";  // UTF-8
    game.resources.names.roomNames[2] = "Caf\xe9";      // Latin-1
    game.resources.names.roomNames[3] = "Caf?";
    // Rooms 1 to 3 share one palette, so only their names could differ.
    for (uint32_t n : {2u, 3u}) {
        game.module.pahPal.SetPointer(game.image, game.module.pahPal.Pointer(game.image, 0, 1), n);
    }
    auto dialog = Open(0);
    const QImage utf8 = Picture(dialog->Thumbnail(1));
    EXPECT_EQ(Picture(dialog->Thumbnail(2)), utf8);
    EXPECT_NE(Picture(dialog->Thumbnail(3)), utf8);
}

// Each thumbnail's tooltip names its Room in full with its id in hexadecimal,
// and shows where the pointer rests (the thumbnails let the mouse through to
// the dialog); the empty slots of a partial group have none.
TEST_F(RoomSelectorTest, ThumbnailTooltipsNameTheRoomInFullWithItsId) {
    Configure(20);
    std::vector<std::string>& names = game.resources.names.roomNames;
    names.resize(20);
    names[11] = "Pump Room";
    // Far wider than the thumbnail's 230 pixels.
    names[16] = "The Long Flooded Gallery Beneath the Old Mill Race";
    names[19] = "Caf\xe9";  // Latin-1
    auto dialog = Open(17);
    const QString gallery =
        QStringLiteral("Room 0x10: The Long Flooded Gallery Beneath the Old Mill Race");
    const QString cafe = QString::fromUtf8("Room 0x13: Caf\xc3\xa9");
    const std::vector<std::pair<int, QString>> tips{
        {0, gallery}, {3, cafe}, {4, QString()}, {7, QString()}};
    for (const auto& [slot, tip] : tips) {
        EXPECT_EQ(dialog->Thumbnail(slot)->toolTip(), tip) << "slot " << slot;
    }

    // The request a pause of the pointer makes: the tip shown, or none when
    // the dialog leaves the request alone.
    const auto hover = [&dialog](QPoint point) {
        QHelpEvent help(QEvent::ToolTip, point, dialog->Client()->mapToGlobal(point));
        QApplication::sendEvent(dialog->Client(), &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(SlotCentre(0)), gallery);
    EXPECT_EQ(hover(SlotCentre(3)), cafe);
    EXPECT_EQ(hover(SlotCentre(5)), QString()) << "an empty slot";
    EXPECT_EQ(hover(SlotCentre(3)), cafe);
    EXPECT_EQ(hover(QPoint(245, 100)), QString()) << "the gap between two thumbnails";

    // Scrolling draws the thumbnails of another group, with their tips.
    dialog->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(dialog->Thumbnail(3)->toolTip(), QStringLiteral("Room 0xb: Pump Room"));
    EXPECT_EQ(dialog->Thumbnail(4)->toolTip(),
              QStringLiteral("Room 0xc: ") + QString::fromStdString(names[12]));
    EXPECT_EQ(hover(SlotCentre(3)), QStringLiteral("Room 0xb: Pump Room"));
}

// Room 2 of four, with varied graphics, palette, Tile32 set and six
// different screens, whose layout the cases set.
class RoomSelectorThumbnailTest : public ::testing::Test {
  protected:
    static constexpr uint32_t kRoom = 2;
    static constexpr uint16_t kLayout = TinyGame::kLayoutData + 0x40;

    void SetUp() override {
        TinyGame::Configure(game, 4);
        game.BackgroundPixel = kBackground;
        std::vector<uint8_t> graphics(0x4000);
        for (uint32_t i = 0; i < graphics.size(); ++i) {
            graphics[i] = static_cast<uint8_t>(i * 151 + (i >> 3) * 7 + (i >> 8));
        }
        TinyGame::WriteBytes(game, 6 * 0x4000 + 16, graphics);
        std::vector<uint8_t> allocation(96, 0);
        for (uint32_t g = 0; g < 64; ++g) {
            allocation[g] = static_cast<uint8_t>(g * 5 + 3);
        }
        TinyGame::SetRecord(game, game.module.pahTileLoad, kRoom, TinyGame::kTileLoadData,
                            allocation);
        TinyGame::SetRecord(game, game.module.pahTileLoadType2, kRoom, TinyGame::kVramListData,
                            {0xFF});
        std::vector<uint8_t> palette(32);
        for (uint32_t k = 0; k < 32; ++k) {
            palette[k] = static_cast<uint8_t>(1 + (k * 7) % 63);
        }
        TinyGame::SetRecord(game, game.module.pahPal, kRoom, TinyGame::kPaletteData, palette);
        std::vector<uint8_t> set(1024);
        for (uint32_t i = 0; i < set.size(); ++i) {
            set[i] = static_cast<uint8_t>(i * 29 + (i >> 2));
        }
        TinyGame::SetRecord(game, game.module.pahTile32, kRoom, TinyGame::kTile32Data, set);
        std::vector<uint8_t> list;
        for (uint32_t i = 0; i < 6; ++i) {
            std::vector<uint8_t> screen(64);
            for (uint32_t j = 0; j < 64; ++j) {
                screen[j] = static_cast<uint8_t>((i * 23 + j * 11 + j / 8 * i) % 146);
            }
            TinyGame::SetScreen(game, ScreenAt(i), screen);
            list.push_back(static_cast<uint8_t>(ScreenAt(i)));
            list.push_back(static_cast<uint8_t>(ScreenAt(i) >> 8));
        }
        list.push_back(0xFF);
        list.push_back(0xFF);
        TinyGame::SetRecord(game, game.module.pahMapAlloc, kRoom, TinyGame::kMapAllocData, list);
        // Two rows of a stored width of 5: a border byte (9) on each side of
        // three list positions.
        TinyGame::SetRecord(game, game.module.pahMapLayout, kRoom, kLayout,
                            {9, 4, 0, 2, 9, 9, 5, 1, 3, 9});
    }

    void SetLayoutSize(uint8_t storedWidth, uint8_t height) {
        game.module.pahMapLayout.SetTableByte(game.image, 2, storedWidth, kRoom);
        game.module.pahMapLayout.SetTableByte(game.image, 3, height, kRoom);
    }

    GameData game;
    test::CheckedDialogs dialogs;
    RoomPictureCaches pictures;
};

TEST_F(RoomSelectorThumbnailTest, ThreeByTwoRoomHasCellsOf76By115AndABackgroundStrip) {
    SetLayoutSize(5, 2);
    RoomSelectorDialog dialog(game, dialogs, pictures);
    dialog.setRoomId(kRoom);
    dialog.show();
    // The partial group ends with Room 3.
    EXPECT_EQ(game.currentRoom, 3);

    const std::vector<uint32_t> order = {4, 0, 2, 5, 1, 3};
    std::vector<Cell> cells;
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 3; ++k) {
            cells.push_back({76 * k, 115 * r, 76, 115, order[3 * r + k]});
        }
    }
    const auto expected = ExpectedThumbnail(game, kRoom, cells);
    // The six screens look different, so a cell in the wrong place shows.
    for (size_t a = 0; a < cells.size(); ++a) {
        for (size_t b = a + 1; b < cells.size(); ++b) {
            int same = 0;
            for (int y = 0; y < 115; ++y) {
                for (int x = 0; x < 76; ++x) {
                    same += expected[(cells[a].y + y) * kSize + cells[a].x + x] ==
                            expected[(cells[b].y + y) * kSize + cells[b].x + x];
                }
            }
            EXPECT_LT(same, 76 * 115 / 2) << "cells " << a << " and " << b;
        }
    }
    EXPECT_EQ(Mismatches(dialog.Thumbnail(kRoom), expected), 0);

    const QImage picture = Picture(dialog.Thumbnail(kRoom));
    for (int y : {0, 25, 114, 115, 229}) {
        EXPECT_NE(PixelAt(picture, 227, y), kBackground) << "row " << y;
        EXPECT_EQ(PixelAt(picture, 228, y), kBackground) << "row " << y;
        EXPECT_EQ(PixelAt(picture, 229, y), kBackground) << "row " << y;
    }
    // The name in white with its black halo.
    EXPECT_GT(CountPixels(picture, 0xFFFFFF, kNameTop, kNameBottom), 0);
    EXPECT_GT(CountPixels(picture, 0x000000, kNameTop, kNameBottom), 0);
    EXPECT_EQ(CountPixels(picture, 0xFFFFFF, 0, kNameTop) +
                  CountPixels(picture, 0xFFFFFF, kNameBottom, kSize),
              0);
}

TEST_F(RoomSelectorThumbnailTest, SmallAndHugeLayouts) {
    struct Case {
        uint8_t storedWidth;
        uint8_t height;
        std::vector<Cell> cells;
    };
    // Width and height 0 (and a width without screens) give one screen
    // column and row; more than 230 columns or rows leave no room for a cell
    // and show only the background and the name.
    const std::vector<Case> cases = {
        {0, 0, {{0, 0, kSize, kSize, 4}}},
        {2, 1, {{0, 0, kSize, kSize, 4}}},
        {255, 1, {}},
        {3, 231, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "width " << int{c.storedWidth} << ", height " << int{c.height});
        SetLayoutSize(c.storedWidth, c.height);
        RoomSelectorDialog dialog(game, dialogs, pictures);
        dialog.setRoomId(kRoom);
        dialog.show();
        const auto expected = ExpectedThumbnail(game, kRoom, c.cells);
        EXPECT_EQ(Mismatches(dialog.Thumbnail(kRoom), expected), 0);
        EXPECT_GT(CountPixels(Picture(dialog.Thumbnail(kRoom)), 0xFFFFFF, kNameTop, kNameBottom),
                  0);
    }
}

#ifdef FENMAP_DEMO_DIR
// The whole thumbnail drawn the straightforward way: every cell's screen at
// full size, scaled and placed, then the name, each pass of it a drawText of
// its own.
std::vector<uint32_t> ReferenceThumbnail(GameData& game, uint32_t room) {
    SurfaceBuffer thumbnail;
    CommonTools::CreateSurfaceBuffer(thumbnail, kSize, kSize);
    CommonTools::FillSurface(thumbnail, game.BackgroundPixel);
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
    PointerArrayHandler& layout = game.module.pahMapLayout;
    const uint32_t storedWidth = layout.TableByte(game.image, 2);
    const int32_t columns = std::max<int32_t>(1, static_cast<int32_t>(storedWidth) - 2);
    const int32_t rows = std::max<int32_t>(1, layout.TableByte(game.image, 3));
    const int32_t cellWidth = kSize / columns;
    const int32_t cellHeight = kSize / rows;
    if (cellWidth > 0 && cellHeight > 0) {
        std::vector<uint32_t> screenPixels(256 * 240);
        PixelSurface screen{256, 240, screenPixels.data()};
        std::vector<uint32_t> cellPixels(static_cast<size_t>(cellWidth) * cellHeight);
        PixelSurface cell{cellWidth, cellHeight, cellPixels.data()};
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t k = 0; k < columns; ++k) {
                const uint32_t index = layout.DataByte(game.image, storedWidth * r + k + 1);
                ScreenRenderer::DrawScreen(game, screen, 0, 0,
                                           game.module.pahMapAlloc.DataWord(game.image, 2 * index));
                Resampler::ResizeImage(cell, screen);
                Resampler::BlitImage(thumbnail.surface, cell, k * cellWidth, r * cellHeight);
            }
        }
    }
    test::DrawPlainLabel(game.resources.names.RoomName(room), thumbnail.surface, 3, 4, 10, 15,
                         0xFFFFFF, WindowTools::kLabelHalo);
    const PixelSurface& s = thumbnail.surface;
    return std::vector<uint32_t>(s.pixels, s.pixels + kSize * kSize);
}

class RoomSelectorDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
    }
    // Slot 0 drawn with room by the dialog equals the reference.
    void ExpectThumbnail(RoomSelectorDialog& dialog, uint32_t room) {
        dialog.DrawThumbnail(0, room);
        EXPECT_EQ(Mismatches(dialog.Thumbnail(0), ReferenceThumbnail(game, room), true), 0)
            << "Room " << room;
    }

    GameData game;
    test::CheckedDialogs dialogs;
    RoomPictureCaches pictures;
};

// Every demo Room, twice (the second time from the dialog's kept pictures),
// and again after writes to the bytes its pictures are made of.
TEST_F(RoomSelectorDemoTest, ThumbnailsEqualTheStraightforwardDrawingAndFollowWrites) {
    RoomSelectorDialog dialog(game, dialogs, pictures);
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t room = 0; room < game.RoomCount(); ++room) {
            ExpectThumbnail(dialog, room);
        }
    }
    for (uint32_t room : {1u, 5u}) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        const uint16_t address = game.module.pahMapAlloc.DataWord(game.image, 0);
        const uint32_t screen = game.module.phMapScreenData.ToFileOffset(address);
        game.image.WriteRomByte(screen + 3, game.image.ReadRomByte(screen + 3) ^ 1);
        ExpectThumbnail(dialog, room);
        const uint32_t block = game.image.ReadRomByte(screen + 4);
        game.module.pahTile32.SetDataByte(
            game.image, 7 * block + 2,
            game.module.pahTile32.DataByte(game.image, 7 * block + 2) ^ 8);
        ExpectThumbnail(dialog, room);
        game.module.pahPal.SetDataByte(game.image, 2,
                                       game.module.pahPal.DataByte(game.image, 2) ^ 5);
        ExpectThumbnail(dialog, room);
    }
}
#endif

}  // namespace
}  // namespace fenmap
