#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameData.h"

namespace fenmap {

// The Miscellaneous page's settings of the current Room, without any window:
// its music, and for the neutral-area chamber Rooms the item the chamber
// holds and the sprite pointer with which it is drawn. Everything is read from
// the image when asked and every change is written at once; none of these
// tables changes size.
class MiscellaneousEditor {
  public:
    static constexpr uint32_t kMusicEntries = 256;
    static constexpr uint32_t kItemEntries = 26;
    // Item id and sprite pointer of a chamber that holds no item.
    static constexpr uint8_t kNoItem = 0xFF;
    static constexpr uint16_t kNoSprite = 0xFFFF;
    // What "Room contains Item" stores when it is ticked.
    static constexpr uint8_t kDefaultItem = 4;
    static constexpr uint16_t kDefaultSprite = 0xAB06;

    explicit MiscellaneousEditor(GameData& game);

    // " Neutral Area Item (only for rooms <first> to <last>) ", the chamber
    // range in hexadecimal.
    std::string GroupCaption() const;
    // The names of the music and item lists, an empty text for a missing
    // name.
    std::vector<std::string> MusicNames() const;
    std::vector<std::string> ItemNames() const;

    uint8_t Music() const;
    void SetMusic(uint32_t index);

    // True for the Rooms from areaFirstNAchamber to areaLastNAchamber; the
    // chamber's operations below do nothing in other Rooms.
    bool IsChamber() const;
    // The current Room's chamber index (Room - areaFirstNAchamber).
    uint32_t Chamber() const;

    uint8_t ItemId() const;
    bool ContainsItem() const { return ItemId() != kNoItem; }
    // The item list's selection for the stored id: the id when it names an
    // item, else -1 (no selection).
    int32_t ItemSelection() const;
    void SetItemId(uint32_t id);
    uint16_t SpritePointer() const;
    void SetSpritePointer(uint32_t value);

    // "Room contains Item" ticked: item 4 drawn with 0xAB06; cleared: no item
    // and no sprite.
    void SetContainsItem(bool contains);
    // The held item's in-game sprite pointer becomes the chamber's; an id
    // that names no item (0xFF, or 26 and more) stores no sprite (0xFFFF).
    void SetToItemAddress();

  private:
    uint32_t MusicOffset() const;
    uint32_t ItemOffset() const;
    uint32_t SpriteOffset() const;

    GameData& game_;
};

}  // namespace fenmap
