#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Dialogs.h"
#include "model/GameData.h"

namespace fenmap {

// One thing found wrong with an image: the Room it belongs to (or none), the
// file offset it lies at (or none) and what is wrong, in words.
struct ImageProblem {
    static constexpr int32_t kNoRoom = -1;
    static constexpr int64_t kNoAddress = -1;

    int32_t room = kNoRoom;
    int64_t address = kNoAddress;
    std::string text;

    // "Room 12 at 0x004A10: text", "At 0x004A10: text" or the text alone.
    std::string Line() const;
};

// The quick test of an image against the game definition, run whenever an
// image is opened: the iNES header, the file long enough for every table and
// data area the module names, every pointer of every pointer table inside its
// data area, and every list ended inside its area. It reads the image only
// through the RomImage and handler accessors and never writes.
class ImageCheck {
  public:
    // The per-Room records of the seven Room handlers.
    enum class RecordKind : uint8_t {
        MapAllocation,
        MapLayout,
        Tile32,
        TileAllocation,
        Palette,
        VramLoad,
        Units
    };
    static constexpr uint32_t kRecordKinds = 7;

    // Where a Room's record lies and how long it is, its end found without
    // reading past the data area.
    struct Record {
        uint16_t pointer = 0;
        uint32_t length = 0;
        // False when the record has no data (a layout of width or height 0).
        bool present = true;
        // False when a list's end mark lies at or beyond the data area's end.
        bool ended = true;
    };

    // Lines of the warning box before "... and N more".
    static constexpr uint32_t kProblemsShown = 6;
    static constexpr const char* kOpenAnyway = "Open it anyway?";

    // Every problem the quick test finds, in the order: header, module
    // tables, pointer tables by kind and Room.
    static std::vector<ImageProblem> Run(const GameData& game);

    // The problems of one kind's pointer table, its data area and the
    // records of its first entries entries, as Run finds them for the
    // entries the game uses.
    static std::vector<ImageProblem> TableProblems(const GameData& game, RecordKind kind,
                                                   uint32_t entries);

    // Runs the test on the image in game; when it finds problems, a warning
    // box lists the first few and asks whether to open the image anyway.
    // True to go on with the image (no problem, or Yes).
    static bool ConfirmOpen(const GameData& game, Dialogs& dialogs);
    // The text of that box.
    static std::string WarningText(const std::vector<ImageProblem>& problems);

    // The handler of a kind, its name in problem lines ("unit list") and the
    // number of entries the game uses (Rooms; Rooms and 2 more for the VRAM
    // load lists).
    static const PointerArrayHandler& Handler(const GameData& game, RecordKind kind);
    static const char* Name(RecordKind kind);
    static uint32_t EntriesUsed(const GameData& game, RecordKind kind);
    // Entry's record of a kind.
    static Record RoomRecord(const GameData& game, RecordKind kind, uint32_t entry);
    // True when the data area of a kind lies inside the image, so that its
    // records can be looked at.
    static bool AreaInsideImage(const GameData& game, RecordKind kind);
    // "0x1234" with at least digits hexadecimal digits, upper case.
    static std::string Hex(uint64_t value, int digits = 4);
};

}  // namespace fenmap
