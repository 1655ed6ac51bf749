#pragma once

#include <cstdint>
#include <string>

#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap::RoomPicture {

// The largest picture drawn: 2^28 pixels (1 GiB of pixels).
inline constexpr uint64_t kMaxPixels = uint64_t{1} << 28;

// The current Room's whole map at 1:1, drawn as the Map editing page draws
// it: every screen of the layout, cells naming no screen dimmed. False, with
// the reason in error, for a Room without map layout or one too large to draw.
bool Draw(GameData& game, SurfaceBuffer& picture, std::string& error);

// Draws the current Room and writes it to path as a PNG.
bool Export(GameData& game, const std::string& path, std::string& error);

}  // namespace fenmap::RoomPicture
