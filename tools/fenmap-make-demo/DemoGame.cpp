/*
 * Builds a complete demo cartridge in memory as soon as a DemoGame is constructed, then hands it
 * out as a list of files or writes those to a folder. The constructor runs a fixed chain of stages
 * that share work_: each stage reads what earlier ones left in the Rooms, writes its bytes into
 * the image and notes in the manifest where they went. The tables that need no stage of their own
 * are written here from the same plans, Rooms and catalogues. Afterwards the const methods only
 * read this finished state, so they can be called in any order.
 */
#include "tools/fenmap-make-demo/DemoGame.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "tools/fenmap-make-demo/BackgroundArt.h"
#include "tools/fenmap-make-demo/DemoExpectations.h"
#include "tools/fenmap-make-demo/DemoLayout.h"
#include "tools/fenmap-make-demo/ModuleFiles.h"
#include "tools/fenmap-make-demo/RecordArea.h"
#include "tools/fenmap-make-demo/RoomRecords.h"
#include "tools/fenmap-make-demo/RoomScreens.h"
#include "tools/fenmap-make-demo/RoomUnitLists.h"
#include "tools/fenmap-make-demo/SpriteFrameBank.h"
#include "tools/fenmap-make-demo/SpriteSheets.h"
#include "tools/fenmap-make-demo/UnitCatalogue.h"
#include "tools/fenmap-make-demo/VramLoadLists.h"
#include "tools/fenmap-make-demo/WorldMap.h"

namespace fenmap::demo {

namespace {

namespace L = DemoLayout;

constexpr int kRooms = RoomCatalogue::kRooms;

}  // namespace

// The order of the steps matters. Themes, plans and a full-sized rooms vector must exist before
// the first stage, because the stages refer to these vectors through work_ and index the Rooms by
// number. The sheets and frame bank come before the unit catalogue and the world map, which are
// built with them.
DemoGame::DemoGame() : work_(L::kPrgBanks) {
    for (int t = 0; t < kThemeCount; ++t) {
        work_.themes.push_back(MakeTheme(static_cast<ThemeId>(t)));
    }
    work_.plans = RoomCatalogue::Plans();
    work_.rooms.resize(kRooms);
    sheets_ = std::make_unique<SpriteSheets>();
    frames_ = std::make_unique<SpriteFrameBank>();
    units_ = std::make_unique<UnitCatalogue>(*sheets_, *frames_);
    world_ = std::make_unique<WorldMap>(*sheets_, *frames_);

    // This stage stays alive as a named object because RoomRecords is built with it as well as
    // with work_. The stages further down are temporaries whose results remain in work_.
    RoomScreens screens(work_);
    screens.PaintRooms();
    screens.AllocateScreens();
    screens.BuildTile32Sets();
    screens.WriteScreens();
    RoomRecords records(work_, screens);
    records.WriteMapAllocation();
    records.WriteLayouts();
    records.WriteTileLoadsAndPalettes();
    RoomUnitLists(work_, *units_).WriteUnits();
    VramLoadLists(work_, *sheets_).WriteVramLists();
    // Runs after the Room stages because it reads each Room's map, list owner and layout size,
    // which are still default values right after the resize above.
    WriteRoomTables();
    WriteWorld();
    WriteGraphics();
    // Must follow the last write of game data, since it fills the rest of the image.
    FinishImage();
    DemoExpectations(work_, *units_, *world_, definition_).ComputeExpectations();
}

// Defined here rather than in the header because the unique_ptr members need the complete types to
// delete them, and the header only forward declares those classes.
DemoGame::~DemoGame() = default;

// Collects each table as one byte list in Room order and puts it in a single piece. Entrances and
// exits take four bytes per Room, so entry e of Room r lies at 4 * r + e; the places in DemoLayout
// are 0x1BC (444) bytes apart, enough for 111 Rooms.
void DemoGame::WriteRoomTables() {
    std::vector<uint8_t> screensTable, blocksTable, exitRooms, exitEntrances, music;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = work_.plans[static_cast<size_t>(r)];
        const RoomWork& w = work_.rooms[static_cast<size_t>(r)];
        // The spots come from the Room whose screens this one shows: the Room its list is copied
        // from if the plan names one, otherwise the owner of its list. The width and height below
        // are still this Room's own.
        const RoomWork& owner =
            work_.rooms[static_cast<size_t>(plan.copyListOf >= 0 ? plan.copyListOf : w.listOwner)];
        // Two columns of the stored width do not count as visible, so a stored width of 5 gives 3.
        // A narrower layout, or a height of 0, still counts as one screen.
        const int viewCols = w.layoutWidth > 2 ? w.layoutWidth - 2 : 1;
        const int viewRows = w.layoutHeight > 0 ? w.layoutHeight : 1;
        std::vector<RoomSpot> spots;
        if (plan.layout != LayoutKind::None) {
            for (const RoomSpot& s : owner.map->spots) {
                // Drops spots of the owner's map that lie outside this Room's own view. The caps
                // of 15 columns and 16 rows also keep both numbers within the four bits each gets
                // below, where the column is raised by one.
                if (s.x / 16 < std::min(viewCols, 15) && s.y / 15 < std::min(viewRows, 16)) {
                    spots.push_back(s);
                }
            }
        }
        for (int e = 0; e < 4; ++e) {
            uint8_t screen = 0, block = 0;
            // The first two entrances need just one spot and may then coincide. The third needs at
            // least 7 spots, and the fourth at least 4 and a Room number divisible by 5. Entrances
            // that are not placed stay 0 in both tables, as do all four of a Room without a
            // layout.
            const bool placed = !spots.empty() && (e < 2 || (e == 2 && spots.size() > 6) ||
                                                   (e == 3 && r % 5 == 0 && spots.size() > 3));
            if (placed) {
                // Picks the first spot, the last, then the ones at half and three quarters of the
                // list. With 8 spots and all four placed, these are spots 0, 7, 4 and 6.
                const size_t k = e == 0 ? 0 : (e == 1 ? spots.size() - 1 : spots.size() * e / 4);
                const RoomSpot& s = spots[k];
                // Column in the high four bits, row in the low four, for the screen as well as for
                // the cell within it. The screen column is one higher to skip the layout's first
                // column. A spot at x 35, y 20 is in screen column 2, row 1, at cell 3, 5, which
                // gives screen 0x31 and block 0x35.
                screen = static_cast<uint8_t>((((s.x / 16) + 1) << 4) | (s.y / 15));
                block = static_cast<uint8_t>(((s.x % 16) << 4) | (s.y % 15));
            }
            screensTable.push_back(screen);
            blocksTable.push_back(block);
        }
        // Exits: on to the next Room of the Area, back to the one before, a
        // chamber of the neighbouring camp, and an unused one.
        const int next =
            (r + 1 < kRooms && work_.plans[static_cast<size_t>(r + 1)].area == plan.area) ? r + 1
                                                                                          : r;
        // At either end of an Area the exit leads back into the same Room instead of crossing into
        // another Area.
        const int before =
            (r > 0 && work_.plans[static_cast<size_t>(r - 1)].area == plan.area) ? r - 1 : r;
        exitRooms.insert(exitRooms.end(),
                         {static_cast<uint8_t>(next), static_cast<uint8_t>(before),
                          static_cast<uint8_t>(RoomCatalogue::kFirstChamber + (r % 16)), 0xFF});
        // Matches the four exits above: going on arrives at entrance 0, the Room's first spot, and
        // going back arrives at entrance 1, its last.
        exitEntrances.insert(exitEntrances.end(), {0, 1, 0, 0});
        music.push_back(static_cast<uint8_t>(plan.music));
    }
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kEntranceScreens), screensTable,
                    "entrance screens");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kEntranceBlocks), blocksTable,
                    "entrance blocks");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kExitRooms), exitRooms, "exit Rooms");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kExitEntrances), exitEntrances,
                    "exit entrances");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kRoomMusic), music, "Room music");

    // Chambers: their items (some empty) and the sprites they are shown with.
    std::vector<uint8_t> items, sprites;
    const int chambers = RoomCatalogue::kLastChamber - RoomCatalogue::kFirstChamber + 1;
    for (int k = 0; k < chambers; ++k) {
        int item = k == 0 ? 4 : (k % 16);
        // Looked up before the item may become 0xFF below, which is a mark for an empty chamber
        // and not an index into the sprites.
        uint16_t sprite = units_->ItemSprites()[static_cast<size_t>(item)];
        // Chambers 3, 8 and 13 are empty, counted from the first chamber. Number 12 keeps its item
        // and loses only the sprite, so 0xFFFF alone does not mean an empty chamber.
        if (k % 5 == 3) {
            item = 0xFF;
            sprite = 0xFFFF;
        } else if (k == 12) {
            sprite = 0xFFFF;  // an item shown with the chamber item type's own picture
        }
        items.push_back(static_cast<uint8_t>(item));
        const std::vector<uint8_t> s = BankImage::Word(sprite);
        sprites.insert(sprites.end(), s.begin(), s.end());
    }
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kChamberItems), items,
                    "chamber items");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kChamberItemSprites), sprites,
                    "chamber sprites");

    std::vector<uint8_t> endItems, parachute;
    for (int a = 0; a < WorldMap::kAreas; ++a) {
        // End items count up from 14 with the Area number, so Area 2 gets 16. From the Area before
        // the first neutral one onwards the entry is 0.
        endItems.push_back(a < WorldMap::kFirstNeutralArea - 1 ? static_cast<uint8_t>(14 + a) : 0);
        parachute.push_back(a == 0 || a == 4 || a == 5 || a == 8 || a == 12 ? 1 : 0);
    }
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kAreaEndItems), endItems,
                    "Area end items");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kAreaParachute), parachute,
                    "Area parachutes");
}

void DemoGame::WriteWorld() {
    const WorldMap& w = *world_;
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kAreaPositions), w.AreaPositions(),
                    "Area positions");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kTruckStarts), w.TruckStarts(),
                    "truck starts");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kMapPalette), w.Palette(),
                    "overworld palette");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kMapAttributes), w.Attributes(),
                    "overworld attributes");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kMapTiles), w.TileMap(),
                    "overworld tile map");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kQuadSprites), w.QuadSprites(),
                    "quad sprites");
    std::vector<uint8_t> previews;
    for (uint16_t p : w.PathPreviews()) {
        const std::vector<uint8_t> b = BankImage::Word(p);
        previews.insert(previews.end(), b.begin(), b.end());
    }
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kPathPreviews), previews,
                    "path previews");

    // Chopper movements: one record per Area, the last Area's record last.
    DataAreaManifest& m = work_.manifest.areaMovement;
    // The table is declared with kAreas + 1 entries, while the loop below adds one pointer per
    // movement record. The two counts have to agree when either changes.
    RecordArea::Place(m, "pahMapAreaMovement", L::kMiscBank, L::kMovementTable,
                      WorldMap::kAreas + 1, L::kMiscBank, L::kMovementData, L::kMovementDataEdge);
    RecordArea area(m, work_.image);
    std::vector<uint16_t> pointers;
    for (size_t a = 0; a < w.Movements().size(); ++a) {
        pointers.push_back(area.Add(w.Movements()[a], WorldMap::AreaName(static_cast<int>(a))));
    }
    area.Finish(16);
    // Has to wait for the loop, since a record's pointer is known only once Add has returned it.
    area.WriteTable(pointers);

    // Truck patterns: one offset per pattern set, the last set last.
    std::vector<uint8_t> offsets, data;
    for (const std::vector<uint8_t>& pattern : w.TruckPatterns()) {
        // Taken before the pattern is appended, so it is where the pattern begins: patterns of 5
        // and 7 bytes get offsets 0 and 5. One byte is enough because the area holds 80 bytes.
        offsets.push_back(static_cast<uint8_t>(data.size()));
        data.insert(data.end(), pattern.begin(), pattern.end());
    }
    work_.manifest.truckPatternOffsets = offsets;
    work_.manifest.truckPatterns = w.TruckPatterns();
    // Must be computed before data is padded to the full area, or the free space would come out as
    // 0. With 50 bytes of patterns it is 30.
    work_.manifest.truckFreeSpace =
        L::kTruckDataEdge - (L::kTruckData + static_cast<int>(data.size()));
    // The patterns together must fit in these 80 bytes, as resize would cut off the rest.
    data.resize(L::kTruckDataEdge - L::kTruckData, 0);
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kTruckTable), offsets,
                    "truck pattern table");
    work_.image.Put(BankImage::OffsetInBank(L::kMiscBank, L::kTruckData), data, "truck patterns");
}

void DemoGame::WriteGraphics() {
    // The background tile banks follow one another from kStartGfxBg, so b from 0 to 3 fills banks
    // 6 to 9.
    for (uint8_t b = 0; b < L::kBgTileBanks; ++b) {
        work_.image.Put(BankImage::BankOffset(static_cast<uint8_t>(L::kStartGfxBg + b)),
                        BackgroundArt::BankBytes(b), "background graphics");
    }
    work_.image.Put(BankImage::BankOffset(L::kStartGfxType2), sheets_->BankBytes(),
                    "sprite graphics");
    work_.image.Put(BankImage::BankOffset(L::kWorldTileBank), world_->TileBytes(),
                    "overworld graphics");
    work_.image.Put(BankImage::BankOffset(L::kSpriteBank), frames_->Bytes(), "sprite frame lists");
    work_.manifest.spriteFrameLists = static_cast<int>(units_->Lists().size()) + 16;
}

void DemoGame::FinishImage() {
    // The fixed bank: a signature and the interrupt vectors.
    const std::string signature = "FENMAP DEMO GAME - AN ORIGINAL TEST CARTRIDGE";
    work_.image.Put(BankImage::BankOffset(15),
                    std::vector<uint8_t>(signature.begin(), signature.end()), "signature");
    // With the bank mapped at 0xC000 this is 0xFFFA, where the 6502 reads its NMI, reset and IRQ
    // vectors, low byte first: 0xC000, 0xC010 and 0xC020.
    work_.image.Put(BankImage::BankOffset(15) + 0x3FFA, {0x00, 0xC0, 0x10, 0xC0, 0x20, 0xC0},
                    "vectors");
    // Covers the whole image, so a Put added to the build belongs before this call.
    work_.image.FillUnclaimed(0, work_.image.Image().Size(), 0xFF);
    work_.image.Image().MarkSaved();
}

// The names follow the order of the plans, so a line's position in the list is the Room number.
std::vector<std::string> DemoGame::RoomNames() const {
    std::vector<std::string> names;
    for (const RoomPlan& p : work_.plans) {
        names.push_back(p.name);
    }
    return names;
}

std::vector<std::string> DemoGame::UnitNames() const {
    std::vector<std::string> names;
    for (int t = 0; t < UnitCatalogue::kNamedTypes; ++t) {
        names.push_back(units_->Type(t).name);
    }
    return names;
}

std::vector<std::string> DemoGame::VramLoadNames() const {
    return VramLoadLists::Names();
}

std::vector<std::string> DemoGame::MusicNames() const {
    return RoomCatalogue::MusicNames();
}

std::vector<std::string> DemoGame::ItemNames() const {
    // The last two items have no line: the editor shows their placeholders.
    std::vector<std::string> names = units_->ItemNames();
    // Shortens a local list; the catalogue keeps the names of all its items.
    names.resize(UnitCatalogue::kItems - 2);
    return names;
}

// Builds every file anew on each call and copies the whole image, so a caller that needs the list
// repeatedly should keep it.
std::vector<DemoGame::File> DemoGame::Files() const {
    std::vector<File> files;
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    // Uses the same constant that goes into module.cfg, so the folder and the name stated there
    // cannot drift apart.
    const std::string module = std::string("modules/") + kModuleName + "/";
    files.push_back({"module.cfg", text(std::string(kModuleName) + "\n")});
    files.push_back({module + "data.yaml", text(ModuleFiles::DataYaml(definition_))});
    files.push_back({module + "roomlist.txt", text(ModuleFiles::NameList(RoomNames()))});
    files.push_back({module + "unit.txt", text(ModuleFiles::NameList(UnitNames()))});
    files.push_back({module + "VRAMload.txt", text(ModuleFiles::NameList(VramLoadNames()))});
    files.push_back({module + "music.txt", text(ModuleFiles::NameList(MusicNames()))});
    files.push_back({module + "item.txt", text(ModuleFiles::NameList(ItemNames()))});
    files.push_back({"fr_nesB.pal", ModuleFiles::PaletteFile()});
    for (int n = 0; n < 16; ++n) {
        files.push_back({"bitmap/" + std::to_string(n) + ".bmp", ModuleFiles::PhysicsIcon(n)});
    }
    for (int n = 1; n <= 4; ++n) {
        files.push_back({"bitmap/door" + std::to_string(n) + ".bmp", ModuleFiles::DoorImage(n)});
    }
    files.push_back({kImageName, work_.image.Image().bytes});
    return files;
}

// Stops at the first failure and leaves the files already written in place.
bool DemoGame::WriteTo(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const File& f : Files()) {
        const fs::path path = fs::path(folder) / f.path;
        // The error code is tested instead of the return value, which is also false when the
        // folder already exists. Passing it also makes file system errors end in a false result
        // here and not in an exception.
        fs::create_directories(path.parent_path(), error);
        if (error || !CommonTools::WriteWholeFile(path.string(), f.bytes.data(),
                                                  static_cast<uint32_t>(f.bytes.size()))) {
            return false;
        }
    }
    return true;
}

}  // namespace fenmap::demo
