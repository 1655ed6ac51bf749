/*
 * Turns fixed tables of frame lists, unit types and items into placed sprite data and the records
 * that point to it. The constructor does all the work in an order that matters: the hero and the
 * items go to fixed addresses first, the remaining lists are then placed by the bank, and the unit
 * types are resolved last, because they copy the addresses and heights found on the way. Clip
 * values link the tables: a type names a clip, and the clip brings its graphics set. Afterwards
 * TypesFor only filters the finished types by group and loaded sets.
 */
#include "tools/fenmap-make-demo/UnitCatalogue.h"

#include <map>
#include <stdexcept>

namespace fenmap::demo {

namespace {

using namespace SpriteArt;
using S = SpriteSet;

// The frame lists of the demo. A list's frames follow one another; the last
// one loops back to the list's start or jumps to another list.
enum Clip : int {
    // Stands for no list at all: in a unit type it means nothing is drawn from a list, in jumpTo
    // it means the list loops to itself. It is therefore never a key in the address map.
    cNone,
    cSoldierWalk,
    cSoldierShoot,
    cSoldierStand,
    cGrenadier,
    cMine,
    cFlame,
    cParatrooper,
    cFrog,
    cFish,
    cSpider,
    cSnake,
    cBatA,
    cSentry,
    cCrawlerA,
    cDroneA,
    cSparkA,
    cLiftA,
    cBatB,
    cDroneB,
    cBird,
    cSkyTrooper,
    cBalloon,
    cTurret,
    cTank,
    cCrawlerB,
    cCannon,
    cCore,
    cSparkB,
    cGunTurret,
    cRadioman,
    cLiftB,
    cBoulder,
    cCrate,
    cBlast,
    cExitDoor,
    cMedkit,
    cAmmo,
    cLever,
    cFlag,
    cBullet,
    // Has no entry in Clips(), since its frames are built by hand in the constructor, which also
    // supplies its address and height.
    cHero,
    cChamberItem,
    cClipCount
};

// One step of a list. Picture, duration and flip vary by frame, while the graphics set and palette
// come from the owning ClipSpec, so a list cannot mix sets.
struct ClipFrame {
    Picture picture;
    uint8_t duration;
    bool flip = false;
};

// The recipe for one frame list. frames must not be empty, because the height is taken from the
// first one. jumpTo may only name a clip that loops to itself: those are placed in the first pass,
// and their addresses are known when the jumping lists follow.
struct ClipSpec {
    Clip clip;
    const char* name;
    SpriteSet set;
    uint8_t palette;
    std::vector<ClipFrame> frames;
    Clip jumpTo;  // cNone: loop to itself
};

// A picture used by two sets needs two clips, such as the bat in Wildlife and in Airborne, because
// a type inherits the one set of its clip. In this table the Infantry, Wildlife and Robots clips
// use palette 1 or 3, the Airborne, Machines, Guns and Camp clips palette 2, and the Common clips
// palette 3. Each call builds a new vector, so pointers into the result last only as long as the
// caller keeps it.
std::vector<ClipSpec> Clips() {
    return {
        {cSoldierWalk,
         "soldier walk",
         S::Infantry,
         1,
         {{kSoldierWalk1, 8}, {kSoldierWalk2, 8}},
         cNone},
        {cSoldierShoot,
         "soldier shoot",
         S::Infantry,
         1,
         {{kSoldierWalk1, 24}, {kSoldierShoot, 10}, {kSoldierWalk1, 6}, {kSoldierShoot, 10}},
         cNone},
        {cSoldierStand, "soldier on guard", S::Infantry, 1, {{kSoldierWalk1, 0}}, cNone},
        {cGrenadier, "grenadier", S::Infantry, 1, {{kGrenadier1, 20}, {kGrenadier2, 12}}, cNone},
        {cMine, "mine", S::Infantry, 3, {{kMine1, 30}, {kMine2, 6}}, cNone},
        {cFlame, "flame jet", S::Infantry, 3, {{kFlame1, 4}, {kFlame2, 4}}, cNone},
        // Drifts down, then lands and marches on with the soldiers' walk.
        {cParatrooper, "paratrooper", S::Infantry, 1, {{kParatrooper, 90}}, cSoldierWalk},
        {cFrog, "frog", S::Wildlife, 1, {{kFrog1, 40}, {kFrog2, 12}}, cNone},
        {cFish,
         "fish",
         S::Wildlife,
         1,
         {{kFish1, 6}, {kFish2, 6}, {kFish1, 6, true}, {kFish2, 6, true}},
         cNone},
        {cSpider, "spider", S::Wildlife, 1, {{kSpider1, 10}, {kSpider2, 10}}, cNone},
        {cSnake, "snake", S::Wildlife, 1, {{kSnake1, 9}, {kSnake2, 9}}, cNone},
        {cBatA, "bat (set A)", S::Wildlife, 1, {{kBat1, 5}, {kBat2, 5}}, cNone},
        {cSentry, "sentry robot", S::Robots, 1, {{kSentry1, 14}, {kSentry2, 14}}, cNone},
        {cCrawlerA, "crawler (set A)", S::Robots, 1, {{kCrawler1, 6}, {kCrawler2, 6}}, cNone},
        {cDroneA, "drone (set A)", S::Robots, 1, {{kDrone1, 3}, {kDrone2, 3}}, cNone},
        {cSparkA, "spark (set A)", S::Robots, 3, {{kSpark1, 3}, {kSpark2, 3}, {kSpark3, 3}}, cNone},
        {cLiftA, "lift (set A)", S::Robots, 1, {{kLift, 0}}, cNone},
        {cBatB, "bat (set B)", S::Airborne, 2, {{kBat1, 5}, {kBat2, 5}}, cNone},
        {cDroneB, "drone (set B)", S::Airborne, 2, {{kDrone1, 3}, {kDrone2, 3}}, cNone},
        {cBird, "hawk", S::Airborne, 2, {{kBird1, 7}, {kBird2, 7}}, cNone},
        {cSkyTrooper, "sky trooper", S::Airborne, 2, {{kParatrooper, 0}}, cNone},
        {cBalloon,
         "balloon mine",
         S::Airborne,
         2,
         {{kBalloonMine, 50}, {kBalloonMine, 50, true}},
         cNone},
        {cTurret,
         "turret",
         S::Machines,
         2,
         {{kTurretLeft, 40}, {kTurretDiagonal, 16}, {kTurretUp, 40}, {kTurretDiagonal, 16}},
         cNone},
        {cTank, "tank", S::Machines, 2, {{kTank1, 4}, {kTank2, 4}}, cNone},
        {cCrawlerB, "crawler (set B)", S::Machines, 2, {{kCrawler1, 6}, {kCrawler2, 6}}, cNone},
        {cCannon, "cannon", S::Machines, 2, {{kCannon1, 50}, {kCannon2, 6}}, cNone},
        {cCore, "reactor core", S::Guns, 2, {{kCoreClosed, 60}, {kCoreOpen, 30}}, cNone},
        {cSparkB, "spark (set B)", S::Guns, 2, {{kSpark1, 3}, {kSpark2, 3}, {kSpark3, 3}}, cNone},
        {cGunTurret,
         "fortress gun",
         S::Guns,
         2,
         {{kTurretLeft, 30}, {kTurretDiagonal, 30}, {kTurretUp, 30}},
         cNone},
        {cRadioman, "radioman", S::Camp, 2, {{kRadioman1, 20}, {kRadioman2, 20}}, cNone},
        {cLiftB, "lift (set B)", S::Camp, 2, {{kLift, 0}}, cNone},
        {cBoulder, "boulder", S::Camp, 2, {{kBoulder, 0}}, cNone},
        {cCrate, "supply crate", S::Camp, 2, {{kSupplyCrate, 0}}, cNone},
        {cBlast,
         "explosion",
         S::Common,
         3,
         {{kBlastSmall, 4}, {kBlastLarge, 6}, {kBlastSmall, 4}},
         cNone},
        {cExitDoor, "exit door", S::Common, 3, {{kExitDoor, 0}}, cNone},
        {cMedkit, "medkit", S::Common, 3, {{kMedkit, 0}}, cNone},
        {cAmmo, "ammo box", S::Common, 3, {{kAmmoBox, 0}}, cNone},
        {cLever, "lever", S::Common, 3, {{kSwitchLever, 0}}, cNone},
        {cFlag, "flag", S::Common, 3, {{kFlag, 12}, {kFlag, 12, true}}, cNone},
        {cBullet, "bullet", S::Common, 3, {{kBullet, 2}}, cNone},
        {cChamberItem, "chamber item", S::Common, 3, {{kSupplyCrate, 0}}, cNone},
    };
}

// One row of the type table, before its clip is resolved to an address, a height and a set. A null
// name marks a row that was never filled in.
struct TypeSpec {
    const char* name;
    Clip clip;
    uint8_t draw;
    uint8_t group;
    bool placed;
};

// Short forms that keep the table rows on one line; they become the draw value of the type
// unchanged.
constexpr uint8_t A = UnitCatalogue::kAnimated;
constexpr uint8_t T = UnitCatalogue::kStill;
constexpr uint8_t M = UnitCatalogue::kMarker;
// These numbers must agree with the groups listed at UnitType::group, since callers pass the same
// numbers to TypesFor.
constexpr uint8_t kEnemy = 0, kObject = 1, kControl = 2, kExit = 3, kBoss = 4, kAlly = 5;

// The position of a row is its type number, so a row put in the middle renumbers all that follow.
// "Chamber item" has to stay at index 121 to match kChamberItemType, and the spare types carry
// their own number in hex: 8C is row 140. Rows drawn as M have cNone as their clip and the others
// have a real one. With too few rows the language zero-fills the rest, which the constructor
// detects by the null name.
const TypeSpec kTypeSpecs[UnitCatalogue::kTypes] = {
    {"Rifleman", cSoldierWalk, A, kEnemy, true},
    {"Rifleman (patrol)", cSoldierWalk, A, kEnemy, true},
    {"Rifleman (on guard)", cSoldierStand, T, kEnemy, true},
    {"Sharpshooter", cSoldierShoot, A, kEnemy, true},
    {"Grenadier", cGrenadier, A, kEnemy, true},
    {"Grenadier (bunker)", cGrenadier, A, kEnemy, true},
    {"Paratrooper", cParatrooper, A, kEnemy, true},
    {"Land mine", cMine, A, kEnemy, true},
    {"Flame jet", cFlame, A, kEnemy, true},
    {"Flame jet (ceiling)", cFlame, A, kEnemy, true},
    {"Commando", cSoldierShoot, A, kEnemy, true},
    {"Sergeant", cSoldierShoot, A, kEnemy, true},
    {"Machine gunner", cSoldierShoot, A, kEnemy, true},
    {"Sniper (tower)", cSoldierStand, T, kEnemy, true},
    {"Deserter", cSoldierWalk, A, kEnemy, true},
    {"Captain", cSoldierStand, T, kEnemy, true},
    {"Tree frog", cFrog, A, kEnemy, true},
    {"Marsh frog", cFrog, A, kEnemy, true},
    {"Piranha", cFish, A, kEnemy, true},
    {"Eel", cFish, A, kEnemy, true},
    {"Cave spider", cSpider, A, kEnemy, true},
    {"Hanging spider", cSpider, A, kEnemy, true},
    {"Viper", cSnake, A, kEnemy, true},
    {"Sand snake", cSnake, A, kEnemy, true},
    {"Fruit bat", cBatA, A, kEnemy, true},
    {"Vampire bat", cBatA, A, kEnemy, true},
    {"Hawk", cBird, A, kEnemy, true},
    {"Vulture", cBird, A, kEnemy, true},
    {"Scout drone", cDroneB, A, kEnemy, true},
    {"Bomber drone", cDroneB, A, kEnemy, true},
    {"Balloon mine", cBalloon, A, kEnemy, true},
    {"Sky trooper", cSkyTrooper, T, kEnemy, true},
    {"Sentry robot", cSentry, A, kEnemy, true},
    {"Guard robot", cSentry, A, kEnemy, true},
    {"Crawler", cCrawlerA, A, kEnemy, true},
    {"Mine crawler", cCrawlerA, A, kEnemy, true},
    {"Hover drone", cDroneA, A, kEnemy, true},
    {"Spark ball", cSparkA, A, kEnemy, true},
    {"Arc spark", cSparkA, A, kEnemy, true},
    {"Service lift", cLiftA, T, kObject, true},
    {"Gun turret", cTurret, A, kEnemy, true},
    {"Twin turret", cTurret, A, kEnemy, true},
    {"Light tank", cTank, A, kEnemy, true},
    {"Heavy tank", cTank, A, kEnemy, true},
    {"Rail crawler", cCrawlerB, A, kEnemy, true},
    {"Field cannon", cCannon, A, kEnemy, true},
    {"Wall cannon", cCannon, A, kEnemy, true},
    {"Mortar", cCannon, A, kEnemy, true},
    {"Reactor core", cCore, A, kBoss, true},
    {"Core spark", cSparkB, A, kEnemy, true},
    {"Core turret", cGunTurret, A, kEnemy, true},
    {"Fortress gun", cGunTurret, A, kEnemy, true},
    {"Falling boulder", cBoulder, T, kObject, true},
    {"Supply crate", cCrate, T, kObject, true},
    {"Radioman", cRadioman, A, kAlly, true},
    {"Cargo lift", cLiftB, T, kObject, true},
    {"Rifleman (fast)", cSoldierWalk, A, kEnemy, true},
    {"Rifleman (jumper)", cSoldierWalk, A, kEnemy, true},
    {"Grenadier (lobber)", cGrenadier, A, kEnemy, true},
    {"Paratrooper (late)", cParatrooper, A, kEnemy, true},
    {"Mine (buried)", cMine, T, kEnemy, true},
    {"Frog (leaper)", cFrog, A, kEnemy, true},
    {"Piranha (school)", cFish, A, kEnemy, true},
    {"Spider (nest)", cSpider, A, kEnemy, true},
    {"Bat swarm", cBatA, A, kEnemy, true},
    {"Sentry (armoured)", cSentry, A, kEnemy, true},
    {"Crawler (fast)", cCrawlerA, A, kEnemy, true},
    {"Drone (patrol)", cDroneA, A, kEnemy, true},
    {"Hawk (diving)", cBird, A, kEnemy, true},
    {"Bat (set B)", cBatB, A, kEnemy, true},
    {"Turret (slow)", cTurret, A, kEnemy, true},
    {"Tank (reversing)", cTank, A, kEnemy, true},
    {"Crawler (rail, fast)", cCrawlerB, A, kEnemy, true},
    {"Cannon (rapid)", cCannon, A, kEnemy, true},
    {"Spark (orbit)", cSparkB, A, kEnemy, true},
    {"Fortress gun (twin)", cGunTurret, A, kEnemy, true},
    {"Boulder (rolling)", cBoulder, T, kObject, true},
    {"Radioman (resting)", cRadioman, T, kAlly, true},
    {"Sky trooper (drop)", cSkyTrooper, T, kEnemy, true},
    {"Balloon mine (high)", cBalloon, A, kEnemy, true},
    {"Medkit", cMedkit, T, kObject, true},
    {"Ammo box", cAmmo, T, kObject, true},
    {"Exit door 1", cExitDoor, T, kExit, true},
    {"Exit door 2", cExitDoor, T, kExit, true},
    {"Exit door 3", cExitDoor, T, kExit, true},
    {"Exit door 4", cExitDoor, T, kExit, true},
    {"Lever switch", cLever, T, kObject, true},
    {"Checkpoint flag", cFlag, A, kObject, true},
    {"Explosion", cBlast, A, kObject, true},
    {"Stray bullet", cBullet, T, kObject, true},
    {"Bonus ammo", cAmmo, T, kObject, true},
    {"Field dressing", cMedkit, T, kObject, true},
    {"Hidden door 1", cNone, M, kExit, true},
    {"Hidden door 2", cNone, M, kExit, true},
    {"Lever (hidden)", cNone, M, kObject, true},
    {"Goal flag", cFlag, A, kObject, true},
    {"Enemy spawner", cNone, M, kControl, false},
    {"Reinforcements", cNone, M, kControl, false},
    {"Alarm", cNone, M, kControl, false},
    {"Scroll lock", cNone, M, kControl, true},
    {"Boss trigger", cNone, M, kControl, true},
    {"Music change", cNone, M, kControl, false},
    {"Checkpoint", cNone, M, kControl, true},
    {"Camera stop", cNone, M, kControl, true},
    {"Wind zone", cNone, M, kControl, true},
    {"Water current", cNone, M, kControl, true},
    {"Darkness", cNone, M, kControl, false},
    {"Timer start", cNone, M, kControl, false},
    {"Door lock", cNone, M, kControl, true},
    {"Lift stop", cNone, M, kControl, true},
    {"Room exit trigger", cNone, M, kControl, true},
    {"Cut-scene", cNone, M, kControl, false},
    {"Guardian tank", cTank, A, kBoss, true},
    {"Drill machine", cCrawlerB, A, kBoss, true},
    {"Giant spider", cSpider, A, kBoss, true},
    {"Gunship", cDroneB, A, kBoss, true},
    {"Master sentry", cSentry, A, kBoss, true},
    {"Double agent", cHero, A, kBoss, true},
    {"Storm cannon", cCannon, A, kBoss, true},
    {"Core overseer", cCore, T, kBoss, true},
    {"Prisoner", cRadioman, T, kAlly, true},
    {"Chamber item", cChamberItem, T, kObject, true},
    {"Quartermaster", cRadioman, A, kAlly, true},
    {"Scout (ally)", cRadioman, A, kAlly, true},
    {"Signal lamp", cFlag, A, kObject, true},
    {"Crate stack", cCrate, T, kObject, true},
    {"Lift (express)", cLiftB, T, kObject, true},
    {"Rockfall", cBoulder, T, kObject, true},
    {"Patrol route", cNone, M, kControl, true},
    {"Ambush point", cNone, M, kControl, true},
    {"Sniper nest", cNone, M, kControl, true},
    {"Supply drop", cNone, M, kControl, false},
    {"Radio jammer", cNone, M, kControl, false},
    {"Searchlight", cNone, M, kControl, true},
    {"Tripwire", cNone, M, kControl, true},
    {"Smoke screen", cNone, M, kControl, false},
    {"Flood gate", cNone, M, kControl, true},
    {"Power switch", cNone, M, kControl, true},
    {"Escape timer", cNone, M, kControl, false},
    {"Bridge collapse", cNone, M, kControl, true},
    {"Spare type 8C", cNone, M, kControl, false},
    {"Spare type 8D", cNone, M, kControl, false},
    {"Spare type 8E", cNone, M, kControl, false},
    {"Spare type 8F", cNone, M, kControl, false},
};

// Indexed by item number, so item 4 is "Field radio". All 26 entries must be present, because a
// missing one would be a null pointer and the constructor makes a std::string from each.
const char* const kItemNames[UnitCatalogue::kItems] = {
    "Rifle",          "Hand grenade", "Key card",   "Battery",      "Field radio",
    "Climbing boots", "Riot shield",  "Medal",      "Fuel can",     "Long rifle",
    "Smoke grenade",  "Master key",   "Power cell", "Radio codes",  "Jump boots",
    "Heavy shield",   "Gold medal",   "Jerrycan",   "Rocket rifle", "Flash bang",
    "Vault key",      "Fusion cell",  "Decoder",    "Magnet boots", "Mirror shield",
    "Star of honour",
};

}  // namespace

// Reads the sheets and fills the bank, so the bank holds the lists when this returns. A layout
// that breaks one of the fixed positions ends in std::logic_error, with whatever was placed before
// it still in the bank.
UnitCatalogue::UnitCatalogue(const SpriteSheets& sheets, SpriteFrameBank& bank) {
    for (int i = 0; i < kItems; ++i) {
        itemNames_.push_back(kItemNames[i]);
    }
    // Takes set and palette from the list and picture, flip and duration from the frame, so
    // {kFish1, 6, true} becomes the mirrored fish in the set and palette of its ClipSpec.
    auto frameOf = [&](const ClipSpec& spec, const ClipFrame& f) {
        SpriteFrame frame;
        frame.entries = sheets.Entries(spec.set, f.picture, spec.palette, f.flip);
        frame.duration = f.duration;
        return frame;
    };
    // Notes a list for Lists(). The jump is an address here: a list that loops to itself is
    // recorded with its own start, not with the kLoop value given to Place.
    auto record = [&](const std::string& name, uint16_t address,
                      const std::vector<SpriteFrame>& frames, uint16_t jump) {
        lists_.push_back(ListInfo{name, address, SpriteFrameBank::Size(frames, jump)});
    };

    // The hero: parachuting in, reaching out with the claw (frame 0x2A, the
    // map editor's hero), then walking on in a loop of its own.
    {
        auto hero = [&](Picture p) { return sheets.Entries(SpriteSet::Hero, p, 0, false, true); };
        SpriteFrame drop;
        drop.entries = sheets.Entries(SpriteSet::Hero, kHeroParachute, 0, false, true);
        // Moves the parachute 20 up relative to the body, which is appended afterwards and keeps
        // its own position. An entry at y 0 ends at -20. The result is stored as a signed byte, so
        // y must not start below -108.
        for (SpriteEntry& e : drop.entries) {
            e.y = static_cast<int8_t>(e.y - 20);
        }
        for (const SpriteEntry& e : hero(kHeroWalk2)) {
            drop.entries.push_back(e);
        }
        drop.duration = 60;
        SpriteFrame reach{hero(kHeroReach), 30};
        SpriteFrame walk1{hero(kHeroWalk1), 8};
        SpriteFrame walk2{hero(kHeroWalk2), 8};
        // The size of a list holding only the first frame, with no jump, is the offset at which
        // the second frame starts. It has to be 0x2A, which puts the reaching frame at 0x8171 +
        // 0x2A = 0x819B. A change to the drop frame that alters its size is caught here.
        const uint32_t reachOffset = SpriteFrameBank::Size({drop}, SpriteFrameBank::kNoJump);
        if (reachOffset != kHeroFrame) {
            throw std::logic_error("demo layout: the hero's reaching frame is misplaced");
        }
        // Address of the first walking frame, just past drop and reach. The last frame jumps here
        // and not to the list's start, so those two play once and the two walking frames then
        // alternate. The address can be worked out before placing only because the list's start is
        // fixed.
        const uint16_t walkAt = static_cast<uint16_t>(
            kHeroList + SpriteFrameBank::Size({drop, reach}, SpriteFrameBank::kNoJump));
        const std::vector<SpriteFrame> frames = {drop, reach, walk1, walk2};
        bank.Place(frames, walkAt, "hero", kHeroList);
        record("hero", kHeroList, frames, walkAt);
    }

    // Items: item 4 at 0xAB06, the others after it; each one frame that loops.
    {
        // Returns a list of one frame, because the bank takes whole lists even where nothing
        // moves.
        auto itemList = [&](int item) {
            SpriteFrame f{sheets.ItemEntries(item, 3), 60};
            return std::vector<SpriteFrame>{f};
        };
        uint16_t at = kChamberItemSprite;
        // Holds each item number once, with 4 moved to the front so that it lands on the fixed
        // address. Leaving a number out would leave its sprite address at 0.
        const int order[kItems] = {4,  0,  1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12,
                                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
        for (int item : order) {
            const std::vector<SpriteFrame> frames = itemList(item);
            // Stored under the item number, not under the place in the order: the second list laid
            // out belongs to item 0 and goes into entry 0.
            itemSprites_[static_cast<size_t>(item)] =
                bank.Place(frames, SpriteFrameBank::kLoop, "item", at);
            record("item " + std::to_string(item), at, frames, at);
            // The next list starts where this one ends. Item 0 thus follows item 4 directly, and
            // item 5 follows item 3, so a longer item list shifts all items after it.
            at = static_cast<uint16_t>(at + SpriteFrameBank::Size(frames, SpriteFrameBank::kLoop));
        }
    }

    // Every other list, where there is room; lists that jump elsewhere after
    // the lists they jump to.
    std::map<int, uint16_t> clipAddress;
    // Points into clips below, which therefore has to stay alive and unchanged until the types
    // have been filled in.
    std::map<int, const ClipSpec*> specs;
    // Picture heights by clip, kept because the types are filled in only after the lists have been
    // placed.
    std::map<int, int> heights;
    const std::vector<ClipSpec> clips = Clips();
    for (const ClipSpec& spec : clips) {
        specs[spec.clip] = &spec;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const ClipSpec& spec : clips) {
            const bool jumps = spec.jumpTo != cNone;
            // Skips jumping lists in pass 0 and looping ones in pass 1. The paratrooper is thus
            // placed after the soldier's walk, although its row could stand anywhere in the table.
            if ((pass == 0) == jumps) {
                continue;
            }
            std::vector<SpriteFrame> frames;
            for (const ClipFrame& f : spec.frames) {
                frames.push_back(frameOf(spec, f));
            }
            // at() throws std::out_of_range if the target has no address yet, as when a jumping
            // list names another that comes later. A looping list passes kLoop, since its own
            // address is unknown until Place returns it.
            const uint16_t jump = jumps ? clipAddress.at(spec.jumpTo) : SpriteFrameBank::kLoop;
            const uint16_t at = bank.Place(frames, jump, spec.name);
            clipAddress[spec.clip] = at;
            record(spec.name, at, frames, jumps ? jump : at);
            // Only the first frame is measured, so a list whose later pictures are taller still
            // reports the height of the first.
            heights[spec.clip] = SpriteArt::Draw(spec.frames.front().picture).Height();
        }
    }
    // The hero's list was placed above and is missing from Clips(), so its address and height are
    // entered by hand. Without them the lookups for "Double agent", the one type that uses this
    // clip, would throw.
    clipAddress[cHero] = kHeroList;
    heights[cHero] = 24;

    for (int t = 0; t < kTypes; ++t) {
        const TypeSpec& spec = kTypeSpecs[t];
        if (spec.name == nullptr) {
            throw std::logic_error("demo layout: a unit type has no definition");
        }
        UnitType& type = types_[static_cast<size_t>(t)];
        type.name = spec.name;
        type.draw = spec.draw;
        type.group = spec.group;
        type.placed = spec.placed;
        // Types without a clip keep the defaults: sprite 0, height 16 and set Count. TypesFor
        // reads Count as needing no graphics, so these types fit any pair of sets.
        if (spec.clip != cNone) {
            type.sprite = clipAddress.at(spec.clip);
            type.height = heights.at(spec.clip);
            // The hero has to be tested first, because specs has no entry for it and at() would
            // throw.
            type.set = spec.clip == cHero ? SpriteSet::Hero : specs.at(spec.clip)->set;
        }
    }
}

// Returns type numbers in rising order, or an empty list if none fit; the order of the two sets
// makes no difference. With Infantry and Machines, group 4 gives 112, 113, 117 and 118: two types
// from Machines, the double agent, whose Hero set always passes, and the storm cannon from
// Machines. The placed flag is not looked at, so a caller that wants only normally placed types
// must test it.
std::vector<int> UnitCatalogue::TypesFor(SpriteSet setA, SpriteSet setB, uint8_t group) const {
    std::vector<int> out;
    for (int t = 0; t < kTypes; ++t) {
        const UnitType& u = types_[static_cast<size_t>(t)];
        // The chamber item is left out even when its group matches and its Common graphics would
        // let it through, so callers never get it from this list.
        if (u.group != group || t == kChamberItemType) {
            continue;
        }
        const bool drawable = u.set == SpriteSet::Count || u.set == SpriteSet::Common ||
                              u.set == SpriteSet::Hero || u.set == setA || u.set == setB;
        if (drawable) {
            out.push_back(t);
        }
    }
    return out;
}

}  // namespace fenmap::demo
