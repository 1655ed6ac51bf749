#pragma once

#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

struct CliOptions;

// fenmap-cli gfx: a background bank, a Room's loaded slots or the sprite bank
// out to an indexed PNG, and an edited PNG back into a copy of the image, as
// File > Export Graphics... and Import Graphics... do.
class GfxCommand : public CliCommand {
  public:
    static const char* const kHelp;

    using CliCommand::CliCommand;

    // Runs the command on options (options.command is its name); the exit
    // status.
    int Run(const CliOptions& options);
};

}  // namespace fenmap
