#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/PlacementView.h"
#include "core/Dialogs.h"
#include "model/GameData.h"

namespace fenmap {

// The enemy units of the current Room: the pahUnit record, 5-byte records of
// type, pixel X, screen column + 1, pixel Y and screen row, ended by 0xFF in
// place of a type. Reads the records and their list lines, and writes them
// field by field as the Unit placement page's controls change them, each
// change a named edit of the image. A UnitList is only a view of the game's
// records: copies read and write the same bytes.
class UnitList {
  public:
    static constexpr uint32_t kRecordSize = 5;
    static constexpr uint8_t kEndOfUnits = 0xFF;
    // Records looked at before giving up on the end byte.
    static constexpr uint32_t kMaxUnits = 0xFFFF / kRecordSize;

    static constexpr std::string_view kNoSpaceText =
        "No free space. You must first remove one or more unit from any room.";

    // A unit's five bytes.
    using Record = std::array<uint8_t, kRecordSize>;

    explicit UnitList(GameData& game) : game_(game) {}

    // The records before the end byte, and their list lines ("3 : name").
    // Count, At and PositionOf are used for every unit at every tick of the
    // page's animation: they are inline, so that the drawing loops over the
    // units read the bytes directly.
    uint32_t Count() const {
        uint32_t count = 0;
        while (count < kMaxUnits && Byte(count, 0) != kEndOfUnits) {
            ++count;
        }
        return count;
    }
    Record At(uint32_t i) const {
        Record record{};
        for (uint32_t b = 0; b < kRecordSize; ++b) {
            record[b] = Byte(i, b);
        }
        return record;
    }
    std::string Line(uint32_t i) const;
    // The records of game's current Room before the end byte, for readers
    // without a page.
    static std::vector<Record> Records(const GameData& game);
    // Stored map position of record r: ((byte 2 - 1) x 256 + byte 1, byte 4 x
    // 240 + byte 3).
    static GameData::Point PositionOf(const Record& r) {
        return {(r[2] - 1) * PlacementView::kScreenWidth + r[1],
                r[4] * PlacementView::kScreenHeight + r[3]};
    }

    // Writes byte b of unit i; nothing when there is no unit i.
    void SetByte(uint32_t i, uint32_t b, uint8_t value);
    // The fields of unit i.
    void SetType(uint32_t i, uint32_t type);
    // On: screen column 0; off: every byte but the type 0, no placement.
    void SetHasPlacement(uint32_t i, bool on);
    void SetScreenX(uint32_t i, uint32_t value);
    void SetScreenY(uint32_t i, uint32_t value);
    void SetPixelX(uint32_t i, uint32_t value);
    void SetPixelY(uint32_t i, uint32_t value);

    // Inserts record before unit at; with the unit data area full, shows the
    // free-space message, changes nothing and returns false.
    bool Add(uint32_t at, const Record& record, Dialogs& dialogs);
    // Removes unit i; false when the bytes could not be removed.
    bool Remove(uint32_t i);

  private:
    PointerArrayHandler& Units() const { return game_.module.pahUnit; }
    uint8_t Byte(uint32_t i, uint32_t b) const {
        return Units().DataByte(game_.image, kRecordSize * i + b);
    }

    GameData& game_;
};

}  // namespace fenmap
