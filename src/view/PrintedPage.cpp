/*
 * Maps logical units of a tenth of a millimetre, 254 to the inch, onto a printer page and frames
 * the printable area on the screen. The page mapping first settles which copy comes next, then
 * puts the logical origin at the centre of the printable area and shifts it until the paper fits
 * the sheet. Both functions apply the form offset and subtract the document's print offsets, so
 * paper and frame agree on both outputs.
 */
#include "view/PrintedPage.h"

#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "platform/base/CRect.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/print/PrintInfo.h"
#include "view/BlockViewHost.h"

#include <algorithm>
#include <limits>

void MapPrinterPage(CDC* pDC, CPrintInfo* pInfo, CVexaroDoc* doc, int& copiesToRepeat,
                    DrawCounters& counters) {
    if (pInfo->m_nCurPage == pInfo->GetMaxPage()) {
        --copiesToRepeat;
        counters.pages = 0;
        counters.cells = 0;
        if (copiesToRepeat < 1) {
            pInfo->m_bContinuePrinting = FALSE;
        } else {
            // The numbering tally goes on into the next copy when the document keeps counting;
            // otherwise each repeated copy numbers from the start again.
            if (doc == nullptr || doc->keepCounting == 0) {
                counters.numbered = 0;
            }
            // The from-page is held within the job's range: with pages 1 to 3, a from-page of 0
            // restarts at 1 and one of 5 at 3.
            pInfo->m_nCurPage =
                std::min(std::max(pInfo->GetFromPage(), pInfo->GetMinPage()), pInfo->GetMaxPage());
        }
    }
    const int horz = pDC->GetDeviceCaps(HORZRES);
    const int vert = pDC->GetDeviceCaps(VERTRES);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetViewportOrg(horz / 2, vert / 2);
    pDC->SetViewportExt(dpiX, dpiY);
    pDC->SetWindowExt(254, 254);
    pDC->SetWindowOrg(0, 0);
    // The centred mapping is already set here, so a page without a document still has one. The
    // conversions below divide by the resolution and need it nonzero.
    if (doc == nullptr || dpiX == 0 || dpiY == 0) {
        return;
    }
    const DPoint paper = doc->GetPaperSize(FALSE);
    const int pw = static_cast<int>(paper.x);
    const int ph = static_cast<int>(paper.y);
    // Printable pixels become logical units: 4800 pixels at 600 dpi give 254 * 4800 / 600 = 2032.
    const int aw = MulDiv(254, horz, dpiX);
    const int ah = MulDiv(254, vert, dpiY);
    const int ox = MulDiv(254, pDC->GetDeviceCaps(PHYSICALOFFSETX), dpiX);
    const int oy = MulDiv(254, pDC->GetDeviceCaps(PHYSICALOFFSETY), dpiY);
    // A tile of split printing moves the page and magnifies it through the window extent.
    int extent[2] = {254, 254};
    DPoint tile;
    doc->GetSplitPrintOrigin(&tile, pDC, extent, pInfo);
    pDC->SetWindowExt(extent[0], extent[1]);
    // Summed in 64 bits and held within an int at the end: the printer's metrics and a banner's
    // page number are not bounded by the paper.
    using Wide = long long;
    // Negative when the paper is larger than the printable area. With 2032 printable, paper 2100
    // and a physical offset of 42, the gap is -34 and bx is 8.
    const Wide halfGapX = (Wide{aw} - pw) / 2;
    const Wide halfGapY = (Wide{ah} - ph) / 2;
    const Wide bx = RoundHalfAway(static_cast<double>(ox + halfGapX) + tile.x);
    const Wide by = RoundHalfAway(static_cast<double>(oy + halfGapY) + tile.y);
    const Wide page = pInfo->m_nCurPage;
    Wide x = bx;
    Wide y = by;
    BlockViewHost* host = GetBlockViewHost();
    if (host != nullptr && host->IsBannerPrinting()) {
        // Each banner page moves the window on by one printable length, along y for an upright
        // document and along x otherwise; page 3 lies two lengths in.
        if (doc->upright != 0) {
            x = bx + halfGapX;
            y = (page - 1) * ah + by + ah / 2 - ph / 2;
        } else {
            x = (page - 1) * aw + bx + aw / 2 - pw / 2;
            y = by + halfGapY;
        }
    }
    const DPoint formOffset = doc->GetFormPrintOffset();
    x += static_cast<Wide>(formOffset.x) - doc->printOffsetX;
    y += static_cast<Wide>(formOffset.y) - doc->printOffsetY;
    const auto held = [](Wide v) {
        return static_cast<int>(
            std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    pDC->SetWindowOrg(held(x), held(y));
}

void DrawPrintableArea(CDC* dc, CVexaroDoc* doc, COLORREF colour) {
    BlockViewHost* host = GetBlockViewHost();
    ViewPrinterMetrics metrics;
    if (host == nullptr || !host->GetPrinterMetrics(metrics)) {
        return;
    }
    const DRect paper = doc->GetPaperRect();
    const int pw = static_cast<int>(paper.right) - static_cast<int>(paper.left);
    const int ph = static_cast<int>(paper.bottom) - static_cast<int>(paper.top);
    CRect frame(0, 0, metrics.printableWidth, metrics.printableHeight);
    // Moves the frame from the sheet's corner to coordinates centred on the paper: offset 42 on
    // paper 2100 wide gives a left edge of 42 - 1050 = -1008.
    frame.OffsetRect(metrics.offsetX - pw / 2, metrics.offsetY - ph / 2);
    if (host->IsBannerPrinting()) {
        if (doc->upright != 0) {
            frame.bottom = static_cast<int>(paper.bottom);
        } else {
            frame.right = static_cast<int>(paper.right);
        }
    }
    frame.OffsetRect(-doc->printOffsetX, -doc->printOffsetY);
    const DPoint formOffset = doc->GetFormPrintOffset();
    frame.OffsetRect(static_cast<int>(formOffset.x), static_cast<int>(formOffset.y));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CPen pen(PS_DOT, 0, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Rectangle(&frame);
    // The old pen goes back before the local one is destroyed, as GDI must not lose a pen still
    // selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
}
