#pragma once

#include <array>
#include <cstdint>

#include "model/GameData.h"
#include "rooms/TSA.h"
#include "rooms/Tile32Block.h"

namespace fenmap {

// A Room's Tile32 set, the record of pahTile32: block i is the 7 bytes at
// offset 7i. A set holds 146 blocks (1022 bytes, with 2 spare bytes in the
// 1024 set aside). A screen byte can name any block number up to 255; numbers
// of 146 and more read the bytes at their position in the record area, behind
// the set, as the console does.
//
// The constructor copies the bytes of all 256 block numbers once, so that
// expanding many screens does not go back to the image for every quadrant.
class Tile32Set {
  public:
    static constexpr uint32_t kBlocks = 146;
    // Bytes of the set the editor writes.
    static constexpr uint32_t kWrittenBytes = kBlocks * Tile32Block::kBytes;
    static constexpr uint32_t kRecordLength = 1024;
    // Block numbers a screen byte can hold.
    static constexpr uint32_t kNameableBlocks = 256;

    // The set of Room room, or of the current Room (the handler's current
    // entry) for GameData::kCurrentRoom.
    explicit Tile32Set(const GameData& game, uint32_t room = GameData::kCurrentRoom);

    TSA Quadrant(uint8_t block, uint32_t qy, uint32_t qx) const {
        return Tile32Block::QuadrantOf(bytes_.data() + Tile32Block::kBytes * block, qy, qx);
    }
    Tile32Block Block(uint8_t block) const {
        return Tile32Block::FromBytes(bytes_.data() + Tile32Block::kBytes * block);
    }

  private:
    std::array<uint8_t, kNameableBlocks * Tile32Block::kBytes> bytes_{};
};

}  // namespace fenmap
