/*
 * Compares a ROM image with the layout the game definition describes and gathers the mismatches as
 * lines of text, reading the image without changing it. Run passes one problem vector through the
 * header test, the module's tables, the seven kinds of Room records and the chopper movement
 * table, and the order of those calls is the order of the lines. For Room records,
 * CheckHandlerPlace first decides whether the pointer table and data area can be read at all;
 * RoomRecord then measures each record and CheckRecords judges the result. ConfirmOpen turns the
 * list into a yes or no question for the user.
 */
#include "model/ImageCheck.h"

#include <algorithm>
#include <cstdio>

namespace fenmap {

namespace {

// Also the distance added to a bank position to get a file offset, since the banks are counted
// from behind the header.
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kPrgBankSize = 0x4000;
constexpr uint32_t kChrBankSize = 0x2000;
constexpr uint32_t kTrainerSize = 512;
// The lowest CPU address of the cartridge's program window.
constexpr uint32_t kWindowStart = 0x8000;
// One past the last 16-bit address, so an exclusive end of 0x10000 can be compared without
// wrapping to 0.
constexpr uint32_t kCpuSpace = 0x10000;
constexpr uint32_t kScreenBytes = 64;
// Ids of a VRAM load list below this load a descriptor; the rest end it.
constexpr uint32_t kVramIds = 0x80;
constexpr uint32_t kVramDescriptorSize = 5;

using RecordKind = ImageCheck::RecordKind;

// The order here is the order of the problem lines, and so decides which of them reach the first
// lines of the warning box. A kind left out would leave a zero element behind, which is
// MapAllocation, and that kind would be checked twice.
constexpr RecordKind kKinds[ImageCheck::kRecordKinds] = {
    RecordKind::MapAllocation,  RecordKind::MapLayout, RecordKind::Tile32,
    RecordKind::TileAllocation, RecordKind::Palette,   RecordKind::VramLoad,
    RecordKind::Units};

// Callers without a Room or a file offset pass kNoRoom or kNoAddress, which ImageProblem::Line
// then leaves out of the text.
void Add(std::vector<ImageProblem>& problems, int32_t room, int64_t address, std::string text) {
    problems.push_back({room, address, std::move(text)});
}

std::string Decimal(uint64_t value) {
    return std::to_string(value);
}

// The iNES header: the magic bytes and the size of the banks it declares.
void CheckHeader(const RomImage& image, std::vector<ImageProblem>& problems) {
    const uint32_t size = image.Size();
    // Returns early because the tests below read header bytes 0 to 6, which a shorter file need
    // not have.
    if (size < kHeaderSize) {
        Add(problems, ImageProblem::kNoRoom, ImageProblem::kNoAddress,
            "the file holds " + Decimal(size) + " bytes, too few for the 16-byte iNES header");
        return;
    }
    // Without the magic bytes the bank counts in bytes 4 and 5 mean nothing, so the size
    // comparison is skipped too.
    if (image.ReadRomByte(0) != 'N' || image.ReadRomByte(1) != 'E' || image.ReadRomByte(2) != 'S' ||
        image.ReadRomByte(3) != 0x1A) {
        Add(problems, ImageProblem::kNoRoom, 0,
            "the file does not begin with an iNES header (\"NES\" and 0x1A)");
        return;
    }
    // With 8 program banks and 16 graphics banks this is 16 + 8 * 16384 + 16 * 8192 = 262160
    // bytes.
    uint64_t declared = kHeaderSize + uint64_t{image.ReadRomByte(4)} * kPrgBankSize +
                        uint64_t{image.ReadRomByte(5)} * kChrBankSize;
    // Bit 2 of header byte 6 says that a 512-byte trainer sits between the header and the banks.
    if ((image.ReadRomByte(6) & 0x04) != 0) {
        declared += kTrainerSize;
    }
    // Tested before the size, so a header without program banks yields this one line alone. A file
    // longer than declared is accepted.
    if (image.ReadRomByte(4) == 0) {
        Add(problems, ImageProblem::kNoRoom, 4, "the iNES header declares no program banks");
    } else if (declared > size) {
        Add(problems, ImageProblem::kNoRoom, 4,
            "the iNES header declares " + Decimal(declared) + " bytes, the file holds " +
                Decimal(size));
    }
}

// A table of the module at a file offset, length bytes long.
void CheckTable(const RomImage& image, const char* key, uint64_t offset, uint64_t length,
                std::vector<ImageProblem>& problems) {
    // Offset 0 (the header) is what a module that does not use the table
    // leaves there.
    if (offset == 0 || length == 0 || offset + length <= image.Size()) {
        // A table whose last byte is the last byte of the file passes, as offset + length is an
        // exclusive end. The sum is taken in 64 bits and cannot wrap for 32-bit offsets.
        return;
    }
    Add(problems, ImageProblem::kNoRoom, static_cast<int64_t>(offset),
        std::string("the table ") + key + " (" + Decimal(length) +
            " bytes) runs past the end of the file (" + Decimal(image.Size()) + " bytes)");
}

// Whole 16 KB banks counted from the start of the file's banks.
void CheckBanks(const RomImage& image, const char* key, uint64_t first, uint64_t count,
                std::vector<ImageProblem>& problems) {
    // Exclusive end of the last bank. Banks 30 to 33 (first 30, count 4) end at 16 + 34 * 16384 =
    // 557072, so a file of 32 banks, 524304 bytes, is reported.
    const uint64_t end = kHeaderSize + (first + count) * kPrgBankSize;
    if (count == 0 || end <= image.Size()) {
        return;
    }
    Add(problems, ImageProblem::kNoRoom, static_cast<int64_t>(kHeaderSize + first * kPrgBankSize),
        count == 1 ? std::string("the graphics bank of ") + key + " (" + Decimal(first) +
                         ") lies past the end of the file"
                   : std::string("the graphics banks of ") + key + " (" + Decimal(first) + " to " +
                         Decimal(first + count - 1) + ") lie past the end of the file");
}

// Each test here stands alone: a problem is added and the next test still runs, so one pass
// reports all the misplaced tables it can find. Tables are given to CheckTable with their length
// in bytes, worked out from the module's own counts.
void CheckModuleTables(const GameData& game, std::vector<ImageProblem>& problems) {
    const GameModule& m = game.module;
    const RomImage& image = game.image;
    const uint64_t rooms = game.RoomCount();
    if (m.rooms > GameData::kMaxRooms) {
        Add(problems, ImageProblem::kNoRoom, ImageProblem::kNoAddress,
            "the game definition names " + Decimal(m.rooms) + " Rooms; at most 256 can be edited");
    }
    // Both ends count, so chambers 3 to 6 make 4. A last chamber below the first gives 0, which
    // CheckTable takes as no table to test.
    const uint64_t chambers = m.areaLastNAchamber >= m.areaFirstNAchamber
                                  ? m.areaLastNAchamber - m.areaFirstNAchamber + 1
                                  : 0;
    // One byte per entrance of each Room. Since rooms is 64 bits wide, the product is too.
    CheckTable(image, "ptrEntranceScreen", m.ptrEntranceScreen, rooms * m.roomEntrances, problems);
    CheckTable(image, "ptrEntranceBlock", m.ptrEntranceBlock, rooms * m.roomEntrances, problems);
    CheckTable(image, "ptrExitRoom", m.ptrExitRoom, rooms * m.roomExits, problems);
    CheckTable(image, "ptrExitEntrance", m.ptrExitEntrance, rooms * m.roomExits, problems);
    // 128 descriptors of 5 bytes, 640 bytes in all, whatever number of them the Rooms load.
    CheckTable(image, "ptrTileLoadType2", m.ptrTileLoadType2, kVramIds * kVramDescriptorSize,
               problems);
    CheckTable(image, "ptrRoomMusic", m.ptrRoomMusic, rooms, problems);
    CheckTable(image, "ptrAreaEndItem", m.ptrAreaEndItem, m.areas, problems);
    CheckTable(image, "ptrAreaParachute", m.ptrAreaParachute, m.areas, problems);
    CheckTable(image, "ptrNA_ChamberItem", m.ptrNA_ChamberItem, chambers, problems);
    // Two bytes per chamber here and two per Area for ptrMapAreaXY below; the neighbouring item
    // and parachute tables take one byte each.
    CheckTable(image, "ptrNA_ChItemAddress", m.ptrNA_ChItemAddress, 2 * chambers, problems);
    CheckTable(image, "ptrMapAreaXY", m.ptrMapAreaXY, 2 * uint64_t{m.areas}, problems);
    CheckTable(image, "ptrMapTruckInit", m.ptrMapTruckInit, m.numOfMapTrucks, problems);
    CheckTable(image, "ptrMapPalette", m.ptrMapPalette, 32, problems);
    // 26 columns by 18 rows.
    CheckTable(image, "ptrMapTileMap", m.ptrMapTileMap, 26 * 18, problems);
    CheckTable(image, "ptrMapPathPreviewSpriteAddr", m.ptrMapPathPreviewSpriteAddr, 32, problems);
    // The attribute bytes the 26 x 18 window reaches: rows 0 to 5 of 8.
    CheckTable(image, "ptrMapAttributeTable", m.ptrMapAttributeTable, 48, problems);
    // A length of 1 tests just that the table's first byte lies inside the file.
    CheckTable(image, "ptrMapQuadSpriteTable", m.ptrMapQuadSpriteTable, 1, problems);

    // Tile groups are taken from startGfxBg and the three banks after it.
    CheckBanks(image, "startGfxBg", m.startGfxBg, std::max<uint32_t>(m.bgTileBanks, 1), problems);
    CheckBanks(image, "startGfxType2", m.startGfxType2, 1, problems);

    // The screen area.
    if (m.mapIndexes > GameData::kMaxScreens) {
        Add(problems, ImageProblem::kNoRoom, ImageProblem::kNoAddress,
            "the game definition names " + Decimal(m.mapIndexes) +
                " screens; 16-bit addresses reach 1024");
    }
    const uint32_t screens = game.ScreenUsageSize();
    // Guards the screens - 1 below, which would wrap to a huge index for 0 screens.
    if (screens > 0) {
        // CPU address where the last screen starts. Screens follow each other every 64 bytes, but
        // those from index kScreensBeforeHole on lie 8 bytes further up. Short of that hole, 3
        // screens from 0x8000 put the last one at 0x8080.
        const uint64_t last = m.mapAllocDataStart + uint64_t{kScreenBytes} * (screens - 1) +
                              (screens - 1 >= GameData::kScreensBeforeHole ? 8 : 0);
        // An end of exactly 0x10000 fits, as the last screen then ends on 0xFFFF. This test must
        // come first: the casts to 16 bits in the other branch would otherwise cut an address off
        // and yield the offset of another place.
        if (m.mapAllocDataStart < kWindowStart || last + kScreenBytes > kCpuSpace) {
            Add(problems, ImageProblem::kNoRoom, ImageProblem::kNoAddress,
                "the " + Decimal(screens) + " screens from " +
                    ImageCheck::Hex(m.mapAllocDataStart) +
                    " do not fit the CPU window 0x8000 to 0xFFFF");
        } else {
            const uint32_t first =
                m.phMapScreenData.ToFileOffset(static_cast<uint16_t>(m.mapAllocDataStart));
            const uint32_t end =
                m.phMapScreenData.ToFileOffset(static_cast<uint16_t>(last + kScreenBytes - 1));
            // The window's banks need not follow each other in the file, so the first screen can
            // have the higher offset; the larger of the two decides.
            if (std::max(first, end) >= image.Size()) {
                Add(problems, ImageProblem::kNoRoom, std::max(first, end),
                    "the screen area (" + Decimal(screens) +
                        " screens) lies past the end of the file");
            }
        }
    }

    // The truck movement table and its data area.
    const BankMap truckBank = [&] {
        BankMap bank;
        bank.banks[0] = static_cast<uint8_t>(m.bpahTruckMovement_bank);
        return bank;
    }();
    auto truckOffset = [&](uint32_t address) {
        // The same formula as PointerArrayHandler::EntryOffset, in 64 bits. Bank 3 and address
        // 0x8100 give 0xC000 + 0x100 + 16 = 0xC110. Masking with 0x7FFF keeps bit 14, so addresses
        // from 0xC000 on fall into the bank that follows in the file.
        return uint64_t{truckBank.banks[0]} * kPrgBankSize + (address & 0x7FFF) + kHeaderSize;
    };
    // The edge is exclusive, so edge - 1 is the last byte tested. An edge not above the start
    // means an empty table, which is skipped and also keeps the subtraction from going below 0.
    if (m.bpahTruckMovement_pMemEdge > m.bpahTruckMovement_pMemStart &&
        truckOffset(m.bpahTruckMovement_pMemEdge - 1) >= image.Size()) {
        Add(problems, ImageProblem::kNoRoom,
            static_cast<int64_t>(truckOffset(m.bpahTruckMovement_pMemStart)),
            "the truck movement table lies past the end of the file");
    }
    if (m.bpahTruckMovement_dMemEdge > m.bpahTruckMovement_dMemStart &&
        truckOffset(m.bpahTruckMovement_dMemEdge - 1) >= image.Size()) {
        Add(problems, ImageProblem::kNoRoom,
            static_cast<int64_t>(truckOffset(m.bpahTruckMovement_dMemStart)),
            "the truck movement data lies past the end of the file");
    }
}

// Bytes of a list from pointer on up to and including its end mark, looked
// for only up to the data area's end: step bytes per element, the element
// ending the list when isEnd says so.
template <typename IsEnd>
ImageCheck::Record ScanList(uint16_t pointer, uint32_t dataEdge, uint32_t step, IsEnd isEnd) {
    ImageCheck::Record record;
    record.pointer = pointer;
    // A pointer at or beyond the edge gives a limit of 0; the loop is then never entered and the
    // list counts as not ended.
    const uint32_t limit = dataEdge > pointer ? dataEdge - pointer : 0;
    uint32_t k = 0;
    // An element is tested only if all its bytes lie below the edge. With pointer 0x8100, edge
    // 0x8106 and step 2 the limit is 6 and k takes 0, 2 and 4; an end mark at 4 gives a length of
    // 6.
    while (k + step <= limit) {
        if (isEnd(k)) {
            record.length = k + step;
            return record;
        }
        k += step;
    }
    // No end mark was found. The length then reaches beyond the limit and is no real size, so
    // callers have to look at ended before using it.
    record.length = k + step;
    record.ended = false;
    return record;
}

// A pointer table and its data area against the file; false when the
// records cannot be looked at.
bool CheckHandlerPlace(const RomImage& image, const PointerArrayHandler& handler, const char* name,
                       uint32_t entriesUsed, std::vector<ImageProblem>& problems) {
    bool usable = true;
    const uint32_t entries = handler.EntryCount();
    // Too few entries are reported but leave usable true: EntryOffset does not depend on
    // tableEdge, so the records can still be looked at.
    if (entries < entriesUsed) {
        Add(problems, ImageProblem::kNoRoom, handler.EntryOffset(0),
            std::string("the pointer table of the ") + name + "s holds " + Decimal(entries) +
                " entries for " + Decimal(entriesUsed));
    }
    // With no entries in use there is no last entry, and entriesUsed - 1 would wrap.
    if (entriesUsed > 0) {
        const uint64_t lastByte =
            uint64_t{handler.EntryOffset(entriesUsed - 1)} + handler.stride - 1;
        // A pointer is a 16-bit word, so entries less than 2 bytes apart share bytes. This comes
        // before the file size test because lastByte has no useful meaning for such a stride.
        if (handler.stride < 2) {
            Add(problems, ImageProblem::kNoRoom, handler.EntryOffset(0),
                std::string("the pointer table of the ") + name + "s has entries of " +
                    Decimal(handler.stride) + (handler.stride == 1 ? " byte" : " bytes") +
                    " (pointerPad), so its pointers overlap");
            usable = false;
        } else if (lastByte >= image.Size()) {
            Add(problems, ImageProblem::kNoRoom, handler.EntryOffset(0),
                std::string("the pointer table of the ") + name +
                    "s lies past the end of the file");
            usable = false;
        }
    }
    // The edge is exclusive, so an edge of 0x8000 leaves no byte inside the window. Testing this
    // first also keeps dataEdge - 1 below from going under 0x8000.
    if (handler.dataEdge <= kWindowStart) {
        Add(problems, ImageProblem::kNoRoom, ImageProblem::kNoAddress,
            std::string("the data area of the ") + name + "s ends at " +
                ImageCheck::Hex(handler.dataEdge) + ", not inside the CPU window 0x8000 to 0xFFFF");
        usable = false;
    } else if (handler.ToFileOffset(static_cast<uint16_t>(handler.dataEdge - 1)) >= image.Size()) {
        Add(problems, ImageProblem::kNoRoom,
            handler.ToFileOffset(static_cast<uint16_t>(handler.dataEdge - 1)),
            std::string("the data area of the ") + name + "s (up to " +
                ImageCheck::Hex(handler.dataEdge) + ") lies past the end of the file");
        usable = false;
    }
    // For the data area only its last byte has been compared with the file size. Records may lie
    // in another bank, so CheckRecords compares each of them again.
    return usable;
}

// A handler the module leaves out keeps its table and area at 0.
bool IsNamed(const PointerArrayHandler& handler) {
    return handler.tableStart != 0 || handler.tableEdge != 0 || handler.dataEdge != 0;
}

// Each entry gives at most one line: the tests run from the pointer to the end of the record, and
// the first that fails moves on to the next entry, since the later ones rely on it.
void CheckRecords(const GameData& game, RecordKind kind, uint32_t used,
                  std::vector<ImageProblem>& problems) {
    const PointerArrayHandler& handler = ImageCheck::Handler(game, kind);
    if (!IsNamed(handler)) {
        return;
    }
    const char* name = ImageCheck::Name(kind);
    // An unusable table or area has already been reported; going on would add a line for almost
    // every Room with the same cause.
    if (!CheckHandlerPlace(game.image, handler, name, used, problems)) {
        return;
    }
    const RomImage& image = game.image;
    for (uint32_t entry = 0; entry < used; ++entry) {
        const ImageCheck::Record record = ImageCheck::RoomRecord(game, kind, entry);
        // A layout without width or height has no bytes, so its pointer may hold anything.
        if (!record.present) {
            continue;
        }
        const auto room = static_cast<int32_t>(entry);
        const uint16_t p = record.pointer;
        // This problem is placed at the table entry holding the pointer, while those below are
        // placed at the record, whose offset is meaningful only once p lies in the area.
        if (p < kWindowStart || p >= handler.dataEdge) {
            Add(problems, room, handler.EntryOffset(entry),
                std::string("the ") + name + " pointer " + ImageCheck::Hex(p) +
                    " lies outside its data area (0x8000 to " + ImageCheck::Hex(handler.dataEdge) +
                    ")");
            continue;
        }
        const uint32_t start = handler.ToFileOffset(p);
        // Must precede the length test: the length of a list that is not ended always passes the
        // edge and would be reported as if it were a real size.
        if (!record.ended) {
            Add(problems, room, start,
                std::string("the ") + name + " at " + ImageCheck::Hex(p) +
                    " is not ended inside its data area (up to " +
                    ImageCheck::Hex(handler.dataEdge) + ")");
            continue;
        }
        // Ending exactly at the edge is allowed. A 32-byte palette record at 0xBFF0 with an edge
        // of 0xC000 would end at 0xC010 and is reported. Ended lists pass by construction, so this
        // matters for layouts and records of fixed size.
        if (uint32_t{p} + record.length > handler.dataEdge) {
            Add(problems, room, start,
                std::string("the ") + name + " at " + ImageCheck::Hex(p) + " (" +
                    Decimal(record.length) + " bytes) runs past the end of its data area at " +
                    ImageCheck::Hex(handler.dataEdge));
            continue;
        }
        // Address of the record's last byte; the length is at least 1 here because empty layouts
        // were skipped. Both ends are compared, as a record across two banks can end at a lower
        // file offset than it starts.
        const uint32_t end = handler.ToFileOffset(static_cast<uint16_t>(p + record.length - 1));
        if (std::max(start, end) >= image.Size()) {
            Add(problems, room, start,
                std::string("the ") + name + " at " + ImageCheck::Hex(p) +
                    " lies past the end of the file");
        }
    }
}

// The chopper movement table: one pointer per Area into its data area.
void CheckAreaMovements(const GameData& game, std::vector<ImageProblem>& problems) {
    const PointerArrayHandler& handler = game.module.pahMapAreaMovement;
    // The count comes from the table itself and not from the Rooms. It is 0 when the module leaves
    // the table out, so IsNamed is not needed.
    const uint32_t entries = handler.EntryCount();
    if (entries == 0) {
        return;
    }
    if (!CheckHandlerPlace(game.image, handler, "chopper movement", entries, problems)) {
        return;
    }
    for (uint32_t entry = 0; entry < entries; ++entry) {
        // Only the pointer is judged; the length and the end of the movement data behind it are
        // not examined.
        const uint16_t p = handler.Pointer(game.image, 0, entry);
        if (p < kWindowStart || p >= handler.dataEdge) {
            Add(problems, ImageProblem::kNoRoom, handler.EntryOffset(entry),
                "the chopper movement pointer of Area " + Decimal(entry) + ", " +
                    ImageCheck::Hex(p) + ", lies outside its data area (0x8000 to " +
                    ImageCheck::Hex(handler.dataEdge) + ")");
        }
    }
}

}  // namespace

std::string ImageProblem::Line() const {
    std::string line;
    if (room != kNoRoom) {
        line = "Room " + std::to_string(room);
    }
    if (address != kNoAddress) {
        // The sentinel has to be ruled out before this cast, which would turn -1 into sixteen F
        // digits.
        line +=
            (line.empty() ? "At " : " at ") + ImageCheck::Hex(static_cast<uint64_t>(address), 6);
    }
    return line.empty() ? text : line + ": " + text;
}

std::string ImageCheck::Hex(uint64_t value, int digits) {
    char text[24];
    // The width is a minimum: Hex(0x4A10, 6) gives "0x004A10", and a longer value keeps all its
    // digits. The cast matches the type %llX expects, which uint64_t need not be on every
    // platform.
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// The reference points into game.module, so it must not outlive game.
const PointerArrayHandler& ImageCheck::Handler(const GameData& game, RecordKind kind) {
    const GameModule& m = game.module;
    switch (kind) {
        case RecordKind::MapAllocation:
            return m.pahMapAlloc;
        case RecordKind::MapLayout:
            return m.pahMapLayout;
        case RecordKind::Tile32:
            return m.pahTile32;
        case RecordKind::TileAllocation:
            return m.pahTileLoad;
        case RecordKind::Palette:
            return m.pahPal;
        case RecordKind::VramLoad:
            return m.pahTileLoadType2;
        case RecordKind::Units:
        default:
            return m.pahUnit;
    }
}

// Names are singular, as the messages about tables and areas append an "s" to them. A new name has
// to form its plural that way.
const char* ImageCheck::Name(RecordKind kind) {
    switch (kind) {
        case RecordKind::MapAllocation:
            return "Map Allocation list";
        case RecordKind::MapLayout:
            return "map layout";
        case RecordKind::Tile32:
            return "Tile32 set";
        case RecordKind::TileAllocation:
            return "tile allocation record";
        case RecordKind::Palette:
            return "palette record";
        case RecordKind::VramLoad:
            return "VRAM load list";
        case RecordKind::Units:
        default:
            return "unit list";
    }
}

uint32_t ImageCheck::EntriesUsed(const GameData& game, RecordKind kind) {
    return game.RoomCount() + (kind == RecordKind::VramLoad ? 2 : 0);
}

// Measures without judging: the pointer is not tested against the data area, and a fixed length is
// returned even when it passes the edge. Callers have to check present, ended and the range
// themselves, as CheckRecords does.
ImageCheck::Record ImageCheck::RoomRecord(const GameData& game, RecordKind kind, uint32_t entry) {
    const PointerArrayHandler& handler = Handler(game, kind);
    const RomImage& image = game.image;
    const uint16_t p = handler.Pointer(image, 0, entry);
    Record record;
    record.pointer = p;
    switch (kind) {
        case RecordKind::MapAllocation:
            // The end word counts towards the length, so three words and 0xFFFF make 8 bytes.
            return ScanList(p, handler.dataEdge, 2, [&](uint32_t k) {
                return handler.DataWord(image, k, entry) == 0xFFFF;
            });
        case RecordKind::MapLayout: {
            // Width and height are bytes 2 and 3 of the table entry, right behind the 2-byte
            // pointer, and not part of the record. A layout of 16 by 15 is 240 bytes long.
            const uint32_t w = handler.TableByte(image, 2, entry);
            const uint32_t h = handler.TableByte(image, 3, entry);
            record.length = w * h;
            record.present = record.length > 0;
            return record;
        }
        case RecordKind::Tile32:
            // Tile32 sets, tile allocation records and palette records have fixed sizes and no end
            // mark, so ended stays true and only the range tests of CheckRecords can catch them.
            record.length = 1024;
            return record;
        case RecordKind::TileAllocation:
            record.length = 96;
            return record;
        case RecordKind::Palette:
            record.length = 32;
            return record;
        case RecordKind::VramLoad:
            // Its extent runs to the first 0xFF, as the free space counts it.
            return ScanList(p, handler.dataEdge, 1,
                            [&](uint32_t k) { return handler.DataByte(image, k, entry) == 0xFF; });
        case RecordKind::Units:
        default: {
            // Records of 5 bytes; the end mark is one byte where the next
            // record's type would be.
            Record units = ScanList(p, handler.dataEdge + 4, 5, [&](uint32_t k) {
                // The edge passed to the scan is 4 higher because only the first byte of the 5 is
                // read here. The last k allowed still has that byte below the real edge.
                return handler.DataByte(image, k, entry) == 0xFF;
            });
            // Takes off the 4 bytes the scan counted behind the one-byte end mark. With pointer
            // 0x8100, edge 0x8106 and the mark at 0x8105, the scan returns 10 and the list is 6
            // bytes long, ending exactly at the edge.
            units.length = units.ended ? units.length - 4 : units.length;
            return units;
        }
    }
}

// Uses the same test as Run, so the two cannot disagree, and drops the messages. It is also false
// for an unusable pointer table and for a handler the module leaves out, whose edge of 0 lies
// below the window.
bool ImageCheck::AreaInsideImage(const GameData& game, RecordKind kind) {
    std::vector<ImageProblem> ignored;
    return CheckHandlerPlace(game.image, Handler(game, kind), Name(kind), EntriesUsed(game, kind),
                             ignored);
}

std::vector<ImageProblem> ImageCheck::TableProblems(const GameData& game, RecordKind kind,
                                                    uint32_t entries) {
    std::vector<ImageProblem> problems;
    CheckRecords(game, kind, entries, problems);
    return problems;
}

std::vector<ImageProblem> ImageCheck::Run(const GameData& game) {
    std::vector<ImageProblem> problems;
    CheckHeader(game.image, problems);
    CheckModuleTables(game, problems);
    for (RecordKind kind : kKinds) {
        // Runs even when the header or module tables had problems, so the list covers the whole
        // image.
        CheckRecords(game, kind, EntriesUsed(game, kind), problems);
    }
    CheckAreaMovements(game, problems);
    return problems;
}

std::string ImageCheck::WarningText(const std::vector<ImageProblem>& problems) {
    std::string text = "The ROM file does not fit the game definition (" +
                       Decimal(problems.size()) +
                       (problems.size() == 1 ? " problem" : " problems") + "):\n";
    // Nine problems give six lines and "... and 3 more."; six or fewer give no such line. The type
    // is named because the two arguments differ in type.
    const size_t shown = std::min<size_t>(problems.size(), kProblemsShown);
    for (size_t i = 0; i < shown; ++i) {
        text += "\n" + problems[i].Line();
    }
    if (problems.size() > shown) {
        text += "\n... and " + Decimal(problems.size() - shown) + " more.";
    }
    text += "\n\n";
    text += kOpenAnyway;
    return text;
}

bool ImageCheck::ConfirmOpen(const GameData& game, Dialogs& dialogs) {
    const std::vector<ImageProblem> problems = Run(game);
    if (problems.empty()) {
        return true;
    }
    MessageBoxRequest box;
    box.caption = Dialogs::kApplicationTitle;
    box.text = WarningText(problems);
    box.icon = BoxIcon::Warning;
    box.buttons = BoxButtons::YesNo;
    // Only Yes goes on; every other answer the box can return counts as a refusal.
    return dialogs.ShowMessage(box) == BoxAnswer::Yes;
}

}  // namespace fenmap
