#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Dialogs.h"
#include "model/DataCategory.h"
#include "model/GameData.h"

namespace fenmap {

// What the Data management page shows and does, without any window: for each
// of the five categories the current Room's pointer, whether other Rooms share
// its record and which, and the free space of the category's data area; the
// direct pointer editing option; and the page's commands, each one call of the
// data allocation operations.
class DataManagementEditor {
  public:
    // The page's buttons, the same in every category group.
    enum class Command {
        AllocateUniqueData,
        DeleteData,
        SetPointerToRoomB,
        CloneDataOfRoomB,
        DeleteUnusedData,
        JoinIdenticalData,
    };

    // The texts of one category group.
    struct GroupTexts {
        std::string pointer;    // lower-case hexadecimal
        std::string shared;     // "Yes" or "No"
        std::string sharing;    // "(3, 1a)", or "()"
        std::string freeSpace;  // "0x" + hexadecimal
    };

    // Captions of the category groups in page order, spaces included.
    static constexpr std::array<const char*, DataCategory::kCount> kGroupCaptions = {
        " Map allocation ", " Map layout", " 32x32 Tile data", " Tile Allocation", " Palette ",
    };
    // Texts the free space and sharing list controls hold before the first
    // refresh.
    static constexpr const char* kFreeSpaceBeforeRefresh = "-----";
    static constexpr const char* kSharingBeforeRefresh = "Static";

    DataManagementEditor(GameData& game, Dialogs& dialogs);

    // The Rooms other than the current one, in id order, whose entry of the
    // category's handler holds the current Room's pointer.
    std::vector<uint32_t> SharingRooms(DataCategory category) const;
    GroupTexts Texts(DataCategory category) const;

    // Names of Rooms 0 to rooms - 1, the entries of the Room (B) lists.
    std::vector<std::string> RoomNames() const;

    // "Enable direct Pointer editing": off when the page is made. The pointer
    // fields are read-only while it is off.
    bool DirectEditing() const { return directEditing_; }
    void SetDirectEditing(bool on) { directEditing_ = on; }

    // Runs a button's operation on the category; roomB is the category's
    // Room (B) list selection (ignored by the operations that take none; a
    // selection that names no Room does nothing). refresh is the page's
    // refresh, called where the operation ends with one.
    void Run(Command command, DataCategory category, int32_t roomB,
             const std::function<void()>& refresh);
    // The category's pointer field was changed to text; settingText is the
    // field's flag (the program's own update is ignored).
    void EditPointer(DataCategory category, bool settingText, const std::string& text,
                     const std::function<void()>& refresh);

  private:
    GameData& game_;
    Dialogs& dialogs_;
    bool directEditing_ = false;
};

}  // namespace fenmap
