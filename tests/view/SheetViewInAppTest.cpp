// The sheet view in the running program: the frame's view switch shows it in the sheet tabs
// with the sample design, and a double click on a label takes the user to that label in the
// block editor. With VX_SCREENSHOT_DIR set the window is saved as SheetViewInApp.png.
#include "app/AppFixture.h"
#include "app/MainFrame.h"
#include "document/HostedSheetView.h"
#include "document/VexaroDoc.h"
#include "platform/gdi/CDC.h"
#include "resources/ShellIds.h"
#include "support/GoldenImage.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

// Starts the whole application with a sample design, switches the frame to the sheet view and
// double-clicks the middle of the last label, expecting the block editor to open on that label's
// page. Settle runs the event loop between the steps, in several rounds because handling one event
// can post further ones. Each check of what is shown therefore follows a Settle.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST_F(AppFixture, TheSheetViewShowsTheSampleAndADoubleClickOpensALabel) {
    ASSERT_TRUE(Start({CString(Prog("sample2010.mv1"))}));
    RunFirstMessage();
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    frame->GetWidget()->resize(1100, 800);
    frame->SendMessage(WM_COMMAND, ID_VIEW_SHEET, 0);
    Settle();
    ASSERT_TRUE(frame->IsSheetViewShown());
    auto* sheet = dynamic_cast<CVexaSheetView*>(frame->GetSheetView());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetCurrentPage(), nullptr);
    sheet->Invalidate(TRUE);
    Settle();
    EXPECT_FALSE(frame->GetLayoutView()->IsWindowVisible());
    EXPECT_TRUE(sheet->IsWindowVisible());
    SaveForReview(frame->GetWidget()->grab().toImage(), "SheetViewInApp.png");

    CVexaroDoc* doc = sheet->GetDocument();
    ASSERT_NE(doc, nullptr);
    // With more than one label, the last one cannot be confused with an editor that simply opens
    // on the first.
    const int last = doc->GetPageCount() - 1;
    DRect label;
    // A plain form skips GetLabelRect and leaves label unfilled, which is why the point below
    // falls back to the origin in that case.
    ASSERT_TRUE(doc->form.IsPlain() || doc->form.GetLabelRect(last, label));
    const DRect paper = doc->GetPaperRect();
    const DPoint at = doc->form.IsPlain() ? DPoint{0.0, 0.0}
                                          : DPoint{paper.left + (label.left + label.right) / 2,
                                                   paper.top + (label.top + label.bottom) / 2};
    // Mouse messages carry device coordinates, so the document point is converted through the
    // view's own device context.
    CDC* dc = sheet->GetViewWindow()->GetClientDC(true);
    POINT p{static_cast<LONG>(at.x), static_cast<LONG>(at.y)};
    dc->LPtoDP(&p, 1);
    sheet->GetViewWindow()->ReleaseClientDC(dc);
    // Looked up before the clicks, to compare with the block that the editor shows afterwards.
    CVxPartsList* page = doc->PageFromPoint(&at, nullptr);
    ASSERT_NE(page, nullptr);

    // A double click arrives as down, up, double-click, up, so the view gets the full sequence and
    // not just WM_LBUTTONDBLCLK.
    sheet->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    sheet->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    sheet->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    sheet->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    Settle();
    EXPECT_FALSE(frame->IsSheetViewShown());
    ASSERT_NE(frame->GetLayoutView(), nullptr);
    EXPECT_EQ(frame->GetLayoutView()->GetCurrentBlock(), page);
}

} // namespace
