/*
 * Reads one Room's layout straight from the image through pahMapLayout, keeping no copy, so edits
 * to the image show at the next call.
 */
#include "rooms/MapLayout.h"

namespace fenmap {

// kCurrentRoom is resolved here once: the object stays with that Room even if the handler's
// current entry changes later.
MapLayout::MapLayout(const GameData& game, uint32_t room)
    : game_(game),
      room_(room == GameData::kCurrentRoom ? game.module.pahMapLayout.current : room) {}

uint16_t MapLayout::Pointer() const {
    return game_.module.pahMapLayout.Pointer(game_.image, 0, room_);
}

uint8_t MapLayout::StoredWidth() const {
    return game_.module.pahMapLayout.TableByte(game_.image, 2, room_);
}

uint8_t MapLayout::Height() const {
    return game_.module.pahMapLayout.TableByte(game_.image, 3, room_);
}

uint8_t MapLayout::Byte(uint32_t k) const {
    return game_.module.pahMapLayout.DataByte(game_.image, k, room_);
}

uint32_t MapLayout::RowsInImage() const {
    const PointerArrayHandler& layouts = game_.module.pahMapLayout;
    const uint32_t width = StoredWidth();
    const uint32_t height = Height();
    for (uint32_t r = 0; r < height; ++r) {
        // Row addresses are 16 bits wide and wrap past 0xFFFF; with a stored width of 0 each row
        // has the record's own address.
        const uint16_t row = static_cast<uint16_t>(Pointer() + r * width);
        if (layouts.ToFileOffset(row) >= game_.image.Size()) {
            return r;
        }
    }
    return height;
}

uint8_t MapLayout::Cell(uint32_t row, uint32_t column) const {
    return Byte(CellOffset(StoredWidth(), row, column));
}

uint8_t MapLayout::LeftBorder(uint32_t row) const {
    return Byte(LeftBorderOffset(StoredWidth(), row));
}

uint8_t MapLayout::RightBorder(uint32_t row) const {
    return Byte(RightBorderOffset(StoredWidth(), row));
}

bool MapLayout::IsSharedWith(uint32_t otherRoom) const {
    return game_.module.pahMapLayout.Pointer(game_.image, 0, otherRoom) == Pointer();
}

}  // namespace fenmap
