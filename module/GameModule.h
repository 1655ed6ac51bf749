#pragma once

#include <array>
#include <cstdint>

#include "model/BankMap.h"
#include "model/PointerArrayHandler.h"

namespace fenmap {

// Every value of the game definition's data.yaml: where each table and data
// area lies in the image, in which banks, and the game's counts. Filled once
// by ModuleReader and never written back; member names are the data.yaml keys.
// Everything starts at zero, except the handlers' FreeSpace (-1, not known)
// and entry stride (2), which are the handler's own defaults.
class GameModule {
  public:
    // Per-Room pointer tables and data areas (key levelPointerArrayHandlers).
    PointerArrayHandler pahMapAlloc;
    PointerArrayHandler pahTileLoad;
    PointerArrayHandler pahPal;
    PointerArrayHandler pahMapLayout;
    PointerArrayHandler pahTile32;
    PointerArrayHandler pahUnit;
    PointerArrayHandler pahTileLoadType2;
    // The chopper paths of the world map (key otherPointerArrayHandlers).
    PointerArrayHandler pahMapAreaMovement;

    // Bank pairs (key pointerHandlersBanks): sprite frame pointers and map
    // screen addresses.
    BankMap phSprite;
    BankMap phMapScreenData;

    // miscData. Keys beginning with "ptr" are file offsets counted from the
    // start of the file, header included.
    uint32_t startGfxBg = 0;
    uint32_t bgTileBanks = 0;
    uint32_t startGfxType2 = 0;
    uint32_t mapAllocDataStart = 0;
    uint32_t rooms = 0;
    uint32_t mapIndexes = 0;
    uint32_t mapPtrStart = 0;
    uint32_t ptrEntranceScreen = 0;
    uint32_t ptrEntranceBlock = 0;
    uint32_t ptrExitRoom = 0;
    uint32_t ptrExitEntrance = 0;
    uint32_t roomEntrances = 0;
    uint32_t roomExits = 0;
    uint32_t ptrTileLoadType2 = 0;
    uint32_t ptrRoomMusic = 0;
    uint32_t areas = 0;
    uint32_t firstNeutralArea = 0;
    uint32_t ptrAreaEndItem = 0;
    uint32_t ptrAreaParachute = 0;
    uint32_t areaFirstNAchamber = 0;
    uint32_t areaLastNAchamber = 0;
    uint32_t ptrNA_ChamberItem = 0;
    uint32_t ptrNA_ChItemAddress = 0;
    uint32_t ptrMapAreaXY = 0;
    uint32_t ptrMapTruckInit = 0;
    uint32_t numOfMapTrucks = 0;
    uint32_t ptrMapPalette = 0;
    uint32_t ptrMapTileMap = 0;
    uint32_t ptrMapPathPreviewSpriteAddr = 0;
    uint32_t ptrMapQuadSpriteTable = 0;
    uint32_t ptrMapAttributeTable = 0;
    uint32_t bpahTruckMovement_bank = 0;
    uint32_t bpahTruckMovement_dMemStart = 0;
    uint32_t bpahTruckMovement_dMemEdge = 0;
    uint32_t bpahTruckMovement_pMemStart = 0;
    uint32_t bpahTruckMovement_pMemEdge = 0;

    // Top-level sequences. unitSpriteReg uses entries 0-143 (one per unit
    // type); the rest only give a long sequence room.
    std::array<uint8_t, 256> unitSpriteReg{};
    std::array<uint16_t, 144> unitSpriteAddress{};
    std::array<uint16_t, 26> itemInGameSpriteAddress{};
    std::array<uint8_t, 164> gameMapTileChunks{};
};

}  // namespace fenmap
