/*
 * Checks the page that edits a Room's music and the item of a neutral area chamber, using small
 * tables written into a test game. Music is indexed by Room number, while items and sprite
 * pointers are indexed by the Room's distance from the first chamber, so Room 0x26 uses entry 1 of
 * both. SetUp writes the tables and name lists before it builds the page, since the page fills its
 * lists from them. The tests then change Rooms through ChangeRoom, operate the widgets and read
 * the tables back with Byte and Word.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "app/AppFonts.h"
#include "content/MiscellaneousPage.h"
#include "core/ValueEdit.h"
#include "rooms/RoomPictureCaches.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;

class MiscellaneousPageTest : public ::testing::Test {
  protected:
    // Table addresses as the game sees them; TableBankOffset turns them into offsets in the image.
    // They lie 0x100 apart, so the tables do not overlap.
    static constexpr uint32_t kMusic = 0xB000;
    static constexpr uint32_t kItems = 0xB100;
    static constexpr uint32_t kSprites = 0xB200;

    void SetUp() override {
        TinyGame::Configure(game, 48);
        GameModule& m = game.module;
        m.ptrRoomMusic = TinyGame::TableBankOffset(kMusic);
        m.ptrNA_ChamberItem = TinyGame::TableBankOffset(kItems);
        m.ptrNA_ChItemAddress = TinyGame::TableBankOffset(kSprites);
        // Both bounds belong to the range, which makes eight chambers.
        m.areaFirstNAchamber = 0x25;
        m.areaLastNAchamber = 0x2C;
        // A different address for each item, so a test can tell which one was used: item 9 has
        // 0xA090.
        for (uint32_t id = 0; id < 26; ++id) {
            m.itemInGameSpriteAddress[id] = static_cast<uint16_t>(0xA000 + 0x10 * id);
        }
        NameLists& names = game.resources.names;
        // One name for each value a music byte can have, so the music list has an entry whatever
        // the byte is.
        names.musicNames.assign(256, std::string());
        names.musicNames[0] = "Silence";
        names.musicNames[7] = "March";
        names.itemNames.assign(26, std::string());
        names.itemNames[4] = "Battery";
        // Room 0x26 plays music 7; chamber 0x26 holds item 9 drawn with 0x9abc,
        // chamber 0x27 nothing.
        TinyGame::WriteBytes(game, TinyGame::TableBankOffset(kMusic + 0x26), {7});
        TinyGame::WriteBytes(game, TinyGame::TableBankOffset(kItems), {0xFF, 9, 0xFF});
        // Pointers are stored low byte first: 0xBC, 0x9A at entry 1 reads as 0x9abc. The entries
        // for chambers 0x25 and 0x27 are 0xFFFF, meaning no sprite.
        TinyGame::WriteBytes(game, TinyGame::TableBankOffset(kSprites),
                             {0xFF, 0xFF, 0xBC, 0x9A, 0xFF, 0xFF});
        page = std::make_unique<MiscellaneousPage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(900, 520);
        page->InitPage();
        page->ShowRoom();
        page->show();
    }
    void TearDown() override { page.reset(); }

    // Changing currentRoom alone leaves the widgets as they were; ShowRoom reloads them.
    void ChangeRoom(uint8_t room) {
        game.currentRoom = room;
        page->ShowRoom();
    }
    uint8_t Byte(uint16_t address) const {
        return game.image.ReadRomByte(TinyGame::TableBankOffset(address));
    }
    uint16_t Word(uint16_t address) const {
        return game.image.ReadRomWord(TinyGame::TableBankOffset(address));
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    std::unique_ptr<MiscellaneousPage> page;
};

TEST_F(MiscellaneousPageTest, ListsAndTheRoomOutsideTheChambers) {
    EXPECT_EQ(page->MusicList()->count(), 256);
    EXPECT_EQ(page->MusicList()->itemText(7), "March");
    EXPECT_EQ(page->ItemList()->count(), 26);
    EXPECT_EQ(page->ItemList()->itemText(4), "Battery");
    // The Room numbers in the caption are hexadecimal.
    EXPECT_EQ(page->ItemGroup()->title(), " Neutral Area Item (only for rooms 25 to 2c) ");

    // Room 0: music 0, only the music list usable.
    EXPECT_EQ(page->MusicList()->currentIndex(), 0);
    EXPECT_TRUE(page->MusicList()->isEnabled());
    EXPECT_FALSE(page->ItemList()->isEnabled());
    EXPECT_EQ(page->ItemList()->currentText(), "");
    EXPECT_FALSE(page->ContainsItemBox()->isEnabled());
    EXPECT_FALSE(page->ContainsItemBox()->isChecked());
    EXPECT_FALSE(page->SpriteAddressEdit()->isEnabled());
    EXPECT_EQ(page->SpriteAddressEdit()->text(), "");
    EXPECT_FALSE(page->SetToItemAddressButton()->isEnabled());
}

TEST_F(MiscellaneousPageTest, ChamberRoomShowsItsItemAndMusicIsWritten) {
    ChangeRoom(0x26);
    EXPECT_EQ(page->MusicList()->currentIndex(), 7);
    EXPECT_TRUE(page->ContainsItemBox()->isChecked());
    EXPECT_TRUE(page->ItemList()->isEnabled());
    EXPECT_EQ(page->ItemList()->currentIndex(), 9);
    EXPECT_EQ(page->SpriteAddressEdit()->text(), "9abc");
    EXPECT_TRUE(page->SetToItemAddressButton()->isEnabled());

    // One key step moves music 7 to 8 and, below, item 9 to 8. Both are written without a
    // confirming step.
    QTest::keyClick(page->MusicList(), Qt::Key_Down);
    EXPECT_EQ(Byte(kMusic + 0x26), 8);
    QTest::keyClick(page->ItemList(), Qt::Key_Up);
    EXPECT_EQ(Byte(kItems + 1), 8);
    // Only Room 0x26's bytes changed.
    EXPECT_EQ(Byte(kMusic + 0x25), 0);
    // Entry 0 belongs to chamber 0x25, the neighbour of the one edited.
    EXPECT_EQ(Byte(kItems), 0xFF);
}

TEST_F(MiscellaneousPageTest, ContainsItemBothWays) {
    ChangeRoom(0x27);
    EXPECT_FALSE(page->ContainsItemBox()->isChecked());
    EXPECT_FALSE(page->ItemList()->isEnabled());
    EXPECT_EQ(page->SpriteAddressEdit()->text(), "ffff");

    QTest::mouseClick(page->ContainsItemBox(), Qt::LeftButton);
    // Room 0x27 is chamber 2, so its item is at byte 2 and its pointer at byte 4. Ticking the box
    // stores item 4 with pointer 0xAB06, which is not that item's table address, 0xA040.
    EXPECT_EQ(Byte(kItems + 2), 4);
    EXPECT_EQ(Word(kSprites + 4), 0xAB06);
    EXPECT_TRUE(page->ContainsItemBox()->isChecked());
    EXPECT_TRUE(page->ItemList()->isEnabled());
    EXPECT_EQ(page->ItemList()->currentText(), "Battery");
    EXPECT_EQ(page->SpriteAddressEdit()->text(), "ab06");

    // Clearing the box empties both tables again, as 0xFF alone would leave the old sprite pointer
    // behind.
    QTest::mouseClick(page->ContainsItemBox(), Qt::LeftButton);
    EXPECT_EQ(Byte(kItems + 2), 0xFF);
    EXPECT_EQ(Word(kSprites + 4), 0xFFFF);
    EXPECT_FALSE(page->ContainsItemBox()->isChecked());
    EXPECT_FALSE(page->ItemList()->isEnabled());
    EXPECT_EQ(page->ItemList()->currentText(), "");
    EXPECT_EQ(page->SpriteAddressEdit()->text(), "ffff");
}

TEST_F(MiscellaneousPageTest, TypingTheSpriteAddressWritesEveryValue) {
    ChangeRoom(0x26);
    ValueEdit* edit = page->SpriteAddressEdit();
    edit->setFocus();
    edit->selectAll();
    // The first key replaces the selected text and the others append. The image is checked after
    // every key because each partial number is stored at once.
    const std::array<std::pair<char, uint16_t>, 3> keys = {{{'1', 0x1}, {'2', 0x12}, {'3', 0x123}}};
    for (const auto& [key, pointer] : keys) {
        QTest::keyClick(edit, key);
        EXPECT_EQ(Word(kSprites + 2), pointer);
    }
    EXPECT_EQ(edit->text(), "123");
    // Emptied, it stores 0 and shows it; typing goes on after it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(Word(kSprites + 2), 0);
    EXPECT_EQ(edit->text(), "0");
    // The 0 shown for an empty field does not stay in front of what is typed next.
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(Word(kSprites + 2), 0xAB);
    EXPECT_EQ(edit->text(), "ab");
}

TEST_F(MiscellaneousPageTest, SetToItemsAddress) {
    ChangeRoom(0x26);
    QTest::mouseClick(page->SetToItemAddressButton(), Qt::LeftButton);
    EXPECT_EQ(Word(kSprites + 2), 0xA090);
    EXPECT_EQ(page->SpriteAddressEdit()->text(), "a090");

    // An empty chamber, and one whose id names no item, get no sprite.
    for (uint8_t id : {uint8_t{0xFF}, uint8_t{30}}) {
        // 30 is beyond the 26 items but is not the empty mark 0xFF. ShowRoom is needed because the
        // byte changes without the page knowing.
        TinyGame::WriteBytes(game, TinyGame::TableBankOffset(kItems + 1), {id});
        page->ShowRoom();
        QTest::mouseClick(page->SetToItemAddressButton(), Qt::LeftButton);
        // Cast to int so that a failure prints the id as a number, not as a character.
        EXPECT_EQ(Word(kSprites + 2), 0xFFFF) << int(id);
        EXPECT_EQ(page->SpriteAddressEdit()->text(), "ffff");
        EXPECT_EQ(page->ItemList()->currentIndex(), -1);
        // The box follows the 0xFF mark alone: with id 30 it is checked although the item list has
        // nothing selected.
        EXPECT_EQ(page->ContainsItemBox()->isChecked(), id != 0xFF);
    }
}

TEST_F(MiscellaneousPageTest, GroupCaptionIsRewrittenOnARoomChange) {
    // The range changes after the page was built, so the new caption can only come from ShowRoom.
    // Room 0x0B was outside the old range and is inside the new one.
    game.module.areaFirstNAchamber = 0x0A;
    game.module.areaLastNAchamber = 0x10;
    ChangeRoom(0x0B);
    EXPECT_EQ(page->ItemGroup()->title(), " Neutral Area Item (only for rooms a to 10) ");
    EXPECT_TRUE(page->ContainsItemBox()->isEnabled());
}

#ifdef FENMAP_DEMO_DIR
TEST(MiscellaneousPageDemoTest, ChamberRoomsOfTheDemo) {
    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    // Declared last so that it is destroyed before the objects it works on.
    MiscellaneousPage page(PageContext{game, dialogs, fonts, pictures});
    page.InitPage();
    const GameModule& m = game.module;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        game.currentRoom = static_cast<uint8_t>(room);
        page.ShowRoom();
        EXPECT_EQ(page.MusicList()->currentIndex(), game.image.ReadRomByte(m.ptrRoomMusic + room));
        const bool chamber = room >= m.areaFirstNAchamber && room <= m.areaLastNAchamber;
        EXPECT_EQ(page.ContainsItemBox()->isEnabled(), chamber) << room;
        if (chamber) {
            // Item entries are one byte and sprite pointers two, hence k for the one and 2 * k for
            // the other.
            const uint32_t k = room - m.areaFirstNAchamber;
            const uint8_t item = game.image.ReadRomByte(m.ptrNA_ChamberItem + k);
            EXPECT_EQ(page.ContainsItemBox()->isChecked(), item != 0xFF) << room;
            EXPECT_EQ(page.ItemList()->currentIndex(), item < 26 ? item : -1) << room;
            EXPECT_EQ(page.SpriteAddressEdit()->GetNumber(),
                      game.image.ReadRomWord(m.ptrNA_ChItemAddress + 2 * k));
        } else {
            // Outside the chambers there is no entry to read, so the field must be blank, not 0.
            EXPECT_EQ(page.SpriteAddressEdit()->text(), "");
        }
    }
    EXPECT_EQ(page.MusicList()->itemText(0).toStdString(), game.resources.names.MusicName(0));
}
#endif

}  // namespace
}  // namespace fenmap
