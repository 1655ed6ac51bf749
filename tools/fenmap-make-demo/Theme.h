#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/MapCell.h"

namespace fenmap::demo {

// How a Room of a theme is built (see RoomPainter).
enum class Style : uint8_t { Outdoor, Fortress, Industry, Cavern, Chamber };

// The parts a Room's map is painted with; a theme says which tile, sub-palette
// and physics each part has.
enum class Role : uint8_t {
    Background,
    Fill,
    FillAlt,
    Top,
    TopLeft,
    TopRight,
    Ladder,
    Platform,
    Hazard,
    LiquidTop,
    Liquid,
    Pillar,
    CloudLeft,
    CloudMid,
    CloudRight,
    Trunk,
    CanopyLeft,
    CanopyTop,
    CanopyRight,
    CanopyBottom,
    Bush,
    GroundDeco,
    WallDecoA,
    WallDecoB,
    WallDecoC,
    Ceiling,
    DoorTop,
    DoorBottom,
    Crate,
    Band,
    Count
};

constexpr int kRoleCount = static_cast<int>(Role::Count);

// Physics types of the demo game.
namespace Physics {
constexpr uint8_t kAir = 0;
constexpr uint8_t kSolid = 1;
constexpr uint8_t kLadder = 2;
constexpr uint8_t kWater = 3;
constexpr uint8_t kPlatform = 4;
constexpr uint8_t kBreakable = 5;
constexpr uint8_t kIce = 6;
constexpr uint8_t kDoor = 8;
constexpr uint8_t kHazard = 10;
}  // namespace Physics

// One tile allocation slot: a group of a background bank, mirrored or not,
// and the spare bit.
struct TileSlot {
    uint8_t bankOffset = 0;
    uint8_t group = 0;
    bool mirror = false;
    bool spare = false;

    bool operator==(const TileSlot&) const = default;
};

struct RoleTile {
    bool defined = false;
    TileSlot slot;
    uint8_t palette = 0;
    uint8_t physics = 0;
};

// A look for a set of Rooms: its 64 tile allocation slots, its palette record
// and what each part of the map is drawn with.
class Theme {
  public:
    Theme(std::string name, Style style);

    void Define(Role role, TileSlot slot, uint8_t palette, uint8_t physics);
    // Groups shown in the allocation after the ones the parts use, so that
    // all 64 slots hold something.
    void AddSpare(TileSlot slot);
    // Background sub-palette p (three colours) and sprite sub-palette p.
    void SetBackgroundColour(uint8_t colour);
    void SetBackground(int p, uint8_t dark, uint8_t middle, uint8_t light);
    void SetSprite(int p, uint8_t dark, uint8_t middle, uint8_t light);

    // Assigns the slots: first the parts in role order, then the spares, then
    // further groups of the theme's banks until 64 are taken.
    void Finish();

    const std::string& Name() const { return name_; }
    Style GetStyle() const { return style_; }
    bool Has(Role role) const { return roles_[static_cast<size_t>(role)].defined; }
    // The map cell of a part (the background when the part is not defined).
    MapCell Cell(Role role) const;
    // The 96-byte tile allocation record and the 32-byte palette record.
    std::vector<uint8_t> TileAllocation() const;
    std::vector<uint8_t> PaletteRecord() const { return {palette_.begin(), palette_.end()}; }
    std::array<uint8_t, 32>& Palette() { return palette_; }
    const std::array<TileSlot, 64>& Slots() const { return slots_; }

  private:
    int SlotOf(const TileSlot& slot) const;

    std::string name_;
    Style style_;
    std::array<RoleTile, kRoleCount> roles_{};
    std::vector<TileSlot> spares_;
    std::array<TileSlot, 64> slots_{};
    int used_ = 0;
    std::array<uint8_t, 32> palette_{};
};

// The demo's themes, by number.
enum ThemeId : uint8_t {
    kJungle,
    kDocks,
    kFortress,
    kFactory,
    kCaves,
    kSnowfield,
    kSwamp,
    kRefinery,
    kVolcano,
    kCitadel,
    kReactor,
    kHeadquarters,
    kCamp,
    kStronghold,
    kThemeCount
};

Theme MakeTheme(ThemeId id);

}  // namespace fenmap::demo
