#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace fenmap {

// Tells the main window when the open ROM file may have been written by
// another program. A save replaces the file (a new file renamed over the
// old one), which ends a watch on it; the watch is taken again after every
// change. Changes that come in a burst (a program writing in pieces) are
// reported once, a moment after the last; the window then compares the
// file with what it last read or wrote, so its own saves ask nothing.
class RomFileWatcher : public QObject {
    Q_OBJECT

  public:
    // How long after the last change the window is told.
    static constexpr int kSettleMilliseconds = 200;

    RomFileWatcher(std::function<void()> changed, QObject* parent = nullptr);

    // Watches path from now on (an empty path watches nothing).
    void Watch(const std::string& path);

  private:
    void OnChanged();

    std::function<void()> changed_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::string path_;
    // True while the window is being told (its question may be open).
    bool telling_ = false;
};

}  // namespace fenmap
