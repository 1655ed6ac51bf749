/*
 * Checks that a ByteBuffer replaces its block on each allocation and hands it over when moved,
 * leaving the source null with size 0.
 */
#include "core/ByteBuffer.h"

#include <gtest/gtest.h>

#include <utility>

namespace fenmap {
namespace {

TEST(ByteBufferTest, AllocateReplacesAndMovesLeaveNothingBehind) {
    ByteBuffer buffer;
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Size(), 0u);
    uint8_t* first = buffer.Allocate();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, buffer.Data());
    EXPECT_EQ(buffer.Size(), 256u);
    uint8_t* data = buffer.Allocate(10);
    ASSERT_NE(data, nullptr);
    // Marks the last byte, so that the same contents can be recognised after both moves.
    data[9] = 0x5A;
    EXPECT_EQ(buffer.Size(), 10u);

    ByteBuffer moved(std::move(buffer));
    EXPECT_EQ(moved.Data(), data);
    EXPECT_EQ(moved.Size(), 10u);
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Size(), 0u);

    ByteBuffer assigned;
    assigned.Allocate(4);
    // The target already owns a 4-byte block, which the moved 10-byte block has to replace.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Data()[9], 0x5A);
    EXPECT_EQ(assigned.Size(), 10u);
    EXPECT_EQ(moved.Data(), nullptr);
    EXPECT_EQ(moved.Size(), 0u);
}

}  // namespace
}  // namespace fenmap
