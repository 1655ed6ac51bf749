#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "content/PlacementTestGame.h"
#include "content/UnitPlacementEditor.h"
#include "core/ScriptedDialogs.h"
#include "model/GameData.h"

namespace fenmap::test {

// The fixture of the Unit placement editor's tests, which are split by topic
// over several files (header only: the test programs take only *Test.cpp
// files from this folder). It lives in a named namespace so that every
// file's tests share the one fixture class their suite needs.
class UnitPlacementEditorTest : public ::testing::Test {
  protected:
    // A 4 x 2 screen map (a 320 x 320 view) unless given.
    void Open(uint8_t storedWidth = 6, uint8_t height = 2) {
        if (!built) {
            BuildPlacementRoom(game, storedWidth, height);
        }
        editor.InitPage();
        editor.ShowRoom();
    }
    void Build(uint8_t storedWidth, uint8_t height) {
        BuildPlacementRoom(game, storedWidth, height);
        built = true;
    }
    // Display coordinates of visible-map pixel (x, y).
    int32_t DX(int32_t x) const {
        return ToDisplay(x, editor.View().VisibleWidth(), UnitPlacementEditor::kDisplayWidth);
    }
    int32_t DY(int32_t y) const {
        return ToDisplay(y, editor.View().VisibleHeight(), UnitPlacementEditor::kDisplayHeight);
    }

    GameData game;
    ScriptedDialogs dialogs;
    UnitPlacementEditor editor{game};
    bool built = false;

  private:
    // Display position of visible-map pixel v for a visible size and a
    // display size: the first display pixel that maps onto it.
    static int32_t ToDisplay(int32_t v, int32_t visible, int32_t display) {
        return (v * display + visible - 1) / visible;
    }
};

}  // namespace fenmap::test
