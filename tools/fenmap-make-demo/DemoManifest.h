#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fenmap::demo {

// A record (or a run of unused bytes) the tool laid out in a data area.
struct RecordSpan {
    uint16_t address = 0;  // CPU address
    uint32_t length = 0;
    std::string label;
};

// Where one pointer table and its data area lie, and what the tool put there.
struct DataAreaManifest {
    std::string key;  // the data.yaml handler key
    uint8_t tableBank = 0;
    uint16_t tableStart = 0;
    uint16_t tableEdge = 0;
    uint32_t stride = 2;
    uint8_t banks[2] = {0, 0};
    uint16_t dataStart = 0;  // first byte of the area (the table does not say it)
    uint16_t dataEdge = 0;
    std::vector<RecordSpan> records;  // in address order
    std::vector<RecordSpan> gaps;     // bytes between records that no entry uses
    std::vector<uint16_t> pointers;   // per table entry
    // dataEdge minus the end of the record with the highest pointer: the free
    // space the editor must find.
    int32_t freeSpace = 0;
};

// Two Rooms whose records of one kind are byte for byte the same but lie at
// different addresses.
struct IdenticalPair {
    int roomA = 0;
    int roomB = 0;
};

// Everything data.yaml says, as the tool wrote it.
struct DemoDefinition {
    struct Handler {
        uint8_t pBank = 0;
        uint16_t pMemStart = 0;
        uint16_t pMemEdge = 0;
        uint16_t dEdge = 0;
        uint8_t dBank[2] = {0, 0};
        uint32_t pointerPad = 2;
    };
    Handler pahMapAlloc, pahTileLoad, pahPal, pahMapLayout, pahTile32, pahUnit, pahTileLoadType2,
        pahMapAreaMovement;
    uint8_t phSprite[2] = {0, 0};
    uint8_t phMapScreenData[2] = {0, 0};

    uint32_t startGfxBg = 0, bgTileBanks = 0, startGfxType2 = 0, mapAllocDataStart = 0, rooms = 0,
             mapIndexes = 0, mapPtrStart = 0, ptrEntranceScreen = 0, ptrEntranceBlock = 0,
             ptrExitRoom = 0, ptrExitEntrance = 0, roomEntrances = 0, roomExits = 0,
             ptrTileLoadType2 = 0, ptrRoomMusic = 0, areas = 0, firstNeutralArea = 0,
             ptrAreaEndItem = 0, ptrAreaParachute = 0, areaFirstNAchamber = 0,
             areaLastNAchamber = 0, ptrNA_ChamberItem = 0, ptrNA_ChItemAddress = 0,
             ptrMapAreaXY = 0, ptrMapTruckInit = 0, numOfMapTrucks = 0, ptrMapPalette = 0,
             ptrMapTileMap = 0, ptrMapPathPreviewSpriteAddr = 0, ptrMapQuadSpriteTable = 0,
             ptrMapAttributeTable = 0, bpahTruckMovement_bank = 0, bpahTruckMovement_dMemStart = 0,
             bpahTruckMovement_dMemEdge = 0, bpahTruckMovement_pMemStart = 0,
             bpahTruckMovement_pMemEdge = 0;

    std::array<uint8_t, 144> unitSpriteReg{};
    std::array<uint16_t, 144> unitSpriteAddress{};
    std::array<uint16_t, 26> itemInGameSpriteAddress{};
    std::array<uint8_t, 164> gameMapTileChunks{};
};

// What the tool laid out where, beyond data.yaml: the records of every data
// area, the special situations the demo is built to show, and counts.
struct DemoManifest {
    DataAreaManifest mapAlloc, mapLayout, tile32, tileLoad, palette, unit, vramLoad, areaMovement;

    // Truck patterns: offsets of the pattern sets, their bytes, free bytes.
    std::vector<uint8_t> truckPatternOffsets;
    std::vector<std::vector<uint8_t>> truckPatterns;
    int32_t truckFreeSpace = 0;

    // Screens: which are used by some Room's list; how many Tile32 blocks
    // each Room's set has; which Rooms have a set of their own.
    std::vector<bool> screenUsed;
    int firstUnusedScreen = -1;
    std::vector<int> tile32Blocks;   // per Room
    std::vector<bool> ownTile32Set;  // per Room: no other Room uses its set
    std::vector<int> roomScreens;    // per Room: entries of its list

    // Situations the demo must show.
    int nearLimitRoom = -1;
    int layoutSharedRoom = 0x48;   // whose layout a second Room reads
    int layoutSharingRoom = 0x6E;  // with another width and height
    int narrowLayoutRoom = -1;     // stored width 2
    std::vector<int> roomsWithoutLayout;
    int largestLayoutRoom = -1;  // 16 columns by 8 rows
    std::vector<IdenticalPair> identicalMapAlloc, identicalLayout, identicalTile32,
        identicalTileLoad, identicalPalette;
    // Rooms that share a Tile32 set but have different lists (the Map
    // editing page's sharing Rooms), per set: the Rooms in ascending order.
    std::vector<std::vector<int>> tile32SharingGroups;
    // Rooms that share a record of a kind with another Room (same pointer).
    std::vector<std::pair<int, int>> sharedMapAlloc, sharedLayout, sharedTileLoad, sharedPalette,
        sharedUnits, sharedVram;
    // VRAM load lists ended by 0x80 (not 0xFF), by table entry.
    std::vector<int> vramListsEndedBy80;

    // Counts per kind of data, for the table of contents.
    int unitTypesAnimated = 0, unitTypesStill = 0, unitTypesMarker = 0;
    int vramDescriptors = 0;
    int spriteFrameLists = 0;
    int unitRecords = 0;
    int tilePresets = 41;
};

}  // namespace fenmap::demo
