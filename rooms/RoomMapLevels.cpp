/*
 * Keeps a drawn map at several halved sizes and repaints as little as it can when the map changes.
 * Update compares the new view with the layout and slot values of the last one, redraws what
 * differs and marks the affected cells of the composed levels as stale. Level later fills in the
 * stale cells of the area asked for, from slot pictures that are themselves built from cached
 * tiles on demand. Update must therefore run before Level or Tile, and the cell lists, slots and
 * composed flags have to change together.
 */
#include "rooms/RoomMapLevels.h"

#include <algorithm>
#include <cstring>

#include "core/SurfaceTools.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapDrawingState.h"
#include "rooms/RoomPicture.h"
#include "rooms/ScreenPictureCache.h"

namespace fenmap {

namespace {

// The rounded average of four pixels, channel by channel: red and blue are
// added side by side in one word (ten bits each are enough), green in
// another.
inline uint32_t Average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The constants add 2 to each channel's sum, so the division by 4 rounds to nearest: 255, 255,
    // 255 and 254 give 1019 + 2 = 1021, then 255. Blue's sum stays at or below 1022 and cannot
    // carry into red at bit 16. The masks after the shift remove the fraction bits that slide down
    // from the channel above, and the top byte comes out 0.
    const uint32_t redBlue =
        (a & 0xFF00FF) + (b & 0xFF00FF) + (c & 0xFF00FF) + (d & 0xFF00FF) + 0x020002;
    const uint32_t green = (a & 0xFF00) + (b & 0xFF00) + (c & 0xFF00) + (d & 0xFF00) + 0x200;
    return ((redBlue >> 2) & 0xFF00FF) | ((green >> 2) & 0xFF00);
}

// The part of half from (x, y) on, width x height of its pixels, averaged
// from the pixels of whole (twice its size) they cover.
void Halve(const PixelSurface& whole, PixelSurface& half, int32_t x, int32_t y, int32_t width,
           int32_t height) {
    // The position and size count pixels of half. Row 3, column 5 reads rows 6 and 7, columns 10
    // and 11 of whole. Rows are taken to follow each other without padding.
    for (int32_t row = y; row < y + height; ++row) {
        const uint32_t* top = whole.pixels + static_cast<size_t>(2 * row) * whole.width;
        const uint32_t* bottom = top + whole.width;
        uint32_t* out = half.pixels + static_cast<size_t>(row) * half.width;
        for (int32_t column = x; column < x + width; ++column) {
            out[column] = Average4(top[2 * column], top[2 * column + 1], bottom[2 * column],
                                   bottom[2 * column + 1]);
        }
    }
}

// Copies width x height pixels from (fromX, fromY) of from to (toX, toY) of to.
void CopyBlock(const PixelSurface& from, int32_t fromX, int32_t fromY, PixelSurface& to,
               int32_t toX, int32_t toY, int32_t width, int32_t height) {
    // Nothing is clipped here, so the caller must keep the block inside both surfaces. The two
    // must not share the copied memory, as memcpy does not allow overlap.
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(to.pixels + static_cast<size_t>(toY + row) * to.width + toX,
                    from.pixels + static_cast<size_t>(fromY + row) * from.width + fromX,
                    sizeof(uint32_t) * static_cast<size_t>(width));
    }
}

}  // namespace

RoomMapLevels::RoomMapLevels() {
    // One cell naming list position 0, one screen: its tile (0, 0) is the
    // value to draw.
    probe_.valid = true;
    probe_.rows = 1;
    probe_.columns = 1;
    probe_.layout = {0};
    probe_.AppendScreen(0, 0);
}

RoomMapLevels::~RoomMapLevels() = default;

void RoomMapLevels::Clear() {
    rows_ = 0;
    columns_ = 0;
    layout_.clear();
    graphicsKey_.clear();
    tiles_.clear();
    // Clearing the flag is enough to make a slot's picture stale; its buffers are left in place.
    for (Slot& slot : slots_) {
        slot.drawn = false;
    }
    for (auto& cells : cellsOf_) {
        cells.clear();
    }
    for (int32_t level = 0; level < kLevels; ++level) {
        levels_[level] = SurfaceBuffer();
        composed_[level].clear();
    }
}

// Identifies the screen that position k of the list in the image leads to. It is used for indexes
// beyond the view's screens, where Update compares it with the stored key to see whether the
// picture is out of date.
std::string RoomMapLevels::ImageKey(const GameData& game, uint8_t k) {
    return ScreenPictureCache::ScreenKey(game, MapAllocationList(game).Entry(k));
}

// The tile cache is left alone, so a map that only changes its size can reuse the tiles already
// drawn. The slots have to be drawn again afterwards.
void RoomMapLevels::Reset(const RoomMapView& view) {
    rows_ = view.rows;
    columns_ = view.columns;
    layout_ = view.layout;
    for (Slot& slot : slots_) {
        slot.drawn = false;
    }
    for (auto& cells : cellsOf_) {
        cells.clear();
    }
    // Cells are added in rising order, and Update relies on that order when it inserts a cell by
    // binary search.
    for (uint32_t i = 0; i < layout_.size(); ++i) {
        cellsOf_[layout_[i]].push_back(i);
    }
    for (int32_t level = 0; level < kLevels; ++level) {
        levels_[level] = SurfaceBuffer();
        composed_[level].clear();
    }
}

const RoomMapLevels::TileLevels& RoomMapLevels::TileOf(const GameData& game, const TSA& value) {
    // A new key creates an empty pointer, which is filled below. The pixels live behind that
    // pointer, so references handed out earlier stay good while the cache grows, until it is
    // cleared.
    std::unique_ptr<TileLevels>& entry = tiles_[TileKey(value)];
    if (entry) {
        return *entry;
    }
    entry = std::make_unique<TileLevels>();
    // Drawn as any tile of a screen of the list with this value is drawn.
    probe_.Screen(0).Set(0, 0, value);
    PixelSurface whole{kTileSize, kTileSize, entry->pixels.data()};
    RoomPicture::DrawArea(game, probe_, whole, 0, 0);
    // Each level is halved from the one before it in the same array: level 1 reads 16 x 16 pixels
    // at 0 and writes 8 x 8 at 256. Four halvings end at one pixel, so no average ever mixes two
    // neighbouring tiles.
    for (int32_t level = 1; level < kLevels; ++level) {
        const int32_t size = kTileSize >> level;
        const PixelSurface above{2 * size, 2 * size,
                                 entry->pixels.data() + TileLevels::kStart[level - 1]};
        PixelSurface half{size, size, entry->pixels.data() + TileLevels::kStart[level]};
        Halve(above, half, 0, 0, size, size);
    }
    return *entry;
}

bool RoomMapLevels::Update(const GameData& game, const RoomMapView& view,
                           std::vector<Area>& changed) {
    if (!view.valid || view.rows == 0 || view.columns == 0) {
        // Losing a map that was shown counts as a whole change; going from empty to empty does
        // not.
        const bool wasShown = !Empty();
        Clear();
        return wasShown;
    }
    std::string graphics = MapDrawingState{}.Key(game);
    if (view.rows != rows_ || view.columns != columns_ || graphics != graphicsKey_) {
        if (graphics != graphicsKey_) {
            tiles_.clear();
            graphicsKey_ = std::move(graphics);
        }
        // This has to come before the slots are drawn, because DrawSlot looks up the cells of its
        // index and their positions.
        Reset(view);
        for (uint32_t k = 0; k < cellsOf_.size(); ++k) {
            if (!cellsOf_[k].empty()) {
                DrawSlot(game, view, static_cast<uint8_t>(k));
            }
        }
        changed.push_back({0, 0, Width(), Height()});
        return true;
    }

    // Cells that name another list index now show another picture.
    for (uint32_t i = 0; i < layout_.size(); ++i) {
        const uint8_t now = view.layout[i];
        if (now == layout_[i]) {
            continue;
        }
        // The cell moves from the list of its old index to that of the new one, kept sorted:
        // adding 3 to 0, 2, 5 gives 0, 2, 3, 5.
        auto& before = cellsOf_[layout_[i]];
        before.erase(std::find(before.begin(), before.end(), i));
        auto& after = cellsOf_[now];
        after.insert(std::lower_bound(after.begin(), after.end(), i), i);
        layout_[i] = now;
        for (auto& composed : composed_) {
            if (!composed.empty()) {
                composed[i] = 0;
            }
        }
        changed.push_back({CellX(i), CellY(i), CellX(i) + kScreenWidth, CellY(i) + kScreenHeight});
    }

    // Runs after the layout pass, so the cell lists are current. An index no cell names is skipped
    // and keeps its old values; once named again, it is compared with the view here and catches
    // up.
    for (uint32_t index = 0; index < cellsOf_.size(); ++index) {
        if (cellsOf_[index].empty()) {
            continue;
        }
        const auto k = static_cast<uint8_t>(index);
        Slot& slot = slots_[k];
        const bool inList = k < view.ScreenCount();
        if (slot.drawn && inList && slot.inList) {
            const ExpandedScreen& now = view.Screen(k);
            if (now == slot.screen) {
                continue;
            }
            for (uint32_t tileRow = 0; tileRow < ExpandedScreen::kRows; ++tileRow) {
                for (uint32_t tileColumn = 0; tileColumn < ExpandedScreen::kColumns; ++tileColumn) {
                    const TSA value = now.At(tileRow, tileColumn);
                    const TSA shown = slot.screen.At(tileRow, tileColumn);
                    // Physics is not part of TileKey, so a change of physics alone copies the same
                    // pixels again. It still has to pass through RedrawTile, which stores the new
                    // value; otherwise the stored value would stay outdated.
                    if (value.tile != shown.tile || value.palette != shown.palette ||
                        value.physics != shown.physics) {
                        RedrawTile(game, k, tileRow, tileColumn, value, changed);
                    }
                }
            }
            continue;
        }
        if (slot.drawn && !inList && !slot.inList && slot.imageKey == ImageKey(game, k)) {
            continue;
        }
        const bool wasDrawn = slot.drawn;
        DrawSlot(game, view, k);
        // A slot drawn for the first time needs no areas here: its cells have just switched to
        // this index, and the layout pass has already reported them.
        if (wasDrawn) {
            for (uint32_t i : cellsOf_[k]) {
                changed.push_back(
                    {CellX(i), CellY(i), CellX(i) + kScreenWidth, CellY(i) + kScreenHeight});
            }
        }
    }
    return false;
}

// At least one cell must name k, since a picture from the image is drawn at the place of its first
// cell. Both callers check this. The slot's former levels all become invalid.
void RoomMapLevels::DrawSlot(const GameData& game, const RoomMapView& view, uint8_t k) {
    Slot& slot = slots_[k];
    slot.drawn = true;
    slot.levelMade.fill(false);
    slot.inList = k < view.ScreenCount();
    if (slot.inList) {
        slot.screen = view.Screen(k);
        slot.imageKey.clear();
        // Every value it shows drawn now, so that its levels can be put
        // together whenever they are needed.
        for (uint32_t tileRow = 0; tileRow < ExpandedScreen::kRows; ++tileRow) {
            for (uint32_t tileColumn = 0; tileColumn < ExpandedScreen::kColumns; ++tileColumn) {
                TileOf(game, slot.screen.At(tileRow, tileColumn));
            }
        }
    } else {
        slot.screen = ExpandedScreen{};
        slot.imageKey = ImageKey(game, k);
        const uint32_t cell = cellsOf_[k].front();
        CommonTools::EnsureSurfaceBuffer(slot.levels[0], kScreenHeight, kScreenWidth);
        RoomPicture::DrawArea(game, view, slot.levels[0].surface, CellX(cell), CellY(cell));
        // The 1:1 picture is made at once because the smaller levels are halved from it and Tile
        // points into it.
        slot.levelMade[0] = true;
    }
    for (auto& composed : composed_) {
        if (composed.empty()) {
            continue;
        }
        for (uint32_t i : cellsOf_[k]) {
            composed[i] = 0;
        }
    }
}

void RoomMapLevels::RedrawTile(const GameData& game, uint8_t k, uint32_t tileRow,
                               uint32_t tileColumn, const TSA& value, std::vector<Area>& changed) {
    Slot& slot = slots_[k];
    const TileLevels& tile = TileOf(game, value);
    slot.screen.Set(tileRow, tileColumn, value);
    const auto x = static_cast<int32_t>(tileColumn) * kTileSize;
    const auto y = static_cast<int32_t>(tileRow) * kTileSize;
    for (int32_t level = 0; level < kLevels; ++level) {
        // A level not made yet needs no patch: it will be built from the slot's values, which
        // already hold the new one.
        if (!slot.levelMade[level]) {
            continue;
        }
        const int32_t size = kTileSize >> level;
        const PixelSurface piece{size, size, const_cast<uint32_t*>(tile.At(level))};
        // Tile row 2, column 3 starts at (48, 32); at level 2 its 4 x 4 piece goes to (12, 8).
        CopyBlock(piece, 0, 0, slot.levels[level].surface, x >> level, y >> level, size, size);
        if (composed_[level].empty()) {
            continue;
        }
        for (uint32_t i : cellsOf_[k]) {
            // Cells still marked 0 are left out, as ComposeCell will copy their whole screen
            // later.
            if (composed_[level][i] != 0) {
                CopyBlock(piece, 0, 0, levels_[level].surface, (CellX(i) + x) >> level,
                          (CellY(i) + y) >> level, size, size);
            }
        }
    }
    for (uint32_t i : cellsOf_[k]) {
        changed.push_back(
            {CellX(i) + x, CellY(i) + y, CellX(i) + x + kTileSize, CellY(i) + y + kTileSize});
    }
}

void RoomMapLevels::MakeSlotLevel(Slot& slot, int32_t level) {
    // Goes upwards from level 0 because a picture drawn from the image needs the level before it.
    // Such a slot has level 0 from DrawSlot, so the halving below never asks for level -1.
    for (int32_t l = 0; l <= level; ++l) {
        if (slot.levelMade[l]) {
            continue;
        }
        const int32_t width = kScreenWidth >> l;
        const int32_t height = kScreenHeight >> l;
        CommonTools::EnsureSurfaceBuffer(slot.levels[l], height, width);
        if (slot.inList) {
            // Put together from its tiles.
            const int32_t size = kTileSize >> l;
            for (uint32_t tileRow = 0; tileRow < ExpandedScreen::kRows; ++tileRow) {
                for (uint32_t tileColumn = 0; tileColumn < ExpandedScreen::kColumns; ++tileColumn) {
                    // DrawSlot and RedrawTile put every value of the slot into the cache
                    // beforehand, as there is no game data here to draw a missing tile with.
                    const auto found = tiles_.find(TileKey(slot.screen.At(tileRow, tileColumn)));
                    if (found == tiles_.end()) {
                        continue;
                    }
                    const PixelSurface piece{size, size,
                                             const_cast<uint32_t*>(found->second->At(l))};
                    CopyBlock(piece, 0, 0, slot.levels[l].surface,
                              static_cast<int32_t>(tileColumn) * size,
                              static_cast<int32_t>(tileRow) * size, size, size);
                }
            }
        } else {
            Halve(slot.levels[l - 1].surface, slot.levels[l].surface, 0, 0, width, height);
        }
        slot.levelMade[l] = true;
    }
}

void RoomMapLevels::ComposeCell(int32_t level, uint32_t row, uint32_t column) {
    const uint32_t i = row * columns_ + column;
    Slot& slot = slots_[layout_[i]];
    MakeSlotLevel(slot, level);
    // Both 256 and 240 divide by 16, so the shifts are exact at every level. In a map of 4
    // columns, cell 5 starts at (256, 240), which is (32, 30) at level 3.
    CopyBlock(slot.levels[level].surface, 0, 0, levels_[level].surface, CellX(i) >> level,
              CellY(i) >> level, kScreenWidth >> level, kScreenHeight >> level);
    composed_[level][i] = 1;
}

RoomMapLevels::TilePixels RoomMapLevels::Tile(uint8_t k, uint32_t tileRow,
                                              uint32_t tileColumn) const {
    // The stride depends on the source: a cached tile has rows 16 pixels apart, a picture from the
    // image 256. The pointer belongs to this object and should not be kept across an Update or
    // Clear.
    const Slot& slot = slots_[k];
    if (slot.inList) {
        const auto found = tiles_.find(TileKey(slot.screen.At(tileRow, tileColumn)));
        return found == tiles_.end() ? TilePixels{} : TilePixels{found->second->At(0), kTileSize};
    }
    return {
        slot.levels[0].surface.pixels + tileRow * kTileSize * kScreenWidth + tileColumn * kTileSize,
        kScreenWidth};
}

const PixelSurface& RoomMapLevels::Level(int32_t level, const Area& mapArea) {
    level = std::clamp(level, 0, kLevels - 1);
    if (Empty()) {
        return levels_[level].surface;
    }
    // A level takes no memory until it is first asked for; all its cells then start as not
    // composed.
    if (composed_[level].empty()) {
        CommonTools::EnsureSurfaceBuffer(levels_[level], Height() >> level, Width() >> level);
        composed_[level].assign(layout_.size(), 0);
    }
    const auto columns = static_cast<int32_t>(columns_);
    const auto rows = static_cast<int32_t>(rows_);
    // The start is rounded down and the end up, so cells partly covered are included: from 300 to
    // 600 across gives columns 1 and 2. Clamping keeps areas that reach outside the map within its
    // cells.
    const int32_t firstColumn = std::clamp(mapArea.left / kScreenWidth, 0, columns);
    const int32_t endColumn =
        std::clamp((mapArea.right + kScreenWidth - 1) / kScreenWidth, 0, columns);
    const int32_t firstRow = std::clamp(mapArea.top / kScreenHeight, 0, rows);
    const int32_t endRow =
        std::clamp((mapArea.bottom + kScreenHeight - 1) / kScreenHeight, 0, rows);
    for (int32_t row = firstRow; row < endRow; ++row) {
        for (int32_t column = firstColumn; column < endColumn; ++column) {
            if (composed_[level][static_cast<uint32_t>(row) * columns_ + column] == 0) {
                ComposeCell(level, static_cast<uint32_t>(row), static_cast<uint32_t>(column));
            }
        }
    }
    return levels_[level].surface;
}

}  // namespace fenmap
