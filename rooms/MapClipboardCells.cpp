/*
 * Holds a copied rectangle of map cells and turns it into a flat run of bytes and back. ToBytes
 * and FromBytes share one layout, a 17-byte header and then four bytes a cell, so a change to one
 * needs the same change in the other and a new version in the tag. A copy of 3 x 2 cells takes 17
 * + 4 x 6 = 41 bytes.
 */
#include "rooms/MapClipboardCells.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "rooms/MapEditMode.h"

namespace fenmap {

namespace {

// The tag that opens the bytes; its last character is the format's version.
constexpr char kTag[] = "FENMAPCELLS1";
// The string's terminating zero is not part of the tag.
constexpr size_t kTagSize = sizeof(kTag) - 1;
// One byte for the parts and two each for columns and rows follow the tag.
constexpr size_t kHeaderSize = kTagSize + 5;
constexpr size_t kCellSize = 4;

// Stores the low 16 bits only, low byte first: 0x0102 becomes 02 01.
void AppendWord(std::vector<uint8_t>& bytes, int32_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

int32_t WordAt(const uint8_t* data) {
    return data[0] | (data[1] << 8);
}

}  // namespace

// The cell count uses the members already clamped to 0, which relies on columns_ and rows_ being
// declared before cells_.
MapClipboardCells::MapClipboardCells(int32_t columns, int32_t rows, int32_t parts)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      parts_(parts),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {
    // A 5 x 0 rectangle becomes 0 x 0, so that an empty object has no leftover side.
    if (cells_.empty()) {
        columns_ = rows_ = 0;
    }
}

int32_t MapClipboardCells::PresentCount() const {
    return static_cast<int32_t>(
        std::count_if(cells_.begin(), cells_.end(), [](const Cell& cell) { return cell.present; }));
}

std::vector<uint8_t> MapClipboardCells::ToBytes() const {
    std::vector<uint8_t> bytes(kTag, kTag + kTagSize);
    bytes.reserve(kHeaderSize + kCellSize * cells_.size());
    bytes.push_back(static_cast<uint8_t>(parts_));
    AppendWord(bytes, columns_);
    AppendWord(bytes, rows_);
    for (const Cell& cell : cells_) {
        bytes.push_back(cell.present ? 1 : 0);
        bytes.push_back(cell.value.tile);
        bytes.push_back(cell.value.palette);
        bytes.push_back(cell.value.physics);
    }
    return bytes;
}

bool MapClipboardCells::FromBytes(const uint8_t* data, size_t size, MapClipboardCells& cells) {
    // The size is tested before the tag, so the header reads below stay inside the data.
    if (data == nullptr || size < kHeaderSize || std::memcmp(data, kTag, kTagSize) != 0) {
        return false;
    }
    const int32_t parts = data[kTagSize];
    const int32_t columns = WordAt(data + kTagSize + 1);
    const int32_t rows = WordAt(data + kTagSize + 3);
    if (parts == 0 || (parts & ~MapEditMode::kAllParts) != 0 || columns < 1 || columns > kMaxSide ||
        rows < 1 || rows > kMaxSide) {
        return false;
    }
    // The size is checked before anything is made, so that a header cannot
    // ask for more memory than the bytes themselves take.
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (size != kHeaderSize + kCellSize * count) {
        return false;
    }
    // Filled apart from the caller's cells, which are replaced only once the last cell has passed
    // its check.
    MapClipboardCells read(columns, rows, parts);
    const uint8_t* cell = data + kHeaderSize;
    for (Cell& target : read.cells_) {
        // Sub-palettes are 2 bits and physics 4 bits wide in a Tile32 block.
        if (cell[0] > 1 || cell[2] > 3 || cell[3] > 15) {
            return false;
        }
        target.present = cell[0] == 1;
        target.value = {cell[1], cell[2], cell[3]};
        cell += kCellSize;
    }
    cells = std::move(read);
    return true;
}

}  // namespace fenmap
