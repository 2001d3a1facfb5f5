/*
 * Paints the white face with its blue frame, then lays the pattern's mask over the inside.
 * DrawItem works out the rectangle and skips DrawPattern when there is no pattern or no room.
 * DrawPattern makes the mask afresh at each paint, so a changed pattern shows at the next repaint.
 */
#include "controls/BokashiButton.h"

#include "images/DIBEX2.h"
#include "images/DibUtil.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/OwnerDraw.h"

#include <algorithm>

namespace {

// The mask is made at this size and stretched to the button.
constexpr int kMaskSide = 64;

} // namespace

void CBokashiButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (dc == nullptr) {
        return;
    }
    CRect rect(lpDrawItemStruct->rcItem);
    const bool disabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    if (disabled) {
        dc->FillSolidRect(&rect, RGB(255, 255, 255));
    } else {
        CRect inside = rect;
        if (m_bSelected) {
            CRect frame = rect;
            frame.bottom -= 1;
            dc->FillSolidRect(&frame, RGB(0, 0, 255));
            inside = frame;
            inside.DeflateRect(m_nBorder, m_nBorder);
        }
        dc->FillSolidRect(&inside, RGB(255, 255, 255));
    }
    // The inset is the same with and without the frame, so the picture does not shift when the
    // choice changes.
    rect.DeflateRect(m_nBorder + 1, m_nBorder + 1);
    if (m_pPattern != nullptr && !rect.IsRectEmpty()) {
        DrawPattern(*dc, rect, disabled);
    }
}

void CBokashiButton::DrawPattern(CDC& dc, const CRect& rect, bool faded) const {
    int pattern[6];
    // Six values are read through m_pPattern; the copy lets bit 0 be forced on for the preview
    // without touching the page's row.
    std::copy(m_pPattern, m_pPattern + 6, pattern);
    pattern[5] |= 1;
    HGLOBAL mask = CDIBEX2().MakeSoftEdgeMask(pattern, kMaskSide, kMaskSide);
    if (mask == nullptr) {
        return;
    }
    if (faded) {
        // Every grey level lightened into the top quarter.
        DibLock lock(mask);
        if (lock) {
            RGBQUAD* palette = DibColorTable(lock.header());
            for (int level = 0; level < 256; ++level) {
                // Level 0 becomes 191, 128 becomes 223 and 255 stays 255.
                const auto light = static_cast<BYTE>(191 + level * 64 / 255);
                palette[level] = RGBQUAD{light, light, light, 0};
            }
        }
    }
    CDIB picture;
    // The mask is freed here only when Attach fails; after a success picture works on it.
    if (picture.Attach(mask) != 0) {
        GlobalFree(mask);
        return;
    }
    picture.Resample(rect.Width(), rect.Height());
    const int saved = dc.SaveDC();
    picture.DrawInRect(&dc, rect, TRUE, TRUE);
    dc.RestoreDC(saved);
}
