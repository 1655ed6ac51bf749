#pragma once

#include <cstdint>
#include <vector>

#include "model/GameData.h"

namespace fenmap {

// A Room's Map Allocation list, the record of pahMapAlloc: little-endian
// screen addresses (resolved through phMapScreenData), ended by 0xFFFF. The
// position of an entry is its list index; index 0 is the Room's Screen 0.
// Several Rooms may share one list by holding the same pointer.
class MapAllocationList {
  public:
    static constexpr uint16_t kEndMark = 0xFFFF;
    // Entries looked at before giving up on the end mark.
    static constexpr uint32_t kMaxEntries = 0x10000;

    // The list of Room room, or of the current Room (the handler's current
    // entry) for GameData::kCurrentRoom.
    explicit MapAllocationList(const GameData& game, uint32_t room = GameData::kCurrentRoom);

    // The Room whose list this is.
    uint32_t Room() const { return room_; }
    // The Room's pointer into the list area.
    uint16_t Pointer() const;
    // Entries before the first 0xFFFF, at most kMaxEntries; the list also ends
    // where the image does (GameData::ScreenCount).
    uint32_t Count() const;
    // Record length: the entries and the end mark, 2 x Count() + 2 bytes.
    uint32_t Length() const { return 2 * Count() + 2; }
    // The word at list index i (the end mark at i = Count()).
    uint16_t Entry(uint32_t i) const;
    // All entries in list order, the end mark left out.
    std::vector<uint16_t> Entries() const;
    // True when the other Room holds the same list pointer.
    bool IsSharedWith(uint32_t otherRoom) const;

    // Writes entry i of the current Room's list. Writing kEndMark ends the
    // list there.
    static void SetEntry(GameData& game, uint32_t i, uint16_t address);

  private:
    const GameData& game_;
    uint32_t room_;
};

}  // namespace fenmap
