/*
 * Shows timed messages; Report wraps Show in a callback that holds this, so the bar must outlive
 * it.
 */
#include "app/MainStatusBar.h"

namespace fenmap {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
}

void MainStatusBar::Show(const QString& text) {
    showMessage(text, timeoutMs_);
}

StatusReport MainStatusBar::Report() {
    return StatusReport([this](const QString& text) { Show(text); });
}

}  // namespace fenmap
