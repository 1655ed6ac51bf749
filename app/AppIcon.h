#pragma once

#include <QImage>

namespace fenmap {

// The application icon: a framed Room map of four screens. The main window's
// icon and the icon files installed with the editor (tools/fenmap-make-icon)
// are this one drawing, so they cannot drift apart.
class AppIcon {
  public:
    // The icon at size x size pixels on a transparent ground.
    static QImage Draw(int size);
};

}  // namespace fenmap
