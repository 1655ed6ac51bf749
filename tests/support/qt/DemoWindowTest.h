#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/MainDialog.h"
#include "model/GameData.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap::test {

#ifdef FENMAP_DEMO_DIR

// The main window over the demo game with its real pages, shown; the test is
// skipped when the demo game has not been written.
class DemoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR)) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        window = std::make_unique<MainDialog>(game, dialogs);
        window->show();
    }
    void TearDown() override { window.reset(); }

    // Shows the page of tab index, as the class it is.
    template <typename Page>
    Page* Show(int index) {
        window->ShowPage(index);
        return static_cast<Page*>(window->CurrentPage());
    }

    GameData game;
    CheckedDialogs dialogs;
    std::unique_ptr<MainDialog> window;
};

#endif

}  // namespace fenmap::test
