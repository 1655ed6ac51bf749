/*
 * Describes the look of each demo level as a set of 64 tile slots, eight palettes and a table from
 * roles to slot, palette and physics. MakeTheme runs one builder function, which fills the role
 * table through Define, lists extra drawings through AddSpare and sets the colours, and then calls
 * Finish to hand out the slot numbers. Cell and TileAllocation depend on those numbers, so they
 * are for use after Finish. Both read the same slot table, which keeps the map cells in step with
 * the allocation record.
 */
#include "tools/fenmap-make-demo/Theme.h"

#include <stdexcept>

#include "tools/fenmap-make-demo/BackgroundArt.h"

namespace fenmap::demo {

namespace {

using namespace BackgroundArt;
using R = Role;

constexpr TileSlot N(uint8_t g) {
    return {0, g, false, false};
}
constexpr TileSlot F(uint8_t g) {
    return {1, g, false, false};
}
constexpr TileSlot I(uint8_t g) {
    return {2, g, false, false};
}
constexpr TileSlot V(uint8_t g) {
    return {3, g, false, false};
}
// Mirroring is a property of the slot, not of a map cell: TileAllocation writes it next to the
// slot's bank, while Cell passes on only tile number, palette and physics. The spare bit is
// carried over, so Mirror and Animated can be combined in either order.
constexpr TileSlot Mirror(TileSlot s) {
    return {s.bankOffset, s.group, true, s.spare};
}
// The spare bit marks the slots the game cycles for animated water and fire.
constexpr TileSlot Animated(TileSlot s) {
    return {s.bankOffset, s.group, s.mirror, true};
}

// Sets all four sprite palettes. Only the middle colours of palettes 1 and 2 vary between themes;
// the hero and the items look the same everywhere because every builder below calls this.
void StandardSprites(Theme& t, uint8_t enemyA, uint8_t enemyB) {
    t.SetSprite(0, 0x0F, 0x1A, 0x36);  // the hero: green fatigues
    t.SetSprite(1, 0x0F, enemyA, 0x36);
    t.SetSprite(2, 0x0F, enemyB, 0x30);
    t.SetSprite(3, 0x0F, 0x27, 0x30);  // items and pick-ups: gold and white
}

// The order of the Define calls has no effect on slot numbers, since Finish walks the table in the
// order of the Role values. Roles left out here, such as Hazard and Pillar, come out of Cell as
// the background.
Theme Jungle() {
    Theme t("Jungle", Style::Outdoor);
    t.SetBackgroundColour(0x21);
    t.SetBackground(0, 0x07, 0x17, 0x29);
    t.SetBackground(1, 0x07, 0x17, 0x27);
    t.SetBackground(2, 0x09, 0x1A, 0x2A);
    t.SetBackground(3, 0x01, 0x11, 0x30);
    StandardSprites(t, 0x16, 0x00);
    t.Define(R::Background, N(kEmpty), 0, Physics::kAir);
    t.Define(R::Fill, N(kDirt), 0, Physics::kSolid);
    t.Define(R::FillAlt, N(kDirtRoots), 0, Physics::kSolid);
    t.Define(R::Top, N(kGrassTop), 0, Physics::kSolid);
    t.Define(R::TopLeft, N(kGrassEdge), 0, Physics::kSolid);
    // The right edge reuses the left edge's drawing, mirrored, so the bank needs only one of the
    // two. The clouds and the canopy do the same.
    t.Define(R::TopRight, Mirror(N(kGrassEdge)), 0, Physics::kSolid);
    t.Define(R::Ladder, N(kWoodLadder), 1, Physics::kLadder);
    t.Define(R::Platform, N(kLogBridge), 1, Physics::kPlatform);
    t.Define(R::LiquidTop, Animated(N(kWaterTop)), 3, Physics::kWater);
    t.Define(R::Liquid, Animated(N(kWater)), 3, Physics::kWater);
    t.Define(R::CloudLeft, N(kCloudLeft), 3, Physics::kAir);
    t.Define(R::CloudMid, N(kCloudMid), 3, Physics::kAir);
    t.Define(R::CloudRight, Mirror(N(kCloudLeft)), 3, Physics::kAir);
    t.Define(R::Trunk, N(kTrunk), 1, Physics::kAir);
    t.Define(R::CanopyLeft, N(kCanopyEdge), 2, Physics::kAir);
    t.Define(R::CanopyTop, N(kCanopyTop), 2, Physics::kAir);
    t.Define(R::CanopyRight, Mirror(N(kCanopyEdge)), 2, Physics::kAir);
    t.Define(R::CanopyBottom, N(kCanopyBottom), 2, Physics::kAir);
    t.Define(R::Bush, N(kBush), 2, Physics::kAir);
    t.Define(R::GroundDeco, N(kFlowers), 2, Physics::kAir);
    // This decoration can be climbed: its physics is that of a ladder, unlike the wall decorations
    // of the fortress theme, which are air.
    t.Define(R::WallDecoA, N(kVine), 2, Physics::kLadder);
    t.Define(R::Crate, N(kCrate), 1, Physics::kBreakable);
    // The two door roles are the only ones here from the fortress bank, and they are enough for
    // Finish to use that bank's other drawings as filler.
    t.Define(R::DoorTop, F(kDoorTop), 1, Physics::kDoor);
    t.Define(R::DoorBottom, F(kDoorBottom), 1, Physics::kDoor);
    t.Define(R::Band, N(kFence), 1, Physics::kAir);
    t.AddSpare(N(kRock));
    t.AddSpare(N(kRockTop));
    t.AddSpare(N(kStump));
    t.AddSpare(N(kSignPost));
    return t;
}

// Mixes nature, fortress and industry drawings, so Finish can fill free slots from all three
// banks. The palettes go by material: 0 for wood, ladders and doors, 2 for stone and metal, 3 for
// water.
Theme Docks() {
    Theme t("Docks", Style::Outdoor);
    t.SetBackgroundColour(0x26);
    t.SetBackground(0, 0x07, 0x17, 0x27);
    t.SetBackground(1, 0x06, 0x16, 0x37);
    t.SetBackground(2, 0x0C, 0x00, 0x10);
    t.SetBackground(3, 0x01, 0x11, 0x21);
    StandardSprites(t, 0x12, 0x00);
    t.Define(R::Background, N(kEmpty), 0, Physics::kAir);
    t.Define(R::Fill, F(kStoneBlock), 2, Physics::kSolid);
    t.Define(R::FillAlt, F(kBrick), 1, Physics::kSolid);
    t.Define(R::Top, F(kStoneTop), 2, Physics::kSolid);
    t.Define(R::Ladder, F(kLadder), 0, Physics::kLadder);
    t.Define(R::Platform, N(kLogBridge), 0, Physics::kPlatform);
    t.Define(R::LiquidTop, Animated(N(kWaterTop)), 3, Physics::kWater);
    t.Define(R::Liquid, Animated(N(kWater)), 3, Physics::kWater);
    t.Define(R::CloudLeft, N(kCloudLeft), 1, Physics::kAir);
    t.Define(R::CloudMid, N(kCloudMid), 1, Physics::kAir);
    t.Define(R::CloudRight, Mirror(N(kCloudLeft)), 1, Physics::kAir);
    t.Define(R::Pillar, F(kGirderPost), 2, Physics::kAir);
    // The chain has ladder physics here, while the fortress theme uses the same drawing for Band
    // as plain air.
    t.Define(R::WallDecoA, F(kChain), 2, Physics::kLadder);
    t.Define(R::GroundDeco, I(kBarrel), 0, Physics::kAir);
    t.Define(R::Crate, N(kCrate), 0, Physics::kBreakable);
    t.Define(R::Band, N(kFence), 0, Physics::kAir);
    t.Define(R::DoorTop, F(kDoorTop), 0, Physics::kDoor);
    t.Define(R::DoorBottom, F(kDoorBottom), 0, Physics::kDoor);
    t.AddSpare(F(kGirder));
    t.AddSpare(F(kBrickCracked));
    return t;
}

// Shared by four themes. Three of them replace some background palettes on the returned object,
// which recolours every role that uses those palettes without touching its drawing or physics.
Theme FortressTheme(const char* name, uint8_t background, uint8_t enemyA) {
    Theme t(name, Style::Fortress);
    t.SetBackgroundColour(background);
    t.SetBackground(0, 0x2D, 0x00, 0x10);
    t.SetBackground(1, 0x06, 0x16, 0x27);
    t.SetBackground(2, 0x01, 0x11, 0x21);
    t.SetBackground(3, 0x07, 0x17, 0x38);
    StandardSprites(t, enemyA, 0x00);
    // The back wall shares palette 2 with the ladder, the pillar and the window, so a caller that
    // changes palette 2 recolours them together and they still match the wall around them.
    t.Define(R::Background, F(kBackBrick), 2, Physics::kAir);
    t.Define(R::Fill, F(kStoneBlock), 0, Physics::kSolid);
    t.Define(R::FillAlt, F(kBrick), 1, Physics::kSolid);
    t.Define(R::Top, F(kStoneTop), 0, Physics::kSolid);
    t.Define(R::Ladder, F(kLadderWall), 2, Physics::kLadder);
    t.Define(R::Platform, F(kGirder), 0, Physics::kPlatform);
    t.Define(R::Hazard, F(kSpikes), 0, Physics::kHazard);
    t.Define(R::Pillar, F(kPillar), 2, Physics::kAir);
    t.Define(R::WallDecoA, F(kWindow), 2, Physics::kAir);
    t.Define(R::WallDecoB, F(kTorch), 1, Physics::kAir);
    t.Define(R::WallDecoC, F(kBanner), 1, Physics::kAir);
    t.Define(R::Crate, N(kCrate), 3, Physics::kBreakable);
    t.Define(R::DoorTop, F(kDoorTop), 3, Physics::kDoor);
    t.Define(R::DoorBottom, F(kDoorBottom), 3, Physics::kDoor);
    t.Define(R::Ceiling, F(kBattlement), 1, Physics::kSolid);
    t.Define(R::Band, F(kChain), 0, Physics::kAir);
    t.AddSpare(F(kGate));
    t.AddSpare(F(kEmblem));
    t.AddSpare(F(kArch));
    t.AddSpare(F(kTileFloor));
    return t;
}

// The array parameters are plain pointers in C++, so the 3 is not checked: each must point to at
// least three colours, from dark to light. pipe becomes palette 1, for pipes and barrels, and
// lights becomes palette 2, for sparks and wall panels.
Theme IndustryTheme(const char* name, uint8_t pipe[3], uint8_t lights[3], uint8_t enemyA) {
    Theme t(name, Style::Industry);
    t.SetBackgroundColour(0x0F);
    t.SetBackground(0, 0x2D, 0x00, 0x10);
    t.SetBackground(1, pipe[0], pipe[1], pipe[2]);
    t.SetBackground(2, lights[0], lights[1], lights[2]);
    t.SetBackground(3, 0x0F, 0x17, 0x28);
    StandardSprites(t, enemyA, 0x10);
    t.Define(R::Background, I(kGrating), 0, Physics::kAir);
    t.Define(R::Fill, I(kRivetWall), 0, Physics::kSolid);
    // The same drawing and palette serve the Crate role below. Both share one slot and look
    // identical on screen; only the physics tells a solid block from a breakable one.
    t.Define(R::FillAlt, I(kSteelCrate), 0, Physics::kSolid);
    t.Define(R::Top, I(kFloorPlate), 0, Physics::kSolid);
    t.Define(R::Ladder, I(kMetalLadder), 0, Physics::kLadder);
    t.Define(R::Platform, I(kCatwalk), 0, Physics::kPlatform);
    t.Define(R::Hazard, I(kSparks), 2, Physics::kHazard);
    t.Define(R::Pillar, I(kPipeV), 1, Physics::kAir);
    t.Define(R::Band, I(kPipeH), 1, Physics::kAir);
    t.Define(R::WallDecoA, I(kPanelLights), 2, Physics::kAir);
    t.Define(R::WallDecoB, I(kPanelGauge), 2, Physics::kAir);
    t.Define(R::WallDecoC, I(kVent), 0, Physics::kAir);
    t.Define(R::GroundDeco, I(kBarrel), 1, Physics::kAir);
    t.Define(R::Crate, I(kSteelCrate), 0, Physics::kBreakable);
    t.Define(R::Ceiling, I(kStripes), 3, Physics::kSolid);
    t.Define(R::DoorTop, F(kDoorTop), 3, Physics::kDoor);
    t.Define(R::DoorBottom, F(kDoorBottom), 3, Physics::kDoor);
    t.AddSpare(I(kPipeElbow));
    t.AddSpare(Mirror(I(kPipeElbow)));
    t.AddSpare(I(kPipeTee));
    t.AddSpare(I(kValve));
    t.AddSpare(I(kConveyor));
    t.AddSpare(I(kTerminal));
    return t;
}

// Builds both cave themes. The rock roles are common to the two, while lava chooses the palettes,
// the liquid and the fittings. Neither variant defines the door roles, so Cell returns the
// background for them.
Theme CavernTheme(const char* name, bool lava) {
    Theme t(name, Style::Cavern);
    t.SetBackgroundColour(0x0F);
    // The palette numbers mean different things in the two branches, so the role definitions
    // further down must test lava again. Palette 1, for instance, colours the lava in one and the
    // crystals in the other.
    if (lava) {
        t.SetBackground(0, 0x0F, 0x07, 0x17);
        t.SetBackground(1, 0x06, 0x16, 0x28);
        t.SetBackground(2, 0x2D, 0x00, 0x10);
        t.SetBackground(3, 0x05, 0x15, 0x35);
        StandardSprites(t, 0x17, 0x06);
    } else {
        t.SetBackground(0, 0x07, 0x00, 0x10);
        t.SetBackground(1, 0x04, 0x14, 0x34);
        t.SetBackground(2, 0x09, 0x19, 0x29);
        t.SetBackground(3, 0x01, 0x11, 0x21);
        StandardSprites(t, 0x19, 0x04);
    }
    t.Define(R::Background, N(kEmpty), 0, Physics::kAir);
    t.Define(R::Fill, V(kCaveRock), 0, Physics::kSolid);
    t.Define(R::FillAlt, V(kFossil), 0, Physics::kSolid);
    t.Define(R::Top, V(kCaveFloor), 0, Physics::kSolid);
    t.Define(R::Ceiling, V(kStalactite), 0, Physics::kSolid);
    t.Define(R::GroundDeco, V(kStalagmite), 0, Physics::kAir);
    // Lava has hazard physics where the other branch has water. This branch leaves out WallDecoB
    // and WallDecoC, which therefore show as background.
    if (lava) {
        t.Define(R::LiquidTop, Animated(V(kLavaTop)), 1, Physics::kHazard);
        t.Define(R::Liquid, Animated(V(kLava)), 1, Physics::kHazard);
        t.Define(R::Platform, F(kGirder), 2, Physics::kPlatform);
        t.Define(R::Ladder, I(kMetalLadder), 2, Physics::kLadder);
        t.Define(R::Pillar, F(kGirderPost), 2, Physics::kAir);
        t.Define(R::WallDecoA, V(kCrystal), 3, Physics::kAir);
        t.Define(R::Hazard, F(kSpikes), 2, Physics::kHazard);
    } else {
        t.Define(R::LiquidTop, Animated(N(kWaterTop)), 3, Physics::kWater);
        t.Define(R::Liquid, Animated(N(kWater)), 3, Physics::kWater);
        t.Define(R::Platform, N(kLogBridge), 0, Physics::kPlatform);
        t.Define(R::Ladder, N(kWoodLadder), 0, Physics::kLadder);
        t.Define(R::Pillar, Animated(V(kWaterfall)), 3, Physics::kAir);
        t.Define(R::WallDecoA, V(kCrystal), 1, Physics::kAir);
        t.Define(R::WallDecoB, V(kMushroom), 2, Physics::kAir);
        t.Define(R::WallDecoC, V(kMoss), 2, Physics::kAir);
        // Same slot and palette as WallDecoA, so a harmful crystal and a decorative one differ in
        // physics alone.
        t.Define(R::Hazard, V(kCrystal), 1, Physics::kHazard);
    }
    t.Define(R::Crate, N(kCrate), 0, Physics::kBreakable);
    t.AddSpare(V(kDarkBack));
    t.AddSpare(V(kIceBlock));
    return t;
}

// Leaves CanopyLeft and CanopyRight undefined, so a tree drawn with those roles shows empty
// background at its sides.
Theme Snowfield() {
    Theme t("Snowfield", Style::Outdoor);
    t.SetBackgroundColour(0x11);
    t.SetBackground(0, 0x2D, 0x00, 0x30);
    t.SetBackground(1, 0x11, 0x21, 0x31);
    t.SetBackground(2, 0x09, 0x1A, 0x30);
    t.SetBackground(3, 0x07, 0x17, 0x27);
    StandardSprites(t, 0x16, 0x00);
    t.Define(R::Background, N(kEmpty), 0, Physics::kAir);
    t.Define(R::Fill, N(kRock), 0, Physics::kSolid);
    // The ice block and the snow on top have ice physics, while the rock of Fill stays an ordinary
    // solid.
    t.Define(R::FillAlt, V(kIceBlock), 1, Physics::kIce);
    t.Define(R::Top, N(kSnowTop), 0, Physics::kIce);
    t.Define(R::Ladder, N(kWoodLadder), 3, Physics::kLadder);
    t.Define(R::Platform, N(kBranch), 3, Physics::kPlatform);
    t.Define(R::Hazard, F(kSpikes), 1, Physics::kHazard);
    t.Define(R::CloudLeft, N(kCloudLeft), 1, Physics::kAir);
    t.Define(R::CloudMid, N(kCloudMid), 1, Physics::kAir);
    t.Define(R::CloudRight, Mirror(N(kCloudLeft)), 1, Physics::kAir);
    t.Define(R::CanopyTop, N(kPineTop), 2, Physics::kAir);
    t.Define(R::CanopyBottom, N(kPineMid), 2, Physics::kAir);
    // Gives exactly the same cell as CanopyBottom, so the trunk continues the pine downwards
    // without a visible seam in the roles.
    t.Define(R::Trunk, N(kPineMid), 2, Physics::kAir);
    t.Define(R::Bush, N(kBush), 2, Physics::kAir);
    t.Define(R::GroundDeco, N(kSignPost), 3, Physics::kAir);
    t.Define(R::Crate, N(kCrate), 3, Physics::kBreakable);
    t.Define(R::Band, N(kFence), 3, Physics::kAir);
    t.Define(R::DoorTop, F(kDoorTop), 3, Physics::kDoor);
    t.Define(R::DoorBottom, F(kDoorBottom), 3, Physics::kDoor);
    t.AddSpare(N(kPeak));
    t.AddSpare(N(kIce));
    return t;
}

// Draws only on the nature bank apart from the doors. It defines no cloud roles, so clouds placed
// by role come out as empty background.
Theme Swamp() {
    Theme t("Swamp", Style::Outdoor);
    t.SetBackgroundColour(0x0C);
    t.SetBackground(0, 0x08, 0x17, 0x28);
    t.SetBackground(1, 0x07, 0x17, 0x27);
    t.SetBackground(2, 0x09, 0x19, 0x2A);
    t.SetBackground(3, 0x0A, 0x1B, 0x2B);
    StandardSprites(t, 0x19, 0x04);
    t.Define(R::Background, N(kEmpty), 0, Physics::kAir);
    t.Define(R::Fill, N(kMud), 0, Physics::kSolid);
    t.Define(R::FillAlt, N(kDirtRoots), 0, Physics::kSolid);
    t.Define(R::Top, N(kMudTop), 0, Physics::kSolid);
    // The vine is both the ladder and WallDecoA, with equal palette and physics, so the two roles
    // produce the same cell.
    t.Define(R::Ladder, N(kVine), 2, Physics::kLadder);
    t.Define(R::Platform, N(kBranch), 1, Physics::kPlatform);
    t.Define(R::LiquidTop, Animated(N(kWaterTop)), 3, Physics::kWater);
    t.Define(R::Liquid, Animated(N(kWater)), 3, Physics::kWater);
    t.Define(R::Trunk, N(kTrunk), 1, Physics::kAir);
    t.Define(R::CanopyLeft, N(kCanopyEdge), 2, Physics::kAir);
    t.Define(R::CanopyTop, N(kCanopyTop), 2, Physics::kAir);
    t.Define(R::CanopyRight, Mirror(N(kCanopyEdge)), 2, Physics::kAir);
    t.Define(R::CanopyBottom, N(kCanopyBottom), 2, Physics::kAir);
    t.Define(R::Bush, N(kReeds), 2, Physics::kAir);
    t.Define(R::GroundDeco, N(kStump), 1, Physics::kAir);
    t.Define(R::WallDecoA, N(kVine), 2, Physics::kLadder);
    t.Define(R::Crate, N(kCrate), 1, Physics::kBreakable);
    t.Define(R::DoorTop, F(kDoorTop), 1, Physics::kDoor);
    t.Define(R::DoorBottom, F(kDoorBottom), 1, Physics::kDoor);
    t.AddSpare(N(kDirt));
    return t;
}

// An indoor theme without liquid, hazard or platform roles; Cell answers those with the back wall,
// which is air.
Theme Camp() {
    Theme t("Camp", Style::Chamber);
    t.SetBackgroundColour(0x0F);
    t.SetBackground(0, 0x07, 0x17, 0x27);
    t.SetBackground(1, 0x08, 0x18, 0x38);
    t.SetBackground(2, 0x0C, 0x1C, 0x2B);
    t.SetBackground(3, 0x06, 0x16, 0x27);
    StandardSprites(t, 0x1A, 0x00);
    // Background and Fill share palette 0, so the brick and stone drawings alone tell passable
    // wall from solid wall.
    t.Define(R::Background, F(kBackBrick), 0, Physics::kAir);
    t.Define(R::Fill, F(kStoneBlock), 0, Physics::kSolid);
    t.Define(R::FillAlt, F(kBrick), 3, Physics::kSolid);
    t.Define(R::Top, F(kTileFloor), 1, Physics::kSolid);
    t.Define(R::Ladder, F(kLadderWall), 0, Physics::kLadder);
    t.Define(R::WallDecoA, F(kTorch), 3, Physics::kAir);
    t.Define(R::WallDecoB, F(kBanner), 3, Physics::kAir);
    t.Define(R::WallDecoC, I(kTerminal), 2, Physics::kAir);
    t.Define(R::GroundDeco, I(kBarrel), 1, Physics::kAir);
    t.Define(R::Crate, N(kCrate), 1, Physics::kBreakable);
    t.Define(R::DoorTop, F(kDoorTop), 1, Physics::kDoor);
    t.Define(R::DoorBottom, F(kDoorBottom), 1, Physics::kDoor);
    t.Define(R::Ceiling, F(kStoneTop), 0, Physics::kSolid);
    t.AddSpare(F(kEmblem));
    return t;
}

}  // namespace

// Filling the palettes first gives a known colour to any entry that a builder does not set.
Theme::Theme(std::string name, Style style) : name_(std::move(name)), style_(style) {
    palette_.fill(0x0F);
}

// Defining a role again replaces its earlier entry. Doing so after Finish does not assign a slot,
// so Cell throws if the new drawing has none.
void Theme::Define(Role role, TileSlot slot, uint8_t palette, uint8_t physics) {
    RoleTile& r = roles_[static_cast<size_t>(role)];
    r.defined = true;
    r.slot = slot;
    r.palette = palette;
    r.physics = physics;
}

// Order matters here: spares get their slots in the order they were added, and those that come
// after the 64th slot is taken are dropped.
void Theme::AddSpare(TileSlot slot) {
    spares_.push_back(slot);
}

// Each palette has four entries, and entry 0 of all eight, sprite palettes included, gets the same
// colour: indices 0, 4, 8 and so on up to 28.
void Theme::SetBackgroundColour(uint8_t colour) {
    for (int p = 0; p < 8; ++p) {
        palette_[static_cast<size_t>(4 * p)] = colour;
    }
}

// Leaves entry 0 alone, so it can be called before or after SetBackgroundColour. Values of p from
// 4 to 7 reach the sprite palettes, which is how SetSprite uses it.
void Theme::SetBackground(int p, uint8_t dark, uint8_t middle, uint8_t light) {
    palette_[static_cast<size_t>(4 * p + 1)] = dark;
    palette_[static_cast<size_t>(4 * p + 2)] = middle;
    palette_[static_cast<size_t>(4 * p + 3)] = light;
}

// The sprite palettes follow the four background ones: p = 3 becomes palette 7, entries 29 to 31.
void Theme::SetSprite(int p, uint8_t dark, uint8_t middle, uint8_t light) {
    SetBackground(4 + p, dark, middle, light);
}

// Looks only at the first used_ slots, so stale entries beyond them never match. Finish takes -1
// as leave to add a slot, Cell as an error.
int Theme::SlotOf(const TileSlot& slot) const {
    for (int i = 0; i < used_; ++i) {
        if (slots_[static_cast<size_t>(i)] == slot) {
            return i;
        }
    }
    return -1;
}

// Hands out the 64 slots by priority: defined roles first, then spares, then filler. Resetting
// used_ makes a second call start afresh. Changing which roles or spares a theme has can renumber
// its slots, so cells fetched earlier would no longer fit.
void Theme::Finish() {
    used_ = 0;
    // Does nothing for a slot already in the table or once 64 are taken, so the callers can offer
    // slots without checking.
    auto take = [this](const TileSlot& s) {
        if (used_ < 64 && SlotOf(s) < 0) {
            slots_[static_cast<size_t>(used_++)] = s;
        }
    };
    std::vector<uint8_t> banks;
    for (const RoleTile& r : roles_) {
        if (r.defined) {
            take(r.slot);
            bool known = false;
            // Collects each bank once, in the order the roles first use it, which is also the
            // order in which banks supply filler. Spares come later and add no bank.
            for (uint8_t b : banks) {
                known = known || b == r.slot.bankOffset;
            }
            if (!known) {
                banks.push_back(r.slot.bankOffset);
            }
        }
    }
    for (const TileSlot& s : spares_) {
        take(s);
    }
    // Fill the rest with the other drawings of the theme's banks, then with
    // their shaded variants.
    const int counts[4] = {kNatureCount, kFortressCount, kIndustryCount, kCavernCount};
    // Page 0 is the plain drawings and page 1 the shaded ones, whose group numbers start at
    // kShadedPage. The plain drawings of all banks are offered before any shaded one: with banks 0
    // and 1, the order is plain 0, plain 1, shaded 0, shaded 1.
    for (int page = 0; page < 2 && used_ < 64; ++page) {
        for (uint8_t b : banks) {
            for (int g = 0; g < counts[b] && used_ < 64; ++g) {
                take(TileSlot{b, static_cast<uint8_t>(page * kShadedPage + g), false, false});
            }
        }
    }
    // TileAllocation reads all 64 slots, so a theme whose banks hold too few drawings is rejected
    // here.
    if (used_ < 64) {
        throw std::logic_error("demo layout: theme " + name_ + " cannot fill 64 slots");
    }
}

// Looks the slot up by value on each call, so the role table needs no slot numbers of its own.
MapCell Theme::Cell(Role role) const {
    const RoleTile* r = &roles_[static_cast<size_t>(role)];
    // The fallback takes the background's palette and physics along with its drawing, so every
    // theme has to define Background.
    if (!r->defined) {
        r = &roles_[static_cast<size_t>(Role::Background)];
    }
    const int slot = SlotOf(r->slot);
    if (slot < 0) {
        throw std::logic_error("demo layout: theme " + name_ + " is not finished");
    }
    // Each slot covers four tile numbers: slot 5 starts at tile 20, and slot 63 at 252, which
    // still fits a byte.
    return MapCell{static_cast<uint8_t>(4 * slot), r->palette, r->physics};
}

// The record holds 64 group bytes, one per slot, followed by 32 bytes with a 4-bit selector for
// each slot.
std::vector<uint8_t> Theme::TileAllocation() const {
    std::vector<uint8_t> record(96, 0);
    for (int s = 0; s < 64; ++s) {
        const TileSlot& slot = slots_[static_cast<size_t>(s)];
        record[static_cast<size_t>(s)] = slot.group;
        // Bits 0 and 1 hold the bank, bit 2 the mirror flag and bit 3 the spare flag. A mirrored
        // drawing from bank 2 gives 6, an animated one from bank 0 gives 8.
        const uint8_t selector = static_cast<uint8_t>((slot.bankOffset & 3) |
                                                      (slot.mirror ? 4 : 0) | (slot.spare ? 8 : 0));
        // Two slots share a byte, the even one in the high half. Slot 5 goes to the low half of
        // byte 64 + 2 = 66, and the mask keeps what slot 4 wrote in the high half.
        uint8_t& byte = record[static_cast<size_t>(64 + s / 2)];
        byte = (s % 2 == 0) ? static_cast<uint8_t>((byte & 0x0F) | (selector << 4))
                            : static_cast<uint8_t>((byte & 0xF0) | selector);
    }
    return record;
}

Theme MakeTheme(ThemeId id) {
    uint8_t brass[3] = {0x08, 0x18, 0x28};
    uint8_t red[3] = {0x06, 0x16, 0x26};
    uint8_t coils[3] = {0x0C, 0x1C, 0x3C};
    uint8_t teal[3] = {0x0C, 0x1C, 0x2B};
    uint8_t blue[3] = {0x02, 0x12, 0x22};
    uint8_t green[3] = {0x09, 0x19, 0x2A};
    // The lambda lets each case return its theme, changed or not, so that all of them pass through
    // the single Finish call below.
    Theme t = [&]() {
        switch (id) {
            case kJungle:
                return Jungle();
            case kDocks:
                return Docks();
            case kFortress:
                return FortressTheme("Fortress", 0x0F, 0x16);
            case kFactory:
                return IndustryTheme("Factory", brass, teal, 0x16);
            case kCaves:
                return CavernTheme("Caves", false);
            case kSnowfield:
                return Snowfield();
            case kSwamp:
                return Swamp();
            case kRefinery:
                return IndustryTheme("Refinery", red, blue, 0x12);
            case kVolcano:
                return CavernTheme("Volcano", true);
            // Palette 1 takes over the colours that palette 0 has in the plain fortress theme,
            // while the stone in palette 0 gets a darker set.
            case kCitadel: {
                Theme c = FortressTheme("Citadel", 0x0F, 0x12);
                c.SetBackground(0, 0x0F, 0x2D, 0x00);
                c.SetBackground(1, 0x2D, 0x00, 0x10);
                c.SetBackground(2, 0x03, 0x13, 0x23);
                return c;
            }
            case kReactor: {
                // Nearly all the structure uses palette 0, so replacing it recolours walls,
                // floors, ladders and catwalks at once.
                Theme r = IndustryTheme("Reactor", coils, green, 0x14);
                r.SetBackground(0, 0x01, 0x11, 0x21);
                return r;
            }
            case kHeadquarters: {
                Theme h = FortressTheme("Headquarters", 0x0F, 0x16);
                h.SetBackground(2, 0x2D, 0x00, 0x10);
                h.SetBackground(0, 0x0C, 0x1C, 0x2C);
                return h;
            }
            case kCamp:
                return Camp();
            case kStronghold:
            // An id that matches no case also gets this theme instead of an error.
            default: {
                Theme s = FortressTheme("Stronghold", 0x0F, 0x04);
                s.SetBackground(2, 0x06, 0x16, 0x26);
                s.SetBackground(1, 0x01, 0x11, 0x21);
                return s;
            }
        }
    }();
    // Comes last, when the roles and spares are complete; the theme returned is ready for Cell and
    // TileAllocation.
    t.Finish();
    return t;
}

}  // namespace fenmap::demo
