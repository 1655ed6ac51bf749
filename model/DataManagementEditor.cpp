/*
 * Turns the current Room's state into display texts and passes each page command on to the data
 * allocation operations. Reading goes from the category to its handler and then to the pointers in
 * the image; SharingRooms supplies the list that Texts formats. Run and EditPointer hand the
 * caller's refresh on, so the operation decides when the page is redrawn. Room and pointer values
 * are read from the game on each call, so a new current Room needs no notice here.
 */
#include "model/DataManagementEditor.h"

#include "core/CommonTools.h"
#include "model/DataAllocation.h"

namespace fenmap {

DataManagementEditor::DataManagementEditor(GameData& game, Dialogs& dialogs)
    : game_(game), dialogs_(dialogs) {}

// Compares pointers, not contents: Rooms with equal bytes at different addresses are not listed.
// The current Room is skipped, since it would match itself.
std::vector<uint32_t> DataManagementEditor::SharingRooms(DataCategory category) const {
    const PointerArrayHandler& handler = category.Handler(game_);
    const uint32_t current = game_.currentRoom;
    const uint16_t pointer = handler.Pointer(game_.image, 0, current);
    std::vector<uint32_t> rooms;
    const uint32_t count = game_.RoomCount();
    for (uint32_t r = 0; r < count; ++r) {
        if (r != current && handler.Pointer(game_.image, 0, r) == pointer) {
            rooms.push_back(r);
        }
    }
    return rooms;
}

DataManagementEditor::GroupTexts DataManagementEditor::Texts(DataCategory category) const {
    const PointerArrayHandler& handler = category.Handler(game_);
    GroupTexts texts;
    texts.pointer = CommonTools::ToHexText(handler.Pointer(game_.image, 0, game_.currentRoom));
    // One list feeds both the "Yes" or "No" and the bracketed ids, so the two cannot disagree.
    const std::vector<uint32_t> rooms = SharingRooms(category);
    texts.sharing = "(";
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (i > 0) {
            texts.sharing += ", ";
        }
        texts.sharing += CommonTools::ToHexText(static_cast<int32_t>(rooms[i]));
    }
    texts.sharing += ")";
    texts.shared = rooms.empty() ? "No" : "Yes";
    texts.freeSpace = "0x" + CommonTools::ToHexText(handler.FreeSpace);
    return texts;
}

std::vector<std::string> DataManagementEditor::RoomNames() const {
    std::vector<std::string> names;
    const uint32_t count = game_.RoomCount();
    names.reserve(count);
    for (uint32_t r = 0; r < count; ++r) {
        // The position in the list is the Room id. Run relies on this when it takes a list
        // selection as Room (B), so names must not be sorted or left out.
        names.push_back(game_.resources.names.RoomName(r));
    }
    return names;
}

void DataManagementEditor::Run(Command command, DataCategory category, int32_t roomB,
                               const std::function<void()>& refresh) {
    // A list without a selection (-1) names no Room; the operations refuse
    // ids beyond the Rooms themselves.
    const auto b = static_cast<uint32_t>(roomB);
    switch (command) {
        case Command::AllocateUniqueData:
            DataAllocation::AllocateUniqueData(game_, dialogs_, category, refresh);
            break;
        case Command::DeleteData:
            DataAllocation::DeleteData(game_, dialogs_, category, refresh);
            break;
        case Command::SetPointerToRoomB:
            if (roomB >= 0) {
                DataAllocation::SetPointerToRoom(game_, dialogs_, category, b, refresh);
            }
            break;
        case Command::CloneDataOfRoomB:
            if (roomB >= 0) {
                DataAllocation::CloneDataOfRoom(game_, dialogs_, category, b, refresh);
            }
            break;
        case Command::DeleteUnusedData:
            DataAllocation::DeleteUnusedData(game_, dialogs_, category, refresh);
            break;
        case Command::JoinIdenticalData:
            DataAllocation::JoinIdenticalData(game_, dialogs_, category, refresh);
            break;
    }
}

// The direct editing option is not consulted here; the page applies it by making the field
// read-only.
void DataManagementEditor::EditPointer(DataCategory category, bool settingText,
                                       const std::string& text,
                                       const std::function<void()>& refresh) {
    DataAllocation::EditPointerField(game_, category, settingText, text, refresh);
}

}  // namespace fenmap
