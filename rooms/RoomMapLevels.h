#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PixelSurface.h"
#include "core/Resampler.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/ExpandedScreen.h"
#include "rooms/RoomMapView.h"
#include "rooms/RoomMapZoom.h"

namespace fenmap {

// A Room's whole map as RoomPicture::DrawArea draws it, kept for the Room
// Map window at 1:1 and at the halving levels 1:2 to 1:16, and brought up to
// date with the view it is drawn from by drawing again only what changed.
//
// Every cell of the layout that holds the same list index shows the same
// picture, so the map is kept as one 256 x 240 picture per list index (its
// screen) and the levels are made of copies of those. A screen is drawn at
// 1:1 once, its smaller levels are averaged from it when first needed (each
// pixel the rounded average of four of the level above), and a level of the
// whole map is put together cell by cell where it is looked at.
class RoomMapLevels {
  public:
    using Area = Resampler::Area;
    static constexpr int32_t kLevels = RoomMapZoom::kLevels;
    static constexpr int32_t kScreenWidth = 256;
    static constexpr int32_t kScreenHeight = 240;
    static constexpr int32_t kTileSize = 16;

    RoomMapLevels() = default;
    virtual ~RoomMapLevels() = default;
    RoomMapLevels(const RoomMapLevels&) = delete;
    RoomMapLevels& operator=(const RoomMapLevels&) = delete;

    // Forgets every picture: the next Update draws the map anew.
    void Clear();
    // Brings the pictures up to date with view, drawn with game's graphics.
    // Only tiles whose drawing may have changed are drawn again: the tiles
    // of a screen whose values changed, every cell that names another list
    // index, a cell naming no screen (drawn from the image) whose screen
    // changed in the image, and everything after a change of the graphics
    // or of the map's size. Appends the map areas drawn again to changed;
    // returns true when the whole map is new (changed then holds the whole
    // map, or nothing for an empty one).
    bool Update(const GameData& game, const RoomMapView& view, std::vector<Area>& changed);

    // No map to show: the view was not valid or has no cells.
    bool Empty() const { return rows_ == 0 || columns_ == 0; }
    int32_t Width() const { return static_cast<int32_t>(columns_) * kScreenWidth; }
    int32_t Height() const { return static_cast<int32_t>(rows_) * kScreenHeight; }
    uint32_t Rows() const { return rows_; }
    uint32_t Columns() const { return columns_; }
    // The list index cell (row, column) names.
    uint8_t Cell(uint32_t row, uint32_t column) const { return layout_[row * columns_ + column]; }

    // The first 1:1 pixel of tile (tileRow, tileColumn) of the screen list
    // index k shows (k named by a cell); its rows lie kScreenWidth apart.
    const uint32_t* TilePixels(uint8_t k, uint32_t tileRow, uint32_t tileColumn) const;
    // The whole map at level (1 / 2^level of the map each way), put together
    // at least over mapArea (in map pixels); the other cells may hold
    // anything.
    const PixelSurface& Level(int32_t level, const Area& mapArea);

  private:
    // The picture of one list index.
    struct Slot {
        bool drawn = false;
        // The values drawn, for an index of the list; for one beyond it, what
        // its picture is drawn from in the image.
        ExpandedScreen screen;
        std::string imageKey;
        std::array<SurfaceBuffer, kLevels> levels;
        std::array<bool, kLevels> levelMade{};
    };

    void Reset(const RoomMapView& view);
    void DrawSlot(const GameData& game, const RoomMapView& view, uint8_t k);
    // Tile (tileRow, tileColumn) of slot k drawn again at 1:1 and at the
    // levels made, and copied to the cells put together.
    void RedrawTile(const GameData& game, const RoomMapView& view, uint8_t k, uint32_t tileRow,
                    uint32_t tileColumn, std::vector<Area>& changed);
    // Makes slot k's levels up to level, each averaged from the one above.
    void MakeSlotLevel(Slot& slot, int32_t level);
    void ComposeCell(int32_t level, uint32_t row, uint32_t column);
    // Where in the map cell index i lies.
    int32_t CellX(uint32_t i) const { return static_cast<int32_t>(i % columns_) * kScreenWidth; }
    int32_t CellY(uint32_t i) const { return static_cast<int32_t>(i / columns_) * kScreenHeight; }
    // The key of a picture of list index k beyond the list, drawn from the
    // image.
    static std::string ImageKey(const GameData& game, uint8_t k);

    uint32_t rows_ = 0;
    uint32_t columns_ = 0;
    std::vector<uint8_t> layout_;
    // The graphics every tile is drawn with (colours, patterns, tint).
    std::string graphicsKey_;
    std::array<Slot, 256> slots_;
    // The cells that name each list index.
    std::array<std::vector<uint32_t>, 256> cellsOf_;
    std::array<SurfaceBuffer, kLevels> levels_;
    std::array<std::vector<uint8_t>, kLevels> composed_;
};

}  // namespace fenmap
