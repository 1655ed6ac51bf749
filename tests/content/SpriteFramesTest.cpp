#include "content/SpriteFrames.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestImage.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::FileOffset;
using test::Poke;
using test::TinyGame;

constexpr uint32_t kBackground = 0x123456;
constexpr uint32_t kSpriteBank = 5;  // phSprite of TinyGame: banks 5 and 6

// TinyGame's NES palette is a grey ramp: colour n has every channel 4n.
uint32_t Nes(uint32_t n) {
    const uint32_t level = 4 * n;
    return level << 16 | level << 8 | level;
}

// A surface with its own pixels, and the pixels the test expects on it.
struct Canvas {
    Canvas(int32_t width, int32_t height)
        : pixels(static_cast<size_t>(width * height), kBackground), expected(pixels) {
        surface.width = width;
        surface.height = height;
        surface.pixels = pixels.data();
    }
    void Expect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
        for (int32_t j = y; j < y + h; ++j) {
            for (int32_t i = x; i < x + w; ++i) {
                if (i >= 0 && j >= 0 && i < surface.width && j < surface.height) {
                    expected[j * surface.width + i] = colour;
                }
            }
        }
    }
    uint32_t At(int32_t x, int32_t y) const { return pixels[y * surface.width + x]; }
    bool Unchanged() const {
        for (uint32_t p : pixels) {
            if (p != kBackground) {
                return false;
            }
        }
        return true;
    }

    std::vector<uint32_t> pixels;
    std::vector<uint32_t> expected;
    PixelSurface surface;
};

class SpriteFramesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TinyGame::Configure(game);
        // Sprite sub-palettes: p0 = 0, 1, 2, 3; p1 = 0, 0x11, 0x12, 0x53 (read
        // as 0x13); p2 = 0, 0x21, 0x22, 0x23; p3 = 0, 0x31, 0x32, 0x33.
        std::vector<uint8_t> palette(32, 0x3F);
        const uint8_t sprites[16] = {0, 1,    2,    3,    0, 0x11, 0x12, 0x53,
                                     0, 0x21, 0x22, 0x23, 0, 0x31, 0x32, 0x33};
        for (uint32_t i = 0; i < 16; ++i) {
            palette[16 + i] = sprites[i];
        }
        for (uint32_t r = 0; r < 4; ++r) {
            TinyGame::SetRecord(game, game.module.pahPal, r, TinyGame::kPaletteData, palette);
        }
        EnterRoom(0);
    }

    // Makes room current as a Room change does, then puts the test tiles
    // into the sprite half of PatternMemory:
    //   tile 1: solid colour 1
    //   tile 2: only the left column, colour 3
    //   tile 3: only the top row, colour 2
    //   tile 4: top row starts with colour 1 then colour 3, rest transparent
    void EnterRoom(uint8_t room) {
        game.currentRoom = room;
        game.SelectRoom();
        uint8_t* tiles = game.PatternMemory.data();
        for (uint32_t r = 0; r < 8; ++r) {
            tiles[16 * 1 + r] = 0xFF;
            tiles[16 * 2 + r] = 0x80;
            tiles[16 * 2 + 8 + r] = 0x80;
        }
        tiles[16 * 3 + 8] = 0xFF;
        tiles[16 * 4] = 0xC0;
        tiles[16 * 4 + 8] = 0x40;
    }

    void WriteSprite(uint16_t pointer, std::initializer_list<uint8_t> bytes) {
        Poke(game.image, FileOffset(kSpriteBank, pointer), bytes);
    }

    GameData game;
};

TEST_F(SpriteFramesTest, DrawsEntriesAtSignedOffsetsInSubPaletteColours) {
    // A frame at offset 0x10 of the frame list at 0x8100 (and one in bank 6).
    WriteSprite(0x8110, {3,                 // three entries
                         1, 3, 0xFE, 0x01,  // tile 1 at (+3, -2), p1
                         1, 0xFC, 9, 0x02,  // tile 1 at (-4, +9), p2
                         2, 0, 0, 0x3D,     // tile 2 at (0, 0), p1, bits 2-5 set
                         0x05});
    Canvas canvas(32, 32);
    SpriteFrames::DrawFrame(game, canvas.surface, 10, 12, false, false, 0.0, 0x8100, 0x10);
    canvas.Expect(13, 10, 8, 8, Nes(0x11));
    canvas.Expect(6, 21, 8, 8, Nes(0x21));
    canvas.Expect(10, 12, 1, 8, Nes(0x13));
    EXPECT_EQ(canvas.pixels, canvas.expected);

    // The same frame list in the second bank of the pair.
    WriteSprite(0xC000, {1, 1, 0, 0, 0x03, 0x01});
    Canvas second(16, 16);
    SpriteFrames::DrawFrame(game, second.surface, 2, 3, false, false, 0.0, 0xC000, 0);
    second.Expect(2, 3, 8, 8, Nes(0x31));
    EXPECT_EQ(second.pixels, second.expected);
}

TEST_F(SpriteFramesTest, MirrorsAroundTheAnchorAndFlipsTiles) {
    struct Case {
        const char* name;
        uint8_t tile;
        uint8_t ex;
        uint8_t attributes;
        bool mirror;
        // The lit pixels, relative to nothing: absolute on the canvas.
        int32_t x, y, w, h;
        uint32_t colour;
    };
    // Anchor (16, 12). Tile 2 lights its left column, tile 3 its top row.
    const Case cases[] = {
        {"plain", 2, 0, 0x00, false, 16, 12, 1, 8, Nes(3)},
        {"flip bit", 2, 0, 0x40, false, 23, 12, 1, 8, Nes(3)},
        {"mirror 0 -> -8, flipped", 2, 0, 0x00, true, 15, 12, 1, 8, Nes(3)},
        {"mirror -8 -> 0, flipped", 2, 0xF8, 0x00, true, 23, 12, 1, 8, Nes(3)},
        {"mirror undoes the flip bit", 2, 0, 0x40, true, 8, 12, 1, 8, Nes(3)},
        {"mirror 5 -> -13", 2, 5, 0x00, true, 10, 12, 1, 8, Nes(3)},
        {"no vertical flip", 3, 0, 0x00, false, 16, 12, 8, 1, Nes(2)},
        {"vertical flip", 3, 0, 0x80, false, 16, 19, 8, 1, Nes(2)},
        {"mirror keeps the vertical flip", 3, 0, 0x80, true, 8, 19, 8, 1, Nes(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSprite(0x8000, {1, c.tile, c.ex, 0, c.attributes, 0x01});
        Canvas canvas(32, 32);
        SpriteFrames::DrawFrame(game, canvas.surface, 16, 12, c.mirror, false, 0.0, 0x8000, 0);
        canvas.Expect(c.x, c.y, c.w, c.h, c.colour);
        EXPECT_EQ(canvas.pixels, canvas.expected);
    }
}

TEST_F(SpriteFramesTest, DrawsEntriesUpTo7PixelsOutsideClipped) {
    struct Case {
        const char* name;
        uint8_t ex;
        uint8_t ey;
        bool drawn;
        int32_t x, y, w, h;
    };
    // Anchor (0, 0) on a 16 x 16 surface; tile 1 is solid.
    const Case cases[] = {
        {"7 left", 0xF9, 0, true, 0, 0, 1, 8},       {"8 left", 0xF8, 0, false, 0, 0, 0, 0},
        {"7 above", 0, 0xF9, true, 0, 0, 8, 1},      {"8 above", 0, 0xF8, false, 0, 0, 0, 0},
        {"last column", 15, 4, true, 15, 4, 1, 8},   {"past the right", 16, 0, false, 0, 0, 0, 0},
        {"last row", 2, 15, true, 2, 15, 8, 1},      {"past the bottom", 0, 16, false, 0, 0, 0, 0},
        {"far away", 0x80, 0x80, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSprite(0x8000, {1, 1, c.ex, c.ey, 0x00, 0x01});
        Canvas canvas(16, 16);
        SpriteFrames::DrawFrame(game, canvas.surface, 0, 0, false, false, 0.0, 0x8000, 0);
        if (c.drawn) {
            canvas.Expect(c.x, c.y, c.w, c.h, Nes(1));
        }
        EXPECT_EQ(canvas.pixels, canvas.expected);
    }
}

TEST_F(SpriteFramesTest, HighlightReplacesColour3OfTheRoomPalettes) {
    struct Case {
        double level;
        uint32_t colour;
    };
    // (trunc(255 l), trunc(95 l), trunc(63 l)).
    const Case cases[] = {{0.0, 0x000000}, {0.5, 0x7F2F1F},  {0.3, 0x4C1C12},
                          {1.0, 0xFF5F3F}, {-0.5, 0x000000}, {1.5, 0xFF5F3F}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteFrames::HighlightColour(c.level), c.colour) << c.level;
    }

    // Tile 4 in sub-palette 1: colour 1 stays, colour 3 pulses.
    WriteSprite(0x8000, {1, 4, 0, 0, 0x01, 0x01});
    Canvas lit(16, 16);
    SpriteFrames::DrawFrame(game, lit.surface, 4, 4, false, true, 0.5, 0x8000, 0);
    lit.Expect(4, 4, 1, 1, Nes(0x11));
    lit.Expect(5, 4, 1, 1, 0x7F2F1F);
    EXPECT_EQ(lit.pixels, lit.expected);

    Canvas plain(16, 16);
    SpriteFrames::DrawFrame(game, plain.surface, 4, 4, false, false, 0.5, 0x8000, 0);
    plain.Expect(4, 4, 1, 1, Nes(0x11));
    plain.Expect(5, 4, 1, 1, Nes(0x13));
    EXPECT_EQ(plain.pixels, plain.expected);
}

TEST_F(SpriteFramesTest, GivenColourTableColoursEntry4pPlusK) {
    std::array<uint32_t, 16> table{};
    for (uint32_t i = 0; i < 16; ++i) {
        table[i] = 0xA00000 + i;
    }
    // Tile 4 in sub-palette 2, mirrored: the two lit pixels swap sides.
    WriteSprite(0x8000, {1, 4, 0, 0, 0x02, 0x01});
    Canvas canvas(16, 16);
    SpriteFrames::DrawFrame(game, canvas.surface, 8, 2, true, 0x8000, 0, table);
    canvas.Expect(7, 2, 1, 1, table[9]);
    canvas.Expect(6, 2, 1, 1, table[11]);
    EXPECT_EQ(canvas.pixels, canvas.expected);
}

TEST_F(SpriteFramesTest, ResetPutsEveryTypeAtItsFirstFrame) {
    WriteSprite(0x8000, {0, 0x02});
    WriteSprite(0x8400, {1, 9, 9, 9, 9, 0x85, 0x00, 0x80});
    game.module.unitSpriteAddress[5] = 0x8000;
    game.module.unitSpriteAddress[6] = 0x8400;
    game.unitAnimations[6] = {0x1234, 40, 77};
    game.unitAnimations[7] = {0x1234, 40, 9};  // no sprite pointer: keeps its countdown
    game.ResetAnimations();
    EXPECT_EQ(game.unitAnimations[5].frameList, 0x8000);
    EXPECT_EQ(game.unitAnimations[5].countdown, 2);
    EXPECT_EQ(game.unitAnimations[6].frameList, 0x8400);
    EXPECT_EQ(game.unitAnimations[6].frameOffset, 0);
    EXPECT_EQ(game.unitAnimations[6].countdown, 5);
    EXPECT_EQ(game.unitAnimations[7].frameList, 0);
    EXPECT_EQ(game.unitAnimations[7].frameOffset, 0);
    EXPECT_EQ(game.unitAnimations[7].countdown, 9);
}

TEST_F(SpriteFramesTest, StepLoopsToItsOwnStartAndJumpsElsewhereAtOffset0) {
    // Type 5: a frame of 2 ticks, then a frame of 3 ticks that jumps back to
    // its own list's start.
    WriteSprite(0x8000, {0, 0x02,                            // offset 0
                         1, 1, 0, 0, 0, 0x83, 0x00, 0x80});  // offset 2, jump to 0x8000
    // Type 6: a frame that jumps to 0xC010 (bank 6), where a 5-tick frame is.
    WriteSprite(0x8100, {0, 0x81, 0x10, 0xC0});
    WriteSprite(0xC010, {0, 0x05, 0, 0x00});
    game.module.unitSpriteReg[5] = 1;
    game.module.unitSpriteReg[6] = 1;
    game.module.unitSpriteAddress[5] = 0x8000;
    game.module.unitSpriteAddress[6] = 0x8100;
    game.ResetAnimations();

    struct Tick {
        uint8_t offset;
        uint8_t countdown;
    };
    const Tick type5[] = {{0, 1}, {2, 3}, {2, 2}, {2, 1}, {0, 2}, {0, 1}, {2, 3}, {2, 2}};
    const Tick type6[] = {{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {2, 0}, {2, 255}, {2, 254}};
    for (size_t tick = 0; tick < std::size(type5); ++tick) {
        SpriteFrames::StepAnimations(game);
        SCOPED_TRACE(tick + 1);
        EXPECT_EQ(game.unitAnimations[5].frameList, 0x8000);
        EXPECT_EQ(game.unitAnimations[5].frameOffset, type5[tick].offset);
        EXPECT_EQ(game.unitAnimations[5].countdown, type5[tick].countdown);
        EXPECT_EQ(game.unitAnimations[6].frameList, 0xC010);
        EXPECT_EQ(game.unitAnimations[6].frameOffset, type6[tick].offset);
        EXPECT_EQ(game.unitAnimations[6].countdown, type6[tick].countdown);
    }
}

TEST_F(SpriteFramesTest, FrameOfDuration0LastsFor256Ticks) {
    WriteSprite(0x8200, {0, 0x00, 0, 0x04});
    game.module.unitSpriteReg[9] = 1;
    game.module.unitSpriteAddress[9] = 0x8200;
    game.ResetAnimations();
    ASSERT_EQ(game.unitAnimations[9].countdown, 0);
    for (int tick = 1; tick <= 255; ++tick) {
        SpriteFrames::StepAnimations(game);
    }
    EXPECT_EQ(game.unitAnimations[9].frameOffset, 0);
    EXPECT_EQ(game.unitAnimations[9].countdown, 1);
    SpriteFrames::StepAnimations(game);
    EXPECT_EQ(game.unitAnimations[9].frameOffset, 2);
    EXPECT_EQ(game.unitAnimations[9].countdown, 4);
}

TEST_F(SpriteFramesTest, FrameOffsetWrapsPast255WithinTheList) {
    // A frame of two entries at offset 250: the next one is at 260 mod 256.
    WriteSprite(0x8300 + 250, {2, 1, 0, 0, 0, 1, 8, 0, 0, 0x01});
    WriteSprite(0x8304, {0, 0x07});
    game.module.unitSpriteReg[7] = 1;
    game.unitAnimations[7] = {0x8300, 250, 1};
    SpriteFrames::StepAnimations(game);
    EXPECT_EQ(game.unitAnimations[7].frameList, 0x8300);
    EXPECT_EQ(game.unitAnimations[7].frameOffset, 4);
    EXPECT_EQ(game.unitAnimations[7].countdown, 7);
}

TEST_F(SpriteFramesTest, OnlyTypesWithSpriteRegister1Step) {
    // Four frames of one tick each.
    WriteSprite(0x8000, {0, 0x01, 0, 0x01, 0, 0x01, 0, 0x01});
    const uint8_t registers[] = {0, 1, 2, 0xFF};
    for (uint32_t t = 0; t < 4; ++t) {
        game.module.unitSpriteReg[10 + t] = registers[t];
        game.module.unitSpriteAddress[10 + t] = 0x8000;
    }
    game.ResetAnimations();
    for (int tick = 0; tick < 3; ++tick) {
        SpriteFrames::StepAnimations(game);
    }
    for (uint32_t t = 0; t < 4; ++t) {
        SCOPED_TRACE(static_cast<int>(registers[t]));
        const UnitAnimationState& state = game.unitAnimations[10 + t];
        EXPECT_EQ(state.frameList, 0x8000);
        EXPECT_EQ(state.frameOffset, registers[t] == 1 ? 6 : 0);
        EXPECT_EQ(state.countdown, 1);
    }
}

TEST_F(SpriteFramesTest, FramesOutsideTheImageReadAs0x55) {
    // Bank 100 lies far past the 8-bank image: n = 0x55 entries and a
    // trailer of 0x55 (duration 85, no jump), every entry far off the canvas.
    game.module.phSprite.banks[1] = 100;
    game.module.unitSpriteReg[3] = 1;
    game.module.unitSpriteAddress[3] = 0xC000;
    game.ResetAnimations();
    EXPECT_EQ(game.unitAnimations[3].countdown, 0x55);
    game.unitAnimations[3].countdown = 1;
    SpriteFrames::StepAnimations(game);
    EXPECT_EQ(game.unitAnimations[3].frameOffset, (4 * 0x55 + 2) & 0xFF);
    EXPECT_EQ(game.unitAnimations[3].countdown, 0x55);

    Canvas canvas(64, 64);
    SpriteFrames::DrawFrame(game, canvas.surface, 0, 0, false, false, 0.0, 0xC000, 0);
    EXPECT_TRUE(canvas.Unchanged());
}

TEST_F(SpriteFramesTest, DrawUnitUsesTheCurrentFrameOfItsType) {
    WriteSprite(0x8500, {1, 1, 0, 0, 0x00, 0x01,    // offset 0: tile 1 at (0, 0), p0
                         1, 2, 2, 0, 0x01, 0x01});  // offset 6: tile 2 at (+2, 0), p1
    game.module.unitSpriteAddress[3] = 0x8500;
    game.ResetAnimations();

    Canvas first(16, 16);
    SpriteFrames::DrawUnit(game, first.surface, 4, 4, 3, false, 0.0);
    first.Expect(4, 4, 8, 8, Nes(1));
    EXPECT_EQ(first.pixels, first.expected);

    game.unitAnimations[3].frameOffset = 6;
    Canvas second(16, 16);
    SpriteFrames::DrawUnit(game, second.surface, 4, 4, 3, true, 1.0);
    second.Expect(6, 4, 1, 8, 0xFF5F3F);
    EXPECT_EQ(second.pixels, second.expected);
}

TEST_F(SpriteFramesTest, UnitPiecesDrawnInTheRoomColoursAreWhatDrawUnitDraws) {
    WriteSprite(0x8500, {3,                 // three entries
                         1, 3, 0xFE, 0x01,  // tile 1 at (+3, -2), p1
                         4, 0xFC, 9, 0x42,  // tile 4 at (-4, +9), p2, flipped
                         3, 0, 0, 0x83,     // tile 3 at (0, 0), p3, upside down
                         0x05});
    game.module.unitSpriteAddress[3] = 0x8500;
    game.ResetAnimations();
    std::vector<SpriteFrames::FramePiece> pieces(1);  // appended to
    SpriteFrames::AppendUnitPieces(game, 3, pieces);
    const std::vector<SpriteFrames::FramePiece> expected = {
        {}, {3, -2, 1, 1, false, false}, {-4, 9, 4, 2, true, false}, {0, 0, 3, 3, false, true}};
    EXPECT_TRUE(pieces == expected);
    SpriteFrames::AppendUnitPieces(game, 144, pieces);
    EXPECT_EQ(pieces.size(), expected.size());

    // Anchors inside, past the top-left and past the bottom-right corner.
    for (const auto& [x, y] : {std::pair{10, 12}, {1, 1}, {12, 10}}) {
        for (const bool highlight : {false, true}) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y << " lit " << highlight);
            Canvas unit(16, 16);
            SpriteFrames::DrawUnit(game, unit.surface, x, y, 3, highlight, 0.5);
            Canvas drawn(16, 16);
            SpriteFrames::DrawPieces(game, drawn.surface, x, y, pieces.data() + 1, 3,
                                     SpriteFrames::RoomFrameColours(game, highlight, 0.5));
            EXPECT_FALSE(unit.Unchanged());
            EXPECT_EQ(drawn.pixels, unit.pixels);
        }
    }
}

TEST_F(SpriteFramesTest, ChamberItemUsesTheChamberSpriteUnless0xFFFF) {
    // Chambers are Rooms 2 and 3; Room 2 has no sprite of its own, Room 3's
    // is the list at 0x8600. Both lists hold a frame at offset 6.
    game.module.areaFirstNAchamber = 2;
    game.module.areaLastNAchamber = 3;
    game.module.ptrNA_ChItemAddress = FileOffset(0, 0xB000);
    Poke(game.image, game.module.ptrNA_ChItemAddress, {0xFF, 0xFF, 0x00, 0x86});
    WriteSprite(0x8506, {1, 1, 0, 0, 0x00, 0x01});  // own: tile 1 at (0, 0), p0
    WriteSprite(0x8606, {1, 1, 4, 4, 0x02, 0x01});  // chamber: tile 1 at (+4, +4), p2
    game.module.unitSpriteAddress[120] = 0x8500;
    game.module.unitSpriteAddress[121] = 0x8500;

    struct Case {
        uint8_t room;
        uint32_t type;
        uint16_t list;
    };
    const Case cases[] = {
        {3, 121, 0x8600},  // chamber with its own sprite
        {2, 121, 0x8500},  // chamber entry 0xFFFF
        {1, 121, 0x8500},  // not a chamber Room
        {3, 120, 0x8500},  // another type in the chamber
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Room " << int{c.room} << " type " << c.type);
        EnterRoom(c.room);
        game.unitAnimations[120].frameOffset = 6;
        game.unitAnimations[121].frameOffset = 6;
        EXPECT_EQ(SpriteFrames::UnitFrameList(game, c.type), c.list);
        Canvas canvas(16, 16);
        SpriteFrames::DrawUnit(game, canvas.surface, 2, 2, c.type, false, 0.0);
        if (c.list == 0x8600) {
            canvas.Expect(6, 6, 8, 8, Nes(0x21));
        } else {
            canvas.Expect(2, 2, 8, 8, Nes(1));
        }
        EXPECT_EQ(canvas.pixels, canvas.expected);
    }
}

TEST_F(SpriteFramesTest, TypesFrom144OnDrawNothing) {
    // One frame that loops to itself, so every stepping type shows it.
    WriteSprite(0x8000, {1, 1, 0, 0, 0x00, 0x81, 0x00, 0x80});
    for (uint32_t t = 0; t < 256; ++t) {
        game.module.unitSpriteReg[t] = 1;
    }
    game.module.unitSpriteAddress.fill(0x8000);
    game.ResetAnimations();
    SpriteFrames::StepAnimations(game);

    for (uint32_t type : {144u, 200u, 255u, 0x10000u}) {
        Canvas canvas(16, 16);
        SpriteFrames::DrawUnit(game, canvas.surface, 0, 0, type, false, 0.0);
        EXPECT_TRUE(canvas.Unchanged()) << type;
        EXPECT_EQ(SpriteFrames::UnitFrameList(game, type), 0) << type;
    }
    Canvas control(16, 16);
    SpriteFrames::DrawUnit(game, control.surface, 0, 0, 143, false, 0.0);
    EXPECT_FALSE(control.Unchanged());
}

TEST(SpriteFramesMarkerTest, MarkerColourComesFromTheTypeBits) {
    struct Case {
        uint32_t type;
        uint32_t colour;
    };
    const Case cases[] = {
        {0x07, 0x808080}, {0x8F, 0x80A0C0}, {0x00, 0x000000}, {0x24, 0xC00000},
        {0x12, 0x00C000}, {0x49, 0x0000E0}, {0xFF, 0xC0E0E0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteFrames::MarkerColour(c.type), c.colour) << c.type;
    }
}

TEST(SpriteFramesMarkerTest, MarkerIsASquareInThreeOutlines) {
    Canvas canvas(48, 48);
    SpriteFrames::DrawUnitMarker(canvas.surface, 20, 21, 0x8F);
    // Outlines: black 22 x 22 from (9, 10), white 20 x 20 from (10, 11) and
    // 18 x 18 from (11, 12); the 16 x 16 square from (12, 13).
    canvas.Expect(9, 10, 22, 22, 0x000000);
    canvas.Expect(10, 11, 20, 20, 0xFFFFFF);
    canvas.Expect(12, 13, 16, 16, 0x80A0C0);
    EXPECT_EQ(canvas.pixels, canvas.expected);

    // At the surface's corner only the inside part is drawn.
    Canvas corner(12, 12);
    SpriteFrames::DrawUnitMarker(corner.surface, 0, 0, 0x07);
    corner.Expect(0, 0, 11, 11, 0x000000);
    corner.Expect(0, 0, 10, 10, 0xFFFFFF);
    corner.Expect(0, 0, 8, 8, 0x808080);
    EXPECT_EQ(corner.pixels, corner.expected);
}

}  // namespace
}  // namespace fenmap
