// The cut-out page of a background picture in a CD label cell, as the type-1 image sheet shows
// it: the paste types and what leaving and OK keep, the alignment buttons at square angles,
// dragging the frame with the pointer (stopping inside the picture, cancelled by the right
// button or by the mouse taken), Cancel putting the part back, and the two boxes a person sees.
#include "imageadjust/DibKirinuki1.h"

#include "CutOutPointer.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/SliderCtrl.h"
#include "resources/DibCutOutPageTemplates.h"
#include "shapes/VxBackGround.h"
#include "support/GoldenImage.h"
#include "support/MouseTaken.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <functional>
#include <gtest/gtest.h>

#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtWidgets/QToolButton>

namespace {

// Goes through the edit's text, as typing does, so the page's own reading and correcting of the
// number are part of what is tested.
void SetAngle(CDibKirinuki1& page, const char* text) {
    page.SetDlgItemText(IDC_KIRINUKI_ANGLE_EDIT, text);
}

bool Enabled(CDibKirinuki1& page, int id) {
    return page.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

class DibKirinuki1Test : public ::testing::Test {
protected:
    void SetUp() override {
        doc.form = CSheetForm();
        // A form with a single round label. Shape 3 is the same number that Run gives the sheet as
        // labelShapeKind, and the two have to agree.
        doc.form.kind = kFormKindFixed;
        CSheetFormItem cd;
        cd.shape = 3;
        cd.labelWidth = 1160;
        cd.labelHeight = 1160;
        cd.columnPositions = {100};
        cd.rowPositions = {100};
        cd.bleed = 250;
        cd.holeDiameter = 410;
        doc.form.items.emplace_back(cd);
        doc.groupDesign = 0;
        // The pages are built from the form, so this must come after the item is added and before
        // page 0 is asked for.
        doc.BuildPages(FALSE);
        doc.SetCurrentPage(doc.GetPage(0));
        // The sheet's picture and the background are each given a picture of their own, with the
        // same content.
        ASSERT_EQ(picture.Attach(MakeFourBands(240, 160)), kDibOk);
        ASSERT_NE(background.SetImageFromSelection(MakeFourBands(240, 160)), 0);
        // 580 to each side of the origin makes 1160, the width and height of the label.
        background.SetRect(-580, -580, 580, 580);
    }

    // The type-1 sheet on the cut-out page; act's answer ends it (OK is pressed as a user
    // does, through the sheet's command).
    INT_PTR Run(const std::function<UINT(CDibKirinuki1&, CDibSheet&)>& act) {
        CDibSheet sheet("イメージ調整", 1);
        // The sheet starts from the part's own settings. The fade values set next stand for edits
        // made on other pages; the part does not have them, so a test can see whether OK leaves
        // them alone in the sheet.
        sheet.workSettings = background.m_adjust;
        sheet.workSettings.fadeOn = 1;
        sheet.workSettings.fadeStrength = 30;
        sheet.sourceImage = &picture;
        // The page works on the background itself through this pointer, which is why the tests
        // look at the part as well as at the sheet's settings.
        sheet.labelShapeOwner = &background;
        sheet.labelShapeKind = 3;
        auto* page = dynamic_cast<CDibKirinuki1*>(sheet.Page(DibPage::kirinuki));
        EXPECT_NE(page, nullptr);
        // The answer has to exist before DoModal, which blocks until the sheet is closed.
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            // On the screen, as a user has it: the page reacts only while it is seen.
            s.ShowWindow(SW_SHOW);
            s.SetActivePage(page);
            // What act returns is sent as a command, so the sheet's real OK or Cancel handling
            // runs.
            const UINT end = act(*page, sheet);
            s.SendMessage(WM_COMMAND, end, 0);
            return end;
        });
        const INT_PTR result = sheet.DoModal();
        // The sheet is local to this function, so its settings are copied out for the tests to
        // check.
        work = sheet.workSettings;
        return result;
    }

    HeadlessDocumentHost host;
    CVexaroDoc doc;
    DibPageKinds kinds;
    CDIB picture;
    CVxBackGround background;
    ImageAdjustSettings work;
};

TEST_F(DibKirinuki1Test, OkTakesOnlyThePlacementIntoTheSheetsSettings) {
    CRect start, dragged;
    EXPECT_EQ(Run([&](CDibKirinuki1& page, CDibSheet&) {
                  ClickControl(page, IDC_KIRINUKI_CUT);
                  EXPECT_TRUE(Enabled(page, IDC_CUTOUT_RESET));
                  start = page.LabelShapes().cutFrame;
                  // The bottom-right handle pulled in shrinks the frame keeping its shape.
                  PreviewDrag(page, start.BottomRight(), start.BottomRight() + CPoint(-30, -10));
                  dragged = page.LabelShapes().cutFrame;
                  return IDOK;
              }),
              IDOK);
    EXPECT_LT(dragged.Width(), start.Width());
    // The pointer moved 30 one way and 10 the other, yet the frame stays square like the label it
    // stands for.
    EXPECT_EQ(dragged.Width(), dragged.Height());
    EXPECT_EQ(background.m_fitMode, CDibKirinuki1::kCutOut);
    EXPECT_LT(background.m_adjust.frameWidth, 100);
    // OK brings the placement into both the part and the sheet's settings, and the two must agree.
    EXPECT_EQ(FramePlacement::Of(work), FramePlacement::Of(background.m_adjust));
    // The other pages' edits of the sheet's block stay.
    EXPECT_EQ(work.fadeOn, 1);
    EXPECT_EQ(work.fadeStrength, 30);
}

TEST_F(DibKirinuki1Test, FitAfterCutOutResetsTheFrameAndThePartKeepsTheLastCutOut) {
    // Starts as a part already cut out, with a placement whose values can be recognised when they
    // turn up again in m_cutOut.
    background.m_fitMode = CDibKirinuki1::kCutOut;
    background.m_adjust.frameWidth = 60;
    background.m_adjust.frameHeight = 60;
    background.m_adjust.frameOffsetX = 5;
    background.m_adjust.frameAngle = 30.0;
    // Adjusted colours, so that drawing rebuilds the adjusted picture.
    background.m_adjust.brightness = 10;
    FramePlacement onLeaving;
    Run([&](CDibKirinuki1& page, CDibSheet& sheet) {
        // Leaving the page with a cut-out keeps it in the part.
        sheet.SetActivePage(0);
        // Copied here, between leaving the page and coming back, to show that leaving alone stores
        // the cut-out, before OK is pressed.
        onLeaving = background.m_cutOut;
        sheet.SetActivePage(&page);
        ClickControl(page, IDC_KIRINUKI_FIT_HEIGHT);
        // Fitting has no frame to place, so size, offset and angle go back to their defaults, and
        // the controls for turning and aligning are disabled.
        EXPECT_EQ(FramePlacement::Of(page.Settings()), FramePlacement{});
        EXPECT_EQ(page.angleText, "0");
        EXPECT_FALSE(Enabled(page, IDC_KIRINUKI_ANGLE_SLIDER));
        EXPECT_FALSE(Enabled(page, IDC_KIRINUKI_ALIGN_TOP));
        return IDOK;
    });
    EXPECT_EQ(onLeaving, (FramePlacement{60, 60, 5, 0, 30.0}));
    EXPECT_EQ(background.m_fitMode, CDibKirinuki1::kFitHeight);
    EXPECT_EQ(FramePlacement::Of(background.m_adjust), FramePlacement{});
    EXPECT_EQ(FramePlacement::Of(work), FramePlacement{});
    // Drawing the part rebuilds its adjusted picture; the last cut-out stays all the same.
    MemoryCanvas canvas(64, 64);
    const RECT cell{0, 0, 64, 64};
    background.DrawBackground(&canvas.dc, nullptr, &cell, 3, 0);
    // Shows that the adjusted picture really was rebuilt; otherwise the check of the cut-out after
    // it would prove nothing.
    EXPECT_NE(background.m_adjusted, nullptr);
    EXPECT_EQ(background.m_cutOut, (FramePlacement{60, 60, 5, 0, 30.0}));
}

TEST_F(DibKirinuki1Test, AlignmentOnlyAtSquareAnglesAndToTheTurnedPicture) {
    struct Case {
        const char* angle;
        bool enabled;
    };
    // At half size the frame has room to move sideways and reach the picture's edge.
    background.m_adjust.frameWidth = 50;
    background.m_adjust.frameHeight = 50;
    int alignedUnturned = 0;
    int alignedTurned = 0;
    Run([&](CDibKirinuki1& page, CDibSheet&) {
        ClickControl(page, IDC_KIRINUKI_CUT);
        // 400 is corrected to 359, which is not a square angle, so the buttons are disabled for
        // it. Coming from 90 and going on to 180 shows that the state follows each change both
        // ways.
        for (const Case c : {Case{"45", false}, Case{"90", true}, Case{"400", false},
                             Case{"180", true}, Case{"0", true}}) {
            SetAngle(page, c.angle);
            // Relies on the ids of the alignment buttons following one another from top to bottom
            // in the resource header.
            for (int id = IDC_KIRINUKI_ALIGN_TOP; id <= IDC_KIRINUKI_ALIGN_BOTTOM; ++id) {
                EXPECT_EQ(Enabled(page, id), c.enabled) << c.angle << " button " << id;
            }
        }
        // Typing past the end is corrected in the text.
        SetAngle(page, "400");
        EXPECT_EQ(page.Settings().frameAngle, 359.0);
        // Alignment is not available at 359, so the angle goes back to 0 before the button is
        // pressed.
        SetAngle(page, "0");
        ClickControl(page, IDC_KIRINUKI_ALIGN_LEFT);
        alignedUnturned = page.Settings().frameOffsetX;
        const CRect frame = page.LabelShapes().cutFrame;
        const CRect picture = page.LabelShapes().pictureRect;
        // Offsets are whole percentages, so the edge may miss the picture's by a pixel.
        EXPECT_NEAR(frame.left, picture.left, 1);
        SetAngle(page, "90");
        ClickControl(page, IDC_KIRINUKI_ALIGN_LEFT);
        alignedTurned = page.Settings().frameOffsetX;
        // Turned, the picture reaches half its height to each side of its centre.
        const CRect turned = page.LabelShapes().cutFrame;
        EXPECT_NEAR(turned.left, picture.CenterPoint().x - picture.Height() / 2, 1);
        return IDCANCEL;
    });
    // The picture is 240 x 160. Lying flat, its left edge is 120 from the centre; turned by 90
    // degrees, it is 80. Aligning left therefore needs a larger negative offset unturned than
    // turned.
    EXPECT_LT(alignedUnturned, alignedTurned);
    EXPECT_LT(alignedTurned, 0);
}

TEST_F(DibKirinuki1Test, SliderTurnsThePictureAndWritesTheText) {
    int position = -1;
    bool aligned = false;
    double angle = -1.0;
    CString text;
    Run([&](CDibKirinuki1& page, CDibSheet&) {
        ClickControl(page, IDC_KIRINUKI_CUT);
        auto* slider = static_cast<CSliderCtrl*>(page.GetDlgItem(IDC_KIRINUKI_ANGLE_SLIDER));
        // The slider moved while it has the focus, as a drag of its thumb does.
        // A window manager activates the sheet a moment later.
        page.GetWidget()->window()->activateWindow();
        // Activation arrives asynchronously, so focus is asked for again on each pass, for at most
        // 50 waits of 20 ms, about one second. Events must be processed in between or the
        // activation would not be seen.
        for (int wait = 0; wait < 50 && CWnd::GetFocus() != slider; ++wait) {
            QCoreApplication::processEvents();
            slider->SetFocus();
            QThread::msleep(20);
        }
        slider->SetPos(90);
        // Setting the position from code sends no scroll message, so the one a dragged thumb would
        // cause is sent by hand.
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 90),
                         reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
        position = slider->GetPos();
        aligned = page.GetDlgItem(IDC_KIRINUKI_ALIGN_TOP)->IsWindowEnabled() != FALSE;
        angle = page.Settings().frameAngle;
        page.GetDlgItemText(IDC_KIRINUKI_ANGLE_EDIT, text);
        return IDCANCEL;
    });
    EXPECT_EQ(position, 90);
    EXPECT_TRUE(aligned);
    EXPECT_EQ(angle, position);
    // The text must be the plain whole number "90", with no decimals.
    EXPECT_EQ(text, CString(std::to_string(position).c_str()));
}

TEST_F(DibKirinuki1Test, UpDownArrowsStepTheAngle) {
    std::vector<double> angles;
    Run([&](CDibKirinuki1& page, CDibSheet&) {
        ClickControl(page, IDC_KIRINUKI_CUT);
        // One below a square angle, so the steps pass over 90 in both directions.
        SetAngle(page, "89");
        QWidget* spin = page.GetDlgItem(IDC_KIRINUKI_ANGLE_SPIN)->GetWidget();
        for (const char* arrow : {"up", "up", "down"}) {
            // The arrows are found by their object names, "up" and "down".
            auto* button = spin->findChild<QToolButton*>(arrow);
            if (button == nullptr) {
                // An ASSERT cannot be used in a lambda that returns a value. The failure is
                // recorded and the loop left, which avoids using the null button.
                ADD_FAILURE() << "no " << arrow << " arrow";
                break;
            }
            const QPointF at(button->width() / 2.0, button->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &press);
            // For the release the set of buttons still held is empty, while the button that caused
            // the event is still the left one.
            QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &release);
            // Recorded after each click: 89 goes to 90, then 91, then back to 90.
            angles.push_back(page.Settings().frameAngle);
        }
        return IDCANCEL;
    });
    EXPECT_EQ(angles, (std::vector<double>{90.0, 91.0, 90.0}));
}

TEST_F(DibKirinuki1Test, DragStopsInsideAndRightButtonRestoresExactly) {
    CRect picture, moved, before, cancelled;
    Run([&](CDibKirinuki1& page, CDibSheet&) {
        ClickControl(page, IDC_KIRINUKI_CUT);
        picture = page.LabelShapes().pictureRect;
        const CRect start = page.LabelShapes().cutFrame;
        // Far more than the preview is wide or high, so the limit must stop the frame in both
        // directions at once.
        PreviewDrag(page, start.CenterPoint(), start.CenterPoint() + CPoint(-2000, -2000));
        moved = page.LabelShapes().cutFrame;
        before = moved;
        // The last argument ends the drag with the right button in place of a normal release.
        PreviewDrag(page, moved.CenterPoint(), moved.CenterPoint() + CPoint(40, 30), true);
        cancelled = page.LabelShapes().cutFrame;
        EXPECT_FALSE(page.Dragging());
        return IDCANCEL;
    });
    // The frame may leave the picture up to the point where 10 pixels still overlap: its right
    // edge stops 10 past the picture's left edge, and its bottom edge 10 below the top.
    EXPECT_EQ(moved.right, picture.left + 10);
    EXPECT_EQ(moved.bottom, picture.top + 10);
    EXPECT_EQ(cancelled, before);
}

TEST_F(DibKirinuki1Test, ADragTheMouseIsTakenFromPutsTheFrameBackExactly) {
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        CRect start;
        CRect given;
        CRect next;
        FramePlacement before;
        FramePlacement kept;
        Run([&](CDibKirinuki1& page, CDibSheet&) {
            ClickControl(page, IDC_KIRINUKI_CUT);
            start = page.LabelShapes().cutFrame;
            before = FramePlacement::Of(page.Settings());
            const CPoint centre = start.CenterPoint();
            PressAt(page, centre);
            MoveTo(page, {centre.x + 12, centre.y + 7});
            way.take(page);
            EXPECT_FALSE(page.Dragging()) << way.what;
            EXPECT_EQ(GetCapture(), nullptr) << way.what;
            given = page.LabelShapes().cutFrame;
            kept = FramePlacement::Of(page.Settings());
            // The late release must find no drag to finish.
            ReleaseAt(page, {centre.x + 12, centre.y + 7});
            PressAt(page, centre);
            MoveTo(page, {centre.x + 5, centre.y});
            ReleaseAt(page, {centre.x + 5, centre.y});
            next = page.LabelShapes().cutFrame;
            return IDCANCEL;
        });
        EXPECT_EQ(given, start) << way.what;
        EXPECT_TRUE(kept == before) << way.what;
        // The next drag counts from the restored frame: 5 pixels, with none of the 12 from the
        // lost drag.
        EXPECT_EQ(next.left, start.left + 5) << way.what;
    }
}

TEST_F(DibKirinuki1Test, CancelPutsThePartBack) {
    background.m_fitMode = CDibKirinuki1::kFitWidth;
    const FramePlacement opened = FramePlacement::Of(background.m_adjust);
    EXPECT_EQ(Run([&](CDibKirinuki1& page, CDibSheet& sheet) {
                  ClickControl(page, IDC_KIRINUKI_CUT);
                  const CRect start = page.LabelShapes().cutFrame;
                  PreviewDrag(page, start.CenterPoint(), start.CenterPoint() + CPoint(15, 5));
                  // Leaving the page with a cut-out writes to the part, so Cancel has something to
                  // undo there beyond closing the sheet.
                  sheet.SetActivePage(0);
                  return IDCANCEL;
              }),
              IDCANCEL);
    EXPECT_EQ(background.m_fitMode, CDibKirinuki1::kFitWidth);
    EXPECT_EQ(FramePlacement::Of(background.m_adjust), opened);
    // The cut-out remembered on leaving is taken back as well and is again the default.
    EXPECT_EQ(background.m_cutOut, FramePlacement{});
}

// What a person sees: the faded picture with the label's frame and the inside at full
// strength on the left, the background cut to the CD label with its hole on the right; below,
// the right box again with the cell's soft edge, its outline drawn twice as wide.
TEST_F(DibKirinuki1Test, CutOutBoxes) {
    background.m_fitMode = CDibKirinuki1::kCutOut;
    background.m_adjust.frameWidth = 70;
    background.m_adjust.frameHeight = 70;
    background.m_adjust.frameOffsetX = 12;
    QImage boxes[3];
    // Two passes over the same part. Both end with Cancel, so the second starts from the same
    // placement as the first and differs in the soft edge alone.
    for (const int blur : {0, 6}) {
        background.edgeBlur = blur;
        Run([&](CDibKirinuki1& page, CDibSheet& sheet) {
            if (blur == 0) {
                SaveForReview(sheet.GetWidget()->grab().toImage(), "cut_out_page.png");
                boxes[0] = page.GetDlgItem(IDC_CUTOUT_PREVIEW)->GetWidget()->grab().toImage();
            }
            // The result box goes to place 1 without blur and to place 2 with it; place 0 holds
            // the left box from the first pass.
            boxes[blur == 0 ? 1 : 2] =
                page.GetDlgItem(IDC_KIRINUKI_RESULT)->GetWidget()->grab().toImage();
            return IDCANCEL;
        });
    }
    for (const QImage& box : boxes) {
        ASSERT_FALSE(box.isNull());
    }
    // The left box stands beside the two results, which are stacked, with gaps of 4 pixels. The
    // height is that of whichever column is taller.
    QImage shown(boxes[0].width() + boxes[1].width() + 4,
                 std::max(boxes[0].height(), boxes[1].height() + boxes[2].height() + 4),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the gaps must be filled for the comparison to be
    // repeatable.
    shown.fill(Qt::white);
    QPainter p(&shown);
    p.drawImage(0, 0, boxes[0]);
    p.drawImage(boxes[0].width() + 4, 0, boxes[1]);
    p.drawImage(boxes[0].width() + 4, boxes[1].height() + 4, boxes[2]);
    // Painting has to be finished before the image is saved and compared.
    p.end();
    SaveForReview(shown, "cut_out_boxes.png");
    EXPECT_TRUE(MatchesGolden(shown, "imageadjust/cut_out_boxes.png", 60));
}

} // namespace
