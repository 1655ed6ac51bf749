/*
 * Builds a whole demo game image in memory, together with a definition for the editor and a
 * manifest of what the editor should find. The constructor does the work in one fixed sequence:
 * Rooms are painted, their screens numbered and converted to blocks, and then the tables and
 * records are written bank by bank. The steps talk to one another through rooms_, screens_ and
 * manifest_, so a step can run only after the ones that fill the fields it reads.
 * ComputeExpectations comes last and derives the definition and the free space from the finished
 * image. After that the object is only read: the name lists feed Files(), and WriteTo() puts those
 * files on disk.
 */
#include "tools/fenmap-make-demo/DemoGame.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "core/CommonTools.h"
#include "tools/fenmap-make-demo/BackgroundArt.h"
#include "tools/fenmap-make-demo/DemoLayout.h"
#include "tools/fenmap-make-demo/DemoRandom.h"
#include "tools/fenmap-make-demo/ModuleFiles.h"
#include "tools/fenmap-make-demo/RecordArea.h"
#include "tools/fenmap-make-demo/SpriteFrameBank.h"
#include "tools/fenmap-make-demo/SpriteSheets.h"
#include "tools/fenmap-make-demo/Tile32SetBuilder.h"
#include "tools/fenmap-make-demo/UnitCatalogue.h"
#include "tools/fenmap-make-demo/WorldMap.h"

namespace fenmap::demo {

namespace {

namespace L = DemoLayout;

constexpr int kRooms = RoomCatalogue::kRooms;

// The low 14 bits are the place inside a 16 KB bank, so 0xC800 gives 0x0800. The window part of
// the address is dropped, which means the caller must name the bank that really holds the data.
uint32_t FileOffsetInBank(uint8_t bank, uint16_t cpu) {
    return BankImage::BankOffset(bank) + (cpu & 0x3FFFu);
}

// Low byte first, as the 6502 reads addresses: 0xC808 becomes 08 C8.
std::vector<uint8_t> Word(uint16_t v) {
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
}

// A palette one step darker: for the night-time and ruined variants.
std::vector<uint8_t> Darker(std::vector<uint8_t> palette) {
    // One step down is minus 0x10, the next darker row of the NES colour table. Columns 0x0D to
    // 0x0F are left alone. The first colour of each group of four takes two steps, so 0x21 becomes
    // 0x01 at index 4 but 0x11 at index 5.
    for (size_t i = 0; i < palette.size(); ++i) {
        uint8_t& c = palette[i];
        if ((c & 0x0F) >= 0x0D) {
            continue;
        }
        const bool background = i % 4 == 0;
        const int steps = background ? 2 : 1;
        for (int s = 0; s < steps; ++s) {
            if (c >= 0x10) {
                c = static_cast<uint8_t>(c - 0x10);
            } else if (c != 0x0F) {
                // The darkest row has nothing below it, so its colours turn to black 0x0F. That
                // value then stays put: 0x12 as a background goes to 0x02 and then 0x0F.
                c = 0x0F;
            }
        }
    }
    return palette;
}

// Descriptor ids of the sprite sets.
uint8_t DescriptorOf(SpriteSet set) {
    // Each id is the position of a descriptor in the table that WriteVramLists builds, so a change
    // of order there must be repeated here. Ids 11 and 12 are missing because the overworld tile
    // loads belong to no sprite set. 0xFF for other values is also the byte that ends a list, so
    // callers test for SpriteSet::Count before they ask.
    switch (set) {
        case SpriteSet::Common:
            return 0;
        case SpriteSet::Hero:
            return 1;
        case SpriteSet::Infantry:
            return 2;
        case SpriteSet::Wildlife:
            return 3;
        case SpriteSet::Robots:
            return 4;
        case SpriteSet::ItemsA:
            return 5;
        case SpriteSet::Airborne:
            return 6;
        case SpriteSet::Machines:
            return 7;
        case SpriteSet::Guns:
            return 8;
        case SpriteSet::Camp:
            return 9;
        case SpriteSet::ItemsB:
            return 10;
        case SpriteSet::WorldSprites:
            return 13;
        case SpriteSet::StatusBar:
            return 14;
        default:
            return 0xFF;
    }
}

// Indexed by descriptor id: the first 15 follow the order of DescriptorOf plus the two overworld
// loads, then come the four partial loads and the empty one.
const char* const kDescriptorNames[] = {
    "Common objects",
    "Hero",
    "Infantry",
    "Wildlife",
    "Robots",
    "Items (first half)",
    "Airborne",
    "Machines",
    "Fortress guns",
    "Camp",
    "Items (second half)",
    "Overworld tiles 1",
    "Overworld tiles 2",
    "Overworld sprites",
    "Status bar",
    "Hero parachute",
    "Exit doors",
    "Infantry (soldiers only)",
    "Robots (sentries only)",
    "Reserved",
};
// Has to agree with the number of names above and with the number of descriptors WriteVramLists
// adds before its padding.
constexpr int kDescriptors = 20;

}  // namespace

// Screens are 64 bytes each, with a hole of 8 bytes after the first 264. Screen 263 therefore ends
// at start + 16896, and screen 264 begins at start + 16904.
uint16_t DemoGame::ScreenAddress(int index) {
    return static_cast<uint16_t>(L::kMapAllocDataStart + 64 * index + (index >= 264 ? 8 : 0));
}

// The order of these calls matters. WriteLayouts sets the layout sizes that WriteUnits and
// WriteRoomTables use to choose places, BuildTile32Sets makes the bytes that WriteScreens stores,
// and FinishImage fills whatever no earlier step has claimed.
DemoGame::DemoGame() : image_(L::kPrgBanks) {
    // themes_ is indexed by ThemeId, so the themes are made in the order of their ids.
    for (int t = 0; t < kThemeCount; ++t) {
        themes_.push_back(MakeTheme(static_cast<ThemeId>(t)));
    }
    plans_ = RoomCatalogue::Plans();
    rooms_.resize(kRooms);
    // The sheets and the frame bank come first because the catalogue and the world map are both
    // constructed from them.
    sheets_ = std::make_unique<SpriteSheets>();
    frames_ = std::make_unique<SpriteFrameBank>();
    units_ = std::make_unique<UnitCatalogue>(*sheets_, *frames_);
    world_ = std::make_unique<WorldMap>(*sheets_, *frames_);

    PaintRooms();
    AllocateScreens();
    BuildTile32Sets();
    WriteScreens();
    WriteMapAllocation();
    WriteLayouts();
    WriteTileLoadsAndPalettes();
    WriteUnits();
    WriteVramLists();
    WriteRoomTables();
    WriteWorld();
    WriteGraphics();
    FinishImage();
    ComputeExpectations();
}

// Defined here, where the headers of the owned classes are included: a unique_ptr cannot delete a
// type that is still incomplete.
DemoGame::~DemoGame() = default;

// Settles who owns each Room's screen list and paints a map where one is needed. A sharing Room
// takes over an owner, a copying Room owns its list but gets no map, and the others are painted.
// Code that later wants the map of a Room without one must go through listOwner or copyListOf.
void DemoGame::PaintRooms() {
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& work = rooms_[static_cast<size_t>(r)];
        if (plan.shareListOf >= 0) {
            // Takes the owner of the other Room, not the other Room itself, so chains collapse: if
            // 5 shares with 3 and 3 shares with 1, Room 5 gets owner 1. This needs the Room shared
            // with to have a lower number, since its owner must already be set.
            work.listOwner = rooms_[static_cast<size_t>(plan.shareListOf)].listOwner;
            continue;
        }
        work.listOwner = r;
        if (plan.copyListOf >= 0) {
            continue;
        }
        // A twin is painted from the other Room's theme and shape but gets a map of its own, so
        // its screens are numbered separately later on.
        const RoomPlan& painted =
            plan.twinOf >= 0 ? plans_[static_cast<size_t>(plan.twinOf)] : plan;
        RoomPainter painter(themes_[painted.theme], painted.shape);
        work.map = std::make_unique<RoomMap>(painter.Paint());
        if (plan.nearLimitBlocks > 0) {
            AddVariety(r, plan.nearLimitBlocks);
        }
    }
}

// Tries random 2 x 2 patches of cells, keeps a patch while the block count stays within target and
// puts the old cells back when it would go over. It ends when the count is exactly target.
void DemoGame::AddVariety(int room, int target) {
    // A busy machine hall: wall panels in every sub-palette until the Room's
    // set is one or two blocks short of the 146-block limit.
    RoomMap& map = *rooms_[static_cast<size_t>(room)].map;
    const Theme& theme = themes_[plans_[static_cast<size_t>(room)].theme];
    // Converts the whole Room again with a fresh builder, so blocks that the latest patch made
    // disappear are no longer counted.
    auto count = [&]() {
        Tile32SetBuilder b;
        for (int r = 0; r < map.Rows(); ++r) {
            for (int c = 0; c < map.Cols(); ++c) {
                b.AddScreen(map.Screen(r, c));
            }
        }
        return b.Count();
    };
    const Role pieces[] = {Role::WallDecoA, Role::WallDecoB, Role::WallDecoC,
                           Role::Band,      Role::Pillar,    Role::Crate};
    // The seed depends on the Room number alone, so each run makes the same choices: Room 10
    // starts from 1317.
    DemoRandom random(static_cast<uint32_t>(room * 131 + 7));
    int blocks = count();
    for (int attempt = 0; attempt < 4000 && blocks < target; ++attempt) {
        const int bx = random.Below(map.Width() / 2);
        const int by = random.Below(map.Height() / 2);
        const int x = bx * 2, y = by * 2;
        // Keeps patches away from the top and bottom of each 15-row screen. The upper row of a
        // patch may be 2 to 10, so y = 16 (row 1 of the second screen) is skipped and y = 18 (row
        // 3) is allowed.
        if (y % 15 > 10 || y % 15 < 2) {
            continue;
        }
        bool background = true;
        // k walks the patch left to right, then down. One cell that is not plain background rules
        // the patch out, so floors and other structure are not overwritten.
        for (int k = 0; k < 4; ++k) {
            background = background && map.RoleAt(x + k % 2, y + k / 2) == Role::Background;
        }
        if (!background) {
            continue;
        }
        std::array<MapCell, 4> before{};
        for (int k = 0; k < 4; ++k) {
            // The old cell is kept for two uses: it may go straight back in as part of the mix,
            // and it restores the patch if the count runs over.
            before[static_cast<size_t>(k)] = map.CellAt(x + k % 2, y + k / 2);
            MapCell cell = theme.Cell(pieces[random.Below(6)]);
            cell.palette = static_cast<uint8_t>(random.Below(4));
            if (random.Chance(30)) {
                cell = before[static_cast<size_t>(k)];
            }
            map.SetCell(x + k % 2, y + k / 2, cell);
        }
        const int now = count();
        // With target 145 and 143 blocks so far, a patch that leads to 146 is undone, while one
        // that leads to 145 stays and ends the loop.
        if (now > target) {
            for (int k = 0; k < 4; ++k) {
                map.SetCell(x + k % 2, y + k / 2, before[static_cast<size_t>(k)]);
            }
        } else {
            blocks = now;
        }
    }
    // Reached with a wrong count if 4000 attempts were not enough, or if the painted Room was
    // already above target and the loop did not run at all.
    if (blocks != target) {
        throw std::logic_error("demo layout: the busy Room did not reach its block count");
    }
}

// Gives every screen its index in screens_. The distinct screens of a Room get consecutive indexes
// in order of first appearance. Equal screens are merged within one Room only, so the same picture
// in two painted Rooms takes two indexes. Layout cells hold positions in the Room's own list, not
// these global indexes.
void DemoGame::AllocateScreens() {
    auto addScreen = [&](const ScreenCells& cells) {
        screens_.push_back(cells);
        return static_cast<int>(screens_.size()) - 1;
    };
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& work = rooms_[static_cast<size_t>(r)];
        // Sharing and copying Rooms both take the list and layout of another Room, which must have
        // a lower number to be filled in by now. What sets them apart comes in WriteMapAllocation,
        // where a copy gets a record of its own.
        if (work.listOwner != r || plan.copyListOf >= 0) {
            const int from = plan.copyListOf >= 0 ? plan.copyListOf : work.listOwner;
            const RoomWork& other = rooms_[static_cast<size_t>(from)];
            work.listScreens = other.listScreens;
            work.layoutCols = other.layoutCols;
            work.layoutRows = other.layoutRows;
            work.layoutCells = other.layoutCells;
            continue;
        }
        const RoomMap& map = *work.map;
        // A plan may ask for more columns than were painted; the painted ones are then repeated.
        work.layoutCols = plan.layoutColumns > 0 ? plan.layoutColumns : map.Cols();
        work.layoutRows = map.Rows();
        // The solid filler of a maze: one screen of the Room's fill.
        std::vector<ScreenCells> unique;
        for (int lr = 0; lr < work.layoutRows; ++lr) {
            for (int lc = 0; lc < work.layoutCols; ++lc) {
                // With 4 painted columns, layout column 5 shows painted column 1 again.
                const int pc = lc % map.Cols();
                const ScreenCells cells = map.Screen(lr, pc);
                // Starting at unique.size() means "not found yet". Screens A, B, A give a list of
                // two and the layout cells 0, 1, 0.
                size_t index = unique.size();
                for (size_t k = 0; k < unique.size(); ++k) {
                    if (unique[k] == cells) {
                        index = k;
                        break;
                    }
                }
                if (index == unique.size()) {
                    unique.push_back(cells);
                }
                // The position is stored as one byte, because the layout record in the image has
                // one byte per screen.
                work.layoutCells.push_back(static_cast<uint8_t>(index));
            }
        }
        for (const ScreenCells& cells : unique) {
            work.listScreens.push_back(addScreen(cells));
        }
        // These indexes follow directly on Room 0x20's own screens, in the middle of the numbering
        // and not at its end. The Room has to own its list, otherwise the continue above skips
        // this. If it has fewer than three distinct screens, the modulo repeats them.
        if (r == 0x20) {
            // Three screens of a cut Room: no Room lists them any more; the
            // old list that did is still in the Map Allocation data.
            for (int k = 0; k < 3; ++k) {
                cutScreens_.push_back(addScreen(unique[static_cast<size_t>(k % unique.size())]));
            }
        }
    }
    // At least four indexes must stay free, and at least 280 must be taken so that screens lie on
    // both sides of the hole after number 263.
    if (screens_.size() + 4 > L::kMapIndexes || screens_.size() < 280) {
        throw std::logic_error("demo layout: " + std::to_string(screens_.size()) +
                               " screens do not fit the plan");
    }
    // Indexes without a screen keep 64 zero bytes, which WriteScreens stores like the others.
    screenBytes_.assign(L::kMapIndexes, {});
    screenHasBytes_.assign(L::kMapIndexes, false);
}

// Makes one Tile32 set per group of Rooms and turns every listed screen into the 64 bytes that
// refer to it. The order in which screens reach the builder decides the bytes, so it must stay as
// it is.
void DemoGame::BuildTile32Sets() {
    std::map<int, std::vector<int>> groups;
    for (int r = 0; r < kRooms; ++r) {
        const int g = plans_[static_cast<size_t>(r)].tile32Group;
        // A Room without a group gets a key of its own, such as 1005 for Room 5. Group numbers in
        // the plans must therefore stay below 1000.
        groups[g >= 0 ? g : 1000 + r].push_back(r);
    }
    // Sets in the order of their first Room.
    std::vector<std::vector<int>> ordered;
    for (auto& [key, members] : groups) {
        ordered.push_back(members);
    }
    // The map yields its groups by key, which would put all the lone Rooms last. Members were
    // added in Room order, so a[0] is the lowest Room of its group, and no two groups can have the
    // same one.
    std::sort(ordered.begin(), ordered.end(),
              [](const std::vector<int>& a, const std::vector<int>& b) { return a[0] < b[0]; });
    manifest_.tile32Blocks.assign(kRooms, 0);
    manifest_.ownTile32Set.assign(kRooms, false);
    for (const std::vector<int>& members : ordered) {
        // The editor converts a Room's own screens first, then those of the
        // Rooms that share its set with other lists, in Room order. Laid out
        // from the first Room's view, converting that Room gives the same
        // bytes back.
        Tile32SetBuilder builder;
        const int first = members[0];
        std::vector<int> order = rooms_[static_cast<size_t>(first)].listScreens;
        for (size_t k = 1; k < members.size(); ++k) {
            const RoomWork& w = rooms_[static_cast<size_t>(members[k])];
            // A member with the first Room's list brings no new screens and is passed over. The
            // others are appended in Room order.
            if (w.listOwner != rooms_[static_cast<size_t>(first)].listOwner ||
                plans_[static_cast<size_t>(members[k])].copyListOf >= 0) {
                order.insert(order.end(), w.listScreens.begin(), w.listScreens.end());
            }
        }
        for (int s : order) {
            const std::array<uint8_t, 64> bytes =
                builder.AddScreen(screens_[static_cast<size_t>(s)]);
            // A screen is stored once in the image, yet it may be converted again for another
            // member or another set. Both conversions must give the same 64 bytes, otherwise one
            // of the Rooms would show wrong blocks.
            if (screenHasBytes_[static_cast<size_t>(s)] &&
                screenBytes_[static_cast<size_t>(s)] != bytes) {
                throw std::logic_error("demo layout: a screen converts two ways");
            }
            screenBytes_[static_cast<size_t>(s)] = bytes;
            screenHasBytes_[static_cast<size_t>(s)] = true;
        }
        for (int r : members) {
            // The count is that of the whole set, so members of a group report the same number
            // even where their own screens use fewer blocks.
            manifest_.tile32Blocks[static_cast<size_t>(r)] = builder.Count();
            manifest_.ownTile32Set[static_cast<size_t>(r)] = members.size() == 1;
        }
        if (members.size() > 1) {
            // Lists the first Room and those members whose screen list has another owner. If Rooms
            // 3, 4 and 9 use one set and 4 shares the list of 3, the group becomes 3 and 9. If
            // only the first Room is left, no group is recorded.
            std::vector<int> sharing;
            for (int r : members) {
                if (rooms_[static_cast<size_t>(r)].listOwner !=
                        rooms_[static_cast<size_t>(first)].listOwner ||
                    r == first) {
                    sharing.push_back(r);
                }
            }
            if (sharing.size() > 1) {
                manifest_.tile32SharingGroups.push_back(sharing);
            }
        }
        // tile32Groups_ and tile32Sets_ run in parallel: entry g of one belongs to entry g of the
        // other, and the Tile32 area is written from both.
        tile32Groups_.push_back(members);
        tile32Sets_.push_back(builder.Bytes());
    }
    // The cut Room's screens keep the bytes they had; screens past the last
    // one in use are empty.
    for (size_t k = 0; k < cutScreens_.size(); ++k) {
        // No Room lists these screens, so the loop above did not convert them. They all receive
        // the bytes of the first screen of Room 0x20.
        const int s = cutScreens_[k];
        screenBytes_[static_cast<size_t>(s)] =
            screenBytes_[static_cast<size_t>(rooms_[0x20].listScreens[0])];
        screenHasBytes_[static_cast<size_t>(s)] = true;
    }
}

// Stores the bytes for every index, used or not, and then records which indexes the Rooms refer
// to.
void DemoGame::WriteScreens() {
    for (uint32_t i = 0; i < L::kMapIndexes; ++i) {
        const std::vector<uint8_t> bytes(screenBytes_[i].begin(), screenBytes_[i].end());
        // Both banks are passed because the run of screens goes on past 0xC000 into the second
        // one.
        image_.PutCpu(L::kScreenBank, L::kScreenBank + 1, ScreenAddress(static_cast<int>(i)), bytes,
                      "screen " + std::to_string(i));
    }
    // The 8 bytes at 0xC800 between screens 263 and 264 belong to the game's
    // code: a small jump table.
    image_.PutCpu(L::kScreenBank, L::kScreenBank + 1, L::kScreenHole,
                  {0x4C, 0x08, 0xC8, 0x4C, 0x00, 0x80, 0xEA, 0x60}, "screen hole");
    // Use is judged by the Rooms' lists alone, so the screens of the cut Room count as unused
    // although they hold bytes.
    manifest_.screenUsed.assign(L::kMapIndexes, false);
    manifest_.roomScreens.assign(kRooms, 0);
    for (int r = 0; r < kRooms; ++r) {
        for (int s : rooms_[static_cast<size_t>(r)].listScreens) {
            manifest_.screenUsed[static_cast<size_t>(s)] = true;
        }
        manifest_.roomScreens[static_cast<size_t>(r)] =
            static_cast<int>(rooms_[static_cast<size_t>(r)].listScreens.size());
    }
    // The lowest index that no list names, which can be a screen of the cut Room well before the
    // free tail. One is always found, since AllocateScreens leaves at least four indexes over.
    for (uint32_t i = 0; i < L::kMapIndexes; ++i) {
        if (!manifest_.screenUsed[i]) {
            manifest_.firstUnusedScreen = static_cast<int>(i);
            break;
        }
    }
}

// Writes one record per owned list: the addresses of its screens, then 0xFF 0xFF. Sharing Rooms
// get the pointer of their owner, while copying Rooms own their list and so get equal bytes at a
// second address.
void DemoGame::WriteMapAllocation() {
    DataAreaManifest& m = manifest_.mapAlloc;
    m.key = "pahMapAlloc";
    m.tableBank = L::kTableBank;
    m.tableStart = L::kMapAllocTable;
    // Edges are the first address past the end: the table has 2 bytes per Room.
    m.tableEdge = static_cast<uint16_t>(L::kMapAllocTable + 2 * kRooms);
    m.banks[0] = L::kScreenBank;
    m.banks[1] = L::kScreenBank + 1;
    m.dataStart = L::kMapAllocData;
    m.dataEdge = L::kMapAllocDataEdge;
    RecordArea area(m, image_);
    std::vector<uint16_t> pointers(kRooms, 0);
    for (int r = 0; r < kRooms; ++r) {
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        if (w.listOwner != r) {
            // The owner has a lower number, so its pointer is already known here.
            w.mapAlloc = rooms_[static_cast<size_t>(w.listOwner)].mapAlloc;
        } else {
            std::vector<uint8_t> bytes;
            for (int s : w.listScreens) {
                // Two bytes per screen plus the end mark: a list of two screens takes 6 bytes.
                // ComputeExpectations relies on the same sum.
                const std::vector<uint8_t> a = Word(ScreenAddress(s));
                bytes.insert(bytes.end(), a.begin(), a.end());
            }
            bytes.push_back(0xFF);
            bytes.push_back(0xFF);
            w.mapAlloc = area.Add(bytes, plans_[static_cast<size_t>(r)].name);
        }
        pointers[static_cast<size_t>(r)] = w.mapAlloc;
        // The gap lies directly behind the record of Room 0x20, and no pointer in the table leads
        // to it.
        if (r == 0x20) {
            std::vector<uint8_t> old;
            for (int s : cutScreens_) {
                const std::vector<uint8_t> a = Word(ScreenAddress(s));
                old.insert(old.end(), a.begin(), a.end());
            }
            old.push_back(0xFF);
            old.push_back(0xFF);
            area.AddGap(old, "list of a cut Room");
        }
    }
    area.Finish(64);
    area.WriteTable(pointers);
}

// Writes the layout records and a table whose entries are a pointer followed by width and height.
// The width counts a border byte on either side, so readers must take off 2 to get the real
// columns. UnitList and WriteRoomTables depend on the sizes set here.
void DemoGame::WriteLayouts() {
    DataAreaManifest& m = manifest_.mapLayout;
    m.key = "pahMapLayout";
    m.tableBank = L::kTableBank;
    m.tableStart = L::kLayoutTable;
    // Four bytes per entry: the pointer takes two, and the width and height from extra take the
    // other two.
    m.stride = 4;
    m.tableEdge = static_cast<uint16_t>(L::kLayoutTable + 4 * kRooms);
    m.banks[0] = L::kScreenBank;
    m.banks[1] = L::kScreenBank + 1;
    m.dataStart = L::kLayoutData;
    m.dataEdge = L::kLayoutDataEdge;
    RecordArea area(m, image_);
    std::vector<uint16_t> pointers(kRooms, 0);
    std::vector<std::vector<uint8_t>> extra(kRooms);
    int normalRecords = 0;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        // Each row is framed by a zero byte at both ends, so 3 columns by 2 rows make 10 bytes. It
        // reads the current Room's own cells, also when it is used for a copy.
        auto record = [&]() {
            std::vector<uint8_t> bytes;
            for (int row = 0; row < w.layoutRows; ++row) {
                bytes.push_back(0);
                for (int col = 0; col < w.layoutCols; ++col) {
                    bytes.push_back(w.layoutCells[static_cast<size_t>(row * w.layoutCols + col)]);
                }
                bytes.push_back(0);
            }
            return bytes;
        };
        switch (plan.layout) {
            case LayoutKind::Normal:
                w.layout = area.Add(record(), plan.name);
                w.layoutWidth = static_cast<uint8_t>(w.layoutCols + 2);
                w.layoutHeight = static_cast<uint8_t>(w.layoutRows);
                // Counts Normal records only; shares and copies do not move the place of this gap.
                if (++normalRecords == 5) {
                    area.AddGap({0, 1, 2, 0, 0, 0}, "an old layout");
                }
                break;
            case LayoutKind::None:
                // The table needs some address even here, so the pointer goes to the start of the
                // data. The 0 x 0 size says that nothing is to be read there, and
                // ComputeExpectations leaves such entries out when it looks for the last record.
                w.layout = L::kLayoutData;
                w.layoutWidth = 0;
                w.layoutHeight = 0;
                manifest_.roomsWithoutLayout.push_back(r);
                break;
            case LayoutKind::Narrow: {
                // Only border bytes; readers that count at least one column
                // see the list indices in the right border.
                std::vector<uint8_t> bytes;
                // Two bytes per row, which is a left and a right border with no column between
                // them. Three rows give 0 0, 0 1, 0 2.
                for (int row = 0; row < plan.layoutHeight; ++row) {
                    bytes.push_back(0);
                    bytes.push_back(static_cast<uint8_t>(row));
                }
                w.layout = area.Add(bytes, plan.name);
                w.layoutWidth = 2;
                w.layoutHeight = plan.layoutHeight;
                manifest_.narrowLayoutRoom = r;
                break;
            }
            case LayoutKind::ShareOf: {
                // The other Room must have a lower number, as its pointer and size are read now. A
                // width or height of 0 in the plan means "as the other Room"; other values show
                // the same bytes with a different size.
                const RoomWork& other = rooms_[static_cast<size_t>(plan.layoutRoom)];
                w.layout = other.layout;
                w.layoutWidth = plan.layoutWidth ? plan.layoutWidth : other.layoutWidth;
                w.layoutHeight = plan.layoutHeight ? plan.layoutHeight : other.layoutHeight;
                break;
            }
            case LayoutKind::CopyOf: {
                // The bytes come from this Room's own cells and the size from the other Room, so
                // the two Rooms must have equal cells for the record to be a true copy.
                const RoomWork& other = rooms_[static_cast<size_t>(plan.layoutRoom)];
                w.layout = area.Add(record(), plan.name + " (copy)");
                w.layoutWidth = other.layoutWidth;
                w.layoutHeight = other.layoutHeight;
                manifest_.identicalLayout.push_back({plan.layoutRoom, r});
                break;
            }
        }
        pointers[static_cast<size_t>(r)] = w.layout;
        extra[static_cast<size_t>(r)] = {w.layoutWidth, w.layoutHeight};
        // With several Rooms of 16 x 8, the last one is kept.
        if (w.layoutCols == 16 && w.layoutRows == 8) {
            manifest_.largestLayoutRoom = r;
        }
    }
    area.Finish(64);
    area.WriteTable(pointers, extra);
}

// Writes the tile allocations and the palettes in one pass over the Rooms, then the Tile32 sets.
// The first Room with a given key writes the record, and later Rooms with that key reuse its
// pointer unless the plan asks for a separate copy.
void DemoGame::WriteTileLoadsAndPalettes() {
    DataAreaManifest& t = manifest_.tileLoad;
    t.key = "pahTileLoad";
    t.tableBank = L::kTableBank;
    t.tableStart = L::kTileLoadTable;
    t.tableEdge = static_cast<uint16_t>(L::kTileLoadTable + 2 * kRooms);
    t.banks[0] = L::kMiscBank;
    t.banks[1] = L::kMiscBank + 1;
    t.dataStart = L::kTileLoadData;
    t.dataEdge = L::kTileLoadDataEdge;
    DataAreaManifest& p = manifest_.palette;
    p.key = "pahPal";
    p.tableBank = L::kTableBank;
    p.tableStart = L::kPaletteTable;
    p.tableEdge = static_cast<uint16_t>(L::kPaletteTable + 2 * kRooms);
    p.banks[0] = L::kMiscBank;
    p.banks[1] = L::kMiscBank + 1;
    p.dataStart = L::kPaletteData;
    p.dataEdge = L::kPaletteDataEdge;
    RecordArea tileArea(t, image_);
    RecordArea paletteArea(p, image_);
    // Pointers and owners are kept per key. The owner is the Room that wrote the record first,
    // which is what the pairs of identical records are reported against.
    std::map<int, uint16_t> tileByKey, paletteByKey;
    std::map<int, int> tileOwner, paletteOwner;
    std::vector<uint16_t> tilePointers(kRooms), palettePointers(kRooms);
    int tileRecords = 0, paletteRecords = 0;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        const Theme& theme = themes_[plan.theme];
        // Keys from the plan and theme numbers share one range, so a plan key equal to a theme
        // number joins that theme's record.
        const int tileKey = plan.tileLoadKey >= 0 ? plan.tileLoadKey : plan.theme;
        if (plan.tileLoadCopy || !tileByKey.count(tileKey)) {
            const uint16_t at = tileArea.Add(theme.TileAllocation(), plan.name);
            if (plan.tileLoadCopy) {
                // A copy needs an earlier Room with the same key, or at() throws. It is not
                // entered under the key, so later Rooms go on pointing at the first record.
                manifest_.identicalTileLoad.push_back({tileOwner.at(tileKey), r});
            } else {
                tileByKey[tileKey] = at;
                tileOwner[tileKey] = r;
            }
            w.tileLoad = at;
            // Copies count as records here too. The gap differs from the live allocation by one
            // bit, so the two are not byte for byte the same.
            if (++tileRecords == 4) {
                // An allocation no Room uses any more.
                std::vector<uint8_t> old = theme.TileAllocation();
                old[0] ^= 0x01;
                tileArea.AddGap(old, "an old tile allocation");
            }
        } else {
            w.tileLoad = tileByKey.at(tileKey);
        }
        tilePointers[static_cast<size_t>(r)] = w.tileLoad;

        // The same scheme as for the tile allocations, with the night palettes as an extra case.
        const int paletteKey = plan.paletteKey >= 0 ? plan.paletteKey : plan.theme;
        if (plan.nightPalette) {
            // A night palette gets a record of its own and is not entered under the key, so later
            // Rooms of the theme still get the day colours. It does not advance paletteRecords
            // either.
            w.palette = paletteArea.Add(Darker(theme.PaletteRecord()), plan.name + " (night)");
        } else if (plan.paletteCopy || !paletteByKey.count(paletteKey)) {
            const uint16_t at = paletteArea.Add(theme.PaletteRecord(), plan.name);
            if (plan.paletteCopy) {
                manifest_.identicalPalette.push_back({paletteOwner.at(paletteKey), r});
            } else {
                paletteByKey[paletteKey] = at;
                paletteOwner[paletteKey] = r;
            }
            w.palette = at;
            if (++paletteRecords == 6) {
                std::vector<uint8_t> old = theme.PaletteRecord();
                old[1] = 0x0F;
                paletteArea.AddGap(old, "an old palette");
            }
        } else {
            w.palette = paletteByKey.at(paletteKey);
        }
        palettePointers[static_cast<size_t>(r)] = w.palette;
    }
    tileArea.Finish(96);
    tileArea.WriteTable(tilePointers);
    paletteArea.Finish(32);
    paletteArea.WriteTable(palettePointers);

    // The Tile32 sets, in banks 4 and 5.
    DataAreaManifest& s = manifest_.tile32;
    s.key = "pahTile32";
    s.tableBank = L::kTableBank;
    s.tableStart = L::kTile32Table;
    s.tableEdge = static_cast<uint16_t>(L::kTile32Table + 2 * kRooms);
    s.banks[0] = L::kTile32Bank;
    s.banks[1] = L::kTile32Bank + 1;
    s.dataStart = L::kTile32Data;
    s.dataEdge = L::kTile32DataEdge;
    RecordArea setArea(s, image_);
    std::vector<uint16_t> setPointers(kRooms);
    // Each set is written once, under the name of the group's first Room, and every member
    // receives that address.
    for (size_t g = 0; g < tile32Groups_.size(); ++g) {
        const std::vector<int>& members = tile32Groups_[g];
        const uint16_t at =
            setArea.Add(tile32Sets_[g], plans_[static_cast<size_t>(members[0])].name);
        for (int r : members) {
            setPointers[static_cast<size_t>(r)] = at;
            rooms_[static_cast<size_t>(r)].tile32 = at;
        }
        if (g == 2) {
            // An earlier version of the Docks' set, left behind.
            std::vector<uint8_t> old = tile32Sets_[1];
            old[0] ^= 0x04;
            setArea.AddGap(old, "an old Tile32 set");
        }
    }
    setArea.Finish(1024);
    setArea.WriteTable(setPointers);
    // The two supply depots' sets are the same bytes at two addresses.
    manifest_.identicalTile32.push_back({0x64, 0x65});
    if (tile32Sets_.size() < 2) {
        throw std::logic_error("demo layout: too few Tile32 sets");
    }
}

// Builds the unit list of one Room: 5 bytes per unit (type, x, screen column, y, screen row) and
// 0xFF at the end. Places come from the spots of the painted map that fall inside the Room's
// layout, so WriteLayouts must have run. Which types are possible depends on the two sprite sets
// of the plan.
std::vector<uint8_t> DemoGame::UnitList(int room) {
    const RoomPlan& plan = plans_[static_cast<size_t>(room)];
    const RoomWork& w = rooms_[static_cast<size_t>(room)];
    if (plan.noUnits) {
        return {0xFF};
    }
    // Sharing and copying Rooms have no map, so the spots are taken from the Room that was painted
    // for them. A Room named in copyListOf must therefore have a map itself.
    const RoomWork& owner =
        rooms_[static_cast<size_t>(plan.copyListOf >= 0 ? plan.copyListOf : w.listOwner)];
    const RoomMap& map = *owner.map;
    // The borders are taken off: a width of 6 leaves 4 columns. Rooms without layout, and those
    // with only border bytes, count as one column wide.
    const int viewCols = w.layoutWidth > 2 ? w.layoutWidth - 2 : 1;
    const int viewRows = w.layoutHeight > 0 ? w.layoutHeight : 1;
    std::vector<RoomSpot> spots;
    for (const RoomSpot& s : map.spots) {
        // Spots are in cells of 16 pixels, with 16 x 15 cells to a screen: the spot (35, 16) lies
        // in column 2, row 1.
        if (s.x / 16 < viewCols && s.y / 15 < viewRows) {
            spots.push_back(s);
        }
    }
    if (plan.layoutColumns > 0) {
        // The repeated corridor: the same standing places further along.
        const size_t n = spots.size();
        for (int k = 1; k * map.Cols() < plan.layoutColumns; ++k) {
            for (size_t i = 0; i < n; ++i) {
                spots.push_back({spots[i].x + k * map.Width(), spots[i].y});
            }
        }
    }
    // spotAt divides by the number of spots and the exit takes the last one, so the list must not
    // be empty.
    if (spots.empty()) {
        spots.push_back({4, 11});
    }
    // Seeded by Room number, so a Room gets the same units in each build.
    DemoRandom random(static_cast<uint32_t>(room * 977 + 13));
    const std::vector<int> enemies = units_->TypesFor(plan.setA, plan.setB, 0);
    const std::vector<int> objects = units_->TypesFor(plan.setA, plan.setB, 1);
    const std::vector<int> controls = units_->TypesFor(plan.setA, plan.setB, 2);
    const std::vector<int> bosses = units_->TypesFor(plan.setA, plan.setB, 4);
    const std::vector<int> allies = units_->TypesFor(plan.setA, plan.setB, 5);
    std::vector<uint8_t> bytes;
    // Appends one unit. The spot is the cell the unit stands in, and the bytes stored are its
    // middle point.
    auto add = [&](int type, const RoomSpot* spot) {
        const UnitCatalogue::UnitType& u = units_->Type(type);
        bytes.push_back(static_cast<uint8_t>(type));
        // Zeros stand for "no place". They cannot be mistaken for a placed unit, whose column byte
        // is at least 1.
        if (spot == nullptr) {
            bytes.insert(bytes.end(), {0, 0, 0, 0});
            return;
        }
        // The middle of the cell: a spot at x = 35 gives 568, stored as 56 with column byte 3.
        const int x = spot->x * 16 + 8;
        // Puts the lower edge of the unit on the last pixel row of its cell. For spot row 11 and a
        // height of 32 this is 192 - 16 - 1 = 175.
        const int y = (spot->y + 1) * 16 - u.height / 2 - 1;
        bytes.push_back(static_cast<uint8_t>(x % 256));
        // The column counts the left border of the layout, so the first real screen is 1. Rows
        // have no border and start at 0.
        bytes.push_back(static_cast<uint8_t>(x / 256 + 1));
        bytes.push_back(static_cast<uint8_t>(y % 240));
        bytes.push_back(static_cast<uint8_t>(y / 240));
    };
    // The modulo accepts indexes past the end, which the spreading below can produce by its random
    // step.
    auto spotAt = [&](size_t i) { return &spots[i % spots.size()]; };
    int realScreens = 0;
    for (int r = 0; r < map.Rows(); ++r) {
        for (int c = 0; c < map.Cols(); ++c) {
            realScreens += map.IsReal(r, c) ? 1 : 0;
        }
    }
    // Chambers get a small fixed set and return before the random units. With 5 spots the item
    // goes to spot 2, an ally to 1, the medkit to 4 and the way out to 0.
    if (plan.chamber) {
        add(UnitCatalogue::kChamberItemType, spotAt(spots.size() / 2));
        if (!allies.empty()) {
            add(allies[static_cast<size_t>(room % static_cast<int>(allies.size()))], spotAt(1));
        }
        add(0x50, spotAt(spots.size() - 1));  // a medkit
        add(0x52, spotAt(0));                 // the way out
        bytes.push_back(0xFF);
        return bytes;
    }
    if (plan.boss && !bosses.empty()) {
        add(bosses[static_cast<size_t>(room % static_cast<int>(bosses.size()))],
            spotAt(spots.size() / 2));
    }
    // About two units per real screen: 3 screens give 7 or 8. The cap of 38 takes effect from 19
    // screens on.
    const int n = std::min(38, 1 + 2 * realScreens + random.Below(2));
    for (int i = 0; i < n; ++i) {
        // Spreads the units evenly over the spots, with a random step of 0 or 1. For 7 units on 10
        // spots, unit 3 goes to spot 4 or 5. When there are more units than spots, some stand in
        // the same place.
        const size_t at = static_cast<size_t>(i) * spots.size() / static_cast<size_t>(n) +
                          static_cast<size_t>(random.Below(2));
        // Every sixth unit is an object if the sets offer one; otherwise its turn goes to an
        // enemy.
        if (i % 6 == 5 && !objects.empty()) {
            add(objects[static_cast<size_t>(random.Below(static_cast<int>(objects.size())))],
                spotAt(at));
        } else if (!enemies.empty()) {
            add(enemies[static_cast<size_t>(random.Below(static_cast<int>(enemies.size())))],
                spotAt(at));
        }
    }
    // One control unit, chosen by Room number, and a spawner, but only where there is more than
    // one real screen.
    if (!controls.empty() && realScreens > 1) {
        const int c = controls[static_cast<size_t>(room % static_cast<int>(controls.size()))];
        // The catalogue decides whether this type has a position; if not, it is stored with zeros.
        add(c, units_->Type(c).placed ? spotAt(spots.size() / 3) : nullptr);
        add(0x60, nullptr);  // an enemy spawner: no place of its own
    }
    add(0x52, &spots.back());  // the exit door
    bytes.push_back(0xFF);
    return bytes;
}

// Writes the unit lists. A Room that shares units takes the pointer of the other Room, which must
// have a lower number.
void DemoGame::WriteUnits() {
    DataAreaManifest& m = manifest_.unit;
    m.key = "pahUnit";
    m.tableBank = L::kTableBank;
    m.tableStart = L::kUnitTable;
    m.tableEdge = static_cast<uint16_t>(L::kUnitTable + 2 * kRooms);
    m.banks[0] = L::kTableBank;
    m.banks[1] = L::kTableBank + 1;
    m.dataStart = L::kUnitData;
    m.dataEdge = L::kUnitDataEdge;
    RecordArea area(m, image_);
    std::vector<uint16_t> pointers(kRooms);
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        if (plan.shareUnitsOf >= 0) {
            w.unit = rooms_[static_cast<size_t>(plan.shareUnitsOf)].unit;
        } else {
            const std::vector<uint8_t> list = UnitList(r);
            // The division drops the end mark: a list of 41 bytes holds 8 units. Shared lists are
            // counted once, for the Room that wrote them.
            manifest_.unitRecords += static_cast<int>(list.size() / 5);
            w.unit = area.Add(list, plan.name);
        }
        pointers[static_cast<size_t>(r)] = w.unit;
        // Stands outside the branch above, so the gap is added whether Room 0x30 wrote a list or
        // shares one.
        if (r == 0x30) {
            area.AddGap({0x00, 0x40, 0x01, 0x90, 0x00, 0xFF}, "an old unit list");
        }
    }
    area.Finish(64);
    area.WriteTable(pointers);
}

// Writes the lists of descriptor ids that the Rooms load, then the descriptors those ids refer to.
// Rooms with the same ids in the same order share one list.
void DemoGame::WriteVramLists() {
    DataAreaManifest& m = manifest_.vramLoad;
    m.key = "pahTileLoadType2";
    m.tableBank = L::kTableBank;
    m.tableStart = L::kVramTable;
    // Two entries follow those of the Rooms: the overworld at index kRooms and the ending parade
    // after it.
    m.tableEdge = static_cast<uint16_t>(L::kVramTable + 2 * (kRooms + 2));
    m.banks[0] = L::kTableBank;
    m.banks[1] = L::kTableBank + 1;
    m.dataStart = L::kVramData;
    m.dataEdge = L::kVramDataEdge;
    RecordArea area(m, image_);
    // The key is the ids without their end byte, so a Room finds an existing list whether that one
    // ends with 0xFF or 0x80.
    std::map<std::vector<uint8_t>, uint16_t> byIds;
    std::vector<uint16_t> pointers(kRooms + 2);
    int lists = 0;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        // These two come first in every Room's list. The order of the ids is part of the key.
        std::vector<uint8_t> ids = {DescriptorOf(SpriteSet::Common), DescriptorOf(SpriteSet::Hero)};
        if (plan.setA != SpriteSet::Count) {
            ids.push_back(DescriptorOf(plan.setA));
        }
        if (plan.setB != SpriteSet::Count) {
            ids.push_back(DescriptorOf(plan.setB));
        }
        if (plan.statusBar) {
            ids.push_back(DescriptorOf(SpriteSet::StatusBar));
        }
        auto found = byIds.find(ids);
        if (found == byIds.end()) {
            // Every third list ends with 0x80 and runs into the next one for
            // its 0xFF.
            std::vector<uint8_t> bytes = ids;
            // lists counts new lists only, so this picks the third, the sixth and so on. A list
            // ended this way must have another record right behind it, which is why no gap may
            // come between them; the two lists added after the loop end with 0xFF and so close the
            // last one.
            const bool endsBy80 = lists % 3 == 2;
            bytes.push_back(endsBy80 ? 0x80 : 0xFF);
            const uint16_t at = area.Add(bytes, plan.name);
            if (endsBy80) {
                manifest_.vramListsEndedBy80.push_back(r);
            }
            found = byIds.emplace(ids, at).first;
            ++lists;
        }
        pointers[static_cast<size_t>(r)] = found->second;
        rooms_[static_cast<size_t>(r)].vram = found->second;
    }
    pointers[kRooms] = area.Add({11, 12, 13, 0xFF}, "overworld");
    pointers[kRooms + 1] = area.Add({0, 1, 5, 10, 0xFF}, "ending parade");
    area.Finish(32);
    area.WriteTable(pointers);

    // The descriptors: sets at their places, a few partial loads, unused
    // slots that load nothing.
    std::vector<uint8_t> table;
    // Five bytes per descriptor. The source is stored low byte first but the destination high byte
    // first: 0x4800, 0x1800 and 128 become 00 48 18 00 80.
    auto descriptor = [&](uint16_t source, uint16_t destination, uint8_t count) {
        table.push_back(static_cast<uint8_t>(source & 0xFF));
        table.push_back(static_cast<uint8_t>(source >> 8));
        table.push_back(static_cast<uint8_t>(destination >> 8));
        table.push_back(static_cast<uint8_t>(destination & 0xFF));
        table.push_back(count);
    };
    auto whole = [&](SpriteSet set) {
        const SpriteSheets::Placement w = sheets_->Where(set);
        descriptor(w.source, w.destination, w.count);
    };
    // These become ids 0 to 10, so the order has to match DescriptorOf.
    for (SpriteSet set :
         {SpriteSet::Common, SpriteSet::Hero, SpriteSet::Infantry, SpriteSet::Wildlife,
          SpriteSet::Robots, SpriteSet::ItemsA, SpriteSet::Airborne, SpriteSet::Machines,
          SpriteSet::Guns, SpriteSet::Camp, SpriteSet::ItemsB}) {
        whole(set);
    }
    descriptor(0x4000, 0x1000, 128);  // the overworld's tiles, from the next bank
    // The second half starts 0x0800 further on, since 128 tiles of 16 bytes fill 2048 bytes. These
    // two loads are ids 11 and 12, which the overworld list names.
    descriptor(0x4800, 0x1800, 128);
    whole(SpriteSet::WorldSprites);
    whole(SpriteSet::StatusBar);
    const SpriteSheets::Placement hero = sheets_->Where(SpriteSet::Hero);
    // Skips the first four tiles of the Hero set, at 16 bytes each, and loads the next four to a
    // place of their own.
    descriptor(static_cast<uint16_t>(hero.source + 4 * 16), 0x0840, 4);
    const SpriteSheets::Placement common = sheets_->Where(SpriteSet::Common);
    descriptor(common.source, common.destination, 16);
    const SpriteSheets::Placement infantry = sheets_->Where(SpriteSet::Infantry);
    descriptor(infantry.source, infantry.destination, 18);
    const SpriteSheets::Placement robots = sheets_->Where(SpriteSet::Robots);
    descriptor(robots.source, robots.destination, 12);
    // Id 19, with a count of 0. The padding below fills the remaining slots with the same five
    // zeros.
    descriptor(0, 0, 0);
    manifest_.vramDescriptors = kDescriptors;
    while (table.size() < 5u * L::kDescriptorSlots) {
        table.push_back(0);
    }
    image_.Put(FileOffsetInBank(L::kTableBank, L::kVramDescriptors), table,
               "VRAM load descriptors");
}

// Fills the tables that are indexed by Room, with four entrances and four exits each, and then the
// chamber and Area tables. The entrances are chosen from the same spots that units stand on, so
// the layout sizes must be known.
void DemoGame::WriteRoomTables() {
    std::vector<uint8_t> screensTable, blocksTable, exitRooms, exitEntrances, music;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        const RoomWork& w = rooms_[static_cast<size_t>(r)];
        const RoomWork& owner =
            rooms_[static_cast<size_t>(plan.copyListOf >= 0 ? plan.copyListOf : w.listOwner)];
        const int viewCols = w.layoutWidth > 2 ? w.layoutWidth - 2 : 1;
        const int viewRows = w.layoutHeight > 0 ? w.layoutHeight : 1;
        std::vector<RoomSpot> spots;
        // A Room without layout ends up with no spots, and its four entrances are then stored as
        // zeros.
        if (plan.layout != LayoutKind::None) {
            for (const RoomSpot& s : owner.map->spots) {
                // Column and row must each fit in 4 bits. The column is stored plus 1, so only
                // columns 0 to 14 qualify, while rows may go up to 15.
                if (s.x / 16 < std::min(viewCols, 15) && s.y / 15 < std::min(viewRows, 16)) {
                    spots.push_back(s);
                }
            }
        }
        for (int e = 0; e < 4; ++e) {
            uint8_t screen = 0, block = 0;
            // Two entrances exist wherever there is a spot, a third needs more than 6 spots, and a
            // fourth appears in every fifth Room with more than 3. The others stay 0.
            const bool placed = !spots.empty() && (e < 2 || (e == 2 && spots.size() > 6) ||
                                                   (e == 3 && r % 5 == 0 && spots.size() > 3));
            if (placed) {
                // First spot, last spot, then the points at one half and three quarters: with 8
                // spots these are 0, 7, 4 and 6.
                const size_t k = e == 0 ? 0 : (e == 1 ? spots.size() - 1 : spots.size() * e / 4);
                const RoomSpot& s = spots[k];
                // The spot (35, 20) gives screen 0x31, which is column 2 plus the border and row
                // 1, and block 0x35, which is cell 3 across and 5 down.
                screen = static_cast<uint8_t>((((s.x / 16) + 1) << 4) | (s.y / 15));
                block = static_cast<uint8_t>(((s.x % 16) << 4) | (s.y % 15));
            }
            screensTable.push_back(screen);
            blocksTable.push_back(block);
        }
        // Exits: on to the next Room of the Area, back to the one before, a
        // chamber of the neighbouring camp, and an unused one.
        const int next =
            (r + 1 < kRooms && plans_[static_cast<size_t>(r + 1)].area == plan.area) ? r + 1 : r;
        // At the first Room of an Area the way back leads to the Room itself, just as the way on
        // does at the last one.
        const int before =
            (r > 0 && plans_[static_cast<size_t>(r - 1)].area == plan.area) ? r - 1 : r;
        exitRooms.insert(exitRooms.end(),
                         {static_cast<uint8_t>(next), static_cast<uint8_t>(before),
                          static_cast<uint8_t>(RoomCatalogue::kFirstChamber + (r % 16)), 0xFF});
        // Going on arrives at entrance 0, the first spot of the next Room. Going back arrives at
        // entrance 1, the last spot of the one before, so the player comes in at the end he left
        // by.
        exitEntrances.insert(exitEntrances.end(), {0, 1, 0, 0});
        music.push_back(static_cast<uint8_t>(plan.music));
    }
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kEntranceScreens), screensTable,
               "entrance screens");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kEntranceBlocks), blocksTable, "entrance blocks");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kExitRooms), exitRooms, "exit Rooms");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kExitEntrances), exitEntrances, "exit entrances");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kRoomMusic), music, "Room music");

    // Chambers: their items (some empty) and the sprites they are shown with.
    std::vector<uint8_t> items, sprites;
    const int chambers = RoomCatalogue::kLastChamber - RoomCatalogue::kFirstChamber + 1;
    for (int k = 0; k < chambers; ++k) {
        int item = k == 0 ? 4 : (k % 16);
        // Read before the item may be replaced by 0xFF, which would not be a usable index into the
        // sprites.
        uint16_t sprite = units_->ItemSprites()[static_cast<size_t>(item)];
        // Chambers 3, 8, 13 and so on are empty, with 0xFF as item and 0xFFFF as sprite.
        if (k % 5 == 3) {
            item = 0xFF;
            sprite = 0xFFFF;
        } else if (k == 12) {
            sprite = 0xFFFF;  // an item shown with the chamber item type's own picture
        }
        items.push_back(static_cast<uint8_t>(item));
        const std::vector<uint8_t> s = Word(sprite);
        sprites.insert(sprites.end(), s.begin(), s.end());
    }
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kChamberItems), items, "chamber items");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kChamberItemSprites), sprites, "chamber sprites");

    std::vector<uint8_t> endItems, parachute;
    for (int a = 0; a < WorldMap::kAreas; ++a) {
        // Items 14, 15 and so on go to the Areas up to two before the first neutral one; the rest
        // hold 0.
        endItems.push_back(a < WorldMap::kFirstNeutralArea - 1 ? static_cast<uint8_t>(14 + a) : 0);
        parachute.push_back(a == 0 || a == 4 || a == 5 || a == 8 || a == 12 ? 1 : 0);
    }
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kAreaEndItems), endItems, "Area end items");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kAreaParachute), parachute, "Area parachutes");
}

// Stores the overworld's tables from world_, then the chopper movements as a record area, and last
// the truck patterns, which have one-byte offsets in place of pointers.
void DemoGame::WriteWorld() {
    const WorldMap& w = *world_;
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kAreaPositions), w.AreaPositions(),
               "Area positions");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kTruckStarts), w.TruckStarts(), "truck starts");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kMapPalette), w.Palette(), "overworld palette");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kMapAttributes), w.Attributes(),
               "overworld attributes");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kMapTiles), w.TileMap(), "overworld tile map");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kQuadSprites), w.QuadSprites(), "quad sprites");
    std::vector<uint8_t> previews;
    for (uint16_t p : w.PathPreviews()) {
        const std::vector<uint8_t> b = Word(p);
        previews.insert(previews.end(), b.begin(), b.end());
    }
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kPathPreviews), previews, "path previews");

    // Chopper movements: one record per Area, the last Area's record last.
    DataAreaManifest& m = manifest_.areaMovement;
    m.key = "pahMapAreaMovement";
    m.tableBank = L::kMiscBank;
    m.tableStart = L::kMovementTable;
    m.tableEdge = static_cast<uint16_t>(L::kMovementTable + 2 * (WorldMap::kAreas + 1));
    m.banks[0] = L::kMiscBank;
    m.banks[1] = L::kMiscBank + 1;
    m.dataStart = L::kMovementData;
    m.dataEdge = L::kMovementDataEdge;
    RecordArea area(m, image_);
    std::vector<uint16_t> pointers;
    for (size_t a = 0; a < w.Movements().size(); ++a) {
        pointers.push_back(area.Add(w.Movements()[a], WorldMap::AreaName(static_cast<int>(a))));
    }
    area.Finish(16);
    area.WriteTable(pointers);

    // Truck patterns: one offset per pattern set, the last set last.
    std::vector<uint8_t> offsets, data;
    for (const std::vector<uint8_t>& pattern : w.TruckPatterns()) {
        // Offsets count from the start of the pattern data: patterns of 10 and 6 bytes get 0 and
        // 10. One byte holds them, so a pattern has to begin within the first 256 bytes.
        offsets.push_back(static_cast<uint8_t>(data.size()));
        data.insert(data.end(), pattern.begin(), pattern.end());
    }
    manifest_.truckPatternOffsets = offsets;
    manifest_.truckPatterns = w.TruckPatterns();
    // Has to be worked out before the resize below, after which data fills the whole area.
    manifest_.truckFreeSpace = L::kTruckDataEdge - (L::kTruckData + static_cast<int>(data.size()));
    // The rest of the area is written as zeros, so FinishImage does not fill it with 0xFF.
    data.resize(L::kTruckDataEdge - L::kTruckData, 0);
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kTruckTable), offsets, "truck pattern table");
    image_.Put(FileOffsetInBank(L::kMiscBank, L::kTruckData), data, "truck patterns");
}

// Copies the finished tile and frame data into their banks: one bank per round for the
// backgrounds, then the sprites, the overworld tiles and the frame lists.
void DemoGame::WriteGraphics() {
    for (uint8_t b = 0; b < L::kBgTileBanks; ++b) {
        image_.Put(BankImage::BankOffset(static_cast<uint8_t>(L::kStartGfxBg + b)),
                   BackgroundArt::BankBytes(b), "background graphics");
    }
    image_.Put(BankImage::BankOffset(L::kStartGfxType2), sheets_->BankBytes(), "sprite graphics");
    image_.Put(BankImage::BankOffset(L::kWorldTileBank), world_->TileBytes(), "overworld graphics");
    image_.Put(BankImage::BankOffset(L::kSpriteBank), frames_->Bytes(), "sprite frame lists");
    manifest_.spriteFrameLists = static_cast<int>(units_->Lists().size()) + 16;
}

// Must follow the last of the writing steps, since bytes that nobody has claimed by now are filled
// with 0xFF.
void DemoGame::FinishImage() {
    // The fixed bank: a signature and the interrupt vectors.
    const std::string signature = "FENMAP DEMO GAME - AN ORIGINAL TEST CARTRIDGE";
    image_.Put(BankImage::BankOffset(15), std::vector<uint8_t>(signature.begin(), signature.end()),
               "signature");
    // The last 6 bytes of the bank are the 6502's NMI, reset and IRQ vectors, low byte first:
    // 0xC000, 0xC010 and 0xC020.
    image_.Put(BankImage::BankOffset(15) + 0x3FFA, {0x00, 0xC0, 0x10, 0xC0, 0x20, 0xC0}, "vectors");
    image_.FillUnclaimed(0, image_.Image().Size(), 0xFF);
    image_.Image().MarkSaved();
}

// Fills the definition the editor reads and the manifest of results it should reach. Both come
// from the same constants and area records as the writing steps, so a moved table needs no second
// change here. The free space is worked out from the pointers, as a reader of the image would have
// to do.
void DemoGame::ComputeExpectations() {
    DemoDefinition& d = definition_;
    // Turns the description of a record area into the form the definition uses; the stride of the
    // table becomes pointerPad.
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
    d.pahMapAlloc = handler(manifest_.mapAlloc);
    d.pahTileLoad = handler(manifest_.tileLoad);
    d.pahPal = handler(manifest_.palette);
    d.pahMapLayout = handler(manifest_.mapLayout);
    d.pahTile32 = handler(manifest_.tile32);
    d.pahUnit = handler(manifest_.unit);
    d.pahTileLoadType2 = handler(manifest_.vramLoad);
    d.pahMapAreaMovement = handler(manifest_.areaMovement);
    d.phSprite[0] = L::kSpriteBank;
    d.phSprite[1] = L::kSpriteBank + 1;
    d.phMapScreenData[0] = L::kScreenBank;
    d.phMapScreenData[1] = L::kScreenBank + 1;
    auto fileOffset = [](uint8_t bank, uint16_t cpu) { return FileOffsetInBank(bank, cpu); };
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
    // Entries are one byte each, so the table is as long as the number of pattern sets.
    d.bpahTruckMovement_pMemEdge = L::kTruckTable + WorldMap::kPatternSets;
    for (int t = 0; t < UnitCatalogue::kTypes; ++t) {
        const UnitCatalogue::UnitType& u = units_->Type(t);
        d.unitSpriteReg[static_cast<size_t>(t)] = u.draw;
        d.unitSpriteAddress[static_cast<size_t>(t)] = u.sprite;
        manifest_.unitTypesAnimated += u.draw == UnitCatalogue::kAnimated ? 1 : 0;
        manifest_.unitTypesStill += u.draw == UnitCatalogue::kStill ? 1 : 0;
        manifest_.unitTypesMarker += u.draw == UnitCatalogue::kMarker ? 1 : 0;
    }
    d.itemInGameSpriteAddress = units_->ItemSprites();
    d.gameMapTileChunks = world_->Presets();

    // The free space the editor must find: dataEdge minus the end of the
    // record with the highest pointer (the lowest entry among equals).
    auto lastEnd = [&](const DataAreaManifest& m, size_t entries, auto length, auto takesPart) {
        // No entry chosen yet. At least one entry must take part, because best is used as an index
        // below.
        int best = -1;
        for (size_t i = 0; i < entries; ++i) {
            if (!takesPart(i)) {
                continue;
            }
            // The strict comparison keeps the lowest entry among equal pointers. This matters for
            // layouts, where Rooms may share an address but differ in size.
            if (best < 0 || m.pointers[i] > m.pointers[static_cast<size_t>(best)]) {
                best = static_cast<int>(i);
            }
        }
        // With an edge of 0xB000, a last record at 0xAF00 and a length of 96, the result is 160.
        // The sum is signed so that a record past the edge gives a negative number, which the
        // check at the end catches.
        return static_cast<int32_t>(m.dataEdge) -
               static_cast<int32_t>(m.pointers[static_cast<size_t>(best)] +
                                    length(static_cast<size_t>(best)));
    };
    auto all = [](size_t) { return true; };
    auto recordLength = [](const DataAreaManifest& m, uint16_t at) {
        // Looks the length up among the records written. Unit lists need this because a Room that
        // shares one keeps no list of its own.
        for (const RecordSpan& s : m.records) {
            if (s.address == at) {
                return s.length;
            }
        }
        throw std::logic_error("demo layout: a pointer points at no record in " + m.key);
    };
    manifest_.mapAlloc.freeSpace = lastEnd(
        manifest_.mapAlloc, kRooms, [&](size_t i) { return 2 * rooms_[i].listScreens.size() + 2; },
        all);
    manifest_.mapLayout.freeSpace = lastEnd(
        manifest_.mapLayout, kRooms,
        [&](size_t i) {
            // The width includes the borders, so this is the full size of the record in bytes.
            return static_cast<size_t>(rooms_[i].layoutWidth) * rooms_[i].layoutHeight;
        },
        [&](size_t i) { return rooms_[i].layoutWidth > 2 && rooms_[i].layoutHeight > 0; });
    // Palettes, tile allocations and Tile32 sets have fixed lengths of 32, 96 and 1024 bytes, so
    // the Room itself does not matter.
    manifest_.palette.freeSpace = lastEnd(
        manifest_.palette, kRooms, [](size_t) { return 32u; }, all);
    manifest_.tileLoad.freeSpace = lastEnd(
        manifest_.tileLoad, kRooms, [](size_t) { return 96u; }, all);
    manifest_.tile32.freeSpace = lastEnd(
        manifest_.tile32, kRooms, [](size_t) { return 1024u; }, all);
    manifest_.unit.freeSpace = lastEnd(
        manifest_.unit, kRooms,
        [&](size_t i) { return recordLength(manifest_.unit, manifest_.unit.pointers[i]); }, all);
    // A VRAM list's extent runs to its first 0xFF.
    manifest_.vramLoad.freeSpace = lastEnd(
        manifest_.vramLoad, kRooms + 2,
        [&](size_t i) {
            // Reads the finished image from the pointer on. A list ended by 0x80 runs into the
            // next: 0 1 80 followed by 0 1 2 FF counts as 7 bytes.
            const uint16_t p = manifest_.vramLoad.pointers[i];
            uint32_t k = 0;
            while (image_.Image().ReadRomByte(BankImage::FileOffset(
                       L::kTableBank, static_cast<uint16_t>(p + k))) != 0xFF) {
                ++k;
            }
            return k + 1;
        },
        all);
    {
        // Here the last table entry is taken, not the highest pointer.
        const DataAreaManifest& m = manifest_.areaMovement;
        const uint16_t last = m.pointers.back();
        manifest_.areaMovement.freeSpace =
            static_cast<int32_t>(m.dataEdge) - (last + static_cast<int32_t>(recordLength(m, last)));
    }

    // Pairs of Rooms sharing each kind of record.
    auto shared = [&](const DataAreaManifest& m, std::vector<std::pair<int, int>>& out) {
        // Pairs the first Room that has a pointer with each later one: Rooms 2, 5 and 9 give (2,
        // 5) and (2, 9), not (5, 9). At most 64 pairs are kept for each kind.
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
        // A copied list has its own address, so the pointer comparison above cannot find it.
        if (plan.copyListOf >= 0) {
            manifest_.identicalMapAlloc.push_back({plan.copyListOf, r});
        }
        if (plan.nearLimitBlocks > 0) {
            manifest_.nearLimitRoom = r;
        }
    }
    // An area that is exactly full fails too: at least one byte must be left at the end of each.
    for (DataAreaManifest* m :
         {&manifest_.mapAlloc, &manifest_.mapLayout, &manifest_.tile32, &manifest_.tileLoad,
          &manifest_.palette, &manifest_.unit, &manifest_.vramLoad, &manifest_.areaMovement}) {
        if (m->freeSpace <= 0) {
            throw std::logic_error("demo layout: no free space at the end of " + m->key);
        }
    }
}

// In Room order, so the line number in the name list is the Room number.
std::vector<std::string> DemoGame::RoomNames() const {
    std::vector<std::string> names;
    for (const RoomPlan& p : plans_) {
        names.push_back(p.name);
    }
    return names;
}

std::vector<std::string> DemoGame::UnitNames() const {
    std::vector<std::string> names;
    // Covers the types below kNamedTypes only; ComputeExpectations goes through all kTypes.
    for (int t = 0; t < UnitCatalogue::kNamedTypes; ++t) {
        names.push_back(units_->Type(t).name);
    }
    return names;
}

std::vector<std::string> DemoGame::VramLoadNames() const {
    return {std::begin(kDescriptorNames), std::end(kDescriptorNames)};
}

std::vector<std::string> DemoGame::MusicNames() const {
    return RoomCatalogue::MusicNames();
}

std::vector<std::string> DemoGame::ItemNames() const {
    // The last two items have no line: the editor shows their placeholders.
    std::vector<std::string> names = units_->ItemNames();
    names.resize(UnitCatalogue::kItems - 2);
    return names;
}

// Puts together every file of the demo with a path relative to the target folder. The contents are
// built anew on each call, from the definition and the finished image.
std::vector<DemoGame::File> DemoGame::Files() const {
    std::vector<File> files;
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    const std::string module = std::string("modules/") + kModuleName + "/";
    files.push_back({"module.cfg", text(std::string(kModuleName) + "\n")});
    files.push_back({module + "data.yaml", text(ModuleFiles::DataYaml(definition_))});
    files.push_back({module + "roomlist.txt", text(ModuleFiles::NameList(RoomNames()))});
    files.push_back({module + "unit.txt", text(ModuleFiles::NameList(UnitNames()))});
    files.push_back({module + "VRAMload.txt", text(ModuleFiles::NameList(VramLoadNames()))});
    files.push_back({module + "music.txt", text(ModuleFiles::NameList(MusicNames()))});
    files.push_back({module + "item.txt", text(ModuleFiles::NameList(ItemNames()))});
    files.push_back({"fr_nesB.pal", ModuleFiles::PaletteFile()});
    // The icons are numbered from 0 to 15, but the doors below from 1 to 4.
    for (int n = 0; n < 16; ++n) {
        files.push_back({"bitmap/" + std::to_string(n) + ".bmp", ModuleFiles::PhysicsIcon(n)});
    }
    for (int n = 1; n <= 4; ++n) {
        files.push_back({"bitmap/door" + std::to_string(n) + ".bmp", ModuleFiles::DoorImage(n)});
    }
    files.push_back({kImageName, image_.Image().bytes});
    return files;
}

// Stops at the first file that fails and returns false; files written before it stay on disk.
bool DemoGame::WriteTo(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const File& f : Files()) {
        const fs::path path = fs::path(folder) / f.path;
        // Paths such as modules/ and bitmap/ need their folders first. A folder that already
        // exists is no error, so this can run again for each file.
        fs::create_directories(path.parent_path(), error);
        if (error || !CommonTools::WriteWholeFile(path.string(), f.bytes.data(),
                                                  static_cast<uint32_t>(f.bytes.size()))) {
            return false;
        }
    }
    return true;
}

}  // namespace fenmap::demo
