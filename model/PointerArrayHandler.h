#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/RomImage.h"
#include "model/BankMap.h"

namespace fenmap {

// A table of 16-bit CPU pointers (one entry per Room, stride bytes apart) in
// tableBank, pointing into a data area that ends at dataEdge and is resolved
// through the inherited data banks.
//
// Records lie packed in the data area, may be shared by several entries, and
// the unused rest of the area (FreeSpace bytes) lies after the last record.
// Inserting or removing bytes moves everything behind the change up to the end
// of the used data and fixes every pointer of the table.
//
// Operations without an index work on the current entry. Every pointer is 16
// bits: an offset k added to a pointer wraps modulo 0x10000.
class PointerArrayHandler : public BankMap {
  public:
    // Status values of insertion and removal; callers treat any non-zero value
    // as failure. In every failure case nothing is changed.
    static constexpr uint32_t kDone = 0;
    // FreeSpace is not known (-1).
    static constexpr uint32_t kFreeSpaceUnknown = 1;
    // Insertion only: the free space is too small. The full status is
    // (shortfall << 16) | kTooSmall, shortfall being n - FreeSpace, so the low
    // 16 bits are always 2.
    static constexpr uint32_t kTooSmall = 2;
    // The change would corrupt data and is refused: a removal reaching past
    // the end of the used data, an insertion point past it, or a run of bytes
    // to move that crosses from one CPU window into the other while the second
    // data bank is not the one after the first (so the run is not one block of
    // consecutive file offsets). Its low 16 bits are 3, never 2, so it cannot
    // be taken for a shortfall.
    static constexpr uint32_t kRefused = 3;

    // Number of table entries: (tableEdge - tableStart) / stride; 0 when the
    // table is empty or inverted or the stride is 0.
    uint32_t EntryCount() const;
    void SetCurrent(uint32_t index) { current = index; }

    // File offset of a table entry. Its CPU address is masked with 0x7FFF, so a
    // table that runs past 0xBFFF continues in bank tableBank + 1.
    uint32_t EntryOffset(uint32_t index) const;
    uint32_t EntryOffset() const { return EntryOffset(current); }

    // The entry's pointer plus add, modulo 0x10000.
    uint16_t Pointer(const RomImage& image, uint32_t add, uint32_t index) const;
    uint16_t Pointer(const RomImage& image, uint32_t add = 0) const {
        return Pointer(image, add, current);
    }
    // Writes the entry's pointer, low byte first.
    void SetPointer(RomImage& image, uint16_t value, uint32_t index) const;
    void SetPointer(RomImage& image, uint16_t value) const { SetPointer(image, value, current); }

    // Byte k of the table entry itself (bytes 0 and 1 are the pointer).
    uint8_t TableByte(const RomImage& image, uint32_t k, uint32_t index) const;
    uint8_t TableByte(const RomImage& image, uint32_t k) const {
        return TableByte(image, k, current);
    }
    void SetTableByte(RomImage& image, uint32_t k, uint8_t value, uint32_t index) const;
    void SetTableByte(RomImage& image, uint32_t k, uint8_t value) const {
        SetTableByte(image, k, value, current);
    }

    // Byte k of the entry's record, at ToFileOffset(Pointer(k, index)): a
    // record may run from one window into the other.
    uint8_t DataByte(const RomImage& image, uint32_t k, uint32_t index) const;
    uint8_t DataByte(const RomImage& image, uint32_t k) const {
        return DataByte(image, k, current);
    }
    // Little-endian word at the file offset of byte k and the next file offset.
    uint16_t DataWord(const RomImage& image, uint32_t k, uint32_t index) const;
    uint16_t DataWord(const RomImage& image, uint32_t k) const {
        return DataWord(image, k, current);
    }
    // Calls visit(k, offset, run) for every run of the length bytes from
    // pointer on that lies in one 16 KB window, where the file offsets follow
    // each other: bytes k to k + run - 1 start at file offset offset.
    template <typename Visit>
    void ForEachRun(uint16_t pointer, uint32_t length, Visit visit) const {
        for (uint32_t k = 0; k < length;) {
            const auto address = static_cast<uint16_t>(pointer + k);
            const uint32_t run =
                std::min<uint32_t>(length - k, kWindow - (address & (kWindow - 1)));
            visit(k, ToFileOffset(address), run);
            k += run;
        }
    }
    // The length bytes from pointer on, as DataByte reads them, a run at a
    // time.
    void ReadRecord(const RomImage& image, uint16_t pointer, uint32_t length,
                    std::vector<uint8_t>& out) const;

    // Writes into the current entry's record.
    void SetDataByte(RomImage& image, uint32_t k, uint8_t value) const;
    // Low byte at the file offset of byte k, high byte at the next file offset.
    void SetDataWord(RomImage& image, uint32_t k, uint16_t value) const;

    // FreeSpace is read through the field; this replaces it.
    void SetFreeSpace(int32_t count) { FreeSpace = count; }

    // Inserts n bytes at offset k of the current entry's record (bytes may be
    // null: the new bytes are then 0). The bytes from there to the end of the
    // used data move up by n, FreeSpace shrinks by n, and every pointer above
    // the insertion point grows by n. A pointer equal to the insertion point
    // grows too when k >= 1 (a record that began right there, such as the next
    // one when appending), but stays with k = 0, so the new bytes become the
    // start of the current record and of every record shared with it.
    uint32_t InsertBytes(RomImage& image, uint32_t k, const uint8_t* bytes, uint32_t n);
    uint32_t InsertByte(RomImage& image, uint32_t k, uint8_t value);
    // The value's two bytes, low byte first.
    uint32_t InsertWord(RomImage& image, uint32_t k, uint16_t value);
    // n zero bytes, for the caller to overwrite.
    uint32_t InsertBlankBytes(RomImage& image, uint32_t k, uint32_t n);

    // Removes n bytes at offset k of the entry's record: the bytes behind them
    // move down, the n bytes freed at the end of the used data are cleared to
    // 0, every pointer above the removal point shrinks by n (pointers equal to
    // it stay) and FreeSpace grows by n. Status 0, kFreeSpaceUnknown or
    // kRefused (n larger than the bytes from the removal point to the end of
    // the used data, or a run across non-consecutive banks).
    uint32_t RemoveBytes(RomImage& image, uint32_t k, uint32_t n, uint32_t index);
    uint32_t RemoveBytes(RomImage& image, uint32_t k, uint32_t n) {
        return RemoveBytes(image, k, n, current);
    }
    // RemoveBytes(k, 2) of the current entry.
    uint32_t RemoveWord(RomImage& image, uint32_t k);
    // Removal at a CPU address given directly, no entry involved.
    uint32_t RemoveAt(RomImage& image, uint16_t address, uint32_t n);
    // The status RemoveAt would give, without removing anything.
    uint32_t CanRemoveAt(uint16_t address, uint32_t n) const;

    uint32_t current = 0;
    uint8_t tableBank = 0;
    uint16_t tableStart = 0;
    uint16_t tableEdge = 0;
    uint16_t dataEdge = 0;
    int32_t FreeSpace = -1;
    uint32_t stride = 2;

  private:
    // Size of a CPU window of the bank map.
    static constexpr uint32_t kWindow = 0x4000;

    // CPU address just past the last used byte: dataEdge - FreeSpace.
    uint16_t UsedEnd() const;
    // Adds delta to every pointer above q, and to those equal to q when
    // alsoEqual is set, for every entry that starts below tableEdge.
    void FixPointers(RomImage& image, uint16_t q, bool alsoEqual, int32_t delta) const;
};

}  // namespace fenmap
