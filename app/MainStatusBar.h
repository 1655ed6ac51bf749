#pragma once

#include <QStatusBar>

#include "app/StatusReport.h"

namespace fenmap {

// The main window's status bar, below its controls: each message clears
// itself after a few seconds, or gives way to the next one. It has no size
// grip, since the window keeps its fixed size.
class MainStatusBar : public QStatusBar {
  public:
    static constexpr int kMessageTimeoutMs = 5000;

    explicit MainStatusBar(QWidget* parent = nullptr);

    // Shows text until the timeout has passed.
    void Show(const QString& text);
    // A report for the commands whose texts this bar shows.
    StatusReport Report();

    int MessageTimeout() const { return timeoutMs_; }
    // How long a message stays (tests make it short).
    void SetMessageTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

  private:
    int timeoutMs_ = kMessageTimeoutMs;
};

}  // namespace fenmap
