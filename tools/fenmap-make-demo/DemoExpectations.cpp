/*
 * Works out what a reader of the finished demo image should find: the definition that says where
 * its tables lie, and the manifest's figures for free space, shared records and kinds of unit.
 * ComputeExpectations draws on the pointers, records, Room plans and image bytes that have been
 * gathered by then, so it has to come after the work that produces them. It fills the definition
 * first, then the free space, then the shared pairs, and throws std::logic_error when a needed
 * record is not found or an area has no room left.
 */
#include "tools/fenmap-make-demo/DemoExpectations.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "tools/fenmap-make-demo/DemoLayout.h"

namespace fenmap::demo {

namespace {

namespace L = DemoLayout;

constexpr int kRooms = RoomCatalogue::kRooms;

}  // namespace

DemoExpectations::DemoExpectations(DemoWork& work, const UnitCatalogue& units,
                                   const WorldMap& world, DemoDefinition& definition)
    : DemoStage(work), units_(units), world_(world), definition_(definition) {}

// The unit counters and the pair lists are added to, not reset, so a second run on the same
// manifest would count everything twice.
void DemoExpectations::ComputeExpectations() {
    DemoDefinition& d = definition_;
    auto handler = [](const DataAreaManifest& m) {
        DemoDefinition::Handler h;
        h.pBank = m.tableBank;
        h.pMemStart = m.tableStart;
        h.pMemEdge = m.tableEdge;
        h.dEdge = m.dataEdge;
        h.dBank[0] = m.banks[0];
        h.dBank[1] = m.banks[1];
        h.pointerPad = m.stride;
        return h;
    };
    // The names differ between the two sides: the manifest's vramLoad becomes pahTileLoadType2,
    // and areaMovement becomes pahMapAreaMovement.
    d.pahMapAlloc = handler(manifest_.mapAlloc);
    d.pahTileLoad = handler(manifest_.tileLoad);
    d.pahPal = handler(manifest_.palette);
    d.pahMapLayout = handler(manifest_.mapLayout);
    d.pahTile32 = handler(manifest_.tile32);
    d.pahUnit = handler(manifest_.unit);
    d.pahTileLoadType2 = handler(manifest_.vramLoad);
    d.pahMapAreaMovement = handler(manifest_.areaMovement);
    // Sprites and screens each span a bank and the one after it, the same pairing that
    // BankImage::FileOffset assumes when given one bank.
    d.phSprite[0] = L::kSpriteBank;
    d.phSprite[1] = L::kSpriteBank + 1;
    d.phMapScreenData[0] = L::kScreenBank;
    d.phMapScreenData[1] = L::kScreenBank + 1;
    // Turns a bank and CPU address into a file offset. Bank 1 with 0x8123 gives 16 + 0x4000 +
    // 0x0123 = 0x4133, and so does 0xC123, since the window bits are dropped.
    auto fileOffset = [](uint8_t bank, uint16_t cpu) { return BankImage::OffsetInBank(bank, cpu); };
    d.startGfxBg = L::kStartGfxBg;
    d.bgTileBanks = L::kBgTileBanks;
    d.startGfxType2 = L::kStartGfxType2;
    d.mapAllocDataStart = L::kMapAllocDataStart;
    d.rooms = kRooms;
    d.mapIndexes = L::kMapIndexes;
    d.mapPtrStart = L::kMapAllocData;
    d.ptrEntranceScreen = fileOffset(L::kMiscBank, L::kEntranceScreens);
    d.ptrEntranceBlock = fileOffset(L::kMiscBank, L::kEntranceBlocks);
    d.ptrExitRoom = fileOffset(L::kMiscBank, L::kExitRooms);
    d.ptrExitEntrance = fileOffset(L::kMiscBank, L::kExitEntrances);
    d.roomEntrances = 4;
    d.roomExits = 4;
    d.ptrTileLoadType2 = fileOffset(L::kTableBank, L::kVramDescriptors);
    d.ptrRoomMusic = fileOffset(L::kMiscBank, L::kRoomMusic);
    d.areas = WorldMap::kAreas;
    d.firstNeutralArea = WorldMap::kFirstNeutralArea;
    d.ptrAreaEndItem = fileOffset(L::kMiscBank, L::kAreaEndItems);
    d.ptrAreaParachute = fileOffset(L::kMiscBank, L::kAreaParachute);
    d.areaFirstNAchamber = RoomCatalogue::kFirstChamber;
    d.areaLastNAchamber = RoomCatalogue::kLastChamber;
    d.ptrNA_ChamberItem = fileOffset(L::kMiscBank, L::kChamberItems);
    d.ptrNA_ChItemAddress = fileOffset(L::kMiscBank, L::kChamberItemSprites);
    d.ptrMapAreaXY = fileOffset(L::kMiscBank, L::kAreaPositions);
    d.ptrMapTruckInit = fileOffset(L::kMiscBank, L::kTruckStarts);
    d.numOfMapTrucks = WorldMap::kTrucks;
    d.ptrMapPalette = fileOffset(L::kMiscBank, L::kMapPalette);
    d.ptrMapTileMap = fileOffset(L::kMiscBank, L::kMapTiles);
    d.ptrMapPathPreviewSpriteAddr = fileOffset(L::kMiscBank, L::kPathPreviews);
    d.ptrMapQuadSpriteTable = fileOffset(L::kMiscBank, L::kQuadSprites);
    d.ptrMapAttributeTable = fileOffset(L::kMiscBank, L::kMapAttributes);
    d.bpahTruckMovement_bank = L::kMiscBank;
    d.bpahTruckMovement_dMemStart = L::kTruckData;
    d.bpahTruckMovement_dMemEdge = L::kTruckDataEdge;
    d.bpahTruckMovement_pMemStart = L::kTruckTable;
    d.bpahTruckMovement_pMemEdge = L::kTruckTable + WorldMap::kPatternSets;
    for (int t = 0; t < UnitCatalogue::kTypes; ++t) {
        const UnitCatalogue::UnitType& u = units_.Type(t);
        // The draw kind goes into the definition and also feeds the manifest's counts; a type adds
        // to one of the three counters at most.
        d.unitSpriteReg[static_cast<size_t>(t)] = u.draw;
        d.unitSpriteAddress[static_cast<size_t>(t)] = u.sprite;
        manifest_.unitTypesAnimated += u.draw == UnitCatalogue::kAnimated ? 1 : 0;
        manifest_.unitTypesStill += u.draw == UnitCatalogue::kStill ? 1 : 0;
        manifest_.unitTypesMarker += u.draw == UnitCatalogue::kMarker ? 1 : 0;
    }
    d.itemInGameSpriteAddress = units_.ItemSprites();
    d.gameMapTileChunks = world_.Presets();

    // The free space the editor must find: dataEdge minus the end of the
    // record with the highest pointer (the lowest entry among equals).
    auto lastEnd = [&](const DataAreaManifest& m, size_t entries, auto length, auto takesPart) {
        int best = -1;
        for (size_t i = 0; i < entries; ++i) {
            // An entry that takes no part is passed over even if its pointer is the highest. At
            // least one entry must take part, so that best names one.
            if (!takesPart(i)) {
                continue;
            }
            // The strict comparison keeps the first of several equal pointers, and that entry's
            // length is the one used below.
            if (best < 0 || m.pointers[i] > m.pointers[static_cast<size_t>(best)]) {
                best = static_cast<int>(i);
            }
        }
        // With pointers 0x8000, 0x8040 and 0x8040, entry 1 is chosen; a length of 32 ends it at
        // 0x8060, and a data edge of 0x8100 leaves 0xA0, or 160 bytes. The sum is signed so that
        // data running past the edge gives a negative figure, which the check at the end catches.
        return static_cast<int32_t>(m.dataEdge) -
               static_cast<int32_t>(m.pointers[static_cast<size_t>(best)] +
                                    length(static_cast<size_t>(best)));
    };
    auto all = [](size_t) { return true; };
    // Finds a record by its exact start address. A pointer into the middle of a record matches
    // nothing and throws.
    auto recordLength = [](const DataAreaManifest& m, uint16_t at) {
        for (const RecordSpan& s : m.records) {
            if (s.address == at) {
                return s.length;
            }
        }
        throw std::logic_error("demo layout: a pointer points at no record in " + m.key);
    };
    // A screen list takes two bytes for each screen and two more: 5 screens make 12 bytes.
    manifest_.mapAlloc.freeSpace = lastEnd(
        manifest_.mapAlloc, kRooms, [&](size_t i) { return 2 * rooms_[i].listScreens.size() + 2; },
        all);
    // A layout takes one byte for each cell, so 8 by 3 is 24 bytes. Rooms with a width of 2 or
    // less, or a height of 0, are left out of the search for the highest pointer.
    manifest_.mapLayout.freeSpace = lastEnd(
        manifest_.mapLayout, kRooms,
        [&](size_t i) {
            return static_cast<size_t>(rooms_[i].layoutWidth) * rooms_[i].layoutHeight;
        },
        [&](size_t i) { return rooms_[i].layoutWidth > 2 && rooms_[i].layoutHeight > 0; });
    // Palette, tile load and Tile32 records each have one fixed length, so no record needs looking
    // up for them.
    manifest_.palette.freeSpace = lastEnd(
        manifest_.palette, kRooms, [](size_t) { return 32u; }, all);
    manifest_.tileLoad.freeSpace = lastEnd(
        manifest_.tileLoad, kRooms, [](size_t) { return 96u; }, all);
    manifest_.tile32.freeSpace = lastEnd(
        manifest_.tile32, kRooms, [](size_t) { return 1024u; }, all);
    // Unit records vary in length, so the length comes from the record that starts at the Room's
    // pointer.
    manifest_.unit.freeSpace = lastEnd(
        manifest_.unit, kRooms,
        [&](size_t i) { return recordLength(manifest_.unit, manifest_.unit.pointers[i]); }, all);
    // A VRAM list's extent runs to its first 0xFF.
    manifest_.vramLoad.freeSpace = lastEnd(
        manifest_.vramLoad, kRooms + 2,
        [&](size_t i) {
            const uint16_t p = manifest_.vramLoad.pointers[i];
            uint32_t k = 0;
            // The 0xFF belongs to the list: if it is the third byte, k stops at 2 and the length
            // is 3. Reading through the bank pair lets a list run on past 0xC000 into the next
            // bank. Each list must hold an 0xFF for the scan to stop there.
            while (image_.Image().ReadRomByte(BankImage::FileOffset(
                       L::kTableBank, static_cast<uint16_t>(p + k))) != 0xFF) {
                ++k;
            }
            return k + 1;
        },
        all);
    {
        // Takes the last pointer as the end of the data instead of searching for the highest, so
        // this relies on the records lying in pointer order.
        const DataAreaManifest& m = manifest_.areaMovement;
        const uint16_t last = m.pointers.back();
        manifest_.areaMovement.freeSpace =
            static_cast<int32_t>(m.dataEdge) - (last + static_cast<int32_t>(recordLength(m, last)));
    }

    // Pairs of Rooms sharing each kind of record.
    auto shared = [&](const DataAreaManifest& m, std::vector<std::pair<int, int>>& out) {
        // Remembers the first Room seen with each pointer, and pairs later Rooms with that one. If
        // Rooms 3, 7 and 9 share a record, the pairs are (3, 7) and (3, 9), not (7, 9). A list
        // stops growing at 64 pairs.
        std::map<uint16_t, int> first;
        for (int r = 0; r < kRooms; ++r) {
            const uint16_t p = m.pointers[static_cast<size_t>(r)];
            auto it = first.find(p);
            if (it == first.end()) {
                first[p] = r;
            } else if (out.size() < 64) {
                out.push_back({it->second, r});
            }
        }
    };
    shared(manifest_.mapAlloc, manifest_.sharedMapAlloc);
    shared(manifest_.mapLayout, manifest_.sharedLayout);
    shared(manifest_.tileLoad, manifest_.sharedTileLoad);
    shared(manifest_.palette, manifest_.sharedPalette);
    shared(manifest_.unit, manifest_.sharedUnits);
    shared(manifest_.vramLoad, manifest_.sharedVram);
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        // Comparing pointers cannot reveal equal lists kept at different addresses, so these pairs
        // are taken from the Room plans.
        if (plan.copyListOf >= 0) {
            manifest_.identicalMapAlloc.push_back({plan.copyListOf, r});
        }
        // If several plans ask for this, the last such Room is the one kept.
        if (plan.nearLimitBlocks > 0) {
            manifest_.nearLimitRoom = r;
        }
    }
    // Has to follow the calculations above, which set freeSpace for these eight areas. An area
    // filled exactly to its edge, with 0 bytes left, is refused too.
    for (DataAreaManifest* m :
         {&manifest_.mapAlloc, &manifest_.mapLayout, &manifest_.tile32, &manifest_.tileLoad,
          &manifest_.palette, &manifest_.unit, &manifest_.vramLoad, &manifest_.areaMovement}) {
        if (m->freeSpace <= 0) {
            throw std::logic_error("demo layout: no free space at the end of " + m->key);
        }
    }
}

}  // namespace fenmap::demo
