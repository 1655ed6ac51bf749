/*
 * Ties each kind of per-Room record to its handler in the game module, its name in messages, its
 * length and the bytes of a fresh record. Each function switches on the kind, and Palette breaks
 * out to the return after the switch. Map allocation and Map layout lengths are read from the
 * image on every call, so they follow its edits; the other lengths are fixed.
 */
#include "model/DataCategory.h"

namespace fenmap {

namespace {

// RecordLength and InitialRecord share these lengths, so a fresh record of these kinds has exactly
// the length reported for it.
constexpr uint32_t kTile32Length = 1024;
constexpr uint32_t kTileAllocationLength = 96;
constexpr uint32_t kPaletteLength = 32;

// Four grey background sub-palettes, then four sprite sub-palettes.
constexpr uint8_t kDefaultPalette[kPaletteLength] = {
    0x0F, 0x30, 0x10, 0x00, 0x0F, 0x30, 0x10, 0x00, 0x0F, 0x30, 0x10, 0x00, 0x0F, 0x30, 0x10, 0x00,
    0x0F, 0x36, 0x06, 0x0F, 0x0F, 0x20, 0x2A, 0x0F, 0x0F, 0x36, 0x15, 0x0F, 0x0F, 0x30, 0x21, 0x0F,
};

// The handler of a kind, const or not as the game is.
template <typename Game>
auto& HandlerOf(Game& game, DataCategory::Kind kind) {
    switch (kind) {
        case DataCategory::Kind::MapAllocation:
            return game.module.pahMapAlloc;
        case DataCategory::Kind::MapLayout:
            return game.module.pahMapLayout;
        case DataCategory::Kind::Tile32:
            return game.module.pahTile32;
        case DataCategory::Kind::TileAllocation:
            return game.module.pahTileLoad;
        case DataCategory::Kind::Palette:
            break;
    }
    return game.module.pahPal;
}

}  // namespace

PointerArrayHandler& DataCategory::Handler(GameData& game) const {
    return HandlerOf(game, kind_);
}

const PointerArrayHandler& DataCategory::Handler(const GameData& game) const {
    return HandlerOf(game, kind_);
}

const char* DataCategory::Name() const {
    switch (kind_) {
        case Kind::MapAllocation:
            return "Map allocation";
        case Kind::MapLayout:
            return "Map layout";
        case Kind::Tile32:
            return "32x32 Tile data";
        case Kind::TileAllocation:
            return "Tile Allocation";
        case Kind::Palette:
            break;
    }
    return "Palette";
}

uint32_t DataCategory::RecordLength(const GameData& game, uint32_t entry) const {
    const PointerArrayHandler& handler = Handler(game);
    switch (kind_) {
        case Kind::MapAllocation:
            // A list of 3 screens takes 8 bytes, an empty one 2. Counting stops at 0x10000 words,
            // so a list without an end mark gives at most 0x20002.
            return 2 * game.ScreenCount(entry) + 2;
        case Kind::MapLayout:
            // A zero in either byte makes the length 0.
            return static_cast<uint32_t>(handler.TableByte(game.image, kWidthByte, entry)) *
                   handler.TableByte(game.image, kHeightByte, entry);
        case Kind::Tile32:
            return kTile32Length;
        case Kind::TileAllocation:
            return kTileAllocationLength;
        case Kind::Palette:
            break;
    }
    return kPaletteLength;
}

std::vector<uint8_t> DataCategory::InitialRecord(const GameData& game) const {
    switch (kind_) {
        case Kind::MapAllocation: {
            // Low byte first, as the image stores words: a start of 0x8000 gives 00 80 FF FF,
            // which RecordLength measures as 2 x 1 + 2 = 4.
            const uint32_t start = game.module.mapAllocDataStart;
            return {static_cast<uint8_t>(start & 0xFF), static_cast<uint8_t>((start >> 8) & 0xFF),
                    0xFF, 0xFF};
        }
        case Kind::MapLayout:
            // The bytes carry no size: RecordLength gives 3 only once the table entry holds 3 and
            // 1. ComputeFreeSpace passes over widths below 3.
            return std::vector<uint8_t>(3, 0x00);
        case Kind::Tile32:
            return std::vector<uint8_t>(kTile32Length, 0x00);
        case Kind::TileAllocation:
            return std::vector<uint8_t>(kTileAllocationLength, 0x00);
        case Kind::Palette:
            break;
    }
    return std::vector<uint8_t>(std::begin(kDefaultPalette), std::end(kDefaultPalette));
}

}  // namespace fenmap
