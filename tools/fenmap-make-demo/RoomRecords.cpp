/*
 * Turns the screen lists, layouts and themes of the Rooms into records, one pointer table and data
 * area per kind of data. Each writer follows the same path: Place, then Add or AddGap in Room
 * order, then Finish and WriteTable. A Room that shares a record reads the address an earlier pass
 * of the loop stored, so the Room it refers to has to come first. The painted screens, layout
 * cells and Tile32 sets must be ready before these writers run.
 */
#include "tools/fenmap-make-demo/RoomRecords.h"

#include <map>
#include <stdexcept>
#include <string>

#include "tools/fenmap-make-demo/DemoLayout.h"
#include "tools/fenmap-make-demo/RecordArea.h"

namespace fenmap::demo {

namespace {

namespace L = DemoLayout;

constexpr int kRooms = RoomCatalogue::kRooms;

// A palette one step darker: for the night-time and ruined variants.
std::vector<uint8_t> Darker(std::vector<uint8_t> palette) {
    // One step takes 0x10 off a colour and keeps its low digit, so 0x21 becomes 0x11. The first of
    // every four bytes takes two steps: 0x21 becomes 0x01, and 0x11 goes through 0x01 to 0x0F. A
    // colour already below 0x10 has no darker row and turns into 0x0F.
    for (size_t i = 0; i < palette.size(); ++i) {
        uint8_t& c = palette[i];
        // These columns are left alone; subtracting from them would change 0x1D into 0x0D, for
        // example.
        if ((c & 0x0F) >= 0x0D) {
            continue;
        }
        const bool background = i % 4 == 0;
        const int steps = background ? 2 : 1;
        for (int s = 0; s < steps; ++s) {
            if (c >= 0x10) {
                c = static_cast<uint8_t>(c - 0x10);
            } else if (c != 0x0F) {
                c = 0x0F;
            }
        }
    }
    return palette;
}

}  // namespace

// The screens are held by reference, so they must outlive this object.
RoomRecords::RoomRecords(DemoWork& work, const RoomScreens& screens)
    : DemoStage(work), screens_(screens) {}

void RoomRecords::WriteMapAllocation() {
    DataAreaManifest& m = manifest_.mapAlloc;
    RecordArea::Place(m, "pahMapAlloc", L::kTableBank, L::kMapAllocTable, kRooms, L::kScreenBank,
                      L::kMapAllocData, L::kMapAllocDataEdge);
    RecordArea area(m, image_);
    std::vector<uint16_t> pointers(kRooms, 0);
    for (int r = 0; r < kRooms; ++r) {
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        // The owner has a lower number than a Room that shares its list, so its address is already
        // known here.
        if (w.listOwner != r) {
            w.mapAlloc = rooms_[static_cast<size_t>(w.listOwner)].mapAlloc;
        } else {
            std::vector<uint8_t> bytes;
            for (int s : w.listScreens) {
                const std::vector<uint8_t> a = BankImage::Word(L::ScreenAddress(s));
                bytes.insert(bytes.end(), a.begin(), a.end());
            }
            // The list ends with the word 0xFFFF. A Room with three screens therefore takes 8
            // bytes: three addresses and the end mark.
            bytes.push_back(0xFF);
            bytes.push_back(0xFF);
            w.mapAlloc = area.Add(bytes, plans_[static_cast<size_t>(r)].name);
        }
        pointers[static_cast<size_t>(r)] = w.mapAlloc;
        // The old list lies directly behind whatever was laid down up to Room 0x20. It goes in as
        // a gap, so no table entry points to it although its screens are real ones.
        if (r == 0x20) {
            std::vector<uint8_t> old;
            for (int s : screens_.CutScreens()) {
                const std::vector<uint8_t> a = BankImage::Word(L::ScreenAddress(s));
                old.insert(old.end(), a.begin(), a.end());
            }
            old.push_back(0xFF);
            old.push_back(0xFF);
            area.AddGap(old, "list of a cut Room");
        }
    }
    // At least 64 bytes must stay free, or the build stops here.
    area.Finish(64);
    area.WriteTable(pointers);
}

void RoomRecords::WriteLayouts() {
    DataAreaManifest& m = manifest_.mapLayout;
    RecordArea::Place(m, "pahMapLayout", L::kTableBank, L::kLayoutTable, kRooms, L::kScreenBank,
                      L::kLayoutData, L::kLayoutDataEdge, 4);
    RecordArea area(m, image_);
    std::vector<uint16_t> pointers(kRooms, 0);
    std::vector<std::vector<uint8_t>> extra(kRooms);
    int normalRecords = 0;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        // Builds the layout bytes row by row, with a zero border on either side of the cells.
        // Three columns and two rows holding 0 1 2 and 1 1 0 become 0 0 1 2 0 0 1 1 0 0. That is
        // 10 bytes, stored with width 5 and height 2.
        auto record = [&]() {
            std::vector<uint8_t> bytes;
            for (int row = 0; row < w.layoutRows; ++row) {
                bytes.push_back(0);
                for (int col = 0; col < w.layoutCols; ++col) {
                    bytes.push_back(w.layoutCells[static_cast<size_t>(row * w.layoutCols + col)]);
                }
                bytes.push_back(0);
            }
            return bytes;
        };
        switch (plan.layout) {
            case LayoutKind::Normal:
                w.layout = area.Add(record(), plan.name);
                w.layoutWidth = static_cast<uint8_t>(w.layoutCols + 2);
                w.layoutHeight = static_cast<uint8_t>(w.layoutRows);
                // Just Normal layouts are counted, so the gap follows the fifth of them no matter
                // how many copies or narrow layouts come before it.
                if (++normalRecords == 5) {
                    area.AddGap({0, 1, 2, 0, 0, 0}, "an old layout");
                }
                break;
            case LayoutKind::None:
                // The pointer still needs some value, so it takes the start of the data area; the
                // zero width and height say that nothing is to be read there.
                w.layout = L::kLayoutData;
                w.layoutWidth = 0;
                w.layoutHeight = 0;
                manifest_.roomsWithoutLayout.push_back(r);
                break;
            case LayoutKind::Narrow: {
                // Only border bytes; readers that count at least one column
                // see the list indices in the right border.
                std::vector<uint8_t> bytes;
                // A height of 3 gives the bytes 0 0 0 1 0 2.
                for (int row = 0; row < plan.layoutHeight; ++row) {
                    bytes.push_back(0);
                    bytes.push_back(static_cast<uint8_t>(row));
                }
                w.layout = area.Add(bytes, plan.name);
                w.layoutWidth = 2;
                w.layoutHeight = plan.layoutHeight;
                manifest_.narrowLayoutRoom = r;
                break;
            }
            case LayoutKind::ShareOf: {
                const RoomWork& other = rooms_[static_cast<size_t>(plan.layoutRoom)];
                w.layout = other.layout;
                // A planned size of zero means that the other Room's size is used. A nonzero size
                // reads the same bytes with another row length or count.
                w.layoutWidth = plan.layoutWidth ? plan.layoutWidth : other.layoutWidth;
                w.layoutHeight = plan.layoutHeight ? plan.layoutHeight : other.layoutHeight;
                break;
            }
            case LayoutKind::CopyOf: {
                const RoomWork& other = rooms_[static_cast<size_t>(plan.layoutRoom)];
                // The bytes are built from this Room's own cells while the size comes from the
                // other Room, so the plan has to pair Rooms whose layout cells are equal.
                w.layout = area.Add(record(), plan.name + " (copy)");
                w.layoutWidth = other.layoutWidth;
                w.layoutHeight = other.layoutHeight;
                manifest_.identicalLayout.push_back({plan.layoutRoom, r});
                break;
            }
        }
        pointers[static_cast<size_t>(r)] = w.layout;
        // These two bytes follow the pointer in the 4-byte table entry.
        extra[static_cast<size_t>(r)] = {w.layoutWidth, w.layoutHeight};
        // The size is counted without the border columns. If several Rooms have it, the last one
        // is noted.
        if (w.layoutCols == 16 && w.layoutRows == 8) {
            manifest_.largestLayoutRoom = r;
        }
    }
    area.Finish(64);
    area.WriteTable(pointers, extra);
}

void RoomRecords::WriteTileLoadsAndPalettes() {
    DataAreaManifest& t = manifest_.tileLoad;
    RecordArea::Place(t, "pahTileLoad", L::kTableBank, L::kTileLoadTable, kRooms, L::kMiscBank,
                      L::kTileLoadData, L::kTileLoadDataEdge);
    DataAreaManifest& p = manifest_.palette;
    RecordArea::Place(p, "pahPal", L::kTableBank, L::kPaletteTable, kRooms, L::kMiscBank,
                      L::kPaletteData, L::kPaletteDataEdge);
    RecordArea tileArea(t, image_);
    RecordArea paletteArea(p, image_);
    // Address and first Room of the record written for each key. Later Rooms with the same key
    // reuse the address, and copies name that first Room as their original.
    std::map<int, uint16_t> tileByKey, paletteByKey;
    std::map<int, int> tileOwner, paletteOwner;
    std::vector<uint16_t> tilePointers(kRooms), palettePointers(kRooms);
    int tileRecords = 0, paletteRecords = 0;
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& w = rooms_[static_cast<size_t>(r)];
        const Theme& theme = themes_[plan.theme];
        // Planned keys and theme numbers share one number space: a planned key equal to a theme
        // number joins that theme's record.
        const int tileKey = plan.tileLoadKey >= 0 ? plan.tileLoadKey : plan.theme;
        if (plan.tileLoadCopy || !tileByKey.count(tileKey)) {
            const uint16_t at = tileArea.Add(theme.TileAllocation(), plan.name);
            if (plan.tileLoadCopy) {
                // A copy does not replace the owner of its key. The lookup throws if no Room has
                // written the original yet, so a copy must come after it.
                manifest_.identicalTileLoad.push_back({tileOwner.at(tileKey), r});
            } else {
                tileByKey[tileKey] = at;
                tileOwner[tileKey] = r;
            }
            w.tileLoad = at;
            if (++tileRecords == 4) {
                // An allocation no Room uses any more.
                std::vector<uint8_t> old = theme.TileAllocation();
                // One flipped bit makes the leftover differ from the theme's live record.
                old[0] ^= 0x01;
                tileArea.AddGap(old, "an old tile allocation");
            }
        } else {
            w.tileLoad = tileByKey.at(tileKey);
        }
        tilePointers[static_cast<size_t>(r)] = w.tileLoad;

        const int paletteKey = plan.paletteKey >= 0 ? plan.paletteKey : plan.theme;
        // A night palette is not entered under its key and does not count towards the gap below.
        // Later Rooms with the same key therefore still get the normal colours.
        if (plan.nightPalette) {
            w.palette = paletteArea.Add(Darker(theme.PaletteRecord()), plan.name + " (night)");
        } else if (plan.paletteCopy || !paletteByKey.count(paletteKey)) {
            const uint16_t at = paletteArea.Add(theme.PaletteRecord(), plan.name);
            if (plan.paletteCopy) {
                manifest_.identicalPalette.push_back({paletteOwner.at(paletteKey), r});
            } else {
                paletteByKey[paletteKey] = at;
                paletteOwner[paletteKey] = r;
            }
            w.palette = at;
            if (++paletteRecords == 6) {
                std::vector<uint8_t> old = theme.PaletteRecord();
                old[1] = 0x0F;
                paletteArea.AddGap(old, "an old palette");
            }
        } else {
            w.palette = paletteByKey.at(paletteKey);
        }
        palettePointers[static_cast<size_t>(r)] = w.palette;
    }
    tileArea.Finish(96);
    tileArea.WriteTable(tilePointers);
    paletteArea.Finish(32);
    paletteArea.WriteTable(palettePointers);

    // The Tile32 sets, in banks 4 and 5.
    DataAreaManifest& s = manifest_.tile32;
    RecordArea::Place(s, "pahTile32", L::kTableBank, L::kTile32Table, kRooms, L::kTile32Bank,
                      L::kTile32Data, L::kTile32DataEdge);
    RecordArea setArea(s, image_);
    std::vector<uint16_t> setPointers(kRooms);
    // Set g belongs to the Rooms of group g. It is written once under the name of the group's
    // first Room, and the members all get the same address.
    for (size_t g = 0; g < screens_.Tile32Groups().size(); ++g) {
        const std::vector<int>& members = screens_.Tile32Groups()[g];
        const uint16_t at =
            setArea.Add(screens_.Tile32Sets()[g], plans_[static_cast<size_t>(members[0])].name);
        for (int r : members) {
            setPointers[static_cast<size_t>(r)] = at;
            rooms_[static_cast<size_t>(r)].tile32 = at;
        }
        if (g == 2) {
            // An earlier version of the Docks' set, left behind.
            std::vector<uint8_t> old = screens_.Tile32Sets()[1];
            // By the third group the second set exists, and one changed bit keeps this leftover
            // from being a plain duplicate of it.
            old[0] ^= 0x04;
            setArea.AddGap(old, "an old Tile32 set");
        }
    }
    setArea.Finish(1024);
    setArea.WriteTable(setPointers);
    // The two supply depots' sets are the same bytes at two addresses.
    manifest_.identicalTile32.push_back({0x64, 0x65});
    if (screens_.Tile32Sets().size() < 2) {
        throw std::logic_error("demo layout: too few Tile32 sets");
    }
}

}  // namespace fenmap::demo
