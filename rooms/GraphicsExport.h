#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/PngPicture.h"
#include "model/GameData.h"
#include "rooms/GraphicsPalette.h"
#include "rooms/GraphicsSheet.h"

namespace fenmap::GraphicsExport {

// The sheet's pixels as colour indices 0 to 3, row by row.
std::vector<uint8_t> Indices(const GameData& game, const GraphicsSheet& sheet);
// The sheet as an indexed picture: its pixel values the colour indices, its
// palette the four colours, its text chunks the sheet's description.
PngPicture Picture(const GameData& game, const GraphicsSheet& sheet,
                   const GraphicsPalette& palette);
// The PNG file's bytes; false, with the reason, when the sheet has a problem.
bool Encode(const GameData& game, const GraphicsSheet& sheet, const GraphicsPalette& palette,
            std::vector<uint8_t>& png, std::string& error);
// Encodes and writes the PNG file at path (never the image: that is the
// caller's to refuse).
bool Write(const GameData& game, const GraphicsSheet& sheet, const GraphicsPalette& palette,
           const std::string& path, std::string& error);

}  // namespace fenmap::GraphicsExport
