/*
 * Checks a game image for damage in its Room records and returns the problems as one list.
 * ImageAudit::Run starts from the result of ImageCheck::Run and hands that list to one check after
 * another, each of which appends to it and changes nothing in the game. The overlap, map, unit and
 * VRAM checks draw on PlacedRecords, which leaves out records that do not lie whole in their data
 * area, so the later reads start from records of known place and length. CheckDataTables compares
 * its findings with what is already listed, so its position in the order matters.
 */
#include "model/ImageAudit.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "model/DataCategory.h"
#include "model/TableDamage.h"

namespace fenmap {

namespace {

using RecordKind = ImageCheck::RecordKind;

// Block bytes read from the start of each screen.
constexpr uint32_t kScreenBytes = 64;
// Bytes from one unit to the next in a unit list; the unit's type is the first of them.
constexpr uint32_t kUnitRecord = 5;

// A Room's record that the quick check found in place.
struct Placed {
    // Also the index of the record's entry in the pointer table.
    uint32_t room = 0;
    uint16_t pointer = 0;
    uint32_t length = 0;
};

std::string Decimal(uint64_t value) {
    return std::to_string(value);
}

// The Rooms' records of a kind that lie whole inside their data area.
std::vector<Placed> PlacedRecords(const GameData& game, RecordKind kind) {
    std::vector<Placed> placed;
    // With the area outside the image the result is empty, and the checks built on it then report
    // nothing for this kind.
    if (!ImageCheck::AreaInsideImage(game, kind)) {
        return placed;
    }
    const PointerArrayHandler& handler = ImageCheck::Handler(game, kind);
    const uint32_t used = ImageCheck::EntriesUsed(game, kind);
    for (uint32_t entry = 0; entry < used; ++entry) {
        const ImageCheck::Record record = ImageCheck::RoomRecord(game, kind, entry);
        // The end is computed in 32 bits: a record of 0x20 bytes at 0xFFF0 ends at 0x10010 and is
        // left out, where 16 bits would wrap to 0x0010 and let it pass. The end is exclusive, so a
        // record may finish exactly at dataEdge.
        if (!record.present || !record.ended || record.pointer < 0x8000 ||
            uint32_t{record.pointer} + record.length > handler.dataEdge) {
            continue;
        }
        placed.push_back({entry, record.pointer, record.length});
    }
    return placed;
}

// Records that share bytes without being one record shared by several
// Rooms (the same start and length, or for lists the same end).
void CheckOverlaps(const GameData& game, RecordKind kind, std::vector<ImageProblem>& problems) {
    std::vector<Placed> records = PlacedRecords(game, kind);
    // Records with the same pointer stay in Room order, so of several Rooms sharing a record the
    // lowest becomes the one that later records are compared with.
    std::stable_sort(records.begin(), records.end(),
                     [](const Placed& a, const Placed& b) { return a.pointer < b.pointer; });
    const PointerArrayHandler& handler = ImageCheck::Handler(game, kind);
    const char* name = ImageCheck::Name(kind);
    const bool endsShared = kind == RecordKind::MapAllocation || kind == RecordKind::VramLoad ||
                            kind == RecordKind::Units;
    // The record reaching furthest among those before the current one.
    const Placed* reach = nullptr;
    // One pass is enough because the pointers ascend: a record starts at or after reach, so it
    // overlaps exactly when it starts before reach ends. Each record is compared with reach alone
    // and so adds at most one problem. reach points into records, which must not change during the
    // loop.
    for (const Placed& record : records) {
        // An empty record covers no bytes, but its pointer could still lie inside another record
        // and would then be reported.
        if (record.length == 0) {
            continue;
        }
        if (reach != nullptr) {
            const uint32_t reachEnd = uint32_t{reach->pointer} + reach->length;
            // A list may also start inside another and end with it: the
            // Rooms share its tail, up to the same end mark.
            const bool shared =
                (reach->pointer == record.pointer && reach->length == record.length) ||
                (endsShared && reachEnd == uint32_t{record.pointer} + record.length);
            // With reach at 0x8000 and 0x20 bytes long, reachEnd is 0x8020: a record at 0x8020
            // merely follows it, one at 0x801F overlaps.
            if (!shared && reachEnd > record.pointer) {
                problems.push_back(
                    {static_cast<int32_t>(record.room), handler.ToFileOffset(record.pointer),
                     std::string("the ") + name + " at " + ImageCheck::Hex(record.pointer) + " (" +
                         Decimal(record.length) + " bytes) overlaps that of Room " +
                         Decimal(reach->room) + " at " + ImageCheck::Hex(reach->pointer) + " (" +
                         Decimal(reach->length) + " bytes)"});
            }
            // A record that ends inside reach must not replace it. After 0x40 bytes at 0x8000 and
            // 4 bytes at 0x8010, a record at 0x8030 still has to be compared with the first one.
            if (uint32_t{record.pointer} + record.length <= reachEnd) {
                continue;
            }
        }
        reach = &record;
    }
}

// Converts the address to a screen index and back, so an address that lies in the screen area but
// not at the start of a screen fails the comparison. Addresses below the area are turned away
// before an index is asked for.
bool IsScreenAddress(const GameData& game, uint16_t address) {
    if (address < game.module.mapAllocDataStart) {
        return false;
    }
    const uint32_t index = game.ScreenIndexOf(address);
    return index < game.ScreenUsageSize() && game.ScreenAddressOf(index) == address;
}

// Screen addresses, layout cells and the Tile32 blocks the screens name.
void CheckMaps(const GameData& game, std::vector<ImageProblem>& problems) {
    const std::vector<Placed> lists = PlacedRecords(game, RecordKind::MapAllocation);
    const std::vector<Placed> layouts = PlacedRecords(game, RecordKind::MapLayout);
    const PointerArrayHandler& listHandler = game.module.pahMapAlloc;
    const PointerArrayHandler& layoutHandler = game.module.pahMapLayout;
    const RomImage& image = game.image;
    std::set<uint16_t> listsSeen;
    std::set<uint16_t> screensSeen;
    // -1 marks a Room without a placed list, which differs from a list of 0 entries: the first
    // skips the layout check, the second makes every cell's index too high.
    std::vector<int64_t> listCount(game.RoomCount(), -1);
    for (const Placed& list : lists) {
        // Two bytes of the length are not entries, and an entry is a word: a length of 10 gives 4
        // entries.
        const uint32_t count = (list.length - 2) / 2;
        // Stored before the test for repeated lists, since each Room sharing a list needs its
        // count for the layout check below.
        if (list.room < listCount.size()) {
            listCount[list.room] = count;
        }
        // A list shared by several Rooms is examined once and its problems are reported under the
        // first of them.
        if (!listsSeen.insert(list.pointer).second) {
            continue;
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint16_t address = listHandler.DataWord(image, 2 * i, list.room);
            const uint32_t wordOffset =
                listHandler.ToFileOffset(static_cast<uint16_t>(list.pointer + 2 * i));
            if (!IsScreenAddress(game, address)) {
                problems.push_back({static_cast<int32_t>(list.room), wordOffset,
                                    "list index " + Decimal(i) + " of the Map Allocation list, " +
                                        ImageCheck::Hex(address) +
                                        ", is not a screen of the screen area"});
                continue;
            }
            // A screen's blocks are checked once however many lists name it, while a bad address
            // above is reported at each list index that holds it.
            if (!screensSeen.insert(address).second) {
                continue;
            }
            const uint32_t screen = game.module.phMapScreenData.ToFileOffset(address);
            for (uint32_t b = 0; b < kScreenBytes; ++b) {
                const uint32_t block = image.ReadRomByte(screen + b);
                if (block >= ImageAudit::kTile32Blocks) {
                    problems.push_back({static_cast<int32_t>(list.room), screen + b,
                                        "the screen at " + ImageCheck::Hex(address) +
                                            " names Tile32 block " + Decimal(block) +
                                            "; a set holds " + Decimal(ImageAudit::kTile32Blocks)});
                    // One problem per screen: the blocks after the first bad one are not looked
                    // at.
                    break;
                }
            }
        }
    }
    for (const Placed& layout : layouts) {
        // Without a placed list there is no count to measure the cells against.
        if (layout.room >= listCount.size() || listCount[layout.room] < 0) {
            continue;
        }
        // The size comes from the Room's own table entry and the limit from its own list, so
        // layouts shared between Rooms are checked again for each Room.
        const uint32_t width = layoutHandler.TableByte(image, 2, layout.room);
        const uint32_t height = layoutHandler.TableByte(image, 3, layout.room);
        const auto count = static_cast<uint32_t>(listCount[layout.room]);
        uint32_t bad = 0;
        uint32_t firstRow = 0;
        uint32_t firstColumn = 0;
        uint32_t firstIndex = 0;
        for (uint32_t r = 0; r < height; ++r) {
            // The first and last byte of a row are not cells: a width of 18 gives columns 0 to 15.
            // Written as c + 2 < width, a width below 2 gives no columns, where width - 2 would
            // wrap around.
            for (uint32_t c = 0; c + 2 < width; ++c) {
                // The 1 steps over the row's first byte: at width 18, row 2, column 3 is byte 2 *
                // 18 + 3 + 1 = 40.
                const uint32_t index =
                    layoutHandler.DataByte(image, r * width + c + 1, layout.room);
                if (index >= count) {
                    // The first bad cell is kept for the message and the others are just counted,
                    // so a Room adds at most one problem here.
                    if (bad++ == 0) {
                        firstRow = r;
                        firstColumn = c;
                        firstIndex = index;
                    }
                }
            }
        }
        if (bad > 0) {
            const uint32_t cell = firstRow * width + firstColumn + 1;
            problems.push_back(
                {static_cast<int32_t>(layout.room),
                 layoutHandler.ToFileOffset(static_cast<uint16_t>(layout.pointer + cell)),
                 "the layout cell at row " + Decimal(firstRow) + ", column " +
                     Decimal(firstColumn) + " names list index " + Decimal(firstIndex) +
                     ", beyond the " + Decimal(count) + " entries of the Map Allocation list" +
                     (bad > 1 ? " (" + Decimal(bad - 1) + " more such cells)" : "")});
        }
    }
}

// Looks at each unit list once, under the first Room that uses it, and reports every unit in it
// whose type is out of range.
void CheckUnits(const GameData& game, std::vector<ImageProblem>& problems) {
    const PointerArrayHandler& handler = game.module.pahUnit;
    std::set<uint16_t> seen;
    for (const Placed& list : PlacedRecords(game, RecordKind::Units)) {
        if (!seen.insert(list.pointer).second) {
            continue;
        }
        // One byte of the length belongs to no unit: a length of 16 gives 3 units.
        const uint32_t units = (list.length - 1) / kUnitRecord;
        for (uint32_t u = 0; u < units; ++u) {
            const uint32_t type = handler.DataByte(game.image, kUnitRecord * u, list.room);
            if (type >= GameData::kUnitTypes) {
                problems.push_back(
                    {static_cast<int32_t>(list.room),
                     handler.ToFileOffset(static_cast<uint16_t>(list.pointer + kUnitRecord * u)),
                     "unit " + Decimal(u) + " has type " + Decimal(type) + "; there are " +
                         Decimal(GameData::kUnitTypes) + " unit types"});
            }
        }
    }
}

// Checks the item numbers of two byte tables, one indexed by Room from areaFirstNAchamber on, the
// other by Area. A table whose pointer is 0 is skipped, and the value 0xFF is accepted in both.
void CheckItems(const GameData& game, std::vector<ImageProblem>& problems) {
    const GameModule& m = game.module;
    const RomImage& image = game.image;
    if (m.ptrNA_ChamberItem != 0 && m.areaLastNAchamber >= m.areaFirstNAchamber) {
        for (uint32_t room = m.areaFirstNAchamber; room <= m.areaLastNAchamber; ++room) {
            const uint32_t offset = m.ptrNA_ChamberItem + (room - m.areaFirstNAchamber);
            const uint32_t item = image.ReadRomByte(offset);
            // The byte counts only when its offset lies inside the image; past the end the value
            // read is ignored.
            if (offset < image.Size() && item != 0xFF && item >= ImageAudit::kItems) {
                problems.push_back({static_cast<int32_t>(room), offset,
                                    "the neutral-area chamber holds item " + Decimal(item) +
                                        "; there are " + Decimal(ImageAudit::kItems) + " items"});
            }
        }
        // Added once, with neither Room nor address, as it concerns the range itself and not one
        // chamber.
        if (m.areaLastNAchamber >= game.RoomCount()) {
            problems.push_back({ImageProblem::kNoRoom, ImageProblem::kNoAddress,
                                "the neutral-area chambers run to Room " +
                                    Decimal(m.areaLastNAchamber) + ", past the " +
                                    Decimal(game.RoomCount()) + " Rooms"});
        }
    }
    if (m.ptrAreaEndItem != 0) {
        // area counts from 0 while firstNeutralArea and the message count from 1: a
        // firstNeutralArea of 7 covers area 0 to 5, shown as Area 1 to 6. The sum on the left
        // keeps a firstNeutralArea of 0 from wrapping, and the loop then does not run.
        for (uint32_t area = 0; area + 1 < m.firstNeutralArea && area < m.areas; ++area) {
            const uint32_t offset = m.ptrAreaEndItem + area;
            const uint32_t item = image.ReadRomByte(offset);
            if (offset < image.Size() && item != 0xFF && item >= ImageAudit::kItems) {
                problems.push_back({ImageProblem::kNoRoom, offset,
                                    "Area " + Decimal(area + 1) + " gives item " + Decimal(item) +
                                        " when cleared; there are " + Decimal(ImageAudit::kItems) +
                                        " items"});
            }
        }
    }
}

// The sprite graphics each VRAM load id in use copies.
void CheckVramLoads(const GameData& game, std::vector<ImageProblem>& problems) {
    const GameModule& m = game.module;
    const RomImage& image = game.image;
    const PointerArrayHandler& handler = m.pahTileLoadType2;
    std::set<uint32_t> seen;
    for (const Placed& list : PlacedRecords(game, RecordKind::VramLoad)) {
        for (uint32_t k = 0; k < list.length; ++k) {
            const uint32_t id = handler.DataByte(image, k, list.room);
            // A byte of 0x80 or more ends the list and is not an id.
            if (id >= 0x80) {
                break;
            }
            // Ids are remembered across all lists, so a bad one is reported once, under the first
            // Room that loads it.
            if (!seen.insert(id).second) {
                continue;
            }
            // Descriptors are 5 bytes each, so id 3 starts 15 bytes into the table. Its first two
            // bytes go into the source address and the fifth is the number of 16-byte units to
            // copy.
            const uint32_t descriptor = m.ptrTileLoadType2 + 5 * id;
            // With startGfxType2 at 0x10 and a word of 0x0200 the source is 0x40000 + 0x200 + 16 =
            // 0x40210. The sum is made in 64 bits so that it cannot wrap below the image size.
            const uint64_t source =
                uint64_t{m.startGfxType2} * 0x4000 + image.ReadRomWord(descriptor) + 16;
            const uint64_t count = image.ReadRomByte(descriptor + 4);
            // A count of 0 copies nothing and passes whatever its source; a copy may end exactly
            // at the end of the file.
            if (count > 0 && source + 16 * count > image.Size()) {
                problems.push_back({static_cast<int32_t>(list.room), descriptor,
                                    "VRAM load id " + Decimal(id) + " copies " +
                                        Decimal(16 * count) + " bytes from " +
                                        ImageCheck::Hex(source, 6) + ", past the end of the file"});
            }
        }
    }
}

// The damage for which the Data management commands refuse a table, where
// the quick check has not named it already (at the same place).
void CheckDataTables(const GameData& game, std::vector<ImageProblem>& problems) {
    for (const DataCategory category : DataCategory::All()) {
        const std::optional<TableDamage> damage = TableDamage::Find(game, category);
        if (!damage) {
            continue;
        }
        const ImageProblem& found = damage->Problem();
        // Room and address decide, the wording does not. The list searched includes what this loop
        // has added, so damage found at one place for two categories appears once.
        const bool named =
            std::any_of(problems.begin(), problems.end(), [&](const ImageProblem& p) {
                return p.room == found.room && p.address == found.address;
            });
        if (!named) {
            problems.push_back(found);
        }
    }
}

}  // namespace

std::vector<ImageProblem> ImageAudit::Run(const GameData& game) {
    std::vector<ImageProblem> problems = ImageCheck::Run(game);
    for (RecordKind kind : {RecordKind::MapAllocation, RecordKind::MapLayout, RecordKind::Tile32,
                            RecordKind::TileAllocation, RecordKind::Palette, RecordKind::VramLoad,
                            RecordKind::Units}) {
        CheckOverlaps(game, kind, problems);
    }
    // Has to follow the quick check and the overlaps, because it leaves out damage whose Room and
    // address are already in the list.
    CheckDataTables(game, problems);
    CheckMaps(game, problems);
    CheckUnits(game, problems);
    CheckItems(game, problems);
    CheckVramLoads(game, problems);
    return problems;
}

}  // namespace fenmap
