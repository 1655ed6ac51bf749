/*
 * Collects the colours a map picture is drawn with and packs everything it depends on besides the
 * view into one byte string, so that a single comparison tells whether an old picture can still be
 * patched.
 */
#include "rooms/MapDrawingState.h"

#include "rooms/PaletteRecord.h"

namespace fenmap {

MapDrawingState::SubPalettes MapDrawingState::SubPaletteColours(const GameData& game) {
    const PaletteRecord palette(game);
    SubPalettes colours;
    for (uint32_t p = 0; p < colours.size(); ++p) {
        colours[p] = palette.BackgroundColours(p);
    }
    return colours;
}

std::string MapDrawingState::Key(const GameData& game) const {
    std::string key;
    auto append = [&key](uint32_t value) {
        // Values go in as raw bytes of fixed size, so neighbouring fields can't run into each
        // other. Anything new that affects the picture must be added here, or stale tiles would
        // stay.
        key.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    for (int32_t value : {mode, scrollX, scrollY, visibleWidth, visibleHeight}) {
        append(static_cast<uint32_t>(value));
    }
    append(heroShown ? 1 : 0);
    append(game.BackgroundPixel);
    for (const auto& colours : SubPaletteColours(game)) {
        for (uint32_t colour : colours) {
            append(colour);
        }
    }
    for (const auto& colours : game.resources.colours.ShadedPhysicsColors) {
        for (uint32_t colour : colours) {
            append(colour);
        }
    }
    key.append(reinterpret_cast<const char*>(game.PatternMemory.data()) + 0x1000,
               GameData::kPatternMemorySize - 0x1000);
    return key;
}

}  // namespace fenmap
