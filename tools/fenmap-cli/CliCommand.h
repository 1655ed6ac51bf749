#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fenmap {

class CliSession;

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
    int RefuseOverwritingInput(const std::string& output, const std::vector<std::string>& inputs);
    // Writes bytes to the file at path (through a temporary file that takes
    // its name when complete); the failure status, with the reason, when
    // that fails.
    int WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes);
    // For a command that reads inputs (the image first) and writes output:
    // refuses an output that is an input, opens the image in session as the
    // editor opens it (the game definition from gameDir) and makes Room room
    // current. The success status, or the status to end with, its reason
    // printed (a Room the game does not have is wrong usage of command).
    int OpenWithRoom(const std::string& command, const std::string& output,
                     const std::vector<std::string>& inputs,
                     const std::optional<std::string>& gameDir, uint32_t room, CliSession& session);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace fenmap
