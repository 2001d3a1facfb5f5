/*
 * Lets the user shift the print by scroll bars or by dragging in a preview. Both ways clamp the
 * new value to kMaxOffset, store it in offsetX and offsetY, then bring the bars, the texts and the
 * preview into line. The preview window passes its mouse and paint events to the page, and a drag
 * is measured from the point and offsets saved at the press. Painting draws the document with the
 * current shift and then the printable frame without it, so the labels move against a fixed frame.
 */
#include "print/OptionOffset.h"

#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowStyles.h"
#include "print/AppPrinters.h"
#include "print/PrintSheet.h"
#include "resources/EditingResources.h"
#include "resources/PrintDialogTemplates.h"

#include <algorithm>
#include <cmath>
#include <utility>

IMPLEMENT_DYNAMIC(COptionOffset, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionOffset, CPropertyPage)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_BN_CLICKED(IDC_OFFSET_RESET, OnResetClicked)
END_MESSAGE_MAP()

namespace {

// The strip at the right and bottom edges of the preview that does not start a drag.
constexpr int kDragMargin = 10;

// Takes a long long so that the callers' sums cannot overflow an int before they are limited: 250
// becomes 200 and -250 becomes -200.
int Clamped(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, -COptionOffset::kMaxOffset, COptionOffset::kMaxOffset));
}

} // namespace

COptionOffset::COptionOffset() : CPropertyPage(IDD_OPTION_OFFSET) {
    RegisterPrintDialogResources();
    RegisterEditingResources();
}

COptionOffset::~COptionOffset() = default;

// The sign only picks the word and the number is the magnitude: -15 horizontally gives "左方向に" and,
// on the next line, 1.5mm. Zero keeps the leading line break, so the number stays on the second
// line.
CString COptionOffset::OffsetText(int offset, bool horizontal) {
    const char* format = "\n%.1fmm   ";
    if (offset < 0) {
        format = horizontal ? "左方向に\n%.1fmm   " : "上方向に\n%.1fmm   ";
    } else if (offset > 0) {
        format = horizontal ? "右方向に\n%.1fmm   " : "下方向に\n%.1fmm   ";
    }
    CString text;
    text.Format(SJ(format).c_str(), std::abs(offset) / 10.0);
    return text;
}

// A line step is 0.1 mm and a page step 0.5 mm. Near the end the step is cut short: 198 with a
// page down gives 200, not 203.
int COptionOffset::ScrolledValue(UINT code, int thumb, int v) {
    switch (code) {
    case SB_LINEUP:
        return Clamped(static_cast<long long>(v) - 1);
    case SB_LINEDOWN:
        return Clamped(static_cast<long long>(v) + 1);
    case SB_PAGEUP:
        return Clamped(static_cast<long long>(v) - 5);
    case SB_PAGEDOWN:
        return Clamped(static_cast<long long>(v) + 5);
    case SB_THUMBPOSITION:
    // The thumb gives an absolute position, so the old value plays no part here.
    case SB_THUMBTRACK:
        return Clamped(thumb);
    case SB_TOP:
        // Home goes back to the centre, not to the far end.
        return 0;
    case SB_BOTTOM:
        return kMaxOffset;
    default:
        return v;
    }
}

// Starting at 10, a drag of 15 pixels to the left gives 10 - 30 = -20, that is 2 mm left.
int COptionOffset::DraggedOffset(int startOffset, int pixels) {
    return Clamped(static_cast<long long>(startOffset) + 2LL * pixels);
}

void COptionOffset::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OFFSET_VERTICAL, verticalBar);
    DDX_Control(pDX, IDC_OFFSET_HORIZONTAL, horizontalBar);
    DDX_Text(pDX, IDC_OFFSET_X_TEXT, offsetXText);
    DDX_Text(pDX, IDC_OFFSET_Y_TEXT, offsetYText);
}

BOOL COptionOffset::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_preview.Attach(this, this);
    for (CScrollBar* bar : {&horizontalBar, &verticalBar}) {
        // The range goes in before the positions, because Windows limits a position to the range
        // in force and a negative offset would be lost.
        bar->SetScrollRange(-kMaxOffset, kMaxOffset, FALSE);
    }
    horizontalBar.SetScrollPos(offsetX);
    verticalBar.SetScrollPos(offsetY);
    ShowTexts();
    // Without a preview window the rectangle stays empty, and ActiveArea then contains no point.
    previewRect.SetRectEmpty();
    if (m_preview.GetSafeHwnd()) {
        m_preview.GetClientRect(&previewRect);
    }
    return TRUE;
}

void COptionOffset::OnReset() {
    offsetX = offsetY = 0;
    // The offsets are cleared even before the page has a window; only the controls have to wait
    // for one.
    if (!GetSafeHwnd()) {
        return;
    }
    horizontalBar.SetScrollPos(0);
    verticalBar.SetScrollPos(0);
    ShowTexts();
    RepaintPreview();
}

void COptionOffset::OnResetClicked() {
    OnReset();
}

void COptionOffset::ShowTexts() {
    offsetXText = OffsetText(offsetX, true);
    offsetYText = OffsetText(offsetY, false);
    if (GetSafeHwnd()) {
        SetDlgItemText(IDC_OFFSET_X_TEXT, offsetXText);
        SetDlgItemText(IDC_OFFSET_Y_TEXT, offsetYText);
    }
}

void COptionOffset::RepaintPreview() {
    if (m_preview.GetSafeHwnd()) {
        // No erase is asked for, since PaintPreview fills the background itself.
        m_preview.InvalidateRect(&previewRect, FALSE);
    }
}

void COptionOffset::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    Scroll(nSBCode, nPos, pScrollBar, true);
}

void COptionOffset::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    Scroll(nSBCode, nPos, pScrollBar, false);
}

void COptionOffset::Scroll(UINT code, UINT pos, CScrollBar* bar, bool horizontal) {
    const int id = horizontal ? IDC_OFFSET_HORIZONTAL : IDC_OFFSET_VERTICAL;
    // Messages without a control, or from a bar of the other direction, must not change this
    // offset.
    if (!bar || bar->GetDlgCtrlID() != id) {
        return;
    }
    int& value = horizontal ? offsetX : offsetY;
    // The position arrives as the sign-extended 16 bits of the message.
    const int next = ScrolledValue(code, static_cast<int>(pos), value);
    // Codes that move nothing and steps against the end of the range stop here, without a repaint.
    if (next == value) {
        return;
    }
    value = next;
    (horizontal ? horizontalBar : verticalBar).SetScrollPos(value);
    ShowTexts();
    RepaintPreview();
}

CVexaroDoc* COptionOffset::Document() const {
    const auto* sheet = dynamic_cast<const CPrintSheet*>(GetSheet());
    return sheet ? sheet->document : nullptr;
}

// Limits where a drag may start, not where it may go. In a preview 200 wide, x = 189 starts one
// and x = 190 does not.
CRect COptionOffset::ActiveArea() const {
    CRect area = previewRect;
    area.right -= kDragMargin;
    area.bottom -= kDragMargin;
    return area;
}

BOOL COptionOffset::PreviewSetCursor(CPoint point) {
    if (!Holding() && !ActiveArea().PtInRect(point)) {
        return FALSE;
    }
    ::SetCursor(AfxLoadCursor(Holding() ? IDC_VX_HAND_DRAG : IDC_VX_HAND));
    return TRUE;
}

void COptionOffset::PreviewMouse(UINT message, CPoint point) {
    const bool inside = ActiveArea().PtInRect(point) != FALSE;
    switch (message) {
    case WM_LBUTTONDOWN:
        // A second press during a drag must not replace the saved starting point.
        if (inside && !Holding()) {
            m_mouse.Begin(m_preview);
            ::SetCursor(AfxLoadCursor(IDC_VX_HAND_DRAG));
            dragStart = point;
            // Each move is worked out from these values and not from the last move, so clamping
            // loses nothing: from 190, 20 pixels right stops at 200, and returning to the starting
            // point gives 190 again.
            dragStartOffsetX = offsetX;
            dragStartOffsetY = offsetY;
        } else if (inside) {
            ::SetCursor(AfxLoadCursor(IDC_VX_HAND));
        }
        break;
    case WM_MOUSEMOVE:
        if (Holding()) {
            ::SetCursor(AfxLoadCursor(IDC_VX_HAND_DRAG));
            ShowOffsets(DraggedOffset(dragStartOffsetX, point.x - dragStart.x),
                        DraggedOffset(dragStartOffsetY, point.y - dragStart.y));
        } else if (inside) {
            ::SetCursor(AfxLoadCursor(IDC_VX_HAND));
        }
        break;
    case WM_LBUTTONUP:
        if (m_mouse.End()) {
            ::SetCursor(AfxLoadCursor(IDC_VX_HAND));
        }
        break;
    default:
        break;
    }
}

void COptionOffset::PreviewLostMouse() {
    if (m_mouse.Taken()) {
        // The drag is undone as a whole, back to the offsets at the press.
        ShowOffsets(dragStartOffsetX, dragStartOffsetY);
    }
}

void COptionOffset::ShowOffsets(int x, int y) {
    // Moves beyond the limit keep giving the same clamped values and need no repaint.
    if (x == offsetX && y == offsetY) {
        return;
    }
    offsetX = x;
    offsetY = y;
    horizontalBar.SetScrollPos(offsetX);
    verticalBar.SetScrollPos(offsetY);
    ShowTexts();
    RepaintPreview();
}

void COptionOffset::PaintPreview(CDC* dc, const CRect&) {
    CRect box = previewRect;
    box.DeflateRect(1, 1);
    dc->IntersectClipRect(&box);
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    box.DeflateRect(4, 4);
    CVexaroDoc* doc = Document();
    if (!doc) {
        return;
    }
    const int saved = dc->SaveDC();
    const double shift[2] = {static_cast<double>(offsetX), static_cast<double>(offsetY)};
    doc->form.SetPreviewMapping(dc, box, shift, FALSE);
    // Every label shows where it will print, marked for printing or not.
    const int restricted = std::exchange(doc->selectedLabels, 0);
    struct Restore {
        CVexaroDoc* doc;
        int restricted;
        ~Restore() { doc->selectedLabels = restricted; }
    } restore{doc, restricted};
    // Ends the shifted mapping before the frame sets its own; the clipping set earlier stays in
    // force.
    doc->DrawOffsetPreview(dc);
    dc->RestoreDC(saved);
    DrawPrintableFrame(dc, doc, box);
}

void COptionOffset::DrawPrintableFrame(CDC* dc, CVexaroDoc* doc, const CRect& box) {
    AppPrinters* printers = GetAppPrinters();
    if (!printers || !printers->printerMetricsValid) {
        return;
    }
    const int saved = dc->SaveDC();
    doc->form.SetPreviewMapping(dc, box, nullptr, FALSE);
    const DRect paperD = doc->GetPaperRect();
    const CRect paper(TruncateToInt(paperD.left), TruncateToInt(paperD.top),
                      TruncateToInt(paperD.right), TruncateToInt(paperD.bottom));
    CRect frame(0, 0, printers->printableWidth, printers->printableHeight);
    // Coordinates count from the middle of the paper: with a paper 2100 wide and a printer offset
    // of 50, the left edge lies at 50 - 1050 = -1000.
    frame.OffsetRect(printers->printerOffsetX - paper.Width() / 2,
                     printers->printerOffsetY - paper.Height() / 2);
    // In this mode the paper, not the printer's printable size, sets the far edge: the bottom for
    // an upright document, the right side otherwise.
    if (printers->IsExtensionBannerMode()) {
        if (doc->upright) {
            frame.bottom = paper.bottom;
        } else {
            frame.right = paper.right;
        }
    }
    const DPoint formOffset = doc->GetFormPrintOffset();
    frame.left += TruncateToInt(formOffset.x);
    frame.top += TruncateToInt(formOffset.y);
    // Width 0 gives a one pixel line under whatever mapping is set, and GDI draws the dotted style
    // only with thin pens.
    CPen red(PS_DOT, 0, RGB(255, 0, 0));
    CPen* oldPen = dc->SelectObject(&red);
    dc->SetBkMode(TRANSPARENT);
    dc->MoveTo(frame.left, frame.top);
    dc->LineTo(frame.right, frame.top);
    dc->LineTo(frame.right, frame.bottom);
    dc->LineTo(frame.left, frame.bottom);
    dc->LineTo(frame.left, frame.top);
    dc->SelectObject(oldPen);
    dc->RestoreDC(saved);
}
