/*
 * Damages a loaded demo game in one way at a time and checks what ImageCheck::Run reports, then
 * how ConfirmOpen turns those problems into a question. The fixture holds the game and a scripted
 * dialog object; tests change the image bytes or the module's table settings directly and search
 * the problem lines by text. The undamaged demo has to give no problems, since the table of cases
 * relies on that state both as its start and as proof that each case was undone.
 */
#include "model/ImageCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

// The demo game, loaded once per test, to be damaged on purpose.
class ImageCheckTest : public ::testing::Test {
  public:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test works on a game that
        // was not loaded.
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "no demo game in " << FENMAP_DEMO_DIR;
        }
    }

    // Fills the last n bytes of a data area (free space in the demo) with
    // value and points Room room's entry at them.
    void PointIntoFreeTail(PointerArrayHandler& handler, uint32_t room, uint32_t n, uint8_t value) {
        // With a data edge of 0x8600 and n = 8 the bytes start at 0x85F8 and reach exactly to the
        // edge. A list there without an end mark therefore has no room left to end in.
        const uint16_t at = static_cast<uint16_t>(handler.dataEdge - n);
        for (uint32_t k = 0; k < n; ++k) {
            game.image.WriteRomByte(handler.ToFileOffset(static_cast<uint16_t>(at + k)), value);
        }
        // Only the image changes here; the handler's FreeSpace count is left as it was.
        handler.SetPointer(game.image, at, room);
    }

    // The problems found whose line contains text.
    std::vector<ImageProblem> Matching(const std::vector<ImageProblem>& problems,
                                       const std::string& text) const {
        std::vector<ImageProblem> found;
        for (const ImageProblem& problem : problems) {
            if (problem.Line().find(text) != std::string::npos) {
                found.push_back(problem);
            }
        }
        return found;
    }

    // Used for loading the demo as well as for the boxes of ConfirmOpen.
    test::CheckedDialogs dialogs;
    GameData game;
};

// Reports each unexpected problem as its own failure, so one run shows the whole list. A game
// without problems must be confirmed without any box being shown.
TEST_F(ImageCheckTest, TheDemoIsSoundAndOpensWithoutABox) {
    const std::vector<ImageProblem> problems = ImageCheck::Run(game);
    for (const ImageProblem& problem : problems) {
        ADD_FAILURE() << problem.Line();
    }
    EXPECT_TRUE(ImageCheck::ConfirmOpen(game, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Each case applies one damage, looks for exactly one line with the expected text, compares room
// and address, and restores the game. Other lines caused by the same damage are not checked.
TEST_F(ImageCheckTest, EachKindOfDamageIsFoundWithItsRoomAndAddress) {
    struct Case {
        const char* what;
        // The lambdas capture nothing and receive the fixture as an argument, so they always act
        // on the game of the running test.
        std::function<void(ImageCheckTest&)> damage;
        // A line must contain this text, with this Room and address.
        std::string expected;
        int32_t room;
        // A function rather than a number, because some addresses depend on the damaged module or
        // on the image size.
        std::function<int64_t(ImageCheckTest&)> address;
    };
    const std::vector<Case> cases = {
        {"header", [](ImageCheckTest& t) { t.game.image.WriteRomByte(0, 'X'); },
         "does not begin with an iNES header", ImageProblem::kNoRoom,
         [](ImageCheckTest&) { return 0; }},
        {"header size", [](ImageCheckTest& t) { t.game.image.WriteRomByte(4, 0x20); },
         "the iNES header declares 524304 bytes, the file holds 262160", ImageProblem::kNoRoom,
         [](ImageCheckTest&) { return 4; }},
        {"pointer outside its area",
         [](ImageCheckTest& t) { t.game.module.pahUnit.SetPointer(t.game.image, 0xA000, 5); },
         "the unit list pointer 0xA000 lies outside its data area (0x8000 to 0x9F00)", 5,
         [](ImageCheckTest& t) { return t.game.module.pahUnit.EntryOffset(5); }},
        {"pointer below the window",
         [](ImageCheckTest& t) { t.game.module.pahPal.SetPointer(t.game.image, 0x1234, 7); },
         "the palette record pointer 0x1234 lies outside", 7,
         [](ImageCheckTest& t) { return t.game.module.pahPal.EntryOffset(7); }},
        {"Map Allocation list not ended",
         [](ImageCheckTest& t) { t.PointIntoFreeTail(t.game.module.pahMapAlloc, 3, 8, 0x00); },
         "the Map Allocation list at 0x85F8 is not ended inside its data area (up to 0x8600)", 3,
         [](ImageCheckTest& t) { return t.game.module.pahMapAlloc.ToFileOffset(0x85F8); }},
        {"unit list not ended",
         [](ImageCheckTest& t) { t.PointIntoFreeTail(t.game.module.pahUnit, 1, 10, 0x00); },
         "the unit list at 0x9EF6 is not ended", 1,
         [](ImageCheckTest& t) { return t.game.module.pahUnit.ToFileOffset(0x9EF6); }},
        {"VRAM load list not ended",
         [](ImageCheckTest& t) {
             // Four bytes from 0xA1FC fill the area up to 0xA200 with no end mark. The entry
             // number 112 is expected back as the problem's room.
             t.PointIntoFreeTail(t.game.module.pahTileLoadType2, 112, 4, 0x81);
         },
         "the VRAM load list at 0xA1FC is not ended", 112,
         [](ImageCheckTest& t) { return t.game.module.pahTileLoadType2.ToFileOffset(0xA1FC); }},
        {"layout past its area",
         [](ImageCheckTest& t) {
             PointerArrayHandler& layouts = t.game.module.pahMapLayout;
             // 0xEC00 - 20 gives 0xEBEC, leaving 20 bytes for the layout.
             layouts.SetPointer(t.game.image, static_cast<uint16_t>(layouts.dataEdge - 20), 2);
             // Table bytes 2 and 3 set the layout's size: 7 times 3 is 21 bytes, one more than the
             // area has left. This tests the limit at its tightest.
             layouts.SetTableByte(t.game.image, 2, 7, 2);
             layouts.SetTableByte(t.game.image, 3, 3, 2);
         },
         "the map layout at 0xEBEC (21 bytes) runs past the end of its data area at 0xEC00", 2,
         [](ImageCheckTest& t) { return t.game.module.pahMapLayout.ToFileOffset(0xEBEC); }},
        {"Tile32 set past its area",
         [](ImageCheckTest& t) { t.game.module.pahTile32.SetPointer(t.game.image, 0xFE00, 9); },
         "the Tile32 set at 0xFE00 (1024 bytes) runs past", 9,
         [](ImageCheckTest& t) { return t.game.module.pahTile32.ToFileOffset(0xFE00); }},
        {"table too short for the Rooms",
         [](ImageCheckTest& t) { t.game.module.pahUnit.tableEdge -= 10; },
         "the pointer table of the unit lists holds 106 entries for 111", ImageProblem::kNoRoom,
         [](ImageCheckTest& t) { return t.game.module.pahUnit.EntryOffset(0); }},
        {"module table past the end of the file",
         [](ImageCheckTest& t) { t.game.module.ptrRoomMusic = t.game.image.Size() - 10; },
         "the table ptrRoomMusic (111 bytes) runs past the end of the file", ImageProblem::kNoRoom,
         [](ImageCheckTest& t) { return t.game.image.Size() - 10; }},
        {"data area past the end of the file",
         [](ImageCheckTest& t) { t.game.module.pahTile32.banks[1] = 0x40; },
         "the data area of the Tile32 sets (up to 0xFF00) lies past the end of the file",
         ImageProblem::kNoRoom,
         [](ImageCheckTest& t) { return t.game.module.pahTile32.ToFileOffset(0xFEFF); }},
        {"graphics banks past the end of the file",
         [](ImageCheckTest& t) { t.game.module.startGfxBg = 14; },
         "the graphics banks of startGfxBg (14 to 17) lie past the end of the file",
         ImageProblem::kNoRoom, [](ImageCheckTest&) { return 16 + 14 * 0x4000; }},
    };
    // Both copies are needed, since some cases change image bytes and others only module fields
    // such as tableEdge or banks.
    const std::vector<uint8_t> original = game.image.bytes;
    const GameModule module = game.module;
    for (const Case& c : cases) {
        c.damage(*this);
        const std::vector<ImageProblem> found = Matching(ImageCheck::Run(game), c.expected);
        // Asserts instead of expecting, because the next lines read found[0].
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_EQ(found[0].room, c.room) << c.what;
        // The address has to be worked out before the restore below. With banks[1] still at 0x40,
        // for example, 0xFEFF maps to a different file offset than in the intact module.
        EXPECT_EQ(found[0].address, c.address(*this)) << c.what;
        game.image.bytes = original;
        game.module = module;
        // Shows that the restore was complete, so the next case starts from a game without
        // problems.
        EXPECT_TRUE(ImageCheck::Run(game).empty()) << c.what;
    }
}

// Shrinks the file in three steps. When whole tables or areas are out of reach, the report must
// name those and not repeat the trouble for each Room.
TEST_F(ImageCheckTest, ATruncatedOrTinyFileNamesEveryTableOnceNotEveryRoom) {
    // 0x9000 bytes hold the 16-byte header, two whole 16 KB banks and part of a third.
    game.image.bytes.resize(0x9000);
    const std::vector<ImageProblem> truncated = ImageCheck::Run(game);
    EXPECT_FALSE(Matching(truncated, "the iNES header declares").empty());
    EXPECT_FALSE(Matching(truncated, "the data area of the Tile32 sets").empty());
    EXPECT_TRUE(Matching(truncated, "Room ").empty()) << truncated[0].Line();

    // Only the header remains, so every table lies past the end. The bound of 40 keeps the report
    // far below one line per Room.
    game.image.bytes.resize(16);
    const std::vector<ImageProblem> tiny = ImageCheck::Run(game);
    EXPECT_LT(tiny.size(), 40u);
    EXPECT_FALSE(Matching(tiny, "the pointer table of the unit lists lies past the end").empty());

    // Too short even for the header, which must be the first problem reported.
    game.image.bytes.resize(5);
    EXPECT_EQ(ImageCheck::Run(game)[0].Line(),
              "the file holds 5 bytes, too few for the 16-byte iNES header");
}

TEST_F(ImageCheckTest, TheWarningListsTheFirstProblemsAndAsksToOpenAnyway) {
    // 0x1000 lies below the 0x8000 window, so each of the ten entries yields one problem.
    for (uint32_t room = 0; room < 10; ++room) {
        game.module.pahPal.SetPointer(game.image, 0x1000, room);
    }
    const std::vector<ImageProblem> problems = ImageCheck::Run(game);
    ASSERT_EQ(problems.size(), 10u);
    const std::string text = ImageCheck::WarningText(problems);
    // rfind with position 0 can match only at the start of the text, so this checks the prefix.
    EXPECT_EQ(text.rfind("The ROM file does not fit the game definition (10 problems):\n\n" +
                             problems[0].Line() + "\n",
                         0),
              0u)
        << text;
    // The first six lines, 0 to 5, are listed and the remaining 10 - 6 = 4 are only counted.
    EXPECT_NE(text.find(problems[5].Line()), std::string::npos);
    EXPECT_EQ(text.find(problems[6].Line()), std::string::npos);
    EXPECT_NE(text.find("\n... and 4 more.\n\nOpen it anyway?"), std::string::npos) << text;

    // The expected box and its answer are set before each call; the answer decides what
    // ConfirmOpen returns, and both calls must show the same text.
    dialogs.ExpectMessage(text, BoxAnswer::Yes);
    EXPECT_TRUE(ImageCheck::ConfirmOpen(game, dialogs));
    dialogs.ExpectMessage(text, BoxAnswer::No);
    EXPECT_FALSE(ImageCheck::ConfirmOpen(game, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].caption, "Fenmap");
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Warning);
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNo);
}

}  // namespace
}  // namespace fenmap
