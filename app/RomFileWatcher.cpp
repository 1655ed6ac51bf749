/*
 * Turns notifications about one path into a single delayed call of the callback. File and folder
 * signals start the same timer, whose timeout leads to OnChanged; the handlers also call Watch
 * with the current path to renew a lost watch.
 */
#include "app/RomFileWatcher.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <utility>

namespace fenmap {

RomFileWatcher::RomFileWatcher(std::function<void()> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        // A replaced file is no longer watched: watch the new one.
        Watch(path_);
        // Starting a running timer restarts it: changes at 0 and 150 ms give one report at 350 ms.
        settle_.start();
    });
    // The folder tells when the file is replaced or made again after it was
    // gone.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!watcher_.files().contains(QString::fromStdString(path_)) &&
            QFileInfo::exists(QString::fromStdString(path_))) {
            Watch(path_);
            settle_.start();
        }
    });
    connect(&settle_, &QTimer::timeout, this, &RomFileWatcher::OnChanged);
}

void RomFileWatcher::Watch(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // The same path skips this block, so a renewal only adds the file again. The folder is watched
    // even while the file is missing.
    if (path != path_) {
        const QStringList watched = watcher_.files() + watcher_.directories();
        if (!watched.isEmpty()) {
            watcher_.removePaths(watched);
        }
        path_ = path;
        if (!path.empty()) {
            watcher_.addPath(QFileInfo(file).absolutePath());
        }
    }
    if (!path.empty() && !watcher_.files().contains(file) && QFileInfo::exists(file)) {
        watcher_.addPath(file);
    }
}

void RomFileWatcher::OnChanged() {
    // A question opened by the callback runs its own event loop, where the timer can fire again;
    // the flag stops a second call inside the first.
    if (telling_ || !changed_) {
        return;
    }
    telling_ = true;
    changed_();
    telling_ = false;
}

}  // namespace fenmap
