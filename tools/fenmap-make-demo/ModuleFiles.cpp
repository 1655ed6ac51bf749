/*
 * Builds the demo's game definition, name lists, palette and small bitmaps in memory and returns
 * them as text or bytes; no file is opened here. DataYaml sends a filled DemoDefinition through
 * Handler, a scalar lambda and Sequence into one stream, where the order of the writes and their
 * indentation decide which YAML section a key belongs to. The pictures are drawn on a PixelCanvas
 * as indices 0 to 3 and get real colours only when they are handed to BmpWriter. No state is kept
 * between calls, so the public functions can be called in any order.
 */
#include "tools/fenmap-make-demo/ModuleFiles.h"

#include <sstream>

#include "core/CommonTools.h"
#include "tools/fenmap-make-demo/BackgroundArt.h"
#include "tools/fenmap-make-demo/BmpWriter.h"
#include "tools/fenmap-make-demo/NtscPalette.h"
#include "tools/fenmap-make-demo/PixelCanvas.h"

namespace fenmap::demo::ModuleFiles {

namespace {

// The digit count is a minimum: shorter text is filled with zeros on the left, longer text is kept
// whole. A file offset above 0xFFFF written with 4 digits therefore comes out with five and loses
// nothing.
std::string Hex(uint32_t v, int digits) {
    std::string s = CommonTools::ToHexText(static_cast<int32_t>(v));
    while (static_cast<int>(s.size()) < digits) {
        s = "0" + s;
    }
    // Upper-casing comes before the prefix is added, so the x of 0x stays small. The cast to
    // unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "0x" + s;
}

// Writes one nested mapping: the name is indented by two spaces and its fields by four, so the
// caller must have written the section heading first. The comment text goes out unescaped and must
// stay on one line.
void Handler(std::ostringstream& out, const char* name, const DemoDefinition::Handler& h,
             const char* comment) {
    out << "  " << name << ":  # " << comment << "\n";
    out << "    pBank: " << Hex(h.pBank, 2) << "\n";
    out << "    pMemStart: " << Hex(h.pMemStart, 4) << "\n";
    out << "    pMemEdge: " << Hex(h.pMemEdge, 4) << "\n";
    out << "    dBank: [" << Hex(h.dBank[0], 2) << ", " << Hex(h.dBank[1], 2) << "]\n";
    out << "    dEdge: " << Hex(h.dEdge, 4) << "\n";
    out << "    pointerPad: " << h.pointerPad << "\n";
}

// Writes a key at the left margin, which makes it a top-level key and ends the section before it.
// N comes from the array type, so the 164 tile chunks give 21 rows, the last with 4 values.
template <typename T, size_t N>
void Sequence(std::ostringstream& out, const char* name, const std::array<T, N>& values, int digits,
              const char* comment) {
    out << "# " << comment << "\n" << name << ": [";
    for (size_t i = 0; i < N; ++i) {
        if (i % 8 == 0) {
            out << "\n  ";
        }
        // Passing the value to Hex widens it to uint32_t; a uint8_t streamed directly would be
        // printed as a character. The last value gets no comma.
        out << Hex(values[i], digits) << (i + 1 < N ? ", " : "");
    }
    out << "\n]\n";
}

}  // namespace

// Values are written just as they stand in the definition, without checks, so it must be
// completely filled in before the call.
std::string DataYaml(const DemoDefinition& d) {
    std::ostringstream out;
    out << "# Fenmap demo game: an original cartridge written by fenmap-make-demo.\n"
           "# Keys beginning with \"ptr\" are file offsets (header included); every other\n"
           "# location is a CPU address seen through its bank pair.\n"
           "levelPointerArrayHandlers:\n";
    Handler(out, "pahMapAlloc", d.pahMapAlloc, "Map Allocation lists");
    Handler(out, "pahTileLoad", d.pahTileLoad, "tile allocation records");
    Handler(out, "pahPal", d.pahPal, "palette records");
    Handler(out, "pahMapLayout", d.pahMapLayout, "map layouts: pointer, width, height");
    Handler(out, "pahTile32", d.pahTile32, "Tile32 sets");
    Handler(out, "pahUnit", d.pahUnit, "unit lists");
    Handler(out, "pahTileLoadType2", d.pahTileLoadType2,
            "VRAM load lists: Rooms, overworld, ending");
    out << "otherPointerArrayHandlers:\n";
    Handler(out, "pahMapAreaMovement", d.pahMapAreaMovement, "chopper movements per Area");
    out << "pointerHandlersBanks:\n";
    out << "  phSprite: [" << Hex(d.phSprite[0], 2) << ", " << Hex(d.phSprite[1], 2) << "]\n";
    out << "  phMapScreenData: [" << Hex(d.phMapScreenData[0], 2) << ", "
        << Hex(d.phMapScreenData[1], 2) << "]\n";
    out << "miscData:\n";
    // Scalars are indented by two spaces to fall under miscData. The hex flag changes only the
    // notation: addresses and offsets are written in hex, counts and most bank numbers in decimal.
    auto scalar = [&](const char* key, uint32_t v, bool hex) {
        out << "  " << key << ": " << (hex ? Hex(v, 4) : std::to_string(v)) << "\n";
    };
    scalar("startGfxBg", d.startGfxBg, false);
    scalar("bgTileBanks", d.bgTileBanks, false);
    scalar("startGfxType2", d.startGfxType2, false);
    scalar("mapAllocDataStart", d.mapAllocDataStart, true);
    scalar("rooms", d.rooms, false);
    scalar("mapIndexes", d.mapIndexes, false);
    scalar("mapPtrStart", d.mapPtrStart, true);
    scalar("ptrEntranceScreen", d.ptrEntranceScreen, true);
    scalar("ptrEntranceBlock", d.ptrEntranceBlock, true);
    scalar("ptrExitRoom", d.ptrExitRoom, true);
    scalar("ptrExitEntrance", d.ptrExitEntrance, true);
    scalar("roomEntrances", d.roomEntrances, false);
    scalar("roomExits", d.roomExits, false);
    scalar("ptrTileLoadType2", d.ptrTileLoadType2, true);
    scalar("ptrRoomMusic", d.ptrRoomMusic, true);
    scalar("areas", d.areas, false);
    scalar("firstNeutralArea", d.firstNeutralArea, false);
    scalar("ptrAreaEndItem", d.ptrAreaEndItem, true);
    scalar("ptrAreaParachute", d.ptrAreaParachute, true);
    scalar("areaFirstNAchamber", d.areaFirstNAchamber, true);
    scalar("areaLastNAchamber", d.areaLastNAchamber, true);
    scalar("ptrNA_ChamberItem", d.ptrNA_ChamberItem, true);
    scalar("ptrNA_ChItemAddress", d.ptrNA_ChItemAddress, true);
    scalar("ptrMapAreaXY", d.ptrMapAreaXY, true);
    scalar("ptrMapTruckInit", d.ptrMapTruckInit, true);
    scalar("numOfMapTrucks", d.numOfMapTrucks, false);
    scalar("ptrMapPalette", d.ptrMapPalette, true);
    scalar("ptrMapTileMap", d.ptrMapTileMap, true);
    scalar("ptrMapPathPreviewSpriteAddr", d.ptrMapPathPreviewSpriteAddr, true);
    scalar("ptrMapQuadSpriteTable", d.ptrMapQuadSpriteTable, true);
    scalar("ptrMapAttributeTable", d.ptrMapAttributeTable, true);
    scalar("bpahTruckMovement_bank", d.bpahTruckMovement_bank, false);
    scalar("bpahTruckMovement_dMemStart", d.bpahTruckMovement_dMemStart, true);
    scalar("bpahTruckMovement_dMemEdge", d.bpahTruckMovement_dMemEdge, true);
    scalar("bpahTruckMovement_pMemStart", d.bpahTruckMovement_pMemStart, true);
    scalar("bpahTruckMovement_pMemEdge", d.bpahTruckMovement_pMemEdge, true);
    // The sequences must follow the last scalar. An indented scalar after one of these top-level
    // keys would no longer belong to miscData.
    Sequence(out, "unitSpriteReg", d.unitSpriteReg, 2,
             "per unit type: 0 marker only, 1 animated, 2 shown still");
    Sequence(out, "unitSpriteAddress", d.unitSpriteAddress, 4,
             "per unit type: its first sprite frame list");
    Sequence(out, "itemInGameSpriteAddress", d.itemInGameSpriteAddress, 4,
             "per item: the sprite it is shown with");
    Sequence(out, "gameMapTileChunks", d.gameMapTileChunks, 2,
             "overworld tile presets: top-left, bottom-left, top-right, bottom-right");
    return out.str();
}

// An entry is found by its line position, so an empty name still takes a line and keeps the later
// ones in place. An empty list gives an empty string.
std::string NameList(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += n;
        out += "\n";
    }
    return out;
}

std::vector<uint8_t> PaletteFile() {
    return NtscPalette::FileBytes();
}

// Shapes are painted in order, later ones covering earlier ones, on a background of index 0. Types
// 7, 9 and those above 10 have no picture of their own and fall to the default case.
std::vector<uint8_t> PhysicsIcon(int type) {
    constexpr int kSize = 30;
    PixelCanvas c(kSize, kSize, 0);
    switch (type) {
        case 0:  // air: a dotted outline
            // Dots fall at 2, 5, 8 and so on up to 26, along the lines at 2 and 27 on all four
            // sides.
            for (int k = 2; k < kSize - 2; k += 3) {
                c.Set(k, 2, 2);
                c.Set(k, kSize - 3, 2);
                c.Set(2, k, 2);
                c.Set(kSize - 3, k, 2);
            }
            break;
        case 1:  // solid: a bevelled block
            // The block covers pixels 3 to 26. Light strips at the top and left and dark ones at
            // the bottom and right make it look raised; the dark strips come last and so win the
            // two corners they share with light ones.
            c.Rect(3, 3, 24, 24, 2);
            c.Rect(3, 3, 24, 3, 3);
            c.Rect(3, 3, 3, 24, 3);
            c.Rect(3, 24, 24, 3, 1);
            c.Rect(24, 3, 3, 24, 1);
            break;
        case 2:  // ladder
            c.Rect(6, 1, 3, 28, 3);
            c.Rect(21, 1, 3, 28, 3);
            // Rungs start at y 4, 10, 16 and 22 and fill x 9 to 20, exactly the space between the
            // rails.
            for (int y = 4; y < 28; y += 6) {
                c.Rect(9, y, 12, 2, 3);
            }
            break;
        case 3:  // water: waves
            for (int row = 0; row < 3; ++row) {
                for (int x = 1; x < kSize - 1; ++x) {
                    // The wave steps down by 2 pixels in every other group of four columns: in the
                    // first row y is 7 for x 1 to 3 and 9 for x 4 to 7.
                    const int y = 7 + row * 8 + ((x / 4) % 2 ? 2 : 0);
                    c.Rect(x, y, 1, 2, 3);
                }
            }
            break;
        case 4:  // platform: a bar that can be jumped through from below
            c.Rect(2, 8, 26, 4, 3);
            c.Line(15, 26, 15, 14, 2);
            c.Line(15, 14, 11, 18, 2);
            c.Line(15, 14, 19, 18, 2);
            break;
        case 5:  // breakable: a cracked block
            c.Rect(3, 3, 24, 24, 3);
            // The cracks are drawn in index 0, so the background shows through the block.
            c.Line(8, 3, 14, 13, 0);
            c.Line(14, 13, 10, 20, 0);
            c.Line(14, 13, 24, 18, 0);
            c.Line(10, 20, 13, 26, 0);
            break;
        case 6:  // ice: a snowflake
            c.Line(15, 2, 15, 28, 3);
            c.Line(3, 9, 27, 21, 3);
            c.Line(3, 21, 27, 9, 3);
            c.Disc(15, 15, 3, 3);
            break;
        case 8:  // door
            c.Rect(7, 3, 16, 25, 3);
            c.Rect(10, 6, 10, 19, 1);
            c.Rect(17, 15, 2, 3, 3);
            break;
        case 10:  // hazard: spikes
            for (int k = 0; k < 4; ++k) {
                for (int y = 0; y < 14; ++y) {
                    // Each spike widens from 1 pixel at y 12 to 7 pixels at y 25, while y / 4
                    // moves its left edge out to keep it centred. The first runs from x 5 to x 2
                    // to 8, and the next starts at x 9, so their feet touch.
                    c.Rect(2 + 7 * k + 3 - y / 4, 12 + y, 1 + y / 2, 1, 3);
                }
            }
            c.Rect(1, 26, 28, 3, 2);
            break;
        default: {
            // Types without a meaning in the demo: their number.
            const char digits[] = "0123456789ABCDEF";
            PixelCanvas glyph(8, 8, 0);
            // The mask keeps the index within the sixteen digits: type 12 shows C, and type 16
            // shows 0 again.
            BackgroundArt::DrawGlyph(glyph, 0, 0, digits[type & 15], 3);
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 5; ++x) {
                    if (glyph.Get(x, y)) {
                        // Each glyph pixel becomes a 3 x 3 block, so the 5 x 7 digit grows to 15 x
                        // 21 and sits inside the frame drawn afterwards.
                        c.Rect(7 + 3 * x, 4 + 3 * y, 3, 3, 2);
                    }
                }
            }
            c.Frame(1, 1, 28, 28, 1);
            break;
        }
    }
    std::vector<uint8_t> indices(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            indices[static_cast<size_t>(y * kSize + x)] = c.Get(x, y);
        }
    }
    // The order of this colour table gives the indices above their meaning: 0 is black, 1 dark
    // grey, 2 light grey and 3 white. Reordering it would turn the bevel's light and shadow
    // around.
    return BmpWriter::Encode8(kSize, kSize, indices, {0x000000, 0x606060, 0xB0B0B0, 0xFFFFFF});
}

std::vector<uint8_t> DoorImage(int number) {
    constexpr int kSize = 16;
    const uint32_t colours[4] = {0xD03020, 0x30A040, 0x3060D0, 0xE0B020};
    // Door numbers start at 1, so 1 takes the first colour and 4 the last. The mask only keeps the
    // index inside the table; the digit drawn below still needs a number from 0 to 9.
    const uint32_t frame = colours[(number - 1) & 3];
    PixelCanvas c(kSize, kSize, 0);
    // The inner panel leaves 2 pixels of frame at the left, right and top, and none at the bottom.
    // Columns 0 and 15 stay black.
    c.Rect(1, 0, 14, 16, 1);
    c.Rect(3, 2, 10, 14, 2);
    BackgroundArt::DrawGlyph(c, 6, 5, static_cast<char>('0' + number), 3);
    std::vector<uint32_t> pixels(kSize * kSize);
    // A 24-bit bitmap has no colour table, so indices are turned into colours here. Index 1
    // carries the colour that tells the doors apart.
    const uint32_t shades[4] = {0x000000, frame, 0x402810, 0xFFFFFF};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            pixels[static_cast<size_t>(y * kSize + x)] = shades[c.Get(x, y)];
        }
    }
    return BmpWriter::Encode24(kSize, kSize, pixels);
}

}  // namespace fenmap::demo::ModuleFiles
