#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "rooms/ExpandedScreen.h"

namespace fenmap {

// The current Room's map expanded into 16 x 16 tiles, as the Map editing page
// edits it: the layout of list indices, one expanded screen per entry of the
// Room's Map Allocation list (its screens), and one per entry of the lists of
// the Rooms that share its Tile32 set (the extra screens).
//
// Screens are addressed by list position, but each distinct screen (each
// distinct file offset of its 64 bytes) is stored once: a screen listed twice
// in the Room's list, or listed both by the Room and by a sharing Room, is one
// object seen through every position that names it, so an edit made through
// one position is seen through all of them and cannot be undone by writing a
// stale copy.
class RoomMapView {
  public:
    // Back to the empty, invalid view.
    void Clear();
    // Makes room for this many list positions in all, so that appending them
    // does not move the stored screens again and again.
    void Reserve(uint32_t positions);

    // Number of entries of the Room's list (n).
    uint32_t ScreenCount() const { return static_cast<uint32_t>(screenSlots_.size()); }
    // The screen at list position k (k < ScreenCount()).
    ExpandedScreen& Screen(uint32_t k) { return storage_[screenSlots_[k]]; }
    const ExpandedScreen& Screen(uint32_t k) const { return storage_[screenSlots_[k]]; }
    // The address held by list position k when the view was built.
    uint16_t ScreenAddress(uint32_t k) const { return screenAddresses_[k]; }

    // Number of extra screens (m), over all sharing Rooms.
    uint32_t ExtraCount() const { return static_cast<uint32_t>(extraSlots_.size()); }
    ExpandedScreen& ExtraScreen(uint32_t j) { return storage_[extraSlots_[j]]; }
    const ExpandedScreen& ExtraScreen(uint32_t j) const { return storage_[extraSlots_[j]]; }
    uint16_t ExtraAddress(uint32_t j) const { return extraAddresses_[j]; }
    const std::vector<uint16_t>& ExtraAddresses() const { return extraAddresses_; }

    // Number of screens actually stored.
    uint32_t DistinctScreenCount() const { return static_cast<uint32_t>(storage_.size()); }
    // The stored screen (below DistinctScreenCount()) that list position k,
    // or extra position j, shows.
    uint32_t ScreenSlot(uint32_t k) const { return screenSlots_[k]; }
    uint32_t ExtraSlot(uint32_t j) const { return extraSlots_[j]; }
    // True when both list positions show the same stored screen.
    bool SameScreen(uint32_t k1, uint32_t k2) const { return screenSlots_[k1] == screenSlots_[k2]; }

    // Appends the next list position (resp. extra position) for the screen of
    // address, whose bytes lie at fileOffset. Returns the screen to fill when
    // that screen is not stored yet, or null when it already is (the new
    // position then shows the stored one).
    ExpandedScreen* AppendScreen(uint16_t address, uint32_t fileOffset);
    ExpandedScreen* AppendExtraScreen(uint16_t address, uint32_t fileOffset);

    // Where cell (column, row) of the whole map lies (16 cells per screen
    // column, 15 per screen row): the list index its layout cell holds and
    // the tile's row and column in that screen. inLayout is false outside
    // the map.
    struct Place {
        bool inLayout = false;
        uint32_t k = 0;
        uint32_t tileRow = 0;
        uint32_t tileColumn = 0;
    };
    Place PlaceOf(int32_t column, int32_t row) const;
    // The map's size in cells.
    int32_t CellColumns() const { return static_cast<int32_t>(columns * ExpandedScreen::kColumns); }
    int32_t CellRows() const { return static_cast<int32_t>(rows * ExpandedScreen::kRows); }

    bool valid = false;
    // Map rows and columns; layout holds rows x columns list indices, row by row.
    uint32_t rows = 0;
    uint32_t columns = 0;
    std::vector<uint8_t> layout;
    // The other Rooms that use the same Tile32 set with another list, ascending.
    std::vector<uint8_t> sharingRooms;

  private:
    uint32_t SlotFor(uint32_t fileOffset, bool& isNew);
    // Appends a position for the screen at fileOffset to slots and addresses.
    ExpandedScreen* Append(uint16_t address, uint32_t fileOffset, std::vector<uint32_t>& slots,
                           std::vector<uint16_t>& addresses);

    std::vector<ExpandedScreen> storage_;
    std::unordered_map<uint32_t, uint32_t> slotByOffset_;
    std::vector<uint32_t> screenSlots_;
    std::vector<uint16_t> screenAddresses_;
    std::vector<uint32_t> extraSlots_;
    std::vector<uint16_t> extraAddresses_;
};

}  // namespace fenmap
