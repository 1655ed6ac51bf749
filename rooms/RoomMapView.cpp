/*
 * Builds and looks up the table of screens behind a Room's map. Each append turns a file offset
 * into a slot of the shared storage and records that slot under the next list position, so the
 * order of the calls fixes the positions. PlaceOf goes from a map cell to a list position through
 * the layout.
 */
#include "rooms/RoomMapView.h"

#include <algorithm>

namespace fenmap {

void RoomMapView::Clear() {
    valid = false;
    rows = 0;
    columns = 0;
    layout.clear();
    sharingRooms.clear();
    storage_.clear();
    slotByOffset_.clear();
    screenSlots_.clear();
    screenAddresses_.clear();
    extraSlots_.clear();
    extraAddresses_.clear();
}

void RoomMapView::Reserve(uint32_t positions) {
    // Distinct screens are distinct 16-bit addresses: however many positions
    // name them, no more than 0x10000 are ever stored.
    const uint32_t distinct = std::min<uint32_t>(positions, 0x10000);
    storage_.reserve(distinct);
    slotByOffset_.reserve(distinct);
    screenSlots_.reserve(positions);
    screenAddresses_.reserve(positions);
    extraSlots_.reserve(positions);
    extraAddresses_.reserve(positions);
}

RoomMapView::Place RoomMapView::PlaceOf(int32_t column, int32_t row) const {
    Place place;
    if (column < 0 || row < 0 || column >= CellColumns() || row >= CellRows()) {
        return place;
    }
    const auto x = static_cast<uint32_t>(column);
    const auto y = static_cast<uint32_t>(row);
    place.inLayout = true;
    // With 4 map columns, cell (35, 20) lies in screen column 2, row 1, so it reads layout[6], at
    // tile column 3, row 5. The index is not compared with ScreenCount() here; that is left to the
    // caller before it uses Screen(k).
    place.k = layout[(y / ExpandedScreen::kRows) * columns + x / ExpandedScreen::kColumns];
    place.tileRow = y % ExpandedScreen::kRows;
    place.tileColumn = x % ExpandedScreen::kColumns;
    return place;
}

uint32_t RoomMapView::SlotFor(uint32_t fileOffset, bool& isNew) {
    // The size before the append is the index the new screen gets, so map and storage must grow
    // together.
    auto [it, inserted] =
        slotByOffset_.try_emplace(fileOffset, static_cast<uint32_t>(storage_.size()));
    isNew = inserted;
    if (inserted) {
        storage_.emplace_back();
    }
    return it->second;
}

ExpandedScreen* RoomMapView::Append(uint16_t address, uint32_t fileOffset,
                                    std::vector<uint32_t>& slots,
                                    std::vector<uint16_t>& addresses) {
    bool isNew = false;
    const uint32_t slot = SlotFor(fileOffset, isNew);
    slots.push_back(slot);
    addresses.push_back(address);
    // The pointer holds only until storage_ reallocates: fill the screen before the next append,
    // unless Reserve has made enough room.
    return isNew ? &storage_[slot] : nullptr;
}

ExpandedScreen* RoomMapView::AppendScreen(uint16_t address, uint32_t fileOffset) {
    return Append(address, fileOffset, screenSlots_, screenAddresses_);
}

ExpandedScreen* RoomMapView::AppendExtraScreen(uint16_t address, uint32_t fileOffset) {
    return Append(address, fileOffset, extraSlots_, extraAddresses_);
}

}  // namespace fenmap
