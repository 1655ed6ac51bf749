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

TEST(PictureLabelTest, ShowsEachRevisionOnceAndClearsTheLabelWithoutAPicture) {
    QLabel label;
    PictureLabel shown(&label);
    EditorPicture picture;
    CommonTools::CreateSurfaceBuffer(picture.image, 2, 3);
    CommonTools::FillSurface(picture.image, 0x102030);
    picture.present = true;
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
    EditorPicture picture;
    CommonTools::CreateSurfaceBuffer(picture.image, 1, 1);
    CommonTools::FillSurface(picture.image, 0x0000FF);
    picture.present = true;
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
