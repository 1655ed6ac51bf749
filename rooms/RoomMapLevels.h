#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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
// A tile of a screen of the list is drawn from its tile value and
// sub-palette alone, so each such pair is drawn once (DrawArea on a view of
// that one tile) with its smaller levels, each pixel the rounded average of
// four of the level above. Every cell of the layout that holds the same
// list index shows the same picture, so the map is kept as one 256 x 240
// picture per list index and level (its screen), put together from the
// tiles when first needed, and a level of the whole map is put together cell
// by cell where it is looked at. A cell naming no screen of the list is
// drawn whole from the image.
class RoomMapLevels {
  public:
    using Area = Resampler::Area;
    static constexpr int32_t kLevels = RoomMapZoom::kLevels;
    static constexpr int32_t kScreenWidth = 256;
    static constexpr int32_t kScreenHeight = 240;
    static constexpr int32_t kTileSize = 16;

    // The 1:1 pixels of a tile: its first pixel, and how far its rows lie
    // apart.
    struct TilePixels {
        const uint32_t* pixels = nullptr;
        int32_t stride = 0;
    };

    RoomMapLevels();
    virtual ~RoomMapLevels();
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

    // Tile (tileRow, tileColumn) of the screen that list index k (named by a
    // cell) shows, at 1:1.
    TilePixels Tile(uint8_t k, uint32_t tileRow, uint32_t tileColumn) const;
    // The whole map at level (1 / 2^level of the map each way), put together
    // at least over mapArea (in map pixels); the other cells may hold
    // anything.
    const PixelSurface& Level(int32_t level, const Area& mapArea);

  private:
    // One tile value in one sub-palette at every level: 16 x 16, 8 x 8, ...
    struct TileLevels {
        std::array<uint32_t, 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1> pixels;
        static constexpr std::array<int32_t, kLevels> kStart = {0, 256, 320, 336, 340};
        const uint32_t* At(int32_t level) const { return pixels.data() + kStart[level]; }
    };
    // The picture of one list index.
    struct Slot {
        bool drawn = false;
        // For an index of the list, the values drawn; for one beyond it,
        // what its picture is drawn from in the image.
        bool inList = false;
        ExpandedScreen screen;
        std::string imageKey;
        std::array<SurfaceBuffer, kLevels> levels;
        std::array<bool, kLevels> levelMade{};
    };

    void Reset(const RoomMapView& view);
    // Slot k as view shows it now: an index of the list takes its values
    // (its tiles drawn when new), one beyond is drawn from the image.
    void DrawSlot(const GameData& game, const RoomMapView& view, uint8_t k);
    // Tile (tileRow, tileColumn) of slot k, whose value changed: in the
    // levels of the slot made, and in the cells put together.
    void RedrawTile(const GameData& game, uint8_t k, uint32_t tileRow, uint32_t tileColumn,
                    const TSA& value, std::vector<Area>& changed);
    // The levels of a tile value, drawn when first asked for.
    const TileLevels& TileOf(const GameData& game, const TSA& value);
    // Makes slot k's levels up to level.
    void MakeSlotLevel(Slot& slot, int32_t level);
    void ComposeCell(int32_t level, uint32_t row, uint32_t column);
    int32_t CellX(uint32_t i) const { return static_cast<int32_t>(i % columns_) * kScreenWidth; }
    int32_t CellY(uint32_t i) const { return static_cast<int32_t>(i / columns_) * kScreenHeight; }
    static std::string ImageKey(const GameData& game, uint8_t k);
    // What a tile value is drawn from: its tile and sub-palette.
    static uint32_t TileKey(const TSA& value) {
        return uint32_t{value.tile} | (value.palette & 3u) << 8;
    }

    uint32_t rows_ = 0;
    uint32_t columns_ = 0;
    std::vector<uint8_t> layout_;
    // The graphics every tile is drawn with (colours, patterns, tint).
    std::string graphicsKey_;
    std::unordered_map<uint32_t, std::unique_ptr<TileLevels>> tiles_;
    // A view of one tile, through which a tile value is drawn.
    RoomMapView probe_;
    std::array<Slot, 256> slots_;
    // The cells that name each list index.
    std::array<std::vector<uint32_t>, 256> cellsOf_;
    std::array<SurfaceBuffer, kLevels> levels_;
    std::array<std::vector<uint8_t>, kLevels> composed_;
};

}  // namespace fenmap
