#pragma once

#include <cstdint>
#include <string>

#include "core/EditorPicture.h"
#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/HeroOverlay.h"
#include "rooms/MapDrawingState.h"
#include "rooms/MapFloatingPaste.h"
#include "rooms/MapRegion.h"
#include "rooms/RoomMapView.h"

namespace fenmap {

// The map display of the Map editing page: the visible part of the view's
// map, with the hero over it when shown, scaled to kWidth x kHeight. After a
// change of one tile only that tile's places are drawn again and only the
// part of the display they reach is scaled again, which gives the pixels of
// drawing it whole as long as nothing else it is drawn from has changed.
//
// Over the scaled map the display may show the grid, the selection's outline
// and the floating paste (the cells as they would be placed, outlined):
// these are drawn on a copy of the scaled map kept while any of them is on,
// so that without them the display is drawn exactly as before.
class MapDisplay {
  public:
    static constexpr int32_t kWidth = 448;
    static constexpr int32_t kHeight = 420;
    // What a map picture shows where no tile is drawn.
    static constexpr uint32_t kEmptyColour = 0x404040;
    // How much of the map shows through a floating cell that placing would
    // skip.
    static constexpr float kSkippedPasteTransparency = 0.6f;

    // What lies over the map on the display.
    struct Overlays {
        bool grid = false;
        bool selected = false;
        MapRegion selection;
        // The floating paste and the parts placing it would change, or none.
        const MapFloatingPaste* paste = nullptr;
        int32_t pasteParts = 0;

        bool Any() const { return grid || selected || paste != nullptr; }
    };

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
    // Shows these overlays from now on: the map is not drawn again, only
    // what lies over it.
    void SetOverlays(const MapDrawingState& state, const Overlays& overlays);
    // The overlays the next Draw puts over the map, without drawing now.
    void ReplaceOverlays(const Overlays& overlays) { overlays_ = overlays; }

  private:
    // The scaled map without overlays: the display itself while there are
    // none, else the copy kept under them.
    SurfaceBuffer& Scaled() { return overlays_.Any() ? plain_ : display_.image; }
    // The display made anew from the scaled map and the overlays.
    void Compose(const MapDrawingState& state);
    // The floating paste's cells drawn over a copy of the visible map.
    void DrawPaste(const MapDrawingState& state);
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
    Overlays overlays_;
    SurfaceBuffer plain_;
    SurfaceBuffer pastePicture_;
};

}  // namespace fenmap
