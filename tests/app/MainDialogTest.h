#pragma once

#include <QAction>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "core/CommonTools.h"
#include "model/GameData.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "support/TinyGame.h"
#include "tests/app/AppUiTestTools.h"

namespace fenmap::test {

// The main window's tests, one file per topic (header only: the test programs
// take only *Test.cpp files from this folder).

constexpr uint32_t kEditedOffset = 0x20;

inline std::string ReadFileText(const std::string& path) {
    auto bytes = CommonTools::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A four-Room game whose image lies in a file of its own, and a main window
// over it with recording pages.
class MainDialogTest : public ::testing::Test {
  public:
    void SetUp() override {
        dir = MakeTempDir(std::string("mainwin-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        TinyGame::Configure(game, 4);
        TinyGame::MakeSound(game);
        romPath = dir + "/game.nes";
        ASSERT_TRUE(game.image.Save(romPath));
        game.image.path = romPath;
        game.ParseImage();
    }
    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(dir);
    }

    MainDialog& Open() {
        window = std::make_unique<MainDialog>(game, dialogs, RecordingPages(log));
        window->show();
        log.Take();
        return *window;
    }
    void Trigger(const char* menu, const char* item) {
        QAction* action = FindMenuItem(window->MenuBar(), menu, item);
        ASSERT_NE(action, nullptr) << menu << " " << item;
        action->trigger();
    }
    void ClickTab(int index) {
        QTabBar* bar = window->Tabs()->TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Changes one byte of the image in memory.
    void EditImage() {
        game.image.WriteRomByte(kEditedOffset, game.image.ReadRomByte(kEditedOffset) ^ 0xFF);
        ASSERT_TRUE(game.image.IsModified());
    }
    uint8_t ByteOnDisk(const std::string& path) {
        const std::string text = ReadFileText(path);
        return text.size() > kEditedOffset ? static_cast<uint8_t>(text[kEditedOffset]) : 0;
    }

    std::string dir;
    std::string romPath;
    GameData game;
    CheckedDialogs dialogs;
    PageLog log;
    std::unique_ptr<MainDialog> window;
};

}  // namespace fenmap::test
