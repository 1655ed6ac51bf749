/*
 * Cuts pictures into 8 x 8 tiles, packs them set by set into a 16 KB bank and answers where each
 * picture's tiles ended up. The constructor does all the packing through AddSet, which records a
 * Placement for the set and a Piece for each picture; the lookups afterwards only read these. Sets
 * lie in the bank in the order of the AddSet calls, so moving a call shifts source offsets.
 */
#include "tools/fenmap-make-demo/SpriteSheets.h"

#include <stdexcept>

#include "tools/fenmap-make-demo/BackgroundArt.h"

namespace fenmap::demo {

namespace {

using namespace SpriteArt;

constexpr int kItemBase = 1000;

// Picture numbers share one range: drawn pictures below 1000, items from 1000, status bar glyphs
// from 2000. The highest range is tested first, because a glyph number would also pass the item
// test. For example, 2010 gives index 10, the letter H.
PixelCanvas PictureOf(int picture) {
    if (picture >= 2000) {
        // Status bar tiles: digits and letters on a dark plate.
        PixelCanvas c(8, 8, 1);
        const char* glyphs = "0123456789HPAMOX";
        BackgroundArt::DrawGlyph(c, 1, 0, glyphs[(picture - 2000) % 16], 3);
        return c;
    }
    if (picture >= kItemBase) {
        return DrawItem(picture - kItemBase);
    }
    return Draw(static_cast<Picture>(picture));
}

// Sets with the same destination take each other's place in pattern memory, so only one of them
// can be there at a time. The places from 0x0000 to 0x0C00 are 0x0400 bytes apart, room for 64
// tiles of 16 bytes.
uint16_t Destination(SpriteSet set) {
    switch (set) {
        case SpriteSet::Common:
        case SpriteSet::WorldSprites:
            return 0x0000;
        case SpriteSet::Hero:
            return 0x0800;
        case SpriteSet::Infantry:
        case SpriteSet::Wildlife:
        case SpriteSet::Robots:
        case SpriteSet::ItemsA:
            return 0x0400;
        case SpriteSet::StatusBar:
            return 0x1F00;
        default:
            return 0x0C00;
    }
}

}  // namespace

SpriteSheets::SpriteSheets() : bank_(0x4000, 0xFF) {
    AddSet(SpriteSet::Common,
           {kBullet, kBlastSmall, kBlastLarge, kExitDoor, kMedkit, kAmmoBox, kSwitchLever, kFlag,
            kSupplyCrate},
           true);
    // The hero's tiles keep fixed numbers: the claw is tile 0x80 and the
    // chain link 0x83, which the map editor draws by number.
    AddSet(SpriteSet::Hero,
           {kHeroClaw, kHeroClawClosed, kHeroChainFlat, kHeroChain, kHeroParachute, kHeroWalk1,
            kHeroWalk2, kHeroReach},
           false);
    AddSet(SpriteSet::Infantry,
           {kSoldierWalk1, kSoldierWalk2, kSoldierShoot, kGrenadier1, kGrenadier2, kMine1, kMine2,
            kFlame1, kFlame2, kParatrooper},
           true);
    AddSet(SpriteSet::Wildlife,
           {kFrog1, kFrog2, kFish1, kFish2, kSpider1, kSpider2, kSnake1, kSnake2, kBat1, kBat2},
           true);
    AddSet(SpriteSet::Robots,
           {kSentry1, kSentry2, kCrawler1, kCrawler2, kDrone1, kDrone2, kSpark1, kSpark2, kSpark3,
            kLift},
           true);
    std::vector<int> itemsA, itemsB;
    // The split at 16 must match ItemSet, or Find would look for an item in the wrong set and
    // throw.
    for (int i = 0; i < kItemCount; ++i) {
        (i < 16 ? itemsA : itemsB).push_back(kItemBase + i);
    }
    AddSet(SpriteSet::ItemsA, itemsA, false);
    AddSet(SpriteSet::Airborne,
           {kBat1, kBat2, kDrone1, kDrone2, kBird1, kBird2, kParatrooper, kBalloonMine}, true);
    AddSet(SpriteSet::Machines,
           {kTurretLeft, kTurretDiagonal, kTurretUp, kTank1, kTank2, kCrawler1, kCrawler2, kCannon1,
            kCannon2},
           true);
    AddSet(SpriteSet::Guns,
           {kCoreClosed, kCoreOpen, kSpark1, kSpark2, kSpark3, kTurretLeft, kTurretDiagonal,
            kTurretUp},
           true);
    AddSet(SpriteSet::Camp, {kRadioman1, kRadioman2, kLift, kBoulder, kSupplyCrate}, true);
    AddSet(SpriteSet::ItemsB, itemsB, false);
    AddSet(SpriteSet::WorldSprites,
           {kChopperSide1, kChopperSide2, kChopperFront1, kChopperFront2, kTruckSide, kTruckFront,
            kTruckBack, kPathDot, kPathArrow, kPathArrowDiagonal},
           true);
    std::vector<int> status;
    for (int i = 0; i < 16; ++i) {
        status.push_back(2000 + i);
    }
    // Equal tiles are not merged here, so glyph i has tile number 0xF0 + i.
    AddSet(SpriteSet::StatusBar, status, false);
}

void SpriteSheets::AddSet(SpriteSet set, const std::vector<int>& pictures, bool dedupe) {
    Placement& where = placements_[static_cast<size_t>(set)];
    where.source = static_cast<uint16_t>(used_);
    where.destination = Destination(set);
    std::vector<std::vector<uint8_t>> tiles;
    // Narrowing to a byte keeps the tile number within its 256-tile half: 0x1F00 / 16 is 0x1F0,
    // which becomes 0xF0.
    const uint8_t base = static_cast<uint8_t>(where.destination / 16);
    for (int picture : pictures) {
        const PixelCanvas canvas = PictureOf(picture);
        Piece piece{set, picture, canvas.Width() / 8, canvas.Height() / 8, {}, {}};
        for (int ty = 0; ty < piece.height; ++ty) {
            for (int tx = 0; tx < piece.width; ++tx) {
                const std::vector<uint8_t> tile = canvas.Tile(tx * 8, ty * 8);
                bool blank = true;
                for (uint8_t b : tile) {
                    blank = blank && b == 0;
                }
                // An index equal to tiles.size() means that no equal tile was found, and it is
                // also the place the new tile gets when it is appended below.
                size_t index = tiles.size();
                if (dedupe) {
                    for (size_t k = 0; k < tiles.size(); ++k) {
                        if (tiles[k] == tile) {
                            index = k;
                            break;
                        }
                    }
                }
                if (index == tiles.size()) {
                    tiles.push_back(tile);
                }
                // Blank tiles are numbered too, so tiles and empty both hold one element per cell
                // and keepEmpty can still draw them.
                piece.tiles.push_back(static_cast<uint8_t>(base + index));
                piece.empty.push_back(blank);
            }
        }
        pieces_.push_back(piece);
    }
    // A 65th tile would run past the 0x0400 bytes that a set has in pattern memory.
    if (tiles.size() > 64 && set != SpriteSet::StatusBar) {
        throw std::logic_error("demo layout: a sprite set has more than 64 tiles");
    }
    where.count = static_cast<uint8_t>(tiles.size());
    for (const std::vector<uint8_t>& tile : tiles) {
        for (uint8_t b : tile) {
            // at() throws once the sets outgrow the bank.
            bank_.at(used_++) = b;
        }
    }
}

uint8_t SpriteSheets::BaseTile(SpriteSet set) const {
    return static_cast<uint8_t>(Where(set).destination / 16);
}

// A picture can be in several sets with different tile numbers, such as kBat1 in Wildlife and
// Airborne, so both set and picture must match.
const SpriteSheets::Piece& SpriteSheets::Find(SpriteSet set, int picture) const {
    for (const Piece& p : pieces_) {
        if (p.set == set && p.picture == picture) {
            return p;
        }
    }
    throw std::logic_error("demo layout: a sprite picture is not in its set");
}

std::vector<SpriteEntry> SpriteSheets::EntriesOf(const Piece& piece, uint8_t palette, bool flip,
                                                 bool keepEmpty) const {
    std::vector<SpriteEntry> entries;
    const int w = piece.width * 8, h = piece.height * 8;
    for (int ty = 0; ty < piece.height; ++ty) {
        for (int tx = 0; tx < piece.width; ++tx) {
            const size_t k = static_cast<size_t>(ty * piece.width + tx);
            if (piece.empty[k] && !keepEmpty) {
                continue;
            }
            SpriteEntry e;
            e.tile = piece.tiles[k];
            // Mirroring takes two steps: the columns swap places here, and bit 6 below flips the
            // pixels inside each tile. In a picture 16 pixels wide, column 0 moves from offset -8
            // to 0.
            const int x = flip ? (w - 8 - tx * 8) : tx * 8;
            e.x = static_cast<int8_t>(x - w / 2);
            e.y = static_cast<int8_t>(ty * 8 - h / 2);
            e.attributes = static_cast<uint8_t>((palette & 3) | (flip ? 0x40 : 0));
            entries.push_back(e);
        }
    }
    return entries;
}

std::vector<SpriteEntry> SpriteSheets::Entries(SpriteSet set, Picture picture, uint8_t palette,
                                               bool flip, bool keepEmpty) const {
    return EntriesOf(Find(set, picture), palette, flip, keepEmpty);
}

// Empty tiles are kept, so the number of entries depends only on the size of the item's picture.
std::vector<SpriteEntry> SpriteSheets::ItemEntries(int item, uint8_t palette) const {
    return EntriesOf(Find(ItemSet(item), kItemBase + item), palette, false, true);
}

uint8_t SpriteSheets::TileOf(SpriteSet set, Picture picture, int tx, int ty) const {
    const Piece& p = Find(set, picture);
    // tx must be below the picture's width, since a larger value would index into the next row;
    // at() throws only past the last tile.
    return p.tiles.at(static_cast<size_t>(ty * p.width + tx));
}

}  // namespace fenmap::demo
