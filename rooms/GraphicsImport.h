#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PngPicture.h"
#include "model/GameData.h"
#include "rooms/GraphicsPalette.h"
#include "rooms/GraphicsSheet.h"

namespace fenmap {

// Reads an edited picture of a GraphicsSheet back into the image, exactly to
// the bit.
//
// An indexed picture whose palette starts with the chosen palette's colours
// (as it was exported) gives every pixel's colour index as its value; any
// other picture, an indexed one whose palette an outside program sorted,
// trimmed or extended before those colours included, gives it as the index
// of the palette colour that is exactly the pixel's colour (alpha is not
// looked at). Refused, with the first offending
// pixel and how many there are, and nothing written: a picture of another
// size, a value above 3, a colour not in the palette, a colour the palette
// holds at several indices on a pixel whose index it does not keep, and (for
// a Room's slots) two slots showing one group whose copies of a pixel were
// changed differently. A pixel of a group that several slots show takes the
// index of the copy that changed. Only tiles whose bytes differ are written,
// and of those only the bytes that differ; the pattern memory is rebuilt.
class GraphicsImport {
  public:
    // The undo step of an import.
    static constexpr const char* kStepName = "Import Graphics";

    GraphicsImport(GameData& game, const GraphicsSheet& sheet, const GraphicsPalette& palette);

    // Reads the picture against the image as it is now. False, with the
    // reason in Refusal(), when it cannot be imported; nothing is written.
    bool Prepare(const PngPicture& picture);
    // Reads the PNG file at path (a wrong size is refused before its pixels
    // are read) and prepares it.
    bool PrepareFile(const std::string& path);
    // True when a picture of width x height fits the sheet; otherwise false
    // with the reason.
    bool CheckSize(int32_t width, int32_t height, std::string& error) const;

    const std::string& Refusal() const { return refusal_; }
    // After Prepare: how many 8 x 8 tiles of the image the import changes.
    size_t ChangedTiles() const { return changes_.size(); }
    // The Rooms other than the current one that load a tile group the import
    // changes (only for the Room's slots: a bank or the sprite bank is chosen
    // as a whole), in Room order.
    std::vector<uint32_t> SharingRooms() const;
    // Writes the prepared changes as one undo step (kStepName) and rebuilds
    // the pattern memory.
    void Apply();
    // "Imported 3 changed tiles into background bank 2 (16 KB bank 8).", or
    // that the picture changes nothing.
    std::string Summary() const;

    // "Room 0x03 (3) Name" lines of the Rooms, at most limit of them and then
    // how many more.
    static std::string RoomList(const GameData& game, const std::vector<uint32_t>& rooms,
                                size_t limit);

  private:
    // True when the picture is indexed and the first four entries of its
    // palette (as many as it has) are the chosen palette's colours.
    bool KeepsPalette(const PngPicture& picture) const;
    struct Change {
        uint32_t offset = 0;
        std::array<uint8_t, GraphicsSheet::kTileBytes> bytes{};
    };
    // The candidate indices (a bit each) of every pixel; false with the
    // refusal for values above 3 and colours outside the palette.
    bool ReadCandidates(const PngPicture& picture, std::vector<uint8_t>& candidates);
    // Finds the new bytes of every tile from the candidates; false with the
    // refusal for pixels that cannot be decided.
    bool FindChanges(const std::vector<uint8_t>& candidates);

    GameData& game_;
    GraphicsSheet sheet_;
    GraphicsPalette palette_;
    std::vector<Change> changes_;
    std::string refusal_;
};

}  // namespace fenmap
