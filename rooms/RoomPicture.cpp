/*
 * Draws a Room's whole map into a picture and saves it. Export calls Draw, which builds a fresh
 * view, has CanDraw check it, and only then allocates the picture and fills it through DrawArea. A
 * refusal travels back as false with the reason in error.
 */
#include "rooms/RoomPicture.h"

#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "core/SurfaceTools.h"
#include "rooms/MapDisplay.h"
#include "rooms/MapDrawingState.h"
#include "rooms/RoomMapConverter.h"

namespace fenmap::RoomPicture {

void DrawArea(const GameData& game, const RoomMapView& view, PixelSurface& picture, int32_t originX,
              int32_t originY) {
    // The page's own map drawing, in its first mode, scrolled nowhere and
    // without the hero.
    MapDisplay display(game, view);
    display.DrawArea(picture, MapDrawingState{}, originX, originY);
}

int32_t MapWidth(const RoomMapView& view) {
    return static_cast<int32_t>(view.columns) * MapDrawingState::kScreenWidth;
}

int32_t MapHeight(const RoomMapView& view) {
    return static_cast<int32_t>(view.rows) * MapDrawingState::kScreenHeight;
}

bool CanDraw(const GameData& game, const RoomMapView& view, std::string& error) {
    const uint32_t room = game.currentRoom;
    // Starting from a 64-bit value keeps the whole product in 64 bits. At 61440 pixels a screen,
    // 4369 screens pass the limit and 4370 do not.
    const uint64_t pixels = uint64_t{view.columns} * MapDrawingState::kScreenWidth * view.rows *
                            MapDrawingState::kScreenHeight;
    if (pixels > kMaxPixels) {
        error = "Room " + CommonTools::RoomIdText(room) + " is too large to draw (" +
                std::to_string(pixels) + " pixels).";
        return false;
    }
    if (!view.valid || pixels == 0) {
        error = "Room " + CommonTools::RoomIdText(room) + " has no map layout to draw.";
        return false;
    }
    return true;
}

bool Draw(const GameData& game, SurfaceBuffer& picture, std::string& error) {
    RoomMapView view;
    RoomMapConverter::BuildRoomMapView(game, view, nullptr);
    if (!CanDraw(game, view, error)) {
        return false;
    }
    // Must follow CanDraw: an accepted map has at least one row and column, so neither side
    // exceeds kMaxPixels and both fit int32_t. The height goes first.
    CommonTools::CreateSurfaceBuffer(picture, MapHeight(view), MapWidth(view));
    DrawArea(game, view, picture.surface, 0, 0);
    return true;
}

bool Export(const GameData& game, const std::string& path, std::string& error) {
    SurfaceBuffer picture;
    // When Draw fails, Write is not called, so no file is written.
    return Draw(game, picture, error) && PngFile::Write(path, picture.surface, error);
}

}  // namespace fenmap::RoomPicture
