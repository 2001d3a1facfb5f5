/*
 * Lets the user choose the shape the picture is cut by, and size and move the cut through four
 * numbers or a tracker dragged over the preview. The sheet's workSettings hold the cut as
 * percentages of the picture; ComputeFrameRect turns them into a rectangle, and
 * UpdatePercentsFromRect turns a dragged rectangle back. m_frame is that rectangle in page pixels,
 * while m_fullBox and m_lastFrameRect are in the part's units. Changes that can alter the part's
 * rectangle end in SyncPositionSize, which reports it to the sheet only when it differs from the
 * last one.
 */
#include "imageadjust/DibFrame.h"

#include "controls/PageFunctions.h"
#include "imageadjust/CutPreview.h"
#include "imageadjust/DibFrameFreeline.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/FrameTracker.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTables.h"
#include "resources/DibFramePageTemplate.h"
#include "resources/FrameShapeIcons.h"
#include "resources/SheetViewResources.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDibFrame, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibFrame, CPropertyPage)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_BN_CLICKED(IDC_FRAME_RESET, OnReset)
ON_BN_CLICKED(IDC_FRAME_FREE_LINE, OnFreeLine)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kChosen = 0xFF0000;
constexpr int kIconInset = 7;
constexpr int kCellInset = 5;
constexpr int kCellSide = 36;
constexpr int kMinSize = 10;
constexpr int kMaxSize = 100;
constexpr int kMaxOffset = 50;
constexpr int kFreeLineButtonTop = 263;
// Same order as ValueOf, sizes first: the loops over the four rely on an index below 2 meaning a
// size.
constexpr int kValueIds[4] = {IDC_FRAME_WIDTH, IDC_FRAME_HEIGHT, IDC_FRAME_OFFSET_X,
                              IDC_FRAME_OFFSET_Y};

bool InSize(int value) {
    return value >= kMinSize && value <= kMaxSize;
}

bool InOffset(int value) {
    return value >= -kMaxOffset && value <= kMaxOffset;
}

// The offset of a span's centre from the picture's centre, in percent of the picture.
int CentreOffset(int low, int high, int imageLow, int imageHigh) {
    // A picture from 0 to 200 and a span from 80 to 200 have centres 100 and 140, which gives 20.
    // The picture's span must not be zero; the callers test that first.
    return MulDiv(100, (low + high) / 2 - (imageLow + imageHigh) / 2, imageHigh - imageLow);
}

int* ValueOf(ImageAdjustSettings& s, int index) {
    int* values[4] = {&s.frameWidth, &s.frameHeight, &s.frameOffsetX, &s.frameOffsetY};
    return values[index];
}

CRect CellSquare(int cell) {
    const int left = kCellInset + CDibFrame::kCellPitch * (cell % CDibFrame::kColumns);
    const int top = kCellInset + CDibFrame::kCellPitch * (cell / CDibFrame::kColumns);
    return {left, top, left + kCellSide, top + kCellSide};
}

bool TextInRange(const CString& text, bool size) {
    // An empty text is refused before atoi, which would read it as 0, a valid offset.
    if (text.IsEmpty()) {
        return false;
    }
    const int value = std::atoi(text);
    return size ? InSize(value) : InOffset(value);
}

} // namespace

CDibFrame::CDibFrame(CDibSheet& sheet) : CPropertyPage(IDD_DIB_FRAME), m_sheet(sheet) {
    RegisterDibFramePageTemplate();
}

CDibFrame::~CDibFrame() = default;

ImageAdjustSettings& CDibFrame::Settings() const {
    return m_sheet.workSettings;
}

// Takes half the missing percentage off each side, then shifts. In a picture 200 wide, width 60
// takes 40 from each side, leaving 40 to 160, and offset 10 moves that to 60 to 180. The result
// may reach past the picture; FrameRectInPart clips it.
CRect CDibFrame::ComputeFrameRect(const CRect& image, const ImageAdjustSettings& s) {
    const int w = image.Width();
    const int h = image.Height();
    CRect r = image;
    r.DeflateRect(MulDiv(w, 100 - s.frameWidth, 200), MulDiv(h, 100 - s.frameHeight, 200));
    r.OffsetRect(MulDiv(w, s.frameOffsetX, 100), MulDiv(h, s.frameOffsetY, 100));
    return r;
}

// Undoes the size cut to find the uncut box of a part that already has a shape. With width 60 and
// corners at 40 and 160, u is 120 / 60 * 40 * 0.5 = 40, which gives 0 and 200. Corners in reverse
// order give a negative u and still grow outward; the last step puts them in order.
std::array<double, 4> CDibFrame::FullBoxOf(const DPoint corners[2], const ImageAdjustSettings& s) {
    double left = corners[0].x;
    double top = corners[0].y;
    double right = corners[1].x;
    double bottom = corners[1].y;
    if (s.frameShapeKind != 0) {
        // A percentage of 0 (or less) cannot have made the cut: that side is taken as it is.
        if (s.frameWidth > 0) {
            const double u = (right - left) / s.frameWidth * (100 - s.frameWidth) * 0.5;
            left -= u;
            right += u;
        }
        if (s.frameHeight > 0) {
            const double v = (bottom - top) / s.frameHeight * (100 - s.frameHeight) * 0.5;
            top -= v;
            bottom += v;
        }
    }
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// Without a shape the part keeps its whole box, whatever the percentages say. Otherwise the box is
// taken in whole units, cut and clipped: 0 to 200 with width 80 and offset 50 gives 120 to 280,
// clipped to 120 to 200.
std::array<double, 4> CDibFrame::FrameRectInPart() const {
    const ImageAdjustSettings& s = Settings();
    if (s.frameShapeKind == 0) {
        return m_fullBox;
    }
    const CRect full(static_cast<int>(m_fullBox[0]), static_cast<int>(m_fullBox[1]),
                     static_cast<int>(m_fullBox[2]), static_cast<int>(m_fullBox[3]));
    CRect cut;
    cut.IntersectRect(ComputeFrameRect(full, s), full);
    return {double(cut.left), double(cut.top), double(cut.right), double(cut.bottom)};
}

// Takes a point in the grid's own coordinates. Points left of or above the cells are refused
// before the division, which would round small negatives to cell 0; places past the last shape
// also give -1.
int CDibFrame::CellAt(CPoint p) {
    const int x = p.x - kCellInset;
    const int y = p.y - kCellInset;
    if (x < 0 || y < 0 || x >= kColumns * kCellPitch || y >= kRows * kCellPitch) {
        return -1;
    }
    const int cell = x / kCellPitch + kColumns * (y / kCellPitch);
    return cell < kShapeCount ? cell : -1;
}

// Handles run clockwise from the top left: 0 is that corner, 1 the top edge, 4 the bottom right
// corner, 7 the left edge. The result is not normalised; a side pulled past its opposite gives a
// negative size, which DraggedFrame refuses.
CRect CDibFrame::ResizeByHandle(const CRect& start, int handle, int x, int y) {
    CRect r = start;
    const bool left = handle == 0 || handle == 6 || handle == 7;
    const bool right = handle == 2 || handle == 3 || handle == 4;
    const bool top = handle == 0 || handle == 1 || handle == 2;
    const bool bottom = handle == 4 || handle == 5 || handle == 6;
    if (left) {
        r.left = x;
    }
    if (right) {
        r.right = x;
    }
    if (top) {
        r.top = y;
    }
    if (bottom) {
        r.bottom = y;
    }
    return r;
}

CRect CDibFrame::GridRect() const {
    const CRect r = GetDlgItemRect(IDC_FRAME_GRID);
    return {r.left, r.top, r.left + kGridWidth, r.top + kGridHeight};
}

BOOL CDibFrame::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_icons.Create(32, 32, ILC_COLOR8, kShapeCount, 4);
    for (int i = 0; i < kFrameShapeIconCount; ++i) {
        CBitmap icon;
        AfxLoadBitmapResource(icon, FindBitmapResource(kFrameShapeIconFirst + i));
        m_icons.Add(&icon, CLR_NONE);
    }
    SetTexts();
    // partPoints has to be filled before the page opens. The box is worked out before
    // m_lastFrameRect, the starting value that keeps an unchanged page from resizing the part.
    if (partPoints.size() >= 2) {
        m_fullBox = FullBoxOf(partPoints.data(), Settings());
    }
    m_lastFrameRect = FrameRectInPart();
    m_grid.Attach(*this, IDC_FRAME_GRID, [this](CDC& dc, const CRect&) { PaintGrid(dc); });
    m_preview.Attach(*this, IDC_FRAME_PREVIEW, [this](CDC& dc, const CRect&) { PaintPreview(dc); });
    const CRect grid = GridRect();
    m_grid.MoveWindow(grid.left, grid.top, kGridWidth, kGridHeight);
    m_area = GetDlgItemRect(IDC_FRAME_PREVIEW);
    m_area.DeflateRect(1, 1);
    m_image = PictureRectIn(m_area, m_sheet.PreviewImage());
    m_frame = ComputeFrameRect(m_image, Settings());
    if (CWnd* button = GetDlgItem(IDC_FRAME_FREE_LINE)) {
        const CRect r = GetDlgItemRect(IDC_FRAME_FREE_LINE);
        button->MoveWindow(grid.left + kGridWidth - r.Width(), grid.top + kFreeLineButtonTop,
                           r.Width(), r.Height());
    }
    return TRUE;
}

void CDibFrame::SetValueText(int id, int value) {
    CString text;
    text.Format("%d", value);
    SetDlgItemText(id, text);
}

void CDibFrame::SetTexts() {
    for (int i = 0; i < 4; ++i) {
        SetValueText(kValueIds[i], *ValueOf(Settings(), i));
    }
}

BOOL CDibFrame::OnSetActive() {
    // Values typed before the page was last left are the frame's now: the tracker follows.
    m_frame = ComputeFrameRect(m_image, Settings());
    if (m_preview.GetSafeHwnd() != nullptr) {
        m_preview.Invalidate(FALSE);
    }
    return CPropertyPage::OnSetActive();
}

BOOL CDibFrame::OnKillActive() {
    // The four texts are read and checked before one is stored, so a refused exit leaves the
    // settings as they were.
    CString texts[4];
    for (int i = 0; i < 4; ++i) {
        GetDlgItemText(kValueIds[i], texts[i]);
    }
    ImageAdjustSettings& s = Settings();
    if (s.frameShapeKind != 0) {
        if (!TextInRange(texts[0], true) || !TextInRange(texts[1], true)) {
            AfxMessageBox(SJ("サイズは10～100の間で指定してください。"), MB_OK);
            return FALSE;
        }
        if (!TextInRange(texts[2], false) || !TextInRange(texts[3], false)) {
            AfxMessageBox(SJ("オフセットは -50～50 の間で指定してください。"), MB_OK);
            return FALSE;
        }
    }
    // Without a shape the values are not checked; one out of range is not taken, so a later
    // shape never starts from a size of nothing.
    for (int i = 0; i < 4; ++i) {
        if (TextInRange(texts[i], i < 2)) {
            *ValueOf(s, i) = std::atoi(texts[i]);
        }
    }
    // Typed values size the part as the same values dragged do.
    SyncPositionSize();
    return CPropertyPage::OnKillActive();
}

void CDibFrame::InvalidateCell(int cell) {
    if (m_grid.GetSafeHwnd() == nullptr) {
        return;
    }
    if (cell < 0) {
        m_grid.Invalidate(FALSE);
        return;
    }
    // The square is widened by 3 pixels to take in the outline drawn along its edge.
    CRect r = CellSquare(cell);
    r.InflateRect(3, 3);
    m_grid.InvalidateRect(&r, FALSE);
}

void CDibFrame::InvalidateAll() {
    m_grid.Invalidate(FALSE);
    m_preview.Invalidate(FALSE);
}

void CDibFrame::ClickGrid(CPoint point) {
    const CRect grid = GridRect();
    const int cell = CellAt(CPoint(point.x - grid.left, point.y - grid.top));
    ImageAdjustSettings& s = Settings();
    if (cell < 0 || cell == s.frameShapeKind) {
        return;
    }
    const int old = s.frameShapeKind;
    s.frameShapeKind = static_cast<WORD>(cell);
    m_preview.Invalidate(FALSE);
    // The old cell is the chosen shape's, which may not be one the grid shows (a free line).
    InvalidateCell(old >= kShapeCount ? -1 : old);
    InvalidateCell(cell);
    // FrameRectInPart only asks whether there is a shape, so changing one shape for another leaves
    // the part's rectangle as it was.
    if (old == 0 || cell == 0) {
        SyncPositionSize();
    }
}

// Percentages are whole numbers: in a picture 300 wide one percent is 3 pixels, so a small drag
// may change no value. Only changed values are stored and rewritten in their edits.
void CDibFrame::UpdatePercentsFromRect() {
    const int iw = m_image.Width();
    const int ih = m_image.Height();
    if (iw <= 0 || ih <= 0) {
        return;
    }
    const int values[4] = {MulDiv(100, m_frame.Width(), iw), MulDiv(100, m_frame.Height(), ih),
                           CentreOffset(m_frame.left, m_frame.right, m_image.left, m_image.right),
                           CentreOffset(m_frame.top, m_frame.bottom, m_image.top, m_image.bottom)};
    for (int i = 0; i < 4; ++i) {
        int* value = ValueOf(Settings(), i);
        if (*value != values[i]) {
            *value = values[i];
            SetValueText(kValueIds[i], values[i]);
        }
    }
}

// Call it after the settings have changed, since it works the rectangle out from them. Remembering
// the last one reported keeps repeated calls from updating the part again.
void CDibFrame::SyncPositionSize() {
    const std::array<double, 4> now = FrameRectInPart();
    if (now != m_lastFrameRect) {
        m_sheet.UpdatePositionSize(now.data());
        m_lastFrameRect = now;
    }
}

// Drawing the same frame with the same handles flag a second time takes it off the screen, so
// calls are paired: erase with the old m_frame, change it, then draw. The viewport shift lets page
// coordinates be used on the preview's own DC.
void CDibFrame::ToggleTracker(bool handles) {
    if (m_preview.GetSafeHwnd() == nullptr) {
        return;
    }
    CClientDC dc(&m_preview);
    dc.SetViewportOrg(-(m_area.left - 1), -(m_area.top - 1));
    DrawFrameTracker(dc, m_frame, m_area, handles);
}

void CDibFrame::PaintGrid(CDC& dc) {
    const CRect all(0, 0, kGridWidth, kGridHeight);
    dc.FillSolidRect(&all, kWhite);
    CBrush black(kBlack);
    dc.FrameRect(&all, &black);
    const int shown = std::min(m_icons.GetImageCount(), kShapeCount);
    CPen thin(PS_SOLID, 1, kBlack);
    CPen chosen(PS_SOLID, 2, kChosen);
    const int saved = dc.SaveDC();
    // With no brush the rectangles leave the icons beneath them visible.
    dc.SelectStockObject(NULL_BRUSH);
    for (int cell = 0; cell < shown; ++cell) {
        const int column = cell % kColumns;
        const int row = cell / kColumns;
        m_icons.Draw(&dc, cell,
                     CPoint(kIconInset + kCellPitch * column, kIconInset + kCellPitch * row),
                     ILD_NORMAL);
        CRect square = CellSquare(cell);
        if (cell == Settings().frameShapeKind) {
            dc.SelectObject(&chosen);
            square.DeflateRect(1, 1);
        } else {
            dc.SelectObject(&thin);
        }
        dc.Rectangle(&square);
    }
    // Takes the local pens out of the DC before they are destroyed.
    dc.RestoreDC(saved);
}

void CDibFrame::PaintPreview(CDC& dc) {
    // The area's own coordinates start one pixel outside the preview area.
    dc.SetViewportOrg(-(m_area.left - 1), -(m_area.top - 1));
    dc.FillSolidRect(&m_area, kWhite);
    CDIB* picture = m_sheet.PreviewImage();
    if (picture == nullptr || m_image.IsRectEmpty()) {
        return;
    }
    DrawCutPreview(dc, *picture, m_image, Settings());
    if (Settings().frameShapeKind != 0) {
        // A paint covers the feedback: during a drag it shows the bare rectangle the next
        // move erases.
        DrawFrameTracker(dc, m_frame, m_area, !Dragging());
    }
}

void CDibFrame::OnLButtonDown(UINT, CPoint point) {
    if (GridRect().PtInRect(point)) {
        ClickGrid(point);
        return;
    }
    if (Dragging() || Settings().frameShapeKind == 0) {
        return;
    }
    // Handles are tested first, since a point on one may also lie inside the frame. A handle of -1
    // from here on means that the whole frame is moved.
    const int handle = HitTestFrameHandles(m_frame, point);
    if (handle >= 0) {
        SetCursor(LoadHandleCursor(handle + 1));
    } else if (m_frame.PtInRect(point)) {
        SetCursor(AfxLoadCursor(IDC_VX_LABEL_MOVE));
        m_dragStart = point;
    } else {
        return;
    }
    m_mouse.Begin(*this);
    m_dragHandle = handle;
    // DraggedFrame works from this starting frame, and GiveUpDrag returns to it and to the saved
    // percentages.
    m_startFrame = m_frame;
    m_startValues = FramePlacement::Of(Settings());
    // Only the bare rectangle stays while the drag runs.
    ToggleTracker(true);
    ToggleTracker(false);
}

// The two axes are judged apart: one that would break a limit keeps its last accepted position
// while the other goes on following the mouse. In a picture 200 wide, a centre 90 from the middle
// is 45 percent and is taken; one 110 away is 55 and is not.
CRect CDibFrame::DraggedFrame(CPoint p) const {
    CRect wanted;
    if (m_dragHandle < 0) {
        wanted = m_startFrame;
        wanted.OffsetRect(p.x - m_dragStart.x, p.y - m_dragStart.y);
    } else {
        wanted = ResizeByHandle(m_startFrame, m_dragHandle, p.x, p.y);
    }
    const int iw = m_image.Width();
    const int ih = m_image.Height();
    // A move keeps the size, so only its offset is checked; a resize can also shift the centre and
    // must pass both tests.
    const bool sizeLimited = m_dragHandle >= 0;
    const bool takeX =
        iw > 0 && InOffset(CentreOffset(wanted.left, wanted.right, m_image.left, m_image.right)) &&
        (!sizeLimited || InSize(MulDiv(100, wanted.Width(), iw)));
    const bool takeY =
        ih > 0 && InOffset(CentreOffset(wanted.top, wanted.bottom, m_image.top, m_image.bottom)) &&
        (!sizeLimited || InSize(MulDiv(100, wanted.Height(), ih)));
    CRect r = m_frame;
    if (takeX) {
        r.left = wanted.left;
        r.right = wanted.right;
    }
    if (takeY) {
        r.top = wanted.top;
        r.bottom = wanted.bottom;
    }
    return r;
}

void CDibFrame::OnMouseMove(UINT, CPoint point) {
    if (!Dragging()) {
        const int handle = Settings().frameShapeKind != 0 && !GridRect().PtInRect(point)
                               ? HitTestFrameHandles(m_frame, point)
                               : -1;
        SetCursor(handle >= 0 ? LoadHandleCursor(handle + 1) : LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    const CRect next = DraggedFrame(point);
    if (next == m_frame) {
        return;
    }
    ToggleTracker(false);
    m_frame = next;
    ToggleTracker(false);
    UpdatePercentsFromRect();
}

void CDibFrame::OnLButtonUp(UINT, CPoint) {
    if (!m_mouse.End()) {
        return;
    }
    // The bare rectangle gives way to the one with handles. The part is resized only here, not
    // while the drag runs.
    ToggleTracker(false);
    ToggleTracker(true);
    UpdatePercentsFromRect();
    m_preview.Invalidate(FALSE);
    SyncPositionSize();
}

// The bare rectangle is erased where it stands before the frame goes back. The percentages come
// from the saved copy, not from the rectangle, which avoids rounding. The part needs no update,
// because a drag reports nothing to the sheet until it ends.
void CDibFrame::GiveUpDrag() {
    ToggleTracker(false);
    m_frame = m_startFrame;
    ToggleTracker(true);
    m_startValues.Into(Settings());
    SetTexts();
    m_preview.Invalidate(FALSE);
}

void CDibFrame::OnRButtonDown(UINT, CPoint) {
    if (m_mouse.End()) {
        GiveUpDrag();
    }
}

void CDibFrame::OnCaptureChanged(CWnd* pWnd) {
    // Letting the mouse go normally also changes the capture, so only a change that Taken reports
    // gives up the drag.
    if (m_mouse.Taken()) {
        GiveUpDrag();
    }
    CPropertyPage::OnCaptureChanged(pWnd);
}

// The shape is kept; 100 percent with no offset makes the frame equal to the whole drawn picture.
void CDibFrame::OnReset() {
    ImageAdjustSettings& s = Settings();
    s.frameWidth = 100;
    s.frameHeight = 100;
    s.frameOffsetX = 0;
    s.frameOffsetY = 0;
    SetTexts();
    m_frame = ComputeFrameRect(m_image, s);
    m_preview.Invalidate(FALSE);
    SyncPositionSize();
}

void CDibFrame::OnFreeLine() {
    ImageAdjustSettings& s = Settings();
    const WORD old = s.frameShapeKind;
    // While the dialog is open the settings hold either a free line or no shape at all; cancelling
    // puts the old shape back.
    if (old != CDibFrameFreeline::kShapeKind) {
        s.frameShapeKind = 0;
    }
    CDibFrameFreeline dialog(m_sheet.PreviewImage(), &s, this);
    if (dialog.DoModal() != IDOK) {
        s.frameShapeKind = old;
        return;
    }
    const CRect& box = dialog.pictureRect;
    s.frameShapeKind = CDibFrameFreeline::kShapeKind;
    s.freeLineKind = 0;
    s.freeLineBoxWidth = box.Width();
    s.freeLineBoxHeight = box.Height();
    // Clears points left by a longer earlier line; points beyond kFreeLineMaxPoints are dropped
    // below.
    std::fill(std::begin(s.freeLinePoints), std::end(s.freeLinePoints), DWORD{0});
    const int count = std::min(static_cast<int>(dialog.linePoints.size()), kFreeLineMaxPoints);
    s.freeLinePointCount = count;
    for (int i = 0; i < count; ++i) {
        const POINT p = dialog.linePoints[static_cast<size_t>(i)];
        // Points are stored relative to the box's top left corner, x in the low word and y in the
        // high one: point (30, 50) with the box at (10, 20) becomes (20, 30), stored as
        // 0x001E0014.
        s.freeLinePoints[i] =
            MAKELONG(static_cast<WORD>(p.x - box.left), static_cast<WORD>(p.y - box.top));
    }
    InvalidateAll();
    if (old == 0) {
        SyncPositionSize();
    }
}
