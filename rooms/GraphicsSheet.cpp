/*
 * Lays out 8 x 8 tiles of the image as one picture by giving each tile a place, a file offset and
 * a mirror flag; no pixels are read here. The constructor does all the work: each kind sets its
 * size, name and layout text, and the two bank kinds check their file range before AddBank fills
 * the tile list. When a bank fails its check, the problem text is set and the tile list stays
 * empty. Texts later joins the stored name and layout with a palette's name for the picture's text
 * chunks.
 */
#include "rooms/GraphicsSheet.h"

#include "core/CommonTools.h"
#include "rooms/GraphicsPalette.h"

namespace fenmap {

namespace {

// 0x4000 / 16 = 1024 tiles.
constexpr uint32_t kTilesPerBank = GraphicsSheet::kBankSize / GraphicsSheet::kTileBytes;

std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

}  // namespace

// A bank passed for another kind is dropped, so Bank() returns 0 there.
GraphicsSheet::GraphicsSheet(const GameData& game, Kind kind, uint32_t bank)
    : kind_(kind), bank_(kind == Kind::BackgroundBank ? bank : 0) {
    const GameModule& module = game.module;
    switch (kind) {
        case Kind::BackgroundBank: {
            width_ = 256;
            height_ = 256;
            // The sum is made in 64 bits so that neither it nor the multiplication by kBankSize
            // below can wrap before the range is checked.
            const uint64_t fileBank = uint64_t{module.startGfxBg} + bank_;
            name_ = "background bank " + std::to_string(bank_) + " (16 KB bank " +
                    std::to_string(fileBank) + ")";
            layout_ =
                "Its 256 tile groups of 16 x 16 pixels, group g at column g mod 16 and row "
                "g div 16, each group's 8 x 8 tiles in column order.";
            if (bank_ >= module.bgTileBanks) {
                problem_ = "There is no background bank " + std::to_string(bank_) +
                           ": the game has " + std::to_string(module.bgTileBanks) + " (0 to " +
                           std::to_string(module.bgTileBanks - 1) + ").";
                // Without banks there is no valid range to quote, so this text replaces the one
                // just built.
                if (module.bgTileBanks == 0) {
                    problem_ = "The game has no background banks.";
                }
                return;
            }
            // Banks are counted from 16 bytes into the image: bank 8 starts at 8 * 0x4000 + 16 =
            // 0x20010. The check takes the 64-bit offset and has to come before the cast below
            // narrows it.
            CheckInsideImage(game, fileBank * kBankSize + 16, kBankSize);
            if (problem_.empty()) {
                AddBank(static_cast<uint32_t>(fileBank * kBankSize + 16), true);
            }
            return;
        }
        case Kind::SpriteBank: {
            width_ = 128;
            height_ = 512;
            const uint64_t fileBank = module.startGfxType2;
            name_ = "the sprite bank (16 KB bank " + std::to_string(fileBank) + ")";
            layout_ =
                "The sprite graphics that the VRAM load descriptors point into: 1024 "
                "tiles of 8 x 8 pixels, tile t at column t mod 16 and row t div 16.";
            // The name must already be set here, because the check builds its message from it.
            CheckInsideImage(game, fileBank * kBankSize + 16, kBankSize);
            if (problem_.empty()) {
                AddBank(static_cast<uint32_t>(fileBank * kBankSize + 16), false);
            }
            return;
        }
        case Kind::RoomSlots:
            break;
    }
    width_ = 128;
    height_ = 128;
    name_ = "the 64 loaded slots of " + RoomText(game, game.module.pahTileLoad.current);
    layout_ = "The 64 background tile slots as loaded, slot s at column s mod 8 and row s div 8.";
    for (uint32_t s = 0; s < 64; ++s) {
        const GameData::TileGroupSource source = game.TileGroupSourceOf(s);
        const bool mirrored = source.Mirrored();
        if (mirrored) {
            mirroredSlots_.push_back(s);
        }
        const auto x = static_cast<int32_t>(16 * (s % 8));
        const auto y = static_cast<int32_t>(16 * (s / 8));
        // Source tile i lies in column i / 2 and row i % 2 of the group; a
        // mirrored slot shows the two columns exchanged.
        for (uint32_t i = 0; i < 4; ++i) {
            // Only the place changes; the offset stays that of source tile i. In slot 9, at (16,
            // 16), tile 1 goes to (16, 24) unmirrored and to (24, 24) mirrored.
            const auto column = static_cast<int32_t>(mirrored ? 1 - i / 2 : i / 2);
            tiles_.push_back({x + 8 * column, y + 8 * static_cast<int32_t>(i % 2),
                              source.offset + kTileBytes * i, mirrored});
        }
    }
}

// Tiles are added in file order in both layouts, so the entry at t has the offset firstOffset + 16
// * t; only the places differ.
void GraphicsSheet::AddBank(uint32_t firstOffset, bool grouped) {
    tiles_.reserve(kTilesPerBank);
    for (uint32_t t = 0; t < kTilesPerBank; ++t) {
        Tile tile;
        tile.offset = firstOffset + kTileBytes * t;
        if (grouped) {
            // Tile 70 is tile 2 of group 17: the group lies at (16, 16) and the tile in its right
            // column, at (24, 16).
            const uint32_t g = t / 4;
            const uint32_t i = t % 4;
            tile.x = static_cast<int32_t>(16 * (g % 16) + 8 * (i / 2));
            tile.y = static_cast<int32_t>(16 * (g / 16) + 8 * (i % 2));
        } else {
            // Here tile 70 lies in column 6 of row 4, at (48, 32).
            tile.x = static_cast<int32_t>(8 * (t % 16));
            tile.y = static_cast<int32_t>(8 * (t / 16));
        }
        tiles_.push_back(tile);
    }
}

// Leaves the problem text empty when the range fits, which the constructor takes as leave to add
// the tiles.
void GraphicsSheet::CheckInsideImage(const GameData& game, uint64_t first, uint32_t size) {
    const uint64_t end = first + size;
    // The end is exclusive, so a bank that finishes exactly at the end of the image fits.
    if (end <= game.image.Size()) {
        return;
    }
    // The end is capped at 0x7FFFFFFF, the largest value the cast to int32_t can keep.
    problem_ = Capitalised(name_) + " lies outside the image: it would end at file offset $" +
               CommonTools::ToHexText(static_cast<int32_t>(std::min<uint64_t>(end, 0x7FFFFFFF))) +
               ", but the image has $" +
               CommonTools::ToHexText(static_cast<int32_t>(game.image.Size())) + " bytes.";
}

std::vector<std::pair<std::string, std::string>> GraphicsSheet::Texts(
    const GraphicsPalette& palette) const {
    std::string comment =
        layout_ + " Pixel values are the colour indices 0 to 3, shown in " + palette.Name() + ".";
    // The other kinds never have mirrored slots, so their comment says nothing about them.
    if (kind_ == Kind::RoomSlots) {
        if (mirroredSlots_.empty()) {
            comment += " No slot is mirrored.";
        } else {
            comment +=
                " Mirrored slots, shown mirrored as loaded and written back unmirrored "
                "into their groups:";
            for (size_t i = 0; i < mirroredSlots_.size(); ++i) {
                comment += (i == 0 ? " " : ", ") + std::to_string(mirroredSlots_[i]);
            }
            comment += ".";
        }
    }
    return {{"Title", "Fenmap graphics: " + name_}, {"Comment", comment}, {"Software", "Fenmap"}};
}

std::string GraphicsSheet::RoomText(const GameData& game, uint32_t room) {
    const std::string& name = game.resources.names.RoomName(room);
    // The space before the name is added only with a name, so an unnamed Room leaves no trailing
    // space.
    return "Room " + CommonTools::RoomIdText(room) + (name.empty() ? "" : " " + name);
}

}  // namespace fenmap
