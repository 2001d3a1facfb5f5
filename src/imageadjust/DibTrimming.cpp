/*
 * Lets the user move or resize a crop rectangle over the picture and keeps it in the sheet's
 * workSettings as percentages. ComputeRects turns the percentages into pixels for the page, and
 * TakePercents turns them back after each change of the rectangle. A drag starts from a saved
 * rectangle and saved values; releasing the left button keeps the result, while the right button
 * or a lost capture restores the start. During the drag only the tracker is redrawn, directly on
 * the preview, and the shading follows at the repaint when the drag ends.
 */
#include "imageadjust/DibTrimming.h"

#include "controls/PageFunctions.h"
#include "imageadjust/CutPreview.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/FrameTracker.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Cursors.h"
#include "resources/DibCutOutPageTemplates.h"
#include "resources/SheetViewResources.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxPolyParts.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDibTrimming, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibTrimming, CPropertyPage)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_BN_CLICKED(IDC_CUTOUT_RESET, OnReset)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kShade = RGB(192, 192, 192);

} // namespace

CDibTrimming::CDibTrimming(CDibSheet& sheet) : CPropertyPage(IDD_DIB_TRIMMING), m_sheet(sheet) {
    RegisterDibCutOutPageTemplates();
    RegisterSheetViewResources();
}

CDibTrimming::~CDibTrimming() = default;

// Offsets are measured from centre to centre. For an image from (0, 0) to (200, 100) with sizes of
// 50 and 50 and offsets of 10 and 0, the crop is 100 x 50 round (120, 50), which is (70, 25) to
// (170, 75).
CRect CDibTrimming::CropRectFromPercents(const CRect& image, const ImageAdjustSettings& s) {
    const int w = MulDiv(image.Width(), s.frameWidth, 100);
    const int h = MulDiv(image.Height(), s.frameHeight, 100);
    const CPoint c = image.CenterPoint();
    const int cx = c.x + MulDiv(image.Width(), s.frameOffsetX, 100);
    const int cy = c.y + MulDiv(image.Height(), s.frameOffsetY, 100);
    // Right and bottom are counted from left and top, so an odd size survives the halving: a width
    // of 51 runs from cx - 25 to cx + 26.
    return {cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};
}

void CDibTrimming::UpdatePercentsFromRect(const CRect& image, const CRect& crop,
                                          ImageAdjustSettings& s) {
    // A very small crop would come out as 0 percent, for example 1 pixel of 400, and would then
    // have no size when turned back into pixels; the least value is 1.
    s.frameWidth = std::max(1, MulDiv(100, crop.Width(), image.Width()));
    s.frameHeight = std::max(1, MulDiv(100, crop.Height(), image.Height()));
    const CPoint c = crop.CenterPoint();
    const CPoint i = image.CenterPoint();
    s.frameOffsetX = MulDiv(100, c.x - i.x, image.Width());
    s.frameOffsetY = MulDiv(100, c.y - i.y, image.Height());
}

CRect CDibTrimming::PreviewArea() const {
    CRect r = GetDlgItemRect(IDC_CUTOUT_PREVIEW);
    r.DeflateRect(1, 1);
    return r;
}

void CDibTrimming::ComputeRects() {
    const CRect area = PreviewArea();
    const CDIB* picture = m_sheet.PreviewImage();
    // Without a picture the whole preview area stands in for it, so the crop still has a rectangle
    // to be measured against.
    m_imageRect = picture != nullptr && !picture->IsEmpty() ? PictureRectIn(area, picture) : area;
    m_cropRect = CropRectFromPercents(m_imageRect, m_sheet.workSettings);
    m_cropStartRect = m_cropRect;
}

BOOL CDibTrimming::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_preview.Attach(*this, IDC_CUTOUT_PREVIEW, [this](CDC& dc, const CRect&) { DrawPreview(dc); });
    // Needs the dialog's controls, since the area is read from the preview control; hence after
    // the base call.
    ComputeRects();
    return TRUE;
}

// Full size and no offset make the crop cover exactly the picture's rectangle. The settings must
// change before ComputeRects, which derives the crop from them.
void CDibTrimming::OnReset() {
    ImageAdjustSettings& s = m_sheet.workSettings;
    s.frameWidth = 100;
    s.frameHeight = 100;
    s.frameOffsetX = 0;
    s.frameOffsetY = 0;
    s.frameAngle = 0.0;
    ComputeRects();
    m_preview.Invalidate(TRUE);
}

void CDibTrimming::TakePercents() {
    UpdatePercentsFromRect(m_imageRect, m_cropRect, m_sheet.workSettings);
}

void CDibTrimming::DrawTracker(const CRect& frame, bool withHandles) {
    if (m_preview.GetSafeHwnd() == nullptr) {
        return;
    }
    const CRect control = GetDlgItemRect(IDC_CUTOUT_PREVIEW);
    CClientDC dc(&m_preview);
    // Moves the origin so that page coordinates can be used on the preview's own DC: with the
    // control's left edge at 20, page x 50 lands on 30 in the control.
    dc.SetViewportOrg(-control.left, -control.top);
    DrawFrameTracker(dc, frame, PreviewArea(), withHandles);
}

void CDibTrimming::OnLButtonDown(UINT, CPoint point) {
    if (Dragging()) {
        return;
    }
    const int handle = HitTestFrameHandles(m_cropRect, point);
    if (handle >= 0) {
        SetCursor(LoadHandleCursor(handle + 1));
    } else if (m_cropRect.PtInRect(point)) {
        SetCursor(AfxLoadCursor(IDC_VX_LABEL_MOVE));
        // Only a move needs the press position; a resize works from the pointer's own position.
        m_dragStart = point;
    } else {
        return;
    }
    m_handle = handle;
    // Two records of the start are kept: the rectangle, from which each mouse move calculates, and
    // the settings' values, which pixels could not give back exactly.
    m_cropStartRect = m_cropRect;
    m_startValues = FramePlacement::Of(m_sheet.workSettings);
    m_mouse.Begin(*this);
    // Only the bare rectangle stays in sight while it is dragged.
    DrawTracker(m_cropRect, true);
    DrawTracker(m_cropRect, false);
}

void CDibTrimming::OnMouseMove(UINT, CPoint point) {
    if (!Dragging()) {
        const int handle = HitTestFrameHandles(m_cropRect, point);
        SetCursor(handle >= 0 ? LoadHandleCursor(handle + 1) : LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    CRect next;
    if (m_handle < 0) {
        next = m_cropStartRect;
        // The shift is taken from the start of the drag, not from the last position. After the
        // pointer has gone beyond the overlap limit and come back, the crop is again where it was
        // under the pointer.
        next.OffsetRect(point.x - m_dragStart.x, point.y - m_dragStart.y);
        next = KeepFrameOverlapping(next, m_imageRect, kMinOverlap);
    } else {
        const CRect area = PreviewArea();
        const CPoint p(std::clamp(point.x, area.left, area.right),
                       std::clamp(point.y, area.top, area.bottom));
        next = ResizeFrameKeepAspect(m_cropStartRect, m_handle, p);
    }
    if (next == m_cropRect) {
        return;
    }
    // The frame is drawn again at its old place and then at the new one. The pair relies on a
    // second drawing of the same frame taking the first off, so m_cropRect may change only after
    // both.
    DrawTracker(m_cropRect, false);
    DrawTracker(next, false);
    m_cropRect = next;
    TakePercents();
}

// m_cropRect must still be the frame on screen when this is called, because its bare outline is
// drawn over first. The closing repaint brings the shading to the new crop.
void CDibTrimming::ShowDropped(const CRect& frame) {
    DrawTracker(m_cropRect, false);
    m_cropRect = frame;
    DrawTracker(m_cropRect, true);
    TakePercents();
    m_preview.Invalidate(FALSE);
}

// ShowDropped writes percentages worked out from pixels, so the saved values must go in after it.
// On a picture shown 50 pixels wide, 33 percent is 16 or 17 pixels, which would read back as 32 or
// 34.
void CDibTrimming::GiveUpDrag() {
    ShowDropped(m_cropStartRect);
    m_startValues.Into(m_sheet.workSettings);
}

void CDibTrimming::OnLButtonUp(UINT, CPoint) {
    if (m_mouse.End()) {
        ShowDropped(m_cropRect);
    }
}

void CDibTrimming::OnRButtonDown(UINT, CPoint) {
    if (m_mouse.End()) {
        GiveUpDrag();
    }
}

void CDibTrimming::OnCaptureChanged(CWnd* pWnd) {
    if (m_mouse.Taken()) {
        GiveUpDrag();
    }
    CPropertyPage::OnCaptureChanged(pWnd);
}

void CDibTrimming::DrawPreview(CDC& dc) {
    const CRect control = GetDlgItemRect(IDC_CUTOUT_PREVIEW);
    const int saved = dc.SaveDC();
    dc.SetViewportOrg(-control.left, -control.top);
    const CRect area = PreviewArea();
    dc.IntersectClipRect(&area);
    dc.FillSolidRect(&area, kWhite);
    CDIB* picture = m_sheet.PreviewImage();
    const ImageAdjustSettings& s = m_sheet.workSettings;
    if (picture != nullptr && !picture->IsEmpty()) {
        // The angle is cut to a whole number for drawing, so 12.7 is drawn as 12.
        if (s.frameAngle != 0.0) {
            picture->Draw(&dc, m_imageRect, nullptr, 0, static_cast<int>(s.frameAngle), FALSE,
                          FALSE, FALSE, 0, FALSE, FALSE);
        } else {
            picture->DrawInRect(&dc, m_imageRect, FALSE, FALSE);
        }
    }
    // The shading follows the settings' whole percentages while the tracker below follows
    // m_cropRect in pixels, so the two can differ slightly by rounding.
    const CRect crop = CropRectFromPercents(m_imageRect, s);
    {
        const int shaded = dc.SaveDC();
        CBrush grey(kShade);
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        dc.SelectObject(&grey);
        dc.SelectObject(&black);
        // The figure's inside is taken out of the clip, so the rectangle shades only what the
        // figure leaves of the crop.
        bool path = false;
        // The Bezier outline is tried first and the polygon only when there is none; a null
        // pointer passes through dynamic_cast as null. With neither, the clip stays as it is.
        if (auto* curve = dynamic_cast<CVxBezierParts*>(m_sheet.outlineBezier)) {
            path = curve->MakePathInRect(&dc, crop.left, crop.top, crop.right, crop.bottom);
        } else if (auto* polygon = dynamic_cast<CVxPolyParts*>(m_sheet.outlinePolygon)) {
            path = polygon->MakePathInRect(&dc, crop.left, crop.top, crop.right, crop.bottom);
        }
        if (path) {
            dc.SelectClipPath(RGN_XOR);
        }
        dc.Rectangle(&crop);
        // Restores the clip for the tracker and takes the brush and pen out of the DC before they
        // are destroyed at the end of the block; GDI objects must not be deleted while selected.
        dc.RestoreDC(shaded);
    }
    DrawFrameTracker(dc, m_cropRect, area, true);
    dc.RestoreDC(saved);
}
