// Picture buttons: each state draws its own picture, found by name, and a state without a
// picture, or with one that cannot be drawn, falls back to the up picture; missing pictures
// are reported.
#include "platform/ui/BitmapButton.h"

#include "platform/ui/ResourceTables.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>

namespace {

// Each picture is one flat colour, so a single pixel tells which was drawn. Red serves mostly as
// the up picture, green as the down one and blue as the disabled one.
constexpr const char* kRed = "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='10'>"
                             "<rect width='12' height='10' fill='#FF0000'/></svg>";
constexpr const char* kGreen = "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='10'>"
                               "<rect width='12' height='10' fill='#00FF00'/></svg>";
constexpr const char* kBlue = "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='10'>"
                              "<rect width='12' height='10' fill='#0000FF'/></svg>";
// TESTBROKEN can be found by name but holds no SVG, so it fails at drawing. A name missing from
// this table fails at lookup instead.
const BitmapResource kPictures[] = {
    {0, kRed, 12, 10, "TESTBTNU"},
    {0, kGreen, 12, 10, "TESTBTND"},
    {0, kBlue, 12, 10, "TESTBTNX"},
    {0, "not a picture", 12, 10, "TESTBROKEN"},
};

// Rendering the widget into an image applies its current state. The mask drops the alpha byte, so
// opaque red, 0xFFFF0000, compares as 0xFF0000.
QRgb Centre(QWidget* w) {
    const QImage image = w->grab().toImage();
    return image.pixel(image.rect().center()) & 0xFFFFFF;
}

// Every test starts with a new owner and a button of the pictures' own size, 12 by 10, and loads
// its pictures itself.
class BitmapButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const BitmapResource& picture : kPictures) {
            RegisterBitmapResource(picture);
        }
        ASSERT_TRUE(owner.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
        ASSERT_TRUE(button.Create("TESTBTN", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                  CRect(0, 0, 12, 10), &owner, 1200));
    }
    void TearDown() override { owner.DestroyWindow(); }
    QAbstractButton* Widget() const { return qobject_cast<QAbstractButton*>(button.GetWidget()); }

    CWnd owner;
    CBitmapButton button;
};

TEST_F(BitmapButtonTest, EachStateDrawsItsPicture) {
    // The names are given in the order up, down, focused, disabled; the focused one is left out.
    ASSERT_TRUE(button.LoadBitmaps("TestBtnU", "TESTBTND", nullptr, "testbtnx"))
        << "names compare without case";
    EXPECT_EQ(Centre(Widget()), 0xFF0000u);
    Widget()->setDown(true);
    EXPECT_EQ(Centre(Widget()), 0x00FF00u);
    Widget()->setDown(false);
    button.EnableWindow(FALSE);
    EXPECT_EQ(Centre(Widget()), 0x0000FFu);
}

TEST_F(BitmapButtonTest, AStateWithoutAPictureDrawsTheUpPicture) {
    ASSERT_TRUE(button.LoadBitmaps("TESTBTNU"));
    Widget()->setDown(true);
    EXPECT_EQ(Centre(Widget()), 0xFF0000u);
    Widget()->setDown(false);
    button.EnableWindow(FALSE);
    EXPECT_EQ(Centre(Widget()), 0xFF0000u);
}

TEST_F(BitmapButtonTest, AStatePictureThatCannotBeDrawnShowsTheUpPicture) {
    // The other states' pictures are drawn when their state first shows.
    ASSERT_TRUE(button.LoadBitmaps("TESTBTNU", "TESTBROKEN", nullptr, "TESTBTNX"));
    // The load succeeded because the broken picture was found by name. Its fault shows only now,
    // when the down state is first drawn, and red stands in for it.
    Widget()->setDown(true);
    EXPECT_EQ(Centre(Widget()), 0xFF0000u);
    Widget()->setDown(false);
    button.EnableWindow(FALSE);
    EXPECT_EQ(Centre(Widget()), 0x0000FFu);
    // Pictures loaded anew replace the ones drawn before.
    button.EnableWindow(TRUE);
    // Green is now the up picture and red the disabled one, where red and blue were drawn before.
    // A picture kept from the first load would show the wrong colour in either state.
    ASSERT_TRUE(button.LoadBitmaps("TESTBTND", nullptr, nullptr, "TESTBTNU"));
    EXPECT_EQ(Centre(Widget()), 0x00FF00u);
    button.EnableWindow(FALSE);
    EXPECT_EQ(Centre(Widget()), 0xFF0000u);
}

TEST_F(BitmapButtonTest, MissingOrBrokenPicturesAreReported) {
    // The pictures found are still used.
    EXPECT_FALSE(button.LoadBitmaps("TESTBTNU", "NOSUCHPICTURE"));
    EXPECT_EQ(Centre(Widget()), 0xFF0000u);
    // The up picture is what the other states fall back to, so a broken or absent one is reported
    // at loading, unlike a broken down picture.
    EXPECT_FALSE(button.LoadBitmaps("TESTBROKEN"));
    EXPECT_FALSE(button.LoadBitmaps(nullptr));
}

} // namespace
