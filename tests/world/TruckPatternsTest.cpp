/*
 * Checks the phase lists that trucks follow: bytes stored set after set, each with a direction in
 * its low bits and bit 7 on a set's last phase. Adding or removing a phase shifts the sets behind
 * it, so the tests compare raw bytes, offsets and free space together. Routes are then walked from
 * a truck's start Area through these phases.
 */
#include "world/TruckPatterns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/WorldTestGame.h"

namespace fenmap {
namespace {

class TruckPatternsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::BuildWorld(game);
        // Has to follow BuildWorld(), because the free space is measured from the data in the
        // image.
        trucks.CreateHandler();
    }
    std::vector<uint8_t> Data(uint32_t count) const {
        std::vector<uint8_t> bytes;
        for (uint32_t k = 0; k < count; ++k) {
            bytes.push_back(game.image.ReadRomByte(test::Bank0(test::kTruckData) + k));
        }
        return bytes;
    }
    std::vector<uint8_t> Offsets() const {
        std::vector<uint8_t> bytes;
        for (uint32_t p = 0; p < 4; ++p) {
            bytes.push_back(trucks.Handler().Offset(game.image, p));
        }
        return bytes;
    }

    GameData game;
    TruckPatterns trucks{game};
};

TEST_F(TruckPatternsTest, FreeSpaceIsMeasuredAfterTheLastPatternSetsLastPhase) {
    // Set 3 starts at offset 6 and is one phase long: the data ends at 7.
    EXPECT_EQ(trucks.Handler().FreeSpace, 0x10 - 7);
    // Measuring leaves the last set current, so a test must select its own set before it edits
    // phases.
    EXPECT_EQ(trucks.Handler().current, 3u);
}

TEST_F(TruckPatternsTest, DirectionButtonsMapBothWays) {
    for (uint32_t radio = 0; radio < 8; ++radio) {
        const uint8_t direction = TruckPatterns::kDirectionOfRadio[radio];
        EXPECT_EQ(TruckPatterns::kRadioOfDirection[direction], static_cast<int32_t>(radio));
        // The lookup ignores bit 7, so a last phase shows the same button. 0xFF below still leaves
        // 0x7F, which is above 7.
        EXPECT_EQ(TruckPatterns::RadioOf(static_cast<uint8_t>(direction | 0x80)),
                  static_cast<int32_t>(radio));
    }
    // Top left is north-west, right is east, bottom right south-east.
    EXPECT_EQ(TruckPatterns::kDirectionOfRadio[0], 5);
    EXPECT_EQ(TruckPatterns::kDirectionOfRadio[4], 0);
    EXPECT_EQ(TruckPatterns::kDirectionOfRadio[7], 1);
    EXPECT_EQ(TruckPatterns::RadioOf(8), -1);
    EXPECT_EQ(TruckPatterns::RadioOf(0xFF), -1);
}

TEST_F(TruckPatternsTest, AddOnTheLastPhaseHandsBitSevenToTheCopyAndRemoveHandsItBack) {
    trucks.SelectPatternSet(0);
    // The bytes start as 00 82, 84, 02 00 86, 80. The copy goes in at offset 2, so the later sets
    // move from 2, 3 and 6 to 3, 4 and 7, and the free space falls by one.
    EXPECT_EQ(trucks.AddPhase(1), BytePointerArrayHandler::kDone);
    EXPECT_EQ(Data(8), (std::vector<uint8_t>{0x00, 0x02, 0x82, 0x84, 0x02, 0x00, 0x86, 0x80}));
    EXPECT_EQ(Offsets(), (std::vector<uint8_t>{0, 3, 4, 7}));
    EXPECT_EQ(trucks.LastPhaseIndex(), 2u);
    EXPECT_EQ(trucks.Handler().FreeSpace, 0x10 - 8);

    // "-" on the last phase: bit 7 moves to the one before, which is selected.
    EXPECT_EQ(trucks.RemovePhase(2), 1u);
    EXPECT_EQ(Data(7), (std::vector<uint8_t>{0x00, 0x82, 0x84, 0x02, 0x00, 0x86, 0x80}));
    EXPECT_EQ(Offsets(), (std::vector<uint8_t>{0, 2, 3, 6}));
    // A middle phase goes without touching bit 7.
    trucks.SelectPatternSet(2);
    // The return value is the phase to select next: 0, since the old phase 1 has moved into its
    // place.
    EXPECT_EQ(trucks.RemovePhase(0), 0u);
    EXPECT_EQ(trucks.Phase(0), 0x00);
    EXPECT_EQ(trucks.Phase(1), 0x86);
}

TEST_F(TruckPatternsTest, ASinglePhaseCannotGoAndAFullAreaRefusesTheCopy) {
    trucks.SelectPatternSet(1);
    game.image.MarkSaved();
    // A real removal of phase 0 returns 0 too, so it is the untouched image that shows the
    // refusal.
    EXPECT_EQ(trucks.RemovePhase(0), 0u);
    EXPECT_FALSE(game.image.IsModified());
    trucks.Handler().FreeSpace = 0;
    EXPECT_NE(trucks.AddPhase(0), BytePointerArrayHandler::kDone);
    EXPECT_FALSE(game.image.IsModified());
}

TEST_F(TruckPatternsTest, StartNibblesAreEditedApart) {
    trucks.SetPatternSet(2, 5);
    EXPECT_EQ(trucks.StartByte(2), 0x52);
    EXPECT_EQ(trucks.CurrentPatternSet(), 5u);
    trucks.SetStartArea(2, 0x1F);
    // Just the low nibble of 0x1F is taken, so set number 5 survives.
    EXPECT_EQ(trucks.StartByte(2), 0x5F);
    // SetPatternSet() left set 5 current, and SetDirection() writes to the current set.
    trucks.SelectPatternSet(0);
    trucks.SetDirection(1, 7);
    EXPECT_EQ(trucks.Phase(1), 0x87);
}

TEST_F(TruckPatternsTest, RoutesStopAtAreasAndWhereTheyLeaveTheMap) {
    using Segment = TruckPatterns::Segment;
    auto route = [&](uint32_t truck) {
        std::vector<std::vector<int32_t>> steps;
        for (const Segment& s : trucks.Route(truck)) {
            steps.push_back({s.x, s.y, s.direction, static_cast<int32_t>(s.phase)});
        }
        return steps;
    };
    // Truck 0 from Area 0 (48, 48): east to Area 1 (112, 48) in four steps,
    // then south until y - 24 leaves 0-255 (from 48 to 288).
    const auto steps = route(0);
    // Steps are 16 apart: x runs 48, 64, 80, 96, and y runs from 48 to 272, which is 224 / 16 + 1
    // = 15 steps. At 288, 288 - 24 = 264 is out of range.
    ASSERT_EQ(steps.size(), 4u + 15u);
    EXPECT_EQ(steps[0], (std::vector<int32_t>{48, 48, 0, 0}));
    EXPECT_EQ(steps[3], (std::vector<int32_t>{96, 48, 0, 0}));
    EXPECT_EQ(steps[4], (std::vector<int32_t>{112, 48, 2, 1}));
    EXPECT_EQ(steps.back(), (std::vector<int32_t>{112, 272, 2, 1}));
    // A phase that runs off the map at the top-left corner, from (24, 24).
    test::SetAreas(game, {{24, 24}});
    test::SetTruckPatterns(game, {{0x85}});
    const auto corner = route(0);
    // The start point counts as a step before the move leaves the map: 24 - 16 = 8, and 8 - 24 is
    // negative.
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner[0], (std::vector<int32_t>{24, 24, 5, 0}));
    // A direction above 7 stops at once, and the next phase starts there.
    test::SetTruckPatterns(game, {{0x09, 0x80}});
    const auto odd = route(0);
    ASSERT_FALSE(odd.empty());
    EXPECT_EQ(odd[0], (std::vector<int32_t>{24, 24, 0, 1}));
}

}  // namespace
}  // namespace fenmap
