// A picked picture replacing a selected one: the replacement is the selected part, in its frame
// and with its adjustments, showing the new picture; parts of another class are not replaced.
#include "app/AppPartKinds.h"
#include "images/DIB.h"
#include "images/DibTestUtil.h"
#include "images/VexaPhotoParts.h"
#include "images/VxWmfParts.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using dibtest::Flat;
using dibtest::Make24;

// Builds small photos of one colour, so a single pixel tells which picture a part is showing. The
// tests pass a selected part and a source to ReplaceMediaContent and take ownership of the clone
// it returns, or expect null when no replacement is possible. Neither input is meant to change.
std::unique_ptr<CVexaPhotoParts> Photo(COLORREF colour, DPoint a, DPoint b) {
    auto photo = std::make_unique<CVexaPhotoParts>();
    EXPECT_TRUE(photo->SetDib(Make24(4, 2, Flat(8, colour))));
    const DPoint corners[2] = {a, b};
    photo->SetPoints(corners, 2);
    photo->UpdateDrawPoints();
    return photo;
}

TEST(AppMediaReplace, ThePhotoKeepsItsFrameAndAdjustmentsAndShowsTheNewPicture) {
    AppPartKinds kinds;
    // The selected frame is 100 by 50 and the source's is 40 by 20 at another place, so a frame
    // taken from the wrong part shows at every corner.
    auto selected = Photo(RGB(255, 0, 0), {10, 20}, {110, 70});
    selected->transparency = 30;
    auto source = Photo(RGB(0, 0, 255), {0, 0}, {40, 20});
    std::unique_ptr<CVxParts> clone(kinds.ReplaceMediaContent(*selected, *source));
    ASSERT_NE(clone, nullptr);
    auto* photo = dynamic_cast<CVexaPhotoParts*>(clone.get());
    ASSERT_NE(photo, nullptr);
    const DPoint* frame = photo->GetPoints();
    EXPECT_DOUBLE_EQ(frame[0].x, 10);
    EXPECT_DOUBLE_EQ(frame[0].y, 20);
    EXPECT_DOUBLE_EQ(frame[1].x, 110);
    EXPECT_DOUBLE_EQ(frame[1].y, 70);
    EXPECT_EQ(photo->transparency, 30);
    ASSERT_NE(photo->GetDib(), nullptr);
    EXPECT_EQ(photo->GetDib()->GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(selected->GetDib()->GetPixel(0, 0), RGB(255, 0, 0)) << "the selected part stays";
    // Destroying the source before the next pixel is read shows that the clone does not share the
    // source's picture.
    source.reset();
    EXPECT_EQ(photo->GetDib()->GetPixel(1, 1), RGB(0, 0, 255)) << "the clone owns its copy";
}

TEST(AppMediaReplace, PartsOfAnotherClassOrWithoutContentAreNotReplaced) {
    AppPartKinds kinds;
    auto photo = Photo(RGB(255, 0, 0), {0, 0}, {10, 10});
    CVxWmfParts metafile;
    CVxWmfParts emptyMetafile;
    // The class check is tried in both directions. The third call passes two parts of the same
    // class, but the source has no picture to give, so that answer is null as well.
    EXPECT_EQ(kinds.ReplaceMediaContent(*photo, metafile), nullptr);
    EXPECT_EQ(kinds.ReplaceMediaContent(metafile, *photo), nullptr);
    EXPECT_EQ(kinds.ReplaceMediaContent(metafile, emptyMetafile), nullptr);
}

} // namespace
