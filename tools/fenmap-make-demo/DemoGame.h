#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"
#include "tools/fenmap-make-demo/MapCell.h"
#include "tools/fenmap-make-demo/RoomCatalogue.h"
#include "tools/fenmap-make-demo/RoomMap.h"
#include "tools/fenmap-make-demo/Theme.h"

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

    const RomImage& Image() const { return image_.Image(); }
    const DemoDefinition& Definition() const { return definition_; }
    const DemoManifest& Manifest() const { return manifest_; }
    const std::vector<RoomPlan>& Plans() const { return plans_; }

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
    struct RoomWork {
        std::unique_ptr<RoomMap> map;
        int listOwner = -1;            // the Room whose list record this Room uses
        std::vector<int> listScreens;  // screen indices in list order
        int layoutCols = 0;
        int layoutRows = 0;
        std::vector<uint8_t> layoutCells;  // list index per layout cell, row by row
        uint16_t mapAlloc = 0, layout = 0, tile32 = 0, tileLoad = 0, palette = 0, unit = 0,
                 vram = 0;
        uint8_t layoutWidth = 0, layoutHeight = 0;
    };

    void PaintRooms();
    void AddVariety(int room, int target);
    void AllocateScreens();
    void BuildTile32Sets();
    void WriteScreens();
    void WriteMapAllocation();
    void WriteLayouts();
    void WriteTileLoadsAndPalettes();
    void WriteUnits();
    void WriteVramLists();
    void WriteRoomTables();
    void WriteWorld();
    void WriteGraphics();
    void FinishImage();
    void ComputeExpectations();
    std::vector<uint8_t> UnitList(int room);

    static uint16_t ScreenAddress(int index);

    std::vector<Theme> themes_;
    std::vector<RoomPlan> plans_;
    std::vector<RoomWork> rooms_;
    std::vector<ScreenCells> screens_;
    std::vector<std::array<uint8_t, 64>> screenBytes_;
    std::vector<bool> screenHasBytes_;
    std::vector<int> cutScreens_;
    std::vector<std::vector<int>> tile32Groups_;  // Rooms per set, in set order
    std::vector<std::vector<uint8_t>> tile32Sets_;

    BankImage image_;
    std::unique_ptr<SpriteSheets> sheets_;
    std::unique_ptr<SpriteFrameBank> frames_;
    std::unique_ptr<UnitCatalogue> units_;
    std::unique_ptr<WorldMap> world_;

    DemoDefinition definition_;
    DemoManifest manifest_;
};

}  // namespace fenmap::demo
