#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/SpriteArt.h"

namespace fenmap::demo {

// The groups of sprite tiles that a VRAM load descriptor copies into a Room's
// sprite pattern table. Each has a fixed place there: common objects at tile
// 0x00, enemy set A at 0x40, the hero at 0x80, enemy set B at 0xC0.
enum class SpriteSet : uint8_t {
    Common,
    Hero,
    Infantry,
    Wildlife,
    Robots,
    ItemsA,
    Airborne,
    Machines,
    Guns,
    Camp,
    ItemsB,
    WorldSprites,
    StatusBar,
    Count
};

constexpr int kSpriteSetCount = static_cast<int>(SpriteSet::Count);

// One 8 x 8 tile of a sprite frame: tile number, offsets from the anchor and
// attributes (sub-palette in bits 0-1, horizontal flip bit 6).
struct SpriteEntry {
    uint8_t tile = 0;
    int8_t x = 0;
    int8_t y = 0;
    uint8_t attributes = 0;
};

// Draws every sprite picture, packs each set's tiles (identical tiles once)
// into the sprite graphics bank and says where each picture's tiles are.
class SpriteSheets {
  public:
    struct Placement {
        uint16_t source = 0;       // offset from the start of the sprite graphics bank
        uint16_t destination = 0;  // address in pattern memory
        uint8_t count = 0;         // tiles
    };

    SpriteSheets();

    // The 16 KB of the sprite graphics bank.
    const std::vector<uint8_t>& BankBytes() const { return bank_; }
    Placement Where(SpriteSet set) const { return placements_[static_cast<size_t>(set)]; }
    // First pattern tile of a set (destination / 16, within the sprite half
    // for sprite sets).
    uint8_t BaseTile(SpriteSet set) const;

    // The entries that draw a picture of a set with its anchor at the
    // picture's centre. Empty tiles are left out unless keepEmpty is set.
    // With flip the picture is mirrored left to right.
    std::vector<SpriteEntry> Entries(SpriteSet set, SpriteArt::Picture picture, uint8_t palette,
                                     bool flip = false, bool keepEmpty = false) const;
    std::vector<SpriteEntry> ItemEntries(int item, uint8_t palette) const;
    // The tile number of the tile at (tx, ty) of a picture.
    uint8_t TileOf(SpriteSet set, SpriteArt::Picture picture, int tx, int ty) const;

    // The set that holds an item's picture.
    static SpriteSet ItemSet(int item) { return item < 16 ? SpriteSet::ItemsA : SpriteSet::ItemsB; }

  private:
    struct Piece {
        SpriteSet set;
        int picture;  // a Picture, or 1000 + item
        int width;
        int height;
        std::vector<uint8_t> tiles;  // tile number per 8 x 8 cell, row by row
        std::vector<bool> empty;
    };

    void AddSet(SpriteSet set, const std::vector<int>& pictures, bool dedupe);
    const Piece& Find(SpriteSet set, int picture) const;
    std::vector<SpriteEntry> EntriesOf(const Piece& piece, uint8_t palette, bool flip,
                                       bool keepEmpty) const;

    std::vector<uint8_t> bank_;
    uint32_t used_ = 0;
    std::array<Placement, kSpriteSetCount> placements_{};
    std::vector<Piece> pieces_;
};

}  // namespace fenmap::demo
