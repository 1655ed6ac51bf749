#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/GameData.h"

namespace fenmap {

class GraphicsPalette;

// A set of the image's tile graphics laid out as one picture, the same way
// for export and import:
//
// - a background bank (0 is startGfxBg): its 256 tile groups of 16 x 16 pixels
//   on 256 x 256, group g at column g mod 16 and row g div 16, each group's
//   four 8 x 8 tiles in column order (top left, bottom left, top right,
//   bottom right), pixel (r, c) as the Tile allocation page reads it;
// - the current Room's 64 background slots as loaded, as the Tile allocation
//   page's tile sheet shows them: 128 x 128, slot s at column s mod 8 and row
//   s div 8, a mirrored slot shown mirrored (its tiles' places exchanged and
//   each tile mirrored), so that a slot's pixels come from and go back to its
//   source group in the bank;
// - the sprite bank startGfxType2 that the VRAM load descriptors point into:
//   its 1024 tiles of 8 x 8 on 128 x 512, tile t at column t mod 16 and row
//   t div 16.
//
// Each 8 x 8 tile of the picture names the 16 bytes of the image it shows and
// whether it is shown mirrored left to right.
class GraphicsSheet {
  public:
    enum class Kind { BackgroundBank, RoomSlots, SpriteBank };

    struct Tile {
        int32_t x = 0;
        int32_t y = 0;
        // File offset of the tile's 16 bytes (plane 0, then plane 1).
        uint32_t offset = 0;
        bool mirrored = false;
    };

    static constexpr uint32_t kBankSize = 0x4000;
    static constexpr uint32_t kTileBytes = 16;

    // The sheet of kind; bank is the background bank for BackgroundBank (0
    // is startGfxBg) and not used otherwise. RoomSlots takes the current
    // Room's tile allocation record as it is now.
    GraphicsSheet(const GameData& game, Kind kind, uint32_t bank = 0);

    Kind GetKind() const { return kind_; }
    uint32_t Bank() const { return bank_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const std::vector<Tile>& Tiles() const { return tiles_; }
    // "background bank 2 (16 KB bank 8)", "the 64 loaded slots of Room 0x05
    // (5) Name", "the sprite bank (16 KB bank 10)".
    const std::string& Name() const { return name_; }
    // Why the sheet cannot be exported or imported (a bank the game does not
    // have, or one that lies outside the image); empty when it can.
    const std::string& Problem() const { return problem_; }
    // RoomSlots: the slots shown mirrored, in order.
    const std::vector<uint32_t>& MirroredSlots() const { return mirroredSlots_; }
    // The picture's text chunks: what it shows, how it is laid out, with
    // which colours, and for the Room's slots which of them are mirrored.
    std::vector<std::pair<std::string, std::string>> Texts(const GraphicsPalette& palette) const;

    // The column (0 to 7) of a tile shown in the picture at which the pixel
    // of bit b (7 is the leftmost) of its rows' bytes appears.
    static int32_t ColumnOfBit(uint32_t b, bool mirrored) {
        return static_cast<int32_t>(mirrored ? b : 7 - b);
    }

    // "Room 0x05 (5) Name" (without the name when it has none).
    static std::string RoomText(const GameData& game, uint32_t room);

  private:
    // Adds the 1024 tiles of a 16 KB bank from firstOffset: in tile groups of
    // four when grouped, 16 to a row otherwise.
    void AddBank(uint32_t firstOffset, bool grouped);
    // The problem of a sheet over file offsets first to first + size - 1.
    void CheckInsideImage(const GameData& game, uint64_t first, uint32_t size);

    Kind kind_;
    uint32_t bank_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Tile> tiles_;
    std::string name_;
    std::string problem_;
    std::string layout_;
    std::vector<uint32_t> mirroredSlots_;
};

}  // namespace fenmap
