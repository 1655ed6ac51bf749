#include "app/CommandLine.h"

#include <string_view>

#ifndef FENMAP_VERSION
// Used when the build defines no version, so that VersionText still compiles.
#define FENMAP_VERSION "unknown"
#endif

namespace fenmap {

namespace {

// The options Qt's window system takes from a command line (QGuiApplication
// and QApplication, and those of the X11 platform). Any other single-dash
// option is a mistake, found before the window system needs a display.
constexpr std::string_view kWindowSystemOptions[] = {
    "-platform",      "-platformpluginpath",
    "-platformtheme", "-plugin",
    "-qmljsdebugger", "-qwindowgeometry",
    "-qwindowicon",   "-qwindowtitle",
    "-reverse",       "-session",
    "-style",         "-stylesheet",
    "-widgetcount",   "-display",
    "-geometry",      "-title",
    "-name",          "-visual",
    "-ncols",         "-cmap",
    "-nograb",        "-dograb",
    "-sync",          "-fn",
    "-font",          "-bg",
    "-background",    "-fg",
    "-foreground",    "-btn",
    "-button",        "-im",
    "-inputstyle",    "-testability",
};

bool IsWindowSystemOption(std::string_view argument) {
    // "-style=fusion" is the same option as "-style fusion".
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const std::string_view option : kWindowSystemOptions) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

// Starts from a fresh CommandLine, so a folder or image read before the mistake is not handed on
// with the error.
CommandLine Failed(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments, Pass pass) {
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!option) {
            // Before the window system has taken its options, a word may be
            // the value of one of them (-platform offscreen): only the final
            // pass counts images.
            if (pass == Pass::Final) {
                if (line.romPath) {
                    return Failed("more than one image given: \"" + *line.romPath + "\" and \"" +
                                  argument + "\"");
                }
                line.romPath = argument;
            }
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.action = Action::Help;
            return line;
        } else if (argument == "--version") {
            line.action = Action::Version;
            return line;
        } else if (argument == "--game") {
            if (i + 1 >= arguments.size()) {
                return Failed("--game needs a folder");
            }
            line.gameDir = arguments[++i];
        } else if (argument.rfind("--game=", 0) == 0) {
            line.gameDir = argument.substr(7);
            if (line.gameDir.empty()) {
                return Failed("--game needs a folder");
            }
        } else if (argument[1] == '-' || pass == Pass::Final || !IsWindowSystemOption(argument)) {
            return Failed("unknown option \"" + argument + "\"");
        }
        // Single-dash options before the final pass belong to the window
        // system.
    }
    return line;
}

std::string CommandLine::Usage() {
    return "Usage: fenmap [--game DIR] [ROM]\n"
           "Edits the cartridge image (iNES *.nes) of the game that the game definition\n"
           "describes.\n"
           "\n"
           "  ROM          open this image at once instead of asking for one\n"
           "  --game DIR   read the game definition (module.cfg, modules/, fr_nesB.pal,\n"
           "               bitmap/) from DIR; without it, from the working directory\n"
           "  --help       show this text and exit\n"
           "  --version    show the version and exit\n";
}

std::string CommandLine::VersionText() {
    return std::string("fenmap ") + FENMAP_VERSION + "\n";
}

}  // namespace fenmap
