/*
 * Checks the per-room music byte and the item data of a range of chamber rooms, without any
 * window. The fixture places three tables in a small game image; music is indexed by room number,
 * while the item byte and the two-byte sprite pointer are indexed by the room's distance from the
 * first chamber. Tests pick a room by setting game.currentRoom, call the editor and read the image
 * back directly, down to undo and redo.
 */
#include "content/MiscellaneousEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;

class MiscellaneousEditorTest : public ::testing::Test {
  protected:
    static constexpr uint32_t kMusic = 0xB000;
    static constexpr uint32_t kItems = 0xB100;
    static constexpr uint32_t kSprites = 0xB200;

    void SetUp() override {
        TinyGame::Configure(game, 48);
        GameModule& m = game.module;
        m.ptrRoomMusic = TinyGame::TableBankOffset(kMusic);
        m.ptrNA_ChamberItem = TinyGame::TableBankOffset(kItems);
        m.ptrNA_ChItemAddress = TinyGame::TableBankOffset(kSprites);
        m.areaFirstNAchamber = 0x25;
        m.areaLastNAchamber = 0x2C;
        for (uint32_t id = 0; id < 26; ++id) {
            // A different address for each id, so that a stored pointer tells which item it came
            // from: 25 gives 0xA190.
            m.itemInGameSpriteAddress[id] = static_cast<uint16_t>(0xA000 + 0x10 * id);
        }
    }
    void Select(uint8_t room) { game.currentRoom = room; }
    uint8_t Byte(uint32_t offset) const { return game.image.ReadRomByte(offset); }
    uint16_t Word(uint32_t offset) const { return game.image.ReadRomWord(offset); }

    GameData game;
    // Declared after game, which it is built from. It is built before SetUp fills the tables, so
    // it has to read them at call time.
    MiscellaneousEditor editor{game};
};

TEST_F(MiscellaneousEditorTest, GroupCaptionNamesTheChamberRangeInHexadecimal) {
    EXPECT_EQ(editor.GroupCaption(), " Neutral Area Item (only for rooms 25 to 2c) ");
}

TEST_F(MiscellaneousEditorTest, MusicIsOneBytePerRoom) {
    Select(0x11);
    editor.SetMusic(0x1C3);
    // The value is cut to its low byte, 0x1C3 to 0xC3, rather than spilling into the next room.
    EXPECT_EQ(Byte(TinyGame::TableBankOffset(kMusic + 0x11)), 0xC3);
    EXPECT_EQ(editor.Music(), 0xC3);
    EXPECT_EQ(Byte(TinyGame::TableBankOffset(kMusic + 0x10)), 0);
}

TEST_F(MiscellaneousEditorTest, ChamberRoomsAreTheRangeInclusive) {
    for (const auto& [room, chamber] :
         {std::pair<uint8_t, bool>{0x24, false}, {0x25, true}, {0x2C, true}, {0x2D, false}}) {
        Select(room);
        EXPECT_EQ(editor.IsChamber(), chamber) << int(room);
    }
    Select(0x27);
    EXPECT_EQ(editor.Chamber(), 2u);
}

TEST_F(MiscellaneousEditorTest, ContainsItemStoresTheFixedValuesOfTheChamber) {
    Select(0x27);
    editor.SetContainsItem(true);
    EXPECT_EQ(Byte(TinyGame::TableBankOffset(kItems + 2)), 4);
    // The fixed pointer is not item 4's entry in the sprite table, which would be 0xA040. Chamber
    // 2 has its word at 2 x 2 = 4.
    EXPECT_EQ(Word(TinyGame::TableBankOffset(kSprites + 4)), 0xAB06);
    EXPECT_TRUE(editor.ContainsItem());
    EXPECT_EQ(editor.ItemSelection(), 4);
    editor.SetContainsItem(false);
    EXPECT_EQ(Byte(TinyGame::TableBankOffset(kItems + 2)), 0xFF);
    EXPECT_EQ(Word(TinyGame::TableBankOffset(kSprites + 4)), 0xFFFF);
    EXPECT_FALSE(editor.ContainsItem());
    EXPECT_EQ(editor.ItemSelection(), -1);
    // The neighbouring chambers are untouched.
    EXPECT_EQ(Byte(TinyGame::TableBankOffset(kItems + 1)), 0);
    EXPECT_EQ(Word(TinyGame::TableBankOffset(kSprites + 6)), 0);
}

TEST_F(MiscellaneousEditorTest, SetToItemAddressNeedsAnIdThatNamesAnItem) {
    Select(0x2C);
    const uint32_t sprite = TinyGame::TableBankOffset(kSprites + 2 * 7);
    // Item 25 is the last with an in-game sprite; 26 and beyond name no item
    // (the sprite table has 26 entries), 0xFF is the empty chamber.
    for (const auto& [id, pointer] : {std::pair<uint8_t, uint16_t>{3, 0xA030},
                                      {25, 0xA190},
                                      {26, 0xFFFF},
                                      {0xFE, 0xFFFF},
                                      {0xFF, 0xFFFF}}) {
        editor.SetItemId(id);
        // A value that matches no expected result, so the check fails if SetToItemAddress leaves
        // the word alone.
        editor.SetSpritePointer(0x1234);
        editor.SetToItemAddress();
        EXPECT_EQ(Word(sprite), pointer) << int(id);
        EXPECT_EQ(editor.ItemSelection(), id < 26 ? id : -1) << int(id);
    }
}

TEST_F(MiscellaneousEditorTest, OutsideTheChambersNothingIsWritten) {
    Select(3);
    // Room 3 lies below the first chamber, so its index would wrap around; comparing the whole
    // image catches a write at any place.
    const std::vector<uint8_t> before = game.image.bytes;
    editor.SetContainsItem(true);
    editor.SetItemId(2);
    editor.SetSpritePointer(0x4321);
    editor.SetToItemAddress();
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_FALSE(editor.ContainsItem());
}

TEST_F(MiscellaneousEditorTest, TablesBeyondTheImageReadAsFillAndDropWrites) {
    // One byte short of Size(), the two-byte word does not fit, so the write is dropped whole.
    game.module.ptrNA_ChItemAddress = game.image.Size() - 1;
    Select(0x25);
    const std::vector<uint8_t> before = game.image.bytes;
    editor.SetSpritePointer(0x0102);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(editor.SpritePointer(), 0x5555);
}

TEST_F(MiscellaneousEditorTest, EveryChangeIsOneNamedUndoStep) {
    Select(0x26);
    const std::vector<std::pair<std::function<void()>, std::string>> edits = {
        {[this] { editor.SetMusic(5); }, "Change music"},
        {[this] { editor.SetContainsItem(true); }, "Put item in chamber"},
        {[this] { editor.SetItemId(7); }, "Change chamber item"},
        {[this] { editor.SetSpritePointer(0x1234); }, "Change item sprite address"},
        {[this] { editor.SetToItemAddress(); }, "Set to Item's address"},
        {[this] { editor.SetContainsItem(false); }, "Empty chamber"},
    };
    // The steps build on one another: item 4, then 7, then 0x1234, then item 7's address 0xA070,
    // then empty. In this order each one changes bytes, so there is a step to close.
    for (const auto& [edit, name] : edits) {
        const std::vector<uint8_t> before = game.image.bytes;
        // Another step is already open, so the edit must be recorded under its own name and not
        // under Typing.
        game.image.BeginEdit("Typing");
        edit();
        ASSERT_TRUE(game.image.journal.CloseStep(game.image.bytes)) << name;
        EXPECT_EQ(game.image.journal.UndoName(), name);
        const std::vector<uint8_t> after = game.image.bytes;
        ASSERT_TRUE(game.image.Undo());
        EXPECT_EQ(game.image.bytes, before) << name;
        ASSERT_TRUE(game.image.Redo());
        EXPECT_EQ(game.image.bytes, after) << name;
    }
}

}  // namespace
}  // namespace fenmap
