/*
 * Runs the editor from start-up to exit with scripted dialogs in place of a user, and checks the
 * exit code, the boxes asked and the windows left on screen. The fixture writes a three-Room game
 * and its image into a temporary folder, and most tests open that; the demo tests use the demo
 * folder instead. A test queues its dialog answers and registers what to do with the main window
 * before it calls Run, because Run comes back only when start-up has failed or the window has
 * closed. What happened is then read from the requests recorded in the shared dialogs object.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLoggingCategory>
#include <QMenu>
#include <QPalette>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/EditorApp.h"
#include "app/GraphicsCommands.h"
#include "app/MainDialog.h"
#include "core/EditorSettings.h"
#include "core/PngFile.h"
#include "core/RomFileCommands.h"
#include "module/ModuleConfig.h"
#include "module/ModuleReader.h"
#include "support/BmpWriter.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "tests/app/AppUiTestTools.h"

namespace fenmap {
namespace {

// Scripted dialogs that also run a check when the first file dialog opens,
// to see what start-up has done by then.
class ObservingDialogs : public test::CheckedDialogs {
  public:
    // The hook runs before the scripted answer is taken, so it sees the program as it stands while
    // the dialog is still unanswered. It runs on each call for as long as it is set.
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override {
        // Calling an empty std::function throws, and most tests leave the hook unset.
        if (onOpenFile) {
            onOpenFile();
        }
        return CheckedDialogs::ChooseOpenFile(title, filter, initialName);
    }
    std::function<void()> onOpenFile;
};

// Counts the visible top-level windows.
int VisibleWindows() {
    int visible = 0;
    // Qt lists hidden top-level widgets as well, so the list's length alone would not tell whether
    // a window is on screen.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        visible += widget->isVisible() ? 1 : 0;
    }
    return visible;
}

// A small game definition on disk (module.cfg, data.yaml, palette, bitmaps,
// Room names) and an image file beside it.
class EditorAppTest : public ::testing::Test {
  public:
    // The running test's name goes into the folder name, which keeps tests apart. The game itself
    // is not written here, since some tests need a folder without one or with a changed one.
    void SetUp() override {
        dir = test::MakeTempDir(std::string("editorapp-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        romPath = dir + "/game.nes";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes a definition and an image that agree with each other, so the game opens without a
    // warning. The pointer table has three entries of two bytes, hence its end at 0x8000 + 3 * 2 =
    // 0x8006. A change to the number of Rooms must also reach the table's end, the name list and
    // the loop below. The extra text lands after the last section, so an unindented line becomes a
    // top-level key.
    void WriteGame(const std::string& extraYaml = std::string()) {
        test::WriteFile(dir + "/module.cfg", "tiny\n");
        test::WriteFile(dir + "/modules/tiny/data.yaml",
                        "levelPointerArrayHandlers:\n"
                        "  pahPal:\n"
                        "    pBank: 0\n"
                        "    pMemStart: 0x8000\n"
                        "    pMemEdge: 0x8006\n"
                        "    dEdge: 0x8C00\n"
                        "    dBank: [1, 2]\n"
                        "miscData:\n"
                        "  rooms: 3\n"
                        "  mapIndexes: 40\n"
                        "  mapAllocDataStart: 0x8600\n" +
                            extraYaml);
        test::GameFolder::WriteSharedFiles(dir, 16, 16);
        // Names go by line from zero: Room 1 is Tower, as the start-up test expects.
        test::WriteFile(dir + "/modules/tiny/roomlist.txt", "Gate\nTower\nKeep\n");
        // Each Room's palette record at the start of its data area.
        RomImage image = test::MakeImage(4);
        for (uint32_t room = 0; room < 3; ++room) {
            // The table follows the 16-byte file header, so the three pointers sit at 0x10, 0x12
            // and 0x14. The value 0x8000 is the lowest address of the data area, which ends at
            // 0x8C00, so the pointers pass the check made on opening.
            image.WriteRomWord(16 + 2 * room, 0x8000);
        }
        // A failed ASSERT here leaves this helper but not the test that called it, which goes on
        // to its own checks.
        ASSERT_TRUE(image.Save(romPath));
    }

    std::string dir;
    std::string romPath;
    // Shared by all the runs a test makes, so recorded messages add up until they are cleared.
    ObservingDialogs dialogs;
};

// Looks at the program at two moments: when the file dialog opens and when the main window shows.
// Each callback sets a flag that is checked after Run, because the checks inside a callback that
// never ran would pass unnoticed.
TEST_F(EditorAppTest, StartsUpInOrderAndEndsWhenTheMainWindowCloses) {
    WriteGame();
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    // Three different bytes show that the colour comes from the palette and that red, green and
    // blue keep their order: the expected value is 0x123456.
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette);

    EditorApp app(dialogs, dir);
    // Stale values set before Run, to prove that start-up resets them: by the time of the file
    // dialog the path must be empty and the Room 0.
    app.gameData.image.path = "left over";
    app.gameData.currentRoom = 2;
    bool checkedAtDialog = false;
    dialogs.onOpenFile = [&] {
        // The colour is taken, the module read, the path emptied; nothing
        // is shown yet and the image is not parsed.
        checkedAtDialog = true;
        EXPECT_EQ(app.gameData.BackgroundPixel, 0x123456u);
        EXPECT_EQ(app.gameData.module.rooms, 3u);
        EXPECT_EQ(app.gameData.resources.names.RoomName(1), "Tower");
        EXPECT_EQ(app.gameData.currentRoom, 0);
        EXPECT_TRUE(app.gameData.image.path.empty());
        // The field still holds -1 here and must hold something else once the main window shows,
        // which places the parsing of the image between the two.
        EXPECT_EQ(app.gameData.module.pahPal.FreeSpace, -1);
        EXPECT_EQ(VisibleWindows(), 0);
    };
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, romPath);
    bool mainWindowShown = false;
    test::WhenShown<MainDialog>([&](MainDialog& window) {
        mainWindowShown = true;
        EXPECT_TRUE(window.isModal());
        EXPECT_EQ(window.windowTitle().toStdString(), "Tarvel - v4 - " + romPath);
        EXPECT_EQ(app.gameData.image.path, romPath);
        EXPECT_EQ(app.gameData.image.Size(), 4u * 0x4000 + 16);
        // Parse image has run: the data area's free space is known.
        EXPECT_NE(app.gameData.module.pahPal.FreeSpace, -1);
        EXPECT_EQ(window.RoomList()->count(), 3);
        // Run waits while the modal window is open, so the callback has to close it or the test
        // would hang.
        window.close();
    });
    EXPECT_EQ(app.Run(), 0);
    // The palette belongs to the whole process. It is put back before the first ASSERT, which
    // could leave the test early.
    QApplication::setPalette(saved);

    EXPECT_TRUE(checkedAtDialog);
    EXPECT_TRUE(mainWindowShown);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, "NES roms (*.nes)|*.nes|All Files (*.*)|*.*||");
    EXPECT_TRUE(dialogs.fileRequests[0].initialName.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.exitCodes.empty());
    EXPECT_EQ(VisibleWindows(), 0);
}

// Every way start-up ends before the main window: the exit code and the
// boxes shown, if any.
TEST_F(EditorAppTest, EveryStartUpFailureEndsWithItsCodeAndMessage) {
    struct Box {
        std::string text;
        BoxAnswer answer;
    };
    struct Case {
        const char* name;
        // Writes the files and queues the file dialog.
        std::function<void(EditorAppTest&)> prepare;
        // In the order the boxes are expected. The number of boxes shown must match this list
        // exactly, so an empty list also proves that nothing was asked.
        std::vector<Box> boxes;
        int exitCode;
    };
    // The expected texts take the folder's path now, while the prepare functions read it later,
    // after SetUp has run again. The two match only as long as SetUp gives this test the same path
    // each time.
    const std::vector<Case> cases{
        {"no module.cfg",
         [](EditorAppTest&) {},
         {{ModuleConfig::OpenFailedMessage(dir), BoxAnswer::Ok}},
         1},
        {"unrecognised data.yaml value, quit",
         [](EditorAppTest& t) { t.WriteGame("bogusKey: 7\n"); },
         {{ModuleReader::kUnrecognisedText, BoxAnswer::Cancel}},
         ModuleReader::kQuitExitCode},
        {"file dialog cancelled",
         [](EditorAppTest& t) {
             t.WriteGame();
             // No value stands for Cancel. That is an ordinary way to leave, so the code is 0 and
             // no box appears.
             t.dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
         },
         {},
         0},
        {"missing file",
         [](EditorAppTest& t) {
             t.WriteGame();
             t.dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, t.dir + "/nothing.nes");
         },
         {{std::string(RomFileCommands::kLoadFailed) + "\n" + dir +
               "/nothing.nes: No such file or directory",
           BoxAnswer::Ok}},
         1},
        {"empty file",
         [](EditorAppTest& t) {
             t.WriteGame();
             // The file exists but holds no bytes, so it must be refused for being empty and not
             // for being missing.
             test::WriteFile(t.dir + "/empty.nes", "");
             t.dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, t.dir + "/empty.nes");
         },
         {{std::string(RomFileCommands::kLoadFailed) + "\n" + dir + "/empty.nes: is empty",
           BoxAnswer::Ok}},
         1},
    };
    for (const Case& c : cases) {
        // Each case starts from a new folder, since the previous round deleted its own. The
        // fixture object stays the same, which is why the recorded messages are cleared as well.
        SetUp();
        dialogs.messages.clear();
        c.prepare(*this);
        for (const Box& box : c.boxes) {
            dialogs.ExpectMessage(box.text, box.answer);
        }
        // Should a main window come up after all, close it again.
        QTimer guard;
        // A zero timeout fires as soon as an event loop runs, as it would under a main window.
        // Without this the modal window would block Run for good instead of failing the case. The
        // timer dies with the round, so it cannot fire in the next one.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&c] {
            if (MainDialog* window = test::FindVisible<MainDialog>()) {
                ADD_FAILURE() << c.name << ": the main window was shown";
                window->close();
            }
        });
        guard.start(0);

        EditorApp app(dialogs, dir);
        EXPECT_EQ(app.Run(), c.exitCode) << c.name;
        ASSERT_EQ(dialogs.messages.size(), c.boxes.size()) << c.name;
        for (const MessageBoxRequest& box : dialogs.messages) {
            // A search limited to position 0 is a test for a prefix. It picks out the load
            // failures, whose caption, icon and button are checked; the other boxes are compared
            // by text alone.
            if (box.text.rfind(RomFileCommands::kLoadFailed, 0) == 0) {
                EXPECT_EQ(box.caption, "Error");
                EXPECT_EQ(box.icon, BoxIcon::Stop);
                EXPECT_EQ(box.buttons, BoxButtons::Ok);
            }
        }
        // The code is returned, not handed on to end the test process.
        EXPECT_TRUE(dialogs.exitCodes.empty()) << c.name;
        EXPECT_TRUE(dialogs.AllExpectationsMet()) << c.name;
        EXPECT_EQ(VisibleWindows(), 0) << c.name;
        std::filesystem::remove_all(dir);
    }
}

// Both answers get the same warning: No must end with code 1 and no window, Yes must go on to the
// main window and end with 0.
TEST_F(EditorAppTest, AnImageThatDoesNotFitTheGameAsksBeforeOpening) {
    const std::string warning =
        "The ROM file does not fit the game definition (3 problems):\n\n"
        "Room 0 at 0x000010: the palette record pointer 0x0000 lies outside its data area (0x8000 "
        "to 0x8C00)\n"
        "Room 1 at 0x000012: the palette record pointer 0x0000 lies outside its data area (0x8000 "
        "to 0x8C00)\n"
        "Room 2 at 0x000014: the palette record pointer 0x0000 lies outside its data area (0x8000 "
        "to 0x8C00)\n\n"
        "Open it anyway?";
    for (BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
        WriteGame();
        // Replaces the image WriteGame saved with one whose pointers were not filled in. All three
        // read 0x0000, below the area's start at 0x8000, which gives the three problems in the
        // text.
        ASSERT_TRUE(test::MakeImage(4).Save(romPath));
        dialogs.messages.clear();
        dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, romPath);
        dialogs.ExpectMessage(warning, answer);
        bool mainWindowShown = false;
        // The callback that closes the window is registered for Yes alone, as No must not bring up
        // a window.
        if (answer == BoxAnswer::Yes) {
            test::WhenShown<MainDialog>([&](MainDialog& window) {
                mainWindowShown = true;
                window.close();
            });
        }
        EditorApp app(dialogs, dir);
        // No ends start-up as a failure: the editor did not start.
        EXPECT_EQ(app.Run(), answer == BoxAnswer::Yes ? 0 : 1);
        EXPECT_EQ(mainWindowShown, answer == BoxAnswer::Yes);
        EXPECT_EQ(VisibleWindows(), 0);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].caption, "Fenmap");
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Warning);
        EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNo);
        EXPECT_TRUE(dialogs.exitCodes.empty());
    }
}

#ifdef FENMAP_DEMO_DIR
TEST_F(EditorAppTest, TheDemoOpensWithoutAWarning) {
    const std::string demo = std::string(FENMAP_DEMO_DIR) + "/demo.nes";
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, demo);
    bool mainWindowShown = false;
    test::WhenShown<MainDialog>([&](MainDialog& window) {
        mainWindowShown = true;
        window.close();
    });
    EditorApp app(dialogs, FENMAP_DEMO_DIR);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(mainWindowShown);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The choice dialog of a command reaches the dialogs the editor was given, as
// every box and file dialog does.
TEST_F(EditorAppTest, TheGraphicsExportAsksTheEditorsDialogs) {
    const std::string demo = std::string(FENMAP_DEMO_DIR) + "/demo.nes";
    // The picture goes to the test's own folder, so the demo folder is not written to.
    const std::string path = dir + "/bank.png";
    test::WhenShown<MainDialog>([&](MainDialog& window) {
        // Background bank 0 in the neutral tile palette.
        dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{0, 0});
        // Both answers must be queued before the export is called, because it asks for them while
        // it runs.
        dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, path);
        window.OnExportGraphics();
        window.close();
    });
    EditorApp app(dialogs, FENMAP_DEMO_DIR, demo);
    EXPECT_EQ(app.Run(), 0);
    ASSERT_EQ(dialogs.choiceRequests.size(), 1u);
    PngPicture picture;
    std::string error;
    // Reads the picture back from disk, which proves that the file was written and can be decoded.
    ASSERT_TRUE(PngFile::ReadPicture(path, picture, error)) << error;
    EXPECT_EQ(picture.width, 256);
    EXPECT_EQ(picture.height, 256);
}
#endif

TEST_F(EditorAppTest, AFailedOpenRomInTheMainWindowEndsTheRun) {
    WriteGame();
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, romPath);
    // The callback does not close the window. The failed open has to do that itself, or Run would
    // not return.
    test::WhenShown<MainDialog>([this](MainDialog& window) {
        dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, dir + "/gone.nes");
        dialogs.ExpectMessage(std::string(RomFileCommands::kLoadFailed) + "\n" + dir +
                              "/gone.nes: No such file or directory");
        window.OnOpenRom();
    });
    EditorApp app(dialogs, dir);
    EXPECT_EQ(app.Run(), 1);
    // Nothing asked about the (now empty) image on the way out.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.exitCodes.empty());
    EXPECT_EQ(VisibleWindows(), 0);
}

// A ROM named on the command line is opened without the file dialog, as Open
// ROM opens a chosen file; a relative name becomes the full path.
TEST_F(EditorAppTest, ARomOnTheCommandLineOpensWithoutTheFileDialog) {
    WriteGame();
    const std::filesystem::path saved = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is set just for the first run and put
    // back before the checks. The second run names its file by the full path and does not depend
    // on it.
    std::filesystem::current_path(dir);
    std::string title;
    test::WhenShown<MainDialog>([&](MainDialog& window) {
        title = window.windowTitle().toStdString();
        window.close();
    });
    EditorApp app(dialogs, dir, std::string("game.nes"));
    EXPECT_EQ(app.Run(), 0);
    std::filesystem::current_path(saved);
    EXPECT_EQ(title, "Tarvel - v4 - " + romPath);
    EXPECT_EQ(app.gameData.image.Size(), 4u * 0x4000 + 16);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_TRUE(dialogs.messages.empty());

    // One that cannot be read: the usual message, exit code 1, no window.
    dialogs.ExpectMessage(std::string(RomFileCommands::kLoadFailed) + "\n" + dir +
                          "/missing.nes: No such file or directory");
    EditorApp missing(dialogs, dir, dir + "/missing.nes");
    EXPECT_EQ(missing.Run(), 1);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    // The count covers both runs; the first added no message.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(VisibleWindows(), 0);
}

// The images opened and saved are offered under File > Recent ROMs in the next
// run, newest first, at most eight; choosing one opens it as Open ROM does.
TEST_F(EditorAppTest, RecentRomsCarryOverToTheNextRun) {
    WriteGame();
    // The recent list is meant to outlast a run, so entries left by earlier tests have to go
    // before the first menu can be expected to hold a single ROM.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Fenmap", "Fenmap").clear();
    const std::string copyPath = dir + "/copy.nes";
    auto recentTexts = [](MainDialog& window) {
        std::vector<std::string> texts;
        // The ampersand in the expected texts is Qt's mark for a menu shortcut, so the digit after
        // it picks the entry by key.
        for (QAction* action : window.RecentMenu()->actions()) {
            texts.push_back(action->text().toStdString());
        }
        return texts;
    };
    // First run: opened from the command line, saved under another name.
    test::WhenShown<MainDialog>([&](MainDialog& window) {
        EXPECT_EQ(recentTexts(window), std::vector<std::string>{"&1 " + romPath});
        // Saving under a new name puts the copy in front of the ROM opened first, which is the
        // order the second run expects.
        dialogs.ExpectSaveFile(RomFileCommands::kSaveAsTitle, copyPath);
        window.OnSaveAs();
        window.close();
    });
    EXPECT_EQ(EditorApp(dialogs, dir, romPath).Run(), 0);

    // Second run: both are offered; the older one opens from the menu.
    std::vector<std::string> offered;
    std::string opened;
    // The copy is already the newest entry, so opening it again must neither add it twice nor
    // change the order.
    dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, copyPath);
    test::WhenShown<MainDialog>([&](MainDialog& window) {
        // Taken before the menu is used, because opening the older ROM moves it to the front.
        offered = recentTexts(window);
        EXPECT_TRUE(window.RecentMenu()->isEnabled());
        window.RecentMenu()->actions().at(1)->trigger();
        opened = window.windowTitle().toStdString();
        window.close();
    });
    EditorApp second(dialogs, dir);
    EXPECT_EQ(second.Run(), 0);
    EXPECT_EQ(offered, (std::vector<std::string>{"&1 " + copyPath, "&2 " + romPath}));
    EXPECT_EQ(opened, "Tarvel - v4 - " + romPath);
    EXPECT_EQ(EditorSettings::RecentRoms(),
              (QStringList{QString::fromStdString(romPath), QString::fromStdString(copyPath)}));

    // Only the eight newest are kept.
    for (int i = 0; i < 10; ++i) {
        // Ten names join the two already there, twelve in all. The eight newest are 9 down to 2,
        // so 1, 0 and both ROM paths drop out. None of the ten files exists, so adding a name must
        // not depend on its file.
        EditorSettings::AddRecentRom(QString::fromStdString(dir + "/" + std::to_string(i)));
    }
    const QStringList kept = EditorSettings::RecentRoms();
    ASSERT_EQ(kept.size(), 8);
    EXPECT_EQ(kept.front().toStdString(), dir + "/9");
    EXPECT_EQ(kept.back().toStdString(), dir + "/2");
    EXPECT_EQ(EditorSettings::LastFolder().toStdString(), dir);
}

// The data.yaml reader's trace goes to the logging category fenmap.module,
// which is silent unless turned on.
TEST_F(EditorAppTest, ModuleTraceGoesToItsLoggingCategory) {
    WriteGame();
    // Static because a Qt message handler is a plain function pointer: the lambda can capture
    // nothing, yet it can still reach a static.
    static std::vector<std::string> traced;
    traced.clear();
    // Takes the place of the handler for the whole process and drops messages of other categories,
    // so the previous one is kept and put back at the end.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category != nullptr && std::string(context.category) == "fenmap.module") {
                traced.push_back(text.toStdString());
            }
        });
    for (bool enabled : {false, true}) {
        traced.clear();
        QLoggingCategory::setFilterRules(enabled ? "fenmap.module.debug=true" : "");
        // Cancelling the file dialog ends the run once data.yaml has been read, which is all the
        // trace needs.
        dialogs.ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
        EditorApp app(dialogs, dir);
        EXPECT_EQ(app.Run(), 0);
        if (enabled) {
            ASSERT_FALSE(traced.empty());
            EXPECT_EQ(traced.front(), "Now YAML reading starts.\nl");
            // The key rooms stands in the data.yaml that WriteGame writes, so finding it shows
            // that the trace follows the file's content.
            EXPECT_NE(std::find(traced.begin(), traced.end(), "There was a SCALAR: rooms\nl"),
                      traced.end());
        } else {
            EXPECT_TRUE(traced.empty());
        }
    }
    QLoggingCategory::setFilterRules("");
    qInstallMessageHandler(previous);
}

}  // namespace
}  // namespace fenmap
