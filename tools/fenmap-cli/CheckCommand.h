#pragma once

#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

struct CliOptions;

// fenmap-cli check: every problem of the image against the game definition,
// one line each; the failure status when there is one.
class CheckCommand : public CliCommand {
  public:
    static const char* const kHelp;

    using CliCommand::CliCommand;

    // Runs the command on options (options.command is its name); the exit
    // status.
    int Run(const CliOptions& options);
};

}  // namespace fenmap
