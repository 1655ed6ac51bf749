#include "core/PictureLabel.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/EditorPicture.h"
#include "core/SurfaceTools.h"
#include "support/qt/LabelPixels.h"

namespace fenmap {
namespace {

using test::Pixels;
using test::Shown;

// A picture to show: height x width pixels of colour, revision 0.
EditorPicture PresentPicture(int32_t height, int32_t width, uint32_t colour) {
    EditorPicture picture;
    CommonTools::CreateSurfaceBuffer(picture.image, height, width);
    CommonTools::FillSurface(picture.image, colour);
    picture.present = true;
    return picture;
}

TEST(PictureLabelTest, ShowsEachRevisionOnceAndClearsTheLabelWithoutAPicture) {
    QLabel label;
    PictureLabel shown(&label);
    EditorPicture picture = PresentPicture(2, 3, 0x102030);
    // Revision 0 counts as on show already.
    EXPECT_FALSE(shown.Show(picture));
    EXPECT_TRUE(label.pixmap().isNull());

    ++picture.revision;
    EXPECT_TRUE(shown.Show(picture));
    EXPECT_EQ(Shown(&label), Pixels(picture.image.surface));
    EXPECT_EQ(label.size(), QSize(3, 2));
    EXPECT_EQ(shown.ShownRevision(), picture.revision);
    // New pixels under the same revision are not handed over.
    CommonTools::FillSurface(picture.image, 0x405060);
    EXPECT_FALSE(shown.Show(picture));
    EXPECT_EQ(Shown(&label), std::vector<uint32_t>(6, 0x102030));
    ++picture.revision;
    EXPECT_TRUE(shown.Show(picture));
    EXPECT_EQ(Shown(&label), std::vector<uint32_t>(6, 0x405060));

    picture.Remove();
    EXPECT_TRUE(shown.Show(picture));
    EXPECT_TRUE(label.pixmap().isNull());
}

TEST(PictureLabelTest, MarkShownNotesTheRevisionAndLeavesTheLabelAlone) {
    QLabel label;
    PictureLabel shown(&label);
    EditorPicture picture = PresentPicture(1, 1, 0x0000FF);
    picture.revision = 5;
    EXPECT_TRUE(shown.MarkShown(picture));
    EXPECT_EQ(shown.ShownRevision(), 5u);
    EXPECT_TRUE(label.pixmap().isNull());
    EXPECT_FALSE(shown.MarkShown(picture));
    // The noted revision is the one on show for Show as well.
    EXPECT_FALSE(shown.Show(picture));
    EXPECT_TRUE(label.pixmap().isNull());
}

}  // namespace
}  // namespace fenmap
