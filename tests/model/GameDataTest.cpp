#include "model/GameData.h"

#include "module/ModuleConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/BmpWriter.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;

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

// --- Free space -------------------------------------------------------------

TEST_F(GameDataTest, MapAllocationFreeSpaceCountsWordsUpToTheWordFFFF) {
    GameModule& m = game.module;
    // Nothing written yet: no list has an end mark anywhere in the 64 KB its
    // pointer reaches, so 0x10000 words are looked at and the record runs far
    // past the data area.
    m.pahMapAlloc.SetPointer(game.image, 0x8200, 3);
    EXPECT_EQ(game.ScreenCount(3), 0x10000u);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahMapAlloc.FreeSpace, 0x8400 - (0x8200 + 2 * 0x10000 + 2));

    // Words 0xFF00, 0x80FF, then 0xFFFF: the bytes FF FF at offset 1 are not a
    // word of the list, so the list is 2 words plus its end mark.
    TinyGame::SetRecord(game, m.pahMapAlloc, 1, 0x8100, {0x00, 0xFF, 0xFF, 0x80, 0xFF, 0xFF});
    TinyGame::SetRecord(game, m.pahMapAlloc, 0, 0x8000, {0x00, 0x80, 0xFF, 0xFF});
    // Rooms 2 and 3 share Room 1's list.
    m.pahMapAlloc.SetPointer(game.image, 0x8100, 2);
    m.pahMapAlloc.SetPointer(game.image, 0x8100, 3);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahMapAlloc.FreeSpace, 0x8400 - (0x8100 + 6));
}

TEST_F(GameDataTest, MapLayoutFreeSpaceUsesOnlyEntriesWiderThanTwoAndAtLeastOneRowHigh) {
    GameModule& m = game.module;
    struct Entry {
        uint16_t pointer;
        uint8_t w;
        uint8_t h;
    };
    struct Case {
        const char* what;
        Entry entries[4];
        int32_t freeSpace;
    };
    const Case cases[] = {
        {"W = 2 and H = 0 at the highest pointers are skipped",
         {{0x8400, 4, 2}, {0x8600, 2, 5}, {0x8700, 5, 0}, {0x8480, 3, 1}},
         0x8800 - (0x8480 + 3)},
        {"equal highest pointers: the lowest entry's W and H count",
         {{0x8500, 3, 2}, {0x8400, 4, 4}, {0x8500, 8, 4}, {0x8500, 7, 7}},
         0x8800 - (0x8500 + 6)},
        {"the lowest entry at the highest pointer does not take part",
         {{0x8500, 2, 9}, {0x8400, 4, 4}, {0x8500, 8, 4}, {0x8500, 7, 7}},
         0x8800 - (0x8500 + 32)},
        {"no entry takes part",
         {{0x8400, 2, 4}, {0x8500, 0, 3}, {0x8600, 9, 0}, {0x8700, 1, 1}},
         -1},
    };
    for (const Case& c : cases) {
        for (uint32_t r = 0; r < 4; ++r) {
            m.pahMapLayout.SetPointer(game.image, c.entries[r].pointer, r);
            SetLayoutSize(r, c.entries[r].w, c.entries[r].h);
        }
        game.ComputeFreeSpace();
        EXPECT_EQ(m.pahMapLayout.FreeSpace, c.freeSpace) << c.what;
    }
}

TEST_F(GameDataTest, FixedSizeRecordsEndAfterTheirSizeAtTheHighestPointer) {
    GameModule& m = game.module;
    // Palettes: Rooms 1 and 3 share the highest record, Room 2 keeps the
    // pointer 0x0000 (pointers compare as unsigned numbers).
    m.pahPal.SetPointer(game.image, 0x8800, 0);
    m.pahPal.SetPointer(game.image, 0x8840, 1);
    m.pahPal.SetPointer(game.image, 0x8840, 3);
    m.pahTileLoad.SetPointer(game.image, 0x8C00, 0);
    m.pahTileLoad.SetPointer(game.image, 0x8CC0, 2);
    m.pahTile32.SetPointer(game.image, 0x8800, 1);
    m.pahTile32.SetPointer(game.image, 0x8400, 3);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahPal.FreeSpace, 0x8C00 - (0x8840 + 32));
    EXPECT_EQ(m.pahTileLoad.FreeSpace, 0x9400 - (0x8CC0 + 96));
    EXPECT_EQ(m.pahTile32.FreeSpace, 0xA000 - (0x8800 + 1024));

    // A record reaching past the data edge leaves a negative count.
    m.pahPal.SetPointer(game.image, 0x8BF0, 2);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahPal.FreeSpace, -16);
}

TEST_F(GameDataTest, UnitListEndsAfterTheRecordThatBeginsWithFF) {
    GameModule& m = game.module;
    // Three units whose later bytes hold 0xFF, then the end mark: 16 bytes.
    const std::vector<uint8_t> threeUnits = {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x10, 0xFF,
                                             0x00, 0x00, 0x03, 0x20, 0x30, 0xFF, 0xFF, 0xFF};
    TinyGame::SetRecord(game, m.pahUnit, 0, 0x9500, threeUnits);
    TinyGame::SetRecord(game, m.pahUnit, 1, 0x9400, {0xFF});
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahUnit.FreeSpace, 0x9800 - (0x9500 + 16));

    // The empty list at the highest pointer ends one byte after its start.
    TinyGame::SetRecord(game, m.pahUnit, 2, 0x9600, {0xFF});
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahUnit.FreeSpace, 0x9800 - (0x9600 + 1));
}

TEST_F(GameDataTest, VramListExtentRunsToTheFirstFFAndCountsTheTwoExtraEntries) {
    GameModule& m = game.module;
    TinyGame::SetRecord(game, m.pahTileLoadType2, 0, 0x9800, {0x01, 0xFF});
    // Entry rooms + 1 (5) holds the highest list; 0x80 does not end it.
    TinyGame::SetRecord(game, m.pahTileLoadType2, 5, 0x9900, {0x03, 0x80, 0x07, 0xFF});
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahTileLoadType2.FreeSpace, 0x9C00 - (0x9900 + 4));

    // No 0xFF in the first 4096 bytes (bank 1 is zero from 0x9B00 on): the
    // record is taken as 4097 bytes long.
    m.pahTileLoadType2.SetPointer(game.image, 0x9B00, 4);
    game.ComputeFreeSpace();
    EXPECT_EQ(m.pahTileLoadType2.FreeSpace, 0x9C00 - (0x9B00 + 4097));
}

TEST_F(GameDataTest, NoRoomsLeaveTheFreeSpaceUnknown) {
    game.module.rooms = 0;
    game.ComputeFreeSpace();
    GameModule& m = game.module;
    for (PointerArrayHandler* h :
         {&m.pahMapAlloc, &m.pahMapLayout, &m.pahPal, &m.pahUnit, &m.pahTileLoad, &m.pahTile32}) {
        EXPECT_EQ(h->FreeSpace, -1);
    }
    // The VRAM load lists have two entries beyond the Rooms.
    EXPECT_NE(m.pahTileLoadType2.FreeSpace, -1);
}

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

// --- Screens ---------------------------------------------------------------------

TEST_F(GameDataTest, ScreenAddressesSkipTheEightBytesAt0xC800) {
    game.module.mapAllocDataStart = 0x8600;
    struct Case {
        uint32_t index;
        uint16_t address;
    };
    for (const Case& c : {Case{0, 0x8600}, Case{1, 0x8640}, Case{263, 0xC7C0}, Case{264, 0xC808},
                          Case{265, 0xC848}, Case{487, 0xFFC8}, Case{488, 0x0008}}) {
        EXPECT_EQ(game.ScreenAddressOf(c.index), c.address) << c.index;
    }
    struct Back {
        uint16_t address;
        uint32_t index;
    };
    for (const Back& c :
         {Back{0x0000, 0}, Back{0x85FF, 0}, Back{0x8600, 0}, Back{0x863F, 0}, Back{0x8640, 1},
          Back{0xC7C0, 263}, Back{0xC7FF, 263}, Back{0xC800, 264}, Back{0xC807, 263},
          Back{0xC808, 264}, Back{0xC847, 264}, Back{0xC848, 265}, Back{0xFFFF, 487}}) {
        EXPECT_EQ(game.ScreenIndexOf(c.address), c.index) << std::hex << c.address;
    }
    for (uint32_t i = 0; i < 488; ++i) {
        ASSERT_EQ(game.ScreenIndexOf(game.ScreenAddressOf(i)), i);
    }
}

TEST_F(GameDataTest, ScreenAreaStartingInsideTheHoleGivesNoHugeIndex) {
    game.module.mapAllocDataStart = 0xC804;
    EXPECT_EQ(game.ScreenIndexOf(0xC804), 0u);
    EXPECT_EQ(game.ScreenIndexOf(0xC80B), 0u);
    EXPECT_EQ(game.ScreenIndexOf(0xC80C), 0u);
    EXPECT_EQ(game.ScreenIndexOf(0xC84C), 1u);
}

class ScreenUsageTest : public GameDataTest {
  protected:
    void SetUp() override {
        TinyGame::Configure(game, 4, 4);
        // Screens 0 to 3 at 0x8000, 0x8040, 0x8080, 0x80C0.
        SetList(0, 0x8000, {0x8000, 0x8080});
        SetList(1, 0x8010, {0x8040});
        // Rooms 2 and 3 share Room 0's list.
        game.module.pahMapAlloc.SetPointer(game.image, 0x8000, 2);
        game.module.pahMapAlloc.SetPointer(game.image, 0x8000, 3);
    }
    void SetList(uint32_t room, uint16_t at, const std::vector<uint16_t>& addresses) {
        std::vector<uint8_t> bytes;
        for (uint16_t a : addresses) {
            bytes.push_back(static_cast<uint8_t>(a));
            bytes.push_back(static_cast<uint8_t>(a >> 8));
        }
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
        TinyGame::SetRecord(game, game.module.pahMapAlloc, room, at, bytes);
    }
};

TEST_F(ScreenUsageTest, FirstUnusedScreenFindsTheLowestScreenNoListNames) {
    EXPECT_EQ(game.FirstUnusedScreen(), 0x80C0);
    // A shared list counts once per Room.
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{3, 1, 3, 0}));

    // Addresses beyond the screens are not counted; one below the screen
    // area counts as screen 0.
    SetList(1, 0x8010, {0x8040, 0x7000, 0x8100, 0x9000});
    EXPECT_EQ(game.FirstUnusedScreen(), 0x80C0);
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{4, 1, 3, 0}));

    SetList(1, 0x8010, {0x80C0, 0x8040});
    EXPECT_EQ(game.FirstUnusedScreen(), -1);
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{3, 1, 3, 1}));
}

TEST_F(ScreenUsageTest, UsageTableIsLimitedToTheScreensAnAddressCanName) {
    // Room 0 names all 1024 screens that 16-bit addresses reach (screen area
    // from 0x0000); mapIndexes is far larger.
    game.module.mapAllocDataStart = 0;
    game.module.mapIndexes = 5000;
    std::vector<uint16_t> all;
    for (uint32_t i = 0; i < GameData::kMaxScreens; ++i) {
        all.push_back(game.ScreenAddressOf(i));
    }
    SetList(0, 0x8000, all);
    EXPECT_EQ(game.FirstUnusedScreen(), -1);
    EXPECT_EQ(game.ScreenUsage.size(), GameData::kMaxScreens);
}

TEST_F(ScreenUsageTest, ScreenCountCountsTheWordsBeforeTheEndMark) {
    EXPECT_EQ(game.ScreenCount(0), 2u);
    EXPECT_EQ(game.ScreenCount(1), 1u);
    SetList(2, 0x8020, {});
    EXPECT_EQ(game.ScreenCount(2), 0u);
    game.currentRoom = 1;
    game.SelectRoom();
    EXPECT_EQ(game.ScreenCount(), 1u);
    EXPECT_EQ(game.ScreenCount(GameData::kCurrentRoom), 1u);
}

TEST_F(ScreenUsageTest, ListsEndWhereTheImageEnds) {
    // Room 3's list takes the last 10 bytes of the image (bank 7 at 0x8000);
    // the window at 0xC000 maps to a bank past the end. With no end mark
    // before the image ends, the list holds the words inside the image.
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    lists.banks[0] = 7;
    lists.banks[1] = 9;
    lists.SetPointer(game.image, 0xBFF6, 3);
    const uint32_t last = game.image.Size();
    ASSERT_EQ(lists.ToFileOffset(0xBFF6) + 10, last);
    TinyGame::WriteBytes(game, last - 10,
                         {0x00, 0x80, 0x40, 0x80, 0x80, 0x80, 0xC0, 0x80, 0x00, 0x81});
    EXPECT_EQ(game.ScreenCount(3), 5u);
    // Screen usage counts the same words (every Room on this list; its fifth
    // screen lies past the four screens).
    for (uint32_t room = 0; room < 3; ++room) {
        lists.SetPointer(game.image, 0xBFF6, room);
    }
    game.RecomputeScreenUsage();
    EXPECT_EQ(game.ScreenUsage, (std::vector<uint32_t>{4, 4, 4, 4}));
    // A word of which only the first byte is inside is no word of the list.
    game.image.bytes.pop_back();
    EXPECT_EQ(game.ScreenCount(3), 4u);
}

TEST_F(ScreenUsageTest, ListsWithoutEndMarkCountEveryWordOfEveryRoom) {
    // Damaged lists: banks 1 and 2 (the whole 16-bit space the lists reach)
    // hold no end mark at even addresses, so the lists at even pointers run
    // to the limit of 0x10000 words and go twice round every even address;
    // a few end marks at odd addresses (each also seen 0x8000 away, as bit
    // 15 does not choose the bank) end the lists at odd pointers.
    TinyGame::Configure(game, 7, GameData::kMaxScreens);
    game.module.mapAllocDataStart = 0;
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    uint32_t seed = 12345;
    for (uint32_t a = 0; a < 0x10000; a += 2) {
        seed = seed * 1103515245u + 12345u;
        // Neither byte is 0xFF, so no word at an odd address reads 0xFFFF.
        const auto word = static_cast<uint16_t>((seed >> 16) & 0xFEFE);
        TinyGame::WriteBytes(game, lists.ToFileOffset(static_cast<uint16_t>(a)),
                             {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
    }
    for (const uint16_t end : {0x8101, 0x1001, 0xC0A1}) {
        TinyGame::WriteBytes(game, lists.ToFileOffset(end), {0xFF, 0xFF});
    }
    const uint16_t pointers[] = {0x8000, 0x8002, 0x8000, 0xC124, 0x8001, 0x90F5, 0xC0A3};
    for (uint32_t r = 0; r < 7; ++r) {
        lists.SetPointer(game.image, pointers[r], r);
    }
    EXPECT_EQ(game.ScreenCount(0), 0x10000u);
    EXPECT_EQ(game.ScreenCount(4), (0x8101u - 0x8001u) / 2);
    EXPECT_EQ(game.ScreenCount(6), (0x10101u - 0xC0A3u) / 2);

    // Every Room's list read word by word.
    std::vector<uint32_t> expected(GameData::kMaxScreens, 0);
    for (uint32_t r = 0; r < 7; ++r) {
        const uint32_t words = game.ScreenCount(r);
        for (uint32_t k = 0; k < words; ++k) {
            ++expected[game.ScreenIndexOf(lists.DataWord(game.image, 2 * k, r))];
        }
    }
    game.RecomputeScreenUsage();
    EXPECT_EQ(game.ScreenUsage, expected);
}

TEST(GameDataRoomsTest, RoomCountStopsAt256) {
    GameData game;
    for (auto [rooms, count] :
         {std::pair<uint32_t, uint32_t>{0, 0}, {4, 4}, {256, 256}, {300, 256}, {0xFFFFFFFF, 256}}) {
        game.module.rooms = rooms;
        EXPECT_EQ(game.RoomCount(), count) << rooms;
    }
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

// --- Loading a module --------------------------------------------------------------

class GameDataLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempDir(std::string("gamedata-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void WriteModule() {
        test::WriteFile(dir + "/module.cfg", "tiny\n");
        test::WriteFile(dir + "/modules/tiny/data.yaml",
                        "levelPointerArrayHandlers:\n"
                        "  pahPal:\n"
                        "    pBank: 1\n"
                        "    pMemStart: 0x8200\n"
                        "    pMemEdge: 0x8206\n"
                        "    dEdge: 0x8C00\n"
                        "    dBank: [2, 3]\n"
                        "  pahMapLayout:\n"
                        "    pointerPad: 4\n"
                        "pointerHandlersBanks:\n"
                        "  phMapScreenData: [3, 4]\n"
                        "miscData:\n"
                        "  rooms: 3\n"
                        "  mapIndexes: 40\n"
                        "  mapAllocDataStart: 0x8600\n"
                        "unitSpriteAddress: [0x8010, 0x8020]\n");
        test::GameFolder::WriteSharedFiles(dir, 10, 20);
        test::WriteFile(dir + "/modules/tiny/roomlist.txt", "Gate\nTower\n");
        test::WriteFile(dir + "/modules/tiny/unit.txt", "Soldier\n");
    }

    std::string dir;
    test::CheckedDialogs dialogs;
    GameData game;
};

TEST_F(GameDataLoadTest, LoadsDefinitionUsageTablePicturesAndNames) {
    WriteModule();
    game.currentRoom = 5;
    ASSERT_TRUE(game.LoadModule(dialogs, {}, dir));
    EXPECT_TRUE(dialogs.exitCodes.empty());
    EXPECT_EQ(game.currentRoom, 0);

    const GameModule& m = game.module;
    EXPECT_EQ(m.pahPal.tableBank, 1);
    EXPECT_EQ(m.pahPal.tableStart, 0x8200);
    EXPECT_EQ(m.pahPal.tableEdge, 0x8206);
    EXPECT_EQ(m.pahPal.dataEdge, 0x8C00);
    EXPECT_EQ(m.pahPal.banks[0], 2);
    EXPECT_EQ(m.pahPal.banks[1], 3);
    EXPECT_EQ(m.pahMapLayout.stride, 4u);
    EXPECT_EQ(m.phMapScreenData.banks[1], 4);
    EXPECT_EQ(m.rooms, 3u);
    EXPECT_EQ(m.mapAllocDataStart, 0x8600u);
    EXPECT_EQ(m.unitSpriteAddress[1], 0x8020);
    EXPECT_EQ(game.config.name, "tiny");

    EXPECT_EQ(game.ScreenUsage, std::vector<uint32_t>(40, 0));

    EXPECT_EQ(game.resources.colours.NesPalette[2], 0x020406u);
    EXPECT_EQ(game.resources.bitmaps.PhysicsIcons[3].surface.width, 5);
    EXPECT_EQ(game.resources.bitmaps.PhysicsIcons[3].surface.height, 11);
    EXPECT_EQ(game.resources.bitmaps.DoorImages[3].surface.width, 16);
    EXPECT_EQ(game.resources.names.RoomName(1), "Tower");
    EXPECT_EQ(game.resources.names.RoomName(2), "2 : ??");
    EXPECT_EQ(game.resources.names.RoomName(3), "");
    EXPECT_EQ(game.resources.names.UnitName(0), "Soldier");
    EXPECT_EQ(game.resources.names.UnitName(1), "1 : ?? ");
}

TEST_F(GameDataLoadTest, MissingModuleCfgEndsTheProgramWithCode0) {
    game.currentRoom = 5;
    dialogs.ExpectMessage(ModuleConfig::OpenFailedMessage(dir));
    EXPECT_FALSE(game.LoadModule(dialogs, {}, dir));
    EXPECT_EQ(dialogs.exitCodes, std::vector<int>{0});
    EXPECT_EQ(game.currentRoom, 0);
    EXPECT_TRUE(game.ScreenUsage.empty());
}

}  // namespace
}  // namespace fenmap
