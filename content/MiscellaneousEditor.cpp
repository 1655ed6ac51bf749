/*
 * Reads and writes the current Room's music byte and, for Rooms in the chamber range, an item byte
 * and a sprite word. No value is kept between calls, so results follow the image and currentRoom.
 * The chamber accessors check IsChamber before they form an offset, and larger operations go
 * through them to get the same check.
 */
#include "content/MiscellaneousEditor.h"

#include "core/CommonTools.h"

namespace fenmap {

MiscellaneousEditor::MiscellaneousEditor(GameData& game) : game_(game) {}

std::string MiscellaneousEditor::GroupCaption() const {
    const GameModule& m = game_.module;
    return CommonTools::JoinStrings(
        " Neutral Area Item (only for rooms ",
        CommonTools::ToHexText(static_cast<int32_t>(m.areaFirstNAchamber)), " to ",
        CommonTools::ToHexText(static_cast<int32_t>(m.areaLastNAchamber)), ") ");
}

// The position in the result is the music id, and the page uses the list index as the value to
// store.
std::vector<std::string> MiscellaneousEditor::MusicNames() const {
    std::vector<std::string> names;
    for (uint32_t id = 0; id < kMusicEntries; ++id) {
        names.push_back(game_.resources.names.MusicName(id));
    }
    return names;
}

std::vector<std::string> MiscellaneousEditor::ItemNames() const {
    std::vector<std::string> names;
    for (uint32_t id = 0; id < kItemEntries; ++id) {
        names.push_back(game_.resources.names.ItemName(id));
    }
    return names;
}

uint32_t MiscellaneousEditor::MusicOffset() const {
    return game_.module.ptrRoomMusic + game_.currentRoom;
}

uint8_t MiscellaneousEditor::Music() const {
    return game_.image.ReadRomByte(MusicOffset());
}

void MiscellaneousEditor::SetMusic(uint32_t index) {
    game_.image.NameEdit("Change music");
    game_.image.WriteRomByte(MusicOffset(), index & 0xFF);
}

bool MiscellaneousEditor::IsChamber() const {
    const GameModule& m = game_.module;
    return m.areaFirstNAchamber <= game_.currentRoom && game_.currentRoom <= m.areaLastNAchamber;
}

// Meaningful after IsChamber has returned true: for a Room before the first chamber the
// subtraction would go below zero and the offsets would point outside the tables.
uint32_t MiscellaneousEditor::Chamber() const {
    return game_.currentRoom - game_.module.areaFirstNAchamber;
}

uint32_t MiscellaneousEditor::ItemOffset() const {
    return game_.module.ptrNA_ChamberItem + Chamber();
}

// Sprite pointers are words, so chamber 3 has its pointer 6 bytes into the table, but its item 3
// bytes in.
uint32_t MiscellaneousEditor::SpriteOffset() const {
    return game_.module.ptrNA_ChItemAddress + 2 * Chamber();
}

uint8_t MiscellaneousEditor::ItemId() const {
    return IsChamber() ? game_.image.ReadRomByte(ItemOffset()) : kNoItem;
}

int32_t MiscellaneousEditor::ItemSelection() const {
    const uint8_t id = ItemId();
    // Id 25 selects the last item; 26 and 0xFF both give -1.
    return id < kItemEntries ? id : -1;
}

void MiscellaneousEditor::SetItemId(uint32_t id) {
    if (IsChamber()) {
        game_.image.NameEdit("Change chamber item");
        game_.image.WriteRomByte(ItemOffset(), id & 0xFF);
    }
}

uint16_t MiscellaneousEditor::SpritePointer() const {
    return IsChamber() ? game_.image.ReadRomWord(SpriteOffset()) : kNoSprite;
}

void MiscellaneousEditor::SetSpritePointer(uint32_t value) {
    if (IsChamber()) {
        game_.image.NameEdit("Change item sprite address");
        game_.image.WriteRomWord(SpriteOffset(), value & 0xFFFF);
    }
}

void MiscellaneousEditor::SetContainsItem(bool contains) {
    // The first name given names the step.
    game_.image.NameEdit(contains ? "Put item in chamber" : "Empty chamber");
    // Both values are written together, so an emptied chamber keeps no old sprite. In other Rooms
    // both calls drop the write.
    SetItemId(contains ? kDefaultItem : kNoItem);
    SetSpritePointer(contains ? kDefaultSprite : kNoSprite);
}

void MiscellaneousEditor::SetToItemAddress() {
    game_.image.NameEdit("Set to Item's address");
    // Outside the chambers this is kNoItem, so the array is not indexed, and SetSpritePointer then
    // drops the write.
    const uint8_t id = ItemId();
    // itemInGameSpriteAddress holds the 26 items alone: any other id names
    // no item and gets no sprite.
    SetSpritePointer(id < kItemEntries ? game_.module.itemInGameSpriteAddress[id] : kNoSprite);
}

}  // namespace fenmap
