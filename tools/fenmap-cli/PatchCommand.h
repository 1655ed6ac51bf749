#pragma once

#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

struct CliOptions;

// fenmap-cli patch: makes an IPS or BPS patch from two images, or applies one
// to an image.
class PatchCommand : public CliCommand {
  public:
    static const char* const kHelp;

    using CliCommand::CliCommand;

    // Runs the command on options (options.command is its name); the exit
    // status.
    int Run(const CliOptions& options);
};

}  // namespace fenmap
