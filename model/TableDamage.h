#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/DataCategory.h"
#include "model/GameData.h"
#include "model/ImageCheck.h"

namespace fenmap {

// Why a category's pointer table is too damaged for the Data management
// commands that move or rewrite records. Those commands fix every pointer of
// the table after each move and compare and measure records through it; on a
// table whose entries overlap, whose records cover the table itself, or whose
// records run outside their area or the file, that rewrites other entries'
// pointers and records' bytes in ways no user asked for. Such a table is
// refused with a message instead, and the image is left as it is.
class TableDamage {
  public:
    // More entries than this cannot be a table of one pointer per Room.
    static constexpr uint32_t kMaxEntries = GameData::kMaxRooms;
    // A table lies in one 32 KB CPU window; past it, entries repeat.
    static constexpr uint32_t kTableWindow = 0x8000;

    // The first damage of category's table that a command walking every
    // record meets, or nothing when the table is sound.
    static std::optional<TableDamage> Find(const GameData& game, DataCategory category);
    // The first damage that a command moving only entry's record (and fixing
    // every pointer after it) meets: the table's own damage (entries that
    // overlap, repeat or are too many, a table among or under its records,
    // a table or area outside the file), or entry's record outside its area
    // or the file. Other Rooms' records out of place do not stop it.
    static std::optional<TableDamage> FindForRecord(const GameData& game, DataCategory category,
                                                    uint32_t entry);

    // The refusal of command (the button's caption), for example "The Palette
    // table's entries overlap (pointerPad 1 in data.yaml); Join identical data
    // needs entries of at least 2 bytes."
    std::string Message(const std::string& command) const;
    // The damage as a problem line of an image audit.
    const ImageProblem& Problem() const { return problem_; }

  private:
    TableDamage(std::string what, std::string needs, ImageProblem problem);

    // Find for every record (entry null) or for one.
    static std::optional<TableDamage> Search(const GameData& game, DataCategory category,
                                             const uint32_t* entry);

    // "The Palette table's entries overlap (pointerPad 1 in data.yaml)".
    std::string what_;
    // "entries of at least 2 bytes".
    std::string needs_;
    ImageProblem problem_;
};

}  // namespace fenmap
