/*
 * Looks for the first reason why a pointer table could not be edited without harming itself, and
 * words it as a sentence plus the condition a command needs. Both public searches run the same
 * ordered checks: entry size, entry count, table length, table bytes among the records, then the
 * problems ImageCheck reports. The order matters, since the early checks bound the loops and
 * offsets that the later ones use. Overlap is tested in file offsets rather than CPU addresses,
 * because different CPU addresses can lead to the same bytes through the banks. Nothing here
 * writes to the image.
 */
#include "model/TableDamage.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fenmap {

namespace {

using RecordKind = ImageCheck::RecordKind;

// The lowest CPU address of the cartridge's program window, where data areas
// begin.
constexpr uint32_t kWindowStart = 0x8000;

// Palette leaves the switch instead of returning, so the return at the end serves it and also
// gives every path a value.
RecordKind KindOf(DataCategory category) {
    switch (category.GetKind()) {
        case DataCategory::Kind::MapAllocation:
            return RecordKind::MapAllocation;
        case DataCategory::Kind::MapLayout:
            return RecordKind::MapLayout;
        case DataCategory::Kind::Tile32:
            return RecordKind::Tile32;
        case DataCategory::Kind::TileAllocation:
            return RecordKind::TileAllocation;
        case DataCategory::Kind::Palette:
            break;
    }
    return RecordKind::Palette;
}

std::string Decimal(uint64_t value) {
    return std::to_string(value);
}

// The problem line of a damage: its sentence with a small first letter.
std::string Lowered(std::string what) {
    // The sentences built in Search begin with "The", so T is the only letter that needs lowering;
    // empty text passes through.
    if (!what.empty() && what[0] == 'T') {
        what[0] = 't';
    }
    return what;
}

// File offsets [low, high) of the table bytes that the commands write: every
// entry's pointer (and a Map layout's width and height after it), for every
// entry that starts below the table's end, as the pointer fix-up writes them.
std::vector<std::pair<uint32_t, uint32_t>> WrittenTableBytes(const PointerArrayHandler& handler,
                                                             uint32_t bytesPerEntry) {
    // This bound also takes in a last entry cut short by tableEdge, which EntryCount leaves out:
    // from 0x8000 to 0x8005 with stride 2 it visits three entries, while EntryCount gives 2. A
    // stride of 0 on a non-empty table would never end, so Search turns that away before calling.
    std::vector<std::pair<uint32_t, uint32_t>> spans;
    for (uint32_t e = 0; uint32_t{handler.tableStart} + e * handler.stride < handler.tableEdge;
         ++e) {
        const uint32_t offset = handler.EntryOffset(e);
        spans.emplace_back(offset, offset + bytesPerEntry);
    }
    // EntryOffset masks the address, so a later entry can have a lower file offset; merging needs
    // the spans in rising order.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<uint32_t, uint32_t>> merged;
    for (const auto& span : spans) {
        // Touching spans are joined too: [0x10, 0x12) and [0x12, 0x14) become [0x10, 0x14). The
        // result is disjoint with rising ends, which the binary search in Overlaps relies on.
        if (!merged.empty() && span.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

bool Overlaps(const std::vector<std::pair<uint32_t, uint32_t>>& spans, uint32_t low,
              uint32_t high) {
    // The first span that ends above low is the only one that can overlap
    // [low, high) without another one lying wholly inside it.
    const auto it =
        std::upper_bound(spans.begin(), spans.end(), low,
                         [](uint32_t value, const auto& span) { return value < span.second; });
    // Both ranges are half-open, so touching is no overlap: with spans [10, 12) and [14, 16), the
    // range [12, 14) finds the second span, but 14 < 14 fails.
    return it != spans.end() && it->first < high;
}

}  // namespace

TableDamage::TableDamage(std::string what, std::string needs, ImageProblem problem)
    : what_(std::move(what)), needs_(std::move(needs)), problem_(std::move(problem)) {}

std::string TableDamage::Message(const std::string& command) const {
    return what_ + "; " + command + " needs " + needs_ + ".";
}

std::optional<TableDamage> TableDamage::Find(const GameData& game, DataCategory category) {
    return Search(game, category, nullptr);
}

std::optional<TableDamage> TableDamage::FindForRecord(const GameData& game, DataCategory category,
                                                      uint32_t entry) {
    // The address of the by-value parameter is enough, as Search uses it only during this call.
    return Search(game, category, &entry);
}

std::optional<TableDamage> TableDamage::Search(const GameData& game, DataCategory category,
                                               const uint32_t* entry) {
    const PointerArrayHandler& handler = category.Handler(game);
    const std::string table = std::string("The ") + category.Name() + " table";
    const auto damage = [](std::string what, std::string needs, int32_t room, int64_t address) {
        // Built before the return statement, because what is moved from there and Lowered needs
        // its own copy first.
        ImageProblem problem{room, address, Lowered(what)};
        return TableDamage(std::move(what), std::move(needs), std::move(problem));
    };
    const bool hasEntries = handler.tableEdge > handler.tableStart;
    // Tested before EntryCount is used, since a stride of 0 gives a count of 0 and would pass for
    // an empty table. With stride 1, neighbouring two-byte pointers would share a byte.
    if (hasEntries && handler.stride < 2) {
        return damage(
            table + "'s entries overlap (pointerPad " + Decimal(handler.stride) + " in data.yaml)",
            "entries of at least 2 bytes", ImageProblem::kNoRoom, handler.EntryOffset(0));
    }
    const uint32_t count = handler.EntryCount();
    if (count > kMaxEntries) {
        return damage(table + " holds " + Decimal(count) + " entries (pMemStart " +
                          ImageCheck::Hex(handler.tableStart) + " to pMemEdge " +
                          ImageCheck::Hex(handler.tableEdge) + " in data.yaml)",
                      "one entry per Room, at most " + Decimal(kMaxEntries), ImageProblem::kNoRoom,
                      handler.EntryOffset(0));
    }
    // The product is taken in 64 bits so that a large stride cannot wrap it below the limit. Entry
    // addresses are masked to 15 bits, so entries beyond the window would land on the bytes of
    // earlier ones.
    if (uint64_t{count} * handler.stride > kTableWindow) {
        return damage(table + "'s entries repeat (" + Decimal(count) + " entries of " +
                          Decimal(handler.stride) +
                          " bytes are longer than the 32 KB window a table lies in)",
                      "a table inside one 32 KB window", ImageProblem::kNoRoom,
                      handler.EntryOffset(0));
    }
    const RecordKind kind = KindOf(category);
    const auto written = WrittenTableBytes(handler, category.KeepsSizeInTable() ? 4 : 2);
    // Insertions and removals move the bytes from a record up to the end of
    // the area: a table among them moves with them.
    uint32_t lowest = handler.dataEdge;
    // Pointers below the window or at or above dataEdge do not count here. If none is left, lowest
    // stays equal to dataEdge and the scan below is skipped.
    for (uint32_t e = 0; e < count; ++e) {
        const uint16_t p = handler.Pointer(game.image, 0, e);
        if (p >= kWindowStart && p < lowest) {
            lowest = p;
        }
    }
    bool among = false;
    if (lowest < handler.dataEdge) {
        handler.ForEachRun(static_cast<uint16_t>(lowest), handler.dataEdge - lowest,
                           [&](uint32_t, uint32_t offset, uint32_t run) {
                               // ForEachRun cannot be stopped early, so a hit is carried through
                               // the remaining runs. Each run is tested by itself because the two
                               // data banks need not be consecutive: 0x9000 to 0xC100 gives a run
                               // of 0x3000 bytes and one of 0x100 bytes at 0xC000.
                               among = among || Overlaps(written, offset, offset + run);
                           });
    }
    if (among) {
        return damage(table + " lies inside its own data (its entries from " +
                          ImageCheck::Hex(handler.tableStart) + " lie among the records from " +
                          ImageCheck::Hex(lowest) + " to the area's end at " +
                          ImageCheck::Hex(handler.dataEdge) + ")",
                      "a pointer table apart from its records", ImageProblem::kNoRoom,
                      handler.EntryOffset(0));
    }
    // The scan above ends at dataEdge, whereas this one follows each record's own length from its
    // own pointer. It covers all entries even when the search is for one record, since a record
    // lying over the table affects the pointers of others.
    for (uint32_t e = 0; e < count; ++e) {
        const ImageCheck::Record record = ImageCheck::RoomRecord(game, kind, e);
        if (!record.present || record.length == 0) {
            continue;
        }
        bool covers = false;
        handler.ForEachRun(record.pointer, record.length,
                           [&](uint32_t, uint32_t offset, uint32_t run) {
                               covers = covers || Overlaps(written, offset, offset + run);
                           });
        if (covers) {
            return damage(table + " lies inside its own data (the record of Room " + Decimal(e) +
                              " at " + ImageCheck::Hex(record.pointer) + ", " +
                              Decimal(record.length) + " bytes, covers the table's entries)",
                          "a pointer table apart from its records", static_cast<int32_t>(e),
                          handler.ToFileOffset(record.pointer));
        }
    }
    // The table, its area and the records against the file and the area:
    // for one record's move only the table's own problems and that record's.
    for (const ImageProblem& problem : ImageCheck::TableProblems(game, kind, count)) {
        // Problems without a room concern the table as a whole and count for every search. The
        // first match is returned with its ImageProblem unchanged, so its room and address are
        // kept.
        if (entry == nullptr || problem.room == ImageProblem::kNoRoom ||
            problem.room == static_cast<int32_t>(*entry)) {
            return TableDamage(table + " runs outside its area (" + problem.Line() + ")",
                               "every record inside its data area and the file", problem);
        }
    }
    return std::nullopt;
}

}  // namespace fenmap
