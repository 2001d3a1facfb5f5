// The offset page of the print sheet: its texts, the scroll bars, dragging in the preview (given
// up when the mouse is taken), the reset, the preview with and without the printer's printable
// frame, and the offsets the document keeps after the sheet.
#include "print/OptionOffset.h"

#include "DialogTestSupport.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WndWidget.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "resources/PrintDialogTemplates.h"
#include "support/MouseTaken.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

namespace {

// Offsets are tenths of a millimetre: -15 is 1.5mm. The sign shows only in the direction word, and
// 0 has no word but keeps the line break, so the figure stays on the second line.
TEST(OptionOffsetText, DirectionWordAndMillimetres) {
    struct Case {
        int offset;
        bool horizontal;
        const char* text;
    };
    const Case cases[] = {
        {-15, true, "左方向に\n1.5mm   "},  {0, true, "\n0.0mm   "},
        {200, true, "右方向に\n20.0mm   "}, {-200, false, "上方向に\n20.0mm   "},
        {7, false, "下方向に\n0.7mm   "},   {0, false, "\n0.0mm   "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COptionOffset::OffsetText(c.offset, c.horizontal), SJ(c.text)) << c.text;
    }
}

// A line moves 1, a page 5, and the result is held within -200 to 200: 198 plus a page gives 200.
// SB_TOP goes to the centre, not to the lower limit, and SB_ENDSCROLL leaves the value alone
// whatever the thumb says.
TEST(OptionOffsetScroll, EveryCodeMovesAndStaysInRange) {
    struct Case {
        UINT code;
        int thumb;
        int from;
        int to;
    };
    const Case cases[] = {
        {SB_LINEUP, 0, 10, 9},      {SB_LINEDOWN, 0, 10, 11},      {SB_PAGEUP, 0, 10, 5},
        {SB_PAGEDOWN, 0, 10, 15},   {SB_THUMBTRACK, -37, 10, -37}, {SB_THUMBPOSITION, 250, 10, 200},
        {SB_TOP, 0, 10, 0},         {SB_BOTTOM, 0, -10, 200},      {SB_ENDSCROLL, 99, 10, 10},
        {SB_PAGEDOWN, 0, 198, 200}, {SB_PAGEUP, 0, -198, -200},    {SB_LINEUP, 0, -200, -200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COptionOffset::ScrolledValue(c.code, c.thumb, c.from), c.to)
            << "code " << c.code << " from " << c.from;
    }
}

// Puts a document, a printer set and a two-page sheet together without running the sheet modally.
// Starting offsets are set on the page before Open; after that the controls are driven by
// messages.
class OptionOffsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.data.document = &m_doc;
        m_doc.form.groupName = SJ("定型");
        m_doc.form.kind = kFormKindPlain;
        m_doc.form.width = 2100;
        m_doc.form.height = 2970;
        m_doc.upright = 1;
        SetAppPrinters(&m_printers);
        m_sheet.document = &m_doc;
        m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        // The options page goes first, which makes the offset page number 1, the one Open
        // activates.
        m_sheet.AddPage(&m_options);
        m_sheet.AddPage(&m_page);
    }
    void TearDown() override {
        // The window goes while the pages still exist, then the pointer given to SetAppPrinters is
        // cleared before m_printers dies, and last the objects waiting for deferred deletion are
        // deleted.
        if (m_sheet.GetSafeHwnd()) {
            m_sheet.DestroyWindow();
        }
        SetAppPrinters(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Open() {
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.SetActivePage(1);
    }
    CWnd* Preview() { return m_page.GetDlgItem(1075); }
    void Mouse(UINT message, int x, int y) { Preview()->SendMessage(message, 0, MAKELPARAM(x, y)); }
    // The bar travels in lParam as a CWnd pointer, which lets the page tell whether the message
    // fits the bar it names.
    void Scroll(UINT message, UINT code, CWnd* bar) {
        m_page.SendMessage(message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar));
    }
    CString Text(int id) {
        CString text;
        m_page.GetDlgItemText(id, text);
        return text;
    }
    // The preview as painted now.
    QImage Painted() {
        auto* widget = dynamic_cast<WndWidget*>(Preview()->GetWidget());
        if (!widget) {
            return {};
        }
        Preview()->Invalidate(FALSE);
        widget->PaintInvalid();
        // Copied, so that a picture taken earlier stays as it was when the preview is painted
        // again; the preview test compares two.
        return widget->Surface().Buffer().copy();
    }

    // Members are destroyed from the bottom up: the sheet before its pages, and the document
    // before the host that points to it.
    HeadlessDocumentHost m_host;
    CVexaroDoc m_doc;
    AppPrinters m_printers;
    COptionPrint m_options;
    COptionOffset m_page;
    CPrintSheet m_sheet{IDS_PRINT_CAPTION};
};

TEST_F(OptionOffsetTest, TheBarsSetTheOffsetsAndHomeCentres) {
    m_page.offsetX = -15;
    m_page.offsetY = 30;
    Open();
    EXPECT_EQ(m_page.horizontalBar.GetScrollPos(), -15);
    EXPECT_EQ(m_page.verticalBar.GetScrollPos(), 30);
    EXPECT_EQ(Text(IDC_OFFSET_X_TEXT), SJ("左方向に\n1.5mm   "));
    EXPECT_EQ(Text(IDC_OFFSET_Y_TEXT), SJ("下方向に\n3.0mm   "));

    Scroll(WM_HSCROLL, SB_BOTTOM, &m_page.horizontalBar);
    EXPECT_EQ(m_page.offsetX, 200);
    EXPECT_EQ(m_page.horizontalBar.GetScrollPos(), 200);
    EXPECT_EQ(Text(IDC_OFFSET_X_TEXT), SJ("右方向に\n20.0mm   "));
    Scroll(WM_HSCROLL, SB_TOP, &m_page.horizontalBar);
    EXPECT_EQ(m_page.offsetX, 0);
    EXPECT_EQ(Text(IDC_OFFSET_X_TEXT), SJ("\n0.0mm   "));
    Scroll(WM_VSCROLL, SB_PAGEUP, &m_page.verticalBar);
    EXPECT_EQ(m_page.offsetY, 25);
    // A message that names the other bar moves nothing.
    Scroll(WM_HSCROLL, SB_BOTTOM, &m_page.verticalBar);
    Scroll(WM_VSCROLL, SB_BOTTOM, nullptr);
    EXPECT_EQ(m_page.offsetX, 0);
    EXPECT_EQ(m_page.offsetY, 25);
}

TEST_F(OptionOffsetTest, DraggingMovesTwoStepsAPixelUpToTheLimit) {
    Open();
    const CRect area = m_page.previewRect;
    ASSERT_GT(area.Width(), 40);
    // The strip at the right and bottom edges starts no drag.
    Mouse(WM_LBUTTONDOWN, area.right - 5, area.top + 20);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    Mouse(WM_LBUTTONDOWN, 20, 20);
    EXPECT_EQ(CWnd::GetCapture(), Preview());
    // Three pixels left and five down from the press at 20, 20 give -6 and 10.
    Mouse(WM_MOUSEMOVE, 17, 25);
    EXPECT_EQ(m_page.offsetX, -6);
    EXPECT_EQ(m_page.offsetY, 10);
    EXPECT_EQ(m_page.verticalBar.GetScrollPos(), 10);
    // 150 pixels would be 300 and is cut to 200. The vertical offset is back at 0, because the
    // distance is taken from the press and not from the last move.
    Mouse(WM_MOUSEMOVE, 170, 20);
    EXPECT_EQ(m_page.offsetX, 200);
    EXPECT_EQ(m_page.offsetY, 0);
    EXPECT_EQ(Text(IDC_OFFSET_X_TEXT), SJ("右方向に\n20.0mm   "));
    Mouse(WM_LBUTTONUP, 170, 20);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Without the mouse held, moving changes nothing.
    Mouse(WM_MOUSEMOVE, 20, 20);
    EXPECT_EQ(m_page.offsetX, 200);
}

TEST_F(OptionOffsetTest, ADragTheMouseIsTakenFromPutsTheOffsetsBack) {
    m_page.offsetX = -15;
    m_page.offsetY = 30;
    Open();
    m_sheet.ShowWindow(SW_SHOW);
    CWnd& preview = *Preview();
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        PressAt(preview, {20, 20});
        MoveTo(preview, {40, 30});
        // 20 pixels right add 40 to the starting -15.
        ASSERT_EQ(m_page.offsetX, 25) << way.what;
        way.take(preview);
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << way.what;
        EXPECT_EQ(m_page.offsetX, -15) << way.what;
        EXPECT_EQ(m_page.offsetY, 30) << way.what;
        EXPECT_EQ(m_page.horizontalBar.GetScrollPos(), -15) << way.what;
        EXPECT_EQ(Text(IDC_OFFSET_X_TEXT), SJ("左方向に\n1.5mm   ")) << way.what;
        // With the drag given up, neither a move nor the release may bring it back to life.
        HoverAt(preview, {60, 40});
        ReleaseAt(preview, {60, 40});
        EXPECT_EQ(m_page.offsetX, -15) << way.what;

        // The next drag moves, and one more brings the offsets back for the next way.
        PressAt(preview, {20, 20});
        MoveTo(preview, {21, 20});
        ReleaseAt(preview, {21, 20});
        EXPECT_EQ(m_page.offsetX, -13) << way.what;
        PressAt(preview, {21, 20});
        MoveTo(preview, {20, 20});
        ReleaseAt(preview, {20, 20});
    }
    // The sheet closed in the middle of a drag.
    PressAt(preview, {20, 20});
    MoveTo(preview, {40, 30});
    // The page object outlives its window, so the restored offsets can still be read.
    m_sheet.DestroyWindow();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(m_page.offsetX, -15);
    EXPECT_EQ(m_page.offsetY, 30);
}

TEST_F(OptionOffsetTest, ResetCentresBothBarsAndTexts) {
    m_page.offsetX = 120;
    m_page.offsetY = -80;
    Open();
    // The message a click on the button would send to the page.
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OFFSET_RESET, BN_CLICKED), 0);
    EXPECT_EQ(m_page.offsetX, 0);
    EXPECT_EQ(m_page.offsetY, 0);
    EXPECT_EQ(m_page.horizontalBar.GetScrollPos(), 0);
    EXPECT_EQ(m_page.verticalBar.GetScrollPos(), 0);
    EXPECT_EQ(Text(IDC_OFFSET_X_TEXT), SJ("\n0.0mm   "));
    EXPECT_EQ(Text(IDC_OFFSET_Y_TEXT), SJ("\n0.0mm   "));
}

// Gives the first column whose grey value is under 64, or -1 if the row has none; row must lie
// inside the image.
int LeftmostDark(const QImage& image, int row) {
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, row)) < 64) {
            return x;
        }
    }
    return -1;
}

// Counts pure red only: the mask drops alpha, and blended edge pixels do not match.
int RedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
        }
    }
    return n;
}

TEST_F(OptionOffsetTest, ThePreviewMovesThePaperAndShowsAMeasuredPrinter) {
    Open();
    const QImage centred = Painted();
    ASSERT_FALSE(centred.isNull());
    const int row = centred.height() / 2;
    const int edge = LeftmostDark(centred, row);
    ASSERT_GT(edge, 0);
    EXPECT_EQ(RedPixels(centred), 0);

    Scroll(WM_HSCROLL, SB_BOTTOM, &m_page.horizontalBar);
    const QImage moved = Painted();
    // 20 mm of the 210 mm paper, which fills the height of the box or its width.
    const double perTenth =
        std::min((centred.width() - 10.0) / 2100.0, (centred.height() - 10.0) / 2970.0);
    // Ten pixels are left for margins, and the tighter side sets the scale. A box of 220 by 307
    // would give 0.1 pixel per tenth, so the full 200 shift the edge by 20 pixels; 1.5 allows for
    // rounding.
    EXPECT_NEAR(LeftmostDark(moved, row) - edge, 200 * perTenth, 1.5);

    m_printers.printerMetricsValid = TRUE;
    // With 50 at each side this fills the form: 50 + 2000 + 50 is 2100 and 50 + 2870 + 50 is 2970.
    m_printers.printableWidth = 2000;
    m_printers.printableHeight = 2870;
    m_printers.printerOffsetX = 50;
    m_printers.printerOffsetY = 50;
    EXPECT_GT(RedPixels(Painted()), 20);
    SaveScreenshot(m_sheet, "print-offset-page.png");
}

TEST_F(OptionOffsetTest, TheDocumentKeepsTheOffsetsOnlyWhenTheSheetIsConfirmed) {
    CPrintSheet sheet(IDS_PRINT_CAPTION);
    COptionPrint options;
    options.document = &m_doc;
    sheet.AddPage(&options);
    m_doc.printOffsetX = -15;
    m_doc.printOffsetY = 40;
    // Installs an answerer that plays the user: it pages the horizontal bar down once, from -15 to
    // -10, and closes the sheet with the given end code. The answerer it replaces is returned.
    const auto moveAndEnd = [&](UINT end) {
        return CPropertySheet::SetAnswerer([end](CPropertySheet& s) -> INT_PTR {
            // Page 1 is added by RunPrintOptionSheet after the options page and starts with the
            // document's offsets.
            auto* page = dynamic_cast<COptionOffset*>(s.GetPage(1));
            EXPECT_NE(page, nullptr);
            if (!page) {
                return IDCANCEL;
            }
            EXPECT_EQ(page->offsetX, -15);
            EXPECT_EQ(page->offsetY, 40);
            page->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
                              reinterpret_cast<LPARAM>(&page->horizontalBar));
            return static_cast<INT_PTR>(end);
        });
    };
    // Only this first result is the answerer from before the test; the second call would hand back
    // the one installed here.
    auto old = moveAndEnd(IDCANCEL);
    EXPECT_FALSE(m_doc.RunPrintOptionSheet(&sheet));
    EXPECT_EQ(m_doc.printOffsetX, -15);
    moveAndEnd(IDCONFIRM_PRINT);
    // The result is FALSE here as well; the confirmation shows in the changed document offset
    // alone.
    EXPECT_FALSE(m_doc.RunPrintOptionSheet(&sheet));
    EXPECT_EQ(m_doc.printOffsetX, -10);
    EXPECT_EQ(m_doc.printOffsetY, 40);
    // The page was the run's own: the sheet holds only the options page again.
    EXPECT_EQ(sheet.GetPageCount(), 1);
    CPropertySheet::SetAnswerer(old);
}

} // namespace
