#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/DemoWork.h"

namespace fenmap::demo {

class SpriteSheets;
class SpriteFrameBank;
class UnitCatalogue;
class WorldMap;

// The whole demo game: builds the cartridge image and its game definition
// from the tool's own plans, art and formats, and says what it laid out
// where. Building is deterministic: the same bytes every time.
class DemoGame {
  public:
    DemoGame();
    ~DemoGame();

    const RomImage& Image() const { return work_.image.Image(); }
    const DemoDefinition& Definition() const { return definition_; }
    const DemoManifest& Manifest() const { return work_.manifest; }
    const std::vector<RoomPlan>& Plans() const { return work_.plans; }

    // A file of the demo folder: its path relative to the folder, and bytes.
    struct File {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    // module.cfg, modules/demo/data.yaml and the name lists, fr_nesB.pal,
    // the bitmaps and demo.nes.
    std::vector<File> Files() const;
    // Writes every file into folder (made if needed). False when a file
    // could not be written.
    bool WriteTo(const std::string& folder) const;

    // The name lists as written (one text per line).
    std::vector<std::string> RoomNames() const;
    std::vector<std::string> UnitNames() const;
    std::vector<std::string> VramLoadNames() const;
    std::vector<std::string> MusicNames() const;
    std::vector<std::string> ItemNames() const;

    static constexpr const char* kModuleName = "demo";
    static constexpr const char* kImageName = "demo.nes";

  private:
    // The per-Room tables that are no pointer tables: entrances, exits and
    // music; the chambers' items; the Areas' end items and parachutes.
    void WriteRoomTables();
    void WriteWorld();
    void WriteGraphics();
    void FinishImage();

    DemoWork work_;
    std::unique_ptr<SpriteSheets> sheets_;
    std::unique_ptr<SpriteFrameBank> frames_;
    std::unique_ptr<UnitCatalogue> units_;
    std::unique_ptr<WorldMap> world_;

    DemoDefinition definition_;
};

}  // namespace fenmap::demo
