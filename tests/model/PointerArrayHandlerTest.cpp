#include "model/PointerArrayHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestImage.h"

namespace fenmap {
namespace {

using test::FileOffset;

constexpr uint8_t kFill = 0xEE;

// Data banks 2 and 3, pointer table in bank 1. Three packed records from
// 0x8000: A (4 bytes), B (3 bytes) and C (5 bytes); the used data ends at
// 0x800C and the area at 0x8020, so 20 bytes are free. Entries 4 and 9 share
// B, as do the A entries and the C entries; entry 10 points at 0xFFFE.
class PointerArrayHandlerTest : public ::testing::Test {
  protected:
    static constexpr uint16_t kA = 0x8000, kB = 0x8004, kC = 0x8007;
    static constexpr uint16_t kEntries[11] = {kA, kC, kA, kC, kB, kA, kC, kA, kC, kB, 0xFFFE};

    void SetUp() override {
        image = test::MakeImage(8, kFill);
        handler = PointerArrayHandler();
        handler.banks[0] = 2;
        handler.banks[1] = 3;
        handler.tableBank = 1;
        handler.tableStart = 0x8000;
        handler.tableEdge = 0x8000 + 2 * 11;
        handler.dataEdge = 0x8020;
        handler.FreeSpace = 20;
        for (uint32_t i = 0; i < 11; ++i) {
            image.WriteRomWord(FileOffset(1, static_cast<uint16_t>(0x8000 + 2 * i)), kEntries[i]);
        }
        Poke(kA, {0xA0, 0xA1, 0xA2, 0xA3});
        Poke(kB, {0xB0, 0xB1, 0xB2});
        Poke(kC, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4});
    }

    void Poke(uint16_t address, std::initializer_list<uint8_t> values) {
        test::Poke(image, FileOffset(2, address), values);
    }
    // count data bytes from the CPU address on, through banks 2 and 3.
    std::vector<uint8_t> Bytes(uint16_t address, uint32_t count) const {
        std::vector<uint8_t> out;
        for (uint32_t i = 0; i < count; ++i) {
            out.push_back(image.ReadRomByte(FileOffset(2, static_cast<uint16_t>(address + i))));
        }
        return out;
    }
    std::vector<uint16_t> Pointers() const {
        std::vector<uint16_t> out;
        for (uint32_t i = 0; i < handler.EntryCount(); ++i) {
            out.push_back(handler.Pointer(image, 0, i));
        }
        return out;
    }
    // The table with every entry that pointed at A, B, C and 0xFFFE replaced.
    static std::vector<uint16_t> Table(uint16_t a, uint16_t b, uint16_t c, uint16_t top) {
        std::vector<uint16_t> out;
        for (uint16_t p : kEntries) {
            out.push_back(p == kA ? a : p == kB ? b : p == kC ? c : top);
        }
        return out;
    }

    RomImage image;
    PointerArrayHandler handler;
};

TEST_F(PointerArrayHandlerTest, EntryCountAndOffsets) {
    EXPECT_EQ(handler.EntryCount(), 11u);
    handler.tableEdge = 0x8000 + 7;  // a partial entry does not count
    EXPECT_EQ(handler.EntryCount(), 3u);
    handler.stride = 0;
    EXPECT_EQ(handler.EntryCount(), 0u);
    handler.stride = 2;
    handler.tableEdge = 0x7FFE;
    EXPECT_EQ(handler.EntryCount(), 0u);

    // The 0x7FFF mask: a table running past 0xBFFF continues in the next bank.
    handler.tableBank = 5;
    handler.tableStart = 0xBFFE;
    EXPECT_EQ(handler.EntryOffset(0), 5u * 0x4000 + 0x3FFE + 16);
    EXPECT_EQ(handler.EntryOffset(1), 6u * 0x4000 + 0 + 16);
    handler.stride = 4;
    EXPECT_EQ(handler.EntryOffset(2), 6u * 0x4000 + 6 + 16);
    handler.SetCurrent(1);
    EXPECT_EQ(handler.EntryOffset(), 6u * 0x4000 + 2 + 16);
}

TEST_F(PointerArrayHandlerTest, TableBytesOfWideEntries) {
    // Entries of 4 bytes from 0xBFFC: entry 1 lies wholly in bank 6.
    handler.tableBank = 5;
    handler.tableStart = 0xBFFC;
    handler.stride = 4;
    handler.SetPointer(image, 0x9234, 1);
    handler.SetTableByte(image, 2, 0x11, 1);
    handler.SetCurrent(1);
    handler.SetTableByte(image, 3, 0x22);
    EXPECT_EQ(image.ReadRomByte(6 * 0x4000 + 16), 0x34);
    EXPECT_EQ(image.ReadRomByte(6 * 0x4000 + 17), 0x92);
    EXPECT_EQ(image.ReadRomByte(6 * 0x4000 + 18), 0x11);
    EXPECT_EQ(image.ReadRomByte(6 * 0x4000 + 19), 0x22);
    EXPECT_EQ(handler.Pointer(image), 0x9234);
    EXPECT_EQ(handler.TableByte(image, 2), 0x11);
    EXPECT_EQ(handler.TableByte(image, 3, 1), 0x22);
    handler.SetPointer(image, 0x8888);
    EXPECT_EQ(handler.Pointer(image, 0, 1), 0x8888);
}

TEST_F(PointerArrayHandlerTest, RecordAccessWrapsAndCrossesWindows) {
    handler.banks[1] = 7;
    handler.SetCurrent(10);
    EXPECT_EQ(handler.Pointer(image, 1), 0xFFFF);
    EXPECT_EQ(handler.Pointer(image, 3), 0x0001);  // modulo 0x10000
    EXPECT_EQ(handler.Pointer(image, 0x10002, 0), 0x8002);

    // A record at 0xBFFF: byte 1 resolves through the other window (bank 7),
    // but a word is read from two consecutive file offsets (bank 2, then 3).
    handler.SetPointer(image, 0xBFFF, 0);
    handler.SetCurrent(0);
    image.WriteRomByte(FileOffset(2, 0xBFFF), 0x12);
    image.WriteRomByte(3 * 0x4000 + 16, 0x34);
    image.WriteRomByte(7 * 0x4000 + 16, 0x56);
    EXPECT_EQ(handler.DataByte(image, 0), 0x12);
    EXPECT_EQ(handler.DataByte(image, 1), 0x56);
    EXPECT_EQ(handler.DataWord(image, 0), 0x3412);
    handler.SetDataByte(image, 1, 0x78);
    EXPECT_EQ(image.ReadRomByte(7 * 0x4000 + 16), 0x78);
    handler.SetDataWord(image, 0, 0xBEEF);
    EXPECT_EQ(image.ReadRomByte(FileOffset(2, 0xBFFF)), 0xEF);
    EXPECT_EQ(image.ReadRomByte(3 * 0x4000 + 16), 0xBE);

    // With an index the other entries are read; writes go to the current one.
    EXPECT_EQ(handler.DataByte(image, 2, 1), 0xC2);
    EXPECT_EQ(handler.DataWord(image, 1, 4), 0xB2B1);
}

// The tie rule: which entries equal to the insertion point move along.
TEST_F(PointerArrayHandlerTest, InsertionMovesLaterRecordsAndFixesEveryPointer) {
    struct Case {
        const char* what;
        uint32_t current, k;
        std::vector<uint16_t> table;
        std::vector<uint8_t> data;
    };
    const uint8_t x = 0x01, y = 0x02, z = 0x03;
    const Case cases[] = {
        {"k = 0 into B, shared by entries 4 and 9: B gains the bytes at its start",
         4,
         0,
         Table(kA, kB, kC + 3, 0x0001),
         {0xA0, 0xA1, 0xA2, 0xA3, x, y, z, 0xB0, 0xB1, 0xB2, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4}},
        {"appended to A, where B begins: B moves along, A stays",
         0,
         4,
         Table(kA, kB + 3, kC + 3, 0x0001),
         {0xA0, 0xA1, 0xA2, 0xA3, x, y, z, 0xB0, 0xB1, 0xB2, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4}},
        {"into the middle of B",
         9,
         1,
         Table(kA, kB, kC + 3, 0x0001),
         {0xA0, 0xA1, 0xA2, 0xA3, 0xB0, x, y, z, 0xB1, 0xB2, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4}},
        {"appended to C, the last record",
         1,
         5,
         Table(kA, kB, kC, 0x0001),
         {0xA0, 0xA1, 0xA2, 0xA3, 0xB0, 0xB1, 0xB2, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, x, y, z}},
    };
    for (const Case& c : cases) {
        SetUp();
        handler.SetCurrent(c.current);
        const uint8_t bytes[] = {x, y, z};
        EXPECT_EQ(handler.InsertBytes(image, c.k, bytes, 3), PointerArrayHandler::kDone) << c.what;
        EXPECT_EQ(Pointers(), c.table) << c.what;
        EXPECT_EQ(Bytes(0x8000, 15), c.data) << c.what;
        EXPECT_EQ(handler.FreeSpace, 17) << c.what;
        EXPECT_EQ(Bytes(0x800F, 1), std::vector<uint8_t>{kFill}) << c.what;
    }
}

// The fix-up walks the table by CPU address, entry after entry while the
// entry starts below tableEdge: an edge that cuts the last entry short leaves
// it out of EntryCount, but its pointer is fixed with the others.
TEST_F(PointerArrayHandlerTest, PointerFixUpReachesEveryEntryStartingBelowTheEdge) {
    const uint16_t cutEdge = 0x8000 + 2 * 11 - 1;
    handler.tableEdge = cutEdge;
    ASSERT_EQ(handler.EntryCount(), 10u);
    handler.SetCurrent(4);
    EXPECT_EQ(handler.InsertBytes(image, 0, nullptr, 3), PointerArrayHandler::kDone);
    EXPECT_EQ(handler.Pointer(image, 0, 10), 0x0001);
    EXPECT_EQ(handler.Pointer(image, 0, 1), kC + 3);

    SetUp();
    handler.tableEdge = cutEdge;
    EXPECT_EQ(handler.RemoveAt(image, kB, 3), PointerArrayHandler::kDone);
    EXPECT_EQ(handler.Pointer(image, 0, 10), 0xFFFB);
    EXPECT_EQ(handler.Pointer(image, 0, 1), kB);

    // An entry at the edge itself is not part of the table.
    SetUp();
    handler.tableEdge = 0x8000 + 2 * 10;
    handler.SetCurrent(4);
    EXPECT_EQ(handler.InsertBytes(image, 0, nullptr, 3), PointerArrayHandler::kDone);
    EXPECT_EQ(image.ReadRomWord(FileOffset(1, 0x8014)), 0xFFFE);
}

TEST_F(PointerArrayHandlerTest, InsertionNeedsKnownAndSufficientFreeSpace) {
    struct Case {
        int32_t freeSpace;
        uint32_t n;
        uint32_t status;
    };
    const Case cases[] = {
        {-1, 1, 1},
        {-1, 0, 1},
        {5, 7, (2u << 16) | 2},
        {0, 1, (1u << 16) | 2},
        {-4, 1, (5u << 16) | 2},  // over-full area: negative count
    };
    const std::vector<uint8_t> before = image.bytes;
    const std::vector<uint8_t> bytes(7, 0x99);
    for (const Case& c : cases) {
        handler.SetFreeSpace(c.freeSpace);
        handler.SetCurrent(4);
        EXPECT_EQ(handler.InsertBytes(image, 0, bytes.data(), c.n), c.status) << c.freeSpace;
        EXPECT_EQ(handler.FreeSpace, c.freeSpace);
        EXPECT_TRUE(image.bytes == before) << c.freeSpace;
    }
    handler.SetFreeSpace(-1);
    EXPECT_EQ(handler.RemoveBytes(image, 0, 1), PointerArrayHandler::kFreeSpaceUnknown);
    EXPECT_EQ(handler.RemoveAt(image, kB, 1), PointerArrayHandler::kFreeSpaceUnknown);
    EXPECT_EQ(handler.FreeSpace, -1);
    EXPECT_TRUE(image.bytes == before);
}

TEST_F(PointerArrayHandlerTest, InsertionFillsTheFreeSpaceExactly) {
    const uint32_t sentinel = FileOffset(2, 0x8020);
    image.WriteRomByte(sentinel, 0x5A);
    const std::vector<uint8_t> bytes(21, 0x99);
    handler.SetCurrent(4);
    EXPECT_EQ(handler.InsertBytes(image, 0, bytes.data(), 21), (1u << 16) | 2);
    EXPECT_EQ(handler.InsertBytes(image, 0, bytes.data(), 20), PointerArrayHandler::kDone);
    EXPECT_EQ(handler.FreeSpace, 0);
    EXPECT_EQ(Pointers(), Table(kA, kB, kC + 20, 0x0012));
    EXPECT_EQ(Bytes(0x801B, 5), (std::vector<uint8_t>{0xC0, 0xC1, 0xC2, 0xC3, 0xC4}));
    EXPECT_EQ(image.ReadRomByte(sentinel), 0x5A);
    EXPECT_EQ(handler.InsertByte(image, 0, 1), (1u << 16) | 2);
}

TEST_F(PointerArrayHandlerTest, InsertOneByteOneWordAndBlankBytes) {
    handler.SetCurrent(4);
    EXPECT_EQ(handler.InsertWord(image, 3, 0x1234), 0u);  // appended to B
    EXPECT_EQ(handler.InsertByte(image, 0, 0x77), 0u);
    EXPECT_EQ(handler.InsertBlankBytes(image, 1, 2), 0u);
    EXPECT_EQ(Bytes(kB, 8), (std::vector<uint8_t>{0x77, 0, 0, 0xB0, 0xB1, 0xB2, 0x34, 0x12}));
    // 0xFFFE wrapped to 0x0000 with the word and lay below the later points.
    EXPECT_EQ(Pointers(), Table(kA, kB, kC + 5, 0x0000));
    EXPECT_EQ(handler.FreeSpace, 15);
}

TEST_F(PointerArrayHandlerTest, RemovalMovesDataBackAndClearsTheFreedBytes) {
    // 2 bytes at k = 0 of B, shared by entries 4 and 9.
    handler.SetCurrent(9);
    EXPECT_EQ(handler.RemoveBytes(image, 0, 2), PointerArrayHandler::kDone);
    EXPECT_EQ(Pointers(), Table(kA, kB, kC - 2, 0xFFFC));
    EXPECT_EQ(Bytes(0x8000, 13), (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3, 0xB2, 0xC0, 0xC1,
                                                       0xC2, 0xC3, 0xC4, 0, 0, kFill}));
    EXPECT_EQ(handler.FreeSpace, 22);

    // With an index other than the current one: the last byte of A.
    SetUp();
    EXPECT_EQ(handler.RemoveBytes(image, 3, 1, 7), PointerArrayHandler::kDone);
    EXPECT_EQ(Pointers(), Table(kA, kB - 1, kC - 1, 0xFFFD));
    EXPECT_EQ(Bytes(0x8000, 12), (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xB0, 0xB1, 0xB2, 0xC0,
                                                       0xC1, 0xC2, 0xC3, 0xC4, 0}));
    EXPECT_EQ(handler.FreeSpace, 21);

    // One word from the middle of C, the last record.
    SetUp();
    handler.SetCurrent(1);
    EXPECT_EQ(handler.RemoveWord(image, 2), PointerArrayHandler::kDone);
    EXPECT_EQ(Bytes(kC, 5), (std::vector<uint8_t>{0xC0, 0xC1, 0xC4, 0, 0}));
    EXPECT_EQ(Pointers(), Table(kA, kB, kC, 0xFFFC));
    EXPECT_EQ(handler.FreeSpace, 22);
}

TEST_F(PointerArrayHandlerTest, RemoveAtTakesOutAWholeRecord) {
    // Entries equal to the address stay and then point at what followed.
    EXPECT_EQ(handler.RemoveAt(image, kB, 3), PointerArrayHandler::kDone);
    EXPECT_EQ(Pointers(), Table(kA, kB, kB, 0xFFFB));
    EXPECT_EQ(Bytes(kB, 8), (std::vector<uint8_t>{0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0, 0, 0}));
    EXPECT_EQ(handler.FreeSpace, 23);
}

// Refused changes return kRefused and leave image and count untouched.
TEST_F(PointerArrayHandlerTest, RefusesToReachPastTheUsedData) {
    EXPECT_NE(PointerArrayHandler::kRefused, PointerArrayHandler::kFreeSpaceUnknown);
    EXPECT_NE(PointerArrayHandler::kRefused & 0xFFFF, PointerArrayHandler::kTooSmall);
    EXPECT_NE(PointerArrayHandler::kRefused, PointerArrayHandler::kDone);

    const std::vector<uint8_t> before = image.bytes;
    handler.SetCurrent(1);  // C, the last 5 used bytes
    EXPECT_EQ(handler.RemoveBytes(image, 0, 6), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.RemoveBytes(image, 3, 3), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.RemoveAt(image, 0x800C, 1), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.RemoveAt(image, 0x8010, 1), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.RemoveBytes(image, 1, 8, 4), PointerArrayHandler::kRefused);  // B: 7 left
    // An insertion point in the free space, past the end of the used data.
    EXPECT_EQ(handler.InsertByte(image, 6, 0x99), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.InsertBytes(image, 0x12, nullptr, 1), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.FreeSpace, 20);
    EXPECT_TRUE(image.bytes == before);

    // Up to the end of the used data is fine.
    EXPECT_EQ(handler.RemoveBytes(image, 1, 4), PointerArrayHandler::kDone);
    EXPECT_EQ(Bytes(kC, 6), (std::vector<uint8_t>{0xC0, 0, 0, 0, 0, kFill}));
    EXPECT_EQ(handler.FreeSpace, 24);
}

// A data area 0xBFF8-0xC010 across 0xC000: records X (0xBFF8, 6 bytes) and Y
// (0xBFFE, 4 bytes, so it crosses into the other window); 14 bytes free.
class PointerArrayHandlerAcrossWindowsTest : public PointerArrayHandlerTest {
  protected:
    void UseArea(uint8_t secondBank) {
        handler.banks[1] = secondBank;
        handler.tableEdge = 0x8004;
        handler.dataEdge = 0xC010;
        handler.FreeSpace = 14;
        handler.SetPointer(image, 0xBFF8, 0);
        handler.SetPointer(image, 0xBFFE, 1);
        for (uint16_t i = 0; i < 10; ++i) {
            const auto address = static_cast<uint16_t>(0xBFF8 + i);
            const uint32_t bank = address < 0xC000 ? 2 : secondBank;
            image.WriteRomByte(bank * 0x4000 + (address & 0x3FFF) + 16, 0x10 + i);
        }
    }
};

TEST_F(PointerArrayHandlerAcrossWindowsTest, ConsecutiveBanksMoveAsOneRun) {
    UseArea(3);
    handler.SetCurrent(0);
    EXPECT_EQ(handler.DataByte(image, 3, 1), 0x19);
    EXPECT_EQ(handler.InsertWord(image, 2, 0xAABB), PointerArrayHandler::kDone);
    EXPECT_EQ(handler.Pointer(image, 0, 1), 0xC000);
    EXPECT_EQ(Bytes(0xBFF8, 12), (std::vector<uint8_t>{0x10, 0x11, 0xBB, 0xAA, 0x12, 0x13, 0x14,
                                                       0x15, 0x16, 0x17, 0x18, 0x19}));
    EXPECT_EQ(handler.RemoveBytes(image, 0, 3), PointerArrayHandler::kDone);
    EXPECT_EQ(handler.Pointer(image, 0, 1), 0xBFFD);
    EXPECT_EQ(handler.DataByte(image, 0, 1), 0x16);
    EXPECT_EQ(handler.DataByte(image, 3, 1), 0x19);
    EXPECT_EQ(Bytes(0xC001, 4), (std::vector<uint8_t>{0, 0, 0, kFill}));
    EXPECT_EQ(handler.FreeSpace, 15);
}

// Bank 7 in the second window: moving one run of file offsets would mix bank 2
// with bank 3, which the data area does not use, so such changes are refused.
TEST_F(PointerArrayHandlerAcrossWindowsTest, OtherBanksRefuseRunsAcrossTheBoundary) {
    UseArea(7);
    const std::vector<uint8_t> before = image.bytes;
    handler.SetCurrent(0);
    EXPECT_EQ(handler.DataByte(image, 3, 1), 0x19);
    EXPECT_EQ(handler.InsertWord(image, 2, 0xAABB), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.RemoveBytes(image, 0, 3), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.RemoveAt(image, 0xBFFF, 1), PointerArrayHandler::kRefused);
    EXPECT_EQ(handler.FreeSpace, 14);
    EXPECT_TRUE(image.bytes == before);

    // Changes wholly inside the second window still work.
    handler.SetCurrent(1);
    EXPECT_EQ(handler.RemoveBytes(image, 2, 1), PointerArrayHandler::kDone);
    EXPECT_EQ(handler.DataByte(image, 2), 0x19);
    EXPECT_EQ(handler.DataByte(image, 3), 0);
    EXPECT_EQ(handler.InsertByte(image, 3, 0x42), PointerArrayHandler::kDone);
    EXPECT_EQ(handler.DataByte(image, 3), 0x42);
    EXPECT_EQ(handler.FreeSpace, 14);
}

}  // namespace
}  // namespace fenmap
