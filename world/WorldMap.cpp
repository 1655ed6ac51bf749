/*
 * Maps window cells, preset numbers and Area numbers to offsets in the game image and moves single
 * bytes there. Reads go through game_, writes through image_, which stays null in a map built from
 * const GameData, so its setters return early. Tile and palette accessors test the window first,
 * while the attribute and Area functions trust their arguments. The last two functions switch the
 * current VRAM load list and refill pattern memory, and are meant to be called as a pair around
 * drawing.
 */
#include "world/WorldMap.h"

namespace fenmap {

uint8_t WorldMap::Tile(int32_t col, int32_t row) const {
    if (!InWindow(col, row)) {
        return 0;
    }
    return game_.image.ReadRomByte(game_.module.ptrMapTileMap +
                                   static_cast<uint32_t>(kColumns * row + col));
}

void WorldMap::SetTile(int32_t col, int32_t row, uint8_t tile) {
    if (!InWindow(col, row)) {
        return;
    }
    if (image_ != nullptr) {
        image_->WriteRomByte(
            game_.module.ptrMapTileMap + static_cast<uint32_t>(kColumns * row + col), tile);
    }
}

// Adding 3 turns window cells into screen tiles; one byte covers 4 x 4 tiles, eight bytes a row.
// Cell (5, 2) is screen tile (8, 5), so its byte is 1 * 8 + 2 = 10.
uint32_t WorldMap::AttributeOffset(int32_t col, int32_t row) const {
    return game_.module.ptrMapAttributeTable + static_cast<uint32_t>(((row + 3) >> 2) * 8) +
           static_cast<uint32_t>((col + 3) >> 2);
}

uint32_t WorldMap::AttributeShift(int32_t col, int32_t row) {
    return (((col + 3) & 2) != 0 ? 2u : 0u) + (((row + 3) & 2) != 0 ? 4u : 0u);
}

uint32_t WorldMap::PaletteField(int32_t col, int32_t row) const {
    if (!InWindow(col, row)) {
        return 0;
    }
    return (game_.image.ReadRomByte(AttributeOffset(col, row)) >> AttributeShift(col, row)) & 3u;
}

void WorldMap::SetPaletteField(int32_t col, int32_t row, uint32_t field) {
    if (!InWindow(col, row) || image_ == nullptr) {
        return;
    }
    const uint32_t offset = AttributeOffset(col, row);
    const uint32_t shift = AttributeShift(col, row);
    const uint32_t old = game_.image.ReadRomByte(offset);
    // Only two bits change, keeping the byte's other three fields. A field covers 2 x 2 tiles, so
    // writing cell (1, 1) also recolours (2, 1), (1, 2) and (2, 2).
    image_->WriteRomByte(offset, (old & ~(3u << shift)) | ((field & 3u) << shift));
}

WorldMap::MapPalette WorldMap::ReadMapPalette() const {
    MapPalette colours{};
    for (uint32_t i = 0; i < colours.size(); ++i) {
        colours[i] =
            game_.resources.colours
                .NesPalette[game_.image.ReadRomByte(game_.module.ptrMapPalette + i) & 0x3F];
    }
    return colours;
}

uint8_t WorldMap::PresetTile(uint32_t preset, uint32_t k) const {
    const uint32_t index = 4 * preset + (k & 3);
    // Testing preset itself also catches values so large that 4 * preset wrapped to a small index.
    if (preset >= kPresetCount || index >= game_.module.gameMapTileChunks.size()) {
        return 0;
    }
    return game_.module.gameMapTileChunks[index];
}

uint32_t WorldMap::AreaCount() const {
    return game_.module.areas >= kMaxAreaEntries ? kMaxAreaEntries : game_.module.areas + 1;
}

GameData::Point WorldMap::AreaPosition(uint32_t area) const {
    const uint32_t offset = game_.module.ptrMapAreaXY + 2 * area;
    return {game_.image.ReadRomByte(offset), game_.image.ReadRomByte(offset + 1)};
}

void WorldMap::SetAreaPosition(uint32_t area, uint8_t x, uint8_t y) {
    if (image_ == nullptr) {
        return;
    }
    const uint32_t offset = game_.module.ptrMapAreaXY + 2 * area;
    image_->WriteRomByte(offset, x);
    image_->WriteRomByte(offset + 1, y);
}

void WorldMap::LoadOverworldGraphics(GameData& game) {
    game.module.pahTileLoadType2.SetCurrent(kOverworldVramList);
    game.LoadVramLoadList();
}

// Leaves the current Room's list selected, so a caller that had another one selected must save and
// reselect it.
void WorldMap::RestoreRoomGraphics(GameData& game) {
    game.module.pahTileLoadType2.SetCurrent(game.currentRoom);
    game.RebuildPatternMemory();
}

}  // namespace fenmap
