/*
 * Turns a sheet's tiles, read from the image, into an indexed picture and then into PNG data.
 * Indices decodes the pixels, Picture adds the palette and texts, and Encode and Write differ only
 * in whether the PNG goes to memory or to a file.
 */
#include "rooms/GraphicsExport.h"

#include <array>

#include "core/PngFile.h"

namespace fenmap::GraphicsExport {

std::vector<uint8_t> Indices(const GameData& game, const GraphicsSheet& sheet) {
    const int32_t width = sheet.Width();
    // Pixels that no tile covers keep index 0.
    std::vector<uint8_t> indices(static_cast<size_t>(width) * sheet.Height(), 0);
    std::array<uint8_t, GraphicsSheet::kTileBytes> bytes{};
    for (const GraphicsSheet::Tile& tile : sheet.Tiles()) {
        game.image.ReadRomBytes(tile.offset, GraphicsSheet::kTileBytes, bytes.data());
        for (uint32_t r = 0; r < 8; ++r) {
            uint8_t* row = indices.data() + static_cast<size_t>(tile.y + r) * width + tile.x;
            for (uint32_t b = 0; b < 8; ++b) {
                // A tile keeps the low bits of its eight rows in bytes 0 to 7 and the high bits in
                // bytes 8 to 15. A pixel with 0 in the first and 1 in the second gets index 2.
                // GraphicsImport takes tiles apart in the same layout.
                row[GraphicsSheet::ColumnOfBit(b, tile.mirrored)] =
                    static_cast<uint8_t>(((bytes[r] >> b) & 1) | (((bytes[r + 8] >> b) & 1) << 1));
            }
        }
    }
    return indices;
}

PngPicture Picture(const GameData& game, const GraphicsSheet& sheet,
                   const GraphicsPalette& palette) {
    PngPicture picture;
    picture.width = sheet.Width();
    picture.height = sheet.Height();
    picture.indexed = true;
    picture.indices = Indices(game, sheet);
    picture.palette.assign(palette.Colours().begin(), palette.Colours().end());
    picture.texts = sheet.Texts(palette);
    return picture;
}

bool Encode(const GameData& game, const GraphicsSheet& sheet, const GraphicsPalette& palette,
            std::vector<uint8_t>& png, std::string& error) {
    // Checked before Picture is called, so that no tiles are read for a sheet that has a problem.
    if (!sheet.Problem().empty()) {
        error = sheet.Problem();
        return false;
    }
    return PngFile::EncodeIndexed(Picture(game, sheet, palette), png, error);
}

bool Write(const GameData& game, const GraphicsSheet& sheet, const GraphicsPalette& palette,
           const std::string& path, std::string& error) {
    if (!sheet.Problem().empty()) {
        error = sheet.Problem();
        return false;
    }
    return PngFile::WriteIndexed(path, Picture(game, sheet, palette), error);
}

}  // namespace fenmap::GraphicsExport
