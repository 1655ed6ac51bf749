/*
 * Turns the offsets in a game definition into a list of byte runs inside the image, and writes
 * patches into those runs. A patch names its run by position in the list, so the order in which Of
 * adds runs is part of the input format: reordering them changes what a saved input does. Runs are
 * not merged, so a byte may lie in more than one.
 */
#include "tests/fuzz/ImageAreas.h"

#include <algorithm>

#include "core/RomImage.h"

namespace fenmap::fuzz::ImageAreas {

namespace {

// Takes 64-bit bounds so that a 32-bit offset plus a length cannot wrap before the cut. With size
// 0x110, a run 0x100 to 0x200 becomes 0x100 to 0x110, and one that starts at 0x110 or later is
// dropped. Every stored run therefore holds at least one byte.
void Add(std::vector<ImageArea>& areas, uint64_t start, uint64_t end, uint32_t size) {
    start = std::min<uint64_t>(start, size);
    end = std::min<uint64_t>(end, size);
    if (start < end) {
        areas.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(end)});
    }
}

void AddHandler(std::vector<ImageArea>& areas, const PointerArrayHandler& handler,
                const RomImage& image) {
    const uint32_t size = image.Size();
    const uint32_t entries = handler.EntryCount();
    if (entries == 0) {
        return;
    }
    const uint32_t table = handler.EntryOffset(0);
    Add(areas, table, uint64_t{table} + uint64_t{entries} * handler.stride, size);
    // The table need not be sorted, so the start of the data is found by taking the minimum over
    // all entries. With a lowest pointer of 0x8100 and an edge of 0x8140 the run is 64 bytes.
    uint16_t lowest = 0xFFFF;
    for (uint32_t i = 0; i < entries; ++i) {
        lowest = std::min(lowest, handler.Pointer(image, 0, i));
    }
    // Without this test the unsigned subtraction below could wrap to a huge length.
    if (handler.dataEdge > lowest) {
        const uint32_t from = handler.ToFileOffset(lowest);
        Add(areas, from, uint64_t{from} + (handler.dataEdge - lowest), size);
    }
}

}  // namespace

std::vector<ImageArea> Of(const GameModule& module, const std::vector<uint8_t>& bytes) {
    RomImage image;
    image.bytes = bytes;
    const uint32_t size = image.Size();
    std::vector<ImageArea> areas;
    for (const PointerArrayHandler* handler :
         {&module.pahMapAlloc, &module.pahTileLoad, &module.pahPal, &module.pahMapLayout,
          &module.pahTile32, &module.pahUnit, &module.pahTileLoadType2,
          &module.pahMapAreaMovement}) {
        AddHandler(areas, *handler, image);
    }
    const uint32_t screens =
        module.phMapScreenData.ToFileOffset(static_cast<uint16_t>(module.mapAllocDataStart));
    Add(areas, screens, uint64_t{screens} + 64u * module.mapIndexes + 8, size);
    for (uint32_t table :
         {module.ptrEntranceScreen, module.ptrEntranceBlock, module.ptrExitRoom,
          module.ptrExitEntrance, module.ptrRoomMusic, module.ptrAreaEndItem,
          module.ptrAreaParachute, module.ptrNA_ChamberItem, module.ptrNA_ChItemAddress,
          module.ptrMapAreaXY, module.ptrMapTruckInit, module.ptrMapPalette, module.ptrMapTileMap,
          module.ptrMapPathPreviewSpriteAddr, module.ptrMapQuadSpriteTable,
          module.ptrMapAttributeTable}) {
        // A fixed 256 bytes for each table, whatever its real length.
        Add(areas, table, uint64_t{table} + 256, size);
    }
    Add(areas, module.ptrTileLoadType2, uint64_t{module.ptrTileLoadType2} + 5 * 0x80, size);
    for (uint16_t frames : module.unitSpriteAddress) {
        // A zero address adds no run.
        if (frames != 0) {
            const uint32_t from = module.phSprite.ToFileOffset(frames);
            Add(areas, from, uint64_t{from} + 64, size);
        }
    }
    return areas;
}

// The image must be at least as long as the one the areas were computed from, because writes are
// checked against the area only.
void ApplyPatches(const std::vector<ImageArea>& areas, std::span<const uint8_t> patches,
                  std::vector<uint8_t>& image) {
    if (areas.empty()) {
        return;
    }
    size_t at = 0;
    while (at + 4 <= patches.size()) {
        const ImageArea& area = areas[patches[at] % areas.size()];
        const uint32_t length = area.end - area.start;
        // The remainder is defined because no area is empty. In an area of 100 bytes, offset bytes
        // 0x32 0x01 give 306, which lands at 6.
        uint32_t offset = (patches[at + 1] | uint32_t{patches[at + 2]} << 8) % length;
        const size_t n = patches[at + 3];
        at += 4;
        // Dropped bytes still advance the read position, so the next patch header is found where
        // it belongs: at offset 98 of 100 with n = 3, two bytes are written and the third is
        // skipped. A last patch cut short writes what it has.
        for (size_t i = 0; i < n && at < patches.size(); ++i, ++at, ++offset) {
            if (offset < length) {
                image[area.start + offset] = patches[at];
            }
        }
    }
}

}  // namespace fenmap::fuzz::ImageAreas
