#pragma once

#include <QString>
#include <QStringList>

namespace fenmap {

// What the editor keeps between runs, with QSettings under the application's
// name ("Fenmap"): the images last opened or saved, newest first, the
// folder the file dialogs last used and the emulator command of Test in
// Emulator.
class EditorSettings {
  public:
    static constexpr int kMaxRecentRoms = 8;

    // The recent images, newest first, at most kMaxRecentRoms.
    static QStringList RecentRoms();
    // Puts path first (once) and makes its folder the last folder used.
    static void AddRecentRom(const QString& path);

    // The folder the next file dialog starts in, or empty.
    static QString LastFolder();
    static void SetLastFolder(const QString& folder);

    // The emulator command as the user set it in Preferences ("%f" for the
    // file), or empty for the first known emulator on the PATH.
    static QString EmulatorCommand();
    static void SetEmulatorCommand(const QString& command);
};

}  // namespace fenmap
