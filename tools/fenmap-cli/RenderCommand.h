#pragma once

#include <cstdint>
#include <string>

#include "model/GameData.h"
#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

struct CliOptions;

// fenmap-cli render: one Room's whole map, every Room's, or the world map,
// drawn at 1:1 into PNG files, the Rooms with the Room Map's overlays when asked.
class RenderCommand : public CliCommand {
  public:
    static const char* const kHelp;

    using CliCommand::CliCommand;

    // The file a Room's picture is written to: "room-007-Name.png", the
    // Room's name with letters and digits kept and runs of anything else one
    // '-'.
    static std::string RoomFileName(const GameData& game, uint32_t room);

    // Runs the command on options (options.command is its name); the exit
    // status.
    int Run(const CliOptions& options);
};

}  // namespace fenmap
