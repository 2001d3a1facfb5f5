/*
 * Paints a static picture of the finished label. Each paint narrows the preview frame step by
 * step, from box to square to inner area to label rectangle, and then draws the part there.
 * Without an edge blur the part goes straight to the screen context; with one it is rendered
 * offscreen through a label-shaped region, its mask is blurred and the result is composed back. No
 * drawing result is kept between paints.
 */
#include "imageadjust/BackGroundCheckPage.h"

#include "document/DocumentHost.h"
#include "engine/OffscreenRender.h"
#include "engine/Screen.h"
#include "imageadjust/BackGroundFillEditor.h"
#include "imageadjust/BackGroundSheet.h"
#include "platform/gdi/CDC.h"
#include "print/FitRect.h"
#include "resources/BackgroundPageTemplates.h"
#include "shapes/VxBackGround.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CBackGroundCheckPage, CPropertyPage)

namespace {

// The canvas colour of the block editor view, which surrounds the label.
COLORREF CanvasColour() {
    IDocumentHost* host = GetDocumentHost();
    return host != nullptr ? host->GetCanvasColour() : RGB(0x00, 0x4E, 0x98);
}

} // namespace

CBackGroundCheckPage::CBackGroundCheckPage(CBackGroundSheet& sheet)
    : CPropertyPage((RegisterBackgroundPageTemplates(), IDD_BACKGROUND_CHECK_PAGE)),
      m_sheet(sheet) {}

void CBackGroundCheckPage::BuildLabelRegion(CRgn& region, const RECT& rect, int shapeKind,
                                            int blurMode) {
    region.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    if (blurMode == 1 || shapeKind < 3 || shapeKind > 5) {
        return;
    }
    // For a rectangle of 300 by 200 the side is 66 and the centre (150, 100), so the hole runs
    // from 117 to 183 across and from 67 to 133 down. Adding the side to the near edge keeps an
    // odd side at its full size.
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top) / 3;
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    CRgn hole;
    CRgn outer;
    // If either region cannot be made, the label keeps the plain rectangle created above.
    if (!hole.CreateEllipticRgn(cx - side / 2, cy - side / 2, cx - side / 2 + side,
                                cy - side / 2 + side) ||
        !outer.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom)) {
        return;
    }
    // The hole lies inside the rectangle, so the XOR of the two is the rectangle with the hole cut
    // out.
    region.CombineRgn(&outer, &hole, RGN_XOR);
}

RECT CBackGroundCheckPage::SquareBox(const RECT& box) {
    RECT square = box;
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // The far edge is derived from the moved near edge, so an odd difference still gives an exact
    // square: 301 by 200 becomes 50 to 250 across.
    if (w > h) {
        square.left += (w - h) / 2;
        square.right = square.left + h;
    } else {
        square.top += (h - w) / 2;
        square.bottom = square.top + w;
    }
    return square;
}

RECT CBackGroundCheckPage::PreviewArea(const RECT& square) {
    const int dx = (square.right - square.left) / 10;
    const int dy = (square.bottom - square.top) / 10;
    CRect area(square.left + dx, square.top + dy, square.right - dx, square.bottom - dy);
    area.NormalizeRect();
    return area;
}

RECT CBackGroundCheckPage::LabelTarget(const RECT& area, DPoint cellSize) {
    const CRect box(area);
    // In hundredths, so that a small cell is enlarged to the area too.
    const CSize fitted =
        FitSizeInside(box.Width(), box.Height(), static_cast<int>(std::lround(cellSize.x * 100)),
                      static_cast<int>(std::lround(cellSize.y * 100)));
    return FitRectCentered(box, fitted);
}

void CBackGroundCheckPage::DrawLabel(CDC& dc, CVxBackGround& part, const RECT& target,
                                     int shapeKind) {
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&target);
    if (part.edgeBlur == 0) {
        // No blur: the outline alone clips, and the transparency is not applied.
        part.DrawPreviewInto(&dc, target, shapeKind);
        dc.RestoreDC(saved);
        return;
    }
    const COffscreenRender render(&dc, target);
    std::unique_ptr<CScreen> image;
    if (!render.IsEmpty()) {
        // The pass is ignored: the drawing has to be the same each time, so that only the ground
        // behind it differs.
        image = render.Render(
            [&](CDC* band, COffscreenRender::Pass) {
                // The band maps the target one to one; the region is made in its pixels.
                POINT corners[2] = {{target.left, target.top}, {target.right, target.bottom}};
                // Clip regions are taken in device units, while the target is in logical ones,
                // hence the conversion.
                band->LPtoDP(corners, 2);
                CRgn label;
                BuildLabelRegion(label,
                                 RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y},
                                 shapeKind, part.m_edgeShape);
                band->SelectClipRgn(&label);
                part.DrawPreviewInto(band, target, shapeKind);
                band->SelectClipRgn(nullptr);
            },
            part.transparency, false);
    }
    // With an empty target or no rendered image nothing is drawn, and the saved context is still
    // restored.
    if (image != nullptr) {
        image->BlurMaskEdge(kBlurPasses, part.edgeBlur, part.m_edgeShape);
        render.Compose(*image, true);
    }
    dc.RestoreDC(saved);
}

BOOL CBackGroundCheckPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_previewWnd.SubclassFrame(this, IDC_BG_PREVIEW, [this](CDC& dc) { Paint(dc); });
    return TRUE;
}

BOOL CBackGroundCheckPage::OnSetActive() {
    if (m_previewWnd.GetSafeHwnd() != nullptr) {
        m_previewWnd.Invalidate(FALSE);
    }
    return CPropertyPage::OnSetActive();
}

void CBackGroundCheckPage::Paint(CDC& dc) {
    CRect box = GetDlgItemRect(IDC_BG_PREVIEW);
    box.DeflateRect(1, 1);
    // The canvas is filled before the part is looked up, so a sheet without a part shows an empty
    // canvas.
    dc.FillSolidRect(&box, CanvasColour());
    CVxBackGround* part = m_sheet.backgroundPart;
    if (part == nullptr) {
        return;
    }
    // A frame of 202 by 152 deflates to 200 by 150, gives a square of 150 and, less a margin of 15
    // on each side, an area of 120.
    const RECT target = LabelTarget(PreviewArea(SquareBox(box)), BackgroundCellSize());
    DrawLabel(dc, *part, target, m_sheet.LabelShapeKind());
}
