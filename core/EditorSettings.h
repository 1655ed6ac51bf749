#pragma once

#include <QString>
#include <QStringList>

namespace fenmap {

// What the editor keeps between runs, with QSettings under the application's
// name ("Fenmap"): the images last opened or saved, newest first, and the
// folder the file dialogs last used.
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
};

}  // namespace fenmap
