/*
 * Decodes sprite frames from the ROM image into placed tiles, draws them, and steps the units'
 * animations. ForEachPiece is the single decoder behind both direct drawing and the piece lists,
 * so the two agree on position and order. Callers first choose a frame list: UnitFrameList gives
 * the one the running animation is at, FirstFrameList the fixed one the type starts with. The
 * running state lives in game.unitAnimations; StepAnimations advances it, and DrawUnit and
 * AppendUnitPieces read it.
 */
#include "content/SpriteFrames.h"

#include <cmath>
#include <optional>

#include "core/TileRenderer.h"

namespace fenmap::SpriteFrames {

namespace {

// File offset of the frame at frameOffset in the frame list at spritePointer.
uint32_t FrameStart(const GameData& game, uint16_t spritePointer, uint8_t frameOffset) {
    // frameOffset counts bytes, not frames, and is added after the pointer has become a file
    // offset.
    return game.module.phSprite.ToFileOffset(spritePointer) + frameOffset;
}

// The frame's trailer byte (duration and jump bit), after its n entries.
uint8_t Trailer(const RomImage& image, uint32_t frame, uint32_t entries) {
    // One count byte and four bytes per entry come before it: with 2 entries the trailer is at
    // frame + 9.
    return image.ReadRomByte(frame + 4 * entries + 1);
}

// Calls visit with every tile of the frame in drawing order, placed relative
// to (anchorX, anchorY).
template <typename Visit>
void ForEachPiece(const GameData& game, int32_t anchorX, int32_t anchorY, bool mirror,
                  uint16_t spritePointer, uint8_t frameOffset, Visit&& visit) {
    const RomImage& image = game.image;
    const uint32_t frame = FrameStart(game, spritePointer, frameOffset);
    const uint32_t entries = image.ReadRomByte(frame);
    for (uint32_t e = 0; e < entries; ++e) {
        // Skips the count byte; entry 1 begins at frame + 5. The four bytes are tile, x, y and
        // attributes, and a count of 0 visits nothing.
        const uint32_t entry = frame + 1 + 4 * e;
        const uint8_t tile = image.ReadRomByte(entry);
        uint8_t ex = image.ReadRomByte(entry + 1);
        const uint8_t ey = image.ReadRomByte(entry + 2);
        const uint8_t attributes = image.ReadRomByte(entry + 3);
        // Flipping all bits gives -ex - 1, and 7 less gives -ex - 8. A tile at 8, covering 8 to
        // 15, moves to -16 and covers -16 to -9.
        if (mirror) {
            // Mirrors an 8-pixel-wide tile around the anchor: 0 becomes -8,
            // -8 becomes 0.
            ex = static_cast<uint8_t>((ex ^ 0xFF) - 7);
        }
        FramePiece piece;
        // Offsets are signed bytes: 0xF8 means 8 pixels left of the anchor, not 248 to its right.
        piece.x = anchorX + static_cast<int8_t>(ex);
        piece.y = anchorY + static_cast<int8_t>(ey);
        piece.tile = tile;
        piece.subPalette = static_cast<uint8_t>(attributes & 3u);
        // Mirroring toggles the tile's own flip, so a tile already flipped is drawn unflipped in a
        // mirrored frame.
        piece.flipHorizontal = ((attributes & 0x40) != 0) != mirror;
        piece.flipVertical = (attributes & 0x80) != 0;
        visit(piece);
    }
}

// A piece at its place on the surface; one wholly outside it is skipped.
void DrawPiece(const GameData& game, PixelSurface& surface, int32_t x, int32_t y,
               const FramePiece& piece, const FrameColours& colours) {
    // With 8-pixel tiles, x = -8 covers -8 to -1 and shows nothing, while x = -7 still shows one
    // column. Tiles partly outside go on to DrawSprite with their coordinates unchanged.
    if (x <= -kPieceSize || y <= -kPieceSize || x >= surface.width || y >= surface.height) {
        return;
    }
    // DrawSprite takes y before x. Each sub-palette is four colours long, so sub-palette 2 starts
    // at colours[8].
    TileRenderer::DrawSprite(
        surface, y, x, game.PatternMemory.data() + kSpriteTileBytes * piece.tile,
        colours.data() + 4 * piece.subPalette, piece.flipHorizontal, piece.flipVertical);
}

void DrawEntries(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
                 bool mirror, uint16_t spritePointer, uint8_t frameOffset,
                 const FrameColours& colours) {
    // The pieces arrive with the anchor already added, so they are drawn just where they say.
    ForEachPiece(game, anchorX, anchorY, mirror, spritePointer, frameOffset,
                 [&](const FramePiece& piece) {
                     DrawPiece(game, surface, piece.x, piece.y, piece, colours);
                 });
}

}  // namespace

uint32_t HighlightColour(double level) {
    // Written as a negation so that a NaN also becomes 0; it would fail a plain level <= 0.0 test
    // and reach the integer casts.
    if (!(level > 0.0)) {
        level = 0.0;
    } else if (level > 1.0) {
        level = 1.0;
    }
    // Fractions are cut off, not rounded: level 0.5 gives 127, 47 and 31, that is 0x7F2F1F.
    const auto red = static_cast<uint32_t>(std::trunc(255.0 * level));
    const auto green = static_cast<uint32_t>(std::trunc(95.0 * level));
    const auto blue = static_cast<uint32_t>(std::trunc(63.0 * level));
    return red << 16 | green << 8 | blue;
}

FrameColours RoomFrameColours(const GameData& game, bool highlight, double level) {
    // Bytes 16 to 31 of the Room's palette record are the sprite sub-palettes.
    FrameColours colours{};
    for (uint32_t i = 0; i < colours.size(); ++i) {
        const uint8_t colourNumber = game.module.pahPal.DataByte(game.image, 16 + i);
        // The mask keeps the index within the 64 colours of the NES palette, whatever the upper
        // two bits of the byte hold.
        colours[i] = game.resources.colours.NesPalette[colourNumber & 0x3F];
    }
    if (highlight) {
        const uint32_t pulse = HighlightColour(level);
        // Replaces the last colour of each sub-palette, entries 3, 7, 11 and 15, so the pulse
        // shows whichever sub-palette a tile uses.
        for (uint32_t p = 0; p < 4; ++p) {
            colours[4 * p + 3] = pulse;
        }
    }
    return colours;
}

// Reads the Room's colours on each call; the overload below takes ready colours, which suits
// drawing several frames in a row.
void DrawFrame(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
               bool mirror, bool highlight, double level, uint16_t spritePointer,
               uint8_t frameOffset) {
    DrawEntries(game, surface, anchorX, anchorY, mirror, spritePointer, frameOffset,
                RoomFrameColours(game, highlight, level));
}

void DrawFrame(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
               bool mirror, uint16_t spritePointer, uint8_t frameOffset,
               const std::array<uint32_t, 16>& colours) {
    DrawEntries(game, surface, anchorX, anchorY, mirror, spritePointer, frameOffset, colours);
}

namespace {

// The chamber item's own sprite pointer for unitType in the current Room, or
// none.
std::optional<uint16_t> ChamberFrameList(const GameData& game, uint32_t unitType) {
    const GameModule& m = game.module;
    // Both ends of the chamber range belong to it. The test also keeps the unsigned subtraction
    // below from wrapping.
    if (unitType == kChamberItemType && game.currentRoom >= m.areaFirstNAchamber &&
        game.currentRoom <= m.areaLastNAchamber) {
        const uint32_t chamber = game.currentRoom - m.areaFirstNAchamber;
        // The table holds 16-bit pointers, so chamber 3 is read at + 6. An entry equal to
        // kNoChamberSprite falls back to the type's ordinary list.
        const uint16_t pointer = game.image.ReadRomWord(m.ptrNA_ChItemAddress + 2 * chamber);
        if (pointer != kNoChamberSprite) {
            return pointer;
        }
    }
    return std::nullopt;
}

}  // namespace

// The chamber's own sprite takes precedence over the running animation's list. A type outside the
// table gives 0.
uint16_t UnitFrameList(const GameData& game, uint32_t unitType) {
    if (const auto chamber = ChamberFrameList(game, unitType)) {
        return *chamber;
    }
    if (unitType >= GameData::kUnitTypes) {
        return 0;
    }
    return game.unitAnimations[unitType].frameList;
}

// Like UnitFrameList, but reads the module's start address, which StepAnimations does not alter,
// so the result suits still pictures.
uint16_t FirstFrameList(const GameData& game, uint32_t unitType) {
    if (const auto chamber = ChamberFrameList(game, unitType)) {
        return *chamber;
    }
    if (unitType >= GameData::kUnitTypes) {
        return 0;
    }
    return game.module.unitSpriteAddress[unitType];
}

void DrawUnit(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
              uint32_t unitType, bool highlight, double level) {
    // Tested here as well as in UnitFrameList, because the type also indexes unitAnimations for
    // the frame offset.
    if (unitType >= GameData::kUnitTypes) {
        return;
    }
    DrawFrame(game, surface, anchorX, anchorY, false, highlight, level,
              UnitFrameList(game, unitType), game.unitAnimations[unitType].frameOffset);
}

// Decodes around (0, 0), so the pieces hold offsets from the anchor and DrawPieces can place them
// anywhere. Appends only; a caller reusing the vector has to clear it first.
void AppendFramePieces(const GameData& game, uint16_t spritePointer, uint8_t frameOffset,
                       std::vector<FramePiece>& pieces) {
    ForEachPiece(game, 0, 0, false, spritePointer, frameOffset,
                 [&](const FramePiece& piece) { pieces.push_back(piece); });
}

// Gives the pieces of the same frame DrawUnit would draw at this moment; a type outside the table
// adds none.
void AppendUnitPieces(const GameData& game, uint32_t unitType, std::vector<FramePiece>& pieces) {
    if (unitType >= GameData::kUnitTypes) {
        return;
    }
    AppendFramePieces(game, UnitFrameList(game, unitType),
                      game.unitAnimations[unitType].frameOffset, pieces);
}

// Adds the anchor to pieces made relative to (0, 0) and keeps their order, so overlapping tiles
// cover each other as in DrawFrame.
void DrawPieces(const GameData& game, PixelSurface& surface, int32_t anchorX, int32_t anchorY,
                const FramePiece* pieces, size_t count, const FrameColours& colours) {
    for (size_t i = 0; i < count; ++i) {
        const FramePiece& piece = pieces[i];
        DrawPiece(game, surface, anchorX + piece.x, anchorY + piece.y, piece, colours);
    }
}

// Spreads the type's eight bits over the three colours, so types below 256 all differ. The low
// three bits weigh most, which keeps neighbouring types apart: type 5 sets bits 0 and 2 and gives
// 0x800080.
uint32_t MarkerColour(uint32_t unitType) {
    auto bit = [unitType](uint32_t n) { return (unitType >> n) & 1u; };
    const uint32_t red = 128 * bit(2) + 64 * bit(5);
    const uint32_t green = 128 * bit(1) + 64 * bit(4) + 32 * bit(7);
    const uint32_t blue = 128 * bit(0) + 64 * bit(3) + 32 * bit(6);
    return red << 16 | green << 8 | blue;
}

void DrawUnitMarker(PixelSurface& surface, int32_t centreX, int32_t centreY, uint32_t unitType) {
    // The 16 x 16 square spans -8 to +7 around the centre and fills exactly what the three
    // one-pixel edges leave free: 22 less 2 x 3. Both calls take y before x.
    GameData::Fill(surface, centreY - 8, centreX - 8, 16, 16, MarkerColour(unitType));
    // Black 22 x 22 edge at (cx - 11, cy - 11), white 20 x 20 and 18 x 18
    // edges inside it.
    GameData::Frame(surface, centreY - kMarkerReach, centreX - kMarkerReach, 2 * kMarkerReach,
                    2 * kMarkerReach);
}

// Advances each animated type by one tick. When its countdown runs out, the current frame's
// trailer tells where the next frame is, and that frame's trailer gives the new countdown.
void StepAnimations(GameData& game) {
    const RomImage& image = game.image;
    const GameModule& m = game.module;
    for (uint32_t t = 0; t < GameData::kUnitTypes; ++t) {
        // Steps types whose entry is exactly 1, which is narrower than the non-zero test that
        // decides whether a unit has a sprite on the Room Map.
        if (m.unitSpriteReg[t] != 1) {
            continue;
        }
        UnitAnimationState& state = game.unitAnimations[t];
        // Wraps as a byte: a countdown of 0 becomes 255, so a frame with duration 0 stays for 256
        // ticks.
        state.countdown = static_cast<uint8_t>(state.countdown - 1);
        if (state.countdown != 0) {
            continue;
        }
        uint32_t frame = FrameStart(game, state.frameList, state.frameOffset);
        uint32_t entries = image.ReadRomByte(frame);
        const uint8_t trailer = Trailer(image, frame, entries);
        // With the top bit set, the word right after the trailer points to the list to go on with,
        // from its start. Otherwise the next frame begins there: after a frame of 4 entries the
        // offset grows by 4 * 4 + 2 = 18.
        if ((trailer & 0x80) != 0) {
            state.frameList = image.ReadRomWord(frame + 4 * entries + 2);
            state.frameOffset = 0;
        } else {
            state.frameOffset = static_cast<uint8_t>(state.frameOffset + 4 * entries + 2);
        }
        // Read again, as the state now names another frame. Masking off the jump bit leaves a
        // duration of 0 to 127.
        frame = FrameStart(game, state.frameList, state.frameOffset);
        entries = image.ReadRomByte(frame);
        state.countdown = Trailer(image, frame, entries) & 0x7F;
    }
}

}  // namespace fenmap::SpriteFrames
