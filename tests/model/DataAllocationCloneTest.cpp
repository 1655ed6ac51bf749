// Clone data of Room (B), Set pointer to Room (B) and the pointer field.
#include "model/DataAllocation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/model/DataAllocationTestFixture.h"

namespace fenmap {
namespace {

using namespace DataAllocation;
using test::DataAllocationTest;
using test::kMapAllocation;
using test::kMapLayout;
using test::kPalette;
using test::Palette;
using test::Sequence;
using test::TinyGame;

// Room 0, the selected one, is the destination and the Room passed to CloneDataOfRoom is the
// source. Answering No overwrites in place: nothing is inserted or removed, so the destination's
// pointer has to stay as it was.
TEST_F(DataAllocationTest, CloneShortListIntoLongerOneAnsweringNoCopiesWhatFits) {
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    TinyGame::SetRecord(game, lists, 1, 0x8000, {0x40, 0x80, 0xFF, 0xFF});
    const std::vector<uint8_t> longer = {0x00, 0x80, 0x40, 0x80, 0x80,
                                         0x80, 0xC0, 0x80, 0xFF, 0xFF};
    TinyGame::SetRecord(game, lists, 0, 0x8004, longer);
    game.ComputeFreeSpace();
    Select(0);
    dialogs.ExpectMessage(kLengthsDifferQuestion, BoxAnswer::No);

    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapAllocation, 1, Refresh()),
              kClonePartialFromShorter);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectBox(dialogs.messages[0],
              "Source and Destination rooms doesn't have the same data lengths. \nDo you want to "
              "re-adjust Dest. data size by adding/removing bytes? \n(YES to adjust, NO to copy "
              "possible number of bytes without adjusting, CANCEL to not do anything.)",
              BoxIcon::Question, BoxButtons::YesNoCancel);
    // Only the first four bytes come from Room 1. The six behind them are Room 0's old ones, so
    // the run now holds FF FF twice: at the end of the copied list and at the old end.
    EXPECT_EQ(Record(lists, 0, 10),
              (std::vector<uint8_t>{0x40, 0x80, 0xFF, 0xFF, 0x80, 0x80, 0xC0, 0x80, 0xFF, 0xFF}));
    EXPECT_EQ(PointerOf(lists, 0), 0x8004);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DataAllocationTest, CloneLayoutAnsweringYesGrowsTheRecordThenAsksForTheSize) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    // The three records lie end to end (0x8400 + 3 = 0x8403, 0x8403 + 10 = 0x840D), so Room 0's
    // record cannot grow from 3 to 10 bytes without moving both records behind it.
    TinyGame::SetRecord(game, layouts, 0, 0x8400, {1, 2, 3});
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(10, 10));
    TinyGame::SetRecord(game, layouts, 2, 0x840D, {0x21, 0x22, 0x23});
    SetSize(0, 3, 1);
    SetSize(1, 5, 2);
    SetSize(2, 3, 1);
    game.ComputeFreeSpace();
    // Taken before the clone, because the insertion has to lower it by exactly the 7 bytes added.
    const int32_t free = layouts.FreeSpace;
    Select(0);
    dialogs.ExpectMessage(kLengthsDifferQuestion, BoxAnswer::Yes);
    dialogs.ExpectMessage(
        "Do you want to copy Width and Height bytes as well? (Recommended, specific to Map Layout "
        "data)",
        BoxAnswer::Yes);

    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapLayout, 1, Refresh()), kCloneFull);

    EXPECT_EQ(PointerOf(layouts, 0), 0x8400);
    EXPECT_EQ(Record(layouts, 0, 10), Sequence(10, 10));
    EXPECT_EQ(PointerOf(layouts, 1), 0x840A);  // moved up by the 7 inserted bytes
    // The source lies behind the destination and is itself moved by the insertion, so the copy has
    // to read it at its new place. A copy from the old address 0x8403 would not give these bytes
    // in both records.
    EXPECT_EQ(Record(layouts, 1, 10), Sequence(10, 10));
    EXPECT_EQ(PointerOf(layouts, 2), 0x8414);
    EXPECT_EQ(Record(layouts, 2, 3), (std::vector<uint8_t>{0x21, 0x22, 0x23}));
    EXPECT_EQ(layouts.FreeSpace, free - 7);
    EXPECT_EQ(SizeOf(0), std::make_pair(uint8_t{5}, uint8_t{2}));
    // The size question comes after the refresh.
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{1}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    ExpectBox(dialogs.messages[1], kCopySizeQuestion, BoxIcon::Question, BoxButtons::YesNo);
}

// The size question belongs to the results where the whole source was copied: kCloneFull and
// kClonePartialFromShorter. A source cut short or a cancelled clone must not ask it, since Room
// 1's size would not fit the bytes Room 0 then holds.
TEST_F(DataAllocationTest, CloneLayoutResultsDecideTheSizeQuestion) {
    struct Case {
        const char* name;
        // a is Room 0, the destination, and b is Room 1, the source. Width times height gives a
        // layout's length, so 3 x 2 and 2 x 3 count as equal lengths although the shapes differ.
        uint8_t aWidth, aHeight, bWidth, bHeight;
        std::optional<BoxAnswer> lengthAnswer;  // none: lengths are equal
        int32_t result;
        std::optional<BoxAnswer> sizeAnswer;  // none: no size question
        // Bytes expected to change in Room 0: the smaller of the two lengths, or 0 after Cancel.
        uint32_t copied;
    };
    const Case cases[] = {
        {"equal lengths", 3, 2, 2, 3, std::nullopt, kCloneFull, BoxAnswer::No, 6},
        {"shorter source", 4, 2, 3, 1, BoxAnswer::No, kClonePartialFromShorter, BoxAnswer::Yes, 3},
        {"longer source", 3, 1, 4, 2, BoxAnswer::No, kClonePartialFromLonger, std::nullopt, 3},
        {"cancel", 3, 1, 4, 2, BoxAnswer::Cancel, kCloneNothing, std::nullopt, 0},
    };
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        // Both runs are filled with 8 bytes whatever the case's size, so that a copy running past
        // the layout's end shows up in the bytes behind it.
        TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 8));
        TinyGame::SetRecord(game, layouts, 1, 0x8408, Sequence(0x50, 8));
        SetSize(0, c.aWidth, c.aHeight);
        SetSize(1, c.bWidth, c.bHeight);
        game.ComputeFreeSpace();
        Select(0);
        // A question is queued only where the case should ask it; one that is queued but never
        // asked makes AllExpectationsMet fail below.
        if (c.lengthAnswer) {
            dialogs.ExpectMessage(kLengthsDifferQuestion, *c.lengthAnswer);
        }
        if (c.sizeAnswer) {
            dialogs.ExpectMessage(kCopySizeQuestion, *c.sizeAnswer);
        }

        EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapLayout, 1, Refresh()), c.result);

        std::vector<uint8_t> expected = Sequence(1, 8);
        for (uint32_t k = 0; k < c.copied; ++k) {
            expected[k] = static_cast<uint8_t>(0x50 + k);
        }
        // With a shorter source of 3 bytes, for example, this is 0x50, 0x51, 0x52 and then the old
        // 4 to 8.
        EXPECT_EQ(Bytes(layouts, 0x8400, 8), expected);
        EXPECT_EQ(PointerOf(layouts, 1), 0x8408);
        // An empty optional never equals Yes, so a case without a size question expects the old
        // size, just as the answer No does.
        const bool sizeCopied = c.sizeAnswer == BoxAnswer::Yes;
        EXPECT_EQ(SizeOf(0), sizeCopied ? std::make_pair(c.bWidth, c.bHeight)
                                        : std::make_pair(c.aWidth, c.aHeight));
        EXPECT_EQ(refreshes, c.result == kCloneNothing ? 0 : 1);
        EXPECT_TRUE(dialogs.AllExpectationsMet());
    }
}

TEST_F(DataAllocationTest, CloneStopsForASharedRecordOrAnEmptyOne) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 0, 0x8800, Palette(0));
    // Room 2 gets Room 0's address and no bytes of its own, which makes the two Rooms share one
    // record.
    TinyGame::SetRecord(game, pal, 2, 0x8800, {});
    game.ComputeFreeSpace();
    Select(0);
    dialogs.ExpectMessage("Rooms have the same pointer! Copying is pointless!");
    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kPalette, 2, Refresh()), kCloneNothing);
    ExpectOkBoxes({"Rooms have the same pointer! Copying is pointless!"});

    // A layout of width 0 has no bytes to copy: no question, no refresh.
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 3));
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(9, 3));
    SetSize(0, 3, 1);
    SetSize(1, 0, 1);
    game.ComputeFreeSpace();
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapLayout, 1, Refresh()), kCloneNothing);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(refreshes, 0);
    // The one box is still the message from the shared palette above; the empty layout added none.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(DataAllocationTest, CloneAbortsWhenTheAdjustmentFails) {
    struct Case {
        const char* name;
        std::vector<uint8_t> current;  // Room 0's list, the last record
        int32_t freeSpace;
        const char* failure;
    };
    const Case cases[] = {
        // Room 1's list is 4 bytes; growing the 2-byte list needs 2, only 1 is free.
        {"insertion",
         {0xFF, 0xFF},
         1,
         "Insertion failed. (Likely not enough free space). Copying aborted."},
        // The used data is taken to end 3 bytes into the 8-byte list, so the
        // 4 bytes to remove do not all lie in it.
        {"removal",
         {0x00, 0x80, 0x40, 0x80, 0x80, 0x80, 0xFF, 0xFF},
         0x400 - 7,
         "Deletion failed. Copying aborted."},
    };
    PointerArrayHandler& lists = game.module.pahMapAlloc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        refreshes = 0;
        // The checks below count this case's boxes and index the second, so those of the case
        // before must go.
        dialogs.messages.clear();
        TinyGame::SetRecord(game, lists, 1, 0x8000, {0x40, 0x80, 0xFF, 0xFF});
        TinyGame::SetRecord(game, lists, 0, 0x8004, c.current);
        // Set by hand instead of computed, to force the failure. For the removal, 0x400 - 7 leaves
        // 7 used bytes: the 4 of Room 1's list and only 3 of Room 0's.
        lists.SetFreeSpace(c.freeSpace);
        Select(0);
        const std::vector<uint8_t> before = game.image.bytes;
        dialogs.ExpectMessage(kLengthsDifferQuestion, BoxAnswer::Yes);
        dialogs.ExpectMessage(c.failure);

        EXPECT_EQ(CloneDataOfRoom(game, dialogs, kMapAllocation, 1, Refresh()), kCloneNothing);

        ASSERT_EQ(dialogs.messages.size(), 2u);
        ExpectBox(dialogs.messages[1], c.failure, BoxIcon::None, BoxButtons::Ok);
        // The whole image is compared, so a failed adjustment may leave neither a moved byte nor a
        // changed pointer behind.
        EXPECT_EQ(game.image.bytes, before);
        EXPECT_EQ(lists.FreeSpace, c.freeSpace);
        EXPECT_EQ(refreshes, 0);
    }
}

TEST_F(DataAllocationTest, SetPointerSharesRoomBRecord) {
    PointerArrayHandler& layouts = game.module.pahMapLayout;
    TinyGame::SetRecord(game, layouts, 0, 0x8400, Sequence(1, 3));
    TinyGame::SetRecord(game, layouts, 1, 0x8403, Sequence(9, 8));
    SetSize(0, 3, 1);
    SetSize(1, 4, 2);
    game.ComputeFreeSpace();
    Select(0);
    // No has to come first: it leaves Room 0 at 3 x 1 for the second round, while Yes changes the
    // size to 4 x 2 and nothing sets it back.
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
        // Undoes the sharing of the round before, so that the pointer check proves something in
        // both rounds.
        layouts.SetPointer(game.image, 0x8400);
        dialogs.ExpectMessage(kCopySizeQuestion, answer);
        SetPointerToRoom(game, dialogs, kMapLayout, 1, Refresh());
        EXPECT_EQ(PointerOf(layouts, 0), 0x8403);
        EXPECT_EQ(SizeOf(0), answer == BoxAnswer::Yes ? std::make_pair(uint8_t{4}, uint8_t{2})
                                                      : std::make_pair(uint8_t{3}, uint8_t{1}));
    }
    // Both questions came after their refresh.
    EXPECT_EQ(boxesAtRefresh, (std::vector<size_t>{0, 1}));

    // Other categories ask nothing; an id beyond the Rooms names no Room.
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 3, 0x8860, Palette(3));
    SetPointerToRoom(game, dialogs, kPalette, 3, Refresh());
    EXPECT_EQ(PointerOf(pal, 0), 0x8860);
    const std::vector<uint8_t> before = game.image.bytes;
    SetPointerToRoom(game, dialogs, kPalette, 4, Refresh());
    EXPECT_EQ(CloneDataOfRoom(game, dialogs, kPalette, 4, Refresh()), kCloneNothing);
    EXPECT_EQ(game.image.bytes, before);
    // Two layout rounds and the palette make three; the two calls with Room 4 add none.
    EXPECT_EQ(refreshes, 3);
}

TEST_F(DataAllocationTest, PointerFieldEditSetsTheTypedPointer) {
    PointerArrayHandler& pal = game.module.pahPal;
    TinyGame::SetRecord(game, pal, 1, 0x8800, Palette(0));
    game.ComputeFreeSpace();
    Select(1);
    struct Case {
        bool settingText;
        const char* text;
        uint16_t pointer;
        int refreshes;
    };
    // The cases build on each other: neither the pointer nor the refresh count is reset between
    // them. Text is read as hexadecimal without a prefix, and empty text gives 0. The fourth case
    // leaves the pointer at 0x8010, yet still counts a refresh.
    const Case cases[] = {
        {true, "8123", 0x8800, 0},  // the program's own text changes nothing
        {false, "8", 0x0008, 1},      {false, "8010", 0x8010, 2},
        {false, "1c8010", 0x8010, 3},  // only the low 16 bits
        {false, "", 0x0000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EditPointerField(game, kPalette, c.settingText, c.text, Refresh());
        EXPECT_EQ(PointerOf(pal, 1), c.pointer);
        // Room 1 is selected, so Room 0's pointer must keep its 0 whatever is typed.
        EXPECT_EQ(PointerOf(pal, 0), 0x0000);
        EXPECT_EQ(refreshes, c.refreshes);
    }
}

}  // namespace
}  // namespace fenmap
