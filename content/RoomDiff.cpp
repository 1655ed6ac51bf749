/*
 * Compares two games Room by Room by turning each kind of Room data into a byte vector and testing
 * the vectors for equality, with the outcome gathered as Kind bits. The record readers depend on
 * the selected Room, so Compare selects the same Room in both games before each CompareRoom and
 * restores the first selections at the end. Separately, DifferingBytes counts unequal image bytes,
 * and DrawSideBySide draws both Rooms and outlines the places whose pixels differ.
 */
#include "content/RoomDiff.h"

#include <algorithm>

#include "content/DoorPlacementEditor.h"
#include "content/RoomMapScene.h"
#include "content/UnitList.h"
#include "core/SurfaceTools.h"
#include "model/DataCategory.h"
#include "rooms/MapAllocationList.h"
#include "rooms/RoomMapZoom.h"

namespace fenmap {

namespace {

using Category = DataCategory::Kind;

// The selected Room's record of a category.
std::vector<uint8_t> Record(const GameData& game, Category kind) {
    // The length follows handler.current rather than currentRoom, so the wanted Room must have
    // been selected before this is called.
    const DataCategory category(kind);
    const PointerArrayHandler& handler = category.Handler(game);
    std::vector<uint8_t> bytes;
    handler.ReadRecord(game.image, handler.Pointer(game.image),
                       category.RecordLength(game, handler.current), bytes);
    return bytes;
}

std::vector<uint8_t> ScreenBytes(const GameData& game, uint16_t address) {
    std::vector<uint8_t> bytes(64);
    game.image.ReadRomBytes(game.module.phMapScreenData.ToFileOffset(address), 64, bytes.data());
    return bytes;
}

std::vector<uint8_t> Layout(const GameData& game) {
    std::vector<uint8_t> bytes = Record(game, Category::MapLayout);
    const PointerArrayHandler& layouts = game.module.pahMapLayout;
    // The size is part of the comparison: a 2 by 3 and a 3 by 2 layout can hold the same six cells
    // and differ only in these two bytes.
    bytes.push_back(layouts.TableByte(game.image, DataCategory::kWidthByte));
    bytes.push_back(layouts.TableByte(game.image, DataCategory::kHeightByte));
    return bytes;
}

std::vector<uint8_t> Doors(const GameData& game) {
    std::vector<uint8_t> bytes;
    for (uint32_t e = 0; e < game.module.roomEntrances; ++e) {
        bytes.push_back(DoorPlacementEditor::EntranceScreenOf(game, e));
        bytes.push_back(DoorPlacementEditor::EntranceBlockOf(game, e));
    }
    for (uint32_t e = 0; e < game.module.roomExits; ++e) {
        bytes.push_back(DoorPlacementEditor::ExitRoomOf(game, e));
        bytes.push_back(DoorPlacementEditor::ExitEntranceOf(game, e));
    }
    return bytes;
}

std::vector<uint8_t> Item(const GameData& game) {
    const GameModule& m = game.module;
    // Outside the chamber range the result is empty, so a Room outside it in both games compares
    // equal. Inside, with a first chamber of 10, Room 12 is chamber 2: its item is at offset 2 of
    // one table, its pointer at offsets 4 and 5 of the other.
    if (game.currentRoom < m.areaFirstNAchamber || game.currentRoom > m.areaLastNAchamber) {
        return {};
    }
    const uint32_t chamber = game.currentRoom - m.areaFirstNAchamber;
    return {game.image.ReadRomByte(m.ptrNA_ChamberItem + chamber),
            game.image.ReadRomByte(m.ptrNA_ChItemAddress + 2 * chamber),
            game.image.ReadRomByte(m.ptrNA_ChItemAddress + 2 * chamber + 1)};
}

// The VRAM load list as it is loaded (to its first id of 0x80 or more, that
// one included), and the music byte.
std::vector<uint8_t> Loads(const GameData& game) {
    const PointerArrayHandler& list = game.module.pahTileLoadType2;
    std::vector<uint8_t> bytes;
    // The limit of 4096 ends the loop on a list without any byte of 0x80 or more.
    for (uint32_t i = 0; i < 4096; ++i) {
        bytes.push_back(list.DataByte(game.image, i));
        if (bytes.back() >= 0x80) {
            break;
        }
    }
    bytes.push_back(game.image.ReadRomByte(game.module.ptrRoomMusic + game.currentRoom));
    return bytes;
}

void Select(GameData& game, uint32_t room) {
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
}

}  // namespace

uint32_t RoomDiff::CompareRoom(const GameData& a, const GameData& b) {
    uint32_t kinds = 0;
    const std::vector<uint16_t> listA = MapAllocationList(a).Entries();
    const std::vector<uint16_t> listB = MapAllocationList(b).Entries();
    if (listA != listB) {
        kinds |= kOther;
    }
    // Screens are matched by list position and compared by content. Where two addresses differ but
    // both lead to the same 64 bytes, kOther is set above and kScreens is not.
    for (size_t i = 0; i < std::max(listA.size(), listB.size()); ++i) {
        // The size tests come first so that neither list is read past its end: with 3 and 4
        // entries, i = 3 sets kScreens at once.
        if (i >= listA.size() || i >= listB.size() ||
            ScreenBytes(a, listA[i]) != ScreenBytes(b, listB[i])) {
            kinds |= kScreens;
            break;
        }
    }
    if (Layout(a) != Layout(b)) {
        kinds |= kLayout;
    }
    if (Record(a, Category::Tile32) != Record(b, Category::Tile32)) {
        kinds |= kTile32Set;
    }
    if (Record(a, Category::Palette) != Record(b, Category::Palette)) {
        kinds |= kPalette;
    }
    if (UnitList::Records(a) != UnitList::Records(b)) {
        kinds |= kUnits;
    }
    if (Doors(a) != Doors(b)) {
        kinds |= kDoors;
    }
    if (Item(a) != Item(b)) {
        kinds |= kItems;
    }
    if (Record(a, Category::TileAllocation) != Record(b, Category::TileAllocation) ||
        Loads(a) != Loads(b)) {
        kinds |= kOther;
    }
    return kinds;
}

std::vector<RoomDiff::Difference> RoomDiff::Compare(GameData& a, GameData& b) {
    const uint8_t roomA = a.currentRoom;
    const uint8_t roomB = b.currentRoom;
    std::vector<Difference> differences;
    // Rooms that only the larger game has are not reported: with 5 and 7 Rooms, 0 to 4 are
    // compared.
    const uint32_t rooms = std::min(a.RoomCount(), b.RoomCount());
    for (uint32_t room = 0; room < rooms; ++room) {
        Select(a, room);
        Select(b, room);
        if (const uint32_t kinds = CompareRoom(a, b); kinds != 0) {
            differences.push_back({room, kinds});
        }
    }
    Select(a, roomA);
    Select(b, roomB);
    return differences;
}

std::string RoomDiff::KindText(uint32_t kinds) {
    std::string text;
    // Name i belongs to bit 1 << i, so kKindNames must keep the order of Kind. For 40 (8 + 32) the
    // text is "palette, doors"; for 0 it is empty.
    for (size_t i = 0; i < kKindNames.size(); ++i) {
        if ((kinds & (1u << i)) != 0) {
            text += text.empty() ? "" : ", ";
            text += kKindNames[i];
        }
    }
    return text;
}

uint64_t RoomDiff::DifferingBytes(const GameData& a, const GameData& b) {
    const std::vector<uint8_t>& x = a.image.bytes;
    const std::vector<uint8_t>& y = b.image.bytes;
    const size_t common = std::min(x.size(), y.size());
    // Bytes that only the longer image has are counted up front: sizes 10 and 12 with 3 unequal
    // bytes in the first 10 give 5. Bytes are matched by position, so a record that merely moved
    // can count here.
    uint64_t count = std::max(x.size(), y.size()) - common;
    for (size_t i = 0; i < common; ++i) {
        count += x[i] != y[i] ? 1 : 0;
    }
    return count;
}

bool RoomDiff::DrawSideBySide(const GameData& a, const GameData& b, SurfaceBuffer& picture,
                              std::string& error) {
    const RoomMapZoom zoom(1.0);
    SurfaceBuffer sides[2];
    bool drawn[2] = {false, false};
    const GameData* games[2] = {&a, &b};
    for (int side = 0; side < 2; ++side) {
        RoomMapScene scene(*games[side]);
        scene.SetOverlays(RoomMapScene::kDoors | RoomMapScene::kUnits);
        std::vector<Resampler::Area> ignored;
        scene.Update(nullptr, zoom, ignored);
        std::string problem;
        drawn[side] = scene.DrawWhole(zoom, sides[side], problem);
        // One side without a drawing does not fail the whole: the result is then true although
        // error holds that side's reason. If both fail, the right side's reason replaces the
        // left's.
        if (!drawn[side]) {
            error = problem;
        }
    }
    if (!drawn[0] && !drawn[1]) {
        return false;
    }
    const PixelSurface& left = sides[0].surface;
    const PixelSurface& right = sides[1].surface;
    const int32_t width = left.width + kGap + right.width;
    const int32_t height = std::max(left.height, right.height);
    CommonTools::CreateSurfaceBuffer(picture, height, width);
    CommonTools::FillSurface(picture, kGapColour);
    for (int side = 0; side < 2; ++side) {
        const PixelSurface& own = sides[side].surface;
        const PixelSurface& other = sides[1 - side].surface;
        const int32_t x0 = side == 0 ? 0 : left.width + kGap;
        for (int32_t y = 0; y < own.height; ++y) {
            const uint32_t* row = own.pixels + static_cast<size_t>(y) * own.width;
            std::copy(row, row + own.width, &picture.surface.At(x0, y));
        }
        // Every place compared with the same place of the other side.
        constexpr int32_t size = 16;
        for (int32_t top = 0; top < own.height; top += size) {
            for (int32_t x = 0; x < own.width; x += size) {
                // A place not wholly inside the other map differs without any pixel being read
                // there. With the other map 256 wide, x = 240 is still compared and x = 256 is
                // not.
                bool differs = top + size > other.height || x + size > other.width;
                for (int32_t y = top; !differs && y < top + size; ++y) {
                    const uint32_t* mine = own.pixels + static_cast<size_t>(y) * own.width + x;
                    const uint32_t* theirs =
                        other.pixels + static_cast<size_t>(y) * other.width + x;
                    differs = !std::equal(mine, mine + size, theirs);
                }
                if (differs) {
                    // Outlines go into picture only, so the pixels in sides stay as drawn and the
                    // second pass does not see the first one's marks.
                    GameData::Outline(picture.surface, top, x0 + x, size - 1, size - 1,
                                      kChangeColour);
                }
            }
        }
    }
    return true;
}

}  // namespace fenmap
