/*
 * Tests edits to the movement records of the areas, which lie one after another and are reached
 * through a pointer array. A record has a byte with the size of its movement data, a second header
 * byte and then two bytes per movement. Adding or removing a movement therefore shifts all later
 * records and their pointers. Free space has to be computed before a movement can be added.
 */
#include "world/AreaMovements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/WorldTestGame.h"

namespace fenmap {
namespace {

class AreaMovementsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::BuildWorld(game); }

    // The used bytes of the movement data, from the first record on.
    std::vector<uint8_t> Data(uint32_t count) const {
        std::vector<uint8_t> bytes;
        // Reads straight through from the first record without using the pointers, so shifted
        // bytes and changed sizes show up directly.
        const uint32_t base = Handler().ToFileOffset(test::kMovementData);
        for (uint32_t k = 0; k < count; ++k) {
            bytes.push_back(game.image.ReadRomByte(base + k));
        }
        return bytes;
    }
    const PointerArrayHandler& Handler() const { return game.module.pahMapAreaMovement; }

    GameData game;
    AreaMovements movements{game};
};

TEST_F(AreaMovementsTest, FreeSpaceIsMeasuredAfterTheLastAreasRecord) {
    movements.ComputeFreeSpace();
    // Records of 4, 6, 4 and 4 bytes from 0x9C00: the last ends at 0x9C12.
    EXPECT_EQ(Handler().FreeSpace, test::kMovementEdge - 0x9C12);
    // Measuring has to look at the last area's record, but must not leave that area selected.
    EXPECT_EQ(Handler().current, 0u);
}

TEST_F(AreaMovementsTest, AddInsertsAnEmptyMovementAfterTheSelectedOneAndMovesTheLaterRecords) {
    movements.ComputeFreeSpace();
    movements.SelectArea(1);
    ASSERT_EQ(movements.MovementCount(), 2u);
    EXPECT_EQ(movements.AddMovement(0), PointerArrayHandler::kDone);
    EXPECT_EQ(movements.MovementCount(), 3u);
    // Area 1's size goes from 4 to 6 and two zero bytes follow 0x21, 0x43. The 18 bytes become 20,
    // with the later records unchanged but two bytes further on.
    EXPECT_EQ(Data(20), (std::vector<uint8_t>{2, 0, 0x12, 0x34, 6, 0, 0x21, 0x43, 0, 0, 0x56, 0x78,
                                              2, 0, 0x30, 0x00, 2, 0, 0x40, 0x00}));
    // Area 2 started at 0x9C00 + 4 + 6 = 0x9C0A and moves up by two.
    EXPECT_EQ(Handler().Pointer(game.image, 0, 2), 0x9C0C);
    EXPECT_EQ(Handler().FreeSpace, test::kMovementEdge - 0x9C14);

    // Removing the middle one gives the record back as it was.
    EXPECT_TRUE(movements.RemoveMovement(1));
    EXPECT_EQ(Data(18), (std::vector<uint8_t>{2, 0, 0x12, 0x34, 4, 0, 0x21, 0x43, 0x56, 0x78, 2, 0,
                                              0x30, 0x00, 2, 0, 0x40, 0x00}));
    // Down to one movement; the last cannot go.
    EXPECT_TRUE(movements.RemoveMovement(1));
    EXPECT_EQ(movements.MovementCount(), 1u);
    EXPECT_EQ(movements.ByteA(0), 0x21);
    EXPECT_FALSE(movements.RemoveMovement(0));
    EXPECT_EQ(movements.MovementCount(), 1u);
}

TEST_F(AreaMovementsTest, AddFailsWithoutTwoFreeBytesAndChangesNothing) {
    // The records end at 0x9C12, so this edge leaves 1 byte where a movement needs 2.
    game.module.pahMapAreaMovement.dataEdge = 0x9C13;
    movements.ComputeFreeSpace();
    ASSERT_EQ(Handler().FreeSpace, 1);
    // From here on the image counts as modified only if the refused call wrote something.
    game.image.MarkSaved();
    EXPECT_NE(movements.AddMovement(0), PointerArrayHandler::kDone);
    EXPECT_FALSE(game.image.IsModified());
    // Free space not known.
    game.module.pahMapAreaMovement.SetFreeSpace(-1);
    EXPECT_NE(movements.AddMovement(0), PointerArrayHandler::kDone);
    EXPECT_FALSE(game.image.IsModified());
}

TEST_F(AreaMovementsTest, ARecordWithoutMovementsGetsItsFirstAndLendsNoBytesToEdits) {
    // Area 0's record reduced to its two header bytes; the others follow.
    test::SetMovements(game, {{0, 0}, {2, 0, 0x21, 0x43}, {2, 0, 0x30, 0x00}, {2, 0, 0x40, 0x00}});
    movements.ComputeFreeSpace();
    movements.SelectArea(0);
    EXPECT_EQ(movements.MovementCount(), 0u);
    game.image.MarkSaved();
    // Movement 0 would begin right after the two header bytes, which is where area 1's size byte
    // lies. Writing there would turn its 2 into 0x72 and break that record.
    movements.SetChopperSprite(0, 7);
    movements.SetSecondDigit(0, 7);
    EXPECT_FALSE(game.image.IsModified());
    EXPECT_EQ(movements.AddMovement(0), PointerArrayHandler::kDone);
    // The 2 + 4 + 4 + 4 = 14 bytes grow by the new movement's two zero bytes.
    EXPECT_EQ(Data(16), (std::vector<uint8_t>{2, 0, 0, 0, 2, 0, 0x21, 0x43, 2, 0, 0x30, 0x00, 2, 0,
                                              0x40, 0x00}));
    movements.SetChopperSprite(0, 7);
    EXPECT_EQ(movements.ByteA(0), 0x70);
}

TEST_F(AreaMovementsTest, NibbleEditsChangeOnlyTheirHalf) {
    movements.SelectArea(1);
    // Only the low four bits of 0x1F count: 0x56 becomes 0xF6. The other edits turn 0x21 into
    // 0x2E, 0x78 into 0x98 and 0x43 into 0x40.
    movements.SetChopperSprite(1, 0x1F);
    movements.SetPathPreview(0, 0xE);
    movements.SetFirstDigit(1, 9);
    movements.SetSecondDigit(0, 0);
    EXPECT_EQ(movements.ByteA(1), 0xF6);
    EXPECT_EQ(movements.ByteA(0), 0x2E);
    EXPECT_EQ(movements.ByteB(1), 0x98);
    EXPECT_EQ(movements.ByteB(0), 0x40);
}

}  // namespace
}  // namespace fenmap
