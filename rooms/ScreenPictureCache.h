#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
namespace fenmap {

class GameData;

// Pictures drawn from Room screens, kept for the next redraw and found again
// by what they are made of. The key of a picture holds every value that its
// drawing reads: the screen's 64 bytes, the bytes of the Tile32 blocks they
// name, the current Room's background colours and the background half of the
// pattern memory, plus whatever the caller adds (its size, tint and label).
// A picture is found only when all of these are equal, compared in full, so
// no write to the image, reload of the graphics or change of Room, by
// whatever path, can leave a stale picture behind: a changed input is a
// different key, and the old picture is simply not found.
class ScreenPictureCache {
  public:
    // Pictures kept before the cache starts again from empty.
    static constexpr size_t kMaxPictures = 1024;

    virtual ~ScreenPictureCache() = default;

    // The content key of the screen at address as DrawScreen would draw it
    // with the current Room's graphics; callers append their own values.
    static std::string ScreenKey(const GameData& game, uint16_t address);
    // The two parts of ScreenKey: what the screen's own bytes and the blocks
    // they name hold, and the graphics every screen of the Room is drawn
    // with (background colours and pattern memory), for keys that cover many
    // screens of one Room.
    static std::string ScreenBytesKey(const GameData& game, uint16_t address);
    static void AppendGraphics(const GameData& game, std::string& key);
    // Appends a 32-bit value or a text (length first) to a key.
    static void Append(std::string& key, uint32_t value);
    static void Append(std::string& key, const std::string& text);

    // The picture stored under key, or nullptr.
    const PixelSurface* Find(const std::string& key) const;
    // Stores a copy of picture under key and returns the stored copy. Stored
    // pictures stay where they are until the next MakeRoom or Clear.
    const PixelSurface& Store(const std::string& key, const PixelSurface& picture);
    // Empties the cache when count more pictures would take it past its
    // limit; called before a drawing that keeps references to its pictures.
    void MakeRoom(size_t count);
    size_t Size() const { return pictures_.size(); }
    void Clear() { pictures_.clear(); }

  private:
    std::unordered_map<std::string, SurfaceBuffer> pictures_;
};

}  // namespace fenmap
