#pragma once

#include <cstdint>

#include "core/SurfaceBuffer.h"

namespace fenmap {

// A picture an editor draws for its page or dialog: the pixels, whether there
// is one to show (set when it is drawn, cleared by Remove), and a revision
// that changes at every redraw, so that the page hands over only what changed
// (PictureLabel).
struct EditorPicture {
    // No picture to show any more: the page clears its label.
    void Remove() {
        present = false;
        ++revision;
    }

    SurfaceBuffer image;
    bool present = false;
    uint32_t revision = 0;
};

}  // namespace fenmap
