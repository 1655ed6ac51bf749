#include "model/PointerArrayHandler.h"

namespace fenmap {

uint32_t PointerArrayHandler::EntryCount() const {
    if (stride == 0 || tableEdge <= tableStart) {
        return 0;
    }
    return static_cast<uint32_t>(tableEdge - tableStart) / stride;
}

uint32_t PointerArrayHandler::EntryOffset(uint32_t index) const {
    return tableBank * 0x4000u + ((tableStart + index * stride) & 0x7FFFu) + 16u;
}

uint16_t PointerArrayHandler::Pointer(const RomImage& image, uint32_t add, uint32_t index) const {
    return static_cast<uint16_t>(image.ReadRomWord(EntryOffset(index)) + add);
}

void PointerArrayHandler::SetPointer(RomImage& image, uint16_t value, uint32_t index) const {
    image.WriteRomWord(EntryOffset(index), value);
}

uint8_t PointerArrayHandler::TableByte(const RomImage& image, uint32_t k, uint32_t index) const {
    return image.ReadRomByte(EntryOffset(index) + k);
}

void PointerArrayHandler::SetTableByte(RomImage& image, uint32_t k, uint8_t value,
                                       uint32_t index) const {
    image.WriteRomByte(EntryOffset(index) + k, value);
}

uint8_t PointerArrayHandler::DataByte(const RomImage& image, uint32_t k, uint32_t index) const {
    return image.ReadRomByte(ToFileOffset(Pointer(image, k, index)));
}

void PointerArrayHandler::ReadRecord(const RomImage& image, uint16_t pointer, uint32_t length,
                                     std::vector<uint8_t>& out) const {
    out.resize(length);
    ForEachRun(pointer, length, [&](uint32_t k, uint32_t offset, uint32_t run) {
        image.ReadRomBytes(offset, run, out.data() + k);
    });
}

uint16_t PointerArrayHandler::DataWord(const RomImage& image, uint32_t k, uint32_t index) const {
    return image.ReadRomWord(ToFileOffset(Pointer(image, k, index)));
}

void PointerArrayHandler::SetDataByte(RomImage& image, uint32_t k, uint8_t value) const {
    image.WriteRomByte(ToFileOffset(Pointer(image, k)), value);
}

void PointerArrayHandler::SetDataWord(RomImage& image, uint32_t k, uint16_t value) const {
    image.WriteRomWord(ToFileOffset(Pointer(image, k)), value);
}

uint16_t PointerArrayHandler::UsedEnd() const {
    return static_cast<uint16_t>(dataEdge - FreeSpace);
}

void PointerArrayHandler::FixPointers(RomImage& image, uint16_t q, bool alsoEqual,
                                      int32_t delta) const {
    // Entry after entry while the entry's CPU address lies below tableEdge:
    // an entry that the edge cuts short is fixed too, although EntryCount
    // leaves it out. A stride of 0 names no entries.
    if (stride == 0) {
        return;
    }
    for (uint32_t i = 0; uint64_t{tableStart} + uint64_t{i} * stride < tableEdge; ++i) {
        const uint16_t v = Pointer(image, 0, i);
        if (v > q || (v == q && alsoEqual)) {
            SetPointer(image, static_cast<uint16_t>(v + delta), i);
        }
    }
}

uint32_t PointerArrayHandler::InsertBytes(RomImage& image, uint32_t k, const uint8_t* bytes,
                                          uint32_t n) {
    if (FreeSpace == -1) {
        return kFreeSpaceUnknown;
    }
    if (static_cast<int64_t>(n) > FreeSpace) {
        const int64_t shortfall = static_cast<int64_t>(n) - FreeSpace;
        return static_cast<uint32_t>(shortfall << 16) | kTooSmall;
    }
    const uint16_t q = Pointer(image, k);
    // Bytes from the insertion point to the end of the used data. An insertion
    // point past the end makes this distance wrap to more than 0x8000, a run
    // that no pair of banks holds in consecutive file offsets, so it is
    // refused along with runs across non-consecutive banks.
    const uint32_t behind = static_cast<uint16_t>(UsedEnd() - q);
    if (!IsContiguous(q, behind + n)) {
        return kRefused;
    }
    const uint32_t s = ToFileOffset(q);
    // From the top down, so that every byte is read before it is overwritten.
    for (uint32_t i = behind; i-- > 0;) {
        image.WriteRomByte(s + i + n, image.ReadRomByte(s + i));
    }
    FreeSpace -= static_cast<int32_t>(n);
    for (uint32_t i = 0; i < n; ++i) {
        image.WriteRomByte(s + i, bytes != nullptr ? bytes[i] : 0);
    }
    FixPointers(image, q, k >= 1, static_cast<int32_t>(n));
    return kDone;
}

uint32_t PointerArrayHandler::InsertByte(RomImage& image, uint32_t k, uint8_t value) {
    return InsertBytes(image, k, &value, 1);
}

uint32_t PointerArrayHandler::InsertWord(RomImage& image, uint32_t k, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return InsertBytes(image, k, bytes, 2);
}

uint32_t PointerArrayHandler::InsertBlankBytes(RomImage& image, uint32_t k, uint32_t n) {
    return InsertBytes(image, k, nullptr, n);
}

uint32_t PointerArrayHandler::RemoveBytes(RomImage& image, uint32_t k, uint32_t n, uint32_t index) {
    if (FreeSpace == -1) {
        return kFreeSpaceUnknown;
    }
    return RemoveAt(image, Pointer(image, k, index), n);
}

uint32_t PointerArrayHandler::RemoveWord(RomImage& image, uint32_t k) {
    return RemoveBytes(image, k, 2);
}

uint32_t PointerArrayHandler::CanRemoveAt(uint16_t address, uint32_t n) const {
    if (FreeSpace == -1) {
        return kFreeSpaceUnknown;
    }
    // See InsertBytes: a removal point past the used data wraps this distance
    // and fails the run check.
    const uint32_t behind = static_cast<uint16_t>(UsedEnd() - address);
    if (n > behind || !IsContiguous(address, behind)) {
        return kRefused;
    }
    return kDone;
}

uint32_t PointerArrayHandler::RemoveAt(RomImage& image, uint16_t address, uint32_t n) {
    const uint32_t status = CanRemoveAt(address, n);
    if (status != kDone) {
        return status;
    }
    const uint16_t q = address;
    const uint32_t behind = static_cast<uint16_t>(UsedEnd() - q);
    const uint32_t s = ToFileOffset(q);
    for (uint32_t i = 0; i + n < behind; ++i) {
        image.WriteRomByte(s + i, image.ReadRomByte(s + i + n));
    }
    // The freed bytes at the end of the used data.
    for (uint32_t i = behind - n; i < behind; ++i) {
        image.WriteRomByte(s + i, 0);
    }
    FixPointers(image, q, false, -static_cast<int32_t>(n));
    FreeSpace += static_cast<int32_t>(n);
    return kDone;
}

}  // namespace fenmap
