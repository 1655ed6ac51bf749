#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fenmap {

// The editor's command line: fenmap [--game DIR] [ROM], --help, --version.
// Parsed twice: once before the window system starts, leaving the options
// of the window system (single-dash ones such as -platform) alone so that
// --help, --version and a wrong option work without a display, and once more
// on what the window system left.
class CommandLine {
  public:
    enum class Action { Run, Help, Version, Error };
    enum class Pass { BeforeWindowSystem, Final };

    // Exit codes of the actions that end the program before any window.
    static constexpr int kUsageExitCode = 2;

    // arguments without the program's name.
    static CommandLine Parse(const std::vector<std::string>& arguments, Pass pass = Pass::Final);

    static std::string Usage();
    static std::string VersionText();

    Action action = Action::Run;
    // The folder of module.cfg, modules/, the palette and the bitmaps; empty
    // for the working directory.
    std::string gameDir;
    // The image to open instead of asking for one.
    std::optional<std::string> romPath;
    // What was wrong (Action::Error).
    std::string error;
};

}  // namespace fenmap
