#include "core/RomFileCommands.h"

#include <string>

#include "core/WholeFile.h"
#include "core/WindowTools.h"

namespace fenmap::RomFileCommands {

namespace {

// A failure's box: its text, then the path and the reason.
std::string FailureText(const char* text, const std::string& path, const std::string& reason) {
    return std::string(text) + "\n" + WholeFile::FailureLine(path, reason);
}

// Reads path into the image; on failure shows the message and ends the
// program with exit code 0.
Result LoadOrEnd(RomImage& image, Dialogs& dialogs, const std::string& path, const char* failure) {
    if (image.Load(path)) {
        return Result::Loaded;
    }
    WindowTools::ShowError(dialogs, FailureText(failure, path, image.failure));
    dialogs.EndProgram(Dialogs::kFailedExitCode);
    return Result::ProgramEnded;
}

}  // namespace

Result OpenRom(RomImage& image, Dialogs& dialogs) {
    std::string chosen;
    if (WindowTools::ChooseOpenFile(dialogs, chosen, kOpenTitle, kRomFilter) != 0) {
        return Result::Cancelled;
    }
    return OpenRomFile(image, dialogs, chosen);
}

Result OpenRomFile(RomImage& image, Dialogs& dialogs, const std::string& path) {
    return LoadOrEnd(image, dialogs, path, kLoadFailed);
}

Result RevertRom(RomImage& image, Dialogs& dialogs) {
    const std::string path = image.path;
    // The image in memory stays one undo away.
    if (image.Reload(path, kRevertStepName)) {
        return Result::Loaded;
    }
    WindowTools::ShowError(dialogs, FailureText(kRevertFailed, path, image.failure));
    dialogs.EndProgram(Dialogs::kFailedExitCode);
    return Result::ProgramEnded;
}

Result SaveRom(RomImage& image, Dialogs& dialogs) {
    if (image.Save(image.path)) {
        return Result::Saved;
    }
    WindowTools::ShowError(dialogs, FailureText(kSaveFailed, image.path, image.failure));
    return Result::SaveFailed;
}

Result SaveRomAs(RomImage& image, Dialogs& dialogs) {
    std::string chosen;
    if (WindowTools::ChooseSaveFile(dialogs, chosen, kSaveAsTitle, kRomFilter, image.path) != 0) {
        return Result::Cancelled;
    }
    // The new path is taken only once the whole image is there, so a failed
    // write leaves the title, Save and Revert with the file they had.
    if (!image.Save(chosen)) {
        WindowTools::ShowError(dialogs, FailureText(kSaveFailed, chosen, image.failure));
        return Result::SaveFailed;
    }
    image.path = chosen;
    return Result::Saved;
}

}  // namespace fenmap::RomFileCommands
