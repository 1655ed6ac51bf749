#pragma once

#include <cstdint>

#include "content/UnitPlacementEditor.h"
#include "model/GameData.h"

namespace fenmap::bench {

// Makes current the Room with the most units; returns their number.
inline uint32_t SelectRoomWithMostUnits(GameData& game) {
    uint32_t best = 0;
    uint32_t most = 0;
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        const uint32_t units = UnitPlacementEditor(game).UnitCount();
        if (units > most) {
            most = units;
            best = room;
        }
    }
    game.currentRoom = static_cast<uint8_t>(best);
    game.SelectRoom();
    return most;
}

}  // namespace fenmap::bench
