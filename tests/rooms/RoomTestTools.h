#pragma once

#include <cstdint>
#include <vector>

#include "model/GameData.h"
#include "rooms/Tile32Block.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// Small helpers for building Rooms in a TinyGame (header only: the test
// programs take only *Test.cpp files from this folder).

// Screen address i of the TinyGame screen area.
inline uint16_t ScreenAt(uint32_t i) {
    return static_cast<uint16_t>(TinyGame::kMapAllocData + 64 * i);
}

// Makes room the current Room of every Room handler without rebuilding the
// pattern memory, which the tests fill themselves.
inline void MakeCurrent(GameData& game, uint32_t room) {
    game.currentRoom = static_cast<uint8_t>(room);
    for (PointerArrayHandler* handler : game.RoomHandlers()) {
        handler->SetCurrent(room);
    }
}

// Room room's Map Allocation list at address: the entries and the end mark.
inline void SetList(GameData& game, uint32_t room, uint16_t address,
                    const std::vector<uint16_t>& entries) {
    std::vector<uint8_t> bytes;
    for (uint16_t entry : entries) {
        bytes.push_back(static_cast<uint8_t>(entry));
        bytes.push_back(static_cast<uint8_t>(entry >> 8));
    }
    bytes.push_back(0xFF);
    bytes.push_back(0xFF);
    TinyGame::SetRecord(game, game.module.pahMapAlloc, room, address, bytes);
}

// Room room's layout at address with stored width and height in its entry.
inline void SetLayout(GameData& game, uint32_t room, uint16_t address, uint8_t storedWidth,
                      uint8_t height, const std::vector<uint8_t>& bytes) {
    TinyGame::SetRecord(game, game.module.pahMapLayout, room, address, bytes);
    game.module.pahMapLayout.SetTableByte(game.image, 2, storedWidth, room);
    game.module.pahMapLayout.SetTableByte(game.image, 3, height, room);
}

// Room room's Tile32 set at address: the blocks given, the rest of the 1024
// bytes filled with fill.
inline void SetTile32Set(GameData& game, uint32_t room, uint16_t address,
                         const std::vector<Tile32Block>& blocks, uint8_t fill = 0) {
    std::vector<uint8_t> bytes(1024, fill);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto stored = blocks[i].ToBytes();
        for (uint32_t b = 0; b < Tile32Block::kBytes; ++b) {
            bytes[Tile32Block::kBytes * i + b] = stored[b];
        }
    }
    TinyGame::SetRecord(game, game.module.pahTile32, room, address, bytes);
}

// A block whose four quadrants are given in row order.
inline Tile32Block MakeBlock(TSA topLeft, TSA topRight, TSA bottomLeft, TSA bottomRight) {
    Tile32Block block;
    block.quadrants = {topLeft, topRight, bottomLeft, bottomRight};
    return block;
}

// A block with all four quadrants equal.
inline Tile32Block UniformBlock(TSA value) {
    return MakeBlock(value, value, value, value);
}

// The 64 bytes of the screen at address.
inline std::vector<uint8_t> ReadScreenBytes(const GameData& game, uint16_t address) {
    std::vector<uint8_t> bytes(64);
    const uint32_t offset = game.module.phMapScreenData.ToFileOffset(address);
    for (uint32_t i = 0; i < 64; ++i) {
        bytes[i] = game.image.ReadRomByte(offset + i);
    }
    return bytes;
}

// Bytes k to k + count - 1 of Room room's Tile32 set.
inline std::vector<uint8_t> ReadSetBytes(const GameData& game, uint32_t room, uint32_t k,
                                         uint32_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint32_t i = 0; i < count; ++i) {
        bytes[i] = game.module.pahTile32.DataByte(game.image, k + i, room);
    }
    return bytes;
}

}  // namespace fenmap::test
