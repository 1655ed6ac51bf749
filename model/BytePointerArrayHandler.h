#pragma once

#include <cstdint>

#include "core/RomImage.h"
#include "model/PointerArrayHandler.h"

namespace fenmap {

// A table of 8-bit offsets from dataStart, table and data in one bank (taken as
// mapped at 0x8000; an address past 0xBFFF continues in the next bank).
//
// Entry i is one byte, the offset of its record from the data base D (the file
// offset of dataStart); byte k of a record lies at D + offset + (k & 0xFF).
// Insertion and removal move the bytes behind the change up to the end of the
// used data and fix every table byte, which is stored in 8 bits and so wraps.
// Operations without an index work on the current entry.
class BytePointerArrayHandler {
  public:
    // Status values, the same as those of PointerArrayHandler.
    static constexpr uint32_t kDone = PointerArrayHandler::kDone;
    static constexpr uint32_t kFreeSpaceUnknown = PointerArrayHandler::kFreeSpaceUnknown;
    // Insertion only: (shortfall << 16) | kTooSmall.
    static constexpr uint32_t kTooSmall = PointerArrayHandler::kTooSmall;
    // A removal reaching past the end of the used data, or an insertion point
    // past it; nothing is changed. (Table and data lie in consecutive banks by
    // construction, so no run here can cross into a bank that is not the next.)
    static constexpr uint32_t kRefused = PointerArrayHandler::kRefused;

    // tableEdge - tableStart; 0 for an inverted table.
    uint32_t EntryCount() const;
    void SetCurrent(uint32_t index) { current = index; }

    // The entry's byte: the offset of its record from dataStart.
    uint8_t Offset(const RomImage& image, uint32_t index) const;
    uint8_t Offset(const RomImage& image) const { return Offset(image, current); }

    // File offset of dataStart.
    uint32_t DataBase() const;
    // Byte at D + offset + (k & 0xFF).
    uint8_t DataByte(const RomImage& image, uint32_t k, uint32_t index) const;
    uint8_t DataByte(const RomImage& image, uint32_t k) const {
        return DataByte(image, k, current);
    }
    // Writes into the current entry's record.
    void SetDataByte(RomImage& image, uint32_t k, uint8_t value) const;

    // Inserts n bytes at offset k of the current entry's record (bytes may be
    // null: the new bytes are then 0). Table bytes above the insertion point
    // grow by n (modulo 0x100), and so does one equal to it when k > 0.
    uint32_t InsertBytes(RomImage& image, uint8_t k, const uint8_t* bytes, uint16_t n);
    uint32_t InsertByte(RomImage& image, uint8_t k, uint8_t value);

    // Removes n bytes at offset k of the current entry's record, clears the n
    // bytes freed at the end of the used data, and lowers the table bytes above
    // the removal point by n (modulo 0x100). Status 0, kFreeSpaceUnknown or
    // kRefused.
    uint32_t RemoveBytes(RomImage& image, uint8_t k, uint16_t n);
    uint32_t RemoveByte(RomImage& image, uint8_t k);

    uint8_t bank = 0;
    uint16_t tableStart = 0;
    uint16_t tableEdge = 0;
    uint16_t dataStart = 0;
    uint16_t dataEdge = 0;
    int16_t FreeSpace = -1;
    uint32_t current = 0;

  private:
    uint32_t TableOffset(uint32_t index) const;
    // File offset just past the last used byte.
    int64_t UsedEnd() const;
    void FixOffsets(RomImage& image, uint32_t point, bool alsoEqual, int32_t delta) const;
};

}  // namespace fenmap
