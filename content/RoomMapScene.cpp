/*
 * Keeps the current Room's map picture and its overlays in step with the game, and paints them
 * into parts of the display. Update has to run before anything is drawn or asked: it picks the
 * source view, refreshes levels_, then the changes, labels and marks, and compares each with what
 * it held before to report changed areas. Draw, DrawWhole and SpotText work from what Update left
 * behind. An empty levels_ is the common sign that there is no map, and problem_ then holds the
 * reason. SetOverlays drops the data of overlays switched off and makes the next Update report
 * everything as changed.
 */
#include "content/RoomMapScene.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/CommonTools.h"
#include "core/SurfaceTools.h"
#include "rooms/DisplayPatch.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/RoomPicture.h"

namespace fenmap {

// The scene keeps a reference, so game must outlive it.
RoomMapScene::RoomMapScene(const GameData& game) : game_(game) {}

void RoomMapScene::SetOverlays(uint32_t overlays) {
    overlays_ = overlays & kAllOverlays;
    // The file's map is kept only while it is shown.
    if ((overlays_ & kChanges) == 0) {
        changes_.Clear();
        // Place indices count in rows of changes_.PlaceColumns(), so they mean nothing once the
        // changes are cleared.
        markPlaces_.clear();
    }
    if ((overlays_ & kScreenGrid) == 0) {
        labels_.clear();
    }
    if ((overlays_ & (kDoors | kUnits)) == 0) {
        // Dropped when both are off. If one of the two stays on, the next Update makes the set
        // anew without the other.
        marks_ = RoomMapMarks();
    }
    // Makes the next Update return true even if the game has not changed.
    fresh_ = true;
}

// Turns map areas into display areas. At 50 % the map columns 16 to 32 become 8 to 16 and, with
// the reach, 7 to 17; an area at the map's edge may thus begin at -1.
void RoomMapScene::AddDisplayAreas(const RoomMapZoom& zoom, const std::vector<Area>& mapAreas,
                                   std::vector<Area>& changed) {
    // Below 100 % a display pixel averages level pixels that may reach one
    // past either side of its own span.
    const int32_t reach = zoom.Averages() ? 1 : 0;
    for (const Area& area : mapAreas) {
        changed.push_back({zoom.ToDisplay(area.left) - reach, zoom.ToDisplay(area.top) - reach,
                           zoom.ToDisplay(area.right) + reach,
                           zoom.ToDisplay(area.bottom) + reach});
    }
}

bool RoomMapScene::Update(const RoomMapView* paint, const RoomMapZoom& zoom,
                          std::vector<Area>& changed) {
    // Starts out true on the first call, after SetOverlays and when the Room changed. Later steps
    // can turn it true but not back to false.
    bool all = fresh_ || game_.currentRoom != room_;
    fresh_ = false;
    room_ = game_.currentRoom;
    // Paint that is not valid is treated as if none were given, and the view is then built from
    // the game.
    fromPaint_ = paint != nullptr && paint->valid;
    if (!fromPaint_) {
        RoomMapConverter::BuildRoomMapView(game_, ownView_, nullptr);
    }
    const RoomMapView& view = fromPaint_ ? *paint : ownView_;
    addresses_.clear();
    // SpotText looks addresses up by a cell's 8-bit list index, so entries from 256 on could not
    // be reached. Copying them here spares it the view, which may be the caller's.
    for (uint32_t k = 0; k < std::min<uint32_t>(view.ScreenCount(), 256); ++k) {
        addresses_.push_back(view.ScreenAddress(k));
    }
    problem_.clear();
    if (!RoomPicture::CanDraw(game_, view, problem_)) {
        // Must be read before levels_ is cleared, since HasMap looks at levels_. A map that has
        // just vanished needs a full redraw; a display that was already without one does not.
        const bool shown = HasMap();
        levels_.Clear();
        changes_.Clear();
        marks_ = RoomMapMarks();
        labels_.clear();
        markPlaces_.clear();
        return all || shown;
    }

    mapChanges_.clear();
    // Called on a line of its own so that it runs even when all is already true; behind an || it
    // would be skipped and the picture would go stale.
    const bool mapNew = levels_.Update(game_, view, mapChanges_);
    all = all || mapNew;
    flipped_.clear();
    if ((overlays_ & kChanges) != 0) {
        // The call stands left of the || for the same reason. It needs levels_ and mapChanges_ as
        // just updated, so it has to follow levels_.Update.
        all = changes_.Update(game_, levels_, mapNew, mapChanges_, flipped_) || all;
    }
    if ((overlays_ & kScreenGrid) != 0) {
        std::vector<RoomMapGrid::Label> labels = RoomMapGrid::Labels(view);
        // When all is set the whole display is redrawn and no label areas are needed. Otherwise
        // label i belongs to cell (i / columns, i % columns): with 4 columns, label 6 lies in row
        // 1, column 2.
        if (!all && labels.size() == labels_.size()) {
            const uint32_t columns = levels_.Columns();
            for (uint32_t i = 0; i < labels.size(); ++i) {
                if (!(labels[i] == labels_[i])) {
                    // The old text's area is reported along with the new one's, as a shorter new
                    // text would leave part of the old one standing.
                    changed.push_back(
                        RoomMapGrid::LabelArea(zoom, i / columns, i % columns, labels_[i].text));
                    changed.push_back(
                        RoomMapGrid::LabelArea(zoom, i / columns, i % columns, labels[i].text));
                }
            }
        }
        labels_ = std::move(labels);
    }
    if ((overlays_ & (kDoors | kUnits)) != 0) {
        // Built beside the old set, which is still needed for the comparison.
        RoomMapMarks marks;
        marks.Make(game_, (overlays_ & kDoors) != 0, (overlays_ & kUnits) != 0);
        if (!all) {
            marks_.Differences(marks, zoom, zoom.DisplaySize(MapHeight()), changed);
        }
        marks_ = std::move(marks);
    }
    // Has to come after marks_ and changes_ are up to date, as it compares the one with the file
    // held by the other, and before flipped_ is turned into display areas, as it adds to it. It
    // runs with the overlays off too, which empties markPlaces_.
    FollowMarkChanges(all, flipped_);
    if (!all) {
        AddDisplayAreas(zoom, mapChanges_, changed);
        AddDisplayAreas(zoom, flipped_, changed);
    }
    return all;
}

// Collects the places under marks that differ from the file's, then reports those that joined or
// left the list since the last call. Without the file, or without the overlays involved, the new
// list is empty and all earlier places count as gone.
void RoomMapScene::FollowMarkChanges(bool all, std::vector<Area>& flipped) {
    std::vector<uint32_t> places;
    const GameData* file = changes_.File();
    const uint32_t columns = changes_.PlaceColumns();
    const uint32_t rows = changes_.PlaceRows();
    if ((overlays_ & kChanges) != 0 && (overlays_ & (kDoors | kUnits)) != 0 && file != nullptr) {
        RoomMapMarks fileMarks;
        // Both sets use this game's door pictures, so a difference in the pictures themselves does
        // not mark an entrance as changed.
        fileMarks.Make(*file, (overlays_ & kDoors) != 0, (overlays_ & kUnits) != 0, &game_);
        marks_.ForEachDifference(fileMarks, [&](const RoomMapMarks::Mark& mark) {
            const Area area = RoomMapMarks::MapArea(mark);
            constexpr int32_t size = RoomMapChanges::kPlaceSize;
            // The first place is rounded down and the end rounded up, so a partly covered place
            // counts. With places of 16 pixels, columns 24 to 40 give first 1 and end (40 + 15) /
            // 16 = 3, so places 1 and 2. Marks hanging over the map's edge are cut to its places,
            // and the 64-bit sum cannot overflow.
            const int32_t firstRow = std::max(area.top, 0) / size;
            const int32_t firstColumn = std::max(area.left, 0) / size;
            const auto endRow = std::min<int64_t>((int64_t{area.bottom} + size - 1) / size, rows);
            const auto endColumn =
                std::min<int64_t>((int64_t{area.right} + size - 1) / size, columns);
            for (int64_t row = firstRow; row < endRow; ++row) {
                for (int64_t column = firstColumn; column < endColumn; ++column) {
                    places.push_back(static_cast<uint32_t>(row * columns + column));
                }
            }
        });
        // Marks may share places, so duplicates are removed. The sorted order is required by the
        // set difference below and by the binary search in PlaceChanged.
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
    }
    // A full redraw needs no areas, and columns must be above zero for the divisions below.
    if (!all && columns > 0) {
        std::vector<uint32_t> came;
        // Keeps the places found in just one of the lists: from {3, 4} before to {4, 5} now it
        // gives {3, 5}. Place 4 keeps its outline and needs no redraw.
        std::set_symmetric_difference(places.begin(), places.end(), markPlaces_.begin(),
                                      markPlaces_.end(), std::back_inserter(came));
        constexpr int32_t size = RoomMapChanges::kPlaceSize;
        for (uint32_t place : came) {
            // Undoes row * columns + column: with 10 columns, place 25 is column 5 of row 2.
            const auto x = static_cast<int32_t>(place % columns) * size;
            const auto y = static_cast<int32_t>(place / columns) * size;
            flipped.push_back({x, y, x + size, y + size});
        }
    }
    markPlaces_ = std::move(places);
}

// placeColumn must be below PlaceColumns(); a larger one would name a place in a later row of
// markPlaces_.
bool RoomMapScene::PlaceChanged(uint32_t placeRow, uint32_t placeColumn) const {
    return changes_.Changed(placeRow, placeColumn) ||
           std::binary_search(markPlaces_.begin(), markPlaces_.end(),
                              placeRow * changes_.PlaceColumns() + placeColumn);
}

uint32_t RoomMapScene::ChangedPlaces() const {
    uint32_t count = changes_.Count();
    for (uint32_t place : markPlaces_) {
        // A place can be changed in the map and also lie under a changed mark, and must count
        // once. With 5 changed places and 3 mark places, one of them shared, the result is 7.
        if (!changes_.Changed(place / changes_.PlaceColumns(), place % changes_.PlaceColumns())) {
            ++count;
        }
    }
    return count;
}

// Paints from the bottom up: the map, the grids, the marks, the change outlines and finally the
// screen labels, so outlines do not cross the label text.
void RoomMapScene::Draw(const RoomMapZoom& zoom, const Area& displayArea, PixelSurface& out) {
    if (!HasMap() || displayArea.Empty()) {
        return;
    }
    const int32_t level = zoom.Level();
    // Prepare answers in pixels of the chosen level, where each level halves the map's size. It
    // must precede scaler_.Draw.
    const Area source =
        scaler_.Prepare(zoom, displayArea, MapWidth() >> level, MapHeight() >> level);
    // Shifts the source area back to map pixels, as Level expects: at level 1, columns 10 to 20
    // stand for map columns 20 to 40.
    const PixelSurface& picture = levels_.Level(
        level,
        {source.left << level, source.top << level, source.right << level, source.bottom << level});
    scaler_.Draw(picture, out);

    DisplayPatch patch(out, displayArea);
    const uint32_t rows = levels_.Rows();
    const uint32_t columns = levels_.Columns();
    if ((overlays_ & kTileGrid) != 0) {
        RoomMapGrid::DrawTileGrid(patch, zoom, rows, columns);
    }
    if ((overlays_ & kTile32Grid) != 0) {
        RoomMapGrid::DrawTile32Grid(patch, zoom, rows, columns);
    }
    if ((overlays_ & kScreenGrid) != 0) {
        RoomMapGrid::DrawScreenGrid(patch, zoom, rows, columns);
    }
    if ((overlays_ & (kDoors | kUnits)) != 0) {
        marks_.Draw(patch, zoom, zoom.DisplaySize(MapHeight()));
    }
    if ((overlays_ & kChanges) != 0 && changes_.PlaceColumns() > 0) {
        // The places the area can show, one more each way for the spans below
        // 100 %.
        constexpr int32_t size = RoomMapChanges::kPlaceSize;
        // Clamped before the cast, since -1 would become a huge unsigned number. With 16-pixel
        // places, a left edge at map pixel 64 starts at place 3, one before place 4.
        const auto firstColumn =
            static_cast<uint32_t>(std::max(zoom.ToMap(displayArea.left) / size - 1, 0));
        const auto firstRow =
            static_cast<uint32_t>(std::max(zoom.ToMap(displayArea.top) / size - 1, 0));
        // right is exclusive, hence the - 1. The + 2 makes an exclusive end one place past the
        // last: map pixel 100 lies in place 6, so the loop runs through place 7.
        const uint32_t endColumn =
            std::min<uint32_t>(static_cast<uint32_t>(zoom.ToMap(displayArea.right - 1) / size + 2),
                               changes_.PlaceColumns());
        const uint32_t endRow =
            std::min<uint32_t>(static_cast<uint32_t>(zoom.ToMap(displayArea.bottom - 1) / size + 2),
                               changes_.PlaceRows());
        for (uint32_t row = firstRow; row < endRow; ++row) {
            for (uint32_t column = firstColumn; column < endColumn; ++column) {
                if (PlaceChanged(row, column)) {
                    const int32_t x = static_cast<int32_t>(column) * size;
                    const int32_t y = static_cast<int32_t>(row) * size;
                    patch.Outline({zoom.ToDisplay(x), zoom.ToDisplay(y), zoom.ToDisplay(x + size),
                                   zoom.ToDisplay(y + size)},
                                  kChangeColour);
                }
            }
        }
    }
    if ((overlays_ & kScreenGrid) != 0) {
        RoomMapGrid::DrawLabels(patch, zoom, columns, labels_);
    }
}

// The bounds test comes first, so the divisions work on non-negative numbers and the cell exists.
// The tile is counted within its screen, not across the map: with screens 256 and tiles 16 pixels
// wide, x = 300 is cell column 1, tile 2.
std::string RoomMapScene::SpotText(int32_t x, int32_t y) const {
    if (!HasMap() || x < 0 || y < 0 || x >= MapWidth() || y >= MapHeight()) {
        return {};
    }
    const auto column = static_cast<uint32_t>(x / RoomMapLevels::kScreenWidth);
    const auto row = static_cast<uint32_t>(y / RoomMapLevels::kScreenHeight);
    const uint8_t k = levels_.Cell(row, column);
    char text[128];
    const int32_t tileColumn = (x % RoomMapLevels::kScreenWidth) / RoomMapLevels::kTileSize;
    const int32_t tileRow = (y % RoomMapLevels::kScreenHeight) / RoomMapLevels::kTileSize;
    // A cell may name an index past the end of the screen list; it then has no address to show.
    if (k < addresses_.size()) {
        std::snprintf(text, sizeof text,
                      "x %d, y %d   cell %u, %u: list index %02X, screen $%04X   tile %d, %d", x, y,
                      column, row, k, addresses_[k], tileColumn, tileRow);
    } else {
        std::snprintf(text, sizeof text,
                      "x %d, y %d   cell %u, %u: list index %02X, no screen   tile %d, %d", x, y,
                      column, row, k, tileColumn, tileRow);
    }
    return text;
}

// Relies on an earlier Update for the map and for the reason in problem_. On failure picture is
// left as it was.
bool RoomMapScene::DrawWhole(const RoomMapZoom& zoom, SurfaceBuffer& picture, std::string& error) {
    if (!HasMap()) {
        error = problem_;
        return false;
    }
    const int32_t width = zoom.DisplaySize(MapWidth());
    const int32_t height = zoom.DisplaySize(MapHeight());
    // Multiplied in 64 bits, as the product of two 32-bit sizes can overflow: 70000 x 70000 is 4.9
    // billion. The limit is tested before any memory is requested.
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    if (pixels > RoomPicture::kMaxPixels) {
        error = "The picture of Room " + CommonTools::RoomIdText(room_) + " at " + zoom.Text() +
                " is too large to draw (" + std::to_string(pixels) + " pixels).";
        return false;
    }
    // Takes the height before the width.
    CommonTools::CreateSurfaceBuffer(picture, height, width);
    Draw(zoom, {0, 0, width, height}, picture.surface);
    return true;
}

}  // namespace fenmap
