/*
 * Renders the rooms and the overworld from the bytes of the cartridge image and packs the
 * pictures, with labels, into one bitmap. SheetBmp calls DrawRoom for each room and DrawWorld
 * once; both first fill an 8 KB pattern buffer, then follow pointer tables to the map data and
 * draw it tile by tile. In that buffer the lower 4 KB serves sprites and the upper 4 KB the
 * background. Offsets computed here are file offsets, so bank arithmetic has the 16-byte header
 * added.
 */
#include "tools/fenmap-make-demo/ContactSheet.h"

#include <algorithm>

#include "tools/fenmap-make-demo/BackgroundArt.h"
#include "tools/fenmap-make-demo/BmpWriter.h"
#include "tools/fenmap-make-demo/PixelCanvas.h"

namespace fenmap::demo {

ContactSheet::ContactSheet(const RomImage& image, const DemoDefinition& definition,
                           const std::array<uint32_t, 64>& nesPalette,
                           std::vector<std::string> roomNames)
    : image_(image), definition_(definition), nes_(nesPalette), names_(std::move(roomNames)) {}

// Bit 14 of the address selects one of the two banks and bit 15 is masked off, so 0x8123 lands at
// 0x123 in banks[0] and 0xC123 at 0x123 in banks[1].
uint32_t ContactSheet::Resolve(const uint8_t banks[2], uint16_t cpu) {
    return banks[(cpu & 0x7FFF) >> 14] * 0x4000u + (cpu & 0x3FFFu) + 16u;
}

// Keeps 15 bits of the address, so a table placed at 0xC000 or above is read from the bank after
// pBank. Entries lie pointerPad bytes apart, which leaves room for extra fields behind the
// pointer, as DrawRoom reads from the layout table.
uint32_t ContactSheet::EntryOffset(const DemoDefinition::Handler& h, int entry) const {
    return h.pBank * 0x4000u + ((h.pMemStart + entry * h.pointerPad) & 0x7FFFu) + 16u;
}

uint16_t ContactSheet::Pointer(const DemoDefinition::Handler& h, int entry) const {
    return Word(EntryOffset(h, entry));
}

// The entry points to a list of ids, ended by a byte of 0x80 or more and cut off after 64. Each id
// selects a 5-byte record: source word, destination with its high byte first, and a count of
// 16-byte tiles. Destination bytes 08 00 with count 4 fill 0x0800 to 0x083F.
void ContactSheet::LoadVramList(int entry, std::vector<uint8_t>& patterns) const {
    const DemoDefinition& d = definition_;
    const uint16_t list = Pointer(d.pahTileLoadType2, entry);
    for (int k = 0; k < 64; ++k) {
        const uint8_t id = Byte(Resolve(d.pahTileLoadType2.dBank, static_cast<uint16_t>(list + k)));
        if (id >= 0x80) {
            break;
        }
        const uint32_t at = d.ptrTileLoadType2 + 5u * id;
        const uint32_t source = d.startGfxType2 * 0x4000u + Word(at) + 16u;
        const uint32_t destination = (Byte(at + 2) << 8) | Byte(at + 3);
        for (uint32_t i = 0; i < 16u * Byte(at + 4); ++i) {
            // Bytes that would fall past the end of the 8 KB buffer are dropped.
            if (destination + i < 8192) {
                patterns[destination + i] = Byte(source + i);
            }
        }
    }
}

void ContactSheet::BuildPatterns(int room, std::vector<uint8_t>& patterns) const {
    patterns.assign(8192, 0);
    const DemoDefinition& d = definition_;
    // Must follow the clearing above and precede the group loop, which rewrites the whole upper 4
    // KB; what the list puts there does not survive.
    LoadVramList(room, patterns);
    const uint16_t alloc = Pointer(d.pahTileLoad, room);
    const uint32_t record = Resolve(d.pahTileLoad.dBank, alloc);
    for (int g = 0; g < 64; ++g) {
        // The record holds 64 group numbers, then 32 bytes of selectors, two to a byte with the
        // even group in the high nibble. The low two selector bits choose the graphics bank and
        // bit 2 mirrors the group left to right.
        const uint8_t selectorByte = Byte(record + 64 + g / 2);
        const uint8_t selector = g % 2 == 0 ? selectorByte >> 4 : selectorByte & 15;
        const uint32_t source =
            (d.startGfxBg + (selector & 3)) * 0x4000u + Byte(record + g) * 64u + 16u;
        for (int t = 0; t < 4; ++t) {
            // Tiles are stored top-left, bottom-left, top-right, bottom-right, so mirroring takes
            // them in the order 2, 3, 0, 1. Each row's bits must be reversed as well: 0xC0 becomes
            // 0x03.
            const int from = (selector & 4) ? (t % 2) + 2 * (1 - t / 2) : t;
            for (int i = 0; i < 16; ++i) {
                uint8_t b = Byte(source + 16 * from + i);
                if (selector & 4) {
                    uint8_t r = 0;
                    for (int bit = 0; bit < 8; ++bit) {
                        r = static_cast<uint8_t>(r | (((b >> bit) & 1) << (7 - bit)));
                    }
                    b = r;
                }
                patterns[static_cast<size_t>(0x1000 + 64 * g + 16 * t + i)] = b;
            }
        }
    }
}

// A tile is 16 bytes: eight rows of the low colour bit, then eight of the high bit, with bit 7
// leftmost. Value 0 is transparent for sprites but painted for background. Offsets wrap within the
// 8 KB buffer.
void ContactSheet::DrawTile(Surface& s, const std::vector<uint8_t>& patterns, uint32_t at, int x,
                            int y, const uint32_t colours[4], bool sprite, bool flipX,
                            bool flipY) const {
    for (int r = 0; r < 8; ++r) {
        const uint8_t p0 = patterns[(at + r) & 0x1FFF];
        const uint8_t p1 = patterns[(at + r + 8) & 0x1FFF];
        for (int c = 0; c < 8; ++c) {
            const int v = ((p0 >> (7 - c)) & 1) | (((p1 >> (7 - c)) & 1) << 1);
            if (sprite && v == 0) {
                continue;
            }
            s.Set(x + (flipX ? 7 - c : c), y + (flipY ? 7 - r : r), colours[v]);
        }
    }
}

// A frame is a count byte followed by 4-byte entries: tile, signed x and y offsets from the unit's
// position, and attributes. Attribute bits 0 and 1 choose one of the four sub-palettes that start
// 16 bytes into the palette; 0x40 flips horizontally and 0x80 vertically.
void ContactSheet::DrawFrame(Surface& s, const std::vector<uint8_t>& patterns, uint16_t list, int x,
                             int y, uint32_t palette) const {
    const uint32_t base = Resolve(definition_.phSprite, list);
    const int n = Byte(base);
    for (int e = 0; e < n; ++e) {
        const uint32_t at = base + 1 + 4 * e;
        const uint8_t tile = Byte(at);
        const int ex = static_cast<int8_t>(Byte(at + 1));
        const int ey = static_cast<int8_t>(Byte(at + 2));
        const uint8_t attributes = Byte(at + 3);
        uint32_t colours[4];
        for (int k = 0; k < 4; ++k) {
            colours[k] = nes_[Byte(palette + 16 + 4 * (attributes & 3) + k) & 0x3F];
        }
        DrawTile(s, patterns, 16u * tile, x + ex, y + ey, colours, true, attributes & 0x40,
                 attributes & 0x80);
    }
}

std::vector<uint32_t> ContactSheet::DrawRoom(int room, int& width, int& height,
                                             bool withUnits) const {
    const DemoDefinition& d = definition_;
    std::vector<uint8_t> patterns;
    BuildPatterns(room, patterns);
    const uint32_t layoutEntry = EntryOffset(d.pahMapLayout, room);
    const int storedWidth = Byte(layoutEntry + 2);
    const int storedHeight = Byte(layoutEntry + 3);
    // The first and last stored columns are not drawn. With a stored width of 5, three columns are
    // shown, from layout bytes 1 to 3 for the first row and 6 to 8 for the second. At least one
    // screen is drawn even for smaller sizes.
    const int cols = std::max(1, storedWidth - 2);
    const int rows = std::max(1, storedHeight);
    const uint32_t layout = Resolve(d.pahMapLayout.dBank, Pointer(d.pahMapLayout, room));
    const uint16_t listPointer = Pointer(d.pahMapAlloc, room);
    std::vector<uint16_t> list;
    for (int k = 0; k < 256; ++k) {
        const uint16_t a =
            Word(Resolve(d.pahMapAlloc.dBank, static_cast<uint16_t>(listPointer + 2 * k)));
        if (a == 0xFFFF) {
            break;
        }
        list.push_back(a);
    }
    const uint32_t set = Resolve(d.pahTile32.dBank, Pointer(d.pahTile32, room));
    const uint32_t palette = Resolve(d.pahPal.dBank, Pointer(d.pahPal, room));
    Surface s;
    s.width = cols * 256;
    s.height = rows * 240;
    s.pixels.assign(static_cast<size_t>(s.width * s.height), 0x202020);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const size_t index = storedWidth == 0 ? 0 : Byte(layout + 1 + storedWidth * r + c);
            // An index beyond the room's screen list leaves that screen in the dark grey fill.
            if (index >= list.size()) {
                continue;
            }
            const uint32_t screen = Resolve(d.phMapScreenData, list[index]);
            for (int y = 0; y < 15; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // A screen is 8 by 8 blocks of 32 pixels. Only 15 rows of 16 pixels fit in 240
                    // lines, so the bottom blocks show just their upper half.
                    const uint8_t block = Byte(screen + (x / 2) + 8 * (y / 2));
                    const uint32_t b = set + 7u * block;
                    const int qx = x % 2, qy = y % 2;
                    // Blocks are 7 bytes apart. The first four bytes run down the columns, while
                    // the 2-bit sub-palettes in byte 4 run along the rows: the top-right quarter
                    // uses byte 2 but palette bits 2 and 3.
                    const uint8_t tile = Byte(b + qy + 2 * qx);
                    const int sub = (Byte(b + 4) >> (2 * (qx + 2 * qy))) & 3;
                    // Colour 0 is the same for all four sub-palettes and comes from byte 16, the
                    // entry that NES palette memory shares with the background colour.
                    uint32_t colours[4] = {nes_[Byte(palette + 16) & 0x3F],
                                           nes_[Byte(palette + 4 * sub + 1) & 0x3F],
                                           nes_[Byte(palette + 4 * sub + 2) & 0x3F],
                                           nes_[Byte(palette + 4 * sub + 3) & 0x3F]};
                    const uint32_t o = (16u * tile + 0x1000) & 0x1FFF;
                    const int px = c * 256 + 16 * x, py = r * 240 + 16 * y;
                    DrawTile(s, patterns, o, px, py, colours, false, false, false);
                    DrawTile(s, patterns, o + 16, px, py + 8, colours, false, false, false);
                    DrawTile(s, patterns, o + 32, px + 8, py, colours, false, false, false);
                    DrawTile(s, patterns, o + 48, px + 8, py + 8, colours, false, false, false);
                }
            }
        }
    }
    // Units, in their first frame (the chamber item as the chamber shows it).
    const uint32_t units = Resolve(d.pahUnit.dBank, Pointer(d.pahUnit, room));
    for (int k = 0; k < 256 && withUnits; ++k) {
        const uint32_t u = units + 5u * k;
        const uint8_t type = Byte(u);
        if (type == 0xFF) {
            break;
        }
        // The range test comes first so that the sprite tables are indexed only with types below
        // 144. Screen column 0 is the undrawn border column, so its units are skipped.
        if (type >= 144 || Byte(u + 2) == 0 || d.unitSpriteReg[type] == 0) {
            continue;
        }
        // Columns count from 1 because the border is left out: column 2 with x 0x40 gives 256 + 64
        // = 320. The extra line in y matches the NES, which shows a sprite one line below its
        // stored position.
        const int x = (Byte(u + 2) - 1) * 256 + Byte(u + 1);
        const int y = Byte(u + 4) * 240 + Byte(u + 3) + 1;
        uint16_t list16 = d.unitSpriteAddress[type];
        if (type == 121 && room >= static_cast<int>(d.areaFirstNAchamber) &&
            room <= static_cast<int>(d.areaLastNAchamber)) {
            const uint16_t own = Word(d.ptrNA_ChItemAddress + 2u * (room - d.areaFirstNAchamber));
            // 0xFFFF means the chamber has no frame of its own, and the type's usual one stays.
            if (own != 0xFFFF) {
                list16 = own;
            }
        }
        DrawFrame(s, patterns, list16, x, y, palette);
    }
    width = s.width;
    height = s.height;
    return s.pixels;
}

std::vector<uint32_t> ContactSheet::DrawWorld(int& width, int& height) const {
    const DemoDefinition& d = definition_;
    std::vector<uint8_t> patterns;
    BuildPatterns(0, patterns);
    // The entry just after the last room's holds the overworld's list. It must be loaded second,
    // since BuildPatterns clears the buffer.
    LoadVramList(static_cast<int>(d.rooms), patterns);
    Surface s;
    s.width = 208;
    s.height = 144;
    s.pixels.assign(208 * 144, 0);
    for (int row = 0; row < 18; ++row) {
        for (int col = 0; col < 26; ++col) {
            // The map starts three tiles in from the corner of the attribute grid, hence the + 3.
            // Row 3, column 0 becomes 6 and 3: byte 8, and shift 6 for the bottom-right quarter.
            const uint8_t attribute =
                Byte(d.ptrMapAttributeTable + ((row + 3) >> 2) * 8 + ((col + 3) >> 2));
            const int shift = (((col + 3) & 2) ? 2 : 0) + (((row + 3) & 2) ? 4 : 0);
            const int p = (attribute >> shift) & 3;
            uint32_t colours[4];
            for (int k = 0; k < 4; ++k) {
                colours[k] = nes_[Byte(d.ptrMapPalette + 4 * p + k) & 0x3F];
            }
            const uint8_t t = Byte(d.ptrMapTileMap + 26 * row + col);
            DrawTile(s, patterns, (16u * t + 0x1000) & 0x1FFF, 8 * col, 8 * row, colours, false,
                     false, false);
        }
    }
    // Trucks at their starting Areas (quad sprite 8 + first direction).
    for (uint32_t t = 0; t < d.numOfMapTrucks; ++t) {
        // The low nibble is the starting area and the high nibble picks the route: 0x25 means area
        // 5 and entry 2 of the offset table. The route's first byte, without its top bit, gives
        // the direction.
        const uint8_t start = Byte(d.ptrMapTruckInit + t);
        const int area = start & 15;
        const uint32_t offsetTable =
            d.bpahTruckMovement_bank * 0x4000u + (d.bpahTruckMovement_pMemStart & 0x7FFF) + 16u;
        const uint32_t data =
            d.bpahTruckMovement_bank * 0x4000u + (d.bpahTruckMovement_dMemStart & 0x7FFF) + 16u;
        const int dir = Byte(data + Byte(offsetTable + (start >> 4))) & 0x7F;
        // The 24 pixels are the same three-tile inset as in the attribute lookup.
        const int cx = Byte(d.ptrMapAreaXY + 2 * area) - 24;
        const int cy = Byte(d.ptrMapAreaXY + 2 * area + 1) - 24;
        // The byte read here is itself an offset from the start of the table, leading to four tile
        // and attribute pairs in column order.
        const uint32_t quad =
            d.ptrMapQuadSpriteTable + Byte(d.ptrMapQuadSpriteTable + 8 + (dir & 7));
        for (int k = 0; k < 4; ++k) {
            const uint8_t tile = Byte(quad + 2 * k);
            const uint8_t attributes = Byte(quad + 2 * k + 1);
            uint32_t colours[4];
            for (int i = 0; i < 4; ++i) {
                colours[i] = nes_[Byte(d.ptrMapPalette + 16 + 4 * (attributes & 3) + i) & 0x3F];
            }
            DrawTile(s, patterns, 16u * tile, cx - 8 + 8 * (k / 2), cy - 8 + 8 * (k % 2), colours,
                     true, attributes & 0x40, attributes & 0x80);
        }
    }
    width = s.width;
    height = s.height;
    return s.pixels;
}

std::vector<uint8_t> ContactSheet::SheetBmp() const {
    constexpr int kSheetWidth = 1600;
    constexpr int kLabel = 12;
    struct Placed {
        std::vector<uint32_t> pixels;
        int width, height, x, y;
        std::string label;
    };
    std::vector<Placed> items;
    // Averages each factor by factor square per channel; leftover pixels at the right and bottom
    // edges are dropped.
    auto shrink = [](const std::vector<uint32_t>& in, int w, int h, int factor, int& ow, int& oh) {
        ow = w / factor;
        oh = h / factor;
        std::vector<uint32_t> out(static_cast<size_t>(ow * oh));
        for (int y = 0; y < oh; ++y) {
            for (int x = 0; x < ow; ++x) {
                uint32_t r = 0, g = 0, b = 0;
                for (int j = 0; j < factor; ++j) {
                    for (int i = 0; i < factor; ++i) {
                        const uint32_t p =
                            in[static_cast<size_t>((y * factor + j) * w + x * factor + i)];
                        r += (p >> 16) & 255;
                        g += (p >> 8) & 255;
                        b += p & 255;
                    }
                }
                const uint32_t n = static_cast<uint32_t>(factor * factor);
                out[static_cast<size_t>(y * ow + x)] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
            }
        }
        return out;
    };
    for (int r = 0; r < static_cast<int>(definition_.rooms); ++r) {
        int w = 0, h = 0;
        const std::vector<uint32_t> full = DrawRoom(r, w, h);
        int factor = 4;
        // Keeps a picture within the 1584 pixels between the margins. A room 25 screens wide would
        // be 1600 at a quarter, so it is halved again to 800.
        while (w / factor > kSheetWidth - 16) {
            factor *= 2;
        }
        Placed p;
        p.pixels = shrink(full, w, h, factor, p.width, p.height);
        std::string id = "00";
        const char* hex = "0123456789ABCDEF";
        id[0] = hex[(r >> 4) & 15];
        id[1] = hex[r & 15];
        std::string name =
            r < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(r)] : "";
        // The label font has capitals only.
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        p.label = id + " " + name;
        items.push_back(std::move(p));
    }
    {
        int w = 0, h = 0;
        const std::vector<uint32_t> world = DrawWorld(w, h);
        Placed p;
        p.width = w * 3;
        p.height = h * 3;
        p.pixels.resize(static_cast<size_t>(p.width * p.height));
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                p.pixels[static_cast<size_t>(y * p.width + x)] =
                    world[static_cast<size_t>((y / 3) * w + x / 3)];
            }
        }
        p.label = "OVERWORLD";
        items.push_back(std::move(p));
    }
    // Shelf packing, left to right.
    int x = 8, y = 8, shelf = 0;
    for (Placed& p : items) {
        const int labelWidth = static_cast<int>(p.label.size()) * 6;
        // The label counts towards the width, so a long name cannot run into the next picture's
        // label.
        const int w = std::max(p.width, labelWidth);
        if (x + w > kSheetWidth - 8) {
            x = 8;
            // A shelf 60 pixels high moves y on by 60 + 12 + 10 = 82, which leaves room for the
            // label strip above each picture.
            y += shelf + kLabel + 10;
            shelf = 0;
        }
        p.x = x;
        p.y = y + kLabel;
        x += w + 10;
        shelf = std::max(shelf, p.height);
    }
    const int height = y + shelf + kLabel + 10;
    std::vector<uint32_t> sheet(static_cast<size_t>(kSheetWidth * height), 0x303030);
    for (const Placed& p : items) {
        for (int j = 0; j < p.height; ++j) {
            for (int i = 0; i < p.width; ++i) {
                sheet[static_cast<size_t>((p.y + j) * kSheetWidth + p.x + i)] =
                    p.pixels[static_cast<size_t>(j * p.width + i)];
            }
        }
        // The canvas serves only as a mask: any nonzero pixel becomes light grey on the sheet, 12
        // lines above the picture. Characters advance by 6 pixels, the same figure used for the
        // label width in the packing.
        PixelCanvas text(static_cast<int>(p.label.size()) * 6, 8, 0);
        for (size_t k = 0; k < p.label.size(); ++k) {
            BackgroundArt::DrawGlyph(text, static_cast<int>(k) * 6, 0, p.label[k], 3);
        }
        for (int j = 0; j < 8; ++j) {
            for (int i = 0; i < text.Width() && p.x + i < kSheetWidth; ++i) {
                if (text.Get(i, j)) {
                    sheet[static_cast<size_t>((p.y - kLabel + j) * kSheetWidth + p.x + i)] =
                        0xF0F0F0;
                }
            }
        }
    }
    return BmpWriter::Encode24(kSheetWidth, height, sheet);
}

}  // namespace fenmap::demo
