#include "model/DataManagementEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;
using Kind = DataCategory::Kind;
using Command = DataManagementEditor::Command;

const DataCategory kPalette(Kind::Palette);
const DataCategory kMapAllocation(Kind::MapAllocation);

class DataManagementEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TinyGame::Configure(game, 32);
        // Every Room its own palette, then Room 5 shares with Rooms 3 and 26.
        for (uint32_t r = 0; r < 32; ++r) {
            TinyGame::SetRecord(game, game.module.pahPal, r,
                                static_cast<uint16_t>(TinyGame::kPaletteData + 32 * r),
                                std::vector<uint8_t>(32, static_cast<uint8_t>(r)));
        }
        const uint16_t shared = game.module.pahPal.Pointer(game.image, 0, 5);
        game.module.pahPal.SetPointer(game.image, shared, 3);
        game.module.pahPal.SetPointer(game.image, shared, 26);
        game.ParseImage();
    }

    void Select(uint8_t room) {
        game.currentRoom = room;
        game.SelectRoom();
    }

    GameData game;
    test::CheckedDialogs dialogs;
    DataManagementEditor editor{game, dialogs};
};

TEST_F(DataManagementEditorTest, SharingRoomsInHexadecimalOrNone) {
    Select(5);
    const DataManagementEditor::GroupTexts texts = editor.Texts(kPalette);
    EXPECT_EQ(editor.SharingRooms(kPalette), (std::vector<uint32_t>{3, 26}));
    EXPECT_EQ(texts.pointer, "88a0");
    EXPECT_EQ(texts.shared, "Yes");
    EXPECT_EQ(texts.sharing, "(3, 1a)");
    // Rooms 6 to 31 lie behind Room 5's record, 0x400 - 32 x 32 bytes free.
    EXPECT_EQ(texts.freeSpace, "0x0");

    // Room 3 sees Rooms 5 and 26; Room 4 shares with nobody.
    Select(3);
    EXPECT_EQ(editor.Texts(kPalette).sharing, "(5, 1a)");
    Select(4);
    EXPECT_EQ(editor.Texts(kPalette).shared, "No");
    EXPECT_EQ(editor.Texts(kPalette).sharing, "()");
}

TEST_F(DataManagementEditorTest, FreeSpaceTextShowsAnUnknownCountAsItsBits) {
    game.module.pahMapAlloc.FreeSpace = 0x1a2;
    EXPECT_EQ(editor.Texts(kMapAllocation).freeSpace, "0x1a2");
    game.module.pahMapAlloc.FreeSpace = -1;
    EXPECT_EQ(editor.Texts(kMapAllocation).freeSpace, "0xffffffff");
}

TEST_F(DataManagementEditorTest, RoomNamesListEveryRoomInIdOrder) {
    game.resources.names.roomNames[2].clear();
    const std::vector<std::string> names = editor.RoomNames();
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names[0], "Room 0");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(names[31], "Room 31");
}

TEST_F(DataManagementEditorTest, CommandsRunTheirOperationOnTheCategory) {
    Select(4);
    int refreshes = 0;
    const auto refresh = [&refreshes] { ++refreshes; };
    editor.Run(Command::SetPointerToRoomB, kPalette, 26, refresh);
    EXPECT_EQ(game.module.pahPal.Pointer(game.image, 0, 4),
              game.module.pahPal.Pointer(game.image, 0, 5));
    EXPECT_EQ(refreshes, 1);

    // No Room (B) selected, or one beyond the Rooms: nothing happens.
    const std::vector<uint8_t> before = game.image.bytes;
    editor.Run(Command::SetPointerToRoomB, kPalette, -1, refresh);
    editor.Run(Command::CloneDataOfRoomB, kPalette, -1, refresh);
    editor.Run(Command::CloneDataOfRoomB, kPalette, 32, refresh);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(refreshes, 1);

    // The old records of Rooms 3 and 4 (side by side) and of Room 26 are now
    // unused: Delete unused data frees them.
    dialogs.ExpectMessage("96 (0x60) bytes removed in 2 chunks.");
    editor.Run(Command::DeleteUnusedData, kPalette, 0, refresh);
    EXPECT_EQ(game.module.pahPal.FreeSpace, 96);
    EXPECT_EQ(refreshes, 2);

    // The pointer field: the program's own text is ignored, the user's is
    // written.
    editor.EditPointer(kPalette, true, "8800", refresh);
    EXPECT_EQ(refreshes, 2);
    editor.EditPointer(kPalette, false, "8800", refresh);
    EXPECT_EQ(game.module.pahPal.Pointer(game.image, 0, 4), 0x8800);
    EXPECT_EQ(refreshes, 3);
}

}  // namespace
}  // namespace fenmap
