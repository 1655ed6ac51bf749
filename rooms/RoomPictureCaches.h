#pragma once

#include "rooms/ScreenPictureCache.h"

namespace fenmap {

// Scaled screen pictures kept for the whole run, so that a page or dialog
// made again starts with the pictures drawn before. They are found by what
// they are made of, so they cannot go stale. One cache per kind of user, so
// that one user's MakeRoom never drops pictures another is still placing.
// The main window keeps them for the game it edits and hands them to the
// page and the dialog that draw Room screens at their own scale.
struct RoomPictureCaches {
    // The Map layout page's cells.
    ScreenPictureCache layoutCellPictures;
    // The Room Selector's cells and its whole thumbnails.
    ScreenPictureCache selectorCellPictures;
    ScreenPictureCache selectorThumbnails;

    void Clear() {
        layoutCellPictures.Clear();
        selectorCellPictures.Clear();
        selectorThumbnails.Clear();
    }
};

}  // namespace fenmap
