#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Resampler.h"
#include "rooms/DisplayPatch.h"
#include "rooms/RoomMapView.h"
#include "rooms/RoomMapZoom.h"

namespace fenmap {

// The three grids the Room Map lays over a zoomed map, one display pixel
// wide whatever the zoom: the 16 x 16 tiles (dark, see-through), the 32 x 32
// Tile32 blocks of every screen (light, see-through; a screen's last block row
// is 16 pixels high), and the screens (solid), each screen labelled in its
// top-left corner with the list index its cell names and the address of that
// screen. A grid line of map position m lies on the first display pixel of
// map pixel m; the lines of the map's right and bottom edges on its last.
namespace RoomMapGrid {

using Area = Resampler::Area;

constexpr uint32_t kTileColour = 0x000000;
constexpr uint32_t kTileAlpha = 96;
constexpr uint32_t kTile32Colour = 0xFFFFFF;
constexpr uint32_t kTile32Alpha = 128;
constexpr uint32_t kScreenColour = 0xFFD800;
constexpr uint32_t kLabelBackground = 0x000000;
constexpr uint32_t kLabelColour = 0xFFFFFF;
// The label of a cell that names no screen of the list.
constexpr uint32_t kBadLabelColour = 0xFF7070;
// The label box's top-left corner lies this far inside the cell, and its
// text this far inside the box.
constexpr int32_t kLabelInset = 2;
constexpr int32_t kLabelPadding = 1;

// The label of a cell naming list index k: the index and the screen's
// address in hexadecimal ("#03 $8640"), or the index and "NO SCREEN" for an
// index beyond the list, which is drawn in kBadLabelColour.
struct Label {
    std::string text;
    bool noScreen = false;
    bool operator==(const Label&) const = default;
};
Label LabelOf(const RoomMapView& view, uint8_t k);
// Every cell's label, row by row.
std::vector<Label> Labels(const RoomMapView& view);
// The text scale of the labels: 2 from 200 % on, else 1.
int32_t LabelScale(const RoomMapZoom& zoom);
// The box of cell (row, column)'s label with text at zoom, in display pixels.
Area LabelArea(const RoomMapZoom& zoom, uint32_t row, uint32_t column, const std::string& text);

void DrawTileGrid(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t rows, uint32_t columns);
void DrawTile32Grid(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t rows, uint32_t columns);
void DrawScreenGrid(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t rows, uint32_t columns);
// Every cell's label as Labels gives them, in a box of kLabelBackground.
void DrawLabels(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t columns,
                const std::vector<Label>& labels);

}  // namespace RoomMapGrid

}  // namespace fenmap
