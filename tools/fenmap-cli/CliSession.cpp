/*
 * Loads the game definition and a cartridge image into the session's GameData, and reports on the
 * error stream what went wrong. Load reads the two in that order and stops at the first failure;
 * Open adds the warnings and the parsing that commands working on Rooms rely on. SelectRoom then
 * moves the shared game state to one Room, so what a caller reads afterwards depends on the last
 * selection.
 */
#include "tools/fenmap-cli/CliSession.h"

#include <algorithm>
#include <vector>

#include "core/WholeFile.h"
#include "model/ImageCheck.h"
#include "tools/fenmap-cli/CliCommand.h"

namespace fenmap {

namespace {

constexpr const char* kProgram = CliCommand::kProgram;

}  // namespace

bool CliSession::Load(const std::optional<std::string>& gameDir, const std::string& romPath) {
    // Reading the definition reports its failures in boxes and goes on with
    // what it read, as the editor does; a command stops at the first error.
    const size_t errors = dialogs_.ErrorsShown();
    // LoadModule can return true after showing errors, so the count taken before the call is
    // compared as well.
    if (!game.LoadModule(dialogs_, {}, gameDir.value_or(std::string())) ||
        dialogs_.ErrorsShown() > errors) {
        err_ << kProgram << ": the game definition could not be read"
             << (gameDir ? " from " + *gameDir : std::string(" from the working directory"))
             << ".\n";
        return false;
    }
    game.BackgroundPixel = kBackgroundPixel;
    if (!game.image.Load(romPath)) {
        err_ << kProgram << ": Failed to load the ROM file " << romPath << ".\n"
             << kProgram << ": " << WholeFile::FailureLine(romPath, game.image.failure) << "\n";
        return false;
    }
    return true;
}

bool CliSession::Open(const std::optional<std::string>& gameDir, const std::string& romPath) {
    if (!Load(gameDir, romPath)) {
        return false;
    }
    // Problems found here are only warnings: the image is parsed and Open succeeds whatever the
    // check reports.
    WarnAboutImage();
    game.ParseImage();
    return true;
}

void CliSession::WarnAboutImage() {
    const std::vector<ImageProblem> problems = ImageCheck::Run(game);
    // At most kProblemsShown lines are printed; with a limit of 10, 13 problems would give 10
    // lines and "... and 3 more".
    const size_t shown = std::min<size_t>(problems.size(), ImageCheck::kProblemsShown);
    for (size_t i = 0; i < shown; ++i) {
        err_ << kProgram << ": warning: " << problems[i].Line() << "\n";
    }
    if (problems.size() > shown) {
        err_ << kProgram << ": warning: ... and " << problems.size() - shown
             << " more (see fenmap-cli check).\n";
    }
}

void CliSession::SelectRoom(uint32_t room) {
    // The current Room is held in one byte, so room must be below 256; 256 would select Room 0.
    // The member has to be set before game.SelectRoom, which takes no argument.
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
}

}  // namespace fenmap
