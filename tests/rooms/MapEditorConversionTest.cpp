#include "rooms/MapEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/RomFileCommands.h"
#include "rooms/MapEditorTestFixture.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

using test::DisplayOf;
using test::MapEditorTest;
using test::ScreenAt;

TEST_F(MapEditorTest, TheHundredAndFortySeventhBlockOverflows) {
    test::BuildFullSetRoom(game);
    Show();
    ASSERT_EQ(editor.CountText(), "146");
    ASSERT_EQ(editor.Conversion().overflow, 0u);
    const std::vector<uint32_t> plain = Pixels(editor.Tile32Picture().image.surface);

    // Tile 252 at tile (0, 0) of screen 2 makes its block new.
    editor.SetMode(1);
    editor.Picker(MapEditor::kTileChooser).SelectIndex(63);
    const auto p = DisplayOf(320, 240, 0, 1, 0, 0);
    editor.LeftOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "Tile32 LIMIT EXCEEDED!");
    EXPECT_EQ(editor.CountText(), "146");
    EXPECT_EQ(editor.Conversion().overflow, 146u);
    // The edit stays in the view.
    EXPECT_EQ(editor.View().Screen(2).At(0, 0).tile, 252);
    EXPECT_TRUE(editor.EditMark());
    // Blue is kept, red and green are scaled by 0x40 / 255.
    const std::vector<uint32_t> blue = Pixels(editor.Tile32Picture().image.surface);
    ASSERT_EQ(blue.size(), plain.size());
    bool anyBlue = false;
    for (size_t i = 0; i < blue.size(); ++i) {
        ASSERT_LE((blue[i] >> 16) & 0xFF, 0x40u) << i;
        ASSERT_LE((blue[i] >> 8) & 0xFF, 0x40u) << i;
        anyBlue = anyBlue || (blue[i] & 0xFF) > 0x80;
    }
    EXPECT_TRUE(anyBlue);
    // Written: the new block became block 128, which pushed the last of
    // screen 2's blocks out; that one is written as block 0.
    editor.ConvertAndWrite();
    EXPECT_FALSE(editor.EditMark());
    const std::vector<uint8_t> written = test::ReadScreenBytes(game, ScreenAt(2));
    EXPECT_EQ(written[0], 128);
    EXPECT_EQ(written[1], 129);
    EXPECT_EQ(written[17], 145);
    EXPECT_EQ(written[18], 0);
    EXPECT_EQ(test::ReadSetBytes(game, 0, 7 * 128, 7),
              (std::vector<uint8_t>{252, 0, 0, 0, 0, 0, 0}));
    // The next paint that fits again clears the status and the tint.
    editor.Picker(MapEditor::kTileChooser).SelectIndex(0);
    editor.LeftOnMap(p.x, p.y);
    EXPECT_EQ(editor.Status(), "");
    EXPECT_EQ(editor.Conversion().overflow, 0u);
    EXPECT_EQ(Pixels(editor.Tile32Picture().image.surface), plain);
}

TEST_F(MapEditorTest, LeavingWithEditsAsksAndYesWritesNoDrops) {
    for (const BoxAnswer answer : {BoxAnswer::Yes, BoxAnswer::No}) {
        test::BuildEditRoom(game);
        MapEditor fresh(game);
        fresh.InitPage();
        ASSERT_TRUE(fresh.ShowRoom());
        // Without edits nothing is asked.
        fresh.ConfirmMapConversion(dialogs);
        // Painting the value that is already there is an edit too.
        const TSA before = fresh.View().Screen(1).At(0, 0);
        fresh.Picker(MapEditor::kTileChooser).SelectIndex(before.tile >> 2);
        fresh.SetMode(1);
        const auto p = DisplayOf(320, 320, 0, 1, 0, 0);
        fresh.LeftOnMap(p.x, p.y);
        ASSERT_EQ(fresh.View().Screen(1).At(0, 0), before);
        ASSERT_TRUE(fresh.EditMark());
        const std::vector<uint8_t> bytes = game.image.bytes;
        dialogs.ExpectMessage("Convert and Write 16x16 Map Data to ROM first?", answer);
        fresh.ConfirmMapConversion(dialogs);
        ASSERT_FALSE(dialogs.messages.empty());
        const MessageBoxRequest& box = dialogs.messages.back();
        EXPECT_EQ(box.caption, "Fenmap");
        EXPECT_EQ(box.icon, BoxIcon::Question);
        EXPECT_EQ(box.buttons, BoxButtons::YesNo);
        EXPECT_FALSE(fresh.EditMark());
        if (answer == BoxAnswer::Yes) {
            // The conversion is written: the new set and screen bytes.
            EXPECT_NE(game.image.bytes, bytes);
            EXPECT_EQ(test::ReadScreenBytes(game, ScreenAt(0))[0], 0);
        } else {
            EXPECT_EQ(game.image.bytes, bytes);
        }
        // The mark is gone: no second question.
        fresh.ConfirmMapConversion(dialogs);
    }
}

TEST_F(MapEditorTest, SaveAsLeavesTheEditMarkSet) {
    test::BuildEditRoom(game);
    Show();
    LeftAt(0, 1, 0, 0);
    ASSERT_TRUE(editor.EditMark());
    const std::string folder = test::MakeTempDir("mapeditor-saveas");
    dialogs.ExpectSaveFile("Input filename to Save to.", folder + "/copy.nes");
    ASSERT_EQ(RomFileCommands::SaveRomAs(game.image, dialogs), RomFileCommands::Result::Saved);
    // The file holds the image without the edit; the question still comes.
    EXPECT_TRUE(editor.EditMark());
    dialogs.ExpectMessage("Convert and Write 16x16 Map Data to ROM first?", BoxAnswer::No);
    editor.ConfirmMapConversion(dialogs);
}

TEST_F(MapEditorTest, ConvertAndWriteThenRebuildingShowsTheEdit) {
    test::BuildEditRoom(game);
    Show();
    editor.Picker(MapEditor::kTileChooser).SelectIndex(12);
    LeftAt(1, 1, 2, 3);
    editor.ConvertAndWrite();
    EXPECT_FALSE(editor.EditMark());
    EXPECT_TRUE(game.image.IsModified());
    MapEditor rebuilt(game);
    rebuilt.InitPage();
    ASSERT_TRUE(rebuilt.ShowRoom());
    EXPECT_EQ(rebuilt.View().Screen(2).At(2, 3).tile, 48);
    EXPECT_EQ(Pixels(rebuilt.MapPicture().image.surface),
              Pixels(editor.MapPicture().image.surface));
}

TEST_F(MapEditorTest, AScreenListedTwiceIsEditedThroughBothPositions) {
    test::BuildEditRoom(game);
    test::SetList(game, 0, test::kEditList, {ScreenAt(0), ScreenAt(1), ScreenAt(1)});
    Show();
    editor.Picker(MapEditor::kTileChooser).SelectIndex(40);
    editor.SetMode(1);
    // Map cell (1, 1) names list index 2, the second position of screen 1.
    LeftAt(1, 1, 0, 0);
    EXPECT_EQ(editor.View().Screen(1).At(0, 0).tile, 160);
    editor.ConvertAndWrite();
    MapEditor rebuilt(game);
    ASSERT_TRUE(rebuilt.ShowRoom());
    EXPECT_EQ(rebuilt.View().Screen(1).At(0, 0).tile, 160);
}

}  // namespace
}  // namespace fenmap
