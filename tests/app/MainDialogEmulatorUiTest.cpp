#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/EmulatorCommand.h"
#include "app/EmulatorLauncher.h"
#include "app/PreferencesDialog.h"
#include "core/EditorSettings.h"
#include "core/WholeFile.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapEditor.h"
#include "support/GameFolder.h"
#include "tests/app/MainDialogTest.h"

namespace fenmap::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes FileBytes(const std::string& path) {
    return CommonTools::ReadWholeFile(path).value_or(Bytes());
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// A stand-in emulator: a shell script in a folder of the test that writes
// what it was started as ($0, then one argument a line) to ran/args and a
// copy of every argument that names a file to ran/copy. args appears last,
// whole, so that a test waits for it.
class StubEmulator {
  public:
    StubEmulator(const std::string& dir, const std::string& name, bool executable = true)
        : path(dir + "/emu bin/" + name), ran(dir + "/ran") {
        fs::create_directories(ran);
        WriteFile(
            path,
            "#!/bin/sh\n"
            "PATH=/usr/bin:/bin\n"
            "out='" +
                ran +
                "'\n"
                "for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out/args.part\"\n"
                "for a in \"$@\"; do [ -f \"$a\" ] && cp \"$a\" \"$out/copy\"; done\n"
                "mv \"$out/args.part\" \"$out/args\"\n");
        fs::permissions(path, executable ? fs::perms(0755) : fs::perms(0644));
    }

    // Forgets the last run.
    void Clear() const {
        fs::remove(ran + "/args");
        fs::remove(ran + "/copy");
    }
    // The lines of the last run's args, once the stub has written them (a
    // few seconds at most); none when it did not run.
    std::optional<std::vector<std::string>> WaitForRun() const {
        const std::string args = ran + "/args";
        if (!QTest::qWaitFor([&args] { return fs::exists(args); }, 5000)) {
            return std::nullopt;
        }
        std::istringstream lines(ReadFileText(args));
        std::vector<std::string> words;
        for (std::string line; std::getline(lines, line);) {
            words.push_back(line);
        }
        return words;
    }
    Bytes Copy() const { return FileBytes(ran + "/copy"); }

    const std::string path;
    const std::string ran;
};

// The main window over the four-Room game, its image in a file whose name
// holds blanks, the emulator command set by each test.
class MainDialogEmulatorTest : public MainDialogTest {
  public:
    void SetUp() override {
        MainDialogTest::SetUp();
        romPath = dir + "/my game (E).nes";
        ASSERT_TRUE(game.image.Save(romPath));
        game.image.path = romPath;
        onDisk = FileBytes(romPath);
    }
    void TearDown() override {
        EditorSettings::SetEmulatorCommand(QString());
        MainDialogTest::TearDown();
    }

    static void SetCommand(const std::string& command) {
        EditorSettings::SetEmulatorCommand(QString::fromStdString(command));
    }
    // Test in Emulator from the Tools menu.
    void TestInEmulator() { Trigger("&Tools", "Test in &Emulator"); }

    Bytes onDisk;
};

// The command's program and arguments as written, the file as one argument
// (blanks and all) where %f stands; the copy holds the image in memory, lies
// alone in a private folder and is used again by the next run; the ROM file
// is never written; the folder goes with the window.
TEST_F(MainDialogEmulatorTest, RunsTheCommandOnAPrivateCopyOfTheImageInMemory) {
    const StubEmulator stub(dir, "run emu");
    SetCommand("'" + stub.path + "' --rom %f -x \"a  b\" 100%%");
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EditImage();
    // F5 works wherever the focus is in the window.
    window->RoomList()->setFocus();
    QTest::keyClick(window->RoomList(), Qt::Key_F5);
    const auto args = stub.WaitForRun();
    ASSERT_TRUE(args.has_value()) << "the emulator did not run";
    ASSERT_EQ(args->size(), 6u);
    const std::string copy = (*args)[2];
    EXPECT_EQ(*args, (std::vector<std::string>{stub.path, "--rom", copy, "-x", "a  b", "100%"}));

    const fs::path folder = fs::path(copy).parent_path();
    EXPECT_EQ(fs::path(copy).filename(), "my game (E).nes");
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(folder.filename().string().rfind("fenmap-emulator-", 0), 0u) << folder;
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(stub.Copy(), game.image.bytes);
    EXPECT_EQ(FileBytes(copy), game.image.bytes);
    EXPECT_NE(game.image.bytes, onDisk);
    EXPECT_EQ(FileBytes(romPath), onDisk);
    EXPECT_TRUE(game.image.IsModified());

    // The next run writes the image as it is then into the same copy.
    stub.Clear();
    game.image.WriteRomByte(kEditedOffset + 1, 0xA5);
    TestInEmulator();
    ASSERT_TRUE(stub.WaitForRun().has_value());
    EXPECT_EQ(stub.Copy(), game.image.bytes);
    EXPECT_EQ(FileBytes(copy), game.image.bytes);
    const std::vector<fs::path> inFolder{fs::directory_iterator(folder), fs::directory_iterator()};
    EXPECT_EQ(inFolder, std::vector<fs::path>{copy});
    EXPECT_EQ(FileBytes(romPath), onDisk);

    window.reset();
    EXPECT_FALSE(fs::exists(folder));
}

// On the Map editing page the page is asked to convert first, as for Save.
TEST_F(MainDialogEmulatorTest, TheMapEditingPageIsAskedToConvertFirst) {
    const StubEmulator stub(dir, "emu");
    SetCommand("'" + stub.path + "'");
    Open();
    ClickTab(MainDialog::kMapEditingPage);
    log.Take();
    TestInEmulator();
    EXPECT_EQ(log.Take(), std::vector<std::string>{"confirm 2"});
    const auto args = stub.WaitForRun();
    ASSERT_TRUE(args.has_value());
    // Without %f the file is the last argument.
    ASSERT_EQ(args->size(), 2u);
    EXPECT_EQ(fs::path(args->back()).filename(), "my game (E).nes");
}

// With no command set, the first of fceux, mednafen and nestopia on the PATH
// runs with the file; with none there, a box says so and nothing runs.
TEST_F(MainDialogEmulatorTest, WithoutACommandTheFirstKnownEmulatorOnThePathRuns) {
    const StubEmulator nestopia(dir, "nestopia");
    const StubEmulator mednafen(dir, "mednafen");
    Open();
    {
        const ScopedVariable path("PATH", dir + "/emu bin");
        TestInEmulator();
        const auto args = mednafen.WaitForRun();
        ASSERT_TRUE(args.has_value());
        ASSERT_EQ(args->size(), 2u);
        EXPECT_EQ(fs::path(args->front()).filename(), "mednafen");
        EXPECT_EQ(fs::path(args->back()).filename(), "my game (E).nes");
        EXPECT_EQ(mednafen.Copy(), game.image.bytes);
        EXPECT_EQ(EmulatorLauncher::DefaultCommand(), "mednafen %f");
    }
    const std::string empty = dir + "/empty";
    fs::create_directories(empty);
    const ScopedVariable path("PATH", empty);
    mednafen.Clear();
    dialogs.ExpectMessage(EmulatorCommand::NoEmulatorMessage());
    TestInEmulator();
    EXPECT_TRUE(dialogs.AllExpectationsMet());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, Dialogs::kDefaultCaption);
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_FALSE(fs::exists(mednafen.ran + "/args"));
}

// Every way a run can fail ends in one box that says why; the ROM file stays
// as it was.
TEST_F(MainDialogEmulatorTest, ARunThatCannotStartSaysWhy) {
    const StubEmulator locked(dir, "locked", false);
    const std::string missing = dir + "/emu bin/missing emu";
    const std::string noTemp = dir + "/no such folder";
    const std::string copyInNoTemp = noTemp + "/my game (E).nes";
    struct Case {
        std::string command;
        // The box's first line and what its second one holds.
        std::string first;
        std::string second;
        const char* tmpdir = nullptr;
    };
    const std::vector<Case> cases{
        {"no-such-emulator-5e1f %f", "The emulator \"no-such-emulator-5e1f\" could not be started.",
         "There is no such program on the PATH."},
        {"'" + missing + "' %f", "The emulator \"" + missing + "\" could not be started.",
         "No such file or directory"},
        {"'" + locked.path + "'", "The emulator \"" + locked.path + "\" could not be started.",
         "Permission denied"},
        {"emu 'x %f", "The emulator command \"emu 'x %f\" could not be read.",
         "A quotation mark (') is left open."},
        {"'" + locked.path + "'", "Failed to write the file " + copyInNoTemp + ".",
         WholeFile::FailureLine(copyInNoTemp, ""), noTemp.c_str()},
    };
    const std::string hint(EmulatorCommand::kSetCommandHint);
    EditImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::optional<ScopedVariable> tmpdir;
        if (c.tmpdir != nullptr) {
            tmpdir.emplace("TMPDIR", c.tmpdir);
        }
        SetCommand(c.command);
        Open();
        // The reasons are the system's: the box's lines are checked below.
        dialogs.onUnexpected = [](const std::string&) {};
        dialogs.messages.clear();
        TestInEmulator();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const MessageBoxRequest& box = dialogs.messages[0];
        EXPECT_EQ(box.caption, Dialogs::kDefaultCaption);
        EXPECT_EQ(box.icon, BoxIcon::Stop);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
        std::vector<std::string> lines;
        std::istringstream text(box.text);
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        // A failed write names the file and the reason; the others say where
        // the command is set.
        const bool hinted = c.tmpdir == nullptr;
        ASSERT_EQ(lines.size(), hinted ? 3u : 2u) << box.text;
        EXPECT_EQ(lines[0], c.first);
        EXPECT_NE(lines[1].find(c.second), std::string::npos) << lines[1];
        if (hinted) {
            EXPECT_EQ(lines[2], hint);
        }
        EXPECT_EQ(FileBytes(romPath), onDisk);
        window.reset();
    }
    EXPECT_FALSE(fs::exists(locked.ran + "/args"));
}

// Preferences shows the command set and the note; OK stores the field
// without its outer blanks, Cancel keeps the setting.
TEST_F(MainDialogEmulatorTest, PreferencesSetTheEmulatorCommand) {
    SetCommand("fceux %f");
    Open();
    struct Step {
        const char* typed;
        bool ok;
        const char* stored;
    };
    const std::vector<Step> steps{
        {"  '/opt/my emu' -f %f  ", true, "'/opt/my emu' -f %f"},
        {"nestopia", false, "'/opt/my emu' -f %f"},
        {"", true, ""},
    };
    std::string before = "fceux %f";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        bool shown = false;
        WhenShown<PreferencesDialog>([&](PreferencesDialog& preferences) {
            shown = true;
            EXPECT_EQ(preferences.windowTitle(), QString("Preferences"));
            EXPECT_EQ(preferences.CommandEdit()->text().toStdString(), before);
            EXPECT_EQ(preferences.CommandEdit()->placeholderText().toStdString(),
                      EmulatorLauncher::DefaultCommand().empty()
                          ? "(no fceux, mednafen or nestopia found)"
                          : EmulatorLauncher::DefaultCommand());
            QStringList labels;
            for (QLabel* label : preferences.findChildren<QLabel*>()) {
                labels.push_back(label->text());
            }
            EXPECT_EQ(labels, (QStringList{"Emulator command:", "%f stands for the ROM file."}));
            preferences.CommandEdit()->setText(QString::fromLatin1(step.typed));
            QTest::mouseClick(preferences.Buttons()->button(step.ok ? QDialogButtonBox::Ok
                                                                    : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        Trigger("&Edit", "&Preferences...");
        EXPECT_TRUE(shown);
        EXPECT_EQ(EditorSettings::EmulatorCommand().toStdString(), step.stored);
        before = step.stored;
    }
}

#ifdef FENMAP_DEMO_DIR

// The main window over a copy of the demo game with its real pages, on the
// Map editing page with a few tiles painted and not yet converted.
class MainDialogEmulatorPaintTest : public ::testing::Test {
  public:
    void SetUp() override {
        if (!fs::exists(std::string(FENMAP_DEMO_DIR) + "/demo.nes")) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        dir = MakeTempDir("emulator-paint");
        romPath = dir + "/demo.nes";
        fs::copy_file(std::string(FENMAP_DEMO_DIR) + "/demo.nes", romPath);
        original = FileBytes(romPath);
        stub.emplace(dir, "emu");
        EditorSettings::SetEmulatorCommand(QString::fromStdString("'" + stub->path + "' %f"));
    }
    void TearDown() override {
        window.reset();
        EditorSettings::SetEmulatorCommand(QString());
        fs::remove_all(dir);
    }

    // Paints tile group 53 over the first cells of the first Room that takes
    // paint outside Screen 0.
    void OpenAndPaint() {
        window.reset();
        ASSERT_TRUE(GameFolder::LoadDemo(game, dialogs, FENMAP_DEMO_DIR));
        ASSERT_TRUE(game.image.Load(romPath));
        game.ParseImage();
        window = std::make_unique<MainDialog>(game, dialogs);
        window->show();
        window->ShowPage(MainDialog::kMapEditingPage);
        auto* page = qobject_cast<MapEditingPage*>(window->CurrentPage());
        ASSERT_NE(page, nullptr);
        for (uint32_t room = 0; room < game.RoomCount(); ++room) {
            // A Room without a map layout would make the page say so.
            game.currentRoom = static_cast<uint8_t>(room);
            game.SelectRoom();
            if (!MapEditor(game).ShowRoom()) {
                continue;
            }
            window->ChangeRoom(room);
            MapEditor& editor = page->Editor();
            editor.SetMode(MapEditor::kModeGfxOnly);
            editor.PickChooser(18 + 35 * 5, 18 + 35 * 6);
            for (int32_t d = 14; d < MapEditor::kDisplayHeight; d += 28) {
                editor.LeftOnMap(d, d);
            }
            if (editor.EditMark()) {
                ASSERT_EQ(game.image.bytes, original);
                return;
            }
        }
        FAIL() << "no demo Room takes paint";
    }

    std::string dir;
    std::string romPath;
    Bytes original;
    std::optional<StubEmulator> stub;
    GameData game;
    CheckedDialogs dialogs;
    std::unique_ptr<MainDialog> window;
};

// The conversion question comes before the run: Yes runs the converted
// image, No the image without the paint; the ROM file stays as it was and
// nothing is left to ask.
TEST_F(MainDialogEmulatorPaintTest, PendingPaintIsOfferedForConversionBeforeTheRun) {
    for (const BoxAnswer answer : {BoxAnswer::Yes, BoxAnswer::No}) {
        SCOPED_TRACE(answer == BoxAnswer::Yes ? "yes" : "no");
        OpenAndPaint();
        stub->Clear();
        dialogs.ExpectMessage(std::string(MapEditor::kConfirmText), answer);
        test::FindMenuItem(window->MenuBar(), "&Tools", "Test in &Emulator")->trigger();
        EXPECT_TRUE(dialogs.AllExpectationsMet());
        ASSERT_TRUE(stub->WaitForRun().has_value());
        EXPECT_EQ(stub->Copy(), game.image.bytes);
        EXPECT_EQ(game.image.bytes != original, answer == BoxAnswer::Yes);
        EXPECT_EQ(FileBytes(romPath), original);
        EXPECT_FALSE(qobject_cast<MapEditingPage*>(window->CurrentPage())->Editor().EditMark());
    }
}

#endif

}  // namespace
}  // namespace fenmap::test
