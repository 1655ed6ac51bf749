#pragma once

#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

struct CliOptions;

// fenmap-cli info: the Rooms (screens, layout size, Tile32 blocks used) and
// the size, use and free space of every data area, as a table or as JSON.
class InfoCommand : public CliCommand {
  public:
    static const char* const kHelp;

    using CliCommand::CliCommand;

    // Runs the command on options (options.command is its name); the exit
    // status.
    int Run(const CliOptions& options);
};

}  // namespace fenmap
