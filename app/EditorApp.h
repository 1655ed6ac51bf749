#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/GameData.h"

namespace fenmap {

class Dialogs;

// The editor's start-up and shut-down: reads the game definition, asks for
// the cartridge image, reads and parses it, then runs the main window
// modally; the program ends when the main window closes. Nothing is shown
// before the main window but the boxes of a failing step and the file dialog.
//
// Every way of ending is returned from Run as the exit code: where a step
// asks the dialogs to end the program (a broken game definition, an image
// that cannot be read, here or later in the main window), EditorApp takes the
// code and returns it instead of ending the process there and then.
class EditorApp {
  public:
    // baseDir is the folder of module.cfg, the module folders, the palette and
    // the bitmaps ("" for the working directory). With romPath the image is
    // read from there instead of asking for it.
    explicit EditorApp(Dialogs& dialogs, std::string baseDir = std::string(),
                       std::optional<std::string> romPath = std::nullopt);
    virtual ~EditorApp();
    EditorApp(const EditorApp&) = delete;
    EditorApp& operator=(const EditorApp&) = delete;

    // Start-up, then the main window; the program's exit code.
    int Run();
    // The steps before the main window. False when the program is to end
    // (with ExitCode()).
    bool InitApplication();
    // Runs the main window until it closes. Always false: there is nothing
    // left to run afterwards.
    bool InitInstance();
    int ExitCode() const { return exitCode_; }

    // The one game-data object of the run.
    GameData gameData;

  private:
    class ExitRecorder;

    std::unique_ptr<ExitRecorder> dialogs_;
    std::string baseDir_;
    std::optional<std::string> romPath_;
    int exitCode_ = 0;
};

}  // namespace fenmap
