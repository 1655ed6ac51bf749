#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/RoomMapScene.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// What differs between two images of one game, Room by Room: which kinds of
// a Room's data hold other bytes in one image than in the other. Records are
// compared by what they hold, not where they lie, so a record that only
// moved (as every record after one that grew does) is no difference.
class RoomDiff {
  public:
    // The kinds, as bits.
    enum Kind : uint32_t {
        // The 64 bytes of a screen at some position of the Map Allocation
        // list (or a position only one list has).
        kScreens = 1,
        // The layout's width, height and cells.
        kLayout = 2,
        kTile32Set = 4,
        kPalette = 8,
        kUnits = 16,
        // Entrances and exits.
        kDoors = 32,
        // A neutral-area chamber's item and its sprite pointer.
        kItems = 64,
        // The rest of the Room's records and bytes: the Map Allocation list's
        // addresses, the tile allocation, the VRAM load list and the music.
        kOther = 128,
    };
    static constexpr std::array<std::string_view, 8> kKindNames = {
        "screens", "layout", "Tile32 set", "palette", "units", "doors", "items", "other bytes"};

    struct Difference {
        uint32_t room = 0;
        uint32_t kinds = 0;
    };

    // The Rooms (below both games' RoomCount) whose data differ, in Room
    // order. Each game is left with its first Room selected as it was.
    static std::vector<Difference> Compare(GameData& a, GameData& b);
    // The kinds that differ for the Room both games have selected.
    static uint32_t CompareRoom(const GameData& a, const GameData& b);
    // "screens, palette".
    static std::string KindText(uint32_t kinds);
    // Bytes of the two images that differ (a size difference counts as that
    // many bytes).
    static uint64_t DifferingBytes(const GameData& a, const GameData& b);

    // The selected Room of both games side by side, a's on the left, each
    // with its entrances and units, every 16 x 16 place drawn otherwise in
    // the other outlined (kChangeColour), a place only one map has too. A
    // Room without a map on one side shows nothing there. False, with the
    // reason, when neither side has a map.
    static constexpr uint32_t kChangeColour = RoomMapScene::kChangeColour;
    static constexpr uint32_t kGapColour = 0x202020;
    static constexpr int32_t kGap = 16;
    static bool DrawSideBySide(const GameData& a, const GameData& b, SurfaceBuffer& picture,
                               std::string& error);
};

}  // namespace fenmap
