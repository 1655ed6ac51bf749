#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fenmap {

// fenmap-cli: information, checks, pictures and patches of the game's
// cartridge image from the command line, on the editor's core library. It
// never opens a window: what the editor would show in a message box goes to
// the error stream.
class FenmapCli {
  public:
    static constexpr int kSuccess = 0;
    // A failure, or problems found by check.
    static constexpr int kFailure = 1;
    static constexpr int kWrongUsage = 2;

    FenmapCli(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Runs the command line (without the program name); the exit status.
    int Run(const std::vector<std::string>& arguments);

  private:
    struct Options;

    int Info(const Options& options);
    int Check(const Options& options);
    int Render(const Options& options);
    int Patch(const Options& options);
    int Usage(const std::string& command, const std::string& problem);
    void Help(const std::string& command);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace fenmap
