#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace fenmap {

// What the editor keeps between runs, with QSettings under the application's
// name ("Fenmap"): the images last opened or saved, newest first, the
// folder the file dialogs last used, the emulator command of Test in
// Emulator and how the Room Map window was left.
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

    // The Room Map window: its size and place (QWidget::saveGeometry; empty
    // when never kept), its zoom in per cent (0, Fit, when never kept) and
    // the overlays on, as RoomMapScene's bits (none when never kept).
    static QByteArray RoomMapGeometry();
    static void SetRoomMapGeometry(const QByteArray& geometry);
    static double RoomMapZoomPercent();
    static void SetRoomMapZoomPercent(double percent);
    static uint32_t RoomMapOverlays();
    static void SetRoomMapOverlays(uint32_t overlays);
};

}  // namespace fenmap
