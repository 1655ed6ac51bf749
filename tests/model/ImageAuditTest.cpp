/*
 * Runs the image audit on the demo game, first as it is, where it must report nothing, and then
 * with one kind of damage at a time. Each case changes the image or the module definition, names a
 * piece of the message it expects, and gives the Room and file address that the report must carry.
 * After each case the image bytes and the module are put back, so the cases do not build on each
 * other. Without the demo folder the tests are skipped.
 */
#include "model/ImageAudit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

// The members are public because the case functions reach them through an ImageAuditTest
// reference, which protected access would not allow from the classes that TEST_F derives.
class ImageAuditTest : public ::testing::Test {
  public:
    void SetUp() override {
        if (!test::GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "no demo game in " << FENMAP_DEMO_DIR;
        }
    }
    // File offset of byte k of the Room's record, found through the pointer as it stands at the
    // time of the call.
    uint32_t DataOffset(const PointerArrayHandler& handler, uint32_t room, uint32_t k) const {
        return handler.ToFileOffset(handler.Pointer(game.image, k, room));
    }

    test::CheckedDialogs dialogs;
    GameData game;
};

// Each problem becomes a failure of its own, so a single run lists all of them.
TEST_F(ImageAuditTest, EveryDemoRoomIsSound) {
    for (const ImageProblem& problem : ImageAudit::Run(game)) {
        ADD_FAILURE() << problem.Line();
    }
}

TEST_F(ImageAuditTest, EachKindOfDamageIsFound) {
    struct Case {
        const char* what;
        std::function<void(ImageAuditTest&)> damage;
        std::string expected;
        int32_t room;
        // A function rather than a number, because it is called after the damage, when a moved
        // pointer or a changed table already has its new value.
        std::function<int64_t(ImageAuditTest&)> address;
    };
    const std::vector<Case> cases = {
        {"overlapping records",
         [](ImageAuditTest& t) {
             // Room 1's palette is moved to 16 bytes after the start of Room 0's. Records are 32
             // bytes long, so the second half of Room 0's is shared.
             PointerArrayHandler& palettes = t.game.module.pahPal;
             palettes.SetPointer(
                 t.game.image, static_cast<uint16_t>(palettes.Pointer(t.game.image, 0, 0) + 16), 1);
         },
         "(32 bytes) overlaps that of Room 0 at", 1,
         [](ImageAuditTest& t) { return t.DataOffset(t.game.module.pahPal, 1, 0); }},
        {"a screen address naming no screen",
         [](ImageAuditTest& t) {
             // List entries are words, so byte offset 2 is list index 1.
             t.game.image.WriteRomWord(t.DataOffset(t.game.module.pahMapAlloc, 4, 2), 0x8611);
         },
         "list index 1 of the Map Allocation list, 0x8611, is not a screen of the screen area", 4,
         [](ImageAuditTest& t) { return t.DataOffset(t.game.module.pahMapAlloc, 4, 2); }},
        {"a layout cell beyond its list",
         [](ImageAuditTest& t) {
             // SetDataByte is given no Room and writes to the current one, so Room 6 is selected
             // first. The selection is part of the module and is undone with it.
             t.game.module.pahMapLayout.SetCurrent(6);
             t.game.module.pahMapLayout.SetDataByte(t.game.image, 1, 200);
         },
         "the layout cell at row 0, column 0 names list index 200, beyond the", 6,
         [](ImageAuditTest& t) { return t.DataOffset(t.game.module.pahMapLayout, 6, 1); }},
        {"a Tile32 block beyond the set",
         [](ImageAuditTest& t) {
             // The first word of Room 8's list is the CPU address of a screen; the damage goes
             // into that screen's data, not into the list. Other Rooms may list the same screen,
             // so the expected Room is kNoRoom - 1, a mark that turns the Room check off.
             const uint16_t screen = t.game.module.pahMapAlloc.DataWord(t.game.image, 0, 8);
             t.game.image.WriteRomByte(t.game.module.phMapScreenData.ToFileOffset(screen) + 9, 150);
         },
         "names Tile32 block 150; a set holds 146", ImageProblem::kNoRoom - 1,
         [](ImageAuditTest& t) {
             const uint16_t screen = t.game.module.pahMapAlloc.DataWord(t.game.image, 0, 8);
             return t.game.module.phMapScreenData.ToFileOffset(screen) + 9;
         }},
        {"a unit type past the tables",
         [](ImageAuditTest& t) {
             // Types count from 0, so with 144 of them 143 is the last valid one and 144 the first
             // beyond the tables.
             t.game.module.pahUnit.SetCurrent(10);
             t.game.module.pahUnit.SetDataByte(t.game.image, 5, 144);
         },
         "unit 1 has type 144; there are 144 unit types", 10,
         [](ImageAuditTest& t) { return t.DataOffset(t.game.module.pahUnit, 10, 5); }},
        {"a chamber item past the table",
         [](ImageAuditTest& t) {
             // The same edge for items: 25 is the last of 26.
             t.game.image.WriteRomByte(t.game.module.ptrNA_ChamberItem + 2, 26);
         },
         "the neutral-area chamber holds item 26; there are 26 items", 0x52,
         [](ImageAuditTest& t) { return t.game.module.ptrNA_ChamberItem + 2; }},
        {"an Area's end item past the table",
         [](ImageAuditTest& t) { t.game.image.WriteRomByte(t.game.module.ptrAreaEndItem + 3, 40); },
         "Area 4 gives item 40 when cleared; there are 26 items", ImageProblem::kNoRoom,
         [](ImageAuditTest& t) { return t.game.module.ptrAreaEndItem + 3; }},
        {"a pointer table whose entries overlap",
         [](ImageAuditTest& t) { t.game.module.pahPal.stride = 1; },
         "the pointer table of the palette records has entries of 1 byte (pointerPad), so its "
         "pointers overlap",
         ImageProblem::kNoRoom,
         [](ImageAuditTest& t) { return t.game.module.pahPal.EntryOffset(0); }},
        {"a pointer table of more entries than Rooms can have",
         [](ImageAuditTest& t) {
             PointerArrayHandler& palettes = t.game.module.pahPal;
             // At two bytes an entry, 600 bytes of table make 300 entries, more than the 256 Rooms
             // that RoomCount allows.
             palettes.tableEdge = static_cast<uint16_t>(palettes.tableStart + 2 * 300);
         },
         "the Palette table holds 300 entries", ImageProblem::kNoRoom,
         [](ImageAuditTest& t) { return t.game.module.pahPal.EntryOffset(0); }},
        {"tables of the module past the file",
         [](ImageAuditTest& t) { t.game.module.ptrMapTileMap = t.game.image.Size() - 100; },
         "the table ptrMapTileMap (468 bytes) runs past the end of the file", ImageProblem::kNoRoom,
         [](ImageAuditTest& t) { return t.game.image.Size() - 100; }},
    };
    // Both copies are needed, as some cases write to the image and others change only the module,
    // such as its stride or table edge.
    const std::vector<uint8_t> original = game.image.bytes;
    const GameModule module = game.module;
    for (const Case& c : cases) {
        c.damage(*this);
        std::vector<ImageProblem> found;
        for (const ImageProblem& problem : ImageAudit::Run(game)) {
            // Only reports with the expected text are counted, since one damage may lead to
            // further reports of other kinds.
            if (problem.text.find(c.expected) != std::string::npos) {
                found.push_back(problem);
            }
        }
        // An assertion that stops the test, because found[0] is read next and would not exist in
        // an empty list.
        ASSERT_EQ(found.size(), 1u) << c.what;
        // The Tile32 case takes the first Room that lists the screen.
        if (c.room != ImageProblem::kNoRoom - 1) {
            EXPECT_EQ(found[0].room, c.room) << c.what;
        }
        // The address has to be worked out before the restore below, which would bring back the
        // old pointers and sizes.
        EXPECT_EQ(found[0].address, c.address(*this)) << c.what;
        game.image.bytes = original;
        game.module = module;
    }
}

}  // namespace
}  // namespace fenmap
