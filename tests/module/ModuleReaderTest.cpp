/*
 * Checks where the values of a data.yaml end up in GameModule and what happens to those that don't
 * fit. Defaults come first, then a large file that fills handlers, banks, misc values and arrays,
 * then widths, number forms, surplus values, values without a key and a second document. Apart
 * from the defaults, each test passes text to Read and then compares fields of module. The reads
 * all return true, so odd numbers and surplus entries don't stop the loading.
 */
#include "module/ModuleReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "module/GameModule.h"
#include "tests/module/ModuleReaderTest.h"

namespace fenmap {
namespace {

using test::FlowSequence;
using test::kEndedSomehow;
using test::kEnds;
using test::ModuleReaderTest;

// A key left out of the file keeps the value seen here, so later expectations rest on these
// defaults: stride 2, FreeSpace -1 and 0 for the other fields checked.
TEST(GameModuleTest, StartsZeroedExceptHandlerDefaults) {
    GameModule module;
    for (const PointerArrayHandler* handler :
         {&module.pahMapAlloc, &module.pahTileLoad, &module.pahPal, &module.pahMapLayout,
          &module.pahTile32, &module.pahUnit, &module.pahTileLoadType2,
          &module.pahMapAreaMovement}) {
        EXPECT_EQ(handler->FreeSpace, -1);
        EXPECT_EQ(handler->stride, 2u);
        // The OR of several values is 0 only if each of them is 0, so one comparison covers seven
        // fields.
        EXPECT_EQ(handler->tableBank | handler->tableStart | handler->tableEdge |
                      handler->dataEdge | handler->banks[0] | handler->banks[1] | handler->current,
                  0u);
    }
    EXPECT_EQ(module.phSprite.banks[0] | module.phSprite.banks[1] |
                  module.phMapScreenData.banks[0] | module.phMapScreenData.banks[1],
              0);
    EXPECT_EQ(module.rooms | module.startGfxBg | module.bpahTruckMovement_pMemEdge, 0u);
    for (uint8_t value : module.unitSpriteReg) {
        EXPECT_EQ(value, 0);
    }
    for (uint16_t value : module.unitSpriteAddress) {
        EXPECT_EQ(value, 0);
    }
}

TEST_F(ModuleReaderTest, ReadsEveryKeyOfARealisticFile) {
    // These functions supply both the YAML text and the expected fields. Their results fit the
    // fields, so no truncation is involved: reg(36) is 253 and reg(37) wraps from 260 to 4, and
    // the last sprite address, entry 143, is 0x8000 + 0x2E5D = 0xAE5D.
    auto reg = [](size_t i) { return (i * 7 + 1) % 256; };
    auto spriteAddress = [](size_t i) { return 0x8000 + i * 0x53; };
    auto itemAddress = [](size_t i) { return 0xA100 + i * 0x101; };
    auto chunk = [](size_t i) { return (i * 13 + 5) % 256; };
    // Block and flow style, hex and decimal, and different key orders are mixed, and none of that
    // may change the result. The addresses differ from key to key, so one stored in the wrong
    // field shows. Five handlers have no pointerPad and therefore keep stride 2.
    const std::string yaml =
        "levelPointerArrayHandlers:\n"
        "  pahMapAlloc:\n"
        "    pBank: 0x01\n"
        "    pMemStart: 0x8000\n"
        "    pMemEdge: 0x8100\n"
        "    dBank: [1, 2]\n"
        "    dEdge: 0xBF00\n"
        "  pahTileLoad:\n"
        "    pBank: 2\n"
        "    pMemStart: 33280\n"
        "    pMemEdge: 0x8300\n"
        "    dBank: [3, 4]\n"
        "    dEdge: 0xA000\n"
        "  pahPal: {pBank: 3, pMemStart: 0x8400, pMemEdge: 0x8500, dBank: [5, 6], dEdge: "
        "0xA100}\n"
        "  pahMapLayout:\n"
        "    pBank: 4\n"
        "    pMemStart: 0x8600\n"
        "    pMemEdge: 0x8800\n"
        "    pointerPad: 4\n"
        "    dBank: [7, 8]\n"
        "    dEdge: 0xA200\n"
        "  pahTile32:\n"
        "    pBank: 5\n"
        "    pMemStart: 0x8900\n"
        "    pMemEdge: 0x8A00\n"
        "    dBank: [9, 10]\n"
        "    dEdge: 0xC800\n"
        "  pahUnit:\n"
        "    pBank: 6\n"
        "    pMemStart: 0x8B00\n"
        "    pMemEdge: 0x8C00\n"
        "    dBank: 11\n"
        "    dEdge: 0xA300\n"
        "  pahTileLoadType2:\n"
        "    pBank: 7\n"
        "    pMemStart: 0x8D00\n"
        "    pMemEdge: 0x8E00\n"
        "    dBank: [12, 13]\n"
        "    dEdge: 0xA400\n"
        "    pointerPad: 0x10005\n"
        "otherPointerArrayHandlers:\n"
        "  pahMapAreaMovement:\n"
        "    pBank: 0x0E\n"
        "    pMemStart: 0x9000\n"
        "    pMemEdge: 0x9040\n"
        "    dBank: [14, 15]\n"
        "    dEdge: 0x9800\n"
        "    pointerPad: 3\n"
        "pointerHandlersBanks:\n"
        "  phSprite: [0x10, 0x11]\n"
        "  phMapScreenData: [18, 19]\n"
        "miscData:\n"
        "  startGfxBg: 0x20\n"
        "  bgTileBanks: 4\n"
        "  startGfxType2: 0x21\n"
        "  mapAllocDataStart: 0x8A40\n"
        "  rooms: 40\n"
        "  mapIndexes: 300\n"
        "  mapPtrStart: 0x8F00\n"
        "  ptrEntranceScreen: 0x1C010\n"
        "  ptrEntranceBlock: 0x1C110\n"
        "  ptrExitRoom: 0x1C210\n"
        "  ptrExitEntrance: 0x1C310\n"
        "  roomEntrances: 4\n"
        "  roomExits: 5\n"
        "  ptrTileLoadType2: 0x1D010\n"
        "  ptrRoomMusic: 0x1D410\n"
        "  areas: 12\n"
        "  firstNeutralArea: 9\n"
        "  ptrAreaEndItem: 0x1D510\n"
        "  ptrAreaParachute: 0x1D520\n"
        "  areaFirstNAchamber: 30\n"
        "  areaLastNAchamber: 35\n"
        "  ptrNA_ChamberItem: 0x1D530\n"
        "  ptrNA_ChItemAddress: 0x1D540\n"
        "  ptrMapAreaXY: 0x1D560\n"
        "  ptrMapTruckInit: 0x1D580\n"
        "  numOfMapTrucks: 6\n"
        "  ptrMapPalette: 0x1D590\n"
        "  ptrMapTileMap: 0x1D5B0\n"
        "  ptrMapPathPreviewSpriteAddr: 0x1E010\n"
        "  ptrMapQuadSpriteTable: 0x1E110\n"
        "  ptrMapAttributeTable: 0x1E210\n"
        "  bpahTruckMovement_bank: 7\n"
        "  bpahTruckMovement_dMemStart: 0x9A00\n"
        "  bpahTruckMovement_dMemEdge: 0x9B00\n"
        "  bpahTruckMovement_pMemStart: 0x99F0\n"
        "  bpahTruckMovement_pMemEdge: 0x99F6\n"
        "unitSpriteReg: " +
        FlowSequence(144, reg) +
        "\n"
        "unitSpriteAddress:\n" +
        [&] {
            // One entry per line, whereas the other three arrays are written in brackets; both
            // notations must fill an array alike.
            std::string block;
            for (size_t i = 0; i < 144; ++i) {
                block += "  - " + std::to_string(spriteAddress(i)) + "\n";
            }
            return block;
        }() +
        "itemInGameSpriteAddress: " + FlowSequence(26, itemAddress) +
        "\n"
        "gameMapTileChunks: " +
        FlowSequence(164, chunk) + "\n";

    ASSERT_TRUE(Read(yaml));
    EXPECT_TRUE(dialogs.messages.empty());
    // Without this check, size() - 2 would wrap around to a huge index on a shorter trace.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[trace.size() - 2], kEnds);
    EXPECT_EQ(trace.back(), kEndedSomehow);

    struct HandlerValues {
        const char* name;
        const PointerArrayHandler& handler;
        uint8_t tableBank;
        uint16_t tableStart, tableEdge, dataEdge;
        uint8_t bank0, bank1;
        uint32_t stride;
    };
    // pahTileLoad's 0x8200 is written as 33280 in the file. pahUnit has a single dBank value, so
    // its second bank stays 0, and pahTileLoadType2's 0x10005 shows that the stride isn't cut to
    // 16 bits.
    const HandlerValues handlers[] = {
        {"pahMapAlloc", module.pahMapAlloc, 1, 0x8000, 0x8100, 0xBF00, 1, 2, 2},
        {"pahTileLoad", module.pahTileLoad, 2, 0x8200, 0x8300, 0xA000, 3, 4, 2},
        {"pahPal", module.pahPal, 3, 0x8400, 0x8500, 0xA100, 5, 6, 2},
        {"pahMapLayout", module.pahMapLayout, 4, 0x8600, 0x8800, 0xA200, 7, 8, 4},
        {"pahTile32", module.pahTile32, 5, 0x8900, 0x8A00, 0xC800, 9, 10, 2},
        {"pahUnit", module.pahUnit, 6, 0x8B00, 0x8C00, 0xA300, 11, 0, 2},
        {"pahTileLoadType2", module.pahTileLoadType2, 7, 0x8D00, 0x8E00, 0xA400, 12, 13, 0x10005},
        {"pahMapAreaMovement", module.pahMapAreaMovement, 14, 0x9000, 0x9040, 0x9800, 14, 15, 3},
    };
    for (const HandlerValues& expected : handlers) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(expected.handler.tableBank, expected.tableBank);
        EXPECT_EQ(expected.handler.tableStart, expected.tableStart);
        EXPECT_EQ(expected.handler.tableEdge, expected.tableEdge);
        EXPECT_EQ(expected.handler.dataEdge, expected.dataEdge);
        EXPECT_EQ(expected.handler.banks[0], expected.bank0);
        EXPECT_EQ(expected.handler.banks[1], expected.bank1);
        EXPECT_EQ(expected.handler.stride, expected.stride);
        // The file has no entry for FreeSpace or current, so they stay at their defaults.
        EXPECT_EQ(expected.handler.FreeSpace, -1);
        EXPECT_EQ(expected.handler.current, 0u);
    }
    EXPECT_EQ(module.phSprite.banks[0], 0x10);
    EXPECT_EQ(module.phSprite.banks[1], 0x11);
    EXPECT_EQ(module.phMapScreenData.banks[0], 18);
    EXPECT_EQ(module.phMapScreenData.banks[1], 19);

    // Unlike HandlerValues, which refers to the module, this copies the field. The table must
    // therefore be built after Read; built earlier it would hold the zeros of a new module.
    struct MiscValue {
        const char* key;
        uint32_t value;
        uint32_t expected;
    };
    const MiscValue misc[] = {
        {"startGfxBg", module.startGfxBg, 0x20},
        {"bgTileBanks", module.bgTileBanks, 4},
        {"startGfxType2", module.startGfxType2, 0x21},
        {"mapAllocDataStart", module.mapAllocDataStart, 0x8A40},
        {"rooms", module.rooms, 40},
        {"mapIndexes", module.mapIndexes, 300},
        {"mapPtrStart", module.mapPtrStart, 0x8F00},
        {"ptrEntranceScreen", module.ptrEntranceScreen, 0x1C010},
        {"ptrEntranceBlock", module.ptrEntranceBlock, 0x1C110},
        {"ptrExitRoom", module.ptrExitRoom, 0x1C210},
        {"ptrExitEntrance", module.ptrExitEntrance, 0x1C310},
        {"roomEntrances", module.roomEntrances, 4},
        {"roomExits", module.roomExits, 5},
        {"ptrTileLoadType2", module.ptrTileLoadType2, 0x1D010},
        {"ptrRoomMusic", module.ptrRoomMusic, 0x1D410},
        {"areas", module.areas, 12},
        {"firstNeutralArea", module.firstNeutralArea, 9},
        {"ptrAreaEndItem", module.ptrAreaEndItem, 0x1D510},
        {"ptrAreaParachute", module.ptrAreaParachute, 0x1D520},
        {"areaFirstNAchamber", module.areaFirstNAchamber, 30},
        {"areaLastNAchamber", module.areaLastNAchamber, 35},
        {"ptrNA_ChamberItem", module.ptrNA_ChamberItem, 0x1D530},
        {"ptrNA_ChItemAddress", module.ptrNA_ChItemAddress, 0x1D540},
        {"ptrMapAreaXY", module.ptrMapAreaXY, 0x1D560},
        {"ptrMapTruckInit", module.ptrMapTruckInit, 0x1D580},
        {"numOfMapTrucks", module.numOfMapTrucks, 6},
        {"ptrMapPalette", module.ptrMapPalette, 0x1D590},
        {"ptrMapTileMap", module.ptrMapTileMap, 0x1D5B0},
        {"ptrMapPathPreviewSpriteAddr", module.ptrMapPathPreviewSpriteAddr, 0x1E010},
        {"ptrMapQuadSpriteTable", module.ptrMapQuadSpriteTable, 0x1E110},
        {"ptrMapAttributeTable", module.ptrMapAttributeTable, 0x1E210},
        {"bpahTruckMovement_bank", module.bpahTruckMovement_bank, 7},
        {"bpahTruckMovement_dMemStart", module.bpahTruckMovement_dMemStart, 0x9A00},
        {"bpahTruckMovement_dMemEdge", module.bpahTruckMovement_dMemEdge, 0x9B00},
        {"bpahTruckMovement_pMemStart", module.bpahTruckMovement_pMemStart, 0x99F0},
        {"bpahTruckMovement_pMemEdge", module.bpahTruckMovement_pMemEdge, 0x99F6},
    };
    for (const MiscValue& expected : misc) {
        EXPECT_EQ(expected.value, expected.expected) << expected.key;
    }

    // The array has room for 256 values and the file gives 144; entries 144 to 255 must stay 0.
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(module.unitSpriteReg[i], i < 144 ? reg(i) : 0u) << "unitSpriteReg " << i;
    }
    for (size_t i = 0; i < 144; ++i) {
        EXPECT_EQ(module.unitSpriteAddress[i], spriteAddress(i)) << "unitSpriteAddress " << i;
    }
    for (size_t i = 0; i < 26; ++i) {
        EXPECT_EQ(module.itemInGameSpriteAddress[i], itemAddress(i)) << "item " << i;
    }
    for (size_t i = 0; i < 164; ++i) {
        EXPECT_EQ(module.gameMapTileChunks[i], chunk(i)) << "gameMapTileChunks " << i;
    }
}

// Each key keeps as many low bits as its width: 8 for banks and the 8-bit
// arrays, 16 for CPU addresses and the address arrays, 32 for miscData and
// the entry stride.
TEST_F(ModuleReaderTest, StoresTruncateToTheKeysWidth) {
    // A value that is too large is neither refused nor limited to the maximum; the bits above the
    // width are dropped. 0x1ABCD becomes 0xABCD, and decimal input follows the same rule.
    ASSERT_TRUE(
        Read("levelPointerArrayHandlers:\n"
             "  pahTile32:\n"
             "    pBank: 0x1FF\n"
             "    pMemStart: 0x1ABCD\n"
             "    pMemEdge: 65537\n"
             "    dEdge: 0x2C000\n"
             "    dBank: [0x1FF, 0x2FE]\n"
             "    pointerPad: 0xFFFFFFFF\n"
             "pointerHandlersBanks:\n"
             "  phSprite: [0x1FF, 258]\n"
             "miscData:\n"
             "  mapIndexes: 0x12345678\n"
             "  rooms: 4294967297\n"
             "unitSpriteReg: [0x1AB, 0x100]\n"
             "unitSpriteAddress: [0x12345, 65535]\n"
             "itemInGameSpriteAddress: [0x54321]\n"
             "gameMapTileChunks: [511]\n"));
    EXPECT_EQ(module.pahTile32.tableBank, 0xFF);
    EXPECT_EQ(module.pahTile32.tableStart, 0xABCD);
    // 65537 is 0x10001, and its low 16 bits are 1.
    EXPECT_EQ(module.pahTile32.tableEdge, 1);
    EXPECT_EQ(module.pahTile32.dataEdge, 0xC000);
    EXPECT_EQ(module.pahTile32.banks[0], 0xFF);
    EXPECT_EQ(module.pahTile32.banks[1], 0xFE);
    // All 32 bits are kept, unlike the addresses of the same handler.
    EXPECT_EQ(module.pahTile32.stride, 0xFFFFFFFFu);
    EXPECT_EQ(module.phSprite.banks[0], 0xFF);
    // 258 is 0x102, so 2 is left.
    EXPECT_EQ(module.phSprite.banks[1], 2);
    EXPECT_EQ(module.mapIndexes, 0x12345678u);
    // Decimal digits beyond 32 bits wrap around.
    EXPECT_EQ(module.rooms, 1u);
    EXPECT_EQ(module.unitSpriteReg[0], 0xAB);
    EXPECT_EQ(module.unitSpriteReg[1], 0);
    EXPECT_EQ(module.unitSpriteAddress[0], 0x2345);
    EXPECT_EQ(module.unitSpriteAddress[1], 0xFFFF);
    EXPECT_EQ(module.itemInGameSpriteAddress[0], 0x4321);
    EXPECT_EQ(module.gameMapTileChunks[0], 0xFF);
}

TEST_F(ModuleReaderTest, DataBanksFromASequenceOrASingleValue) {
    ASSERT_TRUE(
        Read("levelPointerArrayHandlers:\n"
             "  pahMapAlloc:\n"
             "    dBank: [2, 7]\n"
             "  pahPal:\n"
             "    dBank: 2\n"));
    // A sequence fills both banks in order; a single value goes to the first bank, and the second
    // keeps its default 0.
    EXPECT_EQ(module.pahMapAlloc.banks[0], 2);
    EXPECT_EQ(module.pahMapAlloc.banks[1], 7);
    EXPECT_EQ(module.pahPal.banks[0], 2);
    EXPECT_EQ(module.pahPal.banks[1], 0);
}

// Every form of value, stored into pMemStart over an earlier 0x7777 so that a
// stored 0 shows.
TEST_F(ModuleReaderTest, ValueForms) {
    struct Case {
        const char* value;
        uint16_t expected;
    };
    // A lower-case 0x selects hex; the other numbers here are read as decimal. Decimal reading
    // ends at the first character that isn't a digit, so 12ab gives 12, 3.9 gives 3 and 0X10 gives
    // 0. Hex reading skips letters that aren't hex digits instead: 0x8g0z1 uses 8, 0 and 1 and
    // gives 0x801. With no digits at all, as in 0x, the result is 0, and it is stored like any
    // other number.
    const Case cases[] = {
        {"0x8010", 0x8010},
        {"32784", 0x8010},
        {"0x", 0},
        {"", 0},
        {"\"\"", 0},
        {"12ab", 12},
        {"0X10", 0},
        {"0xabCD", 0xABCD},
        {"007", 7},
        {"0x8g0z1", 0x801},
        {"3.9", 3},
        // ParseHex takes '-' as negation.
        {"0x-1", 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case needs a new module, otherwise a field could still hold what an earlier case
        // left. dialogs isn't reset, so the check after the loop covers all cases.
        module = GameModule();
        trace.clear();
        // The same key appears twice, which is accepted; the later value replaces the earlier one.
        ASSERT_TRUE(Read(std::string("levelPointerArrayHandlers:\n"
                                     "  pahPal:\n"
                                     "    pMemStart: 0x7777\n"
                                     "    pMemStart: ") +
                         c.value + "\n"));
        // For 0x-1 this is -1 cut to 16 bits, 0xFFFF.
        EXPECT_EQ(module.pahPal.tableStart, c.expected);
        EXPECT_EQ(module.pahPal.tableEdge, 0);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ModuleReaderTest, ValuesBeyondCapacityAreDropped) {
    // The order of the keys matters. Neighbouring fields are set before the sequences that are too
    // long, so that a write past the end would replace their values and show. pBank and areas come
    // after such sequences and check that the next key is still found. The 300 register values run
    // from 1 to 200 and start again, which keeps them within 8 bits and never 0.
    ASSERT_TRUE(
        Read("unitSpriteAddress: [1, 2]\n"
             "gameMapTileChunks: [0xAA, 0xBB]\n"
             "itemInGameSpriteAddress: " +
             FlowSequence(30, [](size_t i) { return 0x100 + i; }) +
             "\n"
             "unitSpriteReg: " +
             FlowSequence(300, [](size_t i) { return i % 200 + 1; }) +
             "\n"
             "levelPointerArrayHandlers:\n"
             "  pahPal:\n"
             "    pMemEdge: 0x9999\n"
             "    pMemStart: [0x8000, 0x9000, 0xA000]\n"
             "    dBank: [1, 2, 3, 4]\n"
             "  pahMapLayout:\n"
             "    pBank: 7\n"
             "miscData:\n"
             "  mapIndexes: 9\n"
             "  rooms: [5, 6, 7]\n"
             "  areas: 8\n"));
    EXPECT_TRUE(dialogs.messages.empty());
    // 30 values were given: 0x100 to 0x119 are kept, and 0x11A to 0x11D are dropped.
    for (size_t i = 0; i < 26; ++i) {
        EXPECT_EQ(module.itemInGameSpriteAddress[i], 0x100 + i);
    }
    // The arrays' neighbours keep their values.
    EXPECT_EQ(module.gameMapTileChunks[0], 0xAA);
    EXPECT_EQ(module.gameMapTileChunks[1], 0xBB);
    EXPECT_EQ(module.gameMapTileChunks[2], 0);
    for (size_t i = 0; i < 256; ++i) {
        // Entry 199 is 200, entry 200 is 1 again, and the last one kept, entry 255, is 56.
        EXPECT_EQ(module.unitSpriteReg[i], i % 200 + 1);
    }
    EXPECT_EQ(module.unitSpriteAddress[0], 1);
    EXPECT_EQ(module.unitSpriteAddress[1], 2);
    EXPECT_EQ(module.unitSpriteAddress[2], 0);
    // A sequence for a single field fills that field only.
    EXPECT_EQ(module.pahPal.tableStart, 0x8000);
    EXPECT_EQ(module.pahPal.tableEdge, 0x9999);
    EXPECT_EQ(module.pahPal.banks[0], 1);
    EXPECT_EQ(module.pahPal.banks[1], 2);
    // The surplus bank values 3 and 4 must not reach the handler's other fields.
    EXPECT_EQ(module.pahPal.current, 0u);
    EXPECT_EQ(module.pahPal.FreeSpace, -1);
    EXPECT_EQ(module.pahMapLayout.tableBank, 7);
    EXPECT_EQ(module.rooms, 5u);
    EXPECT_EQ(module.mapIndexes, 9u);
    // 6 and 7 have no place to go: neither mapIndexes nor mapPtrStart takes them.
    EXPECT_EQ(module.mapPtrStart, 0u);
    EXPECT_EQ(module.areas, 8u);
}

TEST_F(ModuleReaderTest, ValuesBeforeAnyKeyAreDropped) {
    // The first three inputs have no key at all. The last has only section keys, which select a
    // group of fields but no single field, so 5, 6 and 7 have no target.
    for (const char* yaml : {"[1, 2, 3]\n", "7\n", "- 0x10\n- [2, {}]\n",
                             "pointerHandlersBanks: 5\nmiscData: [6, 7]\n"}) {
        SCOPED_TRACE(yaml);
        ASSERT_TRUE(Read(yaml));
        EXPECT_EQ(trace.back(), kEndedSomehow);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // module isn't reset between the inputs, so a store made by an earlier one would still show
    // here.
    EXPECT_EQ(module.rooms, 0u);
    EXPECT_EQ(module.phSprite.banks[0], 0);
    EXPECT_EQ(module.phMapScreenData.banks[0], 0);
    EXPECT_EQ(module.startGfxBg, 0u);
    EXPECT_EQ(module.pahMapAlloc.tableBank, 0);
    EXPECT_EQ(module.unitSpriteReg[0], 0);
}

TEST_F(ModuleReaderTest, OnlyTheFirstDocumentIsRead) {
    // The part after --- would change rooms to 4 and areas to 5. It also holds an unknown key and
    // a bracket that is never closed; that no message appears for either shows that the reader
    // stops at the end of the first document.
    ASSERT_TRUE(
        Read("miscData:\n"
             "  rooms: 3\n"
             "---\n"
             "miscData:\n"
             "  rooms: 4\n"
             "  areas: 5\n"
             "  bogus: [unclosed\n"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(module.rooms, 3u);
    EXPECT_EQ(module.areas, 0u);
    // Reading the second document as well would add another line for rooms.
    EXPECT_EQ(TraceCount("There was a SCALAR: rooms\nl"), 1u);
    EXPECT_EQ(TraceCount(kEnds), 1u);
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[trace.size() - 2], kEnds);
    EXPECT_EQ(trace.back(), kEndedSomehow);
}

}  // namespace
}  // namespace fenmap
