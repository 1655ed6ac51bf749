/*
 * Sets up a small game in memory and places records in it. Configure comes first: it replaces the
 * image and module, and the other methods work through the handlers and banks it sets. SetRecord
 * points a table entry at an address and writes the data there, and MakeSound uses it to give
 * every Room minimal records. SetScreen and WriteBytes write data without touching a pointer
 * table.
 */
#include "support/TinyGame.h"

#include "core/CommonTools.h"
#include "support/TestImage.h"

namespace fenmap::test {

namespace {

// The table always lies in bank 0, and its data window spans dataBank and the bank after it.
// tableEdge is the first address past the table: four entries of stride 4 from 0x8100 end at
// 0x8110.
void SetUpHandler(PointerArrayHandler& handler, uint16_t tableStart, uint32_t entries,
                  uint32_t stride, uint8_t dataBank, uint16_t dataEdge) {
    handler.tableBank = 0;
    handler.tableStart = tableStart;
    handler.stride = stride;
    handler.tableEdge = static_cast<uint16_t>(tableStart + entries * stride);
    handler.banks[0] = dataBank;
    handler.banks[1] = static_cast<uint8_t>(dataBank + 1);
    handler.dataEdge = dataEdge;
    handler.FreeSpace = -1;
    handler.current = 0;
}

}  // namespace

void TinyGame::Configure(GameData& game, uint32_t rooms, uint32_t mapIndexes) {
    game.image = MakeImage(kBanks);
    GameModule& m = game.module;
    // Starts from a default module, so nothing from an earlier Configure survives in fields not
    // set below.
    m = GameModule();
    m.rooms = rooms;
    m.mapIndexes = mapIndexes;
    m.mapAllocDataStart = 0x8000;
    m.startGfxType2 = 5;
    m.startGfxBg = 6;
    m.bgTileBanks = 2;
    m.ptrTileLoadType2 = TableBankOffset(kVramDescriptors);
    m.phMapScreenData.banks[0] = 3;
    m.phMapScreenData.banks[1] = 4;
    m.phSprite.banks[0] = 5;
    m.phSprite.banks[1] = 6;

    SetUpHandler(m.pahMapAlloc, 0x8000, rooms, 2, 1, kMapAllocData + 0x400);
    // Layout entries take 4 bytes, so 64 Rooms fill the 0x100 bytes up to the next table exactly.
    // More would run into the palette table.
    SetUpHandler(m.pahMapLayout, 0x8100, rooms, 4, 1, kLayoutData + 0x400);
    SetUpHandler(m.pahPal, 0x8200, rooms, 2, 1, kPaletteData + 0x400);
    SetUpHandler(m.pahTileLoad, 0x8300, rooms, 2, 1, kTileLoadData + 0x800);
    SetUpHandler(m.pahUnit, 0x8400, rooms, 2, 1, kUnitData + 0x400);
    // This table has two entries more than there are Rooms; MakeSound fills those as well.
    SetUpHandler(m.pahTileLoadType2, 0x8500, rooms + 2, 2, 1, kVramListData + 0x400);
    SetUpHandler(m.pahTile32, 0x8600, rooms, 2, 2, kTile32Data + 0x2000);

    for (uint32_t i = 0; i < 64; ++i) {
        // Gives grey levels 0, 4, 8 and so on up to 252, so each palette entry has its own colour.
        uint32_t level = (i * 4) & 0xFF;
        game.resources.colours.NesPalette[i] = level << 16 | level << 8 | level;
    }
    game.resources.names.roomNames.assign(256, std::string());
    for (uint32_t r = 0; r < rooms; ++r) {
        game.resources.names.roomNames[r] =
            "Room " + CommonTools::ToDecimalText(static_cast<int32_t>(r));
    }
    game.ScreenUsage.assign(game.ScreenUsageSize(), 0);
    game.currentRoom = 0;
    game.image.MarkSaved();
}

// All Rooms share one record of each kind, so changing those bytes later changes them for every
// Room. An empty byte list sets only the pointer and leaves the data as it was.
void TinyGame::MakeSound(GameData& game) {
    GameModule& m = game.module;
    for (uint32_t r = 0; r < m.rooms; ++r) {
        SetRecord(game, m.pahMapAlloc, r, kMapAllocData, {0xFF, 0xFF});
        SetRecord(game, m.pahPal, r, kPaletteData, {});
        SetRecord(game, m.pahTileLoad, r, kTileLoadData, {});
        SetRecord(game, m.pahTile32, r, kTile32Data, {});
        SetRecord(game, m.pahUnit, r, kUnitData, {0xFF});
    }
    for (uint32_t r = 0; r < m.rooms + 2; ++r) {
        SetRecord(game, m.pahTileLoadType2, r, kVramListData, {0xFF});
    }
}

void TinyGame::SetRecord(GameData& game, PointerArrayHandler& handler, uint32_t room,
                         uint16_t address, const std::vector<uint8_t>& bytes) {
    handler.SetPointer(game.image, address, room);
    for (size_t k = 0; k < bytes.size(); ++k) {
        // Each byte's address is mapped through the handler separately, whereas SetScreen maps
        // only the first and then counts on in the file. The cast brings the sum back to a 16-bit
        // address.
        game.image.WriteRomByte(handler.ToFileOffset(static_cast<uint16_t>(address + k)), bytes[k]);
    }
}

void TinyGame::SetScreen(GameData& game, uint16_t address, const std::vector<uint8_t>& bytes) {
    uint32_t offset = game.module.phMapScreenData.ToFileOffset(address);
    for (size_t k = 0; k < bytes.size(); ++k) {
        game.image.WriteRomByte(offset + static_cast<uint32_t>(k), bytes[k]);
    }
}

void TinyGame::WriteBytes(GameData& game, uint32_t offset, const std::vector<uint8_t>& bytes) {
    for (size_t k = 0; k < bytes.size(); ++k) {
        game.image.WriteRomByte(offset + static_cast<uint32_t>(k), bytes[k]);
    }
}

uint32_t TinyGame::TableBankOffset(uint16_t address) {
    // Bit 14 must be clear to stay in bank 0: 0xA000 gives 0x2000 + 16 = 0x2010, while 0xC000
    // would land in bank 1.
    return FileOffset(0, address);
}

}  // namespace fenmap::test
