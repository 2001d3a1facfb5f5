// Image lists: a bitmap resource cut into images with a mask colour, images added with a mask
// bitmap, drawing over the background colour or transparently through a CDC, and the images
// lists and list controls show.
#include "platform/ui/ImageList.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"

#include <gtest/gtest.h>
#include <memory>

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

namespace {

// Two 4 x 4 images: a red square with a teal (the mask colour) border column, and a blue one.
const BitmapResource kStrip = {
    9101,
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" shape-rendering="crispEdges">
       <rect x="0" y="0" width="4" height="4" fill="#008080"/>
       <rect x="1" y="0" width="3" height="4" fill="#ff0000"/>
       <rect x="4" y="0" width="4" height="4" fill="#0000ff"/></svg>)",
    8, 4};

// Drops the alpha byte, which an RGB32 image reads back as 0xFF, so a pixel can be compared with a
// plain 0xRRGGBB value.
QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(ImageList, ResourceStripIsCutIntoImagesWithItsMaskColour) {
    RegisterBitmapResource(kStrip);
    CImageList images;
    // The strip is 8 pixels wide and each image 4, hence two images. The mask colour is the
    // strip's #008080 written as RGB(0, 128, 128), and it must match exactly for column 0 of the
    // first image to become transparent.
    ASSERT_TRUE(images.Create(9101, 4, 1, RGB(0, 128, 128)));
    EXPECT_FALSE(images.Create(4, 4, ILC_COLOR24, 1, 1)) << "created once";
    ASSERT_EQ(images.GetImageCount(), 2);
    EXPECT_EQ(images.GetImageSize(), CSize(4, 4));
    EXPECT_EQ(qAlpha(images.Image(0).pixel(0, 1)), 0) << "the mask colour is transparent";
    EXPECT_EQ(images.Image(0).pixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(images.Image(1).pixel(2, 1), 0xFF0000FFu);
    // Valid indexes are 0 and 1; one past the end gives a null image.
    EXPECT_TRUE(images.Image(2).isNull());
    CImageList missing;
    EXPECT_FALSE(missing.Create(9999, 4, 1, CLR_NONE));

    // Drawn normally the transparent column takes the background colour; drawn transparently
    // it leaves what was there.
    QImage target(8, 4, QImage::Format_RGB32);
    // White is neither the background colour set below nor a colour of the strip, so a pixel still
    // white was not drawn on.
    target.fill(0xFFFFFFFF);
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(&target));
    images.SetBkColor(RGB(0, 255, 0));
    ASSERT_TRUE(images.Draw(&dc, 0, POINT{0, 0}, ILD_NORMAL));
    // Drawn 4 pixels to the right of the first, so target column 4 is the image's transparent
    // column 0 and target column 6 its red column 2.
    ASSERT_TRUE(images.Draw(&dc, 0, POINT{4, 0}, ILD_TRANSPARENT));
    EXPECT_FALSE(images.Draw(&dc, 5, POINT{0, 0}, ILD_NORMAL));
    dc.DeleteDC();
    EXPECT_EQ(At(target, 0, 1), 0x00FF00u);
    EXPECT_EQ(At(target, 2, 1), 0xFF0000u);
    EXPECT_EQ(At(target, 4, 1), 0xFFFFFFu);
    EXPECT_EQ(At(target, 6, 1), 0xFF0000u);
}

TEST(ImageList, MaskBitmapsReplaceAndRemove) {
    CImageList images;
    ASSERT_TRUE(images.Create(2, 2, ILC_COLOR24 | ILC_MASK, 5, 5));
    CBitmap image;
    CBitmap mask;
    ASSERT_TRUE(image.CreateBitmap(2, 2, 1, 32, nullptr));
    ASSERT_TRUE(mask.CreateBitmap(2, 2, 1, 1, nullptr));
    // The fill is fully opaque, so transparency found in the list can only come from the mask. The
    // mask gets no initial bits, and the test counts on it starting black, which means drawn,
    // everywhere but at (1, 1).
    image.Image()->fill(0xFF123456);
    mask.Image()->setPixel(1, 1, 0xFFFFFFFF); // white: transparent
    EXPECT_EQ(images.Add(&image, &mask), 0);
    EXPECT_EQ(qAlpha(images.Image(0).pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(images.Image(0).pixel(1, 1)), 0);

    // Without ILC_MASK the mask is ignored.
    CImageList opaque;
    ASSERT_TRUE(opaque.Create(2, 2, ILC_COLOR8, 1, 1));
    EXPECT_EQ(opaque.Add(&image, &mask), 0);
    EXPECT_EQ(qAlpha(opaque.Image(0).pixel(1, 1)), 255);

    image.Image()->fill(0xFF654321);
    EXPECT_EQ(images.Add(&image, &mask), 1);
    // Pixel (1, 1) of image 0 was transparent under its first mask. Replacing with no mask must
    // clear that as well as change the colour, and the count stays 2 because nothing is appended.
    EXPECT_TRUE(images.Replace(0, &image, nullptr));
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_EQ(images.Image(0).pixel(1, 1), 0xFF654321u) << "no mask: every pixel drawn";
    EXPECT_FALSE(images.Replace(2, &image, nullptr));
    // A mask without an image adds nothing and gives -1, so the count is still 2 when the removals
    // start.
    EXPECT_EQ(images.Add(nullptr, &mask), -1);
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 1);
    // Index -1 empties the list, where 0 or above takes out one image.
    EXPECT_TRUE(images.Remove(-1));
    EXPECT_EQ(images.GetImageCount(), 0);
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
}

TEST(ImageList, ListControlShowsTheImagesOfItsView) {
    RegisterBitmapResource(kStrip);
    CImageList small;
    // With CLR_NONE no colour is masked. The list is declared before the windows, so it is
    // destroyed after the control that refers to it.
    ASSERT_TRUE(small.Create(9101, 4, 1, CLR_NONE));
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    CListCtrl list;
    // The return value is the list set before, null the first time.
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_SMALLICON, CRect(0, 0, 200, 200), &parent, 1698));
    EXPECT_EQ(list.SetImageList(&small, LVSIL_SMALL), nullptr);
    // The last argument is the image index. The rows use the images crosswise, row 0 the blue one
    // and row 1 the red, so a control that took the row number for the image would fail.
    EXPECT_EQ(list.InsertItem(0, "line", 1), 0);
    EXPECT_EQ(list.InsertItem(1, "text", 0), 1);
    auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
    const auto colour = [&](int i) {
        // Column 2 lies in the red part of the first image, clear of its teal column 0.
        return widget->item(i)->icon().pixmap(4, 4).toImage().pixel(2, 1) & 0xFFFFFF;
    };
    EXPECT_EQ(colour(0), 0x0000FFu);
    EXPECT_EQ(colour(1), 0xFF0000u);
    // LVIF_IMAGE makes the image the only thing set, so the null text is not taken as a new text.
    ASSERT_TRUE(list.SetItem(1, 0, LVIF_IMAGE, nullptr, 1, 0, 0, 0));
    EXPECT_EQ(list.GetItemImage(1), 1);
    EXPECT_EQ(colour(1), 0x0000FFu);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &small);
    // Small and normal images are kept apart; setting one leaves the other empty.
    EXPECT_EQ(list.GetImageList(LVSIL_NORMAL), nullptr);
    parent.DestroyWindow();
}

// Keeps the item and point of the last drag notice; -1 stands for no notice yet. The id in its
// message map must equal the one the list is created with, or the handler is not called.
class DragParent : public CWnd {
public:
    CListCtrl list;
    int dragged = -1;
    CPoint at{-1, -1};
    afx_msg void OnBeginDrag(NMHDR* hdr, LRESULT*) {
        // NMHDR is the first member of NMLISTVIEW, so the header's address is also that of the
        // whole structure.
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        dragged = nm->iItem;
        at = nm->ptAction;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DragParent, CWnd)
ON_NOTIFY(LVN_BEGINDRAG, 1698, OnBeginDrag)
END_MESSAGE_MAP()

QLabel* DragWindow() {
    // A null result means no such label is up, which the test expects once the drag has ended.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && (label->windowFlags() & Qt::ToolTip)) {
            return label;
        }
    }
    return nullptr;
}

TEST(ImageList, DraggingAListItemShowsItsPictureUnderThePointer) {
    DragParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    ASSERT_TRUE(parent.list.Create(WS_CHILD | WS_VISIBLE | LVS_SMALLICON, CRect(0, 0, 200, 200),
                                   &parent, 1698));
    parent.list.InsertItem(0, "line");
    parent.list.InsertItem(1, "text");
    auto* widget = qobject_cast<QListWidget*>(parent.list.GetWidget());
    // Qt lays items out lazily; this forces it now, so the rectangle read next is the item's real
    // place.
    widget->doItemsLayout();
    RECT r;
    ASSERT_TRUE(parent.list.GetItemRect(1, &r, 0));
    // The item rectangle is in the control's coordinates but the mouse events go to the viewport,
    // so the viewport's offset is taken off here and absent from the point expected in the notice.
    const QPoint start = QPoint(r.left + 5, (r.top + r.bottom) / 2) - widget->viewport()->pos();
    const auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent e(type, p, widget->viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(parent.dragged, -1) << "within the drag distance";
    // Passes the drag distance by 2 pixels. The notice must still name the item and point of the
    // press, not where the pointer has got to.
    send(QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 2), Qt::NoButton,
         Qt::LeftButton);
    EXPECT_EQ(parent.dragged, 1);
    EXPECT_EQ(parent.at, CPoint(r.left + 5, (r.top + r.bottom) / 2));
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);

    POINT corner;
    // The caller owns the list returned, so it goes straight into a unique_ptr.
    std::unique_ptr<CImageList> image(parent.list.CreateDragImage(1, &corner));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(corner.x, r.left);
    EXPECT_EQ(corner.y, r.top);
    EXPECT_EQ(image->GetImageCount(), 1);
    EXPECT_EQ(image->GetImageSize().cy, r.bottom - r.top);

    // The hot spot (4, 3) is where the pointer sits within the picture. The picture's corner is
    // the pointer less that: (50, 60) gives (46, 57) and (70, 90) gives (66, 87), both in the
    // list's coordinates before mapping to the screen.
    ASSERT_TRUE(image->BeginDrag(0, CPoint(4, 3)));
    ASSERT_TRUE(CImageList::DragEnter(&parent.list, CPoint(50, 60)));
    QLabel* shown = DragWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->pos(), widget->mapToGlobal(QPoint(46, 57)));
    ASSERT_TRUE(CImageList::DragMove(CPoint(70, 90)));
    EXPECT_EQ(shown->pos(), widget->mapToGlobal(QPoint(66, 87)));
    // Hides the picture without ending the drag, so the label still exists and can be asked.
    ASSERT_TRUE(CImageList::DragShowNolock(FALSE));
    EXPECT_FALSE(shown->isVisible());
    CImageList::EndDrag();
    // Searched for afresh, as the earlier pointer may not outlive the drag.
    EXPECT_EQ(DragWindow(), nullptr);
    EXPECT_FALSE(CImageList::DragMove(CPoint(0, 0))) << "no drag under way";
    parent.DestroyWindow();
}

} // namespace
