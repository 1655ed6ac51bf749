/*
 * Writes the lists that say which sprite tile groups each Room loads, and the descriptor table
 * those lists index. WriteVramLists first builds a list of descriptor ids per Room from its plan,
 * storing equal lists once, then adds two lists that belong to no Room and writes the pointer
 * table. After that it emits the descriptors themselves. An id is simply a position in that table,
 * so DescriptorOf, the name array and the sequence of descriptor calls must stay in step.
 */
#include "tools/fenmap-make-demo/VramLoadLists.h"

#include <map>

#include "tools/fenmap-make-demo/DemoLayout.h"
#include "tools/fenmap-make-demo/RecordArea.h"

namespace fenmap::demo {

namespace {

namespace L = DemoLayout;

constexpr int kRooms = RoomCatalogue::kRooms;

// Descriptor ids of the sprite sets.
uint8_t DescriptorOf(SpriteSet set) {
    // Ids 11 and 12 are missing because they are the overworld tile loads, which have no
    // SpriteSet. The fallback 0xFF equals the list terminator, so callers test for
    // SpriteSet::Count before asking.
    switch (set) {
        case SpriteSet::Common:
            return 0;
        case SpriteSet::Hero:
            return 1;
        case SpriteSet::Infantry:
            return 2;
        case SpriteSet::Wildlife:
            return 3;
        case SpriteSet::Robots:
            return 4;
        case SpriteSet::ItemsA:
            return 5;
        case SpriteSet::Airborne:
            return 6;
        case SpriteSet::Machines:
            return 7;
        case SpriteSet::Guns:
            return 8;
        case SpriteSet::Camp:
            return 9;
        case SpriteSet::ItemsB:
            return 10;
        case SpriteSet::WorldSprites:
            return 13;
        case SpriteSet::StatusBar:
            return 14;
        default:
            return 0xFF;
    }
}

// Indexed by descriptor id. Ids 15 to 19 have names and table entries but appear in none of the
// lists written below.
const char* const kDescriptorNames[] = {
    "Common objects",
    "Hero",
    "Infantry",
    "Wildlife",
    "Robots",
    "Items (first half)",
    "Airborne",
    "Machines",
    "Fortress guns",
    "Camp",
    "Items (second half)",
    "Overworld tiles 1",
    "Overworld tiles 2",
    "Overworld sprites",
    "Status bar",
    "Hero parachute",
    "Exit doors",
    "Infantry (soldiers only)",
    "Robots (sentries only)",
    "Reserved",
};
// Must equal both the number of names above and the number of descriptors emitted before the
// padding; nothing checks this.
constexpr int kDescriptors = 20;

}  // namespace

std::vector<std::string> VramLoadLists::Names() {
    return {std::begin(kDescriptorNames), std::end(kDescriptorNames)};
}

VramLoadLists::VramLoadLists(DemoWork& work, const SpriteSheets& sheets)
    : DemoStage(work), sheets_(sheets) {}

void VramLoadLists::WriteVramLists() {
    DataAreaManifest& m = manifest_.vramLoad;
    RecordArea::Place(m, "pahTileLoadType2", L::kTableBank, L::kVramTable, kRooms + 2,
                      L::kTableBank, L::kVramData, L::kVramDataEdge);
    RecordArea area(m, image_);
    // Keyed by the ids without their end byte, so a Room can reuse a list whichever way it ends.
    // The order of ids counts too: the same two sets swapped between A and B make a separate list.
    std::map<std::vector<uint8_t>, uint16_t> byIds;
    std::vector<uint16_t> pointers(kRooms + 2);
    int lists = 0;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        std::vector<uint8_t> ids = {DescriptorOf(SpriteSet::Common), DescriptorOf(SpriteSet::Hero)};
        if (plan.setA != SpriteSet::Count) {
            ids.push_back(DescriptorOf(plan.setA));
        }
        if (plan.setB != SpriteSet::Count) {
            ids.push_back(DescriptorOf(plan.setB));
        }
        if (plan.statusBar) {
            ids.push_back(DescriptorOf(SpriteSet::StatusBar));
        }
        auto found = byIds.find(ids);
        if (found == byIds.end()) {
            // Every third list ends with 0x80 and runs into the next one for
            // its 0xFF.
            std::vector<uint8_t> bytes = ids;
            // Counts stored lists, not Rooms, so the third, sixth and ninth new lists are
            // affected. If the third holds ids 0, 1, 2, its bytes are 00 01 02 80.
            const bool endsBy80 = lists % 3 == 2;
            bytes.push_back(endsBy80 ? 0x80 : 0xFF);
            const uint16_t at = area.Add(bytes, plan.name);
            if (endsBy80) {
                // Records only the Room that first stored the list, not those that reuse it later.
                manifest_.vramListsEndedBy80.push_back(r);
            }
            found = byIds.emplace(ids, at).first;
            ++lists;
        }
        pointers[static_cast<size_t>(r)] = found->second;
        rooms_[static_cast<size_t>(r)].vram = found->second;
    }
    // These follow the Rooms' lists, so even a last Room list ending in 0x80 has another list
    // added after it. Their pointers take the two entries past the last Room.
    pointers[kRooms] = area.Add({11, 12, 13, 0xFF}, "overworld");
    pointers[kRooms + 1] = area.Add({0, 1, 5, 10, 0xFF}, "ending parade");
    area.Finish(32);
    area.WriteTable(pointers);

    // The descriptors: sets at their places, a few partial loads, unused
    // slots that load nothing.
    std::vector<uint8_t> table;
    // The source goes low byte first but the destination high byte first. Source 0x4800,
    // destination 0x1800 and 128 tiles become 00 48 18 00 80.
    auto descriptor = [&](uint16_t source, uint16_t destination, uint8_t count) {
        table.push_back(static_cast<uint8_t>(source & 0xFF));
        table.push_back(static_cast<uint8_t>(source >> 8));
        table.push_back(static_cast<uint8_t>(destination >> 8));
        table.push_back(static_cast<uint8_t>(destination & 0xFF));
        table.push_back(count);
    };
    auto whole = [&](SpriteSet set) {
        const SpriteSheets::Placement w = sheets_.Where(set);
        descriptor(w.source, w.destination, w.count);
    };
    // The order here fixes ids 0 to 10 and must match DescriptorOf.
    for (SpriteSet set :
         {SpriteSet::Common, SpriteSet::Hero, SpriteSet::Infantry, SpriteSet::Wildlife,
          SpriteSet::Robots, SpriteSet::ItemsA, SpriteSet::Airborne, SpriteSet::Machines,
          SpriteSet::Guns, SpriteSet::Camp, SpriteSet::ItemsB}) {
        whole(set);
    }
    // Offset 0x4000 is just past the 16 KB sprite bank. 128 tiles of 16 bytes fill 0x800 bytes, so
    // the second load continues where the first stops, in source and destination alike.
    descriptor(0x4000, 0x1000, 128);  // the overworld's tiles, from the next bank
    descriptor(0x4800, 0x1800, 128);
    whole(SpriteSet::WorldSprites);
    whole(SpriteSet::StatusBar);
    const SpriteSheets::Placement hero = sheets_.Where(SpriteSet::Hero);
    // Skips the hero's first four tiles, 64 bytes, and loads the next four at 0x0840, which is
    // tile 0x84. That is their usual place, as the hero starts at tile 0x80.
    descriptor(static_cast<uint16_t>(hero.source + 4 * 16), 0x0840, 4);
    const SpriteSheets::Placement common = sheets_.Where(SpriteSet::Common);
    // This and the next two loads keep the set's own source and destination and shorten only the
    // count, so the tiles they do load keep their usual numbers.
    descriptor(common.source, common.destination, 16);
    const SpriteSheets::Placement infantry = sheets_.Where(SpriteSet::Infantry);
    descriptor(infantry.source, infantry.destination, 18);
    const SpriteSheets::Placement robots = sheets_.Where(SpriteSet::Robots);
    descriptor(robots.source, robots.destination, 12);
    descriptor(0, 0, 0);
    manifest_.vramDescriptors = kDescriptors;
    // Fills the remaining slots with zeros, five bytes each, so an unused id has a tile count of
    // 0.
    while (table.size() < 5u * L::kDescriptorSlots) {
        table.push_back(0);
    }
    image_.Put(BankImage::OffsetInBank(L::kTableBank, L::kVramDescriptors), table,
               "VRAM load descriptors");
}

}  // namespace fenmap::demo
