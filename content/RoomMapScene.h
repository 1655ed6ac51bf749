#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/RoomMapMarks.h"
#include "core/PixelSurface.h"
#include "core/Resampler.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/RoomMapChanges.h"
#include "rooms/RoomMapGrid.h"
#include "rooms/RoomMapLevels.h"
#include "rooms/RoomMapScaler.h"
#include "rooms/RoomMapView.h"
#include "rooms/RoomMapZoom.h"

namespace fenmap {

// Everything the Room Map shows of the current Room, drawn in display
// pixels at any zoom: the whole map as RoomPicture draws it (from the image,
// or from the Map editing page's view while it holds paint not yet
// converted), and over it the overlays that are on. The Room Map window, its
// Export View as PNG and fenmap-cli render --room draw with it.
//
// Update follows the game and tells which parts of the display changed, so
// that only those are drawn again; Draw draws any part of the display by
// itself.
class RoomMapScene {
  public:
    using Area = Resampler::Area;

    // The overlays, as bits.
    static constexpr uint32_t kScreenGrid = 1;
    static constexpr uint32_t kTile32Grid = 2;
    static constexpr uint32_t kTileGrid = 4;
    static constexpr uint32_t kDoors = 8;
    static constexpr uint32_t kUnits = 16;
    static constexpr uint32_t kChanges = 32;
    static constexpr uint32_t kAllOverlays = 63;
    // Outlines the tiles drawn otherwise than in the file.
    static constexpr uint32_t kChangeColour = 0xFF00FF;

    explicit RoomMapScene(const GameData& game);

    uint32_t Overlays() const { return overlays_; }
    // Switching overlays changes what every part of the display shows.
    void SetOverlays(uint32_t overlays);

    // Brings the scene up to date with the current Room: drawn from paint
    // when given (the Map editing page's view, holding paint not yet
    // converted), else from the image. Appends the parts of the display at
    // zoom that changed to changed; returns true when all of it may have
    // (another Room, another map size, another picture altogether).
    bool Update(const RoomMapView* paint, const RoomMapZoom& zoom, std::vector<Area>& changed);

    // Whether there is a map to show, and if not why (the Room has no map
    // layout, or one too large to draw).
    bool HasMap() const { return !levels_.Empty(); }
    const std::string& Problem() const { return problem_; }
    uint32_t Room() const { return room_; }
    // True when the map is drawn from unconverted paint.
    bool FromPaint() const { return fromPaint_; }
    int32_t MapWidth() const { return levels_.Width(); }
    int32_t MapHeight() const { return levels_.Height(); }
    // What lies at map pixel (x, y), for a status line: the pixel, the cell
    // and the list index it names with that screen's address, and the tile;
    // empty outside the map.
    std::string SpotText(int32_t x, int32_t y) const;
    const RoomMapChanges& Changes() const { return changes_; }
    // The places the Changes overlay outlines: those the map draws otherwise
    // than the file, and, while doors or units are shown, those under every
    // entrance or unit that the file has elsewhere or draws otherwise.
    bool PlaceChanged(uint32_t placeRow, uint32_t placeColumn) const;
    uint32_t ChangedPlaces() const;
    const RoomMapMarks& Marks() const { return marks_; }

    // Draws displayArea (display pixels at zoom, inside the display) into
    // out, which has the area's size.
    void Draw(const RoomMapZoom& zoom, const Area& displayArea, PixelSurface& out);
    // The whole display at zoom; false, with the reason in error, when there
    // is no map or the picture would be too large.
    bool DrawWhole(const RoomMapZoom& zoom, SurfaceBuffer& picture, std::string& error);

  private:
    // Display areas of map areas at zoom.
    static void AddDisplayAreas(const RoomMapZoom& zoom, const std::vector<Area>& mapAreas,
                                std::vector<Area>& changed);
    // The places under the marks that differ from the file's, sorted, and
    // the map areas of those that came or went since the last time.
    void FollowMarkChanges(bool all, std::vector<Area>& flipped);

    const GameData& game_;
    uint32_t overlays_ = 0;
    bool fresh_ = true;
    uint32_t room_ = 0;
    bool fromPaint_ = false;
    std::string problem_;
    RoomMapView ownView_;
    // The address of every list index below 256 the list holds, as of the
    // last Update.
    std::vector<uint16_t> addresses_;
    RoomMapLevels levels_;
    RoomMapChanges changes_;
    RoomMapMarks marks_;
    std::vector<RoomMapGrid::Label> labels_;
    // Place indices (row by row) under marks that differ from the file's.
    std::vector<uint32_t> markPlaces_;
    RoomMapScaler scaler_;
    // Kept between updates, so that a painted tile allocates nothing.
    std::vector<Area> mapChanges_;
    std::vector<Area> flipped_;
};

}  // namespace fenmap
