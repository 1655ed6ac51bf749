#include "model/BankMap.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "model/BytePointerArrayHandler.h"
#include "model/PointerArrayHandler.h"

namespace fenmap {
namespace {

static_assert(std::has_virtual_destructor_v<BankMap>);
static_assert(std::is_base_of_v<BankMap, PointerArrayHandler>);
static_assert(!std::is_polymorphic_v<BytePointerArrayHandler>);

TEST(BankMapTest, BitFourteenChoosesTheBank) {
    BankMap map;
    map.banks[0] = 2;
    map.banks[1] = 7;
    struct Case {
        uint16_t pointer;
        uint32_t offset;
    };
    const Case cases[] = {
        {0x8123, 2 * 0x4000 + 0x0123 + 16}, {0xC123, 7 * 0x4000 + 0x0123 + 16},
        {0x4123, 7 * 0x4000 + 0x0123 + 16},  // bit 15 is ignored
        {0x0123, 2 * 0x4000 + 0x0123 + 16}, {0x8000, 2 * 0x4000 + 16},
        {0xBFFF, 2 * 0x4000 + 0x3FFF + 16}, {0xC000, 7 * 0x4000 + 16},
        {0xFFFF, 7 * 0x4000 + 0x3FFF + 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.ToFileOffset(c.pointer), c.offset) << std::hex << c.pointer;
    }
    // Both banks start at 0.
    EXPECT_EQ(BankMap().ToFileOffset(0xC001), 17u);
}

TEST(BankMapTest, RunsAcrossWindowsNeedTheNextBank) {
    struct Case {
        uint8_t bank0, bank1;
        uint16_t from;
        uint32_t count;
        bool contiguous;
    };
    const Case cases[] = {
        {2, 7, 0x8000, 0x4000, true},   // one window, whatever the banks
        {2, 7, 0xBFFE, 2, true},        // ends right at the boundary
        {2, 7, 0xBFFE, 3, false},       // crosses 0xC000 into bank 7
        {2, 3, 0xBFFE, 3, true},        // crosses 0xC000 into the next bank
        {2, 3, 0x8000, 0x8000, true},   // both windows in full
        {2, 3, 0x8000, 0x8001, false},  // wraps past 0xFFFF back into bank 2
        {3, 2, 0xFFFF, 2, true},        // 0xFFFF to 0x0000, and bank 3 follows bank 2
        {2, 3, 0x1234, 0, true},
    };
    for (const Case& c : cases) {
        BankMap map;
        map.banks[0] = c.bank0;
        map.banks[1] = c.bank1;
        EXPECT_EQ(map.IsContiguous(c.from, c.count), c.contiguous)
            << int(c.bank0) << "," << int(c.bank1) << " from " << std::hex << c.from << " count "
            << c.count;
    }
}

}  // namespace
}  // namespace fenmap
