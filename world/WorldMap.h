#pragma once

#include <array>
#include <cstdint>

#include "model/GameData.h"

namespace fenmap {

// The overworld map in the image: the 26 x 18 window of background tiles, the
// palette field of each cell in the NES attribute table, the 32 colours of the
// map palette, the tile presets and the Areas' positions. Every read and write
// goes through the image's byte accessors at the offsets of the game
// definition.
class WorldMap {
  public:
    static constexpr int32_t kColumns = 26;
    static constexpr int32_t kRows = 18;
    static constexpr int32_t kTileSize = 8;
    static constexpr int32_t kPictureWidth = kColumns * kTileSize;
    static constexpr int32_t kPictureHeight = kRows * kTileSize;
    // The window starts three tiles into the screen: map picture coordinates
    // are screen coordinates minus this.
    static constexpr int32_t kScreenOffset = 24;
    // The VRAM load list with the overworld's tiles and sprites.
    static constexpr uint32_t kOverworldVramList = 111;
    // Presets the module's gameMapTileChunks can hold (4 tile numbers each).
    static constexpr uint32_t kPresetCount = 41;
    // Areas the byte-sized tables can address at most (areas + 1 entries,
    // limited so that an odd count in the game definition stays bounded).
    static constexpr uint32_t kMaxAreaEntries = 256;

    using MapPalette = std::array<uint32_t, 32>;

    // A map that reads and writes the game's image, and one that only reads
    // (its writes change nothing).
    explicit WorldMap(GameData& game) : game_(game), image_(&game.image) {}
    explicit WorldMap(const GameData& game) : game_(game) {}
    virtual ~WorldMap() = default;

    // Tile number of cell (col, row); cells outside the window read 0 and
    // are not written.
    uint8_t Tile(int32_t col, int32_t row) const;
    void SetTile(int32_t col, int32_t row, uint8_t tile);
    // The 2-bit palette field of cell (col, row) in the attribute table.
    uint32_t PaletteField(int32_t col, int32_t row) const;
    void SetPaletteField(int32_t col, int32_t row, uint32_t field);
    // File offset of the attribute byte of cell (col, row) and the bit where
    // its field starts.
    uint32_t AttributeOffset(int32_t col, int32_t row) const;
    static uint32_t AttributeShift(int32_t col, int32_t row);

    // The 32 map palette colours from NesPalette (sub-palettes 0-3 for the
    // tiles, 4-7 for the sprites).
    MapPalette ReadMapPalette() const;
    // Tile number k (0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right)
    // of preset n; presets past the module's table read 0.
    uint8_t PresetTile(uint32_t preset, uint32_t k) const;

    // Entries of the Area tables: areas + 1, at most kMaxAreaEntries.
    uint32_t AreaCount() const;
    // Area i's position in screen pixels.
    GameData::Point AreaPosition(uint32_t area) const;
    void SetAreaPosition(uint32_t area, uint8_t x, uint8_t y);

    // The overworld's graphics (VRAM list 111) over the current Room's
    // pattern memory, and the Room's own graphics back again.
    static void LoadOverworldGraphics(GameData& game);
    static void RestoreRoomGraphics(GameData& game);

    const GameData& Game() const { return game_; }

  private:
    static bool InWindow(int32_t col, int32_t row) {
        return col >= 0 && row >= 0 && col < kColumns && row < kRows;
    }

    const GameData& game_;
    RomImage* image_ = nullptr;
};

}  // namespace fenmap
