#pragma once

#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

struct CliOptions;

// fenmap-cli render: one Room's whole map, every Room's, or the world map,
// drawn at 1:1 into PNG files.
class RenderCommand : public CliCommand {
  public:
    static const char* const kHelp;

    using CliCommand::CliCommand;

    // Runs the command on options (options.command is its name); the exit
    // status.
    int Run(const CliOptions& options);
};

}  // namespace fenmap
