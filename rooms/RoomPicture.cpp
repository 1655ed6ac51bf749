#include "rooms/RoomPicture.h"

#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "rooms/MapEditor.h"

namespace fenmap::RoomPicture {

bool Draw(GameData& game, SurfaceBuffer& picture, std::string& error) {
    MapEditor editor(game);
    editor.InitPage();
    const uint32_t room = game.currentRoom;
    const uint64_t columns = game.module.pahMapLayout.TableByte(game.image, 2, room);
    const uint64_t rows = game.module.pahMapLayout.TableByte(game.image, 3, room);
    const uint64_t pixels =
        (columns > 2 ? columns - 2 : 0) * MapEditor::kScreenWidth * rows * MapEditor::kScreenHeight;
    if (pixels > kMaxPixels) {
        error = "Room " + CommonTools::RoomIdText(room) + " is too large to draw (" +
                std::to_string(pixels) + " pixels).";
        return false;
    }
    if (!editor.ShowRoom() || !editor.DrawWholeMap(picture)) {
        error = "Room " + CommonTools::RoomIdText(room) + " has no map layout to draw.";
        return false;
    }
    return true;
}

bool Export(GameData& game, const std::string& path, std::string& error) {
    SurfaceBuffer picture;
    return Draw(game, picture, error) && PngFile::Write(path, picture.surface, error);
}

}  // namespace fenmap::RoomPicture
