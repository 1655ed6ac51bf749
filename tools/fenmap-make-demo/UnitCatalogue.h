#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/SpriteFrameBank.h"
#include "tools/fenmap-make-demo/SpriteSheets.h"

namespace fenmap::demo {

// The demo's 144 unit types with their names, how each is drawn (animated,
// shown still, or only as a marker) and the sprite frame lists they use, and
// the 26 items. Laying the catalogue out fills the sprite frame bank: the
// hero's list at 0x8171, the item lists from 0xAB06 (item 4, the one the
// Miscellaneous page puts into a chamber), the rest where there is room.
class UnitCatalogue {
  public:
    static constexpr int kTypes = 144;
    static constexpr int kItems = 26;
    static constexpr uint16_t kHeroList = 0x8171;
    static constexpr uint8_t kHeroFrame = 0x2A;
    static constexpr uint16_t kChamberItemSprite = 0xAB06;
    static constexpr int kChamberItemType = 121;
    // The unit type lines written to unit.txt; the last types get no line.
    static constexpr int kNamedTypes = 140;

    enum Draw : uint8_t { kMarker = 0, kAnimated = 1, kStill = 2 };

    struct UnitType {
        std::string name;
        uint8_t draw = kMarker;            // the unitSpriteReg value
        uint16_t sprite = 0;               // the unitSpriteAddress value
        SpriteSet set = SpriteSet::Count;  // graphics a Room must load; Count = none
        int height = 16;                   // picture height in pixels
        bool placed = true;                // normally placed on the map
        uint8_t group = 0;  // 0 enemy, 1 object, 2 controller, 3 exit door, 4 boss, 5 ally
    };

    UnitCatalogue(const SpriteSheets& sheets, SpriteFrameBank& bank);

    const std::array<UnitType, kTypes>& Types() const { return types_; }
    const UnitType& Type(int t) const { return types_[static_cast<size_t>(t)]; }
    const std::array<uint16_t, kItems>& ItemSprites() const { return itemSprites_; }
    const std::vector<std::string>& ItemNames() const { return itemNames_; }

    // Types a Room with the given enemy sets may use, by group.
    std::vector<int> TypesFor(SpriteSet setA, SpriteSet setB, uint8_t group) const;

    // Frame lists laid out: name and address, for the manifest.
    struct ListInfo {
        std::string name;
        uint16_t address;
        uint32_t size;
    };
    const std::vector<ListInfo>& Lists() const { return lists_; }

  private:
    std::array<UnitType, kTypes> types_{};
    std::array<uint16_t, kItems> itemSprites_{};
    std::vector<std::string> itemNames_;
    std::vector<ListInfo> lists_;
};

}  // namespace fenmap::demo
