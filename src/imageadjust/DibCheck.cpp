/*
 * Draws the picture with a temporary photo part made at each paint, so the preview goes through
 * the same drawing code as the part itself. DrawPreview gives the part duplicates of the sheet's
 * picture and mask together with the sheet's current settings. PictureRect places the picture in
 * pixels, UnitsPerInch gives the scale that turns those pixels into part units, and FrameBox
 * narrows the box when a frame shape is set. The part then draws through a mapping from units back
 * to pixels. Neither the part nor the copies outlive the paint, so each paint reads the sheet
 * afresh.
 */
#include "imageadjust/DibCheck.h"

#include "engine/DRect.h"
#include "engine/PartParams.h"
#include "engine/VxEventDefine.h"
#include "imageadjust/DibSheet.h"
#include "images/DibUtil.h"
#include "images/VexaPhotoParts.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "print/FitRect.h"
#include "resources/DibCheckPageTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_DYNAMIC(CDibCheck, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibCheck, CPropertyPage)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr int kImageMargin = 10;
constexpr int kDefaultUnits = 254;

// Each edge is rounded on its own, so a width can differ by one from the rounded product: 1 to 4
// at a factor of 0.5 becomes 1 to 2.
CRect Scaled(const CRect& r, double factor) {
    return {static_cast<int>(std::lround(r.left * factor)),
            static_cast<int>(std::lround(r.top * factor)),
            static_cast<int>(std::lround(r.right * factor)),
            static_cast<int>(std::lround(r.bottom * factor))};
}

// The part's box cut to the frame shape's share of it and moved by the shape's offsets,
// kept inside the uncut box.
DRect FrameBox(const DRect& box, const ImageAdjustSettings& s) {
    DRect uncut = box;
    uncut.NormalizeRect();
    const int width = static_cast<int>(uncut.right - uncut.left);
    const int height = static_cast<int>(uncut.bottom - uncut.top);
    DRect cut = uncut;
    // The share is taken off in equal halves: a width of 1000 at 80 percent loses 1000 * 20 / 200
    // = 100 on each side and keeps 800.
    cut.DeflateRect(MulDiv(width, 100 - s.frameWidth, 200),
                    MulDiv(height, 100 - s.frameHeight, 200));
    // Offsets are percentages of the uncut box. With the cut box at 100 to 900 of 1000, an offset
    // of 10 moves it to 200 to 1000.
    const int dx = MulDiv(width, s.frameOffsetX, 100);
    const int dy = MulDiv(height, s.frameOffsetY, 100);
    cut.left += dx;
    cut.right += dx;
    cut.top += dy;
    cut.bottom += dy;
    DRect result;
    // What sticks out is trimmed and not pushed back in: an offset of 20 gives 300 to 1100, which
    // ends up as 300 to 1000.
    result.IntersectRect(cut, uncut);
    return result;
}

} // namespace

CDibCheck::CDibCheck(CDibSheet& sheet) : CPropertyPage(IDD_DIB_CHECK), m_sheet(sheet) {
    RegisterDibCheckPageTemplate();
}

CDibCheck::~CDibCheck() = default;

BOOL CDibCheck::OnInitDialog() {
    const BOOL result = CPropertyPage::OnInitDialog();
    m_preview.Attach(*this, IDC_CHECK_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    return result;
}

int CDibCheck::UnitsPerInch() const {
    if (m_sheet.ownerEvent == nullptr) {
        return kDefaultUnits;
    }
    return static_cast<int>(m_sheet.ownerEvent->GetUnitsPerInch());
}

// With a shadow, the union of the picture and its moved copy is scaled to the area, and the
// picture's place is then worked out from its share of that union. A 200 x 100 picture with both
// offsets at 10 gives a union of 220 x 120; in an area of 440 x 400 at the origin that becomes 440
// x 240, and the picture lies at 0, 80 to 400, 280. Small pictures are enlarged on this path.
CRect CDibCheck::PictureRect(const CRect& area, int width, int height, const PhotoLayout& shadow) {
    if (shadow.shadowOn == 0) {
        return FitRectCentered(area, FitSizeInside(area.Width(), area.Height(), width, height));
    }
    // Both offsets are percentages of the longer side, so equal offsets move the shadow equally
    // far across and down whatever the picture's proportions.
    const int reach = std::max(width, height);
    const CRect image(0, 0, width, height);
    CRect moved = image;
    moved.OffsetRect(MulDiv(reach, shadow.shadowOffsetX, 100),
                     MulDiv(reach, shadow.shadowOffsetY, 100));
    const CRect both(std::min(image.left, moved.left), std::min(image.top, moved.top),
                     std::max(image.right, moved.right), std::max(image.bottom, moved.bottom));
    if (both.Width() <= 0 || both.Height() <= 0) {
        return {};
    }
    CRect scaled = Scaled(both, area.Width() / static_cast<double>(both.Width()));
    // The width is fitted first; only a union that is then too tall is scaled again by its height.
    // The second test keeps zero out of the divisor.
    if (scaled.Height() > area.Height() && scaled.Height() > 0) {
        scaled = Scaled(scaled, area.Height() / static_cast<double>(scaled.Height()));
    }
    // The union centred in the area, the picture in its place within it.
    const int left = area.left + (area.Width() - scaled.Width()) / 2;
    const int top = area.top + (area.Height() - scaled.Height()) / 2;
    // With a negative offset the shadow widens the union to the left or upwards, and this
    // difference moves the picture in by the same share.
    const int x = left + MulDiv(image.left - both.left, scaled.Width(), both.Width());
    const int y = top + MulDiv(image.top - both.top, scaled.Height(), both.Height());
    return {x, y, x + MulDiv(width, scaled.Width(), both.Width()),
            y + MulDiv(height, scaled.Height(), both.Height())};
}

void CDibCheck::DrawPreview(CDC& dc, const CRect& client) {
    CBrush black(kBlack);
    dc.FrameRect(&client, &black);
    CRect area = client;
    area.DeflateRect(1, 1);
    // The clip region and the mapping mode set below are undone by this saved state, so every way
    // out has to restore it.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&area);
    dc.FillSolidRect(&area, kWhite);
    const CDIB* picture = m_sheet.PreviewImage();
    if (picture == nullptr || picture->IsEmpty()) {
        dc.RestoreDC(saved);
        return;
    }
    auto part = std::make_unique<CVexaPhotoParts>();
    // The lock is a temporary that lasts until the end of this statement, which keeps the header
    // pointer valid while the block is duplicated.
    HGLOBAL copy = CDIB::DuplicateDib(DibLock(picture->GetHandle()).header());
    DibMaskBlock mask;
    CDIB::CopyMaskBlock(mask, picture->GetMask());
    // The part gets duplicates, so the sheet's picture stays untouched. When SetDib fails, both
    // blocks still belong to this method and are freed here; after success they are left to the
    // part.
    if (copy == nullptr || part->SetDib(copy, mask.hMask != nullptr ? &mask : nullptr) == 0) {
        GlobalFree(copy);
        GlobalFree(mask.hMask);
        dc.RestoreDC(saved);
        return;
    }
    part->SetParam(kParamImageAdjust, &m_sheet.workSettings, 0);
    part->transparency = m_sheet.partTransparency;
    part->edgeBlur = m_sheet.partBlur;
    part->m_photoLayout = m_sheet.shadow;

    CRect inner = area;
    inner.DeflateRect(kImageMargin, kImageMargin);
    const CRect pixels =
        PictureRect(inner, picture->GetWidth(), picture->GetHeight(), m_sheet.shadow);
    const int units = UnitsPerInch();
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    // Pixels become part units at the device's resolution: at 96 dots per inch and 254 units per
    // inch, pixel 96 becomes unit 254.
    DRect box{static_cast<double>(MulDiv(pixels.left, units, dpiX)),
              static_cast<double>(MulDiv(pixels.top, units, dpiY)),
              static_cast<double>(MulDiv(pixels.right, units, dpiX)),
              static_cast<double>(MulDiv(pixels.bottom, units, dpiY))};
    if (m_sheet.workSettings.frameShapeKind != 0) {
        box = FrameBox(box, m_sheet.workSettings);
    }
    const DPoint corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    part->SetPoints(corners, 2);
    part->UpdateDrawPoints();
    part->UpdateAdjustedImage();
    // The extents take effect only in a scalable mapping mode, so the mode comes first. They
    // reverse the conversion above: 254 units cover 96 pixels again.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(dpiX, dpiY);
    dc.SetWindowExt(units, units);
    dc.SetWindowOrg(0, 0);
    part->Draw(&dc, nullptr);
    part.reset();
    dc.RestoreDC(saved);
}
