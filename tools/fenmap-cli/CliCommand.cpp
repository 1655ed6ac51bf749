#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

int CliCommand::Usage(const std::string& command, const std::string& problem) {
    err_ << kProgram << ": " << problem << "\n";
    err_ << "Try '" << kProgram << (command.empty() ? "" : " " + command) << " --help'.\n";
    return kWrongUsage;
}

}  // namespace fenmap
