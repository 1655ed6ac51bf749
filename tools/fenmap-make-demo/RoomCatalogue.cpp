/*
 * Builds the plans as plain data, one entry per Room number; nothing is painted or written here.
 * Plans() starts from default entries and fills them block by block: the combat Areas by formula
 * from kAreaStyles, then the Stronghold, the chambers and the special Rooms, with single fields
 * overridden after their block. Plans point at one another by Room number, so renumbering a Room
 * means changing the share, copy, twin and layout numbers that name it. A last pass throws if a
 * number was left without a name.
 */
#include "tools/fenmap-make-demo/RoomCatalogue.h"

#include <stdexcept>

#include "tools/fenmap-make-demo/WorldMap.h"

namespace fenmap::demo::RoomCatalogue {

namespace {

using S = SpriteSet;

// The look of one combat Area: its theme, its two sprite sets and the names of its six Rooms. The
// position in rooms is the k of the loop in Plans(), which also picks the Room's shape, so the
// last name belongs to the boss Room.
struct AreaStyle {
    ThemeId theme;
    SpriteSet setA;
    SpriteSet setB;
    const char* rooms[6];
};

// The row number is the Area number. It also picks the music (mFirstArea + row) and the Tile32
// group, so swapping two rows gives the Areas each other's music.
const AreaStyle kAreaStyles[12] = {
    {kJungle,
     S::Infantry,
     S::Airborne,
     {"Landing zone", "Treetop camp", "Cliff ladder", "River crossing", "Supply clearing",
      "Commander's hut"}},
    {kDocks,
     S::Infantry,
     S::Machines,
     {"Pier one", "Warehouse", "Crane tower", "Loading quay", "Customs shed", "Harbour master"}},
    {kFortress,
     S::Infantry,
     S::Guns,
     {"Gatehouse", "Great hall", "North tower", "Ramparts", "Armoury", "Keep"}},
    {kFactory,
     S::Robots,
     S::Machines,
     {"Yard", "Foundry floor", "Chimney", "Assembly line", "Boiler room", "Foreman's office"}},
    {kCaves,
     S::Wildlife,
     S::Airborne,
     {"Cave mouth", "Dripping hall", "Deep shaft", "Underground river", "Crystal grotto",
      "Spider den"}},
    {kSnowfield,
     S::Infantry,
     S::Machines,
     {"Mountain pass", "Ski lodge", "Ice wall", "Glacier", "Radar hut", "Summit"}},
    {kSwamp,
     S::Wildlife,
     S::Airborne,
     {"Boardwalk", "Sunken village", "Old well", "Reed beds", "Fishers' hut", "Bog lair"}},
    {kRefinery,
     S::Robots,
     S::Machines,
     {"Tank farm", "Pump house", "Flare stack", "Pipe alley", "Control room", "Cracking tower"}},
    {kVolcano,
     S::Wildlife,
     S::Guns,
     {"Ash slopes", "Lava tubes", "Vent shaft", "Magma lake", "Old mine", "Crater"}},
    {kCitadel,
     S::Infantry,
     S::Guns,
     {"Outer gate", "Barracks", "Bell tower", "Long gallery", "Treasury", "Throne room"}},
    {kReactor,
     S::Robots,
     S::Guns,
     {"Entrance", "Turbine hall", "Cooling shaft", "Conduit", "Control deck", "Core chamber"}},
    {kHeadquarters,
     S::Infantry,
     S::Machines,
     {"Main gate", "Motor pool", "Radio mast", "Parade ground", "Map room", "General's office"}},
};

// Music numbers.
enum Music : int {
    mSilence,
    mTitle,
    mBriefing,
    mOverworld,
    mFirstArea,  // 4 to 15: one theme per combat Area
    // Twelve Areas from number 4 end at 15, so 16 is the first free number; another combat Area
    // would have to move this and the names in MusicNames().
    mStronghold = 16,
    mBoss,
    mNeutral,
    mVictory,
    mEnding,
    mGameOver,
};

// Fills the fields that most plans set. The painter adds decoration to its chances, so a higher
// value gives a busier Room. Doors are not a parameter; the chambers switch them on afterwards.
RoomShape Shape(int cols, int rows, RoomKind kind, uint32_t seed, int decoration = 50) {
    RoomShape s;
    s.cols = cols;
    s.rows = rows;
    s.kind = kind;
    s.seed = seed;
    s.decoration = decoration;
    return s;
}

}  // namespace

// The position in the list is the music number, so the order has to follow the Music enum: "Jungle
// march" is entry 4, mFirstArea, and "Boss battle" is entry 17, mBoss.
std::vector<std::string> MusicNames() {
    return {"Silence",       "Title theme",    "Briefing",    "Overworld",      "Jungle march",
            "Harbour blues", "Castle stones",  "Iron rhythm", "Deep echoes",    "Cold front",
            "Fen mist",      "Pipe dreams",    "Fire below",  "Grey walls",     "Half-life",
            "Command",       "The Stronghold", "Boss battle", "Neutral ground", "Victory",
            "Ending",        "Game over"};
}

std::vector<RoomPlan> Plans() {
    // Sized once and never grown, which keeps the references and pointers into it valid throughout
    // the function.
    std::vector<RoomPlan> plans(kRooms);
    // Rooms 0x00-0x47: twelve combat Areas of six Rooms each, sharing their
    // Area's Tile32 set (the bosses of every third Area have sets of their
    // own), palette, tile allocation and graphics.
    for (int a = 0; a < 12; ++a) {
        const AreaStyle& style = kAreaStyles[a];
        for (int k = 0; k < 6; ++k) {
            RoomPlan& p = plans[static_cast<size_t>(a * 6 + k)];
            // The step of ten leaves room for the six Rooms of an Area, so no two combat Rooms get
            // the same seed: Area 3, Room 2 has 1032 and Area 4 starts at 1040.
            const uint32_t seed = static_cast<uint32_t>(1000 + a * 10 + k);
            p.name = WorldMap::AreaName(a) + " - " + style.rooms[k];
            p.area = a;
            p.theme = style.theme;
            p.setA = style.setA;
            p.setB = style.setB;
            // The boss Room overrides this, and in some Areas the Tile32 group below, in its case
            // of the switch.
            p.music = mFirstArea + a;
            p.tile32Group = a;
            switch (k) {
                case 0:
                    // Three screens wide in even Areas and four in odd ones.
                    p.shape = Shape(3 + a % 2, 1, RoomKind::Horizontal, seed);
                    break;
                case 1:
                    p.shape = Shape(2, 2, RoomKind::Horizontal, seed);
                    break;
                case 2:
                    p.shape = Shape(1, 3, RoomKind::Shaft, seed);
                    break;
                case 3:
                    // Areas 0, 3, 6 and 9 get the long version of six screens.
                    p.shape = Shape(a % 3 == 0 ? 6 : 4, 1, RoomKind::Horizontal, seed);
                    break;
                case 4:
                    p.shape = Shape(2, 1, RoomKind::Arena, seed, 30);
                    // True for Areas 1, 5 and 9.
                    p.statusBar = a % 4 == 1;
                    break;
                default:
                    p.shape = Shape(1, 1, RoomKind::Arena, seed, 20);
                    p.boss = true;
                    p.music = mBoss;
                    if (a % 3 == 0) {
                        // Takes the boss Room out of its Area's group, so that it gets a Tile32
                        // set of its own.
                        p.tile32Group = -1;
                    }
                    break;
            }
        }
    }
    // An identical palette at another address for the Citadel's boss.
    plans[9 * 6 + 5].paletteCopy = true;

    // 0x48-0x4F: the Stronghold.
    const char* stronghold[8] = {"Outer works", "Moat bridge", "Inner shaft", "Cell blocks",
                                 "War room",    "Last stair",  "Vault",       "The Overseer"};
    // In the order of the names above, since both lists are read with the same k. The first shape
    // is repeated for Room 0x6E, which reuses this Room's list and layout, so the two have to be
    // changed together.
    const RoomShape strongholdShapes[8] = {
        Shape(8, 3, RoomKind::Horizontal, 2000), Shape(3, 1, RoomKind::Horizontal, 2001),
        Shape(1, 4, RoomKind::Shaft, 2002),      Shape(4, 2, RoomKind::Horizontal, 2003),
        Shape(2, 1, RoomKind::Arena, 2004),      Shape(3, 1, RoomKind::Horizontal, 2005),
        Shape(2, 2, RoomKind::Horizontal, 2006), Shape(1, 1, RoomKind::Arena, 2007, 20)};
    for (int k = 0; k < 8; ++k) {
        RoomPlan& p = plans[static_cast<size_t>(0x48 + k)];
        p.name = WorldMap::AreaName(12) + " - " + stronghold[k];
        p.area = 12;
        p.theme = kStronghold;
        p.shape = strongholdShapes[k];
        p.tile32Group = 12;
        p.setA = S::Robots;
        p.setB = S::Guns;
        p.music = mStronghold;
        p.statusBar = k == 0;
    }
    // The last Stronghold Room is the boss Room; these lines replace what the loop has just given
    // it.
    plans[0x4F].boss = true;
    plans[0x4F].music = mBoss;
    plans[0x4F].tile32Group = -1;
    plans[0x4F].paletteCopy = true;

    // 0x50-0x5F: the neutral Areas' chambers, two per camp: four kinds of
    // chamber, each kind one shared list and unit list.
    for (int k = 0; k < 16; ++k) {
        RoomPlan& p = plans[static_cast<size_t>(kFirstChamber + k)];
        const int area = 13 + k / 2;
        p.area = area <= 20 ? area : 20;
        p.name = WorldMap::AreaName(p.area) + (k % 2 ? " - Radio tent" : " - Supply tent");
        p.theme = kCamp;
        // For a chamber the painter takes the furniture from seed % 4, so k % 4 is the kind of
        // chamber and not a source of chance.
        p.shape = Shape(1, 1, RoomKind::Chamber, static_cast<uint32_t>(k % 4));
        p.shape.doors = true;
        p.chamber = true;
        p.tile32Group = 13;
        p.setA = S::ItemsA;
        p.setB = S::Camp;
        p.music = mNeutral;
        // The first four chambers own the lists and the later ones point back at the one of their
        // kind: k = 6 is kind 2 and uses those of Room 0x52.
        if (k >= 4) {
            p.shareListOf = kFirstChamber + k % 4;
            p.shareUnitsOf = kFirstChamber + k % 4;
        }
        p.layout = k == 0 ? LayoutKind::Normal : LayoutKind::ShareOf;
        p.layoutRoom = kFirstChamber;
        // One screen and two more columns make 3 x 1, the same size as the Normal layout of the
        // first chamber that the others point to.
        p.layoutWidth = 3;
        p.layoutHeight = 1;
    }
    plans[kFirstChamber + 14].name = WorldMap::AreaName(20) + " - Store";
    plans[kFirstChamber + 15].name = WorldMap::AreaName(20) + " - Office";
    // Two chambers keep identical copies of the shared layout, and the last
    // one an identical copy of the first kind's list.
    plans[0x5D].layout = LayoutKind::CopyOf;
    plans[0x5E].layout = LayoutKind::CopyOf;
    // The loop made this Room share the list of kind 3, so that has to be undone before a copy is
    // asked for. Its unit list stays shared with Room 0x53.
    plans[0x5F].shareListOf = -1;
    plans[0x5F].copyListOf = kFirstChamber + 3;
    plans[0x5F].twinOf = -1;

    // 0x60-0x6E: the rest.
    auto special = [&](int id, const char* name, ThemeId theme, RoomShape shape, int music) {
        RoomPlan& p = plans[static_cast<size_t>(id)];
        p.name = name;
        p.theme = theme;
        p.shape = shape;
        p.music = music;
        return &p;
    };
    // Both tables are indexed by theme number, so their order has to follow ThemeId. They give the
    // special Rooms their sprite sets in the loop further down.
    const SpriteSet setsA[kThemeCount] = {
        S::Infantry, S::Infantry, S::Infantry, S::Robots, S::Wildlife, S::Infantry, S::Wildlife,
        S::Robots,   S::Wildlife, S::Infantry, S::Robots, S::Infantry, S::ItemsA,   S::Robots};
    const SpriteSet setsB[kThemeCount] = {
        S::Airborne, S::Machines, S::Guns, S::Machines, S::Airborne, S::Machines, S::Airborne,
        S::Machines, S::Guns,     S::Guns, S::Guns,     S::Machines, S::Camp,     S::Guns};
    RoomPlan* p =
        special(0x60, "Title screen", kJungle, Shape(1, 1, RoomKind::Arena, 3000, 10), mTitle);
    p->layout = LayoutKind::None;
    p->tile32Group = 14;
    p->noUnits = true;
    p = special(0x61, "Briefing", kCamp, Shape(1, 1, RoomKind::Chamber, 3001), mBriefing);
    p->layout = LayoutKind::None;
    p->tile32Group = 14;
    p->noUnits = true;
    p = special(0x62, "Ending", kJungle, Shape(1, 1, RoomKind::Arena, 3002, 80), mEnding);
    p->layout = LayoutKind::None;
    p->tile32Group = 14;
    p->noUnits = true;
    p = special(0x63, "Lift shaft", kFactory, Shape(1, 3, RoomKind::Shaft, 3003), mFirstArea + 3);
    p->layout = LayoutKind::Narrow;
    // Two columns are the borders alone; the height matches the three screens of the shaft.
    p->layoutWidth = 2;
    p->layoutHeight = 3;
    p->noUnits = true;
    p = special(0x64, "Supply depot east", kDocks, Shape(2, 1, RoomKind::Horizontal, 3004),
                mFirstArea + 1);
    p = special(0x65, "Supply depot west", kDocks, Shape(2, 1, RoomKind::Horizontal, 3004),
                mFirstArea + 1);
    // Same theme, size and seed as Room 0x64, which is what makes the two paintings alike; a
    // change to one shape has to be made to the other.
    p->twinOf = 0x64;
    p->shareUnitsOf = 0x64;
    p = special(0x66, "Sewer network", kCaves, Shape(16, 8, RoomKind::Sparse, 3006, 40),
                mFirstArea + 4);
    p = special(0x67, "Machine hall", kReactor, Shape(4, 2, RoomKind::Horizontal, 3007, 100),
                mFirstArea + 10);
    p->nearLimitBlocks = 145;
    p = special(0x68, "Long corridor", kFortress, Shape(4, 1, RoomKind::Horizontal, 3008),
                mFirstArea + 2);
    // Four screens are painted and the layout is 16 columns long, so the painted ones come round
    // four times.
    p->layoutColumns = 16;
    p = special(0x69, "Greenwood at night", kJungle, Shape(3, 1, RoomKind::Horizontal, 1000),
                mFirstArea);
    // The shape repeats that of Room 0x00 (three screens, seed 1000, same theme), so that Room's
    // list and layout fit this one; the colours are what differs.
    p->shareListOf = 0x00;
    p->tile32Group = 0;
    p->layout = LayoutKind::ShareOf;
    p->layoutRoom = 0x00;
    p->nightPalette = true;
    p->area = 0;
    p = special(0x6A, "Signal tower", kSnowfield, Shape(1, 8, RoomKind::Shaft, 3010),
                mFirstArea + 5);
    p = special(0x6B, "Prison block", kCitadel, Shape(3, 2, RoomKind::Horizontal, 3011),
                mFirstArea + 9);
    p->tile32Group = 9;
    p = special(0x6C, "Radar station", kHeadquarters, Shape(2, 1, RoomKind::Arena, 3012),
                mFirstArea + 11);
    p->tile32Group = 11;
    p = special(0x6D, "Hangar", kFactory, Shape(4, 1, RoomKind::Horizontal, 3013), mFirstArea + 3);
    p->tileLoadCopy = true;
    p = special(0x6E, "Stronghold ruins", kStronghold, Shape(8, 3, RoomKind::Horizontal, 2000),
                mStronghold);
    p->shareListOf = 0x48;
    p->tile32Group = 12;
    p->layout = LayoutKind::ShareOf;
    p->layoutRoom = 0x48;
    // The layout of Room 0x48 is 8 + 2 = 10 columns by 3 rows, 30 entries. Here the same 30 are
    // given as 5 x 6, a Room with the same data but another row length.
    p->layoutWidth = 5;
    p->layoutHeight = 6;
    p->nightPalette = true;
    p->area = 12;
    for (int id = 0x60; id <= 0x6E; ++id) {
        RoomPlan& q = plans[static_cast<size_t>(id)];
        // SpriteSet::Count means that no set was chosen. The title screen and the ending are left
        // that way on purpose of this test; the briefing does get the sets of its theme.
        if (q.setA == S::Count && id != 0x60 && id != 0x62) {
            q.setA = setsA[q.theme];
            q.setB = setsB[q.theme];
        }
    }
    // A default plan has an empty name, so this catches a Room number that none of the blocks
    // above has filled.
    for (const RoomPlan& q : plans) {
        if (q.name.empty()) {
            throw std::logic_error("demo layout: a Room has no plan");
        }
    }
    return plans;
}

}  // namespace fenmap::demo::RoomCatalogue
