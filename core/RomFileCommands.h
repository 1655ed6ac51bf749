#pragma once

#include "core/Dialogs.h"
#include "core/RomImage.h"

namespace fenmap::RomFileCommands {

// The filter of both file dialogs.
inline constexpr const char* kRomFilter = "NES roms (*.nes)|*.nes|All Files (*.*)|*.*||";
inline constexpr const char* kOpenTitle = "Choose a ROM file";
inline constexpr const char* kSaveAsTitle = "Input filename to Save to.";
inline constexpr const char* kLoadFailed = "Failed to load the ROM file. Quitting.";
inline constexpr const char* kRevertFailed = "Failed to revert the ROM file. Quitting.";
// The undo step of a Revert.
inline constexpr const char* kRevertStepName = "Revert";
inline constexpr const char* kSaveFailed = "Failed to save the ROM file.";

// What a file command did, for the main window to act on.
enum class Result {
    // The user cancelled the file dialog: image and path are as they were.
    Cancelled,
    // A new image is in memory (Open ROM, Revert): the caller parses it and
    // rebuilds what shows it.
    Loaded,
    // The read failed: the error box was shown and the program asked to end
    // with exit code 0. The image is empty. The caller returns at once.
    ProgramEnded,
    // The whole image was written to its path.
    Saved,
    // The write failed: the error box was shown, the bytes, the path and the
    // file on disk are as they were.
    SaveFailed,
};

// Asks for a file and reads it as the new image; the old image is released
// before the read.
Result OpenRom(RomImage& image, Dialogs& dialogs);
// Reads the file at path as the new image, as Open ROM does once a file is
// chosen (the command line, a recent file).
Result OpenRomFile(RomImage& image, Dialogs& dialogs, const std::string& path);
// Reads the file at the image's path again, without a question.
Result RevertRom(RomImage& image, Dialogs& dialogs);
// Writes the image to its path.
Result SaveRom(RomImage& image, Dialogs& dialogs);
// Asks for a file name (starting from the current path) and writes the image
// there; the name, exactly as given, becomes the image's path only when the
// write succeeded.
Result SaveRomAs(RomImage& image, Dialogs& dialogs);

}  // namespace fenmap::RomFileCommands
