#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Dialogs.h"
#include "core/PixelSurface.h"
#include "core/RomImage.h"
#include "model/UnitAnimationState.h"
#include "module/GameModule.h"
#include "module/ModuleConfig.h"
#include "module/ModuleReader.h"
#include "module/ModuleResources.h"

namespace fenmap {

// The one game-data object of a run: the game definition, the image, the
// current Room with its pattern memory, the colour tables, pictures and names,
// the unit animation state, the screen usage counts, and the few values the
// pages keep for the whole run. Pages read and write the image through it.
class GameData {
  public:
    static constexpr uint32_t kUnitTypes = 144;
    static constexpr uint32_t kMaxRooms = 256;
    // Room id of ScreenCount meaning the current Room.
    static constexpr uint32_t kCurrentRoom = 256;
    static constexpr uint32_t kPatternMemorySize = 8192;
    // Screen index from which screens lie 8 bytes later (the hole at 0xC800).
    static constexpr uint32_t kScreensBeforeHole = 264;
    // Screens of 64 bytes that 16-bit addresses can name: ScreenIndexOf never
    // gives 1024 or more, so ScreenUsage holds at most this many counts.
    static constexpr uint32_t kMaxScreens = 0x10000 / 64;

    GameData() = default;
    virtual ~GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Reads the game definition from baseDir ("" is the working directory):
    // module.cfg, data.yaml, the screen usage table, then the palette file,
    // colour tables, bitmaps and name lists. False when the program is ending
    // (the reason has been shown and EndProgram called).
    bool LoadModule(Dialogs& dialogs, const ModuleReader::TraceSink& trace = {},
                    const std::string& baseDir = std::string());

    // After every successful read of an image: ComputeFreeSpace, SelectRoom.
    void ParseImage();
    // FreeSpace of the seven Room handlers from their last record by address.
    void ComputeFreeSpace();
    // Makes the current Room id every Room handler's current entry, rebuilds
    // the pattern memory and restarts the unit animations.
    void SelectRoom();
    void RebuildPatternMemory();
    // Copies the tiles named by the current VRAM load list into PatternMemory:
    // the ids before the first of 0x80 or more (or before the list would
    // leave the 16-bit address space), each through its descriptor, later
    // copies over earlier ones; bytes bound for 8192 and beyond are dropped.
    void LoadVramLoadList();
    // Fills the background half of PatternMemory with the 64 tile groups of
    // the current tile allocation record, mirrored where the selector says.
    void LoadTileGroups();
    // Loads tile group g (0 to 63) alone, as LoadTileGroups loads each group.
    void LoadTileGroup(uint32_t g);
    // Where slot g (0 to 63) of a Room's tile allocation record takes its
    // group from: the file offset of its 64 bytes and the slot's selector
    // nibble (bits 0-1 the bank offset from startGfxBg, bit 2 mirroring).
    struct TileGroupSource {
        uint32_t offset = 0;
        uint8_t selector = 0;
        bool Mirrored() const { return (selector & 4) != 0; }
    };
    // Of Room room's record, or the current one for kCurrentRoom.
    TileGroupSource TileGroupSourceOf(uint32_t g, uint32_t room = kCurrentRoom) const;
    // Counts, per screen index, the Rooms whose Map Allocation list names it
    // (a list shared by several Rooms counts once per Room).
    void RecomputeScreenUsage();
    // Address of the lowest screen no Room uses, or -1 when every one is used.
    int32_t FirstUnusedScreen();
    // Screen index of a screen address: 0 below mapAllocDataStart (and for
    // the 8 bytes after it when it lies just above the hole at 0xC800);
    // addresses above 0xC800 are taken 8 bytes lower.
    uint32_t ScreenIndexOf(uint16_t address) const;
    // (mapAllocDataStart + 64 x index) modulo 0x10000, 8 more from screen 264.
    uint16_t ScreenAddressOf(uint32_t index) const;
    // Entries ScreenUsage gets: mapIndexes, at most kMaxScreens.
    uint32_t ScreenUsageSize() const;
    // Words before the 0xFFFF end mark of Room room's Map Allocation list, at
    // most 0x10000 (kCurrentRoom: the list of pahMapAlloc's current entry);
    // a list without end mark ends with its last word inside the image.
    uint32_t ScreenCount(uint32_t room = kCurrentRoom) const;
    // ScreenCount of the Map Allocation lists at each of pointers, every
    // address read once however many lists run over it.
    std::vector<uint32_t> ScreenCounts(const std::vector<uint16_t>& pointers) const;
    // Rooms the tables can hold: rooms, at most 256 (the names and the 8-bit
    // Room id reach no further).
    uint32_t RoomCount() const;
    // Puts every unit type at the start of its first frame list.
    void ResetAnimations();

    // Drawing from PatternMemory onto a surface; nothing outside it is drawn.
    void DrawBackgroundTile(PixelSurface& surface, int32_t y, int32_t x, uint32_t tile,
                            const uint32_t* colours) const;
    void DrawSpriteTile(PixelSurface& surface, int32_t y, int32_t x, uint32_t tile,
                        const uint32_t* colours) const;
    static void SetPixel(PixelSurface& surface, int32_t y, int32_t x, uint32_t colour);
    // The edges of the box from (x, y) to (x + w, y + h), corners included.
    static void Outline(PixelSurface& surface, int32_t y, int32_t x, int32_t h, int32_t w,
                        uint32_t colour);
    static void Fill(PixelSurface& surface, int32_t y, int32_t x, int32_t h, int32_t w,
                     uint32_t colour);
    // Black edge of the h x w box with two white edges inside it.
    static void Frame(PixelSurface& surface, int32_t y, int32_t x, int32_t h, int32_t w);
    static void CopyPicture(PixelSurface& destination, const PixelSurface& source, int32_t y,
                            int32_t x);

    // The seven handlers whose entry is the current Room.
    std::array<PointerArrayHandler*, 7> RoomHandlers();

    RomImage image;
    GameModule module;
    ModuleConfig config;
    ModuleResources resources;
    std::array<uint8_t, kPatternMemorySize> PatternMemory{};
    uint8_t currentRoom = 0;
    uint32_t BackgroundPixel = 0;
    std::array<UnitAnimationState, kUnitTypes> unitAnimations{};
    // Use counts by screen index (ScreenUsageSize() entries), refreshed by
    // RecomputeScreenUsage.
    std::vector<uint32_t> ScreenUsage;

    // Values the pages keep for the whole run.
    struct Point {
        int32_t x = 0;
        int32_t y = 0;
    };
    // Map editing: the last hero position computed by any page.
    Point lastHeroPosition{-1, -1};
    // Main Map Editor: the last attribute quadrant changed, per mouse button
    // (0 left, 1 right).
    std::array<Point, 2> lastPaletteQuadrant{};
    // Main Map Editor, truck mode: the last pattern set shown.
    int32_t lastPatternSet = -1;
    // Door placement: the last mouse position seen by its mouse-move handler.
    Point doorLastMouse{};
};

}  // namespace fenmap
