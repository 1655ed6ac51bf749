/*
 * Reads and writes the editor's per-user settings through QSettings. The class holds no state:
 * each call opens the store anew, so a value set by one call is what the next one reads. A key
 * that was never written yields an empty value or zero, which callers take as "not set".
 */
#include "core/EditorSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace fenmap {

namespace {

// These names are the stored format: after renaming one, the value a user already has under the
// old name is no longer found. A slash puts the key in a QSettings group.
constexpr const char* kRecentKey = "recentRoms";
constexpr const char* kFolderKey = "lastFolder";
constexpr const char* kEmulatorKey = "emulatorCommand";
constexpr const char* kRoomMapGeometryKey = "roomMap/geometry";
constexpr const char* kRoomMapZoomKey = "roomMap/zoomPercent";
constexpr const char* kRoomMapOverlaysKey = "roomMap/overlays";

QSettings Store() {
    // QSettings can be neither copied nor moved, so it has to be constructed in the return
    // statement itself; a named local would not compile.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Fenmap"),
                     QStringLiteral("Fenmap"));
}

}  // namespace

QStringList EditorSettings::RecentRoms() {
    QStringList paths = Store().value(QLatin1String(kRecentKey)).toStringList();
    // The stored list is tidied at each read. Of duplicates the first, and so the newest, stays.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kMaxRecentRoms);
}

void EditorSettings::AddRecentRom(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    QStringList paths = RecentRoms();
    // Removing before prepending moves a known path to the front: A, B, C becomes C, A, B when C
    // is added. With eight entries, a new path pushes out the last.
    paths.removeAll(path);
    paths.prepend(path);
    QSettings store = Store();
    store.setValue(QLatin1String(kRecentKey), paths.mid(0, kMaxRecentRoms));
    // A relative path is resolved against the current directory, so the folder kept does not
    // depend on where the next run starts.
    store.setValue(QLatin1String(kFolderKey), QFileInfo(path).absolutePath());
}

QString EditorSettings::LastFolder() {
    return Store().value(QLatin1String(kFolderKey)).toString();
}

void EditorSettings::SetLastFolder(const QString& folder) {
    Store().setValue(QLatin1String(kFolderKey), folder);
}

QString EditorSettings::EmulatorCommand() {
    return Store().value(QLatin1String(kEmulatorKey)).toString();
}

void EditorSettings::SetEmulatorCommand(const QString& command) {
    Store().setValue(QLatin1String(kEmulatorKey), command);
}

QByteArray EditorSettings::RoomMapGeometry() {
    return Store().value(QLatin1String(kRoomMapGeometryKey)).toByteArray();
}

void EditorSettings::SetRoomMapGeometry(const QByteArray& geometry) {
    Store().setValue(QLatin1String(kRoomMapGeometryKey), geometry);
}

double EditorSettings::RoomMapZoomPercent() {
    return Store().value(QLatin1String(kRoomMapZoomKey), 0.0).toDouble();
}

void EditorSettings::SetRoomMapZoomPercent(double percent) {
    Store().setValue(QLatin1String(kRoomMapZoomKey), percent);
}

uint32_t EditorSettings::RoomMapOverlays() {
    // A stored value that does not convert to a number also gives 0, which means no overlays.
    return Store().value(QLatin1String(kRoomMapOverlaysKey), 0u).toUInt();
}

void EditorSettings::SetRoomMapOverlays(uint32_t overlays) {
    Store().setValue(QLatin1String(kRoomMapOverlaysKey), overlays);
}

}  // namespace fenmap
