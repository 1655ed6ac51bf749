#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "model/GameData.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// The game data's tests, one file per topic (header only: the test programs
// take only *Test.cpp files from this folder).

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override { TinyGame::Configure(game, 4, 64); }

    // File offset of a CPU address in a handler's data banks.
    uint32_t DataOffset(const PointerArrayHandler& handler, uint16_t address) const {
        return handler.ToFileOffset(address);
    }
    // Width and height of Room room's map layout entry.
    void SetLayoutSize(uint32_t room, uint8_t w, uint8_t h) {
        game.module.pahMapLayout.SetTableByte(game.image, 2, w, room);
        game.module.pahMapLayout.SetTableByte(game.image, 3, h, room);
    }

    GameData game;
};

}  // namespace fenmap::test
