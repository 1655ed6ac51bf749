#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "support/TestImage.h"

namespace fenmap {
namespace {

using Action = CommandLine::Action;
using Pass = CommandLine::Pass;

TEST(CommandLineTest, FormsAndTheirMeaning) {
    struct Case {
        std::vector<std::string> arguments;
        Pass pass;
        Action action;
        std::string gameDir;
        std::optional<std::string> rom;
    };
    const std::vector<Case> cases{
        {{}, Pass::Final, Action::Run, "", std::nullopt},
        {{"game.nes"}, Pass::Final, Action::Run, "", "game.nes"},
        {{"--game", "/g", "x.nes"}, Pass::Final, Action::Run, "/g", "x.nes"},
        {{"x.nes", "--game=/g"}, Pass::Final, Action::Run, "/g", "x.nes"},
        {{"--", "--game"}, Pass::Final, Action::Run, "", "--game"},
        {{"--help", "--bogus"}, Pass::Final, Action::Help, "", std::nullopt},
        {{"x.nes", "-h"}, Pass::Final, Action::Help, "", "x.nes"},
        {{"--version"}, Pass::Final, Action::Version, "", std::nullopt},
        {{"--bogus"}, Pass::Final, Action::Error, "", std::nullopt},
        {{"-x"}, Pass::Final, Action::Error, "", std::nullopt},
        {{"--game"}, Pass::Final, Action::Error, "", std::nullopt},
        {{"--game="}, Pass::Final, Action::Error, "", std::nullopt},
        {{"a.nes", "b.nes"}, Pass::Final, Action::Error, "", "a.nes"},
        // Before the window system has taken its options, they and their
        // values are left alone; options of the editor count already.
        {{"-platform", "offscreen", "a.nes", "--game", "/g"},
         Pass::BeforeWindowSystem,
         Action::Run,
         "/g",
         std::nullopt},
        {{"-platform", "offscreen", "--version"},
         Pass::BeforeWindowSystem,
         Action::Version,
         "",
         std::nullopt},
        {{"-style", "x", "--bogus"}, Pass::BeforeWindowSystem, Action::Error, "", std::nullopt},
        // A single-dash option that is not the window system's is a mistake
        // before any display is needed.
        {{"-x", "foo"}, Pass::BeforeWindowSystem, Action::Error, "", std::nullopt},
        {{"-style=fusion", "a.nes"}, Pass::BeforeWindowSystem, Action::Run, "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& argument : c.arguments) {
            name += argument + " ";
        }
        SCOPED_TRACE(name);
        const CommandLine line = CommandLine::Parse(c.arguments, c.pass);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error.empty(), c.action != Action::Error) << line.error;
        if (c.action == Action::Run) {
            EXPECT_EQ(line.gameDir, c.gameDir);
            EXPECT_EQ(line.romPath, c.rom);
        }
    }
}

#ifdef FENMAP_EDITOR
// The editor run as a process, without a display: what it prints and its
// exit code.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// The shell splits arguments at spaces, so a single string can hold several of them.
Outcome RunEditor(const std::string& arguments) {
    const std::string dir = test::MakeTempDir("commandline-run");
    // No display and a window system that would need one: a window would
    // fail the run.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" +
                                std::string(FENMAP_EDITOR) + "' " + arguments + " >'" + dir +
                                "/out' 2>'" + dir + "/err'";
    Outcome outcome;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be taken out with
    // the wait macros.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A file that cannot be read counts as empty text. Both files must be read before the folder
    // is removed.
    auto text = [](const std::string& path) {
        auto bytes = CommonTools::ReadWholeFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    outcome.out = text(dir + "/out");
    outcome.err = text(dir + "/err");
    std::filesystem::remove_all(dir);
    return outcome;
}

TEST(CommandLineProcessTest, HelpVersionAndWrongFormsEndWithoutAWindow) {
    const Outcome help = RunEditor("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, CommandLine::Usage());
    EXPECT_EQ(help.err, "");

    const Outcome version = RunEditor("--game /nowhere --version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, CommandLine::VersionText());
    EXPECT_NE(version.out.find("fenmap "), std::string::npos);

    const Outcome unknown = RunEditor("--frobnicate game.nes");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "fenmap: unknown option \"--frobnicate\"\n" + CommandLine::Usage());

    // A single-dash option that is not the window system's: the usage,
    // before Qt looks for a display it would not find.
    const Outcome single = RunEditor("-x foo");
    EXPECT_EQ(single.code, 2);
    EXPECT_EQ(single.err, "fenmap: unknown option \"-x\"\n" + CommandLine::Usage());

    const Outcome noFolder = RunEditor("game.nes --game");
    EXPECT_EQ(noFolder.code, 2);
    EXPECT_EQ(noFolder.err, "fenmap: --game needs a folder\n" + CommandLine::Usage());
}
#endif

}  // namespace
}  // namespace fenmap
