#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/SpriteFrameBank.h"
#include "tools/fenmap-make-demo/SpriteSheets.h"

namespace fenmap::demo {

// The overworld of the demo: an island of 26 x 18 tiles with its Areas, the
// chopper's movements between them and the trucks' patrol patterns, the
// overworld graphics and the small tables the map editor reads.
class WorldMap {
  public:
    static constexpr int kColumns = 26;
    static constexpr int kRows = 18;
    static constexpr int kAreas = 20;  // the data.yaml count; tables hold kAreas + 1 entries
    static constexpr int kFirstNeutralArea = 13;
    static constexpr int kTrucks = 6;
    static constexpr int kPatternSets = 8;
    static constexpr int kPresets = 41;

    WorldMap(const SpriteSheets& sheets, SpriteFrameBank& frames);

    // The 256 background tiles of the overworld (4 KB).
    const std::vector<uint8_t>& TileBytes() const { return tiles_; }
    const std::array<uint8_t, 164>& Presets() const { return presets_; }
    const std::vector<uint8_t>& TileMap() const { return tileMap_; }
    const std::vector<uint8_t>& Attributes() const { return attributes_; }
    const std::vector<uint8_t>& Palette() const { return palette_; }
    // Two bytes per Area (x, y in screen pixels), kAreas + 1 Areas.
    std::vector<uint8_t> AreaPositions() const;
    // One chopper movement record per Area.
    const std::vector<std::vector<uint8_t>>& Movements() const { return movements_; }
    const std::vector<uint8_t>& TruckStarts() const { return truckStarts_; }
    const std::vector<std::vector<uint8_t>>& TruckPatterns() const { return patterns_; }
    // The quad sprite table: 16 offsets, then the frames.
    const std::vector<uint8_t>& QuadSprites() const { return quads_; }
    // Sixteen sprite pointers of the path preview frame lists.
    const std::array<uint16_t, 16>& PathPreviews() const { return previews_; }

    static std::string AreaName(int area);

  private:
    void DrawTiles();
    void BuildMap();
    void BuildMovements();
    void BuildTrucks();
    void BuildQuads(const SpriteSheets& sheets);
    void BuildPreviews(const SpriteSheets& sheets, SpriteFrameBank& frames);

    std::vector<uint8_t> tiles_;
    std::array<uint8_t, 164> presets_{};
    std::vector<uint8_t> tileMap_;
    std::vector<uint8_t> attributes_;
    std::vector<uint8_t> palette_;
    std::vector<std::vector<uint8_t>> movements_;
    std::vector<uint8_t> truckStarts_;
    std::vector<std::vector<uint8_t>> patterns_;
    std::vector<uint8_t> quads_;
    std::array<uint16_t, 16> previews_{};
};

}  // namespace fenmap::demo
