/*
 * Drives the tile allocation editor without a window and checks three places it affects: the
 * 96-byte room record, pattern memory and the drawn pictures. The fixture builds test rooms, then
 * has the editor draw the current one; tests click by pixel position and read the outcome from the
 * game data that the editor shares. Expected pictures are composed afresh from the image bytes, so
 * sheets redrawn in parts are held against complete drawings. The last test calls the slot loader
 * directly, with no editor involved.
 */
#include "rooms/TileAllocationEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "rooms/TileAllocationTestGame.h"

namespace fenmap {
namespace {

using test::kRoom0TileLoad;

// Copies the pixels, so a snapshot taken before an edit keeps its values when the editor draws
// again. Rows are read back to back, with no padding between them.
std::vector<uint32_t> Pixels(const PixelSurface& surface) {
    return std::vector<uint32_t>(surface.pixels, surface.pixels + surface.width * surface.height);
}

// The 96 bytes are 64 group numbers, one for each slot, then 32 bytes of selectors, two slots to a
// byte. Slot s has its selector in byte 64 + s / 2, in the high nibble when s is even and the low
// one when odd: slots 4 and 5 share byte 66.
std::vector<uint8_t> Record(const GameData& game, uint32_t room) {
    std::vector<uint8_t> bytes(96);
    for (uint32_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = game.module.pahTileLoad.DataByte(game.image, k, room);
    }
    return bytes;
}

// Slot patterns start at 0x1000 and take 64 bytes each, four tiles of 16 bytes, so slot 5 fills
// 0x1140 to 0x117F. The slot number is not checked; callers keep it below 64.
std::vector<uint8_t> SlotPatterns(const GameData& game, uint32_t slot) {
    const auto* start = game.PatternMemory.data() + 0x1000 + 64 * slot;
    return std::vector<uint8_t>(start, start + 64);
}

class TileAllocationEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::BuildTileRooms(game);
        editor.InitPage();
        editor.ShowRoom();
    }
    // A click in the middle of a slot of the tile sheet or of a group of the
    // bank sheet (cells of 32 x 32 on the 256 x 256 pictures).
    void SelectSlot(uint32_t slot) {
        editor.LeftOnTileSheet(static_cast<int32_t>(32 * (slot % 8) + 16),
                               static_cast<int32_t>(32 * (slot / 8) + 16));
    }
    void ChooseGroup(uint32_t g) {
        editor.LeftOnBankSheet(static_cast<int32_t>(32 * (g % 8) + 16),
                               static_cast<int32_t>(32 * (g / 8) + 16));
    }
    // Banks are 0x4000 bytes, counted from startGfxBg, and 16 bytes precede the first bank in the
    // image. One bank holds 256 groups of 64 bytes, so a single byte can number them; group 0x6A
    // lies 0x1A80 bytes into its bank.
    uint32_t Offset(uint32_t bank, uint32_t group) const {
        return (game.module.startGfxBg + bank) * 0x4000 + 64 * group + 16;
    }
    // The tile sheet as it should look: every slot drawn from its source
    // group, mirrored where its selector says, and the selected slot framed.
    std::vector<uint32_t> ExpectedTileSheet() const {
        SurfaceBuffer sheet;
        CommonTools::CreateSurfaceBuffer(sheet, 128, 128);
        SurfaceBuffer group;
        for (uint32_t s = 0; s < 64; ++s) {
            // Selector bit 2 (value 4) is the horizontal flip; the two bits below it name the
            // bank.
            test::DrawGroup(game, group, editor.SourceOffset(s), (editor.Selector(s) & 4) != 0);
            Resampler::BlitImage(sheet.surface, group.surface, static_cast<int32_t>(16 * (s % 8)),
                                 static_cast<int32_t>(16 * (s / 8)));
        }
        const auto slot = static_cast<int32_t>(editor.SelectedSlot());
        // Frame takes the row position before the column, the reverse of BlitImage. Starting 3
        // pixels early and measuring 22 leaves a 3-pixel margin around the 16-pixel cell. It comes
        // after the loop because later slots would otherwise be drawn over it.
        GameData::Frame(sheet.surface, 16 * (slot / 8) - 3, 16 * (slot % 8) - 3, 22, 22);
        SurfaceBuffer shown;
        CommonTools::CreateSurfaceBuffer(shown, 256, 256);
        Resampler::ResizeImage(shown.surface, sheet.surface);
        return Pixels(shown.surface);
    }

    // The bank sheet as it should look: the page of the selected slot's group
    // straight from its bank, the group framed, scaled as a whole.
    std::vector<uint32_t> ExpectedBankSheet() const {
        // The group byte splits into a page (top two bits) and a place on it (low six bits). For
        // 0xEA the page begins at group 0xC0 and the frame goes to place 0x2A, row 5, column 2.
        const uint32_t v = editor.GroupByte(editor.SelectedSlot());
        SurfaceBuffer page;
        CommonTools::CreateSurfaceBuffer(page, 128, 128);
        SurfaceBuffer group;
        for (uint32_t g = 0; g < 64; ++g) {
            test::DrawGroup(game, group, Offset(editor.BankOffset(), (v & 0xC0) + g), false);
            Resampler::BlitImage(page.surface, group.surface, static_cast<int32_t>(16 * (g % 8)),
                                 static_cast<int32_t>(16 * (g / 8)));
        }
        GameData::Frame(page.surface, 16 * static_cast<int32_t>((v & 0x3F) >> 3) - 3,
                        16 * static_cast<int32_t>(v & 7) - 3, 22, 22);
        SurfaceBuffer shown;
        CommonTools::CreateSurfaceBuffer(shown, 256, 256);
        Resampler::ResizeImage(shown.surface, page.surface);
        return Pixels(shown.surface);
    }

    // The editor is initialised from game, so game has to be declared first: members are
    // constructed in order of declaration and destroyed in reverse.
    GameData game;
    TileAllocationEditor editor{game};
};

TEST_F(TileAllocationEditorTest, FlipOfSlotFiveTogglesOnlyItsNibbleAndTwiceRestoresAll) {
    // Both slots live in byte 66, so the pair covers the low nibble (flip is 0x04) and the high
    // one (flip is 0x40). Comparing the whole record shows that the neighbour's nibble stays put.
    for (uint32_t slot : {5u, 4u}) {
        SelectSlot(slot);
        ASSERT_EQ(editor.SelectedSlot(), slot);
        const std::vector<uint8_t> before = Record(game, 0);
        const std::vector<uint32_t> sheetBefore = Pixels(editor.TileSheet().image.surface);
        const std::vector<uint32_t> previewBefore = Pixels(editor.Preview().image.surface);
        editor.ToggleFlip();
        std::vector<uint8_t> expected = before;
        expected[66] ^= slot == 5 ? 0x04 : 0x40;
        EXPECT_EQ(Record(game, 0), expected) << slot;
        EXPECT_TRUE(editor.FlipChecked());
        EXPECT_NE(Pixels(editor.TileSheet().image.surface), sheetBefore);
        EXPECT_EQ(Pixels(editor.TileSheet().image.surface), ExpectedTileSheet());
        editor.ToggleFlip();
        EXPECT_EQ(Record(game, 0), before);
        EXPECT_EQ(Pixels(editor.TileSheet().image.surface), sheetBefore);
        EXPECT_EQ(Pixels(editor.Preview().image.surface), previewBefore);
    }
    // The spare bit: bit 3 of the nibble, nothing drawn differently.
    SelectSlot(5);
    const std::vector<uint32_t> sheet = Pixels(editor.TileSheet().image.surface);
    const bool unused = editor.UnusedChecked();
    editor.ToggleUnused();
    EXPECT_EQ(Record(game, 0)[66], test::kSelectors45 ^ 0x08);
    EXPECT_NE(editor.UnusedChecked(), unused);
    EXPECT_EQ(Pixels(editor.TileSheet().image.surface), sheet);
}

TEST_F(TileAllocationEditorTest, MirroredSlotShowsMirroredInSheetAndPreviewButNotInPixelEditor) {
    SelectSlot(9);
    editor.ToggleFlip();
    ASSERT_EQ(editor.Selector(9) & 4, 4);
    // Pattern memory holds the group mirrored.
    const uint32_t source = Offset(0, 9);
    EXPECT_EQ(editor.SourceOffset(9), source);
    EXPECT_EQ(Pixels(editor.TileSheet().image.surface), ExpectedTileSheet());
    SurfaceBuffer group;
    test::DrawGroup(game, group, source, true);
    SurfaceBuffer preview;
    CommonTools::CreateSurfaceBuffer(preview, 48, 48);
    Resampler::ResizeImage(preview.surface, group.surface);
    EXPECT_EQ(Pixels(editor.Preview().image.surface), Pixels(preview.surface));

    // The pixel editor: 12 x 12 squares of the unmirrored group on black.
    const auto indices = test::GroupIndices(game, source, false);
    const PixelSurface& pixels = editor.PixelEditor().image.surface;
    // 16 squares at a pitch of 14, plus 4: a square starts at 14 * n + 2 and is 12 wide, which
    // leaves 2 black pixels between neighbours.
    ASSERT_EQ(pixels.width, 228);
    ASSERT_EQ(pixels.height, 228);
    const auto& neutral = game.resources.colours.NeutralTilePalette;
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            const uint32_t colour = neutral[indices[16 * r + c]];
            for (uint32_t d : {0u, 11u}) {
                EXPECT_EQ(pixels.pixels[(14 * r + 2 + d) * 228 + 14 * c + 2 + d], colour);
            }
            EXPECT_EQ(pixels.pixels[(14 * r + 1) * 228 + 14 * c + 1], 0u);
        }
    }
}

TEST_F(TileAllocationEditorTest, ScrollPositionFiveWithTwoBanksChoosesBankOneAndPageOne) {
    // Two banks of four pages give eight positions, numbered 4 * bank + page.
    EXPECT_EQ(editor.ScrollPositions(), 8u);
    SelectSlot(0x2A);
    // Sets both upper selector bits beforehand, so that the bank change has to carry them along:
    // 0x0C becomes 0x0D.
    editor.ToggleFlip();
    editor.ToggleUnused();
    ASSERT_EQ(editor.GroupByte(0x2A), 0x2A);
    editor.ScrollTo(5);
    EXPECT_EQ(editor.GroupByte(0x2A), 0x6A);
    EXPECT_EQ(editor.Selector(0x2A), 0x0D);
    EXPECT_EQ(editor.ScrollPosition(), 5);
    EXPECT_EQ(editor.BankText(), "1");
    EXPECT_EQ(editor.TileNoText(), "6a");
    EXPECT_EQ(editor.IndexText(), "2a");
    EXPECT_EQ(editor.AddressText(), "$" + CommonTools::ToHexText(Offset(1, 0x6A)));
    EXPECT_EQ(editor.EditTarget(), Offset(1, 0x6A));
    // The slot was loaded again, mirrored.
    game.LoadTileGroups();
    const std::vector<uint8_t> reloaded = SlotPatterns(game, 0x2A);
    editor.ScrollTo(5);
    EXPECT_EQ(SlotPatterns(game, 0x2A), reloaded);
    EXPECT_EQ(Pixels(editor.TileSheet().image.surface), ExpectedTileSheet());
    // The bank sheet shows page 1 of bank 1 straight from the image.
    SurfaceBuffer page;
    CommonTools::CreateSurfaceBuffer(page, 128, 128);
    SurfaceBuffer group;
    for (uint32_t g = 0; g < 64; ++g) {
        test::DrawGroup(game, group, Offset(1, 0x40 + g), false);
        Resampler::BlitImage(page.surface, group.surface, static_cast<int32_t>(16 * (g % 8)),
                             static_cast<int32_t>(16 * (g / 8)));
    }
    GameData::Frame(page.surface, 16 * 5 - 3, 16 * 2 - 3, 22, 22);
    SurfaceBuffer shown;
    CommonTools::CreateSurfaceBuffer(shown, 256, 256);
    Resampler::ResizeImage(shown.surface, page.surface);
    EXPECT_EQ(Pixels(editor.BankSheet().image.surface), Pixels(shown.surface));
}

TEST_F(TileAllocationEditorTest, ScrollKeepsToTheBanksASelectorCanName) {
    game.module.bgTileBanks = 6;
    // Six banks would make 24 positions, but a selector has two bits for the bank, which caps the
    // range at 4 * 4 = 16.
    EXPECT_EQ(editor.ScrollPositions(), 16u);
    SelectSlot(1);
    editor.ToggleFlip();
    // 23 is limited to 15, bank 3 and page 3: selector 3 | 4 = 0x07, group 0xC0 | 1. Wrapping
    // would have turned bank 5 into bank 1 with the same page, so it is the selector that tells
    // the two apart.
    editor.ScrollTo(23);
    EXPECT_EQ(editor.Selector(1), 0x07);
    EXPECT_EQ(editor.GroupByte(1), 0xC1);
    game.module.bgTileBanks = 0;
    EXPECT_EQ(editor.ScrollPositions(), 0u);
    const std::vector<uint8_t> before = Record(game, 0);
    editor.ScrollTo(0);
    EXPECT_EQ(Record(game, 0), before);
}

TEST_F(TileAllocationEditorTest, GroupChosenOnPageThreeKeepsThePageBits) {
    SelectSlot(12);
    // Position 3 is bank 0, page 3: 0xC0 | 0x0C = 0xCC. A click on the bank sheet then yields a
    // six-bit place, to which the page is added: 0xC0 | 0x2A = 0xEA.
    editor.ScrollTo(3);
    ASSERT_EQ(editor.GroupByte(12), 0xCC);
    ChooseGroup(0x2A);
    EXPECT_EQ(editor.GroupByte(12), 0xEA);
    EXPECT_EQ(editor.TileNoText(), "ea");
    EXPECT_EQ(SlotPatterns(game, 12),
              std::vector<uint8_t>(game.image.bytes.begin() + Offset(0, 0xEA),
                                   game.image.bytes.begin() + Offset(0, 0xEA) + 64));
}

// Slots 3 and 10 of room 0 and slot 7 of room 1 share group 3 of bank 0, so one painted pixel has
// to reach three slots.
TEST_F(TileAllocationEditorTest, PixelEditChangesEverySlotAndRoomThatUsesTheGroup) {
    SelectSlot(3);
    // The chooser's bottom margin (y 132 to 134) still selects colour 3.
    editor.LeftOnColourChooser(10, 133);
    ASSERT_EQ(editor.CurrentColour(), 3u);
    const uint32_t source = Offset(0, 3);
    // Find a pixel of row 15 that is not colour 3 yet; the right edge (x 224
    // to 227) is column 15.
    const auto before = test::GroupIndices(game, source, false);
    uint32_t row = 15;
    while (row > 0 && before[16 * row + 15] == 3) {
        --row;
    }
    ASSERT_NE(before[16 * row + 15], 3);
    editor.LeftOnPixelEditor(226, static_cast<int32_t>(14 * row + 6));
    const auto after = test::GroupIndices(game, source, false);
    for (uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(after[i], i == 16 * row + 15 ? 3 : before[i]) << i;
    }
    // Both slots of the group show it, and the other Room that uses it.
    const std::vector<uint8_t> group(game.image.bytes.begin() + source,
                                     game.image.bytes.begin() + source + 64);
    EXPECT_EQ(SlotPatterns(game, 3), group);
    EXPECT_EQ(SlotPatterns(game, 10), group);
    EXPECT_EQ(Pixels(editor.TileSheet().image.surface), ExpectedTileSheet());
    EXPECT_EQ(Pixels(editor.BankSheet().image.surface), ExpectedBankSheet());
    test::MakeCurrent(game, 1);
    // Pattern memory is rebuilt for room 1 first, so a match in slot 7 shows that the edit reached
    // the image and not just the loaded slots.
    game.RebuildPatternMemory();
    EXPECT_EQ(SlotPatterns(game, 7), group);

    // Colour 0 at the bottom edge (y 224 to 227) is row 15; right button
    // picks a colour out of the editor.
    test::MakeCurrent(game, 0);
    game.RebuildPatternMemory();
    editor.ShowRoom();
    editor.LeftOnColourChooser(0, 0);
    editor.LeftOnPixelEditor(0, 227);
    EXPECT_EQ(test::GroupIndices(game, source, false)[16 * 15], 0);
    editor.RightOnPixelEditor(227, static_cast<int32_t>(14 * row));
    EXPECT_EQ(editor.CurrentColour(), 3u);
}

TEST_F(TileAllocationEditorTest, SheetsRedrawnInPartsEqualSheetsScaledWhole) {
    // Edits in every corner of the sheets, frames moving across cell edges:
    // the pictures scaled again only where cells changed match a whole scale.
    for (uint32_t step = 0; step < 24; ++step) {
        // 37 shares no factor with 64, so the 24 steps visit 24 different slots. The frame moves
        // at each step and reaches 3 pixels into neighbouring cells, which therefore need scaling
        // again too.
        const uint32_t slot = (step * 37) % 64;
        SelectSlot(slot);
        editor.LeftOnColourChooser(0, static_cast<int32_t>(33 * (step % 4)));
        editor.LeftOnPixelEditor(static_cast<int32_t>((step * 53) % 228),
                                 static_cast<int32_t>((step * 29) % 228));
        if (step % 5 == 0) {
            editor.ToggleFlip();
        }
        if (step % 7 == 0) {
            ChooseGroup((step * 11) % 64);
        }
        ASSERT_EQ(Pixels(editor.TileSheet().image.surface), ExpectedTileSheet()) << step;
        ASSERT_EQ(Pixels(editor.BankSheet().image.surface), ExpectedBankSheet()) << step;
    }
}

TEST_F(TileAllocationEditorTest, PositionsOnThePicturesMapToCells) {
    struct Case {
        int32_t y;
        uint32_t colour;
    };
    // A colour takes 33 rows, so 98 / 33 = 2 and 99 / 33 = 3. Positions above the picture count as
    // colour 0, those from 132 on as colour 3.
    for (const Case& c : {Case{0, 0}, Case{32, 0}, Case{33, 1}, Case{98, 2}, Case{99, 3},
                          Case{-4, 0}, Case{132, 3}, Case{134, 3}, Case{500, 3}}) {
        editor.LeftOnColourChooser(5, c.y);
        EXPECT_EQ(editor.CurrentColour(), c.colour) << c.y;
    }
    // The nine white outlines around colour 3, corners included.
    const PixelSurface& chooser = editor.ColourChooser().image.surface;
    ASSERT_EQ(chooser.width, 36);
    ASSERT_EQ(chooser.height, 135);
    const auto at = [&](int32_t x, int32_t y) { return chooser.pixels[y * 36 + x]; };
    const auto& neutral = game.resources.colours.NeutralTilePalette;
    for (int32_t d = 0; d < 3; ++d) {
        EXPECT_EQ(at(d, 99 + d), 0xFFFFFFu);
        EXPECT_EQ(at(35 - d, 134 - d), 0xFFFFFFu);
        EXPECT_EQ(at(17, 99 + d), 0xFFFFFFu);
        EXPECT_EQ(at(d, 117), 0xFFFFFFu);
    }
    EXPECT_EQ(at(3, 102), neutral[3]);
    EXPECT_EQ(at(1, 66), 0u);
    EXPECT_EQ(at(3, 69), neutral[2]);
    EXPECT_EQ(at(32, 30), neutral[0]);

    // Tile sheet cells, limited to the sheet.
    editor.LeftOnTileSheet(255, 255);
    EXPECT_EQ(editor.SelectedSlot(), 63u);
    editor.LeftOnTileSheet(31, 32);
    EXPECT_EQ(editor.SelectedSlot(), 8u);
    // Column and row are limited separately: x 400 gives column 7 and y -3 gives row 0.
    editor.LeftOnTileSheet(400, -3);
    EXPECT_EQ(editor.SelectedSlot(), 7u);
}

TEST_F(TileAllocationEditorTest, GroupsOutsideTheImageReadAsFiftyFive) {
    // Room 0's slot 0 pointed at a fourth bank that the image does not hold.
    game.module.startGfxBg = 7;
    SelectSlot(0);
    // Position 7 is bank 1, page 3. Counted from startGfxBg 7 that is bank 8, at least 8 * 0x4000
    // + 0x3000 + 16 = 0x23010 bytes in.
    editor.ScrollTo(7);
    ASSERT_GE(editor.SourceOffset(0), game.image.Size());
    // 0x55 in both planes: colours 0 and 3 by turns, in the editor too.
    const auto indices = test::GroupIndices(game, editor.SourceOffset(0), false);
    const PixelSurface& pixels = editor.PixelEditor().image.surface;
    const auto& neutral = game.resources.colours.NeutralTilePalette;
    // 0x55 is 01010101 with the leftmost pixel in the top bit, so even columns get 0 from both
    // planes and odd columns get 1 from both, which is colour 3.
    for (uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(indices[i], i % 2 == 0 ? 0 : 3);
        EXPECT_EQ(pixels.pixels[(14 * (i / 16) + 2) * 228 + 14 * (i % 16) + 2],
                  neutral[indices[i]]);
    }
    // Painting there writes nothing and changes no byte of the image.
    const std::vector<uint8_t> before = game.image.bytes;
    editor.LeftOnPixelEditor(100, 100);
    EXPECT_EQ(game.image.bytes, before);
}

}  // namespace
}  // namespace fenmap

namespace fenmap {
namespace {

TEST(LoadTileGroupTest, LoadsOneGroupAloneAndNothingPastTheLast) {
    GameData game;
    test::BuildTileRooms(game);
    // Slot 5 to group 0x30 of bank 1, mirrored; slot 4 keeps its selector.
    game.module.pahTileLoad.SetDataByte(game.image, 5, 0x30);
    // Low nibble 5 is the flip (4) plus bank 1.
    game.module.pahTileLoad.SetDataByte(game.image, 66, (test::kSelectors45 & 0xF0) | 0x05);
    const auto before = game.PatternMemory;
    game.LoadTileGroup(5);
    const uint32_t source = (game.module.startGfxBg + 1) * 0x4000 + 0x30 * 64 + 16;
    for (uint32_t i = 0; i < before.size(); ++i) {
        if (i >= 0x1000 + 64 * 5 && i < 0x1000 + 64 * 6) {
            continue;
        }
        ASSERT_EQ(game.PatternMemory[i], before[i]) << i;
    }
    // Mirrored: tile 0 of the slot is source tile 2, bits reversed.
    for (uint32_t b = 0; b < 16; ++b) {
        uint8_t reversed = 0;
        const uint8_t byte = game.image.ReadRomByte(source + 32 + b);
        for (uint32_t bit = 0; bit < 8; ++bit) {
            reversed |= static_cast<uint8_t>(((byte >> bit) & 1) << (7 - bit));
        }
        EXPECT_EQ(game.PatternMemory[0x1000 + 64 * 5 + b], reversed) << b;
    }
    const auto loaded = game.PatternMemory;
    game.LoadTileGroups();
    EXPECT_EQ(game.PatternMemory, loaded);
    // Slots run from 0 to 63; slot 64 would start at 0x2000, and the call has to leave the memory
    // as it is.
    game.LoadTileGroup(64);
    EXPECT_EQ(game.PatternMemory, loaded);
}

}  // namespace
}  // namespace fenmap
