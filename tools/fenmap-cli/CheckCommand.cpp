/*
 * Loads one image through a CliSession, passes the loaded game to ImageAudit and turns the list it
 * returns into text and an exit status. Problem lines go to the output stream and the closing
 * summary to the error stream, so redirected output holds problem lines alone.
 */
#include "tools/fenmap-cli/CheckCommand.h"

#include <vector>

#include "model/ImageAudit.h"
#include "tools/fenmap-cli/CliOptions.h"
#include "tools/fenmap-cli/CliSession.h"

namespace fenmap {

const char* const CheckCommand::kHelp =
    "Usage: fenmap-cli [--game DIR] check ROM\n"
    "\n"
    "Tests the image against the game definition, as the editor does when it opens an\n"
    "image, and more: the iNES header, tables and data areas past the end of the file,\n"
    "every pointer inside its data area, every list ended inside its area, records\n"
    "that overlap without being shared whole, screen addresses that name no screen,\n"
    "layout cells naming an index beyond their list, screens naming Tile32 blocks\n"
    "beyond the 146 of a set, unit types and item ids past their tables.\n"
    "One line per problem on standard output, with the Room and the file offset.\n"
    "Exit status 0 when the image is sound, 1 when a problem was found.\n";

int CheckCommand::Run(const CliOptions& options) {
    // Options that check has no use for are refused with status 2 instead of being ignored. The
    // size test also guarantees that positional[0] exists for the code below.
    if (options.positional.size() != 1 || options.output || options.room || options.allDir ||
        options.json || options.world || options.areas || options.trucks ||
        options.HasGraphicsOptions()) {
        return Usage("check", "check takes one ROM file");
    }
    CliSession session(err_);
    // A failed load ends with status 1, just as found problems do, so the status alone does not
    // tell the two apart.
    if (!session.Load(options.gameDir, options.positional[0])) {
        return kFailure;
    }
    const std::vector<ImageProblem> problems = ImageAudit::Run(session.game);
    for (const ImageProblem& problem : problems) {
        out_ << problem.Line() << "\n";
    }
    if (problems.empty()) {
        err_ << options.positional[0] << ": no problems found.\n";
        return kSuccess;
    }
    err_ << options.positional[0] << ": " << problems.size()
         << (problems.size() == 1 ? " problem" : " problems") << " found.\n";
    return kFailure;
}

}  // namespace fenmap
