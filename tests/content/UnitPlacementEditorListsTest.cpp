/*
 * Checks how the editor reads and rewrites two byte lists in the game data, the unit records and
 * the VRAM ids. A test builds a room, fills the lists, opens the editor and compares its answers
 * or the bytes left in the game image. A unit record is five bytes: type, pixel X, screen column
 * plus one, pixel Y and screen row, and a 0 in the third byte means no placement. Build comes
 * before the lists are filled, since Open would otherwise build a room of its own after them.
 */
#include "content/UnitPlacementEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/UnitPlacementEditorTestFixture.h"

namespace fenmap {
namespace {

using test::SetUnits;
using test::SetVramList;
using test::UnitBytes;
using test::UnitPlacementEditorTest;
using Bytes = std::vector<uint8_t>;

TEST_F(UnitPlacementEditorTest, ListsUnitsAndVramIdsUpToTheirEndBytes) {
    Build(6, 2);
    // Type 0x8F is 143, the last index into the 144 names assigned below.
    SetUnits(game, {{0x10, 1, 1, 2, 0}, {0x8F, 3, 0, 4, 1}});
    game.resources.names.unitNames.assign(144, "");
    game.resources.names.unitNames[0x10] = "Soldier";
    game.resources.names.vramLoadNames.assign(255, "");
    game.resources.names.vramLoadNames[2] = "Birds";
    // The list ends at the first id of 0x80 or more, so 0x7F still counts and the 1 behind 0x80
    // does not: three entries.
    SetVramList(game, {2, 5, 0x7F, 0x80, 1});
    Open();
    EXPECT_EQ(editor.UnitCount(), 2u);
    EXPECT_EQ(editor.UnitLine(0), "0 : Soldier");
    EXPECT_EQ(editor.UnitLine(1), "1 : ");
    EXPECT_EQ(editor.VramCount(), 3u);
    EXPECT_EQ(editor.VramLine(0), "0: - Birds");
    EXPECT_FALSE(editor.AnimationPaused());
}

TEST_F(UnitPlacementEditorTest, NewUnitGoesToTheViewCentreBeforeTheSelectedUnit) {
    Build(6, 2);
    SetUnits(game, {});
    Open();
    ASSERT_EQ(editor.View().VisibleWidth(), 320);
    ASSERT_EQ(editor.View().VisibleHeight(), 320);
    // Half of the 320 pixel view is 160 on both axes, and screen column 0 is stored as 1.
    ASSERT_TRUE(editor.NewUnit(dialogs));
    EXPECT_EQ(editor.UnitCount(), 1u);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{0, 160, 1, 160, 0}));

    SetUnits(game, {{7, 1, 1, 1, 0}, {8, 2, 1, 2, 0}});
    editor.SelectUnit(1);
    editor.ScrollTo(false, 200);  // 192: centre x 352 is screen 1, pixel 96
    editor.ScrollTo(true, 100);   // 96: centre y 256 is screen row 1, pixel 16
    ASSERT_TRUE(editor.NewUnit(dialogs));
    EXPECT_EQ(editor.SelectedUnit(), 1u);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{7, 1, 1, 1, 0}));
    EXPECT_EQ(UnitBytes(game, 1), (Bytes{0, 96, 2, 16, 1}));
    EXPECT_EQ(UnitBytes(game, 2), (Bytes{8, 2, 1, 2, 0}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(UnitPlacementEditorTest, FullDataAreasShowTheirMessagesAndChangeNothing) {
    Build(6, 2);
    // A record needs five bytes and only 4 are free, so the new unit is one byte short.
    SetUnits(game, {{7, 1, 1, 1, 0}}, 4);
    SetVramList(game, {1, 2}, 0);
    Open();
    const RomImage before = game.image;
    dialogs.ExpectMessage(std::string(UnitPlacementEditor::kNoUnitSpaceText));
    EXPECT_FALSE(editor.NewUnit(dialogs));
    dialogs.ExpectMessage(std::string(UnitPlacementEditor::kNoVramSpaceText));
    EXPECT_FALSE(editor.InsertVramEntry(dialogs));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const MessageBoxRequest& box : dialogs.messages) {
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
    }
    EXPECT_TRUE(dialogs.unexpected.empty());
    EXPECT_EQ(game.image.bytes, before.bytes);
    EXPECT_EQ(game.module.pahUnit.FreeSpace, 4);
}

TEST_F(UnitPlacementEditorTest, RemoveAndDeleteTakeTheSelectedEntryAndStepBackFromTheLast) {
    Build(6, 2);
    SetUnits(game, {{1, 0, 1, 0, 0}, {2, 0, 1, 0, 0}});
    SetVramList(game, {4, 5, 6});
    Open();
    editor.SelectUnit(1);
    editor.RemoveUnit();
    EXPECT_EQ(editor.UnitCount(), 1u);
    EXPECT_EQ(editor.SelectedUnit(), 0u);
    editor.RemoveUnit();
    EXPECT_EQ(editor.UnitCount(), 0u);
    editor.RemoveUnit();  // nothing left: nothing happens
    // With no record left, the 0xFF end byte stands at the very start of the data.
    EXPECT_EQ(game.module.pahUnit.DataByte(game.image, 0), 0xFF);

    editor.SelectVramEntry(2);
    editor.DeleteVramEntry();
    EXPECT_EQ(editor.VramCount(), 2u);
    EXPECT_EQ(editor.SelectedVramEntry(), 1u);
    editor.SelectVramEntry(0);
    ASSERT_TRUE(editor.InsertVramEntry(dialogs));
    EXPECT_EQ(editor.VramCount(), 3u);
    EXPECT_EQ(editor.VramId(0), 0);
    EXPECT_EQ(editor.VramId(1), 4);
}

TEST_F(UnitPlacementEditorTest, AVramIdOf128OrMoreEndsTheListButKeepsTheBytesAfterIt) {
    Build(6, 2);
    SetVramList(game, {4, 5, 6});
    Open();
    editor.SelectVramEntry(1);
    editor.SetVramId(0x80);
    EXPECT_EQ(editor.VramCount(), 1u);
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 1), 0x80);
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 2), 6);
    // The entry past the end is not written again.
    editor.SelectVramEntry(2);
    editor.SetVramId(3);
    EXPECT_EQ(game.module.pahTileLoadType2.DataByte(game.image, 2), 6);
}

TEST_F(UnitPlacementEditorTest, FieldEditsWriteTheirBytesAndScreenXFfRemovesThePlacement) {
    Build(6, 2);
    SetUnits(game, {{1, 10, 2, 20, 1}});
    Open();
    // Only the low byte is kept: 0x1AB becomes 0xAB, and the excess does not carry into the screen
    // column, which stays 2.
    editor.SetPixelX(0x1AB);
    editor.SetPixelY(0x33);
    editor.SetScreenY(2);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 0xAB, 2, 0x33, 2}));
    // The column is stored plus one in a single byte, so 0xFF wraps to 0, which means no
    // placement. The other position bytes stay, so switching the placement on again restores them
    // with column 0.
    editor.SetScreenX(0xFF);
    EXPECT_EQ(UnitBytes(game, 0)[2], 0);
    editor.SetHasPlacement(true);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 0xAB, 1, 0x33, 2}));
    // Switching the placement off this way clears all four position bytes, unlike the 0xFF column
    // above.
    editor.SetHasPlacement(false);
    EXPECT_EQ(UnitBytes(game, 0), (Bytes{1, 0, 0, 0, 0}));
    editor.SetType(0x30);
    EXPECT_EQ(UnitBytes(game, 0)[0], 0x30);
}

}  // namespace
}  // namespace fenmap
