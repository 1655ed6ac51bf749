#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Dialogs.h"
#include "model/DataCategory.h"
#include "model/GameData.h"

namespace fenmap::DataAllocation {

// The operations of the Data management page on the current Room's record of
// one category (the handler's current entry). Each works on the image in
// place, asks and reports through dialogs, and calls refresh where the page
// is to show the result; the Map layout and Tile Allocation extra steps come
// after that refresh. Room (B) is a Room id.

// Gives the current Room a fresh record of its own at the start of the free
// space. The Room's old record stays where it was.
void AllocateUniqueData(GameData& game, Dialogs& dialogs, DataCategory category,
                        const std::function<void()>& refresh);

// Removes the current Room's record; the Room then shares the record that
// followed it, or, when its record was the last one, the record of the next
// entry (going round) with a different pointer.
void DeleteData(GameData& game, Dialogs& dialogs, DataCategory category,
                const std::function<void()>& refresh);

// Makes the current Room share Room (B)'s record.
void SetPointerToRoom(GameData& game, Dialogs& dialogs, DataCategory category, uint32_t roomB,
                      const std::function<void()>& refresh);

// Results of CloneDataOfRoom.
enum CloneResult : int32_t {
    kCloneNothing = 0,
    kCloneFull = 1,
    // Only the current Room's length was copied from the longer Room (B).
    kClonePartialFromLonger = 2,
    // Room (B)'s shorter record was copied; the rest of the current one stays.
    kClonePartialFromShorter = 3,
};

// Copies Room (B)'s record into the current Room's, offering to adjust the
// current record's length first when the two differ.
int32_t CloneDataOfRoom(GameData& game, Dialogs& dialogs, DataCategory category, uint32_t roomB,
                        const std::function<void()>& refresh);

// Delete unused data and Join identical data, which walk every record of
// the table, first refuse a damaged table (TableDamage::Find) with one box
// naming the category and the problem, and then change nothing; Delete data
// and Clone data of Room (B), which move the current Room's record and fix
// every pointer, refuse the table's own damage and that record's
// (TableDamage::FindForRecord). Allocating a record and setting a pointer
// write only the Room's own record and entry, and stay possible, so that a
// damaged table can be mended by hand.

// Removes the bytes between a record and the next record above it that no
// record covers, and reports how many bytes in how many chunks went.
void DeleteUnusedData(GameData& game, Dialogs& dialogs, DataCategory category,
                      const std::function<void()>& refresh);

// Makes every group of entries with equal records share the record of its
// lowest entry, frees the other copies, and reports each join.
void JoinIdenticalData(GameData& game, Dialogs& dialogs, DataCategory category,
                       const std::function<void()>& refresh);

// The page's pointer field was changed: its text, read as hexadecimal, becomes
// the current Room's pointer. Ignored while the program itself sets the text
// (settingText, the field's flag).
void EditPointerField(GameData& game, DataCategory category, bool settingText,
                      const std::string& text, const std::function<void()>& refresh);

// Message texts.
inline constexpr const char* kNotEnoughSpaceText =
    "Not enough free space. Try \"Delete unused data\" or \"Join identical data\".";
inline constexpr const char* kCopySizeQuestion =
    "Do you want to copy Width and Height bytes as well? (Recommended, specific to Map Layout "
    "data)";
inline constexpr const char* kSamePointerText =
    "Rooms have the same pointer! Copying is pointless!";
inline constexpr const char* kLengthsDifferQuestion =
    "Source and Destination rooms doesn't have the same data lengths. \nDo you want to re-adjust "
    "Dest. data size by adding/removing bytes? \n(YES to adjust, NO to copy possible number of "
    "bytes without adjusting, CANCEL to not do anything.)";
inline constexpr const char* kDeletionFailedText = "Deletion failed. Copying aborted.";
inline constexpr const char* kInsertionFailedText =
    "Insertion failed. (Likely not enough free space). Copying aborted.";
inline constexpr const char* kNoUnusedDataText = "No unused data found between normal data.";
inline constexpr const char* kNothingJoinedText =
    "Found no identical Rooms with different pointers.";

// "<total> (0x<total in hex>) bytes removed in <chunks> chunks."
std::string RemovedReport(uint32_t total, uint32_t chunks);
// The message of one join of entry j's record into entry i's.
std::string JoinMessage(const GameData& game, uint32_t i, uint32_t j);

}  // namespace fenmap::DataAllocation
