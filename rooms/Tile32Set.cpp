/*
 * Reads 1792 bytes (256 block numbers of 7 bytes) through the handler, so offsets from 1022 lie
 * behind the set.
 */
#include "rooms/Tile32Set.h"

namespace fenmap {

Tile32Set::Tile32Set(const GameData& game, uint32_t room) {
    const PointerArrayHandler& sets = game.module.pahTile32;
    const uint32_t entry = room == GameData::kCurrentRoom ? sets.current : room;
    for (uint32_t k = 0; k < bytes_.size(); ++k) {
        bytes_[k] = sets.DataByte(game.image, k, entry);
    }
}

}  // namespace fenmap
