/*
 * Edits records that a table of one-byte offsets points to, directly in the ROM image. Insertion
 * and removal check first, then shift the bytes up to the used end, and correct the table through
 * FixOffsets. FreeSpace determines where the used data stops, so both take UsedEnd before they
 * change it.
 */
#include "model/BytePointerArrayHandler.h"

namespace fenmap {

uint32_t BytePointerArrayHandler::EntryCount() const {
    return tableEdge > tableStart ? static_cast<uint32_t>(tableEdge - tableStart) : 0u;
}

uint32_t BytePointerArrayHandler::TableOffset(uint32_t index) const {
    // With bank 2, tableStart 0x8010 and index 3 this is 0x8000 + 0x13 + 16 = 0x8023.
    return bank * 0x4000u + ((tableStart + index) & 0x7FFFu) + 16u;
}

uint8_t BytePointerArrayHandler::Offset(const RomImage& image, uint32_t index) const {
    return image.ReadRomByte(TableOffset(index));
}

uint32_t BytePointerArrayHandler::DataBase() const {
    return bank * 0x4000u + (dataStart & 0x7FFFu) + 16u;
}

uint8_t BytePointerArrayHandler::DataByte(const RomImage& image, uint32_t k, uint32_t index) const {
    return image.ReadRomByte(DataBase() + Offset(image, index) + (k & 0xFFu));
}

void BytePointerArrayHandler::SetDataByte(RomImage& image, uint32_t k, uint8_t value) const {
    image.WriteRomByte(DataBase() + Offset(image) + (k & 0xFFu), value);
}

int64_t BytePointerArrayHandler::UsedEnd() const {
    return static_cast<int64_t>(bank) * 0x4000 + (dataEdge & 0x7FFF) + 16 - FreeSpace;
}

void BytePointerArrayHandler::FixOffsets(RomImage& image, uint32_t point, bool alsoEqual,
                                         int32_t delta) const {
    const uint32_t count = EntryCount();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t v = Offset(image, i);
        if (v > point || (v == point && alsoEqual)) {
            image.WriteRomByte(TableOffset(i), static_cast<uint8_t>(v + delta));
        }
    }
}

uint32_t BytePointerArrayHandler::InsertBytes(RomImage& image, uint8_t k, const uint8_t* bytes,
                                              uint16_t n) {
    if (FreeSpace == -1) {
        return kFreeSpaceUnknown;
    }
    if (n > FreeSpace) {
        // n = 10 with FreeSpace = 4 puts a shortfall of 6 in the upper half.
        return (static_cast<uint32_t>(n - FreeSpace) << 16) | kTooSmall;
    }
    const uint32_t point = Offset(image) + k;
    const uint32_t s = DataBase() + point;
    const int64_t usedEnd = UsedEnd();
    // Equality passes: the new bytes are then appended and nothing has to move.
    if (s > usedEnd) {
        return kRefused;
    }
    // Runs from the end down, because source and target can overlap and an upward copy would
    // overwrite bytes not yet moved.
    for (int64_t f = usedEnd - 1; f >= s; --f) {
        const auto from = static_cast<uint32_t>(f);
        image.WriteRomByte(from + n, image.ReadRomByte(from));
    }
    FreeSpace = static_cast<int16_t>(FreeSpace - n);
    for (uint32_t i = 0; i < n; ++i) {
        image.WriteRomByte(s + i, bytes != nullptr ? bytes[i] : 0);
    }
    // With k = 0 the current entry keeps its offset, so the new bytes become the start of its
    // record. With offsets 0 and 4, inserting 2 bytes at k = 4 of the first record makes the
    // second offset 6.
    FixOffsets(image, point, k > 0, n);
    return kDone;
}

uint32_t BytePointerArrayHandler::InsertByte(RomImage& image, uint8_t k, uint8_t value) {
    return InsertBytes(image, k, &value, 1);
}

uint32_t BytePointerArrayHandler::RemoveBytes(RomImage& image, uint8_t k, uint16_t n) {
    if (FreeSpace == -1) {
        return kFreeSpaceUnknown;
    }
    const uint32_t point = Offset(image) + k;
    const uint32_t s = DataBase() + point;
    const int64_t usedEnd = UsedEnd();
    if (static_cast<int64_t>(s) + n > usedEnd) {
        return kRefused;
    }
    for (int64_t f = s; f + n < usedEnd; ++f) {
        const auto to = static_cast<uint32_t>(f);
        image.WriteRomByte(to, image.ReadRomByte(to + n));
    }
    // The freed bytes at the end of the used data.
    for (int64_t f = usedEnd - n; f < usedEnd; ++f) {
        image.WriteRomByte(static_cast<uint32_t>(f), 0);
    }
    // An entry at the removal point stays, since the bytes behind slide down to it. Removing all 4
    // bytes of the middle record from offsets 0, 4, 8 gives 0, 4, 4.
    FixOffsets(image, point, false, -static_cast<int32_t>(n));
    FreeSpace = static_cast<int16_t>(FreeSpace + n);
    return kDone;
}

uint32_t BytePointerArrayHandler::RemoveByte(RomImage& image, uint8_t k) {
    return RemoveBytes(image, k, 1);
}

}  // namespace fenmap
