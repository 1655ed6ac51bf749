/*
 * Reads and writes the 5-byte unit records of the current Room through the pahUnit handler, byte b
 * of unit i lying at offset 5i + b. Each setter names its edit first and then writes through
 * SetByte, while Add and Remove shift whole records.
 */
#include "content/UnitList.h"

#include "core/CommonTools.h"

namespace fenmap {

std::string UnitList::Line(uint32_t i) const {
    return CommonTools::JoinStrings(CommonTools::ToDecimalText(static_cast<int32_t>(i)), " : ",
                                    game_.resources.names.UnitName(Byte(i, 0)));
}

std::vector<UnitList::Record> UnitList::Records(const GameData& game) {
    const PointerArrayHandler& units = game.module.pahUnit;
    std::vector<Record> records;
    // The limit of 13107 records keeps the highest offset at 65534 should no end byte turn up.
    for (uint32_t i = 0; i < kMaxUnits; ++i) {
        Record record{};
        for (uint32_t b = 0; b < kRecordSize; ++b) {
            record[b] = units.DataByte(game.image, kRecordSize * i + b);
        }
        if (record[0] == kEndOfUnits) {
            break;
        }
        records.push_back(record);
    }
    return records;
}

void UnitList::SetByte(uint32_t i, uint32_t b, uint8_t value) {
    // Count stops at the end byte, so a write can neither replace that byte nor land behind it.
    if (i < Count()) {
        Units().SetDataByte(game_.image, kRecordSize * i + b, value);
    }
}

// A low byte of 0xFF would end the list at unit i.
void UnitList::SetType(uint32_t i, uint32_t type) {
    game_.image.NameEdit("Change unit type");
    SetByte(i, 0, static_cast<uint8_t>(type));
}

void UnitList::SetHasPlacement(uint32_t i, bool on) {
    game_.image.NameEdit("Enemy has placement");
    if (on) {
        SetByte(i, 2, 1);
    } else {
        // Starting at 1 keeps the type; a 0 there would change the unit as well.
        for (uint32_t b = 1; b < kRecordSize; ++b) {
            SetByte(i, b, 0);
        }
    }
}

void UnitList::SetScreenX(uint32_t i, uint32_t value) {
    game_.image.NameEdit("Change unit screen X");
    // Stored one higher because 0 means no placement: column 2 becomes 3. Columns go up to 254, as
    // 255 would wrap to 0.
    SetByte(i, 2, static_cast<uint8_t>((value & 0xFF) + 1));
}

void UnitList::SetScreenY(uint32_t i, uint32_t value) {
    game_.image.NameEdit("Change unit screen Y");
    SetByte(i, 4, static_cast<uint8_t>(value & 0xFF));
}

void UnitList::SetPixelX(uint32_t i, uint32_t value) {
    game_.image.NameEdit("Change unit pixel X");
    SetByte(i, 1, static_cast<uint8_t>(value & 0xFF));
}

void UnitList::SetPixelY(uint32_t i, uint32_t value) {
    game_.image.NameEdit("Change unit pixel Y");
    SetByte(i, 3, static_cast<uint8_t>(value & 0xFF));
}

bool UnitList::Add(uint32_t at, const Record& record, Dialogs& dialogs) {
    game_.image.NameEdit("New unit");
    // With at equal to Count() the record goes in just before the end byte, which stays last.
    if (Units().InsertBytes(game_.image, kRecordSize * at, record.data(), kRecordSize) !=
        PointerArrayHandler::kDone) {
        dialogs.ShowMessage({Dialogs::kDefaultCaption, std::string(kNoSpaceText), BoxIcon::Warning,
                             BoxButtons::Ok});
        return false;
    }
    return true;
}

// Units behind i move down by one index, so an index held elsewhere may need adjusting.
bool UnitList::Remove(uint32_t i) {
    game_.image.NameEdit("Remove unit");
    return Units().RemoveBytes(game_.image, kRecordSize * i, kRecordSize) ==
           PointerArrayHandler::kDone;
}

}  // namespace fenmap
