/*
 * Turns everything a screen drawing depends on into a byte string and keeps picture copies under
 * such strings. A screen's key is its own and its blocks' bytes, then the Room's colours and
 * pattern bytes; the finished key serves both Find and Store.
 */
#include "rooms/ScreenPictureCache.h"

#include "model/GameData.h"

#include "core/SurfaceTools.h"
#include "rooms/PaletteRecord.h"
#include "rooms/Tile32Block.h"

namespace fenmap {

namespace {

constexpr uint32_t kScreenBytes = 64;
// The bytes of a block that drawing reads: the four tiles and the sub-palettes.
constexpr uint32_t kDrawnBlockBytes = 5;
constexpr uint32_t kBackgroundHalf = 0x1000;

}  // namespace

void ScreenPictureCache::Append(std::string& key, uint32_t value) {
    // Four bytes, lowest first, whatever the value: 0x1234 adds 34 12 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        key.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void ScreenPictureCache::Append(std::string& key, const std::string& text) {
    // Without the length, "ab" then "c" would give the same key as "a" then "bc".
    Append(key, static_cast<uint32_t>(text.size()));
    key += text;
}

std::string ScreenPictureCache::ScreenBytesKey(const GameData& game, uint16_t address) {
    std::string key;
    key.reserve(kScreenBytes * (1 + kDrawnBlockBytes));
    const uint32_t offset = game.module.phMapScreenData.ToFileOffset(address);
    uint8_t screen[kScreenBytes];
    for (uint32_t i = 0; i < kScreenBytes; ++i) {
        screen[i] = game.image.ReadRomByte(offset + i);
        key.push_back(static_cast<char>(screen[i]));
    }
    const PointerArrayHandler& sets = game.module.pahTile32;
    for (uint32_t i = 0; i < kScreenBytes; ++i) {
        // Blocks lie 7 bytes apart although 5 are copied: block 3 gives bytes 21 to 25. The
        // physics bytes stay out, so changing them alone keeps the key.
        const uint32_t base = Tile32Block::kBytes * screen[i];
        for (uint32_t b = 0; b < kDrawnBlockBytes; ++b) {
            key.push_back(static_cast<char>(sets.DataByte(game.image, base + b)));
        }
    }
    return key;
}

void ScreenPictureCache::AppendGraphics(const GameData& game, std::string& key) {
    const PaletteRecord palette(game);
    for (uint32_t p = 0; p < 4; ++p) {
        for (uint32_t colour : palette.BackgroundColours(p)) {
            Append(key, colour);
        }
    }
    key.append(reinterpret_cast<const char*>(game.PatternMemory.data()) + kBackgroundHalf,
               GameData::kPatternMemorySize - kBackgroundHalf);
}

std::string ScreenPictureCache::ScreenKey(const GameData& game, uint16_t address) {
    std::string key = ScreenBytesKey(game, address);
    // Space for 16 colours of 4 bytes and the pattern half, with 64 bytes spare for what callers
    // append.
    key.reserve(key.size() + 16 * 4 + kBackgroundHalf + 64);
    AppendGraphics(game, key);
    return key;
}

const PixelSurface* ScreenPictureCache::Find(const std::string& key) const {
    const auto found = pictures_.find(key);
    return found == pictures_.end() ? nullptr : &found->second.surface;
}

const PixelSurface& ScreenPictureCache::Store(const std::string& key, const PixelSurface& picture) {
    // Creates an empty entry for a new key and overwrites an existing one. Rehashing an
    // unordered_map does not move its elements, so earlier references survive.
    SurfaceBuffer& stored = pictures_[key];
    CommonTools::CopySurface(stored.surface, stored.buffer, picture);
    return stored.surface;
}

void ScreenPictureCache::MakeRoom(size_t count) {
    // With 1000 pictures kept, 24 more still fit, while 25 empty the cache. Store does not check
    // the limit itself.
    if (pictures_.size() + count > kMaxPictures) {
        pictures_.clear();
    }
}

}  // namespace fenmap
