#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fenmap {

// The command line of Test in Emulator, worked out without a window or a
// process: the command the user set (or the first known emulator on the
// PATH) split into a program and its arguments the way a shell splits a
// simple command, but without a shell and without expanding anything, with
// the file put in; the name of the private copy of the image; and the texts
// of the boxes that say why no emulator ran.
class EmulatorCommand {
  public:
    // Stands for the file in a command; "%%" is one "%".
    static constexpr std::string_view kFileMark = "%f";
    // Looked for on the PATH, in this order, when no command is set.
    static constexpr std::array<std::string_view, 3> kKnownEmulators{"fceux", "mednafen",
                                                                     "nestopia"};
    static constexpr std::string_view kSetCommandHint =
        "Set the emulator command in Edit > Preferences...";
    static constexpr std::string_view kNoEmulatorText =
        "No emulator was found (fceux, mednafen or nestopia).";

    // The full path of the program called name on the PATH, or "".
    using Lookup = std::function<std::string(const std::string& name)>;

    // What is to be started, or why nothing can be.
    struct Plan {
        enum class Status { Ready, NoEmulator, Unreadable };
        Status status = Status::NoEmulator;
        // The command the plan was made from: the setting, or the default.
        std::string command;
        std::string program;
        std::vector<std::string> arguments;
        // Why the command could not be read (Unreadable).
        std::string reason;
    };

    // The command used while none is set: the first known emulator that
    // lookup finds, followed by %f; "" when it finds none.
    static std::string DefaultCommand(const Lookup& lookup);

    // Splits command into words: blanks (spaces, tabs, line breaks) separate
    // them; inside '...' every character stands for itself, inside "..." all
    // but \" and \\, which stand for " and \; elsewhere a backslash makes the
    // next character an ordinary one. A quoted empty text is an empty word.
    // False, with the reason, for a quote left open or a backslash at the
    // end.
    static bool Split(std::string_view command, std::vector<std::string>& words,
                      std::string& reason);

    // The words with every %f replaced by path, within a word too (the word
    // stays one argument, whatever path holds), and every %% by %; when no
    // word holds %f, path is added as the last word.
    static std::vector<std::string> Substitute(const std::vector<std::string>& words,
                                               const std::string& path);

    // The plan for the command set (blank for none: the default, found with
    // lookup) with the file at path.
    static Plan Prepare(std::string_view setting, const std::string& path, const Lookup& lookup);

    // The mkdtemp template of the private folder: "fenmap-emulator-XXXXXX"
    // in tmpdir (the TMPDIR variable; /tmp when it is unset or empty).
    static std::string FolderTemplate(const char* tmpdir);

    // Where the copy of the image the emulator runs goes in folder: named
    // after the ROM's file name ("image.nes" for a path without one).
    static std::string CopyPath(const std::string& folder, const std::string& romPath);

    // The box texts: the command could not be read, or its program could
    // not be started, with the reason on the second line; no emulator is set
    // or found. Each ends in kSetCommandHint on a line of its own.
    static std::string UnreadableText(const std::string& command, const std::string& reason);
    static std::string StartFailedText(const std::string& program, const std::string& reason);
    static std::string NoEmulatorMessage();
};

}  // namespace fenmap
