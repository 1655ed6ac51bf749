#pragma once

#include <cstdint>

#include "model/GameData.h"

namespace fenmap {

// A Room's map layout: the record of pahMapLayout together with bytes 2 and 3
// of the Room's pointer-table entry, the stored width W' (map columns plus the
// two border bytes) and the height H (map rows). The record is H rows of W'
// bytes; byte 0 and byte W' - 1 of a row are border bytes, the bytes between
// them the cells of map columns 0 to W' - 3, each a Map Allocation list index.
//
// How many columns and rows a page shows is the page's own rule; this class
// gives the bytes.
class MapLayout {
  public:
    // The layout of Room room, or of the current Room (the handler's current
    // entry) for GameData::kCurrentRoom.
    explicit MapLayout(const GameData& game, uint32_t room = GameData::kCurrentRoom);

    uint32_t Room() const { return room_; }
    uint16_t Pointer() const;
    // W', byte 2 of the entry.
    uint8_t StoredWidth() const;
    // H, byte 3 of the entry.
    uint8_t Height() const;
    // A Room has layout data unless both W' and H are 0.
    bool HasLayout() const { return StoredWidth() != 0 || Height() != 0; }
    // The leading rows of the record (at most H) whose first byte lies inside
    // the image: a layout named by bytes past the end of a short image holds
    // no rows there, whatever its table entry (or the 0x55 read in its place)
    // says.
    uint32_t RowsInImage() const;
    // Record length W' x H.
    uint32_t Length() const { return uint32_t{StoredWidth()} * Height(); }

    // Record offsets of cell (row, column) and of a row's two border bytes.
    static uint32_t CellOffset(uint32_t storedWidth, uint32_t row, uint32_t column) {
        return row * storedWidth + column + 1;
    }
    static uint32_t LeftBorderOffset(uint32_t storedWidth, uint32_t row) {
        return row * storedWidth;
    }
    // With W' = 0 a row has no bytes; the offset is then that of the row.
    static uint32_t RightBorderOffset(uint32_t storedWidth, uint32_t row) {
        return row * storedWidth + (storedWidth == 0 ? 0 : storedWidth - 1);
    }

    uint8_t Cell(uint32_t row, uint32_t column) const;
    uint8_t LeftBorder(uint32_t row) const;
    uint8_t RightBorder(uint32_t row) const;
    // A cell byte at or above the number of list entries names no screen.
    static bool IsInvalidCell(uint8_t cell, uint32_t listEntries) { return cell >= listEntries; }
    // True when the other Room holds the same layout pointer.
    bool IsSharedWith(uint32_t otherRoom) const;

  private:
    uint8_t Byte(uint32_t k) const;

    const GameData& game_;
    uint32_t room_;
};

}  // namespace fenmap
