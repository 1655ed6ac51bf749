#include "model/GameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/TestImage.h"
#include "support/TinyGame.h"
#include "tests/model/GameDataTest.h"

namespace fenmap {
namespace {

using test::GameDataTest;
using test::TinyGame;

class VramLoadTest : public GameDataTest {
  protected:
    // Descriptor of id: little-endian source value, big-endian destination,
    // tile count.
    void SetDescriptor(uint8_t id, uint16_t v, uint16_t destination, uint8_t count) {
        test::Poke(
            game.image, game.module.ptrTileLoadType2 + 5u * id,
            {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
             static_cast<uint8_t>(destination >> 8), static_cast<uint8_t>(destination), count});
    }
    // File offset of sprite graphics value v (startGfxType2 = bank 5).
    static uint32_t Source(uint32_t v) { return 5 * 0x4000u + v + 16; }
    void SetList(const std::vector<uint8_t>& ids) {
        TinyGame::SetRecord(game, game.module.pahTileLoadType2, 0, 0x9800, ids);
    }
    void Load() {
        game.PatternMemory.fill(0);
        game.LoadVramLoadList();
    }
    // n bytes counting up from first.
    static std::vector<uint8_t> Ramp(uint8_t first, uint32_t n) {
        std::vector<uint8_t> bytes(n);
        for (uint32_t i = 0; i < n; ++i) {
            bytes[i] = static_cast<uint8_t>(first + i);
        }
        return bytes;
    }
};

// --- Room selection and pattern memory ---------------------------------------

TEST_F(GameDataTest, SelectRoomMakesTheRoomCurrentEverywhereButTheWorldMapMovement) {
    GameModule& m = game.module;
    m.pahMapAreaMovement.current = 7;
    game.PatternMemory.fill(0xEE);
    game.unitAnimations[5].frameOffset = 9;
    game.currentRoom = 2;
    game.SelectRoom();
    for (PointerArrayHandler* h : game.RoomHandlers()) {
        EXPECT_EQ(h->current, 2u);
    }
    EXPECT_EQ(m.pahMapAreaMovement.current, 7u);
    // The pattern memory was rebuilt (the sprite half is cleared, nothing
    // being loaded into it) and the animations restarted.
    EXPECT_EQ(game.PatternMemory[0], 0);
    EXPECT_EQ(game.PatternMemory[0xFFF], 0);
    EXPECT_EQ(game.unitAnimations[5].frameOffset, 0);
}

TEST_F(GameDataTest, ParseImageComputesFreeSpaceAndSelectsTheCurrentRoom) {
    game.module.pahPal.SetPointer(game.image, 0x8800, 1);
    game.currentRoom = 1;
    game.ParseImage();
    EXPECT_EQ(game.module.pahPal.FreeSpace, 0x8C00 - 0x8820);
    EXPECT_EQ(game.module.pahUnit.current, 1u);
}

TEST_F(VramLoadTest, CopiesEachDescriptorsTilesToItsDestination) {
    SetDescriptor(2, 0x0100, 0x0040, 2);
    SetDescriptor(5, 0x0300, 0x0200, 1);
    TinyGame::WriteBytes(game, Source(0x0100), Ramp(1, 48));
    TinyGame::WriteBytes(game, Source(0x0300), Ramp(0x81, 16));
    SetList({2, 5, 0xFF});
    Load();
    for (uint32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(game.PatternMemory[0x40 + i], 1 + i) << i;
    }
    EXPECT_EQ(game.PatternMemory[0x3F], 0);
    EXPECT_EQ(game.PatternMemory[0x60], 0);  // the third tile is not copied
    EXPECT_EQ(game.PatternMemory[0x200], 0x81);
    EXPECT_EQ(game.PatternMemory[0x20F], 0x90);
}

TEST_F(VramLoadTest, AListEndedOnlyBy80StopsAtOnce) {
    SetDescriptor(1, 0x0000, 0x0000, 1);
    TinyGame::WriteBytes(game, Source(0), Ramp(1, 16));
    SetList({0x80, 0x01, 0x01, 0xFF});
    Load();
    EXPECT_EQ(game.PatternMemory[0], 0);
    // Its extent for free space still runs to the 0xFF.
    game.ComputeFreeSpace();
    EXPECT_EQ(game.module.pahTileLoadType2.FreeSpace, 0x9C00 - (0x9800 + 4));

    // Any id of 0x80 or more ends the load; the ids before it are loaded.
    SetList({0x01, 0xC3, 0x01});
    SetDescriptor(0x43, 0x0000, 0x0100, 1);
    Load();
    EXPECT_EQ(game.PatternMemory[0], 1);
    EXPECT_EQ(game.PatternMemory[0x100], 0);
}

TEST_F(VramLoadTest, LongListsLoadToTheirEndAndLaterCopiesWin) {
    SetDescriptor(2, 0x0100, 0x0040, 2);
    SetDescriptor(6, 0x0300, 0x0040, 1);
    TinyGame::WriteBytes(game, Source(0x0100), Ramp(1, 32));
    TinyGame::WriteBytes(game, Source(0x0300), Ramp(0x81, 16));
    // Far more than 4096 ids before the end: the last ones still load, and
    // the last copy to reach a byte decides it.
    std::vector<uint8_t> ids(5004, 2);
    ids[5000] = 6;
    ids[5002] = 6;
    ids[5003] = 0xFF;
    SetList(ids);
    Load();
    EXPECT_EQ(game.PatternMemory[0x40], 0x81);
    EXPECT_EQ(game.PatternMemory[0x4F], 0x90);
    EXPECT_EQ(game.PatternMemory[0x50], 17);
    EXPECT_EQ(game.PatternMemory[0x5F], 32);

    // A list without end stops at the top of the address space: it does not
    // come round to the bytes at 0x0000.
    game.module.pahTileLoadType2.SetPointer(game.image, 0xFFFE, 0);
    Load();
}

TEST_F(VramLoadTest, BytesBoundPast8192AreDropped) {
    SetDescriptor(0, 0x0000, 0x1FF8, 1);
    SetDescriptor(1, 0x0000, 0x2000, 4);
    SetDescriptor(2, 0x0000, 0xFFF0, 255);
    TinyGame::WriteBytes(game, Source(0), Ramp(0x11, 16));
    SetList({0, 1, 2, 0xFF});
    Load();
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(game.PatternMemory[0x1FF8 + i], 0x11 + i);
    }
    EXPECT_EQ(game.PatternMemory[0x1FF7], 0);
    // Nothing landed in the fields behind the pattern memory.
    EXPECT_EQ(game.currentRoom, 0);
    EXPECT_EQ(game.BackgroundPixel, 0u);
}

TEST_F(VramLoadTest, SourceValueIsNotMaskedToItsBank) {
    // 0x4008 lies 8 bytes into the bank after startGfxType2.
    SetDescriptor(0, 0x4008, 0x0000, 2);
    TinyGame::WriteBytes(game, Source(0x0008), Ramp(0x01, 32));
    TinyGame::WriteBytes(game, 6 * 0x4000u + 0x0008 + 16, Ramp(0xA0, 32));
    SetList({0, 0xFF});
    Load();
    EXPECT_EQ(game.PatternMemory[0], 0xA0);
    EXPECT_EQ(game.PatternMemory[31], 0xBF);
}

TEST_F(VramLoadTest, RebuildClearsThenLetsTheTileGroupsOverwriteTheBackgroundHalf) {
    SetDescriptor(0, 0x0000, 0x0FF0, 2);
    TinyGame::WriteBytes(game, Source(0), Ramp(0x21, 32));
    SetList({0, 0xFF});
    // Tile allocation of Room 0 at 0x8C00: every group is group 0 of bank 6.
    TinyGame::SetRecord(game, game.module.pahTileLoad, 0, 0x8C00, std::vector<uint8_t>(96, 0));
    TinyGame::WriteBytes(game, 6 * 0x4000u + 16, {0x5A});
    game.PatternMemory.fill(0xEE);
    game.RebuildPatternMemory();
    EXPECT_EQ(game.PatternMemory[0x0FF0], 0x21);
    EXPECT_EQ(game.PatternMemory[0x0FFF], 0x30);
    // The second tile went to 0x1000, which group 0 then replaced.
    EXPECT_EQ(game.PatternMemory[0x1000], 0x5A);
    EXPECT_EQ(game.PatternMemory[0x1001], 0x00);
    EXPECT_EQ(game.PatternMemory[0x0FEF], 0x00);
}

// --- Tile groups ---------------------------------------------------------------

TEST_F(GameDataTest, TileGroupsTakeTheirBankFromTheSelectorNibbleAndMirrorOnBit2) {
    const uint32_t bank6 = 6 * 0x4000u + 16;
    const uint32_t bank7 = 7 * 0x4000u + 16;
    // Group 1 of bank 6 and group 2 of bank 7: four tiles each, every byte
    // telling bank, tile and position.
    std::vector<uint8_t> a(64), b(64);
    for (uint32_t i = 0; i < 64; ++i) {
        a[i] = static_cast<uint8_t>(i);
        b[i] = static_cast<uint8_t>(0x80 | i);
    }
    TinyGame::WriteBytes(game, bank6 + 64 * 1, a);
    TinyGame::WriteBytes(game, bank7 + 64 * 2, b);
    TinyGame::WriteBytes(game, bank6, {0x3C});  // group 0 of bank 6

    std::vector<uint8_t> record(96, 0);
    record[0] = 1;  // group 0: bank 6 group 1, selector 0 (high nibble)
    record[1] = 2;  // group 1: bank 7 group 2, selector 5 (low nibble): mirrored
    record[2] = 2;  // group 2: selector 9, bit 3 unused: bank 7, plain
    record[3] = 1;  // group 3: selector 0xC: bank 6, mirrored
    record[64] = 0x05;
    record[65] = 0x9C;
    TinyGame::SetRecord(game, game.module.pahTileLoad, 0, 0x8C00, record);
    game.PatternMemory.fill(0);
    game.LoadTileGroups();

    const uint8_t* g = game.PatternMemory.data() + 0x1000;
    for (uint32_t i = 0; i < 64; ++i) {
        EXPECT_EQ(g[i], a[i]) << i;
        EXPECT_EQ(g[128 + i], b[i]) << i;
    }
    // Mirrored: destination tile 0 (top left) takes source tile 2 (top
    // right) and 1 takes 3, and the reverse; every byte is bit-reversed.
    const uint8_t* m1 = g + 64;
    EXPECT_EQ(m1[0], 0x05);        // tile 2 byte 0: 0xA0
    EXPECT_EQ(m1[16 + 5], 0xAD);   // tile 3 byte 5: 0xB5
    EXPECT_EQ(m1[32 + 15], 0xF1);  // tile 0 byte 15: 0x8F
    EXPECT_EQ(m1[48 + 1], 0x89);   // tile 1 byte 1: 0x91
    const uint8_t* m3 = g + 192;
    EXPECT_EQ(m3[0], 0x04);        // tile 2 byte 0: 0x20
    EXPECT_EQ(m3[16], 0x0C);       // tile 3 byte 0: 0x30
    EXPECT_EQ(m3[32 + 1], 0x80);   // tile 0 byte 1: 0x01
    EXPECT_EQ(m3[48 + 15], 0xF8);  // tile 1 byte 15: 0x1F
    for (uint32_t t = 0; t < 4; ++t) {
        uint32_t from = (t & 1) + 2 * (1 - (t >> 1));
        for (uint32_t i = 0; i < 16; ++i) {
            uint8_t source = a[16 * from + i];
            uint8_t reversed = 0;
            for (int bit = 0; bit < 8; ++bit) {
                reversed |= static_cast<uint8_t>(((source >> bit) & 1) << (7 - bit));
            }
            EXPECT_EQ(m3[16 * t + i], reversed) << t << " " << i;
        }
    }
    // The other groups are group 0 of bank 6; the sprite half is untouched.
    EXPECT_EQ(g[64 * 4], 0x3C);
    EXPECT_EQ(g[64 * 63], 0x3C);
    EXPECT_EQ(game.PatternMemory[0x0FFF], 0);
}

// --- Animations ------------------------------------------------------------------

TEST_F(GameDataTest, ResetAnimationsStartsEveryTypeAtItsFirstFrame) {
    // Type 3's list at sprite pointer 0x8010: two entries, trailer 0x85
    // (jump bit and duration 5). Type 4 has no sprite pointer.
    game.module.unitSpriteAddress[3] = 0x8010;
    TinyGame::WriteBytes(game, game.module.phSprite.ToFileOffset(0x8010),
                         {2, 0, 0, 0, 0, 0, 0, 0, 0, 0x85, 0x34, 0x12});
    game.unitAnimations[3] = {0x9999, 12, 200};
    game.unitAnimations[4] = {0x7777, 12, 77};
    game.ResetAnimations();
    EXPECT_EQ(game.unitAnimations[3].frameList, 0x8010);
    EXPECT_EQ(game.unitAnimations[3].frameOffset, 0);
    EXPECT_EQ(game.unitAnimations[3].countdown, 5);
    EXPECT_EQ(game.unitAnimations[4].frameList, 0);
    EXPECT_EQ(game.unitAnimations[4].frameOffset, 0);
    EXPECT_EQ(game.unitAnimations[4].countdown, 77);
}

}  // namespace
}  // namespace fenmap
