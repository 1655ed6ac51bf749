/*
 * Keeps one mark per map tile telling whether the edited map differs from the map in the saved
 * bytes. Update first lets FollowFile rebuild the saved side if needed, then either compares the
 * whole map or only the areas just redrawn, and reports the tiles whose mark flipped. The marks
 * are laid out row by row with placeColumns_ per row, so they are valid only together with the
 * stored size.
 */
#include "rooms/RoomMapChanges.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <unordered_map>

#include "rooms/RoomMapConverter.h"
#include "rooms/RoomPicture.h"

namespace fenmap {

namespace {

constexpr uint32_t kTilesAcross = RoomMapLevels::kScreenWidth / RoomMapLevels::kTileSize;
constexpr uint32_t kTilesDown = RoomMapLevels::kScreenHeight / RoomMapLevels::kTileSize;

bool TilesDiffer(const RoomMapLevels::TilePixels& a, const RoomMapLevels::TilePixels& b) {
    // Two missing tiles count as equal, and a missing tile differs from any present one.
    if (a.pixels == nullptr || b.pixels == nullptr) {
        return a.pixels != b.pixels;
    }
    // Rows are compared one at a time because a tile's rows lie stride apart and need not be
    // contiguous.
    for (int32_t row = 0; row < RoomMapLevels::kTileSize; ++row) {
        if (std::memcmp(a.pixels + row * a.stride, b.pixels + row * b.stride,
                        sizeof(uint32_t) * RoomMapLevels::kTileSize) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

RoomMapChanges::RoomMapChanges() = default;
RoomMapChanges::~RoomMapChanges() = default;

// With file_ gone the next Update has to rebuild the saved side, and with the size at 0 it treats
// a non-empty map as resized and reports every place.
void RoomMapChanges::Clear() {
    file_.reset();
    fileView_.Clear();
    fileLevels_.Clear();
    marks_.clear();
    placeRows_ = 0;
    placeColumns_ = 0;
}

uint32_t RoomMapChanges::Count() const {
    return static_cast<uint32_t>(std::count(marks_.begin(), marks_.end(), uint8_t{1}));
}

bool RoomMapChanges::PlaceDiffers(const RoomMapLevels& a, const RoomMapLevels& b, uint32_t placeRow,
                                  uint32_t placeColumn) {
    const uint32_t row = placeRow / kTilesDown;
    const uint32_t column = placeColumn / kTilesAcross;
    // Only b's bounds are tested; the caller must pass a place that lies within a's map.
    if (row >= b.Rows() || column >= b.Columns()) {
        return true;
    }
    const uint32_t tileRow = placeRow % kTilesDown;
    const uint32_t tileColumn = placeColumn % kTilesAcross;
    return TilesDiffer(a.Tile(a.Cell(row, column), tileRow, tileColumn),
                       b.Tile(b.Cell(row, column), tileRow, tileColumn));
}

void RoomMapChanges::Compare(const RoomMapLevels& a, const RoomMapLevels& b,
                             std::vector<uint8_t>& marks) {
    const uint32_t placeRows = a.Rows() * kTilesDown;
    const uint32_t placeColumns = a.Columns() * kTilesAcross;
    // Every place starts as changed, and the loops overwrite only the cells both maps have. Places
    // beyond b's rows or columns therefore stay marked.
    marks.assign(size_t{placeRows} * placeColumns, 1);
    // Cells holding the same pair of list indices compare the same tiles:
    // each pair is compared once.
    std::unordered_map<uint32_t, std::bitset<kTilesDown * kTilesAcross>> pairs;
    for (uint32_t row = 0; row < std::min(a.Rows(), b.Rows()); ++row) {
        for (uint32_t column = 0; column < std::min(a.Columns(), b.Columns()); ++column) {
            const uint8_t ka = a.Cell(row, column);
            const uint8_t kb = b.Cell(row, column);
            // The key holds a's index in the high byte and b's in the low one: 0x12 and 0x34 give
            // 0x1234. The order matters because the same number can stand for different screens in
            // the two maps.
            auto [pair, added] = pairs.try_emplace(uint32_t{ka} << 8 | kb);
            if (added) {
                for (uint32_t tile = 0; tile < kTilesDown * kTilesAcross; ++tile) {
                    pair->second[tile] =
                        TilesDiffer(a.Tile(ka, tile / kTilesAcross, tile % kTilesAcross),
                                    b.Tile(kb, tile / kTilesAcross, tile % kTilesAcross));
                }
            }
            for (uint32_t tile = 0; tile < kTilesDown * kTilesAcross; ++tile) {
                const uint32_t placeRow = row * kTilesDown + tile / kTilesAcross;
                const uint32_t placeColumn = column * kTilesAcross + tile % kTilesAcross;
                marks[placeRow * placeColumns + placeColumn] = pair->second[tile] ? 1 : 0;
            }
        }
    }
}

bool RoomMapChanges::FollowFile(const GameData& game) {
    const std::vector<uint8_t>& saved = game.image.SavedBytes();
    // The cheap tests come first, so the full comparison of the image bytes runs only when the
    // Room and the background pixel still match.
    if (file_ && file_->currentRoom == game.currentRoom &&
        file_->BackgroundPixel == game.BackgroundPixel && file_->image.bytes == saved) {
        return false;
    }
    // The same game definition over the file's bytes, the Room selected there
    // as in the editor (its graphics loaded from those bytes). The map is
    // drawn with the colour tables alone of the resources.
    file_ = std::make_unique<GameData>();
    file_->module = game.module;
    file_->config = game.config;
    file_->resources.colours = game.resources.colours;
    file_->BackgroundPixel = game.BackgroundPixel;
    file_->image.path = game.image.path;
    file_->image.bytes = saved;
    file_->currentRoom = game.currentRoom;
    // Needs the module, the bytes and the Room number set above, since it selects from them.
    file_->SelectRoom();
    RoomMapConverter::BuildRoomMapView(*file_, fileView_, nullptr);
    std::string tooLarge;
    // A map that cannot be drawn is replaced by an empty view; the reason in tooLarge is not
    // passed on.
    if (!RoomPicture::CanDraw(*file_, fileView_, tooLarge)) {
        fileView_.Clear();
    }
    // The redrawn areas are not needed, as returning true makes Update compare the whole map.
    std::vector<Area> ignored;
    fileLevels_.Clear();
    fileLevels_.Update(*file_, fileView_, ignored);
    return true;
}

bool RoomMapChanges::Update(const GameData& game, RoomMapLevels& current, bool currentNew,
                            const std::vector<Area>& changed, std::vector<Area>& flipped) {
    // Called before the test below rather than inside it, so that the saved side is brought up to
    // date even when currentNew is already true.
    const bool fileNew = FollowFile(game);
    const uint32_t placeRows = current.Rows() * kTilesDown;
    const uint32_t placeColumns = current.Columns() * kTilesAcross;
    const bool sized = placeRows != placeRows_ || placeColumns != placeColumns_;
    if (currentNew || fileNew || sized) {
        std::vector<uint8_t> marks;
        Compare(current, fileLevels_, marks);
        for (uint32_t i = 0; i < marks.size(); ++i) {
            // After a size change the old marks have another layout and perhaps another length, so
            // sized must be tested before marks_[i] is read. Every place is then reported.
            if (sized || marks[i] != marks_[i]) {
                // With 32 places per row, i = 70 is column 6 of row 2, so its area starts at x =
                // 96, y = 32 for 16-pixel places.
                const auto x = static_cast<int32_t>(i % placeColumns) * kPlaceSize;
                const auto y = static_cast<int32_t>(i / placeColumns) * kPlaceSize;
                flipped.push_back({x, y, x + kPlaceSize, y + kPlaceSize});
            }
        }
        marks_ = std::move(marks);
        placeRows_ = placeRows;
        placeColumns_ = placeColumns;
        return true;
    }
    for (const Area& area : changed) {
        // Widens the area to whole places: with 16-pixel places, left 20 and right 40 give columns
        // 1 up to but not including 3. Negative edges are raised to 0, and the ends are cut to the
        // map so that marks_ is not read past its end.
        const auto firstRow = static_cast<uint32_t>(std::max(area.top, 0) / kPlaceSize);
        const auto firstColumn = static_cast<uint32_t>(std::max(area.left, 0) / kPlaceSize);
        const uint32_t endRow = std::min<uint32_t>(
            static_cast<uint32_t>(std::max(area.bottom, 0) + kPlaceSize - 1) / kPlaceSize,
            placeRows_);
        const uint32_t endColumn = std::min<uint32_t>(
            static_cast<uint32_t>(std::max(area.right, 0) + kPlaceSize - 1) / kPlaceSize,
            placeColumns_);
        for (uint32_t row = firstRow; row < endRow; ++row) {
            for (uint32_t column = firstColumn; column < endColumn; ++column) {
                const uint8_t mark = PlaceDiffers(current, fileLevels_, row, column) ? 1 : 0;
                uint8_t& shown = marks_[row * placeColumns_ + column];
                // Storing the new mark at once means that a place covered by two overlapping areas
                // is reported only once.
                if (mark != shown) {
                    shown = mark;
                    const auto x = static_cast<int32_t>(column) * kPlaceSize;
                    const auto y = static_cast<int32_t>(row) * kPlaceSize;
                    flipped.push_back({x, y, x + kPlaceSize, y + kPlaceSize});
                }
            }
        }
    }
    return false;
}

}  // namespace fenmap
