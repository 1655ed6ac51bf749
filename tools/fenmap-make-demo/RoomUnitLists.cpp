/*
 * Turns each Room's plan and painted map into a list of five-byte unit records closed by 0xFF, and
 * writes the lists with their pointer table. WriteUnits walks the Rooms by number, takes the bytes
 * from UnitList unless a Room shares another's list, and keeps each address in the Room's work
 * record. The maps, list owners and layout sizes in those records must be filled in beforehand,
 * because UnitList picks its standing places from them.
 */
#include "tools/fenmap-make-demo/RoomUnitLists.h"

#include <algorithm>

#include "tools/fenmap-make-demo/DemoLayout.h"
#include "tools/fenmap-make-demo/DemoRandom.h"
#include "tools/fenmap-make-demo/RecordArea.h"

namespace fenmap::demo {

namespace {

namespace L = DemoLayout;

constexpr int kRooms = RoomCatalogue::kRooms;

}  // namespace

// Only a reference to the catalogue is kept, so it must outlive this stage.
RoomUnitLists::RoomUnitLists(DemoWork& work, const UnitCatalogue& units)
    : DemoStage(work), units_(units) {}

std::vector<uint8_t> RoomUnitLists::UnitList(int room) {
    const RoomPlan& plan = plans_[static_cast<size_t>(room)];
    const RoomWork& w = rooms_[static_cast<size_t>(room)];
    if (plan.noUnits) {
        return {0xFF};
    }
    // A Room may show another Room's screens, so the map comes from the Room that owns the list,
    // while the layout size below is this Room's own. The owner must have a map, as it is
    // dereferenced unchecked.
    const RoomWork& owner =
        rooms_[static_cast<size_t>(plan.copyListOf >= 0 ? plan.copyListOf : w.listOwner)];
    const RoomMap& map = *owner.map;
    // The width counts two columns beyond those used here: a width of 6 leaves 4 columns, which
    // keeps spots with x from 0 to 63. At least one screen is kept.
    const int viewCols = w.layoutWidth > 2 ? w.layoutWidth - 2 : 1;
    const int viewRows = w.layoutHeight > 0 ? w.layoutHeight : 1;
    std::vector<RoomSpot> spots;
    for (const RoomSpot& s : map.spots) {
        if (s.x / 16 < viewCols && s.y / 15 < viewRows) {
            spots.push_back(s);
        }
    }
    // The copies are made after the filter above, so they are not held to viewCols. The count n is
    // taken first because the loop appends to the vector it reads.
    if (plan.layoutColumns > 0) {
        // The repeated corridor: the same standing places further along.
        const size_t n = spots.size();
        for (int k = 1; k * map.Cols() < plan.layoutColumns; ++k) {
            for (size_t i = 0; i < n; ++i) {
                spots.push_back({spots[i].x + k * map.Width(), spots[i].y});
            }
        }
    }
    // Later code takes spots modulo the size and uses back(), so the vector must not be empty.
    if (spots.empty()) {
        spots.push_back({4, 11});
    }
    // The seed depends on the room number alone, so other Rooms' draws do not change this Room's
    // list.
    DemoRandom random(static_cast<uint32_t>(room * 977 + 13));
    const std::vector<int> enemies = units_.TypesFor(plan.setA, plan.setB, 0);
    const std::vector<int> objects = units_.TypesFor(plan.setA, plan.setB, 1);
    const std::vector<int> controls = units_.TypesFor(plan.setA, plan.setB, 2);
    const std::vector<int> bosses = units_.TypesFor(plan.setA, plan.setB, 4);
    const std::vector<int> allies = units_.TypesFor(plan.setA, plan.setB, 5);
    std::vector<uint8_t> bytes;
    // Appends one record: type, x within the screen, screen column plus one, y within the screen,
    // screen row. A unit without a place gets four zeros, which differ from a placed one because
    // its column byte starts at 1.
    auto add = [&](int type, const RoomSpot* spot) {
        const UnitCatalogue::UnitType& u = units_.Type(type);
        bytes.push_back(static_cast<uint8_t>(type));
        if (spot == nullptr) {
            bytes.insert(bytes.end(), {0, 0, 0, 0});
            return;
        }
        const int x = spot->x * 16 + 8;
        // Puts the unit's centre half its height above the bottom of the spot's cell, less one
        // pixel. Spot (20, 13) with height 24 gives x 328 and y 211, stored as 72, 2, 211, 0.
        const int y = (spot->y + 1) * 16 - u.height / 2 - 1;
        bytes.push_back(static_cast<uint8_t>(x % 256));
        bytes.push_back(static_cast<uint8_t>(x / 256 + 1));
        bytes.push_back(static_cast<uint8_t>(y % 240));
        bytes.push_back(static_cast<uint8_t>(y / 240));
    };
    // Wraps the index, since the jitter added below can reach one past the last spot.
    auto spotAt = [&](size_t i) { return &spots[i % spots.size()]; };
    int realScreens = 0;
    for (int r = 0; r < map.Rows(); ++r) {
        for (int c = 0; c < map.Cols(); ++c) {
            realScreens += map.IsReal(r, c) ? 1 : 0;
        }
    }
    if (plan.chamber) {
        add(UnitCatalogue::kChamberItemType, spotAt(spots.size() / 2));
        if (!allies.empty()) {
            add(allies[static_cast<size_t>(room % static_cast<int>(allies.size()))], spotAt(1));
        }
        add(0x50, spotAt(spots.size() - 1));  // a medkit
        add(0x52, spotAt(0));                 // the way out
        bytes.push_back(0xFF);
        return bytes;
    }
    if (plan.boss && !bosses.empty()) {
        add(bosses[static_cast<size_t>(room % static_cast<int>(bosses.size()))],
            spotAt(spots.size() / 2));
    }
    // Four real screens give 9 or 10 turns; large maps stop at 38.
    const int n = std::min(38, 1 + 2 * realScreens + random.Below(2));
    for (int i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i) * spots.size() / static_cast<size_t>(n) +
                          static_cast<size_t>(random.Below(2));
        // Every sixth turn places an object, or an enemy if the sets have no objects. Without
        // enemies the other turns add nothing.
        if (i % 6 == 5 && !objects.empty()) {
            add(objects[static_cast<size_t>(random.Below(static_cast<int>(objects.size())))],
                spotAt(at));
        } else if (!enemies.empty()) {
            add(enemies[static_cast<size_t>(random.Below(static_cast<int>(enemies.size())))],
                spotAt(at));
        }
    }
    if (!controls.empty() && realScreens > 1) {
        const int c = controls[static_cast<size_t>(room % static_cast<int>(controls.size()))];
        add(c, units_.Type(c).placed ? spotAt(spots.size() / 3) : nullptr);
        add(0x60, nullptr);  // an enemy spawner: no place of its own
    }
    add(0x52, &spots.back());  // the exit door
    bytes.push_back(0xFF);
    return bytes;
}

void RoomUnitLists::WriteUnits() {
    DataAreaManifest& m = manifest_.unit;
    RecordArea::Place(m, "pahUnit", L::kTableBank, L::kUnitTable, kRooms, L::kTableBank,
                      L::kUnitData, L::kUnitDataEdge);
    RecordArea area(m, image_);
    std::vector<uint16_t> pointers(kRooms);
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        // The shared Room must have a lower number, as its address is read here and has to be set
        // already.
        if (plan.shareUnitsOf >= 0) {
            w.unit = rooms_[static_cast<size_t>(plan.shareUnitsOf)].unit;
        } else {
            const std::vector<uint8_t> list = UnitList(r);
            // The division drops the closing 0xFF: 46 bytes count as 9 records, and a lone 0xFF as
            // none.
            manifest_.unitRecords += static_cast<int>(list.size() / 5);
            w.unit = area.Add(list, plan.name);
        }
        pointers[static_cast<size_t>(r)] = w.unit;
        // No table entry points at these bytes, because the address is not kept.
        if (r == 0x30) {
            area.AddGap({0x00, 0x40, 0x01, 0x90, 0x00, 0xFF}, "an old unit list");
        }
    }
    area.Finish(64);
    area.WriteTable(pointers);
}

}  // namespace fenmap::demo
