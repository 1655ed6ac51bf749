#pragma once

#include <array>
#include <cstdint>

#include "core/EditorPicture.h"
#include "model/GameData.h"
#include "rooms/CellGridPicker.h"
#include "rooms/FirstSeenTable.h"
#include "rooms/MapEditMode.h"
#include "rooms/TSA.h"

namespace fenmap {

// The three choosers of the Map editing page (tiles, sub-palettes, physics
// properties), their pictures and what they select, with the palette and
// physics of the selected TSA that a tile picked in the tile chooser brings
// from where it is first seen. A left click on the map paints, and a right
// click copies, the part of a tile the mode names.
class MapChoosers {
  public:
    using Chooser = MapEditMode::Chooser;

    // The chooser layouts.
    static constexpr int32_t kTileChooserSize = 282;
    static constexpr int32_t kPaletteChooserWidth = 256;
    static constexpr int32_t kPaletteChooserHeight = 282;
    static constexpr int32_t kPhysicsChooserWidth = 282;
    static constexpr int32_t kPhysicsChooserHeight = 322;
    static constexpr int32_t kPaletteSquare = 64;

    MapChoosers(const GameData& game, const FirstSeenTable& firstSeen);

    // Lays out the three grids (the physics icons give the physics cells).
    void SetUp();
    // Every chooser picture removed.
    void RemovePictures();
    // Draws a chooser's picture as the mode shows it.
    void Draw(Chooser chooser, int32_t mode);
    // A left click at (x, y) of the mode's chooser picture: selects the cell
    // there; a tile brings its first-seen palette and physics.
    void Pick(int32_t mode, int32_t x, int32_t y);
    // A tile value as painting in mode makes it.
    TSA Painted(int32_t mode, TSA value) const;
    // A right click on a tile of value: the mode's part of it selected.
    void Copy(int32_t mode, const TSA& value);

    uint8_t SelectedPalette() const { return selectedPalette_; }
    uint8_t SelectedPhysics() const { return selectedPhysics_; }
    const EditorPicture& Picture(Chooser chooser) const { return pictures_[chooser]; }
    CellGridPicker& Picker(Chooser chooser) { return pickers_[chooser]; }
    const CellGridPicker& Picker(Chooser chooser) const { return pickers_[chooser]; }

  private:
    const GameData& game_;
    const FirstSeenTable& firstSeen_;
    std::array<CellGridPicker, MapEditMode::kChooserCount> pickers_;
    std::array<EditorPicture, MapEditMode::kChooserCount> pictures_;
    uint8_t selectedPalette_ = 0;
    uint8_t selectedPhysics_ = 0;
};

}  // namespace fenmap
