#include "model/GameData.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/Resampler.h"
#include "core/TileRenderer.h"

namespace fenmap {

namespace {

// Words looked at in a Map Allocation list before giving up on its end mark.
constexpr uint32_t kMaxListWords = 0x10000;
// Bytes looked at in a VRAM load list for its 0xFF end (free space).
constexpr uint32_t kMaxVramListBytes = 4096;
// Unit records looked at before giving up on the 0xFF end: a record list
// cannot be longer than the 64 KB the pointer can address.
constexpr uint32_t kMaxUnitRecords = 0x10000 / 5;

// A list also ends where the image does: past its last byte every word reads
// 0x5555, and no end mark can follow there. (Without this a list in a
// truncated image would be taken as 0x10000 screens of 0x5555.)
// True when no word of a list lies at CPU address a: the word there is the
// end mark, or it is not wholly inside the image.
bool IsListEnd(const RomImage& image, const BankMap& banks, uint16_t a) {
    const uint32_t offset = banks.ToFileOffset(a);
    return offset + 1 >= image.Size() || image.ReadRomWord(offset) == 0xFFFF;
}

uint32_t CountListWords(const RomImage& image, const PointerArrayHandler& handler, uint32_t entry) {
    // Word n lies at (pointer + 2n) modulo 0x10000, as DataWord finds it, and
    // is read from its file offset and the next one. Up to the next 16 KB
    // boundary of the address space the words lie at consecutive file
    // offsets, so the bytes are read straight from the image, window by
    // window: damaged lists are 0x10000 words long and every Room may ask.
    const uint16_t start = handler.Pointer(image, 0, entry);
    const uint32_t size = image.Size();
    uint32_t n = 0;
    while (n < kMaxListWords) {
        const auto address = static_cast<uint16_t>(start + 2 * n);
        const uint32_t inWindow = (0x4000u - (address & 0x3FFFu) + 1) / 2;
        const uint32_t last = std::min(n + inWindow, kMaxListWords);
        for (uint32_t offset = handler.ToFileOffset(address); n < last; ++n, offset += 2) {
            if (offset + 1 >= size || (image.bytes[offset] & image.bytes[offset + 1]) == 0xFF) {
                return n;
            }
        }
    }
    return n;
}

// CountListWords of lists starting at each of starts. The words of a list at
// p lie at p, p + 2, p + 4, ... (modulo 0x10000), so lists that start on the
// same chain of addresses share their tails: every address is looked at once,
// however many lists run over it.
std::vector<uint32_t> CountListsWords(const RomImage& image, const BankMap& banks,
                                      const std::vector<uint16_t>& starts) {
    constexpr uint32_t kUnknown = 0xFFFFFFFF;
    constexpr uint32_t kOnPath = 0xFFFFFFFE;
    std::vector<uint32_t> words(0x10000, kUnknown);  // by start address
    std::vector<uint16_t> path;
    std::vector<uint32_t> counts;
    counts.reserve(starts.size());
    for (const uint16_t start : starts) {
        uint16_t a = start;
        uint32_t after = 0;  // words of the list that starts at a
        while (true) {
            if (words[a] == kOnPath) {
                // Around the whole chain without an end: the lists on it run
                // to the limit, which is longer than the chain.
                after = kMaxListWords;
                break;
            }
            if (words[a] != kUnknown) {
                after = words[a];
                break;
            }
            if (IsListEnd(image, banks, a)) {
                words[a] = 0;
                break;
            }
            words[a] = kOnPath;
            path.push_back(a);
            a = static_cast<uint16_t>(a + 2);
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            after = std::min(after + 1, kMaxListWords);
            words[*it] = after;
        }
        path.clear();
        counts.push_back(words[start]);
    }
    return counts;
}

uint8_t ReverseBits(uint8_t value) {
    value = static_cast<uint8_t>((value & 0xF0) >> 4 | (value & 0x0F) << 4);
    value = static_cast<uint8_t>((value & 0xCC) >> 2 | (value & 0x33) << 2);
    value = static_cast<uint8_t>((value & 0xAA) >> 1 | (value & 0x55) << 1);
    return value;
}

// Sets handler's FreeSpace from the record with the highest pointer among the
// entries that take part (lowest entry index on equal pointers), or to -1
// when none takes part. lengthOf gives a record's length, or -1 when the entry
// does not take part.
template <typename LengthOf>
void SetFreeSpaceFromLastRecord(const RomImage& image, PointerArrayHandler& handler,
                                uint32_t entries, LengthOf lengthOf) {
    // Entries from the highest pointer down (lowest index first on equal
    // pointers): the first that takes part is the one. Only the records at
    // the top are measured, as a record may take long to measure.
    std::vector<std::pair<uint16_t, uint32_t>> order;  // pointer, entry
    order.reserve(entries);
    for (uint32_t i = 0; i < entries; ++i) {
        order.emplace_back(handler.Pointer(image, 0, i), i);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    bool found = false;
    uint16_t highest = 0;
    int64_t length = 0;
    for (const auto& [pointer, i] : order) {
        const int64_t entryLength = lengthOf(i);
        if (entryLength >= 0) {
            found = true;
            highest = pointer;
            length = entryLength;
            break;
        }
    }
    if (!found) {
        handler.FreeSpace = -1;
        return;
    }
    handler.FreeSpace = static_cast<int32_t>(static_cast<int64_t>(handler.dataEdge) -
                                             (static_cast<int64_t>(highest) + length));
}

}  // namespace

bool GameData::LoadModule(Dialogs& dialogs, const ModuleReader::TraceSink& trace,
                          const std::string& baseDir) {
    currentRoom = 0;
    auto loaded = ModuleReader::LoadDefinition(module, dialogs, trace, baseDir);
    if (!loaded) {
        return false;
    }
    config = *loaded;
    ScreenUsage.assign(ScreenUsageSize(), 0);
    return resources.Load(config.baseDir, config.folder, module.rooms, dialogs);
}

void GameData::ParseImage() {
    ComputeFreeSpace();
    SelectRoom();
}

uint32_t GameData::RoomCount() const {
    return std::min(module.rooms, kMaxRooms);
}

uint32_t GameData::ScreenUsageSize() const {
    return std::min(module.mapIndexes, kMaxScreens);
}

void GameData::ComputeFreeSpace() {
    const uint32_t rooms = RoomCount();
    SetFreeSpaceFromLastRecord(image, module.pahMapAlloc, rooms, [&](uint32_t i) {
        return static_cast<int64_t>(2 * CountListWords(image, module.pahMapAlloc, i) + 2);
    });
    SetFreeSpaceFromLastRecord(image, module.pahMapLayout, rooms, [&](uint32_t i) -> int64_t {
        uint32_t w = module.pahMapLayout.TableByte(image, 2, i);
        uint32_t h = module.pahMapLayout.TableByte(image, 3, i);
        if (w <= 2 || h == 0) {
            return -1;
        }
        return static_cast<int64_t>(w * h);
    });
    SetFreeSpaceFromLastRecord(image, module.pahPal, rooms, [](uint32_t) { return 32; });
    SetFreeSpaceFromLastRecord(image, module.pahTileLoadType2, rooms + 2, [&](uint32_t i) {
        uint32_t m = 0;
        while (m < kMaxVramListBytes && module.pahTileLoadType2.DataByte(image, m, i) != 0xFF) {
            ++m;
        }
        return static_cast<int64_t>(m + 1);
    });
    SetFreeSpaceFromLastRecord(image, module.pahUnit, rooms, [&](uint32_t i) {
        uint32_t n = 0;
        while (n < kMaxUnitRecords && module.pahUnit.DataByte(image, 5 * n, i) != 0xFF) {
            ++n;
        }
        return static_cast<int64_t>(5 * n + 1);
    });
    SetFreeSpaceFromLastRecord(image, module.pahTileLoad, rooms, [](uint32_t) { return 96; });
    SetFreeSpaceFromLastRecord(image, module.pahTile32, rooms, [](uint32_t) { return 1024; });
}

std::array<PointerArrayHandler*, 7> GameData::RoomHandlers() {
    return {&module.pahPal,    &module.pahTileLoad,      &module.pahMapAlloc, &module.pahMapLayout,
            &module.pahTile32, &module.pahTileLoadType2, &module.pahUnit};
}

void GameData::SelectRoom() {
    for (PointerArrayHandler* handler : RoomHandlers()) {
        handler->SetCurrent(currentRoom);
    }
    RebuildPatternMemory();
    ResetAnimations();
}

void GameData::RebuildPatternMemory() {
    PatternMemory.fill(0);
    LoadVramLoadList();
    LoadTileGroups();
}

void GameData::LoadVramLoadList() {
    const PointerArrayHandler& list = module.pahTileLoadType2;
    // The list runs to its first id of 0x80 or more, or to the top of the
    // 16-bit address space that its pointer reaches into. Id k lies at the
    // pointer plus k, as DataByte finds it; the pointer is read once.
    const uint16_t start = list.Pointer(image, 0);
    const uint32_t reach = 0x10000u - start;
    std::vector<uint8_t> ids;
    for (uint32_t k = 0; k < reach; ++k) {
        const uint32_t id = image.ReadRomByte(list.ToFileOffset(static_cast<uint16_t>(start + k)));
        if (id >= 0x80) {
            break;
        }
        ids.push_back(static_cast<uint8_t>(id));
    }
    // Each copy overwrites what earlier ones put there, so the result is that
    // of the last copy to reach each byte. Going through the ids from the last
    // one, only bytes no later copy has written are copied, and an id met
    // again has nothing left to give: a long list costs no more than its
    // distinct ids.
    std::array<bool, kPatternMemorySize> written{};
    std::array<bool, 0x80> done{};
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const uint32_t id = *it;
        if (done[id]) {
            continue;
        }
        done[id] = true;
        uint32_t descriptor = module.ptrTileLoadType2 + 5 * id;
        uint32_t v = image.ReadRomWord(descriptor);
        uint32_t destination = static_cast<uint32_t>(image.ReadRomByte(descriptor + 2)) << 8 |
                               image.ReadRomByte(descriptor + 3);
        uint32_t count = image.ReadRomByte(descriptor + 4);
        uint32_t source = module.startGfxType2 * 0x4000u + v + 16;
        // The bytes bound for 8192 and beyond are dropped.
        uint32_t length =
            std::min(16 * count, kPatternMemorySize - std::min(destination, kPatternMemorySize));
        for (uint32_t i = 0; i < length; ++i) {
            if (!written[destination + i]) {
                written[destination + i] = true;
                PatternMemory[destination + i] = image.ReadRomByte(source + i);
            }
        }
    }
}

void GameData::LoadTileGroups() {
    for (uint32_t g = 0; g < 64; ++g) {
        LoadTileGroup(g);
    }
}

GameData::TileGroupSource GameData::TileGroupSourceOf(uint32_t g, uint32_t room) const {
    const PointerArrayHandler& allocation = module.pahTileLoad;
    const uint32_t entry = room == kCurrentRoom ? allocation.current : room;
    g &= 63;
    const uint8_t selectorByte = allocation.DataByte(image, 64 + (g >> 1), entry);
    TileGroupSource source;
    source.selector = static_cast<uint8_t>((g & 1) ? (selectorByte & 0x0F) : (selectorByte >> 4));
    source.offset = (module.startGfxBg + (source.selector & 3u)) * 0x4000u +
                    allocation.DataByte(image, g, entry) * 64u + 16;
    return source;
}

void GameData::LoadTileGroup(uint32_t g) {
    if (g >= 64) {
        return;
    }
    const TileGroupSource from = TileGroupSourceOf(g);
    const uint32_t source = from.offset;
    uint8_t* destination = PatternMemory.data() + 0x1000 + 64 * g;
    if (!from.Mirrored()) {
        for (uint32_t i = 0; i < 64; ++i) {
            destination[i] = image.ReadRomByte(source + i);
        }
        return;
    }
    // Mirrored: the two columns of the 16 x 16 block change places and every
    // tile is mirrored left to right.
    for (uint32_t a = 0; a < 2; ++a) {
        for (uint32_t b = 0; b < 2; ++b) {
            uint32_t to = 16 * (a + 2 * b);
            uint32_t from = 16 * (a + 2 * (1 - b));
            for (uint32_t i = 0; i < 16; ++i) {
                destination[to + i] = ReverseBits(image.ReadRomByte(source + from + i));
            }
        }
    }
}

void GameData::RecomputeScreenUsage() {
    ScreenUsage.assign(ScreenUsageSize(), 0);
    const PointerArrayHandler& lists = module.pahMapAlloc;
    // Rooms holding the same pointer hold the same list: each list is read
    // once and counted once for every Room that holds it.
    std::map<uint16_t, std::pair<uint32_t, uint32_t>> holders;  // pointer: first Room, Rooms
    for (uint32_t r = 0; r < RoomCount(); ++r) {
        auto [it, added] = holders.try_emplace(lists.Pointer(image, 0, r), r, 0);
        ++it->second.second;
    }
    std::vector<uint16_t> starts;
    for (const auto& entry : holders) {
        starts.push_back(entry.first);
    }
    const std::vector<uint32_t> words = CountListsWords(image, lists, starts);
    const auto count = [&](uint16_t address, uint32_t rooms) {
        const uint32_t index = ScreenIndexOf(image.ReadRomWord(lists.ToFileOffset(address)));
        if (index < ScreenUsage.size()) {
            ScreenUsage[index] += rooms;
        }
    };
    uint64_t total = 0;
    for (const uint32_t n : words) {
        total += n;
    }
    if (total <= kMaxListWords) {
        size_t list = 0;
        for (const auto& [pointer, holder] : holders) {
            for (uint32_t k = 0; k < words[list]; ++k) {
                count(static_cast<uint16_t>(pointer + 2 * k), holder.second);
            }
            ++list;
        }
        return;
    }
    // Damaged lists can each run on for 0x10000 words. Each list adds its
    // Rooms to a run of its chain of addresses (the even or the odd ones,
    // 0x8000 long, so a run may go round it twice); the runs are summed per
    // address first, and every address's word is then read once.
    constexpr uint32_t kChain = 0x8000;
    std::array<std::vector<int64_t>, 2> steps{std::vector<int64_t>(kChain + 1, 0),
                                              std::vector<int64_t>(kChain + 1, 0)};
    std::array<int64_t, 2> rounds{};
    size_t list = 0;
    for (const auto& [pointer, holder] : holders) {
        const uint32_t parity = pointer & 1u;
        const uint32_t from = pointer >> 1;
        const uint32_t n = words[list++];
        const int64_t rooms = holder.second;
        rounds[parity] += rooms * (n / kChain);
        const uint32_t to = from + n % kChain;
        steps[parity][from] += rooms;
        if (to <= kChain) {
            steps[parity][to] -= rooms;
        } else {
            steps[parity][kChain] -= rooms;
            steps[parity][0] += rooms;
            steps[parity][to - kChain] -= rooms;
        }
    }
    for (uint32_t parity = 0; parity < 2; ++parity) {
        int64_t covering = rounds[parity];
        for (uint32_t i = 0; i < kChain; ++i) {
            covering += steps[parity][i];
            if (covering > 0) {
                count(static_cast<uint16_t>(i << 1 | parity), static_cast<uint32_t>(covering));
            }
        }
    }
}

int32_t GameData::FirstUnusedScreen() {
    RecomputeScreenUsage();
    for (uint32_t i = 0; i < ScreenUsage.size(); ++i) {
        if (ScreenUsage[i] == 0) {
            return ScreenAddressOf(i);
        }
    }
    return -1;
}

uint32_t GameData::ScreenIndexOf(uint16_t address) const {
    if (address < module.mapAllocDataStart) {
        return 0;
    }
    if (address > 0xC800) {
        // Only a screen area starting inside the hole has addresses that lie
        // less than 8 bytes above its start; they belong to no later screen.
        if (address - 8u < module.mapAllocDataStart) {
            return 0;
        }
        return (address - 8u - module.mapAllocDataStart) >> 6;
    }
    return (address - module.mapAllocDataStart) >> 6;
}

uint16_t GameData::ScreenAddressOf(uint32_t index) const {
    uint32_t address = (module.mapAllocDataStart + 64u * index) & 0xFFFF;
    if (index >= kScreensBeforeHole) {
        address += 8;
    }
    return static_cast<uint16_t>(address);
}

uint32_t GameData::ScreenCount(uint32_t room) const {
    uint32_t entry = room == kCurrentRoom ? module.pahMapAlloc.current : room;
    return CountListWords(image, module.pahMapAlloc, entry);
}

std::vector<uint32_t> GameData::ScreenCounts(const std::vector<uint16_t>& pointers) const {
    return CountListsWords(image, module.pahMapAlloc, pointers);
}

void GameData::ResetAnimations() {
    for (uint32_t t = 0; t < kUnitTypes; ++t) {
        UnitAnimationState& state = unitAnimations[t];
        state.frameList = module.unitSpriteAddress[t];
        state.frameOffset = 0;
        if (state.frameList != 0) {
            uint32_t frame = module.phSprite.ToFileOffset(state.frameList);
            uint32_t n = image.ReadRomByte(frame);
            state.countdown = image.ReadRomByte(frame + 4 * n + 1) & 0x7F;
        }
    }
}

void GameData::DrawBackgroundTile(PixelSurface& surface, int32_t y, int32_t x, uint32_t tile,
                                  const uint32_t* colours) const {
    uint32_t offset = (16 * tile + 0x1000) & 0x1FFF;
    TileRenderer::DrawTile(surface, y, x, PatternMemory.data() + offset, colours);
}

void GameData::DrawSpriteTile(PixelSurface& surface, int32_t y, int32_t x, uint32_t tile,
                              const uint32_t* colours) const {
    uint32_t offset = 16 * (tile & 0xFF);
    TileRenderer::DrawSprite(surface, y, x, PatternMemory.data() + offset, colours, false, false);
}

void GameData::SetPixel(PixelSurface& surface, int32_t y, int32_t x, uint32_t colour) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) {
        return;
    }
    surface.At(x, y) = colour;
}

void GameData::Outline(PixelSurface& surface, int32_t y, int32_t x, int32_t h, int32_t w,
                       uint32_t colour) {
    for (int32_t i = 0; i <= w; ++i) {
        SetPixel(surface, y, x + i, colour);
        SetPixel(surface, y + h, x + i, colour);
    }
    for (int32_t j = 0; j <= h; ++j) {
        SetPixel(surface, y + j, x, colour);
        SetPixel(surface, y + j, x + w, colour);
    }
}

void GameData::Fill(PixelSurface& surface, int32_t y, int32_t x, int32_t h, int32_t w,
                    uint32_t colour) {
    // The pixels SetPixel would set one by one: the box clipped to the
    // surface, filled row by row.
    if (surface.pixels == nullptr || h <= 0 || w <= 0) {
        return;
    }
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + h, surface.height);
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + w, surface.width);
    if (top >= bottom || left >= right) {
        return;
    }
    for (int64_t row = top; row < bottom; ++row) {
        std::fill_n(surface.pixels + row * surface.width + left, right - left, colour);
    }
}

void GameData::Frame(PixelSurface& surface, int32_t y, int32_t x, int32_t h, int32_t w) {
    Outline(surface, y, x, h - 1, w - 1, 0x000000);
    Outline(surface, y + 1, x + 1, h - 3, w - 3, 0xFFFFFF);
    Outline(surface, y + 2, x + 2, h - 5, w - 5, 0xFFFFFF);
}

void GameData::CopyPicture(PixelSurface& destination, const PixelSurface& source, int32_t y,
                           int32_t x) {
    Resampler::BlitImage(destination, source, x, y);
}

}  // namespace fenmap
