#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace fenmap {

// The base of fenmap-cli's commands: the streams they write to, the exit
// statuses they end with, and the report of a command line used wrongly.
// Nothing is ever shown in a window: what the editor would show in a message
// box goes to the error stream.
class CliCommand {
  public:
    static constexpr const char* kProgram = "fenmap-cli";
    static constexpr int kSuccess = 0;
    // A failure, or problems found by check.
    static constexpr int kFailure = 1;
    static constexpr int kWrongUsage = 2;

    CliCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  protected:
    // Names the problem and the help to read (of command, or the program's
    // when it is empty); the wrong-usage status.
    int Usage(const std::string& command, const std::string& problem);
    // Prints text, every line after the program's name; the failure status.
    int Fail(const std::string& text);
    // The failure status, with the reason, when output is one of the files
    // the command reads (whatever names or links lead there); else the
    // success status.
    int RefuseOverwritingInput(const std::string& output,
                               std::initializer_list<std::string> inputs);
    // Writes bytes to the file at path (through a temporary file that takes
    // its name when complete); the failure status, with the reason, when
    // that fails.
    int WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace fenmap
