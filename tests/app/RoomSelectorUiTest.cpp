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
#include "tests/app/RoomSelectorTestTools.h"

namespace fenmap {
namespace {

using namespace test;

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

}  // namespace
}  // namespace fenmap
