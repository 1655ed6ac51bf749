/*
 * Checks how a command setting becomes a program with arguments, and how the ROM copy handed to
 * that program is placed and named. Split cuts the command into words, Substitute puts the file
 * path into them, and DefaultCommand supplies a command when the setting is blank; Prepare joins
 * these steps into one Plan. The PATH search is passed in as a Lookup function, so the results
 * don't depend on the emulators installed on the machine. Most tests walk a table of cases and
 * print the failing input.
 */
#include "app/EmulatorCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fenmap {
namespace {

using Words = std::vector<std::string>;
using Status = EmulatorCommand::Plan::Status;

// A PATH holding the programs of found, at made-up places.
EmulatorCommand::Lookup PathWith(const std::map<std::string, std::string>& found) {
    // The map is captured by value because callers pass temporaries, which are gone by the time
    // the Lookup runs. An empty string is the answer for a program that is not found.
    return [found](const std::string& name) {
        const auto it = found.find(name);
        return it == found.end() ? std::string() : it->second;
    };
}

TEST(EmulatorCommandTest, SplitsLikeAShellWithoutExpandingAnything) {
    struct Case {
        const char* command;
        std::optional<Words> words;  // none: refused
        const char* reason;
    };
    // Quoting rules differ by context. Inside double quotes a backslash disappears before a
    // quotation mark or another backslash but stays before n. Two quotation marks standing alone
    // make an empty word, while in x''y they add nothing and the word is xy. In the row with the
    // open double quote, the last mark is escaped, so it does not close the string.
    const std::vector<Case> cases{
        {"fceux %f", Words{"fceux", "%f"}, ""},
        {"  mednafen\t-force_module nes \n %f  ", Words{"mednafen", "-force_module", "nes", "%f"},
         ""},
        {"", Words{}, ""},
        {"'/opt/my emu/run' --rom=%f", Words{"/opt/my emu/run", "--rom=%f"}, ""},
        {"\"/opt/my emu/run\" \"a \\\"b\\\" \\\\ \\n\"", Words{"/opt/my emu/run", "a \"b\" \\ \\n"},
         ""},
        {"my\\ emu a\\'b", Words{"my emu", "a'b"}, ""},
        {"emu '' \"\" x''y", Words{"emu", "", "", "xy"}, ""},
        {"emu $HOME `id` ~ *.nes ; rm", Words{"emu", "$HOME", "`id`", "~", "*.nes", ";", "rm"}, ""},
        {"emu 'a\"b' \"c'd\"", Words{"emu", "a\"b", "c'd"}, ""},
        {"emu 'open", std::nullopt, "A quotation mark (') is left open."},
        {"emu \"open \\\"", std::nullopt, "A quotation mark (\") is left open."},
        {"emu \\", std::nullopt, "It ends in a backslash."},
    };
    for (const Case& c : cases) {
        // The list starts non-empty so that a Split that appends to its output instead of
        // replacing it fails, most plainly in the row for the empty command.
        Words words{"left over"};
        std::string reason;
        const bool read = EmulatorCommand::Split(c.command, words, reason);
        // This must be an ASSERT: if Split accepted a command that should be refused, the code
        // below would dereference an empty optional.
        ASSERT_EQ(read, c.words.has_value()) << c.command;
        if (read) {
            EXPECT_EQ(words, *c.words) << c.command;
        } else {
            // The reason is compared for refused commands alone; the empty reasons in the accepted
            // rows are not checked.
            EXPECT_EQ(reason, c.reason) << c.command;
        }
    }
}

TEST(EmulatorCommandTest, TheFileReplacesEveryMarkAsOneArgumentOrComesLast) {
    // The path itself contains %f and a lone percent sign, so a second pass over text already
    // substituted would damage it. Its spaces show that it stays one argument without quoting.
    const std::string path = "/tmp/fenmap-emulator-AbC123/my game %f 100%.nes";
    struct Case {
        Words words;
        Words expected;
    };
    // Marks are read from left to right: in %%%f the first two signs give a literal %, and the
    // remaining %f gives the path. A word such as %%f therefore yields the text %f and does not
    // count as a mark, which is why the path is still added at the end of that row.
    const std::vector<Case> cases{
        {{"%f"}, {path}},
        {{"-fullscreen", "1", "%f"}, {"-fullscreen", "1", path}},
        {{"%f", "--then"}, {path, "--then"}},
        {{"--rom=%f", "--save=%f.sav"}, {"--rom=" + path, "--save=" + path + ".sav"}},
        {{}, {path}},
        {{"-v"}, {"-v", path}},
        {{"100%%", "%%f", "%", "%x", "%F"}, {"100%", "%f", "%", "%x", "%F", path}},
        {{"%%%f"}, {"%" + path}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmulatorCommand::Substitute(c.words, path), c.expected)
            << ::testing::PrintToString(c.words);
    }
}

TEST(EmulatorCommandTest, TheDefaultIsTheFirstKnownEmulatorOnThePath) {
    struct Case {
        std::map<std::string, std::string> found;
        const char* expected;
    };
    // The preference is fceux, then mednafen, then nestopia, whatever else is found. The result
    // holds the bare name, not the place that the Lookup returned, and is empty when none of the
    // three is there.
    const std::vector<Case> cases{
        {{{"fceux", "/usr/games/fceux"}, {"nestopia", "/usr/bin/nestopia"}}, "fceux %f"},
        {{{"nestopia", "/usr/bin/nestopia"}, {"mednafen", "/usr/games/mednafen"}}, "mednafen %f"},
        {{{"nestopia", "/usr/bin/nestopia"}}, "nestopia %f"},
        {{{"snes9x", "/usr/bin/snes9x"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmulatorCommand::DefaultCommand(PathWith(c.found)), c.expected);
    }
}

TEST(EmulatorCommandTest, PrepareTakesTheSettingOrTheDefault) {
    const std::string path = "/tmp/f/game.nes";
    const auto mednafen = PathWith({{"mednafen", "/usr/games/mednafen"}});
    const auto nothing = PathWith({});
    struct Case {
        const char* setting;
        EmulatorCommand::Lookup lookup;
        Status status;
        const char* command;
        const char* program;
        Words arguments;
        const char* reason;
    };
    // The plan's command is the setting without its outer blanks but with its quotes, while
    // program holds the first word after splitting: 'my emu' stays quoted in one and becomes my
    // emu in the other. An unreadable setting keeps its command for display and leaves program and
    // arguments empty; it does not fall back to the default, even where mednafen is found.
    const std::vector<Case> cases{
        {"", mednafen, Status::Ready, "mednafen %f", "mednafen", {path}, ""},
        {" \t ", mednafen, Status::Ready, "mednafen %f", "mednafen", {path}, ""},
        {"", nothing, Status::NoEmulator, "", "", {}, ""},
        // A command set is taken as it is, found or not.
        {" 'my emu' -x %f ", nothing, Status::Ready, "'my emu' -x %f", "my emu", {"-x", path}, ""},
        {"fceux", mednafen, Status::Ready, "fceux", "fceux", {path}, ""},
        // The program is never the file.
        {"%f", nothing, Status::Ready, "%f", "%f", {path}, ""},
        {"'' %f", mednafen, Status::Unreadable, "'' %f", "", {}, "It names no program."},
        {"emu \"%f",
         mednafen,
         Status::Unreadable,
         "emu \"%f",
         "",
         {},
         "A quotation mark (\") is left open."},
    };
    for (const Case& c : cases) {
        const EmulatorCommand::Plan plan = EmulatorCommand::Prepare(c.setting, path, c.lookup);
        EXPECT_EQ(plan.status, c.status) << c.setting;
        EXPECT_EQ(plan.command, c.command) << c.setting;
        EXPECT_EQ(plan.program, c.program) << c.setting;
        EXPECT_EQ(plan.arguments, c.arguments) << c.setting;
        EXPECT_EQ(plan.reason, c.reason) << c.setting;
    }
}

TEST(EmulatorCommandTest, ThePrivateFolderLiesInTmpdirOrTmp) {
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* tmpdir;
        std::string expected;
    };
    // An unset and an empty TMPDIR both mean /tmp. A trailing slash is not doubled, and a relative
    // folder is resolved against the current directory, so its expected value is built at run
    // time.
    const std::vector<Case> cases{
        {nullptr, "/tmp/fenmap-emulator-XXXXXX"},
        {"", "/tmp/fenmap-emulator-XXXXXX"},
        {"/var/tmp/", "/var/tmp/fenmap-emulator-XXXXXX"},
        {"/home/me/my tmp", "/home/me/my tmp/fenmap-emulator-XXXXXX"},
        {"scratch", cwd + "/scratch/fenmap-emulator-XXXXXX"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmulatorCommand::FolderTemplate(c.tmpdir), c.expected)
            << (c.tmpdir ? c.tmpdir : "unset");
    }
}

TEST(EmulatorCommandTest, TheCopyIsNamedAfterTheRomFile) {
    const std::string folder = "/tmp/fenmap-emulator-x1Y2z3";
    EXPECT_EQ(EmulatorCommand::CopyPath(folder, "/home/me/games/My Game (E).nes"),
              folder + "/My Game (E).nes");
    // The extension is copied as spelled, and a name without one gets none added. The fallback
    // image.nes appears just where the ROM path has no file name, as with an empty path or one
    // ending in a slash.
    EXPECT_EQ(EmulatorCommand::CopyPath(folder, "relative/demo.NES"), folder + "/demo.NES");
    EXPECT_EQ(EmulatorCommand::CopyPath(folder, "noext"), folder + "/noext");
    EXPECT_EQ(EmulatorCommand::CopyPath(folder, ""), folder + "/image.nes");
    EXPECT_EQ(EmulatorCommand::CopyPath(folder, "/home/me/"), folder + "/image.nes");
}

TEST(EmulatorCommandTest, EveryBoxSaysWhereTheCommandIsSet) {
    EXPECT_EQ(EmulatorCommand::StartFailedText("fceux", "No such file or directory"),
              "The emulator \"fceux\" could not be started.\nNo such file or directory\n"
              "Set the emulator command in Edit > Preferences...");
    EXPECT_EQ(EmulatorCommand::UnreadableText("emu 'x", "A quotation mark (') is left open."),
              "The emulator command \"emu 'x\" could not be read.\n"
              "A quotation mark (') is left open.\n"
              "Set the emulator command in Edit > Preferences...");
    EXPECT_EQ(EmulatorCommand::NoEmulatorMessage(),
              "No emulator was found (fceux, mednafen or nestopia).\n"
              "Set the emulator command in Edit > Preferences...");
    // A command of any length still makes a box that can be shown.
    const std::string longCommand(5000, 'e');
    // With 5000 characters in the command, the text can stay under 500 bytes only if the command
    // is shortened.
    EXPECT_LT(EmulatorCommand::StartFailedText(longCommand, "why").size(), 500u);
}

}  // namespace
}  // namespace fenmap
