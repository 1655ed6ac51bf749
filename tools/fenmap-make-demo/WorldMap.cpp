/*
 * Builds the demo's overworld as byte tables for tiles, map, palettes, movements and sprites. The
 * constructor runs the building steps once, each filling members of its own, and the getters hand
 * these out afterwards. Sites, tracks, chopper directions and pixel positions are computed from
 * one layout table, kCells; the truck patrols are written by hand, so BuildTrucks walks them over
 * that layout and throws when one misses its stop. DrawTiles and BuildMap meet only through the
 * tile constants and the order of the four tiles in a picture, so a change to either must be made
 * in both.
 */
#include "tools/fenmap-make-demo/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/fenmap-make-demo/BackgroundArt.h"
#include "tools/fenmap-make-demo/PixelCanvas.h"

namespace fenmap::demo {

namespace {

// Tile numbers of the overworld's background tiles.
constexpr uint8_t kSea = 0;
constexpr uint8_t kSeaWaves = 1;
constexpr uint8_t kCoast =
    2;  // + land mask: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right
// The sixteen coast tiles take numbers 2 to 17, one for each land mask, so grass starts at 18.
constexpr uint8_t kGrass = 18;
constexpr uint8_t kGrassFlowers = 19;
constexpr uint8_t kForest = 20;
constexpr uint8_t kForestSparse = 21;
constexpr uint8_t kTrack = 22;
constexpr uint8_t kHills = 23;
constexpr uint8_t kMountain = 24;  // four tiles: top-left, bottom-left, top-right, bottom-right
// Each site icon takes four numbers in the mountain's order, so these bases have to stay four
// apart.
constexpr uint8_t kFort = 28;
constexpr uint8_t kCamp = 32;
constexpr uint8_t kHeadquarters = 36;
constexpr uint8_t kStronghold = 40;
constexpr uint8_t kDigits = 44;
// DrawTiles leaves this tile filled with colour 0. The three land palettes share 0x2A there, so it
// can stand in quadrants that took the palette of a mountain or a site, where the dots of the
// other grass tiles would take on that palette's colours.
constexpr uint8_t kGrassPlain = 62;

// Where the Areas lie, in 16-pixel cells of the map picture.
constexpr int kCells[WorldMap::kAreas + 1][2] = {
    {1, 1}, {5, 1},  {9, 1}, {11, 3}, {9, 5},  {5, 5}, {1, 5},  {3, 7},  {7, 7}, {11, 7}, {3, 3},
    {7, 3}, {12, 5}, {7, 1}, {0, 7},  {12, 1}, {5, 8}, {10, 8}, {10, 3}, {0, 1}, {6, 0},
};

// Same order as kCells: an Area's number is its index in both tables, and it is shown as index +
// 1.
const char* const kAreaNames[WorldMap::kAreas + 1] = {
    "Greenwood",  "Saltmarsh Docks", "Old Keep",       "Ironworks",      "Echo Caves",
    "Frostridge", "Blackwater Fen",  "Oil Refinery",   "Ember Mountain", "Grey Citadel",
    "Atom Plant", "Command Base",    "The Stronghold", "Ferry Camp",     "West Outpost",
    "North Camp", "South Camp",      "Lake Camp",      "Ridge Camp",     "Harbour Camp",
    "Field HQ",
};

// One cell's step in pixels for each Dir, with y growing downwards.
constexpr int kStep[8][2] = {{16, 0},  {16, 16},   {0, 16},  {-16, 16},
                             {-16, 0}, {-16, -16}, {0, -16}, {16, -16}};

// Numbered clockwise in eighths of a turn, because BuildMovements gets these numbers by rounding
// an angle. kStep and kPreviewOf are indexed by them, so the order can't change alone.
enum Dir : uint8_t { E, SE, S, SW, W, NW, N, NE };

// The middle of a site on the screen. The map starts at nametable tile 3, which is pixel 24, and
// half a cell is 8 pixels, hence the 32: cell 5 gives 112. The largest column, 12, gives 224, so
// positions fit in a byte.
int AreaX(int a) {
    return 32 + 16 * kCells[a][0];
}
int AreaY(int a) {
    return 32 + 16 * kCells[a][1];
}

// The Area a phase in direction d ends at when it starts at (x, y), walking
// as the truck editor draws it; -1 when it leaves the map first.
int WalkPhase(int& x, int& y, int d) {
    // Stepping before the first comparison keeps the starting Area from matching itself. x and y
    // belong to the caller and are left on the Area reached, so the next phase goes on from there.
    while (true) {
        x += kStep[d][0];
        y += kStep[d][1];
        if (x - 24 < 0 || x - 24 > 255 || y - 24 < 0 || y - 24 > 255) {
            return -1;
        }
        for (int a = 0; a <= WorldMap::kAreas; ++a) {
            // Compares 16-pixel blocks. A coordinate past 255 loses its ninth bit here, but on the
            // 16-pixel steps used it then gives 0 or 16, and no Area lies below 32.
            if ((x & 0xF0) == (AreaX(a) & 0xF0) && (y & 0xF0) == (AreaY(a) & 0xF0)) {
                return a;
            }
        }
    }
}

PixelCanvas TileCanvas() {
    return PixelCanvas(8, 8, 0);
}

}  // namespace

// kAreas itself is a valid number, as the tables hold one entry more than that; numbers outside
// the range give an empty text.
std::string WorldMap::AreaName(int area) {
    return area >= 0 && area <= kAreas ? kAreaNames[area] : "";
}

// No step reads what another one stored. BuildPreviews is the one that also changes something
// outside this object: it places its frame lists in frames.
WorldMap::WorldMap(const SpriteSheets& sheets, SpriteFrameBank& frames) {
    DrawTiles();
    BuildMap();
    BuildMovements();
    BuildTrucks();
    BuildQuads(sheets);
    BuildPreviews(sheets, frames);
}

void WorldMap::DrawTiles() {
    // The pictures hold colour numbers 0 to 3, and the palette of the quadrant decides what they
    // look like. Land is colour 2 on coast tiles but colour 0 on grass tiles; palette_ has 0x2A in
    // both places, so the two kinds join up.
    std::vector<PixelCanvas> t(256, TileCanvas());
    // Sea: waves in the light shade, a little foam.
    t[kSea].HLine(1, 2, 3, 1);
    t[kSea].HLine(5, 6, 2, 1);
    t[kSeaWaves].HLine(0, 1, 3, 1);
    t[kSeaWaves].HLine(4, 4, 3, 1);
    t[kSeaWaves].Set(2, 6, 3);
    for (int mask = 0; mask < 16; ++mask) {
        PixelCanvas& c = t[kCoast + mask];
        c.HLine(2, 5, 2, 1);
        for (int q = 0; q < 4; ++q) {
            if (mask & (1 << q)) {
                // Bit q picks a 4 x 4 quarter: q = 2 gives qx = 0 and qy = 4, the bottom-left one.
                const int qx = (q % 2) * 4, qy = (q / 2) * 4;
                c.Rect(qx, qy, 4, 4, 2);
            }
        }
        // Foam where land meets water.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (c.Get(x, y) != 2) {
                    continue;
                }
                // Colours 0 and 1 are water. Writing 3 in place doesn't disturb later pixels,
                // since 3 is not below 2. Neighbouring tiles are not looked at, so masks 0 and 15
                // get no foam.
                const bool edge = (x > 0 && c.Get(x - 1, y) < 2) ||
                                  (x < 7 && c.Get(x + 1, y) < 2) ||
                                  (y > 0 && c.Get(x, y - 1) < 2) || (y < 7 && c.Get(x, y + 1) < 2);
                if (edge) {
                    c.Set(x, y, 3);
                }
            }
        }
    }
    t[kGrass].Set(1, 2, 1);
    t[kGrass].Set(5, 5, 1);
    t[kGrass].Set(6, 1, 1);
    // Copied once the grass dots are set, so both tiles share them and differ in the flowers
    // alone.
    t[kGrassFlowers] = t[kGrass];
    t[kGrassFlowers].Set(3, 4, 3);
    t[kGrassFlowers].Set(6, 6, 3);
    for (int k = 0; k < 2; ++k) {
        PixelCanvas& c = t[kForest + k];
        // The dense tile gets two trees, centred on (2, 2) and (6, 5), the sparse one a single
        // tree on (4, 3).
        const int n = k == 0 ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            const int cx = k == 0 ? 2 + 4 * i : 4;
            const int cy = k == 0 ? 2 + 3 * i : 3;
            c.Disc(cx, cy, 2, 1);
            c.Set(cx - 1, cy - 1, 3);
            c.VLine(cx, cy + 2, 2, 2);
        }
    }
    t[kTrack].Fill(2);
    t[kTrack].Set(2, 3, 3);
    t[kTrack].Set(6, 6, 3);
    t[kTrack].Set(5, 1, 1);
    t[kHills].Line(0, 6, 3, 3, 1);
    t[kHills].Line(3, 3, 7, 6, 1);
    {
        PixelCanvas m(16, 16, 0);
        for (int x = 0; x < 16; ++x) {
            // The slopes fall about three rows for every two columns away from the peak at x = 7:
            // top is 2 there, 12 at x = 0 and 14 at x = 15. Columns 5 to 9 start above row 6 and
            // so get the cap.
            const int top = 2 + std::abs(x - 7) * 3 / 2;
            m.Rect(x, top, 1, 16 - top, 1);
            if (top < 6) {
                m.Rect(x, top, 1, 6 - top, 3);
            }
        }
        m.Line(7, 4, 11, 12, 2);
        for (int k = 0; k < 4; ++k) {
            t[kMountain + k] = TileCanvas();
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // k / 2 picks the column and k % 2 the row, so k = 1 is the bottom-left
                    // quarter. The presets and BuildMap count on this order.
                    t[kMountain + k].Set(x, y, m.Get((k / 2) * 8 + x, (k % 2) * 8 + y));
                }
            }
        }
    }
    // Site icons, 16 x 16 each, in the quad order top-left, bottom-left,
    // top-right, bottom-right.
    auto icon = [&](uint8_t base, int kind) {
        PixelCanvas m(16, 16, 0);
        switch (kind) {
            case 0:  // a fort: white walls, dark gate, a flag
                m.Rect(2, 6, 12, 9, 3);
                for (int x = 2; x < 14; x += 3) {
                    m.Rect(x, 4, 2, 2, 3);
                }
                m.Frame(2, 6, 12, 9, 1);
                m.Rect(6, 10, 4, 5, 1);
                m.VLine(8, 0, 4, 1);
                m.Rect(9, 0, 3, 2, 2);
                break;
            case 1:  // a camp tent
                for (int y = 3; y < 15; ++y) {
                    // The tent grows from 2 pixels wide at row 3 to 13 at row 14, moving its left
                    // end out by one pixel every second row.
                    m.HLine(8 - (y - 3) / 2 - 1, y, (y - 3) + 2, 2);
                }
                m.Line(8, 2, 1, 15, 1);
                m.Line(8, 2, 15, 15, 1);
                m.Rect(7, 10, 2, 5, 1);
                m.HLine(1, 15, 15, 1);
                break;
            case 2:  // headquarters: a block with an aerial
                m.Rect(2, 7, 12, 8, 3);
                m.Frame(2, 7, 12, 8, 1);
                m.Rect(4, 9, 2, 2, 1);
                m.Rect(10, 9, 2, 2, 1);
                m.Rect(7, 11, 2, 4, 2);
                m.VLine(11, 1, 6, 1);
                m.HLine(9, 2, 5, 1);
                break;
            default:  // the stronghold: a dark tower
                m.Rect(4, 3, 8, 12, 1);
                for (int x = 3; x < 13; x += 3) {
                    m.Rect(x, 1, 2, 2, 1);
                }
                m.Rect(7, 6, 2, 3, 3);
                m.Rect(6, 11, 4, 4, 2);
                break;
        }
        for (int k = 0; k < 4; ++k) {
            PixelCanvas& c = t[base + k];
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    c.Set(x, y, m.Get((k / 2) * 8 + x, (k % 2) * 8 + y));
                }
            }
        }
    };
    icon(kFort, 0);
    icon(kCamp, 1);
    icon(kHeadquarters, 2);
    icon(kStronghold, 3);
    for (int d = 0; d < 10; ++d) {
        PixelCanvas& c = t[kDigits + d];
        c.Fill(1);
        BackgroundArt::DrawGlyph(c, 1, 0, static_cast<char>('0' + d), 3);
    }
    // The rest: shaded and mirrored variants of the land tiles, as an
    // overworld bank of a real game would carry for its other seasons.
    for (int i = 64; i < 256; ++i) {
        // The source number runs from 18 to 61, so a variant is never made from another variant.
        // Tiles 64 to 127 are recoloured, 128 to 191 mirrored, and 192 to 255 both: 192 % 44 is
        // 16, so tile 192 comes from tile 34.
        const PixelCanvas& from = t[18 + (i % 44)];
        PixelCanvas c = from;
        if (i >= 128) {
            c.FlipHorizontal();
        }
        if ((i / 64) % 2 == 1) {
            c.Replace(1, 3);
        }
        t[static_cast<size_t>(i)] = c;
    }
    tiles_.clear();
    for (const PixelCanvas& c : t) {
        // Appended in order of tile number, so a tile's place in tiles_ is its number in the map
        // and the presets.
        const std::vector<uint8_t> bytes = c.Tile(0, 0);
        tiles_.insert(tiles_.end(), bytes.begin(), bytes.end());
    }

    // Presets 0-20: the Area markers (the Area's number over the bottom of
    // its icon); 21-40: pieces of terrain for painting.
    for (int a = 0; a <= kAreas; ++a) {
        const int number = a + 1;
        // Areas 0 to 11 are forts, 12 the stronghold, 13 to 19 camps and 20 the headquarters.
        // BuildMap repeats this choice for the site tiles; if the two differ, a marker no longer
        // matches its icon on the map.
        const uint8_t base =
            a == 12 ? kStronghold : (a == 20 ? kHeadquarters : (a > 12 ? kCamp : kFort));
        // The digits replace the two top tiles and the icon keeps its lower half. Area 12 is shown
        // as 13 and gets tiles 45, 41, 47 and 43.
        const uint8_t quad[4] = {
            static_cast<uint8_t>(kDigits + number / 10), static_cast<uint8_t>(base + 1),
            static_cast<uint8_t>(kDigits + number % 10), static_cast<uint8_t>(base + 3)};
        for (int k = 0; k < 4; ++k) {
            presets_[static_cast<size_t>(4 * a + k)] = quad[k];
        }
    }
    const uint8_t terrain[20][4] = {
        {kSea, kSeaWaves, kSeaWaves, kSea},
        {kGrass, kGrassFlowers, kGrass, kGrass},
        {kForest, kForest, kForest, kForest},
        {kForest, kGrass, kForestSparse, kForest},
        {kTrack, kTrack, kTrack, kTrack},
        {kMountain, kMountain + 1, kMountain + 2, kMountain + 3},
        {kHills, kGrass, kGrass, kHills},
        {kCoast + 0, kCoast + 15, kCoast + 0, kCoast + 15},
        {kCoast + 15, kCoast + 0, kCoast + 15, kCoast + 0},
        {kCoast + 0, kCoast + 0, kCoast + 15, kCoast + 15},
        {kCoast + 15, kCoast + 15, kCoast + 0, kCoast + 0},
        {kCoast + 8, kCoast + 15, kCoast + 15, kCoast + 15},
        {kCoast + 15, kCoast + 15, kCoast + 4, kCoast + 15},
        {kCoast + 15, kCoast + 2, kCoast + 15, kCoast + 15},
        {kCoast + 15, kCoast + 15, kCoast + 15, kCoast + 1},
        {kFort, kFort + 1, kFort + 2, kFort + 3},
        {kCamp, kCamp + 1, kCamp + 2, kCamp + 3},
        {kHeadquarters, kHeadquarters + 1, kHeadquarters + 2, kHeadquarters + 3},
        {kStronghold, kStronghold + 1, kStronghold + 2, kStronghold + 3},
        {kSeaWaves, kSea, kSea, kSeaWaves},
    };
    for (int p = 0; p < 20; ++p) {
        for (int k = 0; k < 4; ++k) {
            // The terrain pieces follow the 21 markers and fill bytes 84 to 163, exactly up to the
            // end of presets_.
            presets_[static_cast<size_t>(4 * (21 + p) + k)] = terrain[p][k];
        }
    }
}

void WorldMap::BuildMap() {
    enum Terrain : uint8_t { tSea, tLand, tForest, tTrack, tMountain, tSite };
    // Holds the kind of ground, not tile numbers. Later passes overwrite earlier ones, ending with
    // the sites; tiles are chosen last, because they depend on the palette their whole quadrant
    // gets.
    std::vector<uint8_t> terrain(kColumns * kRows, tSea);
    std::vector<uint8_t> siteTile(kColumns * kRows, 0);
    // Does no bounds check: a pass that can step off the map has to ask inside first.
    auto at = [&](int c, int r) -> uint8_t& {
        return terrain[static_cast<size_t>(r * kColumns + c)];
    };
    auto inside = [](int c, int r) { return c >= 0 && r >= 0 && c < kColumns && r < kRows; };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // An ellipse round the middle of the map with a ragged shore. The noise runs from 0 to
            // 0.2475 and is the same within a 2 x 2 block. Where dx * dx + dy * dy is below 0.6725
            // there is land whatever the noise, the bay excepted; from 0.92 on there is sea.
            const double dx = (c - 12.5) / 13.0, dy = (r - 8.5) / 9.5;
            const double noise =
                (DemoHash(static_cast<uint32_t>(c / 2), static_cast<uint32_t>(r / 2), 77) % 100) /
                400.0;
            bool land = dx * dx + dy * dy + noise < 0.92;
            if (c >= 12 && c <= 14 && r >= 14) {
                land = false;  // the bay in the south
            }
            at(c, r) = land ? tLand : tSea;
        }
    }
    // Forests, then the mountain range of the north-east.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Dividing the coordinates gives one draw per block of 3 x 2 tiles, so the woods come
            // in clumps.
            if (at(c, r) == tLand &&
                DemoHash(static_cast<uint32_t>(c / 3), static_cast<uint32_t>(r / 2), 91) % 5 == 0) {
                at(c, r) = tForest;
            }
        }
    }
    for (int r = 8; r < 14; r += 2) {
        for (int c = 14; c < 20; c += 2) {
            // Leaves five mountains in a chequered pattern, with top-left tiles (14, 8), (18, 8),
            // (16, 10), (14, 12) and (18, 12). Their even columns and rows let the tile choice
            // below tell the quarters apart.
            if ((c + r) % 4 == 2) {
                for (int k = 0; k < 4; ++k) {
                    if (inside(c + k / 2, r + k % 2)) {
                        at(c + k / 2, r + k % 2) = tMountain;
                    }
                }
            }
        }
    }
    // Tracks along the trucks' routes, between Area sites.
    const std::vector<std::vector<int>> routes = {{0, 1},          {5, 4},    {6, 0, 1, 5, 6},
                                                  {10, 5, 11, 10}, {7, 8, 9}, {2, 4, 5}};
    // These routes repeat the stops of the patrols in BuildTrucks by hand, so the two lists have
    // to change together.
    for (const std::vector<int>& route : routes) {
        for (size_t k = 0; k + 1 < route.size(); ++k) {
            int x = kCells[route[k]][0], y = kCells[route[k]][1];
            const int tx = kCells[route[k + 1]][0], ty = kCells[route[k + 1]][1];
            while (x != tx || y != ty) {
                // Each difference of comparisons is -1, 0 or 1, so the walk is diagonal until one
                // axis fits and straight from then on: (3, 3) to (5, 5) marks (4, 4) and (5, 5).
                // The starting cell needs no mark, since its site covers it.
                x += (tx > x) - (tx < x);
                y += (ty > y) - (ty < y);
                for (int i = 0; i < 4; ++i) {
                    at(2 * x + i / 2, 2 * y + i % 2) = tTrack;
                }
            }
        }
    }
    for (int a = 0; a <= kAreas; ++a) {
        const uint8_t base =
            a == 12 ? kStronghold : (a == 20 ? kHeadquarters : (a > 12 ? kCamp : kFort));
        const int c0 = 2 * kCells[a][0], r0 = 2 * kCells[a][1];
        // A site starts at an even column and row, while palette quadrants start at odd ones, so
        // its four tiles lie in four quadrants. These 4 x 4 tiles are just those quadrants. They
        // must hold no sea, because they get the site palette and sea needs palette 0.
        for (int dr = -1; dr <= 2; ++dr) {
            for (int dc = -1; dc <= 2; ++dc) {
                if (inside(c0 + dc, r0 + dr) && at(c0 + dc, r0 + dr) == tSea) {
                    at(c0 + dc, r0 + dr) = tLand;
                }
            }
        }
        for (int k = 0; k < 4; ++k) {
            const int c = c0 + k / 2, r = r0 + k % 2;
            // Comes after the tracks, which also mark the cell they end in and would otherwise
            // cover the icon.
            at(c, r) = tSite;
            siteTile[static_cast<size_t>(r * kColumns + c)] = static_cast<uint8_t>(base + k);
        }
    }

    // The palette of each 16 x 16 attribute quadrant: nametable tile
    // (col + 3, row + 3), so quadrant q covers map columns 2q - 3 and 2q - 2.
    attributes_.assign(64, 0);
    std::vector<uint8_t> quadPalette(16 * 16, 1);
    for (int qy = 0; qy < 16; ++qy) {
        for (int qx = 0; qx < 16; ++qx) {
            bool site = false, sea = false, mountain = false;
            for (int k = 0; k < 4; ++k) {
                const int c = 2 * qx - 3 + k % 2, r = 2 * qy - 3 + k / 2;
                if (!inside(c, r)) {
                    continue;
                }
                site = site || at(c, r) == tSite;
                sea = sea || at(c, r) == tSea;
                mountain = mountain || at(c, r) == tMountain;
            }
            // Four tiles share one palette, so the kinds compete: a site wins over sea, sea over a
            // mountain, and the rest is grassland. Quadrants wholly off the map get 1.
            const uint8_t p = site ? 3 : (sea ? 0 : (mountain ? 2 : 1));
            quadPalette[static_cast<size_t>(qy * 16 + qx)] = p;
            const size_t byte = static_cast<size_t>((qy >> 1) * 8 + (qx >> 1));
            // An attribute byte holds four quadrants of two bits each. Map tile (4, 0) is
            // nametable tile (7, 3), in quadrant (3, 1): byte 1, shift 6.
            const int shift = ((qx & 1) ? 2 : 0) + ((qy & 1) ? 4 : 0);
            attributes_[byte] = static_cast<uint8_t>(attributes_[byte] | (p << shift));
        }
    }
    tileMap_.assign(kColumns * kRows, kGrass);
    // Places off the map don't count as sea, so land at the border is not cut away there.
    auto isSea = [&](int c, int r) { return inside(c, r) && at(c, r) == tSea; };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const uint8_t p =
                quadPalette[static_cast<size_t>(((r + 3) >> 1) * 16 + ((c + 3) >> 1))];
            const uint8_t kind = at(c, r);
            const uint32_t h = DemoHash(static_cast<uint32_t>(c), static_cast<uint32_t>(r), 5);
            uint8_t tile = kGrass;
            if (kind == tSea) {
                tile = h % 3 == 0 ? kSeaWaves : kSea;
            } else if (p == 0) {
                // Ground beside sea has to use the sea palette, so forest, track and mountain
                // tiles become coast here too. A corner is water only when both sides meeting
                // there are sea: with sea to the left, above and to the right, both top corners go
                // and the mask is 12. Sea on one side alone leaves 15, full land.
                int mask = 0;
                if (!(isSea(c - 1, r) && isSea(c, r - 1)))
                    mask |= 1;
                if (!(isSea(c + 1, r) && isSea(c, r - 1)))
                    mask |= 2;
                if (!(isSea(c - 1, r) && isSea(c, r + 1)))
                    mask |= 4;
                if (!(isSea(c + 1, r) && isSea(c, r + 1)))
                    mask |= 8;
                tile = static_cast<uint8_t>(kCoast + mask);
            } else if (kind == tSite) {
                tile = siteTile[static_cast<size_t>(r * kColumns + c)];
            } else if (kind == tTrack) {
                // Needs no test of the palette: the track's main colour, 2, is 0x17 in the three
                // land palettes.
                tile = kTrack;
            } else if (kind == tMountain && p == 2) {
                // Column and row parity give the quarter: (15, 8) gives 2, the top-right tile. A
                // mountain tile whose quadrant went to a site ends as plain grass instead.
                const int k = ((c - 14) % 2) * 2 + (r % 2);
                tile = static_cast<uint8_t>(kMountain + k);
            } else if (kind == tForest && p == 1) {
                tile = h % 4 == 0 ? kForestSparse : kForest;
            } else if (p == 1) {
                // Flowers are tested first, so h = 35 gives flowers and not hills.
                tile = h % 5 == 0 ? kGrassFlowers : (h % 7 == 0 ? kHills : kGrass);
            } else {
                tile = kGrassPlain;
            }
            tileMap_[static_cast<size_t>(r * kColumns + c)] = tile;
        }
    }
    // Four background palettes, then four for sprites. The quadrant palettes of BuildMap index the
    // first half; BuildQuads uses sprite palettes 0 and 1, BuildPreviews uses 2.
    palette_ = {
        0x11, 0x21, 0x2A, 0x30,  // sea and coast
        0x2A, 0x1A, 0x17, 0x27,  // grassland, woods, tracks
        0x2A, 0x00, 0x17, 0x30,  // mountains
        0x2A, 0x0F, 0x17, 0x30,  // Area sites
        0x0F, 0x0F, 0x00, 0x30,  // chopper
        0x0F, 0x0F, 0x16, 0x27,  // trucks
        0x0F, 0x0F, 0x28, 0x30,  // path preview
        0x0F, 0x0F, 0x1A, 0x30,
    };
}

std::vector<uint8_t> WorldMap::AreaPositions() const {
    std::vector<uint8_t> bytes;
    for (int a = 0; a <= kAreas; ++a) {
        bytes.push_back(static_cast<uint8_t>(AreaX(a)));
        bytes.push_back(static_cast<uint8_t>(AreaY(a)));
    }
    return bytes;
}

// A record is the byte count of its moves, a byte for neutral Areas, then two bytes per move:
// direction and preview, then the target's shown number with one decimal digit per nibble. Area 0
// goes to Areas 19, 10, 1 and 6, which gives 08 00 40 20 12 11 01 02 25 07.
void WorldMap::BuildMovements() {
    for (int a = 0; a <= kAreas; ++a) {
        // The nearest Areas, one to four of them.
        std::vector<std::pair<int, int>> byDistance;
        for (int b = 0; b <= kAreas; ++b) {
            if (b != a) {
                const int dx = kCells[b][0] - kCells[a][0], dy = kCells[b][1] - kCells[a][1];
                byDistance.push_back({dx * dx + dy * dy, b});
            }
        }
        // Pairs compare by squared distance first and Area number second, so equally near Areas
        // keep a fixed order.
        std::sort(byDistance.begin(), byDistance.end());
        // Gives 4, 3, 2, 1 and again 4 as a rises. The headquarters, Area 20, gets 4, so both of
        // its special previews are used.
        const int n = 1 + (a * 7 + 3) % 4;
        std::vector<uint8_t> record = {
            static_cast<uint8_t>(2 * n),
            static_cast<uint8_t>(a < kFirstNeutralArea ? 0x00 : 0x80 | (a - kFirstNeutralArea))};
        for (int i = 0; i < n; ++i) {
            const int b = byDistance[static_cast<size_t>(i)].second;
            const int dx = kCells[b][0] - kCells[a][0], dy = kCells[b][1] - kCells[a][1];
            const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
            // Rounds to the nearest eighth of a turn. atan2 gives -4 to 4 eighths, and adding 8
            // before the remainder keeps the result from 0 to 7: straight up is -2 and becomes 6,
            // which is N.
            const int dir = static_cast<int>(std::lround(angle / (std::acos(-1.0) / 4.0)) + 8) % 8;
            const bool far = dx * dx + dy * dy > 9;
            // Path previews are drawn facing right and mirrored for the
            // chopper sprites that face left.
            static const int kPreviewOf[8] = {0, 2, 4, 2, 0, 6, 8, 6};
            // The previews come in pairs, short then long, so a target more than three cells away
            // takes the odd number.
            int preview = kPreviewOf[dir] + (far ? 1 : 0);
            if (a == kAreas && i == 0) {
                preview = 14;  // the headquarters' circuit
            } else if (a == kAreas && i == 1) {
                preview = 15;
            }
            const int digits = ((b + 1) / 10) << 4 | ((b + 1) % 10);
            record.push_back(static_cast<uint8_t>((dir << 4) | preview));
            record.push_back(static_cast<uint8_t>(digits));
        }
        movements_.push_back(record);
    }
}

void WorldMap::BuildTrucks() {
    // The low seven bits of a phase are its direction, and 0x80 marks the last phase of a set. The
    // trucks below use sets 0 to 5.
    patterns_ = {
        {0x80 | E},          {E, 0x80 | W}, {N, E, S, 0x80 | W}, {SE, NE, 0x80 | W},
        {E, E, W, 0x80 | W}, {S, 0x80 | W}, {0x80 | N},          {W, 0x80 | E},
    };
    struct Truck {
        int set;
        int area;
        std::vector<int> stops;
    };
    const std::vector<Truck> trucks = {
        {0, 0, {1}},          {1, 5, {4, 5}},       {2, 6, {0, 1, 5, 6}},
        {3, 10, {5, 11, 10}}, {4, 7, {8, 9, 8, 7}}, {5, 2, {4, 5}},
    };
    for (const Truck& t : trucks) {
        // Set in the high nibble, starting Area in the low one: set 3 at Area 10 gives 0x3A. An
        // Area above 15 would run into the set's bits.
        truckStarts_.push_back(static_cast<uint8_t>((t.set << 4) | t.area));
        int x = AreaX(t.area), y = AreaY(t.area);
        const std::vector<uint8_t>& pattern = patterns_[static_cast<size_t>(t.set)];
        for (size_t k = 0; k < pattern.size(); ++k) {
            const int reached = WalkPhase(x, y, pattern[k] & 0x7F);
            // Checks each phase against the stop written beside the truck, so moving an Area in
            // kCells without adapting the patterns stops the build here. stops needs an entry for
            // every phase of its set.
            if (reached != t.stops[k]) {
                throw std::logic_error("demo layout: a truck's route misses its Area");
            }
        }
    }
}

void WorldMap::BuildQuads(const SpriteSheets& sheets) {
    using namespace SpriteArt;
    quads_.assign(16, 0);
    auto quad = [&](Picture picture, bool flip, uint8_t palette) {
        std::vector<uint8_t> frame;
        for (int k = 0; k < 4; ++k) {
            const int row = k % 2, column = k / 2;
            // A picture facing left swaps its two columns as well as setting the flip bit 0x40,
            // because that bit mirrors each tile only within itself.
            const int tx = flip ? 1 - column : column;
            frame.push_back(sheets.TileOf(SpriteSet::WorldSprites, picture, tx, row));
            frame.push_back(static_cast<uint8_t>(palette | (flip ? 0x40 : 0)));
        }
        return frame;
    };
    for (int q = 0; q < 16; ++q) {
        // The offset is taken before the frames are appended, so it points at the first of them.
        // Chopper entries take 16 bytes and truck entries 8, giving offsets 16 to 200, which fit
        // in a byte.
        quads_[static_cast<size_t>(q)] = static_cast<uint8_t>(quads_.size());
        const int d = q % 8;
        const bool left = d == SW || d == W || d == NW;
        if (q < 8) {
            for (int f = 0; f < 2; ++f) {
                // Only straight up and down have pictures of their own for the trucks, and one
                // shared pair for the chopper; diagonals use the side view.
                Picture p = (d == S || d == N) ? (f ? kChopperFront2 : kChopperFront1)
                                               : (f ? kChopperSide2 : kChopperSide1);
                const std::vector<uint8_t> frame = quad(p, left, 0);
                quads_.insert(quads_.end(), frame.begin(), frame.end());
            }
        } else {
            Picture p = d == S ? kTruckFront : (d == N ? kTruckBack : kTruckSide);
            const std::vector<uint8_t> frame = quad(p, left, 1);
            quads_.insert(quads_.end(), frame.begin(), frame.end());
        }
    }
}

void WorldMap::BuildPreviews(const SpriteSheets& sheets, SpriteFrameBank& frames) {
    using namespace SpriteArt;
    const uint8_t dot = sheets.TileOf(SpriteSet::WorldSprites, kPathDot, 0, 0);
    const uint8_t arrow = sheets.TileOf(SpriteSet::WorldSprites, kPathArrow, 0, 0);
    const uint8_t diagonal = sheets.TileOf(SpriteSet::WorldSprites, kPathArrowDiagonal, 0, 0);
    // Takes the middle of an 8 x 8 sprite relative to the Area and stores its top-left corner. The
    // 2 is the path preview palette.
    auto entry = [](uint8_t tile, int cx, int cy, uint8_t flips) {
        return SpriteEntry{tile, static_cast<int8_t>(cx - 4), static_cast<int8_t>(cy - 4),
                           static_cast<uint8_t>(2 | flips)};
    };
    // Direction and length of each preview: E, SE, S, NE, N, short and long.
    struct Preview {
        int dx, dy, dots;
    };
    const Preview kinds[14] = {{1, 0, 3}, {1, 0, 5},  {1, 1, 2},  {1, 1, 4},  {0, 1, 3},
                               {0, 1, 5}, {1, -1, 2}, {1, -1, 4}, {0, -1, 3}, {0, -1, 5},
                               {1, 0, 4}, {1, 1, 3},  {1, 0, 7},  {0, 1, 7}};
    for (int p = 0; p < 14; ++p) {
        const Preview& k = kinds[p];
        std::vector<SpriteFrame> list;
        for (int phase = 0; phase < 2; ++phase) {
            SpriteFrame frame;
            frame.duration = 10;
            for (int i = 0; i < k.dots; ++i) {
                // The second phase moves the dots by 4 pixels, half their spacing, so they seem to
                // run along the path while the tip stays put.
                const int dist = 12 + 8 * i + 4 * phase;
                // Previews 10 and 11 zigzag: the dots lie 3 pixels to either side of the line in
                // turn. Preview 10 starts at (12, -3), then (20, 3).
                const int wave = (p == 10 || p == 11) ? ((i % 2) ? 3 : -3) : 0;
                frame.entries.push_back(
                    entry(dot, k.dx * dist - k.dy * wave, k.dy * dist + wave, 0));
            }
            const int dist = 12 + 8 * k.dots;
            if (k.dy == 0) {
                frame.entries.push_back(entry(arrow, k.dx * dist, 0, 0));
            } else if (k.dx != 0) {
                // The diagonal arrow is used as it is for upward paths and flipped vertically by
                // 0x80 for downward ones. Vertical paths end in a further dot instead of an arrow.
                frame.entries.push_back(entry(diagonal, dist, k.dy * dist, k.dy > 0 ? 0x80 : 0));
            } else {
                frame.entries.push_back(entry(dot, 0, k.dy * dist, 0));
            }
            list.push_back(frame);
        }
        previews_[static_cast<size_t>(p)] =
            frames.Place(list, SpriteFrameBank::kLoop, "path preview " + std::to_string(p));
    }
    {
        // 14: a circuit round the Area, always drawn mirrored.
        SpriteFrame frame;
        frame.duration = 20;
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::acos(-1.0) / 4.0;
            // Eight dots on an ellipse with radii 18 and 14, an eighth of a turn apart: dot 1 lies
            // at (13, 10).
            frame.entries.push_back(entry(dot, static_cast<int>(std::lround(18 * std::cos(a))),
                                          static_cast<int>(std::lround(14 * std::sin(a))), 0));
        }
        previews_[14] = frames.Place({frame}, SpriteFrameBank::kLoop, "path preview 14");
    }
    {
        // 15: a single dot, just in front of the item lists.
        SpriteFrame frame;
        frame.duration = 0;
        frame.entries.push_back(entry(dot, 12, 0, 0));
        previews_[15] = frames.Place({frame}, SpriteFrameBank::kNoJump, "path preview 15", 0xAB00);
    }
}

}  // namespace fenmap::demo
