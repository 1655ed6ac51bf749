/*
 * Checks the demo folder twice over: as plain files on disk, and as what the module reader and the
 * resource loader make of them. The folder tests share one list of start-up files and hold the
 * built folder against fresh writes, by the library in this process and by the tool's program. The
 * module tests read the built folder and compare the result with the definition and the names that
 * the generator keeps in memory, so both sides come from the same source. A message list left
 * empty after loading shows that nothing asked the user anything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CommonTools.h"
#include "module/ModuleReader.h"
#include "module/ModuleResources.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "tools/DemoTestTools.h"
#include "tools/fenmap-make-demo/NtscPalette.h"

namespace fenmap::test {
namespace {

namespace fs = std::filesystem;

// Paths are relative to the demo folder. There are 9 fixed names, 16 icons and 4 doors, 29 in all,
// and the size of this list is also used as the exact number of files the tool may write. A name
// entered twice would therefore fail the count below just as a missing one would.
std::vector<std::string> StartUpFiles() {
    std::vector<std::string> files = {"module.cfg",
                                      "modules/demo/data.yaml",
                                      "modules/demo/roomlist.txt",
                                      "modules/demo/unit.txt",
                                      "modules/demo/VRAMload.txt",
                                      "modules/demo/music.txt",
                                      "modules/demo/item.txt",
                                      "fr_nesB.pal",
                                      "demo.nes"};
    // Icons count from 0 (bitmap/0.bmp to bitmap/15.bmp), while the doors below count from 1
    // (door1.bmp to door4.bmp).
    for (int n = 0; n < 16; ++n) {
        files.push_back("bitmap/" + std::to_string(n) + ".bmp");
    }
    for (int n = 1; n <= 4; ++n) {
        files.push_back("bitmap/door" + std::to_string(n) + ".bmp");
    }
    return files;
}

// Binary mode keeps line ends as they are stored, which the exact comparison with "demo\n" relies
// on. A file that cannot be opened gives an empty string rather than an error, so it shows up as a
// failed comparison in the caller.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names are looked up in the built folder, while the count is taken from a fresh write. The next
// test reads each listed name from fresh writes too, and the two together pin the written set down
// to the list, with nothing extra.
TEST(DemoFolderTest, HoldsEveryFileTheEditorReadsAtStartUp) {
    for (const std::string& f : StartUpFiles()) {
        // The assertion on the optional has to come first, since the emptiness check dereferences
        // it.
        const auto bytes = CommonTools::ReadWholeFile(DemoDir() + "/" + f);
        ASSERT_TRUE(bytes.has_value()) << f;
        EXPECT_FALSE(bytes->empty()) << f;
    }
    EXPECT_EQ(ReadText(DemoDir() + "/module.cfg"), "demo\n");
    // The tool writes exactly the start-up files.
    size_t count = 0;
    const std::string folder = MakeTempDir("demo-files");
    ASSERT_TRUE(Demo().WriteTo(folder));
    // The walk also yields the folders themselves (bitmap, modules, modules/demo), so only regular
    // files are added to the count.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(count, StartUpFiles().size());
    fs::remove_all(folder);
}

// The two writes in this process each build a DemoGame of their own instead of using the shared
// one, so the building is repeated as well as the writing. A value that depended on memory
// addresses or on leftover state could differ between them.
TEST(DemoFolderTest, IsTheSameByteForByteOnEveryRun) {
    // Once by the tool's program, twice in this process.
    const std::string byTool = MakeTempDir("demo-by-tool");
    const std::string first = MakeTempDir("demo-first");
    const std::string second = MakeTempDir("demo-second");
    // The quotes keep a path with spaces in it a single argument for the shell.
    const std::string command = std::string("\"") + FENMAP_MAKE_DEMO + "\" \"" + byTool + "\"";
    // Zero means that the shell started the program and that it reported success. Otherwise there
    // would be no files to compare, so the test ends here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(demo::DemoGame().WriteTo(first));
    ASSERT_TRUE(demo::DemoGame().WriteTo(second));
    for (const std::string& f : StartUpFiles()) {
        const auto tool = CommonTools::ReadWholeFile(byTool + "/" + f);
        const auto a = CommonTools::ReadWholeFile(first + "/" + f);
        const auto b = CommonTools::ReadWholeFile(second + "/" + f);
        const auto built = CommonTools::ReadWholeFile(DemoDir() + "/" + f);
        // Each of the four optionals is dereferenced below, so one unreadable file has to end the
        // test first.
        ASSERT_TRUE(tool && a && b && built) << f;
        // The first write is the reference for the three comparisons, which makes the four copies
        // equal to one another when they pass. Comparing inside EXPECT_TRUE keeps a failure to the
        // file's name, where EXPECT_EQ would print the bytes.
        EXPECT_TRUE(*a == *b) << f << " differs between two runs";
        EXPECT_TRUE(*a == *tool) << f << " differs between the program and the library";
        EXPECT_TRUE(*a == *built) << f
                                  << " in the build tree is not the tool's (edited there? "
                                     "rebuild fenmap_demo_game after removing it)";
    }
    for (const std::string& folder : {byTool, first, second}) {
        fs::remove_all(folder);
    }
}

// The size is the 16-byte header plus 16 banks of 0x4000 bytes: 16 + 262144 = 262160. It is
// asserted before the header bytes are read, because a shorter image would make those reads run
// past its end.
TEST(DemoFolderTest, IsAnINesImageOfPrgBanksOnly) {
    const RomImage image = DemoImage();
    ASSERT_EQ(image.Size(), 16u + 16u * 0x4000u);
    EXPECT_EQ(std::string(image.bytes.begin(), image.bytes.begin() + 4), std::string("NES\x1A"));
    EXPECT_EQ(image.bytes[4], 16);  // 16 KB PRG banks
    EXPECT_EQ(image.bytes[5], 0);   // no CHR ROM: graphics come from PRG banks
}

// Reads the definition from the built folder and compares it value by value with the one the tool
// wrote it from. A key that the writer and the reader treat differently shows up here as a wrong
// number, not as a wrong picture later.
TEST(DemoModuleTest, DataYamlReadsWithoutAnyBoxAndGivesEveryValue) {
    CheckedDialogs dialogs;
    GameModule m;
    std::string trace;
    // The callback appends each piece of trace text, so the sentence searched for below is found
    // even when it arrives in several calls.
    const auto config = ModuleReader::LoadDefinition(
        m, dialogs, [&](std::string_view t) { trace += t; }, DemoDir());
    ASSERT_TRUE(config.has_value());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_NE(trace.find("Now YAML reading ends.\nl"), std::string::npos);
    EXPECT_EQ(config->name, "demo");

    const demo::DemoDefinition& d = Demo().Definition();
    // The checks for the eight handlers run on the same lines, so the key in the message is what
    // tells which handler failed.
    auto same = [](const PointerArrayHandler& h, const demo::DemoDefinition::Handler& e,
                   const char* key) {
        EXPECT_EQ(h.tableBank, e.pBank) << key;
        EXPECT_EQ(h.tableStart, e.pMemStart) << key;
        EXPECT_EQ(h.tableEdge, e.pMemEdge) << key;
        EXPECT_EQ(h.dataEdge, e.dEdge) << key;
        EXPECT_EQ(h.banks[0], e.dBank[0]) << key;
        EXPECT_EQ(h.banks[1], e.dBank[1]) << key;
        EXPECT_EQ(h.stride, e.pointerPad) << key;
        // Only the definition has been read at this point. Free space depends on the records in an
        // image, and -1 is what it holds until an image is parsed.
        EXPECT_EQ(h.FreeSpace, -1) << key;
    };
    same(m.pahMapAlloc, d.pahMapAlloc, "pahMapAlloc");
    same(m.pahTileLoad, d.pahTileLoad, "pahTileLoad");
    same(m.pahPal, d.pahPal, "pahPal");
    same(m.pahMapLayout, d.pahMapLayout, "pahMapLayout");
    same(m.pahTile32, d.pahTile32, "pahTile32");
    same(m.pahUnit, d.pahUnit, "pahUnit");
    same(m.pahTileLoadType2, d.pahTileLoadType2, "pahTileLoadType2");
    same(m.pahMapAreaMovement, d.pahMapAreaMovement, "pahMapAreaMovement");
    EXPECT_EQ(m.phSprite.banks[0], d.phSprite[0]);
    EXPECT_EQ(m.phSprite.banks[1], d.phSprite[1]);
    EXPECT_EQ(m.phMapScreenData.banks[0], d.phMapScreenData[0]);
    EXPECT_EQ(m.phMapScreenData.banks[1], d.phMapScreenData[1]);
    // Widening both sides to 32 bits lets members of different widths sit in one table. A failure
    // names the row counted from 0: "miscData scalar 4" is the fifth row, rooms. A new scalar
    // needs a row here and its name in the key list of the next test.
    const std::vector<std::pair<uint32_t, uint32_t>> scalars = {
        {m.startGfxBg, d.startGfxBg},
        {m.bgTileBanks, d.bgTileBanks},
        {m.startGfxType2, d.startGfxType2},
        {m.mapAllocDataStart, d.mapAllocDataStart},
        {m.rooms, d.rooms},
        {m.mapIndexes, d.mapIndexes},
        {m.mapPtrStart, d.mapPtrStart},
        {m.ptrEntranceScreen, d.ptrEntranceScreen},
        {m.ptrEntranceBlock, d.ptrEntranceBlock},
        {m.ptrExitRoom, d.ptrExitRoom},
        {m.ptrExitEntrance, d.ptrExitEntrance},
        {m.roomEntrances, d.roomEntrances},
        {m.roomExits, d.roomExits},
        {m.ptrTileLoadType2, d.ptrTileLoadType2},
        {m.ptrRoomMusic, d.ptrRoomMusic},
        {m.areas, d.areas},
        {m.firstNeutralArea, d.firstNeutralArea},
        {m.ptrAreaEndItem, d.ptrAreaEndItem},
        {m.ptrAreaParachute, d.ptrAreaParachute},
        {m.areaFirstNAchamber, d.areaFirstNAchamber},
        {m.areaLastNAchamber, d.areaLastNAchamber},
        {m.ptrNA_ChamberItem, d.ptrNA_ChamberItem},
        {m.ptrNA_ChItemAddress, d.ptrNA_ChItemAddress},
        {m.ptrMapAreaXY, d.ptrMapAreaXY},
        {m.ptrMapTruckInit, d.ptrMapTruckInit},
        {m.numOfMapTrucks, d.numOfMapTrucks},
        {m.ptrMapPalette, d.ptrMapPalette},
        {m.ptrMapTileMap, d.ptrMapTileMap},
        {m.ptrMapPathPreviewSpriteAddr, d.ptrMapPathPreviewSpriteAddr},
        {m.ptrMapQuadSpriteTable, d.ptrMapQuadSpriteTable},
        {m.ptrMapAttributeTable, d.ptrMapAttributeTable},
        {m.bpahTruckMovement_bank, d.bpahTruckMovement_bank},
        {m.bpahTruckMovement_dMemStart, d.bpahTruckMovement_dMemStart},
        {m.bpahTruckMovement_dMemEdge, d.bpahTruckMovement_dMemEdge},
        {m.bpahTruckMovement_pMemStart, d.bpahTruckMovement_pMemStart},
        {m.bpahTruckMovement_pMemEdge, d.bpahTruckMovement_pMemEdge},
    };
    for (size_t i = 0; i < scalars.size(); ++i) {
        EXPECT_EQ(scalars[i].first, scalars[i].second) << "miscData scalar " << i;
    }
    // The arrays are compared over their full lengths, and the index in the message is the entry's
    // number: 144 unit types, then 26 items and 164 map chunks.
    for (size_t t = 0; t < 144; ++t) {
        EXPECT_EQ(m.unitSpriteReg[t], d.unitSpriteReg[t]) << t;
        EXPECT_EQ(m.unitSpriteAddress[t], d.unitSpriteAddress[t]) << t;
    }
    for (size_t i = 0; i < 26; ++i) {
        EXPECT_EQ(m.itemInGameSpriteAddress[i], d.itemInGameSpriteAddress[i]) << i;
    }
    for (size_t i = 0; i < 164; ++i) {
        EXPECT_EQ(m.gameMapTileChunks[i], d.gameMapTileChunks[i]) << i;
    }
}

// Works on the text of the file, not on the parsed result, so a key written twice is noticed even
// where a reader would simply take one of the two.
TEST(DemoModuleTest, DataYamlNamesEveryKeyOfTheSchema) {
    const std::string yaml = ReadText(DemoDir() + "/modules/demo/data.yaml");
    // Counts a key only as a whole word. The colon keeps "pahTileLoad" from matching
    // "pahTileLoadType2:", and the check of the character before it keeps "pMemStart" from
    // matching inside "bpahTruckMovement_pMemStart:", where an underscore comes first.
    auto occurrences = [&](const std::string& key) {
        size_t n = 0;
        for (size_t at = yaml.find(key + ":"); at != std::string::npos;
             at = yaml.find(key + ":", at + 1)) {
            const bool starts = at == 0 || yaml[at - 1] == ' ' || yaml[at - 1] == '\n';
            n += starts ? 1 : 0;
        }
        return n;
    };
    for (const char* key : {"levelPointerArrayHandlers",
                            "otherPointerArrayHandlers",
                            "pointerHandlersBanks",
                            "miscData",
                            "pahMapAlloc",
                            "pahTileLoad",
                            "pahPal",
                            "pahMapLayout",
                            "pahTile32",
                            "pahUnit",
                            "pahTileLoadType2",
                            "pahMapAreaMovement",
                            "phSprite",
                            "phMapScreenData",
                            "unitSpriteReg",
                            "unitSpriteAddress",
                            "itemInGameSpriteAddress",
                            "gameMapTileChunks",
                            "startGfxBg",
                            "bgTileBanks",
                            "startGfxType2",
                            "mapAllocDataStart",
                            "rooms",
                            "mapIndexes",
                            "mapPtrStart",
                            "ptrEntranceScreen",
                            "ptrEntranceBlock",
                            "ptrExitRoom",
                            "ptrExitEntrance",
                            "roomEntrances",
                            "roomExits",
                            "ptrTileLoadType2",
                            "ptrRoomMusic",
                            "areas",
                            "firstNeutralArea",
                            "ptrAreaEndItem",
                            "ptrAreaParachute",
                            "areaFirstNAchamber",
                            "areaLastNAchamber",
                            "ptrNA_ChamberItem",
                            "ptrNA_ChItemAddress",
                            "ptrMapAreaXY",
                            "ptrMapTruckInit",
                            "numOfMapTrucks",
                            "ptrMapPalette",
                            "ptrMapTileMap",
                            "ptrMapPathPreviewSpriteAddr",
                            "ptrMapQuadSpriteTable",
                            "ptrMapAttributeTable",
                            "bpahTruckMovement_bank",
                            "bpahTruckMovement_dMemStart",
                            "bpahTruckMovement_dMemEdge",
                            "bpahTruckMovement_pMemStart",
                            "bpahTruckMovement_pMemEdge"}) {
        EXPECT_EQ(occurrences(key), 1u) << key;
    }
    // These fields occur once in each of the eight pointer array handlers named above. The truck
    // keys that end in the same words are not counted, because their prefix runs straight into
    // them.
    for (const char* key : {"pBank", "pMemStart", "pMemEdge", "dEdge", "dBank", "pointerPad"}) {
        EXPECT_EQ(occurrences(key), 8u) << key << " for every handler";
    }
}

// Loads the resources through the same class for lists, palette and bitmaps, then compares them
// with what the generator computed.
TEST(DemoModuleTest, NameListsPaletteAndBitmapsLoadWithoutAnyBox) {
    CheckedDialogs dialogs;
    ModuleResources resources;
    ASSERT_TRUE(resources.Load(DemoDir(), DemoDir() + "/modules/demo/", Demo().Definition().rooms,
                               dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
    const NameLists& n = resources.names;
    const demo::DemoGame& game = Demo();
    // Complete lists give the tool's names; shorter ones end in placeholders.
    for (uint32_t r = 0; r < game.Definition().rooms; ++r) {
        EXPECT_EQ(n.RoomName(r), game.RoomNames()[r]);
    }
    EXPECT_EQ(n.UnitName(0), game.UnitNames()[0]);
    EXPECT_EQ(n.UnitName(139), game.UnitNames()[139]);
    // Placeholders start with the number in two hexadecimal digits: 140 is 8c, and 25 below is 19.
    // Units and VRAM loads have a space after the question marks, items and music do not. The
    // music line asks for the number just past the last name and expects 16, so it also fixes that
    // list at 0x16 = 22 names.
    EXPECT_EQ(n.UnitName(140), "8c : ?? ");
    EXPECT_EQ(n.ItemName(23), game.ItemNames()[23]);
    EXPECT_EQ(n.ItemName(25), "19 : ??");
    EXPECT_EQ(n.MusicName(static_cast<uint32_t>(game.MusicNames().size())), "16 : ??");
    EXPECT_EQ(n.VramLoadName(0), "Common objects");
    EXPECT_EQ(n.VramLoadName(20), "14 : ?? ");

    // Holds the palette loaded from the folder against a fresh computation. The checks after it
    // are independent of that computation and would catch an error that both sides share.
    EXPECT_EQ(resources.colours.NesPalette, demo::NtscPalette::Compute());
    // The palette is a real one: black, white, and saturated hues.
    EXPECT_EQ(resources.colours.NesPalette[0x0F], 0x000000u);
    EXPECT_EQ(resources.colours.NesPalette[0x30], 0xFFFFFFu);
    // Colours are 0xRRGGBB, so red is bits 16 to 23 and blue the low byte. One must exceed the
    // other by more than 64, which swapped channels could not satisfy.
    const uint32_t red = resources.colours.NesPalette[0x16];
    EXPECT_GT((red >> 16) & 0xFF, (red & 0xFF) + 64) << "colour 0x16 is red";
    const uint32_t blue = resources.colours.NesPalette[0x12];
    EXPECT_GT(blue & 0xFF, ((blue >> 16) & 0xFF) + 64) << "colour 0x12 is blue";

    // 30 x 30 icons (8-bit bitmaps) become 17 x 17; the doors (24-bit) stay 16 x 16.
    for (const SurfaceBuffer& icon : resources.bitmaps.PhysicsIcons) {
        EXPECT_EQ(icon.surface.width, 17);
        EXPECT_EQ(icon.surface.height, 17);
    }
    for (const SurfaceBuffer& door : resources.bitmaps.DoorImages) {
        ASSERT_EQ(door.surface.width, 16);
        ASSERT_EQ(door.surface.height, 16);
        EXPECT_EQ(door.surface.At(0, 0), 0x000000u);  // the frame's corner
    }
    // The pixel to the right of the black corner has the door's own colour. A 24-bit bitmap stores
    // blue first, so reading the channels in the wrong order would give 0x2030D0 here.
    EXPECT_EQ(resources.bitmaps.DoorImages[0].surface.At(1, 0), 0xD03020u);
    EXPECT_EQ(resources.bitmaps.DoorImages[3].surface.At(1, 0), 0xE0B020u);
}

// Byte 28 is the low byte of the bit count in a bitmap's header (14 bytes of file header, then 14
// into the next one). The icon's size adds up to 14 + 40 + 16 for four palette entries + 960 for
// the rows = 1030 bytes.
TEST(DemoModuleTest, BitmapsAreEightAndTwentyFourBitsPerPixel) {
    const auto icon = CommonTools::ReadWholeFile(DemoDir() + "/bitmap/3.bmp");
    const auto door = CommonTools::ReadWholeFile(DemoDir() + "/bitmap/door2.bmp");
    ASSERT_TRUE(icon && door);
    EXPECT_EQ((*icon)[28], 8);
    EXPECT_EQ((*door)[28], 24);
    // Rows of 30 bytes are padded to 32.
    EXPECT_EQ(icon->size(), 14u + 40u + 4u * 4u + 32u * 30u);
}

}  // namespace
}  // namespace fenmap::test
