#pragma once

#include <cstdint>

#include "core/BitmapHandle.h"
#include "core/EditorPicture.h"

class QLabel;

namespace fenmap {

// A label of a page or dialog that shows one of its editor's pictures
// (EditorPicture), with the bitmap it shows and the revision of the picture
// on show, so that a picture is handed to the label only when its revision
// changed.
class PictureLabel {
  public:
    PictureLabel() = default;
    explicit PictureLabel(QLabel* label) : label_(label) {}

    void SetLabel(QLabel* label) { label_ = label; }
    QLabel* Label() const { return label_; }
    uint32_t ShownRevision() const { return shown_; }

    // When picture's revision is not the one on show: shows its pixels at
    // their natural size, or clears the label when there is no picture. True
    // when the revision changed.
    bool Show(const EditorPicture& picture);
    // For a page that hands the pixels to the label in its own way: notes
    // picture's revision as the one on show. True when it changed.
    bool MarkShown(const EditorPicture& picture);

  private:
    QLabel* label_ = nullptr;
    BitmapHandle bitmap_;
    uint32_t shown_ = 0;
};

}  // namespace fenmap
