#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/PixelSurface.h"
#include "model/GameData.h"
#include "rooms/MapEditTestGame.h"
#include "rooms/MapEditor.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap::test {

// The fixture of the map editor's tests, which are split by topic over
// several files (header only: the test programs take only *Test.cpp files
// from this folder). It lives in a named namespace so that every file's
// tests share the one fixture class their suite needs.
class MapEditorTest : public ::testing::Test {
  protected:
    // The pixels of a surface, for comparisons.
    static std::vector<uint32_t> Pixels(const PixelSurface& surface) {
        return std::vector<uint32_t>(surface.pixels,
                                     surface.pixels + surface.width * surface.height);
    }

    void Show() {
        editor.InitPage();
        ASSERT_TRUE(editor.ShowRoom());
    }
    // Left and right clicks in the middle of a tile of the main Room's map
    // (320 x 320 visible).
    void LeftAt(int32_t screenRow, int32_t screenColumn, int32_t tileRow, int32_t tileColumn) {
        const auto p = DisplayOf(320, 320, screenRow, screenColumn, tileRow, tileColumn);
        editor.LeftOnMap(p.x, p.y);
    }
    void RightAt(int32_t screenRow, int32_t screenColumn, int32_t tileRow, int32_t tileColumn) {
        const auto p = DisplayOf(320, 320, screenRow, screenColumn, tileRow, tileColumn);
        editor.RightOnMap(p.x, p.y);
    }
    // The chooser pick of cell (column, row) of the tile chooser (pitch 35).
    void PickTile(int32_t group) {
        editor.PickChooser(35 * (group % 8) + 10, 35 * (group / 8) + 10);
    }

    GameData game;
    CheckedDialogs dialogs;
    MapEditor editor{game};
};

}  // namespace fenmap::test
