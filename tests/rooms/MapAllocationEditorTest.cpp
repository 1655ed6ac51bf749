/*
 * Runs MapAllocationEditor against a small game image without a window and checks the list bytes,
 * the pointers, the free space and the lines it shows. SetLists writes four packed lists and
 * recomputes the free space; ShowRoom then makes the editor take up the current Room, and the edit
 * calls change the image directly. Results are read back from the image through Entries,
 * ListPointer and FreeSpace, so a stale line in the editor can't hide a wrong write. Tests that
 * force a free space set it after SetLists, and a message box is announced with ExpectMessage
 * before the call that brings it up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "core/SurfaceBuffer.h"
#include "core/SurfaceTools.h"
#include "rooms/MapAllocationEditor.h"
#include "rooms/MapAllocationList.h"
#include "rooms/RoomTestTools.h"
#include "rooms/ScreenRenderer.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::ScreenAt;
using test::TinyGame;

constexpr uint16_t kList0 = 0x8000;

class MapAllocationEditorTest : public ::testing::Test {
  protected:
    void SetUp() override { TinyGame::Configure(game); }

    // Room 0's list is given; Rooms 1 to 3 get short lists packed behind it,
    // so that moves and pointer fix-ups show in their pointers and entries.
    void SetLists(const std::vector<uint16_t>& room0) {
        test::SetList(game, 0, kList0, room0);
        // Entries and the end mark take 2 bytes each. With three entries in Room 0 the lists start
        // at 0x8000, 0x8008, 0x800C and 0x8012.
        list1_ = static_cast<uint16_t>(kList0 + 2 * room0.size() + 2);
        list2_ = static_cast<uint16_t>(list1_ + 4);
        list3_ = static_cast<uint16_t>(list2_ + 6);
        test::SetList(game, 1, list1_, {ScreenAt(1)});
        test::SetList(game, 2, list2_, {ScreenAt(2), ScreenAt(3)});
        test::SetList(game, 3, list3_, {ScreenAt(4)});
        // Must follow the four writes, or FreeSpace would still be that of the lists before.
        game.ComputeFreeSpace();
        test::MakeCurrent(game, 0);
    }

    std::vector<uint16_t> Entries(uint32_t room = 0) const {
        return MapAllocationList(game, room).Entries();
    }
    uint16_t ListPointer(uint32_t room) const {
        return game.module.pahMapAlloc.Pointer(game.image, 0, room);
    }
    int32_t FreeSpace() const { return game.module.pahMapAlloc.FreeSpace; }

    // A list of count entries, screens 0, 1, 2, ... in turn.
    static std::vector<uint16_t> Screens(uint32_t count) {
        std::vector<uint16_t> entries;
        for (uint32_t i = 0; i < count; ++i) {
            entries.push_back(ScreenAt(i % 64));
        }
        return entries;
    }

    GameData game;
    uint16_t list1_ = 0;
    uint16_t list2_ = 0;
    uint16_t list3_ = 0;
    test::CheckedDialogs dialogs;
    // Declared last, so game and dialogs exist when it is constructed and outlive it. It is made
    // before SetUp configures the game; ShowRoom brings its lines and selection up to date.
    MapAllocationEditor editor{game, dialogs};
};

TEST_F(MapAllocationEditorTest, LineShowsPositionAddressAndScreenIndexInHex) {
    EXPECT_EQ(MapAllocationEditor::LineText(game, 0, 0x8000), "0: -- 8000 -- (index 0)");
    EXPECT_EQ(MapAllocationEditor::LineText(game, 0x1a, 0x8680), "1a: -- 8680 -- (index 1a)");
    // Below the screen area the index is 0; the end mark shows as it is.
    EXPECT_EQ(MapAllocationEditor::LineText(game, 3, 0x0040), "3: -- 40 -- (index 0)");

    SetLists({ScreenAt(0), ScreenAt(0x21), ScreenAt(5)});
    editor.ShowRoom();
    EXPECT_EQ(editor.Lines(),
              (std::vector<std::string>{"0: -- 8000 -- (index 0)", "1: -- 8840 -- (index 21)",
                                        "2: -- 8140 -- (index 5)"}));
    EXPECT_EQ(editor.SelectedLine(), "1: -- 8840 -- (index 21)");
}

TEST_F(MapAllocationEditorTest, ShowRoomSelectsTheSecondEntryOfLongerLists) {
    const struct {
        uint32_t entries;
        int32_t selected;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, 1}};
    for (const auto& c : cases) {
        SetLists(Screens(c.entries));
        // Puts the selection on the last entry, or asks for -1 with the empty list, so that the
        // right answer has to come from ShowRoom and not from an earlier round.
        editor.Select(static_cast<int32_t>(c.entries) - 1);
        editor.ShowRoom();
        EXPECT_EQ(editor.SelectedEntry(), c.selected) << c.entries << " entries";
        EXPECT_EQ(editor.ShownCount(), c.entries);
        EXPECT_EQ(editor.HasSelection(), c.entries > 0);
    }
}

TEST_F(MapAllocationEditorTest, InsertAddsTheFollowingScreenBehindTheSelection) {
    SetLists({ScreenAt(0), ScreenAt(5), ScreenAt(9)});
    editor.ShowRoom();
    const int32_t free = FreeSpace();

    // Entry 1 is selected, so screen 5 + 1 goes in at position 2 and becomes the selection; screen
    // 9 moves to position 3.
    ASSERT_TRUE(editor.InsertAfter());
    EXPECT_EQ(Entries(),
              (std::vector<uint16_t>{ScreenAt(0), ScreenAt(5), ScreenAt(6), ScreenAt(9)}));
    EXPECT_EQ(editor.SelectedEntry(), 2);
    EXPECT_EQ(editor.ShownCount(), 4u);
    EXPECT_EQ(FreeSpace(), free - 2);
    EXPECT_EQ(editor.FreeSpaceText(), CommonTools::ToHexText(free - 2));
    // The lists behind moved up with their pointers.
    EXPECT_EQ(ListPointer(1), list1_ + 2);
    EXPECT_EQ(ListPointer(3), list3_ + 2);
    EXPECT_EQ(Entries(2), (std::vector<uint16_t>{ScreenAt(2), ScreenAt(3)}));
}

TEST_F(MapAllocationEditorTest, InsertAfterTheLastScreenInsertsScreen0) {
    SetLists({ScreenAt(4), ScreenAt(63)});
    editor.ShowRoom();
    // 63 + 1 = 64 is no screen of this game, so the count starts again at 0.
    ASSERT_TRUE(editor.InsertAfter());
    EXPECT_EQ(Entries(), (std::vector<uint16_t>{ScreenAt(4), ScreenAt(63), ScreenAt(0)}));
    EXPECT_EQ(editor.SelectedEntry(), 2);
}

TEST_F(MapAllocationEditorTest, ListStopsGrowingAt256Entries) {
    SetLists(Screens(255));
    editor.ShowRoom();
    // One insert is still allowed: 255 entries become 256, which fills the positions 0 to 255.
    ASSERT_TRUE(editor.InsertAfter());
    EXPECT_EQ(Entries().size(), 256u);
    const int32_t free = FreeSpace();

    dialogs.ExpectMessage(MapAllocationEditor::kListFullMessage);
    EXPECT_FALSE(editor.InsertAfter());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(Entries().size(), 256u);
    EXPECT_EQ(FreeSpace(), free);
    EXPECT_EQ(editor.SelectedEntry(), 2);
}

TEST_F(MapAllocationEditorTest, InsertWithoutFreeSpaceChangesNothing) {
    // An entry needs 2 bytes, so 1 is one too few; -1 must not pass as a large number.
    for (int32_t free : {1, -1}) {
        SetLists({ScreenAt(0), ScreenAt(1)});
        // Set after SetLists, which computes the free space anew and would overwrite this.
        game.module.pahMapAlloc.SetFreeSpace(free);
        editor.ShowRoom();
        // Comparing the whole image also catches a list or pointer that was moved before the
        // refusal.
        const std::vector<uint8_t> before = game.image.bytes;

        dialogs.ExpectMessage(MapAllocationEditor::kNoFreeSpaceMessage);
        EXPECT_FALSE(editor.InsertAfter()) << "free space " << free;
        EXPECT_EQ(game.image.bytes, before);
        EXPECT_EQ(FreeSpace(), free);
        EXPECT_EQ(editor.SelectedEntry(), 1);
    }
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(MapAllocationEditorTest, RemoveTakesTheSelectedEntry) {
    SetLists({ScreenAt(0), ScreenAt(1), ScreenAt(2), ScreenAt(3)});
    editor.ShowRoom();
    const int32_t free = FreeSpace();

    // An entry in the middle: the next one takes its place and stays selected.
    ASSERT_TRUE(editor.Remove());
    EXPECT_EQ(Entries(), (std::vector<uint16_t>{ScreenAt(0), ScreenAt(2), ScreenAt(3)}));
    EXPECT_EQ(editor.SelectedEntry(), 1);
    EXPECT_EQ(FreeSpace(), free + 2);
    EXPECT_EQ(ListPointer(2), list2_ - 2);

    // The last entry: the one before it becomes the selection.
    editor.Select(2);
    ASSERT_TRUE(editor.Remove());
    EXPECT_EQ(Entries(), (std::vector<uint16_t>{ScreenAt(0), ScreenAt(2)}));
    EXPECT_EQ(editor.SelectedEntry(), 1);
    EXPECT_EQ(editor.ShownCount(), 2u);
}

TEST_F(MapAllocationEditorTest, RemoveLeavesTheOnlyEntry) {
    SetLists({ScreenAt(7)});
    editor.ShowRoom();
    const std::vector<uint8_t> before = game.image.bytes;
    // Remove keeps one entry; a list is emptied neither by this nor by Reset List.
    EXPECT_FALSE(editor.Remove());
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(editor.SelectedEntry(), 0);
}

TEST_F(MapAllocationEditorTest, ResetListKeepsScreen0AndFreesTheRest) {
    SetLists({ScreenAt(3), ScreenAt(1), ScreenAt(2), ScreenAt(9)});
    // Room 2 shares Room 0's list and is reset with it.
    game.module.pahMapAlloc.SetPointer(game.image, kList0, 2);
    game.ComputeFreeSpace();
    editor.ShowRoom();
    const int32_t free = FreeSpace();

    ASSERT_TRUE(editor.ResetList());
    // Screen 0 is written although the list began with screen 3: the old first entry isn't kept.
    EXPECT_EQ(Entries(), std::vector<uint16_t>{ScreenAt(0)});
    EXPECT_EQ(Entries(2), std::vector<uint16_t>{ScreenAt(0)});
    EXPECT_EQ(FreeSpace(), free + 2 * (4 - 1));
    EXPECT_EQ(editor.FreeSpaceText(), CommonTools::ToHexText(free + 6));
    EXPECT_EQ(editor.SelectedEntry(), 0);
    EXPECT_EQ(editor.ShownCount(), 1u);
    EXPECT_EQ(ListPointer(0), kList0);
    EXPECT_EQ(ListPointer(1), list1_ - 6);
    EXPECT_EQ(Entries(1), std::vector<uint16_t>{ScreenAt(1)});
}

TEST_F(MapAllocationEditorTest, ResetListWithoutKnownFreeSpaceSaysSo) {
    SetLists({ScreenAt(3), ScreenAt(1)});
    game.module.pahMapAlloc.SetFreeSpace(-1);
    editor.ShowRoom();
    const std::vector<uint8_t> before = game.image.bytes;
    // A reset would only free bytes here, yet it is refused while the free space is -1.
    dialogs.ExpectMessage(MapAllocationEditor::kNoFreeSpaceMessage);
    EXPECT_FALSE(editor.ResetList());
    EXPECT_EQ(game.image.bytes, before);
}

TEST_F(MapAllocationEditorTest, WriteAddressStoresTheLow16Bits) {
    SetLists({ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    editor.ShowRoom();
    // 0x123456 is cut to 0x3456. That lies below the screens, which start at 0x8000, so the line
    // shows index 0 while the address itself isn't clamped.
    ASSERT_TRUE(editor.WriteAddress(0x123456));
    EXPECT_EQ(Entries(), (std::vector<uint16_t>{ScreenAt(0), 0x3456, ScreenAt(2)}));
    EXPECT_EQ(editor.SelectedAddress(), 0x3456);
    EXPECT_EQ(editor.SelectedLine(), "1: -- 3456 -- (index 0)");
}

TEST_F(MapAllocationEditorTest, AddressFfffEndsTheListAtTheSelection) {
    SetLists({ScreenAt(0), ScreenAt(1), ScreenAt(2)});
    editor.ShowRoom();
    // 0xFFFF is the end mark, so Entries stops in front of position 1. Screen 2 behind it stays in
    // the image unread, which is why writing 0x8080 below brings back three entries.
    ASSERT_TRUE(editor.WriteAddress(0xFFFF));
    EXPECT_EQ(Entries(), std::vector<uint16_t>{ScreenAt(0)});
    // The lines stay until the next Refill, so typing on can undo it.
    EXPECT_EQ(editor.ShownCount(), 3u);
    ASSERT_TRUE(editor.WriteAddress(0x8080));
    EXPECT_EQ(Entries(), (std::vector<uint16_t>{ScreenAt(0), ScreenAt(2), ScreenAt(2)}));

    ASSERT_TRUE(editor.WriteAddress(0xFFFF));
    // Refill counts the entries anew: one is left, so the selection on position 1 falls back to 0.
    editor.Refill();
    EXPECT_EQ(editor.Lines(), std::vector<std::string>{"0: -- 8000 -- (index 0)"});
    EXPECT_EQ(editor.SelectedEntry(), 0);
}

TEST_F(MapAllocationEditorTest, WriteIndexClampsToTheScreens) {
    SetLists({ScreenAt(0), ScreenAt(1)});
    editor.ShowRoom();
    const struct {
        int32_t typed;
        uint16_t stored;
    } cases[] = {{5, ScreenAt(5)},       {63, ScreenAt(63)}, {64, ScreenAt(63)},
                 {0x7fff, ScreenAt(63)}, {-5, ScreenAt(0)},  {0, ScreenAt(0)}};
    // Above the range 63 is stored and below it 0: 64 and 0x7fff become screen 63, -5 becomes
    // screen 0. Entry 1 is the one ShowRoom selected.
    for (const auto& c : cases) {
        ASSERT_TRUE(editor.WriteIndex(c.typed));
        EXPECT_EQ(MapAllocationList(game).Entry(1), c.stored) << c.typed;
    }
}

TEST_F(MapAllocationEditorTest, FindFreeScreenTakesTheFirstUnusedOne) {
    // Screens 0 to 4 are used by the four Rooms.
    SetLists({ScreenAt(0), ScreenAt(0)});
    editor.ShowRoom();
    ASSERT_TRUE(editor.FindFreeScreen());
    EXPECT_EQ(Entries(), (std::vector<uint16_t>{ScreenAt(0), ScreenAt(5)}));

    // With every screen in use nothing is written.
    TinyGame::Configure(game, 4, 5);
    // The game now has five screens, 0 to 4, which are just the ones these lists use. Configure
    // has set the game up anew, so the lists have to be written again.
    SetLists({ScreenAt(0), ScreenAt(0)});
    editor.ShowRoom();
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_FALSE(editor.FindFreeScreen());
    EXPECT_EQ(game.image.bytes, before);
}

TEST_F(MapAllocationEditorTest, ListWithOnlyTheEndMarkKeepsIt) {
    SetLists({});
    // A colour that a surface cleared to 0 wouldn't show, so the preview checks below can tell the
    // two apart.
    game.BackgroundPixel = 0x00ABCDEF;
    editor.ShowRoom();
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_TRUE(editor.Lines().empty());
    const std::vector<uint8_t> before = game.image.bytes;

    // Nothing is selected, so nothing is written: the end mark stays.
    EXPECT_FALSE(editor.WriteAddress(0x8040));
    EXPECT_FALSE(editor.WriteIndex(3));
    EXPECT_FALSE(editor.FindFreeScreen());
    EXPECT_FALSE(editor.Remove());
    EXPECT_EQ(game.image.bytes, before);

    SurfaceBuffer preview;
    // Height comes first, then width: the picture is 256 wide and 240 high, with (255, 239) as its
    // far corner.
    CommonTools::CreateSurfaceBuffer(preview, 240, 256);
    editor.DrawPreview(preview.surface);
    EXPECT_EQ(preview.surface.At(0, 0), 0x00ABCDEFu);
    EXPECT_EQ(preview.surface.At(255, 239), 0x00ABCDEFu);

    // Insert makes the first entry, screen 0, in front of the end mark.
    const int32_t free = FreeSpace();
    // With no selection there is nothing to insert behind, so the entry goes to position 0 and not
    // to 1.
    ASSERT_TRUE(editor.InsertAfter());
    EXPECT_EQ(Entries(), std::vector<uint16_t>{ScreenAt(0)});
    EXPECT_EQ(MapAllocationList(game).Entry(1), MapAllocationList::kEndMark);
    EXPECT_EQ(editor.SelectedEntry(), 0);
    EXPECT_TRUE(editor.HasSelection());
    EXPECT_EQ(FreeSpace(), free - 2);
    EXPECT_EQ(ListPointer(1), list1_ + 2);
}

TEST_F(MapAllocationEditorTest, EmptyListWithoutFreeSpaceStaysEmpty) {
    SetLists({});
    game.module.pahMapAlloc.SetFreeSpace(0);
    editor.ShowRoom();
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage(MapAllocationEditor::kNoFreeSpaceMessage);
    EXPECT_FALSE(editor.InsertAfter());
    dialogs.ExpectMessage(MapAllocationEditor::kNoFreeSpaceMessage);
    EXPECT_FALSE(editor.ResetList());
    EXPECT_EQ(game.image.bytes, before);

    // With two bytes free, Reset List makes the one entry.
    game.module.pahMapAlloc.SetFreeSpace(2);
    // On an empty list Reset List adds an entry and so uses up the 2 bytes, where it frees space
    // on longer ones.
    ASSERT_TRUE(editor.ResetList());
    EXPECT_EQ(Entries(), std::vector<uint16_t>{ScreenAt(0)});
    EXPECT_EQ(FreeSpace(), 0);
}

TEST_F(MapAllocationEditorTest, ScrollRangeEndsAtTheLastScreen) {
    // A page of 16 leaves the thumb 78 - 16 + 1 = 63 as its last position, the last of 64 screens.
    // With one screen, below, that position is 15 - 16 + 1 = 0, so there is nothing to scroll.
    EXPECT_EQ(editor.ScrollMaximum(), 64 + 14);
    EXPECT_TRUE(editor.CanScroll());
    TinyGame::Configure(game, 4, 1);
    EXPECT_EQ(editor.ScrollMaximum(), 15);
    EXPECT_FALSE(editor.CanScroll());
    // A mapIndexes beyond the 1024 screens that addresses can name gives no
    // positions past them (and no overflow near 2^31).
    for (uint32_t n : {1024u, 1025u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        // 0x7FFFFFFF + 14 no longer fits into int32_t, and the two values after it turn negative
        // when cast, so the cut to 1024 has to come before any signed arithmetic.
        game.module.mapIndexes = n;
        EXPECT_EQ(editor.ScrollMaximum(), 1024 + 14) << n;
        EXPECT_TRUE(editor.CanScroll());
    }
}

TEST_F(MapAllocationEditorTest, PreviewIsTheSelectedScreen) {
    SetLists({ScreenAt(0), ScreenAt(2)});
    for (uint32_t i = 0x1000; i < GameData::kPatternMemorySize; ++i) {
        // i * 37 alone repeats every 256 bytes; i >> 4 adds 16 more per 256, which stretches the
        // repeat to 4096 bytes.
        game.PatternMemory[i] = static_cast<uint8_t>(i * 37 + (i >> 4));
    }
    std::vector<uint8_t> palette(32);
    for (uint32_t i = 0; i < 32; ++i) {
        palette[i] = static_cast<uint8_t>(3 * i + 1);
    }
    TinyGame::SetRecord(game, game.module.pahPal, 0, TinyGame::kPaletteData, palette);
    std::vector<uint8_t> screen(64);
    for (uint32_t i = 0; i < 64; ++i) {
        screen[i] = static_cast<uint8_t>(i % 5);
    }
    TinyGame::SetScreen(game, ScreenAt(2), screen);
    test::SetTile32Set(game, 0, 0x8000, {}, 0x13);
    editor.ShowRoom();

    SurfaceBuffer shown;
    SurfaceBuffer drawn;
    CommonTools::CreateSurfaceBuffer(shown, 240, 256);
    CommonTools::CreateSurfaceBuffer(drawn, 240, 256);
    CommonTools::FillSurface(drawn, 0);
    editor.DrawPreview(shown.surface);
    ScreenRenderer::DrawScreen(game, drawn.surface, 0, 0, ScreenAt(2));
    const std::vector<uint32_t> shownPixels(shown.surface.pixels, shown.surface.pixels + 256 * 240);
    const std::vector<uint32_t> drawnPixels(drawn.surface.pixels, drawn.surface.pixels + 256 * 240);
    EXPECT_EQ(shownPixels, drawnPixels);
    // A picture of many colours, not a blank one that any screen would match.
    EXPECT_GT(std::set<uint32_t>(drawnPixels.begin(), drawnPixels.end()).size(), 4u);
}

}  // namespace
}  // namespace fenmap
