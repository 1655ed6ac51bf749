#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

// fenmap-cli: information, checks, pictures, patches, graphics and palettes
// of the game's cartridge image from the command line, on the editor's core
// library. It reads the command line, answers --help and --version, and runs
// the command named (InfoCommand, CheckCommand, RenderCommand, PatchCommand,
// GfxCommand, PaletteCommand).
class FenmapCli : public CliCommand {
  public:
    FenmapCli(std::ostream& out, std::ostream& err) : CliCommand(out, err) {}

    // Runs the command line (without the program name); the exit status.
    int Run(const std::vector<std::string>& arguments);

  private:
    void Help(const std::string& command);
};

}  // namespace fenmap
