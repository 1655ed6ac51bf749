#pragma once

#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

struct CliOptions;

// fenmap-cli diff: what differs between two images of the game, Room by
// Room, and with --png a picture of each Room that differs.
class DiffCommand : public CliCommand {
  public:
    static const char* const kHelp;

    using CliCommand::CliCommand;

    // Runs the command on options (options.command is its name); the exit
    // status: 0 for equal images, 1 when they differ or a step failed.
    int Run(const CliOptions& options);
};

}  // namespace fenmap
