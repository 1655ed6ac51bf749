/*
 * Touches the label only when a picture's revision differs from the last one noted.
 */
#include "core/PictureLabel.h"

#include <QLabel>

namespace fenmap {

bool PictureLabel::MarkShown(const EditorPicture& picture) {
    // shown_ starts at 0, so a picture of revision 0 counts as already on show.
    if (shown_ == picture.revision) {
        return false;
    }
    shown_ = picture.revision;
    return true;
}

bool PictureLabel::Show(const EditorPicture& picture) {
    if (!MarkShown(picture)) {
        return false;
    }
    if (picture.present) {
        bitmap_.Show(label_, picture.image.surface);
    } else {
        label_->clear();
        bitmap_.Release();
    }
    return true;
}

}  // namespace fenmap
