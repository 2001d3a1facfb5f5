// What the user sees while editing: the handles of a selected group and of a
// turned rectangle, a rubber band under way, and the context menu. The pictures
// go to a temporary folder for a person to look at; their pixels are checked
// where the handles show.
#include "BlockViewFixture.h"
#include "engine/VxGroupParts.h"
#include "engine/VxRectParts.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Menu.h"
#include "view/EditingTools.h"

#include <filesystem>

#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// A part with a known fill colour, so the pictures and pixel checks do not depend on any real part
// kind.
class FilledFrame : public CVxRectParts {
public:
    FilledFrame(COLORREF fill, const DRect& r) : m_fill(fill) {
        // Two opposite corners are enough to set the rectangle. The draw points are refreshed
        // after the points are set, so the order of the two calls matters.
        const DPoint pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
        SetPoints(pts, 2);
        UpdateDrawPoints();
    }
    void Draw(CDC* dc, const PartDrawOptions* /*options*/) override {
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        // The four corners are drawn as a polygon rather than a rectangle, so a frame turned by
        // RotateBy is painted turned. The casts cut the fraction off towards zero.
        const POINT poly[4] = {{static_cast<LONG>(c[0].x), static_cast<LONG>(c[0].y)},
                               {static_cast<LONG>(c[1].x), static_cast<LONG>(c[1].y)},
                               {static_cast<LONG>(c[2].x), static_cast<LONG>(c[2].y)},
                               {static_cast<LONG>(c[3].x), static_cast<LONG>(c[3].y)}};
        CBrush brush(m_fill);
        // In GDI a pen of width 0 draws one pixel wide at any scale.
        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CBrush* oldBrush = dc->SelectObject(&brush);
        CPen* oldPen = dc->SelectObject(&pen);
        dc->Polygon(poly, 4);
        // The old pen and brush go back before the local ones are destroyed at the end of the
        // method, since a device context must not be left holding a deleted object.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    CVxParts* Clone() const override { return new FilledFrame(*this); }

private:
    COLORREF m_fill;
};

class EditingScreenshotTest : public BlockViewTest {
protected:
    EditingScreenshotTest() {
        // The maker is set for the whole program, so it must be in place before a test calls
        // MakeView, and the destructor clears it again for the tests that follow.
        SetEditingToolMaker(MakeStandardEditingTools);
        std::filesystem::create_directories(m_dir);
    }
    ~EditingScreenshotTest() override { SetEditingToolMaker(nullptr); }

    // A repaint covers what is inverted over the window: a drag under way is shot as it is.
    QImage Shoot(const char* name, bool repaint = true) {
        if (repaint) {
            // Invalidate only marks the window as stale; UpdateWindow paints it at once, so the
            // grab sees the current state.
            view->Invalidate(TRUE);
            view->UpdateWindow();
        }
        const QPixmap shot = view->GetWidget()->grab();
        // A failed save is reported without stopping, so the caller still gets the image for its
        // pixel checks.
        EXPECT_TRUE(shot.save(QString::fromStdString((m_dir / name).string())));
        return shot.toImage();
    }
    QRgb At(const QImage& image, double x, double y) {
        const POINT p = ToDevice(x, y);
        return image.pixel(p.x, p.y);
    }
    // Takes block coordinates and packs the device point into the message. The flags tell which
    // buttons are held: MK_LBUTTON for the press and the move, 0 for the release.
    void Mouse(UINT message, double x, double y, UINT flags = 0) {
        const POINT p = ToDevice(x, y);
        view->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
    }

    std::filesystem::path m_dir = std::filesystem::temp_directory_path() / "vexarin-editing-shots";
};

TEST_F(EditingScreenshotTest, SelectedGroupShowsYellowHandles) {
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    block->AddPart(new FilledFrame(RGB(230, 60, 50), {-600, -400, -100, 0}));
    block->AddPart(new FilledFrame(RGB(40, 110, 220), {0, -200, 500, 300}));
    block->Select(block->GetParts().GetHead(), 0);
    block->Select(block->GetParts().GetTail(), 0);
    auto* group = new CVxGroupParts;
    group->GroupSelection(*block);
    block->AddPart(group);
    // The group's frame is the union of both parts: x from -600 to 500, y from -400 to 300. The
    // points checked below are its corner (-600, 300), which neither part touches, and the middle
    // of a side, (-600 + 500) / 2 = -50 at y -400.
    block->Select(group, 0);
    const QImage image = Shoot("SelectedGroup.png");
    // Yellow inverted over the white paper shows blue.
    EXPECT_EQ(At(image, -600, 300), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, -50, -400), qRgb(0, 0, 255));
}

TEST_F(EditingScreenshotTest, TurnedRectangleShowsItsCyanRotationHandle) {
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    auto* frame = new FilledFrame(RGB(250, 230, 120), {-500, -300, 500, 300});
    frame->RotateBy(30.0, nullptr);
    block->AddPart(frame);
    block->Select(frame, 0);
    const QImage image = Shoot("TurnedRectangle.png");
    DPoint handle;
    // The part itself is asked for the handle's place, so the check follows the turn without
    // repeating its geometry.
    frame->GetHandlePoint(&handle, &view->GetEvent(), 2);
    // Cyan inverted over the white paper beside the corner shows red.
    const POINT p = ToDevice(handle.x, handle.y);
    int red = 0;
    // Looks through 9 by 9 pixels around the handle point, because part of the handle may lie over
    // the filled frame, where inversion gives another colour. One pure red pixel is enough.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            red += image.pixel(p.x + dx, p.y + dy) == qRgb(255, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0);
}

TEST_F(EditingScreenshotTest, RubberBandUnderWay) {
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    block->AddPart(new FilledFrame(RGB(40, 110, 220), {-200, -200, 200, 200}));
    // The part must be on screen before the drag begins, because the shot below is taken without a
    // repaint.
    view->Invalidate(TRUE);
    view->UpdateWindow();
    // The press lands on empty paper, well outside the part's -200 to 200, so it starts a band
    // instead of moving the part.
    Mouse(WM_LBUTTONDOWN, -600, -500, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 400, 400, MK_LBUTTON);
    const QImage image = Shoot("RubberBand.png", false);
    int dark = 0;
    const POINT a = ToDevice(-600, -500);
    const POINT b = ToDevice(400, 400);
    for (int x = a.x; x <= b.x; ++x) {
        dark += qRed(image.pixel(x, a.y)) < 128 ? 1 : 0;
    }
    // Only the band's edge at y -500 is scanned. More than a quarter of its width must be dark,
    // which leaves room for a dashed line: over 100 pixels, at least 26.
    EXPECT_GT(dark, (b.x - a.x) / 4);
    Mouse(WM_LBUTTONUP, 400, 400);
    EXPECT_TRUE(block->IsSelected(block->GetParts().GetHead()));
}

TEST_F(EditingScreenshotTest, ContextMenuOfTwoParts) {
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    block->AddPart(new FilledFrame(RGB(40, 110, 220), {-200, -200, 200, 200}));
    block->AddPart(new FilledFrame(RGB(230, 60, 50), {300, -200, 500, 200}));
    block->Select(block->GetParts().GetHead(), 0);
    block->Select(block->GetParts().GetTail(), 0);
    CMenu menu;
    // The test must stop here on failure, as the submenu taken below would not exist.
    ASSERT_TRUE(view->LoadContextMenu(menu));
    bool shot = false;
    // Set before the menu opens, because TrackPopupMenu does not return until the menu is closed.
    // The timer fires inside that wait, takes the picture and closes the popup, which lets the
    // test go on.
    QTimer::singleShot(200, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shot = popup->grab().save(QString::fromStdString((m_dir / "ContextMenu.png").string()));
            popup->close();
        }
    });
    // Windows sends (-1, -1) when the context menu is asked for from the keyboard, so the view has
    // to choose the place.
    const CPoint at = view->ContextMenuPoint(CPoint(-1, -1));
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, view);
    EXPECT_TRUE(shot);
}

} // namespace
