/*
 * Checks a handler whose table holds one-byte offsets from a common data start, on a small image
 * built afresh for each test. The tests read through the handler, then insert and remove record
 * bytes, and compare three things that must stay in step: the offsets in the table, the bytes in
 * the data area and the FreeSpace count. Expected positions are computed separately from the
 * handler, so a mistake in its address arithmetic shows up.
 */
#include "model/BytePointerArrayHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestImage.h"

namespace fenmap {
namespace {

// Differs from zero and from every record byte used here, so an untouched byte can be told from a
// cleared or moved one.
constexpr uint8_t kFill = 0xEE;

// Bank 2: a table of 4 offsets at 0x8000 and a data area 0x8100-0x8140 holding
// R0 (offset 0, 3 bytes), R1 (offset 3, 2 bytes, shared by entries 1 and 3)
// and R2 (offset 5, 4 bytes); 9 bytes used, 55 free.
class BytePointerArrayHandlerTest : public ::testing::Test {
  protected:
    // Also called directly inside a test to start each case from the same state, so it has to
    // reset everything the handler and image hold.
    void SetUp() override {
        image = test::MakeImage(4, kFill);
        handler = BytePointerArrayHandler();
        handler.bank = 2;
        handler.tableStart = 0x8000;
        handler.tableEdge = 0x8004;
        handler.dataStart = 0x8100;
        handler.dataEdge = 0x8140;
        // The area has 0x40 = 64 bytes and the records use 9. The count is set by hand, so it must
        // be changed along with the records or the edges.
        handler.FreeSpace = 55;
        test::Poke(image, Table(0), {0, 3, 5, 3});
        test::Poke(image, Data(0), {0x10, 0x11, 0x12, 0x20, 0x21, 0x30, 0x31, 0x32, 0x33});
    }

    // File offsets, with the 16 bytes of file header included: Table(0) is 0x8010 and Data(0) is
    // 0x8110.
    static uint32_t Table(uint32_t i) { return 2 * 0x4000 + i + 16; }
    static uint32_t Data(uint32_t k) { return 2 * 0x4000 + 0x100 + k + 16; }
    std::vector<uint8_t> Offsets() const {
        std::vector<uint8_t> out;
        for (uint32_t i = 0; i < handler.EntryCount(); ++i) {
            out.push_back(handler.Offset(image, i));
        }
        return out;
    }
    std::vector<uint8_t> Bytes(uint32_t k, uint32_t count) const {
        return std::vector<uint8_t>(image.bytes.begin() + Data(k),
                                    image.bytes.begin() + Data(k) + count);
    }

    RomImage image;
    BytePointerArrayHandler handler;
};

TEST_F(BytePointerArrayHandlerTest, EntriesAndRecordBytes) {
    EXPECT_EQ(handler.EntryCount(), 4u);
    EXPECT_EQ(handler.DataBase(), 2u * 0x4000 + 0x100 + 16);
    // Calls without an entry argument use this one. R2 starts at offset 5, so its byte 1 is
    // Data(6), and writing its byte 2 changes Data(7).
    handler.SetCurrent(2);
    EXPECT_EQ(handler.Offset(image), 5);
    EXPECT_EQ(handler.DataByte(image, 1), 0x31);
    EXPECT_EQ(handler.DataByte(image, 0x101), 0x31);  // k is taken in 8 bits
    EXPECT_EQ(handler.DataByte(image, 1, 3), 0x21);
    handler.SetDataByte(image, 0x102, 0x99);
    EXPECT_EQ(image.ReadRomByte(Data(7)), 0x99);

    // Addresses past 0xBFFF continue in the next bank (the 0x7FFF mask).
    handler.tableStart = 0xBFFF;
    // The table now straddles two banks: its first entry is the last byte of bank 2 and its second
    // is the first byte of bank 3.
    handler.tableEdge = 0xC001;
    handler.dataStart = 0xC000;
    image.WriteRomByte(2 * 0x4000 + 0x3FFF + 16, 0x01);
    image.WriteRomByte(3 * 0x4000 + 0 + 16, 0x02);
    image.WriteRomByte(3 * 0x4000 + 2 + 16, 0x77);
    EXPECT_EQ(handler.EntryCount(), 2u);
    EXPECT_EQ(handler.Offset(image, 0), 0x01);
    EXPECT_EQ(handler.Offset(image, 1), 0x02);
    EXPECT_EQ(handler.DataBase(), 3u * 0x4000 + 16);
    // Entry 0 now holds offset 1, so its byte 1 is at 1 + 1 = 2 from the data start, where 0x77
    // was written.
    EXPECT_EQ(handler.DataByte(image, 1, 0), 0x77);
    // An edge below the start counts as an empty table instead of wrapping to a huge count.
    handler.tableEdge = 0x7000;
    EXPECT_EQ(handler.EntryCount(), 0u);
}

// The first two cases insert at the same place, offset 3, which is both the end of R0 and the
// start of R1. The current entry decides who gets the bytes: with entry 1 current, R1 grows and
// entries 1 and 3 stay at 3; with entry 0 current, R0 grows and both move to 5.
TEST_F(BytePointerArrayHandlerTest, InsertionTieRuleAndFixUp) {
    struct Case {
        const char* what;
        uint32_t current;
        uint8_t k;
        std::vector<uint8_t> offsets, data;
    };
    const Case cases[] = {
        {"k = 0 into R1, shared by entries 1 and 3",
         1,
         0,
         {0, 3, 7, 3},
         {0x10, 0x11, 0x12, 0xA, 0xB, 0x20, 0x21, 0x30, 0x31, 0x32, 0x33}},
        {"appended to R0, where R1 begins",
         0,
         3,
         {0, 5, 7, 5},
         {0x10, 0x11, 0x12, 0xA, 0xB, 0x20, 0x21, 0x30, 0x31, 0x32, 0x33}},
        {"appended to R2, the last record",
         2,
         4,
         {0, 3, 5, 3},
         {0x10, 0x11, 0x12, 0x20, 0x21, 0x30, 0x31, 0x32, 0x33, 0xA, 0xB}},
    };
    for (const Case& c : cases) {
        SetUp();
        handler.SetCurrent(c.current);
        const uint8_t bytes[] = {0xA, 0xB};
        EXPECT_EQ(handler.InsertBytes(image, c.k, bytes, 2), 0u) << c.what;
        EXPECT_EQ(Offsets(), c.offsets) << c.what;
        EXPECT_EQ(Bytes(0, 11), c.data) << c.what;
        // The 9 used bytes became 11, and the byte after them must not be touched.
        EXPECT_EQ(Bytes(11, 1), std::vector<uint8_t>{kFill}) << c.what;
        EXPECT_EQ(handler.FreeSpace, 53) << c.what;
    }
}

TEST_F(BytePointerArrayHandlerTest, StatusesLeaveEverythingUntouched) {
    const std::vector<uint8_t> before = image.bytes;
    // As long as the largest insertion tried below, so the handler has enough source bytes
    // whatever count it is asked for.
    const std::vector<uint8_t> bytes(56, 0x99);
    handler.SetCurrent(1);
    handler.FreeSpace = -1;
    EXPECT_EQ(handler.InsertBytes(image, 0, bytes.data(), 1),
              BytePointerArrayHandler::kFreeSpaceUnknown);
    EXPECT_EQ(handler.RemoveBytes(image, 0, 1), BytePointerArrayHandler::kFreeSpaceUnknown);
    EXPECT_EQ(handler.FreeSpace, -1);
    handler.FreeSpace = 5;
    // The upper 16 bits of the result carry the shortfall: 7 bytes wanted with 5 free gives 2.
    EXPECT_EQ(handler.InsertBytes(image, 0, bytes.data(), 7), (2u << 16) | 2);
    EXPECT_EQ(handler.FreeSpace, 5);

    // Past the used data (R2 ends it): a removal reaching beyond its end, an
    // insertion point beyond it.
    handler.FreeSpace = 55;
    handler.SetCurrent(2);
    // R2 covers offsets 5 to 8 and the used data ends at 9. Five bytes from its start would reach
    // 10, and its byte 4 is already outside. Inserting at k = 4 would still be an append, so the
    // refused insertion uses k = 5.
    EXPECT_EQ(handler.RemoveBytes(image, 0, 5), BytePointerArrayHandler::kRefused);
    EXPECT_EQ(handler.RemoveByte(image, 4), BytePointerArrayHandler::kRefused);
    EXPECT_EQ(handler.InsertByte(image, 5, 0x99), BytePointerArrayHandler::kRefused);
    EXPECT_EQ(handler.FreeSpace, 55);
    EXPECT_TRUE(image.bytes == before);

    // Exactly the free space, then one byte too many.
    EXPECT_EQ(handler.InsertBytes(image, 4, bytes.data(), 56), (1u << 16) | 2);
    EXPECT_EQ(handler.InsertBytes(image, 4, bytes.data(), 55), 0u);
    EXPECT_EQ(handler.FreeSpace, 0);
    // The insertion fills offsets 9 to 63. Offset 64 is the data edge and keeps its fill byte.
    EXPECT_EQ(Bytes(63, 2), (std::vector<uint8_t>{0x99, kFill}));
    EXPECT_EQ(handler.InsertByte(image, 0, 1), (1u << 16) | 2);
}

TEST_F(BytePointerArrayHandlerTest, RemovalClearsTheFreedBytes) {
    handler.SetCurrent(3);  // R1, shared with entry 1
    EXPECT_EQ(handler.RemoveByte(image, 0), 0u);
    // Only entry 2 moves, from 5 to 4; both entries that share the shortened record keep their
    // offset.
    EXPECT_EQ(Offsets(), (std::vector<uint8_t>{0, 3, 4, 3}));
    EXPECT_EQ(Bytes(0, 10),
              (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x21, 0x30, 0x31, 0x32, 0x33, 0, kFill}));
    EXPECT_EQ(handler.FreeSpace, 56);
    // Up to the end of the used data.
    handler.SetCurrent(2);
    EXPECT_EQ(handler.RemoveBytes(image, 1, 3), 0u);
    // R2 now starts at 4 and keeps one byte. Offsets 5 to 7 are cleared by this removal and offset
    // 8 was cleared by the one before.
    EXPECT_EQ(Bytes(4, 6), (std::vector<uint8_t>{0x30, 0, 0, 0, 0, kFill}));
    EXPECT_EQ(handler.FreeSpace, 59);
}

// Offsets are stored in 8 bits: past 255 they wrap, both ways.
TEST_F(BytePointerArrayHandlerTest, OffsetsWrapInEightBits) {
    handler.dataEdge = 0x8300;
    // R2 is moved to offset 250 with two bytes, so 252 of the 0x200 bytes count as used and 260
    // are free.
    handler.FreeSpace = static_cast<int16_t>(0x200 - 252);
    image.WriteRomByte(Table(2), 250);
    test::Poke(image, Data(250), {0x51, 0x52});
    handler.SetCurrent(0);
    const std::vector<uint8_t> bytes(10, 0x99);
    EXPECT_EQ(handler.InsertBytes(image, 0, bytes.data(), 10), 0u);
    // Entry 2 goes from 250 to 260, stored as 260 - 256 = 4, while its bytes really move to 260.
    EXPECT_EQ(Offsets(), (std::vector<uint8_t>{0, 13, 4, 13}));
    EXPECT_EQ(Bytes(260, 2), (std::vector<uint8_t>{0x51, 0x52}));
    EXPECT_EQ(handler.RemoveBytes(image, 0, 10), 0u);
    // Going back, 4 - 10 wraps to 250, so the removal undoes the insertion exactly.
    EXPECT_EQ(Offsets(), (std::vector<uint8_t>{0, 3, 250, 3}));
    EXPECT_EQ(handler.DataByte(image, 1, 2), 0x52);
    EXPECT_EQ(handler.FreeSpace, 0x200 - 252);
}

}  // namespace
}  // namespace fenmap
