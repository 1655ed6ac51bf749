#pragma once

#include <QFont>

#include "core/WindowToolsQt.h"

namespace fenmap {

// The three fonts the main window makes for the pages and dialogs that label
// their pictures. They are empty (made false) until the main window makes
// them, which happens after its first page exists; pages keep a reference and
// read them when they draw.
struct AppFonts {
    QFont LargeFont;
    QFont BoldFont;
    QFont MediumFont;
    bool made = false;

    void Make() {
        LargeFont = WindowTools::MakeFont(16, 10, 350);
        BoldFont = WindowTools::MakeFont(14, 6, 700);
        MediumFont = WindowTools::MakeFont(15, 7, 500);
        made = true;
    }
};

}  // namespace fenmap
