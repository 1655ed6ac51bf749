#pragma once

#include <string>

namespace fenmap {

class Dialogs;
class RomImage;

// Test in Emulator: writes the image in memory to a private copy and starts
// the emulator on it without waiting for it. The copy lies in a folder of
// its own (mode 0700) under the system's temporary folder, made at the first
// run, used again by every later one and removed with the launcher, so that
// the emulator never sees the user's file and the editor never writes it.
// The command comes from the settings (Edit > Preferences), or is the first
// known emulator on the PATH; it is started as a program with its
// arguments, never through a shell. Whatever stops a run is said in a box.
class EmulatorLauncher {
  public:
    explicit EmulatorLauncher(Dialogs& dialogs);
    ~EmulatorLauncher();
    EmulatorLauncher(const EmulatorLauncher&) = delete;
    EmulatorLauncher& operator=(const EmulatorLauncher&) = delete;

    // The command in effect while none is set ("" when no known emulator is
    // on the PATH).
    static std::string DefaultCommand();

    // Writes image's bytes to the copy named after its file and starts the
    // emulator on the copy. False, after a box that says why, when no
    // emulator is set or found, the command cannot be read, the copy cannot
    // be written or the program cannot be started.
    bool Launch(const RomImage& image);

  private:
    // Makes the private folder unless it is there. False, with the reason,
    // when it cannot be made; folder_ then names where it was to be made.
    bool MakeFolder(std::string& reason);

    Dialogs& dialogs_;
    std::string folder_;
    bool made_ = false;
};

}  // namespace fenmap
