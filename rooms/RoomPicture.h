#pragma once

#include <cstdint>
#include <string>

#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/RoomMapView.h"

namespace fenmap::RoomPicture {

// The largest picture drawn: 2^28 pixels (1 GiB of pixels).
inline constexpr uint64_t kMaxPixels = uint64_t{1} << 28;

// The part of view's map from map pixel (originX, originY) on, as large as
// picture, as the Map editing page draws it in its first mode: the tiles of
// the view's screens, cells naming no screen dimmed, the rest the empty map
// colour. Every picture of a Room's whole map (fenmap-cli render, Export Room
// as PNG, the Room Map window) is drawn with this. originX and originY are
// multiples of 16.
void DrawArea(const GameData& game, const RoomMapView& view, PixelSurface& picture, int32_t originX,
              int32_t originY);

// The view's map size in pixels: 256 a column, 240 a row.
int32_t MapWidth(const RoomMapView& view);
int32_t MapHeight(const RoomMapView& view);

// Whether the current Room's map can be drawn whole: false, with the reason
// in error, for a Room without map layout (or without columns) and for one
// too large to draw.
bool CanDraw(const GameData& game, const RoomMapView& view, std::string& error);

// The current Room's whole map at 1:1, as DrawArea draws it, from the image.
// False, with the reason in error, when CanDraw refuses it.
bool Draw(const GameData& game, SurfaceBuffer& picture, std::string& error);

// Draws the current Room and writes it to path as a PNG.
bool Export(const GameData& game, const std::string& path, std::string& error);

}  // namespace fenmap::RoomPicture
