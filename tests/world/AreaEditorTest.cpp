/*
 * Tests the logic behind the area editor without any window. The scroll state comes from
 * InitialScroll and is handed back to every Scroll call, which selects an area; the parachute and
 * clear item calls then work on that area's bytes. The last test wraps such calls in edit steps
 * and walks back through the journal.
 */
#include "world/AreaEditor.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/WindowTools.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;

class AreaEditorTest : public ::testing::Test {
  protected:
    static constexpr uint16_t kParachute = 0xB000;
    static constexpr uint16_t kEndItem = 0xB100;

    void SetUp() override {
        TinyGame::Configure(game, 4);
        game.module.areas = 20;
        game.module.firstNeutralArea = 13;
        game.module.ptrAreaParachute = TinyGame::TableBankOffset(kParachute);
        game.module.ptrAreaEndItem = TinyGame::TableBankOffset(kEndItem);
        // The editor is constructed before SetUp fills in the module, so its range has to be asked
        // for after the area count is set.
        bar = editor.InitialScroll();
    }
    uint8_t Byte(uint16_t address) const {
        return game.image.ReadRomByte(TinyGame::TableBankOffset(address));
    }
    // Scrolls to area by dragging the thumb there.
    void Drag(int32_t area) { ASSERT_TRUE(editor.Scroll(WindowTools::kThumbTrack, area, bar)); }

    GameData game;
    AreaEditor editor{game};
    ScrollState bar;
};

TEST_F(AreaEditorTest, ScrollBarRunsFromTheFirstAreaToTheLast) {
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 19);
    // As with a Windows scroll bar, a page of 1 lets the thumb reach the maximum itself: 19 - 1 +
    // 1 = 19.
    EXPECT_EQ(bar.page, 1);
    EXPECT_EQ(editor.Area(), 0u);
    EXPECT_EQ(editor.AreaText(), "1");

    EXPECT_TRUE(editor.Scroll(WindowTools::kLineDown, 0, bar));
    EXPECT_EQ(editor.AreaText(), "2");
    EXPECT_TRUE(editor.Scroll(WindowTools::kPageUp, 0, bar));
    // Already at the first area: the request still counts as handled, but the selection stays at
    // 0.
    EXPECT_TRUE(editor.Scroll(WindowTools::kLineUp, 0, bar));
    EXPECT_EQ(editor.Area(), 0u);
    Drag(19);
    EXPECT_TRUE(editor.Scroll(WindowTools::kLineDown, 0, bar));
    EXPECT_EQ(editor.Area(), 19u);
    EXPECT_EQ(editor.AreaText(), "20");
    // Thumb released and end of scrolling select nothing.
    EXPECT_FALSE(editor.Scroll(WindowTools::kThumbPosition, 3, bar));
    // The position 3 passed along must be ignored, or letting go of the thumb would move the
    // selection.
    EXPECT_FALSE(editor.Scroll(WindowTools::kEndScroll, 3, bar));
    EXPECT_EQ(editor.Area(), 19u);
}

TEST_F(AreaEditorTest, ParachuteIsOneByteOfTheSelectedArea) {
    Drag(6);
    editor.SetParachute(true);
    EXPECT_EQ(Byte(kParachute + 6), 1);
    EXPECT_TRUE(editor.Parachute());
    editor.SetParachute(false);
    EXPECT_EQ(Byte(kParachute + 6), 0);
    EXPECT_FALSE(editor.Parachute());
    EXPECT_EQ(Byte(kParachute + 5), 0);
    EXPECT_EQ(Byte(kParachute + 7), 0);
}

// With 13 as the first neutral area, 11 + 1 is below 13 and has an item, while 12 + 1 is not and
// has none.
TEST_F(AreaEditorTest, OnlyAreasBeforeTheOneBeforeTheFirstNeutralHaveAClearItem) {
    Drag(11);
    EXPECT_TRUE(editor.HasClearItem());
    editor.SetClearItem(7);
    EXPECT_EQ(Byte(kEndItem + 11), 7);
    EXPECT_EQ(editor.ClearItemSelection(), 7);
    // An id that names no item selects nothing.
    editor.SetClearItem(26);
    // The selection goes from 7 to -1, the index that stands for no entry.
    EXPECT_EQ(editor.ClearItemSelection(), -1);

    Drag(12);
    EXPECT_FALSE(editor.HasClearItem());
    // Comparing the whole image catches a stray write at any address, not just in the item table.
    const std::vector<uint8_t> before = game.image.bytes;
    editor.SetClearItem(3);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(editor.ClearItemSelection(), -1);

    // No neutral area at all before area 0: no area has a clear item.
    game.module.firstNeutralArea = 0;
    Drag(0);
    EXPECT_FALSE(editor.HasClearItem());
}

TEST_F(AreaEditorTest, EveryChangeIsOneNamedUndoStep) {
    Drag(2);
    for (const auto& [on, name] : {std::pair<bool, const char*>{true, "Enter area with parachute"},
                                   {false, "Enter area at entrance 1"}}) {
        // The step opens as "Click", and the setter must replace that with its own name before the
        // step closes.
        game.image.BeginEdit("Click");
        editor.SetParachute(on);
        ASSERT_TRUE(game.image.journal.CloseStep(game.image.bytes));
        EXPECT_EQ(game.image.journal.UndoName(), name);
    }
    game.image.BeginEdit("Click");
    editor.SetClearItem(9);
    ASSERT_TRUE(game.image.journal.CloseStep(game.image.bytes));
    EXPECT_EQ(game.image.journal.UndoName(), "Change area clear item");
    // Undo runs backwards: the item returns from 9 to 0, then the flag to 1 and finally to 0.
    ASSERT_TRUE(game.image.Undo());
    EXPECT_EQ(Byte(kEndItem + 2), 0);
    ASSERT_TRUE(game.image.Undo());
    ASSERT_TRUE(game.image.Undo());
    EXPECT_EQ(Byte(kParachute + 2), 0);
    // Three edits and three undos use up the journal, so no edit made an extra step.
    EXPECT_FALSE(game.image.journal.CanUndo());
}

}  // namespace
}  // namespace fenmap
