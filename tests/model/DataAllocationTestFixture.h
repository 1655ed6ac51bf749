#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/DataAllocation.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap::test {

// The fixture of the data allocation operations' tests, which are split by
// operation over several files (header only: the test programs take only
// *Test.cpp files). It lives in a named namespace so that every file's tests
// share the one fixture class their suite needs.

inline const DataCategory kMapAllocation(DataCategory::Kind::MapAllocation);
inline const DataCategory kMapLayout(DataCategory::Kind::MapLayout);
inline const DataCategory kTileAllocation(DataCategory::Kind::TileAllocation);
inline const DataCategory kPalette(DataCategory::Kind::Palette);

// A palette whose bytes tell it apart: seed, seed + 1, ...
inline std::vector<uint8_t> Palette(uint8_t seed) {
    std::vector<uint8_t> bytes(32);
    for (uint32_t k = 0; k < 32; ++k) {
        bytes[k] = static_cast<uint8_t>(seed + k);
    }
    return bytes;
}

inline std::vector<uint8_t> Sequence(uint8_t first, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint32_t k = 0; k < count; ++k) {
        bytes[k] = static_cast<uint8_t>(first + k);
    }
    return bytes;
}

class DataAllocationTest : public ::testing::Test {
  protected:
    void SetUp() override { Configure(4); }

    void Configure(uint32_t rooms) {
        TinyGame::Configure(game, rooms);
        // Every VRAM load list is empty, so pattern memory holds only tiles.
        for (uint32_t r = 0; r < rooms + 2; ++r) {
            TinyGame::SetRecord(game, game.module.pahTileLoadType2, r, TinyGame::kVramListData,
                                {0xFF});
        }
    }

    void Select(uint8_t room) {
        game.currentRoom = room;
        game.SelectRoom();
    }

    // The refresh callback: counts the calls and notes how many boxes had
    // been shown at each, plus whatever probe the test adds.
    std::function<void()> Refresh() {
        return [this] {
            ++refreshes;
            boxesAtRefresh.push_back(dialogs.messages.size());
            if (probe) {
                probe();
            }
        };
    }

    std::vector<uint8_t> Bytes(const PointerArrayHandler& handler, uint16_t address,
                               uint32_t count) const {
        std::vector<uint8_t> out;
        for (uint32_t k = 0; k < count; ++k) {
            out.push_back(
                game.image.ReadRomByte(handler.ToFileOffset(static_cast<uint16_t>(address + k))));
        }
        return out;
    }
    std::vector<uint8_t> Record(const PointerArrayHandler& handler, uint32_t entry,
                                uint32_t count) const {
        return Bytes(handler, handler.Pointer(game.image, 0, entry), count);
    }
    uint16_t PointerOf(const PointerArrayHandler& handler, uint32_t entry) const {
        return handler.Pointer(game.image, 0, entry);
    }
    void SetSize(uint32_t room, uint8_t width, uint8_t height) {
        game.module.pahMapLayout.SetTableByte(game.image, 2, width, room);
        game.module.pahMapLayout.SetTableByte(game.image, 3, height, room);
    }
    std::pair<uint8_t, uint8_t> SizeOf(uint32_t room) const {
        return {game.module.pahMapLayout.TableByte(game.image, 2, room),
                game.module.pahMapLayout.TableByte(game.image, 3, room)};
    }

    static void ExpectBox(const MessageBoxRequest& box, const std::string& text, BoxIcon icon,
                          BoxButtons buttons) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, buttons);
    }
    void ExpectOkBoxes(const std::vector<std::string>& texts) {
        ASSERT_EQ(dialogs.messages.size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            ExpectBox(dialogs.messages[i], texts[i], BoxIcon::None, BoxButtons::Ok);
        }
    }

    GameData game;
    test::CheckedDialogs dialogs;
    int refreshes = 0;
    std::vector<size_t> boxesAtRefresh;
    std::function<void()> probe;
};

}  // namespace fenmap::test
