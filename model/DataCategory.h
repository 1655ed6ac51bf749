#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/GameData.h"
#include "model/PointerArrayHandler.h"

namespace fenmap {

// One of the five kinds of per-Room record that the data management
// operations work on: which handler holds it, how long a Room's record is, the
// record a Room gets when it is given a fresh one, and which extra steps the
// kind needs after its records change.
class DataCategory {
  public:
    enum class Kind : uint8_t { MapAllocation, MapLayout, Tile32, TileAllocation, Palette };
    static constexpr uint32_t kCount = 5;

    constexpr explicit DataCategory(Kind kind) : kind_(kind) {}

    // The five categories in the order the Data management page shows them.
    static constexpr std::array<DataCategory, kCount> All() {
        return {DataCategory(Kind::MapAllocation), DataCategory(Kind::MapLayout),
                DataCategory(Kind::Tile32), DataCategory(Kind::TileAllocation),
                DataCategory(Kind::Palette)};
    }

    constexpr Kind GetKind() const { return kind_; }
    // The category's name in messages, as its group on the page is captioned:
    // "Map allocation", "Map layout", "32x32 Tile data", "Tile Allocation",
    // "Palette".
    const char* Name() const;

    PointerArrayHandler& Handler(GameData& game) const;
    const PointerArrayHandler& Handler(const GameData& game) const;

    // Length of entry's record: Map allocation 2 x n + 2 for n screen
    // addresses before the 0xFFFF end mark, Map layout width x height from
    // bytes 2 and 3 of the table entry, Tile32 1024, Tile Allocation 96,
    // Palette 32.
    uint32_t RecordLength(const GameData& game, uint32_t entry) const;

    // The bytes of a fresh record: a Map Allocation list of screen 0 alone, a
    // 3 x 1 layout of zeros, a zeroed Tile32 set or tile allocation, or the
    // default palette.
    std::vector<uint8_t> InitialRecord(const GameData& game) const;

    // Map layout: the table entry keeps the record's width and height in its
    // bytes 2 and 3, which the operations set or copy as well.
    constexpr bool KeepsSizeInTable() const { return kind_ == Kind::MapLayout; }
    // Tile Allocation: the record feeds the pattern memory, which is reloaded
    // after a change.
    constexpr bool FeedsPatternMemory() const { return kind_ == Kind::TileAllocation; }

    // Table entry bytes holding a Map layout's width and height.
    static constexpr uint32_t kWidthByte = 2;
    static constexpr uint32_t kHeightByte = 3;

  private:
    Kind kind_;
};

}  // namespace fenmap
