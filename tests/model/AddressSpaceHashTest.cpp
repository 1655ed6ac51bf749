// The hash that Build and Of give at once has to be the one the bytes give
// one by one, or equal records would fall into different groups.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/AddressSpaceHash.h"

namespace fenmap {
namespace {

// The length bytes from pointer on, through the bank map, one at a time.
uint64_t ByteByByte(const RomImage& image, const BankMap& map, uint16_t pointer, uint32_t length) {
    AddressSpaceHash::Running running;
    for (uint32_t k = 0; k < length; ++k) {
        const uint8_t byte =
            image.ReadRomByte(map.ToFileOffset(static_cast<uint16_t>(pointer + k)));
        running.Add(&byte, 1);
    }
    return running.Value();
}

// Random images (one cut short, so that some banks read the filler byte),
// random bank pairs and runs of every kind: empty, within a window, across
// windows and the end of the space, exactly one turn and up to three turns.
TEST(AddressSpaceHashTest, OfEqualsTheBytesOneByOne) {
    std::mt19937 random(20270102);
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        RomImage image;
        image.bytes.resize(trial == 3 ? 0x9000 : 16 + 8 * 0x4000);
        for (uint8_t& byte : image.bytes) {
            byte = static_cast<uint8_t>(random() % 4);
        }
        BankMap map;
        map.banks[0] = static_cast<uint8_t>(random() % 8);
        map.banks[1] = trial == 1 ? map.banks[0] : static_cast<uint8_t>(random() % 8);
        AddressSpaceHash space;
        EXPECT_FALSE(space.Built());
        space.Build(image, map);
        ASSERT_TRUE(space.Built());
        const std::vector<std::pair<uint16_t, uint32_t>> fixed = {
            {0x8000, 0},       {0xFFFF, 1},       {0xFFF0, 0x20},
            {0x3FFE, 4},       {0x1234, 0x10000}, {0x0000, 0x10000},
            {0xFFFF, 0x10001}, {0x8001, 0x20002}, {0x4000, 0x30000}};
        std::vector<std::pair<uint16_t, uint32_t>> runs = fixed;
        for (int r = 0; r < 40; ++r) {
            runs.emplace_back(static_cast<uint16_t>(random()), random() % 0x28000);
        }
        for (const auto& [pointer, length] : runs) {
            SCOPED_TRACE(testing::Message() << pointer << " " << length);
            EXPECT_EQ(space.Of(pointer, length), ByteByByte(image, map, pointer, length));
        }
        // Records that differ in one byte hash apart.
        const uint32_t offset = map.ToFileOffset(0x8100);
        if (offset < image.Size()) {
            const uint64_t before = space.Of(0x8100, 64);
            image.bytes[offset] ^= 1;
            space.Clear();
            EXPECT_FALSE(space.Built());
            space.Build(image, map);
            EXPECT_NE(space.Of(0x8100, 64), before);
        }
    }
}

}  // namespace
}  // namespace fenmap
