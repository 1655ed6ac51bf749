/*
 * Reads one Room's list of screen addresses through the pahMapAlloc handler, going back to the
 * image at each call, so an edit shows at once and nothing has to be refreshed.
 */
#include "rooms/MapAllocationList.h"

namespace fenmap {

// The Room is settled here, so a later change of the current Room does not move this list.
MapAllocationList::MapAllocationList(const GameData& game, uint32_t room)
    : game_(game), room_(room == GameData::kCurrentRoom ? game.module.pahMapAlloc.current : room) {}

uint16_t MapAllocationList::Pointer() const {
    return game_.module.pahMapAlloc.Pointer(game_.image, 0, room_);
}

uint32_t MapAllocationList::Count() const {
    return game_.ScreenCount(room_);
}

uint16_t MapAllocationList::Entry(uint32_t i) const {
    return game_.module.pahMapAlloc.DataWord(game_.image, 2 * i, room_);
}

std::vector<uint16_t> MapAllocationList::Entries() const {
    const uint32_t count = Count();
    std::vector<uint16_t> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        entries[i] = Entry(i);
    }
    return entries;
}

bool MapAllocationList::IsSharedWith(uint32_t otherRoom) const {
    return game_.module.pahMapAlloc.Pointer(game_.image, 0, otherRoom) == Pointer();
}

void MapAllocationList::SetEntry(GameData& game, uint32_t i, uint16_t address) {
    // Two bytes per entry: entry 3 starts at byte 6.
    game.module.pahMapAlloc.SetDataWord(game.image, 2 * i, address);
}

}  // namespace fenmap
