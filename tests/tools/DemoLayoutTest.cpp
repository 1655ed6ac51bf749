/*
 * Reads the demo image through the configured handlers and checks its layout against the
 * generator's manifest, without the core's parsing. The fixture's length functions find the end of
 * each kind of record from its terminator or its stored size, and the free space, overlap and copy
 * checks build on them. Later tests follow pointers from one table into the next, for example from
 * a Room's list to its screens and on to its Tile32 set. Several tests also require that rare
 * cases really occur, so that code tried on the demo meets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "model/BytePointerArrayHandler.h"
#include "module/ModuleReader.h"
#include "support/ScriptedDialogsCheck.h"
#include "tools/DemoTestTools.h"

namespace fenmap::test {
namespace {

// The demo image with the handlers as data.yaml configures them, checked
// against what the tool says it laid out. Record extents are worked out here
// from the image bytes, not taken from the tool.
class DemoLayoutTest : public ::testing::Test {
  protected:
    // The image is not parsed here, so the handlers' own free space is not filled in, and the
    // tests below compute it themselves.
    void SetUp() override {
        CheckedDialogs dialogs;
        ASSERT_TRUE(ModuleReader::LoadDefinition(m, dialogs, {}, DemoDir()).has_value());
        image = DemoImage();
        ASSERT_GT(image.Size(), 0u);
    }

    // The length in bytes, with the closing 0xFFFF included: a list of three screens gives 2 * 3 +
    // 2 = 8. Callers get the number of screens back with (length - 2) / 2.
    uint32_t ListLength(uint32_t room) const {
        uint32_t n = 0;
        while (m.pahMapAlloc.DataWord(image, 2 * n, room) != 0xFFFF) {
            ++n;
        }
        return 2 * n + 2;
    }
    // Layouts have no terminator, so the length comes from the size bytes in the table, border
    // columns included: stored as 5 x 3 it is 15. A Room without a layout gives 0.
    uint32_t LayoutLength(uint32_t room) const {
        return m.pahMapLayout.TableByte(image, 2, room) * m.pahMapLayout.TableByte(image, 3, room);
    }
    // Looks at the first byte of each 5-byte unit only, so a 0xFF inside a unit does not end the
    // list. An empty list is its terminator alone and has length 1.
    uint32_t UnitLength(uint32_t room) const {
        uint32_t n = 0;
        while (m.pahUnit.DataByte(image, 5 * n, room) != 0xFF) {
            ++n;
        }
        return 5 * n + 1;
    }
    // The extent runs to the first 0xFF, even past a 0x80 at which reading already stops. For the
    // bytes 05 80 07 FF it is 4, while VramEnd returns 0x80 from the second byte. The limit of
    // 4096 ends the search where no 0xFF follows.
    uint32_t VramExtent(uint32_t entry) const {
        uint32_t k = 0;
        while (k < 4096 && m.pahTileLoadType2.DataByte(image, k, entry) != 0xFF) {
            ++k;
        }
        return k + 1;
    }
    // The byte at which a VRAM load list stops being read.
    uint8_t VramEnd(uint32_t entry) const {
        for (uint32_t k = 0;; ++k) {
            const uint8_t id = m.pahTileLoadType2.DataByte(image, k, entry);
            if (id >= 0x80) {
                return id;
            }
        }
    }
    // Copies the bytes of a record, so that two records can be compared by content wherever they
    // lie.
    std::vector<uint8_t> Record(const PointerArrayHandler& h, uint32_t room,
                                uint32_t length) const {
        std::vector<uint8_t> bytes;
        for (uint32_t k = 0; k < length; ++k) {
            bytes.push_back(h.DataByte(image, k, room));
        }
        return bytes;
    }

    // The free space rule: dataEdge minus the end of the record with the
    // highest pointer (the lowest entry among equal pointers).
    template <typename Length, typename Takes>
    int32_t FreeSpace(const PointerArrayHandler& h, uint32_t entries, Length length,
                      Takes takes) const {
        // At least one entry must be taken, or best stays -1 and is used as an index at the end.
        // With pointers 0x9000, 0x9400 and 0x9400, entry 1 wins, because a later equal pointer
        // does not replace it. If its length is 0x20 and dataEdge is 0x9500, the result is 0xE0.
        int best = -1;
        for (uint32_t i = 0; i < entries; ++i) {
            // Testing best first keeps -1 from being used as an entry number in the first round.
            if (takes(i) && (best < 0 || h.Pointer(image, 0, i) > h.Pointer(image, 0, best))) {
                best = static_cast<int>(i);
            }
        }
        // Both sides are made signed before subtracting, so a record running past the edge gives a
        // negative number and not a huge one.
        return static_cast<int32_t>(h.dataEdge) -
               static_cast<int32_t>(h.Pointer(image, 0, best) + length(best));
    }

    GameModule m;
    RomImage image;
    const demo::DemoManifest& manifest = Demo().Manifest();
};

TEST_F(DemoLayoutTest, TableEntriesPointInsideTheirDataAreas) {
    // The number of entries differs by table: VRAM loads have two more than there are Rooms, and
    // the movements have one more than there are Areas. The first check below holds these numbers
    // against the configured table sizes.
    const std::vector<
        std::tuple<const PointerArrayHandler*, const demo::DataAreaManifest*, uint32_t>>
        handlers = {
            {&m.pahMapAlloc, &manifest.mapAlloc, m.rooms},
            {&m.pahMapLayout, &manifest.mapLayout, m.rooms},
            {&m.pahTile32, &manifest.tile32, m.rooms},
            {&m.pahTileLoad, &manifest.tileLoad, m.rooms},
            {&m.pahPal, &manifest.palette, m.rooms},
            {&m.pahUnit, &manifest.unit, m.rooms},
            {&m.pahTileLoadType2, &manifest.vramLoad, m.rooms + 2},
            {&m.pahMapAreaMovement, &manifest.areaMovement, m.areas + 1},
        };
    for (const auto& [h, area, entries] : handlers) {
        ASSERT_EQ(h->EntryCount(), entries) << area->key;
        for (uint32_t i = 0; i < entries; ++i) {
            const uint16_t p = h->Pointer(image, 0, i);
            EXPECT_EQ(p, area->pointers[i]) << area->key << " entry " << i;
            EXPECT_GE(p, area->dataStart) << area->key << " entry " << i;
            // dataEdge is the first address past the area, so a pointer equal to it is already
            // outside.
            EXPECT_LT(p, area->dataEdge) << area->key << " entry " << i;
        }
        // Records lie in address order, inside the area, without overlaps,
        // and no entry points into a run of unused bytes.
        std::vector<demo::RecordSpan> spans = area->records;
        spans.insert(spans.end(), area->gaps.begin(), area->gaps.end());
        std::sort(spans.begin(), spans.end(),
                  [](const demo::RecordSpan& a, const demo::RecordSpan& b) {
                      return a.address < b.address;
                  });
        // Written as k + 1 < size because size - 1 would wrap for an empty list.
        for (size_t k = 0; k + 1 < spans.size(); ++k) {
            EXPECT_LE(spans[k].address + spans[k].length, spans[k + 1].address) << area->key;
        }
        for (const demo::RecordSpan& gap : area->gaps) {
            for (uint32_t i = 0; i < entries; ++i) {
                const uint16_t p = h->Pointer(image, 0, i);
                EXPECT_FALSE(p >= gap.address && p < gap.address + gap.length) << area->key;
            }
        }
    }
}

TEST_F(DemoLayoutTest, EveryDataAreaEndsWithFreeSpace) {
    auto all = [](uint32_t) { return true; };
    const uint32_t rooms = m.rooms;
    EXPECT_EQ(FreeSpace(
                  m.pahMapAlloc, rooms, [&](int i) { return ListLength(i); }, all),
              manifest.mapAlloc.freeSpace);
    // Only layouts with real columns compete for the last record. Rooms with a stored width of 2
    // or less, or with no rows, are passed over even if their pointer is higher. Since Rooms can
    // share a pointer and differ in size, the choice of the lowest entry also decides which length
    // is used.
    EXPECT_EQ(FreeSpace(
                  m.pahMapLayout, rooms, [&](int i) { return LayoutLength(i); },
                  [&](uint32_t i) {
                      return m.pahMapLayout.TableByte(image, 2, i) > 2 &&
                             m.pahMapLayout.TableByte(image, 3, i) > 0;
                  }),
              manifest.mapLayout.freeSpace);
    EXPECT_EQ(FreeSpace(
                  m.pahTile32, rooms, [](int) { return 1024; }, all),
              manifest.tile32.freeSpace);
    // 96 bytes are 64 followed by 32 that hold two 4-bit selectors each.
    EXPECT_EQ(FreeSpace(
                  m.pahTileLoad, rooms, [](int) { return 96; }, all),
              manifest.tileLoad.freeSpace);
    EXPECT_EQ(FreeSpace(
                  m.pahPal, rooms, [](int) { return 32; }, all),
              manifest.palette.freeSpace);
    EXPECT_EQ(FreeSpace(
                  m.pahUnit, rooms, [&](int i) { return UnitLength(i); }, all),
              manifest.unit.freeSpace);
    // The extent up to 0xFF is what counts as the record here, not the point at which a list ended
    // by 0x80 stops being read.
    EXPECT_EQ(FreeSpace(
                  m.pahTileLoadType2, rooms + 2, [&](int i) { return VramExtent(i); }, all),
              manifest.vramLoad.freeSpace);
    // The chopper movements end with Area `areas`'s record.
    const uint16_t last = m.pahMapAreaMovement.Pointer(image, 0, m.areas);
    const int32_t movementFree = m.pahMapAreaMovement.dataEdge -
                                 (last + m.pahMapAreaMovement.DataByte(image, 0, m.areas) + 2);
    EXPECT_EQ(movementFree, manifest.areaMovement.freeSpace);
    for (const demo::DataAreaManifest* a :
         {&manifest.mapAlloc, &manifest.mapLayout, &manifest.tile32, &manifest.tileLoad,
          &manifest.palette, &manifest.unit, &manifest.vramLoad, &manifest.areaMovement}) {
        EXPECT_GT(a->freeSpace, 0) << a->key;
    }
    // Trucks: the last pattern set's pattern is the last data.
    BytePointerArrayHandler trucks;
    // The truck table comes as plain scalars in the definition, so its handler is put together by
    // hand. Its entries are byte offsets from dataStart, not addresses.
    trucks.bank = static_cast<uint8_t>(m.bpahTruckMovement_bank);
    trucks.tableStart = static_cast<uint16_t>(m.bpahTruckMovement_pMemStart);
    trucks.tableEdge = static_cast<uint16_t>(m.bpahTruckMovement_pMemEdge);
    trucks.dataStart = static_cast<uint16_t>(m.bpahTruckMovement_dMemStart);
    trucks.dataEdge = static_cast<uint16_t>(m.bpahTruckMovement_dMemEdge);
    const uint32_t lastSet = trucks.EntryCount() - 1;
    uint32_t k = 0;
    // A pattern ends at a byte of 0x80 or more, which belongs to it. With three phases k stops at
    // 3, and k + 1 = 4 bytes are taken.
    while (trucks.DataByte(image, k, lastSet) < 0x80) {
        ++k;
    }
    EXPECT_EQ(trucks.dataEdge - (trucks.dataStart + trucks.Offset(image, lastSet) + k + 1),
              manifest.truckFreeSpace);
    EXPECT_GT(manifest.truckFreeSpace, 0);
}

TEST_F(DemoLayoutTest, EveryKindOfRecordIsSharedSomewhere) {
    // An empty list of pairs would let the comparisons below pass without comparing anything.
    for (const auto* pairs :
         {&manifest.sharedMapAlloc, &manifest.sharedLayout, &manifest.sharedTileLoad,
          &manifest.sharedPalette, &manifest.sharedUnits, &manifest.sharedVram}) {
        ASSERT_FALSE(pairs->empty());
    }
    // Sharing means the same pointer, thus one record in the image. Equal bytes at two addresses
    // are the subject of the next test.
    auto shares = [&](const PointerArrayHandler& h, const std::vector<std::pair<int, int>>& pairs) {
        for (const auto& [a, b] : pairs) {
            EXPECT_EQ(h.Pointer(image, 0, a), h.Pointer(image, 0, b)) << a << " and " << b;
        }
    };
    shares(m.pahMapAlloc, manifest.sharedMapAlloc);
    shares(m.pahMapLayout, manifest.sharedLayout);
    shares(m.pahTileLoad, manifest.sharedTileLoad);
    shares(m.pahPal, manifest.sharedPalette);
    shares(m.pahUnit, manifest.sharedUnits);
    shares(m.pahTileLoadType2, manifest.sharedVram);
    // Rooms of one Tile32 set with lists of their own: the Map editing
    // page's sharing Rooms.
    ASSERT_FALSE(manifest.tile32SharingGroups.empty());
    // The two Rooms must agree in the set and differ in the list. With the same list as well, they
    // would show the same screens and there would be nothing separate to edit.
    for (const std::vector<int>& group : manifest.tile32SharingGroups) {
        ASSERT_GE(group.size(), 2u);
        EXPECT_EQ(m.pahTile32.Pointer(image, 0, group[0]), m.pahTile32.Pointer(image, 0, group[1]));
        EXPECT_NE(m.pahMapAlloc.Pointer(image, 0, group[0]),
                  m.pahMapAlloc.Pointer(image, 0, group[1]));
    }
}

// Each pair has two pointers but equal contents, which is what a search for duplicate records has
// to find. The unused run is what it can close up.
TEST_F(DemoLayoutTest, EveryKindOfRecordHasAnIdenticalCopyElsewhereAndUnusedBytesBetween) {
    // Holds references to the fixture's handlers and to the manifest, which outlive the table. The
    // length is a function because some records have a fixed size and others must be measured for
    // each Room.
    struct Kind {
        const PointerArrayHandler& h;
        const std::vector<demo::IdenticalPair>& pairs;
        const demo::DataAreaManifest& area;
        std::function<uint32_t(uint32_t)> length;
    };
    const std::vector<Kind> kinds = {
        {m.pahMapAlloc, manifest.identicalMapAlloc, manifest.mapAlloc,
         [&](uint32_t r) { return ListLength(r); }},
        {m.pahMapLayout, manifest.identicalLayout, manifest.mapLayout,
         [&](uint32_t r) { return LayoutLength(r); }},
        {m.pahTile32, manifest.identicalTile32, manifest.tile32, [](uint32_t) { return 1024u; }},
        {m.pahTileLoad, manifest.identicalTileLoad, manifest.tileLoad,
         [](uint32_t) { return 96u; }},
        {m.pahPal, manifest.identicalPalette, manifest.palette, [](uint32_t) { return 32u; }},
    };
    for (const Kind& k : kinds) {
        ASSERT_FALSE(k.pairs.empty()) << k.area.key;
        for (const demo::IdenticalPair& p : k.pairs) {
            const uint32_t a = static_cast<uint32_t>(p.roomA), b = static_cast<uint32_t>(p.roomB);
            EXPECT_NE(k.h.Pointer(image, 0, a), k.h.Pointer(image, 0, b)) << k.area.key;
            // Lengths are compared first. Reading both records with one length could call a record
            // equal to the beginning of a longer one.
            ASSERT_EQ(k.length(a), k.length(b)) << k.area.key;
            EXPECT_EQ(Record(k.h, a, k.length(a)), Record(k.h, b, k.length(b))) << k.area.key;
        }
        // A run between two records that no entry uses.
        ASSERT_FALSE(k.area.gaps.empty()) << k.area.key;
        // The first run must touch a record on both sides. With a record at 0x9000 of 0x20 bytes
        // and a run at 0x9020 of 0x10, the next record has to start at 0x9030. The order of the
        // records in the manifest does not matter.
        const demo::RecordSpan& gap = k.area.gaps.front();
        bool recordBefore = false, recordAfter = false;
        for (const demo::RecordSpan& r : k.area.records) {
            recordBefore = recordBefore || r.address + r.length == gap.address;
            recordAfter = recordAfter || r.address == gap.address + gap.length;
        }
        EXPECT_TRUE(recordBefore && recordAfter) << k.area.key;
    }
}

// The smaller Room has to fit in the bytes of the larger one, so its length may not exceed the
// other's, although both width and height differ.
TEST_F(DemoLayoutTest, LayoutsTakeEveryShape) {
    // Room 0x6E reads Room 0x48's layout bytes with a size of its own.
    EXPECT_EQ(m.pahMapLayout.Pointer(image, 0, 0x6E), m.pahMapLayout.Pointer(image, 0, 0x48));
    EXPECT_NE(m.pahMapLayout.TableByte(image, 2, 0x6E), m.pahMapLayout.TableByte(image, 2, 0x48));
    EXPECT_NE(m.pahMapLayout.TableByte(image, 3, 0x6E), m.pahMapLayout.TableByte(image, 3, 0x48));
    EXPECT_LE(LayoutLength(0x6E), LayoutLength(0x48));
    // No layout data, stored width 2, one screen, and 16 columns by 8 rows.
    ASSERT_FALSE(manifest.roomsWithoutLayout.empty());
    for (int r : manifest.roomsWithoutLayout) {
        EXPECT_EQ(m.pahMapLayout.TableByte(image, 2, r), 0);
        EXPECT_EQ(m.pahMapLayout.TableByte(image, 3, r), 0);
    }
    ASSERT_GE(manifest.narrowLayoutRoom, 0);
    EXPECT_EQ(m.pahMapLayout.TableByte(image, 2, manifest.narrowLayoutRoom), 2);
    EXPECT_GT(m.pahMapLayout.TableByte(image, 3, manifest.narrowLayoutRoom), 0);
    ASSERT_GE(manifest.largestLayoutRoom, 0);
    // 18 is the stored width: 16 columns of screens and the two border columns.
    EXPECT_EQ(m.pahMapLayout.TableByte(image, 2, manifest.largestLayoutRoom), 18);
    EXPECT_EQ(m.pahMapLayout.TableByte(image, 3, manifest.largestLayoutRoom), 8);
    bool single = false;
    for (uint32_t r = 0; r < m.rooms; ++r) {
        single = single || (m.pahMapLayout.TableByte(image, 2, r) == 3 &&
                            m.pahMapLayout.TableByte(image, 3, r) == 1);
        // Every cell names an entry of the Room's list.
        const uint32_t w = m.pahMapLayout.TableByte(image, 2, r);
        const uint32_t h = m.pahMapLayout.TableByte(image, 3, r);
        // The test for w > 2 also protects the inner limit: for a width of 0 or 1 the unsigned w -
        // 2 would wrap to a huge number.
        for (uint32_t row = 0; row < h && w > 2; ++row) {
            for (uint32_t col = 0; col < w - 2; ++col) {
                // The + 1 skips the left border. In a layout stored 5 wide, the first screen of
                // row 1 is at 1 * 5 + 0 + 1 = 6. The value must be below the number of screens in
                // the Room's list.
                EXPECT_LT(m.pahMapLayout.DataByte(image, row * w + col + 1, r),
                          (ListLength(r) - 2) / 2)
                    << "Room " << r;
            }
        }
    }
    EXPECT_TRUE(single);
}

TEST_F(DemoLayoutTest, ScreensRunPastTheHoleAndSomeAreLeftUnused) {
    EXPECT_EQ(m.mapAllocDataStart, 0x8600u);
    EXPECT_GT(m.mapIndexes, 264u);
    std::set<uint16_t> used;
    // The starting values lie at the far ends, so the first Room replaces both.
    uint32_t longest = 0, shortest = 0xFFFF;
    for (uint32_t r = 0; r < m.rooms; ++r) {
        const uint32_t n = (ListLength(r) - 2) / 2;
        longest = std::max(longest, n);
        shortest = std::min(shortest, n);
        for (uint32_t k = 0; k < n; ++k) {
            const uint16_t a = m.pahMapAlloc.DataWord(image, 2 * k, r);
            used.insert(a);
            EXPECT_TRUE(a < 0xC800 || a >= 0xC808) << "a screen in the hole";
            // Screens are 64 bytes apart, and those past the hole are shifted by 8: 0xC808 -
            // 0x8600 = 16904 = 264 * 64 + 8. The remainder therefore tells on which side of the
            // hole an address belongs.
            const uint32_t plain = (a - m.mapAllocDataStart) % 64;
            EXPECT_EQ(plain, a >= 0xC808 ? 8u : 0u) << "screen address " << a;
        }
    }
    EXPECT_EQ(shortest, 1u);
    EXPECT_GE(longest, 36u);
    EXPECT_TRUE(used.count(0xC808)) << "screen 264 is used";
    // The set holds each address once, however many Rooms list it, so its size can be compared
    // with the number of screens.
    EXPECT_LT(used.size(), m.mapIndexes) << "some screens are unused";
    EXPECT_GT(used.size(), 300u);
}

// Checks a set from both ends: bytes past its used blocks are zero, and no screen of the Room
// names a block past them. Either one alone would leave room for a wrong block count.
TEST_F(DemoLayoutTest, Tile32SetsKeepTheirUnusedBlocksZero) {
    for (uint32_t r = 0; r < m.rooms; ++r) {
        const uint32_t count = static_cast<uint32_t>(manifest.tile32Blocks[r]);
        ASSERT_GT(count, 0u);
        // Blocks take 7 bytes each, so 146 of them fill 1022 of the 1024 bytes and a 147th would
        // not fit. With a count of 140, the zero bytes have to begin at 980.
        ASSERT_LE(count, 146u);
        for (uint32_t k = 7 * count; k < 1024; ++k) {
            ASSERT_EQ(m.pahTile32.DataByte(image, k, r), 0) << "Room " << r << " byte " << k;
        }
        for (uint32_t s = 0; s < (ListLength(r) - 2) / 2; ++s) {
            const uint32_t screen =
                m.phMapScreenData.ToFileOffset(m.pahMapAlloc.DataWord(image, 2 * s, r));
            // A screen is 64 block numbers, one byte each, and they refer to the Room's own Tile32
            // set.
            for (uint32_t b = 0; b < 64; ++b) {
                ASSERT_LT(image.ReadRomByte(screen + b), count) << "Room " << r;
            }
        }
    }
}

TEST_F(DemoLayoutTest, TileAllocationsUseEveryBankOffsetMirroringAndTheSpareBit) {
    std::set<int> offsets;
    bool mirrored = false, spare = false;
    for (uint32_t r = 0; r < m.rooms; ++r) {
        for (uint32_t s = 0; s < 64; ++s) {
            // Two selectors share a byte, the even one in the high half: s = 5 is the low half of
            // byte 66. The byte 0x6D holds 6 (offset 2, mirrored) and 13 (offset 1, mirrored,
            // spare bit set).
            const uint8_t b = m.pahTileLoad.DataByte(image, 64 + s / 2, r);
            const uint8_t selector = s % 2 == 0 ? b >> 4 : b & 15;
            offsets.insert(selector & 3);
            mirrored = mirrored || (selector & 4);
            spare = spare || (selector & 8);
        }
    }
    EXPECT_EQ(offsets.size(), 4u);
    EXPECT_TRUE(mirrored);
    EXPECT_TRUE(spare);
    EXPECT_EQ(m.bgTileBanks, 4u);
}

TEST_F(DemoLayoutTest, VramLoadListsEndBy80AndByFFAndList111LoadsTheOverworld) {
    int by80 = 0, byFF = 0;
    // The two lists past the last Room are included. A byte of 0x80 or more that is neither of the
    // two terminators fails the first check.
    for (uint32_t r = 0; r < m.rooms + 2; ++r) {
        const uint8_t end = VramEnd(r);
        EXPECT_TRUE(end == 0x80 || end == 0xFF) << "list " << r;
        by80 += end == 0x80 ? 1 : 0;
        byFF += end == 0xFF ? 1 : 0;
    }
    EXPECT_GT(by80, 0);
    EXPECT_GT(byFF, 0);
    // List 111: tiles for the background half (from past the sprite bank)
    // and sprites for the chopper and trucks.
    bool background = false, sprites = false;
    for (uint32_t k = 0; m.pahTileLoadType2.DataByte(image, k, 111) < 0x80; ++k) {
        // Each number in the list picks a 5-byte entry: number 3 starts 15 bytes into the table.
        // The destination in bytes 2 and 3 is stored high byte first, so 08 00 means 0x0800.
        const uint32_t at = m.ptrTileLoadType2 + 5 * m.pahTileLoadType2.DataByte(image, k, 111);
        const uint32_t destination = (image.ReadRomByte(at + 2) << 8) | image.ReadRomByte(at + 3);
        // A destination of 0x1000 or more is the background half. The source word has to reach
        // 0x4000 as well, so a background load from lower down does not count for this check.
        background = background || (destination >= 0x1000 && image.ReadRomWord(at) >= 0x4000);
        sprites = sprites || destination < 0x1000;
    }
    EXPECT_TRUE(background);
    EXPECT_TRUE(sprites);
}

TEST_F(DemoLayoutTest, UnitTypesAreAnimatedShownStillOrMarkers) {
    int animated = 0, still = 0, marker = 0, loops = 0, jumpsElsewhere = 0;
    for (int t = 0; t < 144; ++t) {
        // The sum at the end of the walk must be 144, which shows that the register values are 0,
        // 1 and 2 and nothing else. Markers have no frame list, so the walk skips them.
        const uint8_t reg = m.unitSpriteReg[t];
        animated += reg == 1;
        still += reg == 2;
        marker += reg == 0;
        if (reg == 0) {
            continue;
        }
        // Walk the type's frame list to its jump.
        const uint16_t list = m.unitSpriteAddress[t];
        ASSERT_NE(list, 0) << t;
        const uint32_t base = m.phSprite.ToFileOffset(list);
        uint32_t offset = 0;
        for (int frame = 0; frame < 16; ++frame) {
            // A frame is a count n, n groups of 4 bytes and a trailer. For n = 6 the trailer is 25
            // bytes in and the next frame 26. When bit 7 of the trailer is set, a 2-byte target
            // stands there instead and the list ends.
            const uint8_t n = image.ReadRomByte(base + offset);
            ASSERT_LE(n, 16) << "type " << t;
            const uint8_t trailer = image.ReadRomByte(base + offset + 4 * n + 1);
            if (trailer & 0x80) {
                // A target equal to the list's own start repeats the whole list. Other targets
                // enter it further on or lead to another list, and the demo must contain both
                // kinds.
                const uint16_t target = image.ReadRomWord(base + offset + 4 * n + 2);
                (target == list ? loops : jumpsElsewhere) += 1;
                break;
            }
            offset += 4 * n + 2;
        }
    }
    EXPECT_EQ(animated + still + marker, 144);
    EXPECT_GT(animated, 0);
    EXPECT_GT(still, 0);
    EXPECT_GT(marker, 0);
    EXPECT_GT(loops, 0);
    EXPECT_GT(jumpsElsewhere, 0);
    // The hero: frame 0x2A of the list at 0x8171, drawn from tiles 0x80 up,
    // which the hero's VRAM load puts in place with the claw (0x80) and the
    // chain link (0x83).
    const uint32_t hero = m.phSprite.ToFileOffset(0x8171) + 0x2A;
    const uint8_t n = image.ReadRomByte(hero);
    ASSERT_EQ(n, 6);
    for (uint32_t e = 0; e < n; ++e) {
        // The tile number is the first of the four bytes in each group, and the groups begin right
        // after the count.
        const uint8_t tile = image.ReadRomByte(hero + 1 + 4 * e);
        EXPECT_GE(tile, 0x80);
        EXPECT_LT(tile, 0xC0);
    }
    // Entry 1 of the table of 5-byte loads. Its destination 0x0800 is where tile 0x80 begins, as a
    // tile takes 16 bytes and 0x80 * 16 = 0x0800.
    const uint32_t heroLoad = m.ptrTileLoadType2 + 5 * 1;
    EXPECT_EQ((image.ReadRomByte(heroLoad + 2) << 8) | image.ReadRomByte(heroLoad + 3), 0x0800);
    EXPECT_GE(image.ReadRomByte(heroLoad + 4), 4);
    // The chamber item: item 4 at 0xAB06, type 121 shown still, chambers
    // with and without a sprite of their own.
    EXPECT_EQ(m.itemInGameSpriteAddress[4], 0xAB06);
    EXPECT_EQ(m.unitSpriteReg[121], 2);
    std::set<uint16_t> chamberSprites;
    std::set<uint8_t> chamberItems;
    // The last chamber is included, hence <=. Addresses are words and items are bytes, so the two
    // tables advance by 2 and by 1.
    for (uint32_t k = 0; k <= m.areaLastNAchamber - m.areaFirstNAchamber; ++k) {
        chamberSprites.insert(image.ReadRomWord(m.ptrNA_ChItemAddress + 2 * k));
        chamberItems.insert(image.ReadRomByte(m.ptrNA_ChamberItem + k));
    }
    EXPECT_TRUE(chamberSprites.count(0xAB06));
    EXPECT_TRUE(chamberSprites.count(0xFFFF));
    EXPECT_TRUE(chamberItems.count(0xFF));
}

TEST_F(DemoLayoutTest, UnitListsRangeFromEmptyToAFewDozenSomeUnplaced) {
    uint32_t fewest = 0xFFFF, most = 0;
    bool unplaced = false, chamberItem = false;
    for (uint32_t r = 0; r < m.rooms; ++r) {
        // The terminator is taken off before dividing: a length of 11 is two units, and an empty
        // list of length 1 gives 0.
        const uint32_t n = (UnitLength(r) - 1) / 5;
        fewest = std::min(fewest, n);
        most = std::max(most, n);
        for (uint32_t u = 0; u < n; ++u) {
            // Byte 0 of a unit is its type and a zero in byte 2 marks it as not placed. Types must
            // be below 144, because they index the sprite tables of that length.
            unplaced = unplaced || m.pahUnit.DataByte(image, 5 * u + 2, r) == 0;
            chamberItem = chamberItem || m.pahUnit.DataByte(image, 5 * u, r) == 121;
            EXPECT_LT(m.pahUnit.DataByte(image, 5 * u, r), 144);
        }
    }
    EXPECT_EQ(fewest, 0u);
    EXPECT_GE(most, 24u);
    EXPECT_TRUE(unplaced);
    EXPECT_TRUE(chamberItem);
}

TEST_F(DemoLayoutTest, EntrancesExitsAndAreaTablesHoldRealValues) {
    int placed = 0, unplaced = 0;
    for (uint32_t r = 0; r < m.rooms; ++r) {
        for (uint32_t e = 0; e < m.roomEntrances; ++e) {
            // These tables are stored Room by Room: with four entrances, entrance 1 of Room 2
            // would be at 2 * 4 + 1 = 9. The exit tables below work the same way with their own
            // number per Room.
            const uint8_t screen = image.ReadRomByte(m.ptrEntranceScreen + r * m.roomEntrances + e);
            const uint8_t block = image.ReadRomByte(m.ptrEntranceBlock + r * m.roomEntrances + e);
            // The high half counts columns from 1, and 0 means that the entrance is not placed. In
            // a layout stored 5 wide, values from 1 to 3 are allowed.
            if ((screen >> 4) == 0) {
                ++unplaced;
                continue;
            }
            ++placed;
            const uint32_t w = m.pahMapLayout.TableByte(image, 2, r);
            EXPECT_LE(screen >> 4, std::max<uint32_t>(1, w > 2 ? w - 2 : 1)) << "Room " << r;
            EXPECT_LT(block & 15, 15) << "Room " << r;
        }
        for (uint32_t x = 0; x < m.roomExits; ++x) {
            // An exit names a Room or holds 0xFF. The entrance it leads to is checked apart, and
            // must be 0 to 3 even where there is no Room.
            const uint8_t room = image.ReadRomByte(m.ptrExitRoom + r * m.roomExits + x);
            EXPECT_TRUE(room < m.rooms || room == 0xFF);
            EXPECT_LE(image.ReadRomByte(m.ptrExitEntrance + r * m.roomExits + x), 3);
        }
        EXPECT_LT(image.ReadRomByte(m.ptrRoomMusic + r), Demo().MusicNames().size());
    }
    EXPECT_GT(placed, 200);
    EXPECT_GT(unplaced, 20);
    for (uint32_t a = 0; a < m.areas; ++a) {
        EXPECT_LE(image.ReadRomByte(m.ptrAreaParachute + a), 1);
        const uint8_t item = image.ReadRomByte(m.ptrAreaEndItem + a);
        EXPECT_LT(item, 26);
        // The limit is one below firstNeutralArea: if that were 12, Areas 0 to 10 would have to
        // give an item.
        if (a < m.firstNeutralArea - 1) {
            EXPECT_NE(item, 0) << "Area " << a << " gives an item";
        }
    }
}

TEST_F(DemoLayoutTest, TheOverworldHasAreasChopperMovementsAndTrucks) {
    // Movements: byte 0 is twice their number, one to four per Area.
    std::set<uint8_t> counts;
    for (uint32_t a = 0; a <= m.areas; ++a) {
        // The byte is twice the number of movements, so an odd value would mean that it is not a
        // length at all. That is why this check ends the test.
        const uint8_t l = m.pahMapAreaMovement.DataByte(image, 0, a);
        ASSERT_EQ(l % 2, 0);
        counts.insert(static_cast<uint8_t>(l / 2));
        for (uint32_t i = 0; i < l / 2u; ++i) {
            // Movement i takes bytes 2 + 2 * i and 3 + 2 * i. The second packs two decimal digits,
            // so 0x35 is fine and 0x3A is not.
            const uint8_t digits = m.pahMapAreaMovement.DataByte(image, 3 + 2 * i, a);
            EXPECT_LE(digits & 15, 9);
            EXPECT_LE(digits >> 4, 9);
        }
    }
    // Comparing the whole set checks both directions: the numbers 1 to 4 each occur, and no other
    // number does.
    EXPECT_EQ(counts, (std::set<uint8_t>{1, 2, 3, 4}));
    // The tile map and its attributes stay inside the tables.
    for (uint32_t i = 0; i < 26 * 18; ++i) {
        EXPECT_LT(image.ReadRomByte(m.ptrMapTileMap + i), 128) << "a tile the chooser shows";
    }
    // Every preset names tiles; presets 0 to `areas` are the Area markers.
    EXPECT_EQ(manifest.tilePresets, 41);
    // Trucks: each phase drives to an Area, as the truck editor walks it.
    auto areaAt = [&](int x, int y) {
        // Compares only the high halves of the coordinates, so a position matches an Area when
        // both lie in the same 16 x 16 cell. A position 0x38 matches an Area at 0x30. The lowest
        // matching Area is returned, or -1 if there is none.
        for (uint32_t a = 0; a <= m.areas; ++a) {
            if ((x & 0xF0) == (image.ReadRomByte(m.ptrMapAreaXY + 2 * a) & 0xF0) &&
                (y & 0xF0) == (image.ReadRomByte(m.ptrMapAreaXY + 2 * a + 1) & 0xF0)) {
                return static_cast<int>(a);
            }
        }
        return -1;
    };
    // One step for each of the eight directions, each an eighth of a turn from the last, starting
    // along x. The low three bits of a phase pick the row.
    const int steps[8][2] = {{16, 0},  {16, 16},   {0, 16},  {-16, 16},
                             {-16, 0}, {-16, -16}, {0, -16}, {16, -16}};
    std::set<size_t> phaseCounts;
    for (uint32_t t = 0; t < m.numOfMapTrucks; ++t) {
        // The high half chooses the pattern set and the low half the Area where the truck starts:
        // 0x25 is set 2 from Area 5. A set that the manifest does not have makes at() throw
        // instead of reading past the end.
        const uint8_t start = image.ReadRomByte(m.ptrMapTruckInit + t);
        const uint32_t set = start >> 4;
        int x = image.ReadRomByte(m.ptrMapAreaXY + 2 * (start & 15));
        int y = image.ReadRomByte(m.ptrMapAreaXY + 2 * (start & 15) + 1);
        const std::vector<uint8_t>& pattern = manifest.truckPatterns.at(set);
        phaseCounts.insert(pattern.size());
        for (uint8_t phase : pattern) {
            int reached = -1;
            // The truck moves before it looks, so the Area it stands on does not count as reached.
            // x and y carry over into the next phase, which starts from the Area just found. A
            // phase that meets none within 32 steps leaves -1 and fails.
            for (int k = 0; k < 32 && reached < 0; ++k) {
                x += steps[phase & 7][0];
                y += steps[phase & 7][1];
                reached = areaAt(x, y);
            }
            EXPECT_GE(reached, 0) << "truck " << t;
        }
    }
    // Sizes are collected in a sorted set, so its last element is the longest pattern. There must
    // be a truck with a single phase and one with at least three.
    EXPECT_TRUE(phaseCounts.count(1));
    EXPECT_GT(*phaseCounts.rbegin(), 2u);
}

}  // namespace
}  // namespace fenmap::test
