#pragma once

#include <cstdint>
#include <string>

#include "core/EditorPicture.h"
#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/HeroOverlay.h"
#include "rooms/MapDrawingState.h"
#include "rooms/RoomMapView.h"

namespace fenmap {

// The map display of the Map editing page: the visible part of the view's
// map, with the hero over it when shown, scaled to kWidth x kHeight. After a
// change of one tile only that tile's places are drawn again and only the
// part of the display they reach is scaled again, which gives the pixels of
// drawing it whole as long as nothing else it is drawn from has changed.
class MapDisplay {
  public:
    static constexpr int32_t kWidth = 448;
    static constexpr int32_t kHeight = 420;
    // What a map picture shows where no tile is drawn.
    static constexpr uint32_t kEmptyColour = 0x404040;

    MapDisplay(const GameData& game, const RoomMapView& view);

    const EditorPicture& Picture() const { return display_; }
    // No picture to show any more.
    void Remove() { display_.Remove(); }

    // Draws the visible part whole and scales it to the display; nothing
    // while the view is not valid.
    void Draw(const MapDrawingState& state, const HeroOverlay& hero);
    // After tile (tileRow, tileColumn) of list position k changed: its places
    // drawn again and that part scaled again, or the whole display drawn when
    // anything else the picture is drawn from changed since.
    void RedrawTile(const MapDrawingState& state, const HeroOverlay& hero, uint32_t k,
                    uint32_t tileRow, uint32_t tileColumn);
    // The part of the map from map pixel (originX, originY) on, as large as
    // picture: the tiles of the view's screens, cells naming no screen dimmed,
    // the rest kEmptyColour. True when it was drawn from the view alone (no
    // cell named an index beyond the list, which is drawn from the image).
    bool DrawArea(PixelSurface& picture, const MapDrawingState& state, int32_t originX,
                  int32_t originY);

  private:
    // Draws the map's 16 x 16 place at (x, y) of a picture of the map from
    // map pixel (originX, originY) on; false when it is a cell beyond the
    // list, drawn from the image.
    bool DrawPlace(PixelSurface& picture, const MapDrawingState& state, int32_t y, int32_t x,
                   int32_t originX, int32_t originY);

    const GameData& game_;
    const RoomMapView& view_;
    EditorPicture display_;
    // Working surfaces kept between redraws, so that a drag allocates nothing.
    SurfaceBuffer picture_;
    SurfaceBuffer cellPicture_;
    // What the picture was last drawn from besides the view (empty when it
    // cannot be updated in part), and the sub-palettes it used.
    std::string key_;
    MapDrawingState::SubPalettes subPalettes_{};
};

}  // namespace fenmap
