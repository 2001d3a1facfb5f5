#include "document/SheetRenderer.h"

#include "document/CellShapes.h"
#include "document/SheetDrawSite.h"
#include "document/VexaroDoc.h"
#include "engine/RenderSettings.h"
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PatternResolution.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <variant>

namespace {

constexpr long long kBandBytes = 5242880;
// Bitmap printing falls back to this when the profile names no known resolution.
constexpr int kDefaultPrintResolution = 400;

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

} // namespace

void FitRenderToResolution(int& width, int& height, int& dpiX, int& dpiY, int res) {
    while (dpiX > res || dpiY > res) {
        width /= 2;
        height /= 2;
        dpiX /= 2;
        dpiY /= 2;
    }
}

SheetRenderer::SheetRenderer(CVexaroDoc& doc, CDC* dc, SheetDrawSite& site, bool blockEditor,
                             CellClipCache::Pass& pass)
    : m_doc(doc), m_pass(pass), m_dc(dc), m_site(site), m_blockEditor(blockEditor),
      m_bleed(site.GetBleed()), m_env(site.GetEnvironment()) {}

void SheetRenderer::Draw() {
    if (m_dc->IsPrinting()) {
        // Hatches drawn straight on the paper take the pixels a picture of the page has.
        int width = 0;
        int height = 0;
        int dpiX = m_dc->GetDeviceCaps(LOGPIXELSX);
        int dpiY = m_dc->GetDeviceCaps(LOGPIXELSY);
        FitRenderToResolution(width, height, dpiX, dpiY,
                              GetPrintResolution(kDefaultPrintResolution));
        SetPatternResolution(m_dc, dpiX);
    }
    if (!m_blockEditor) {
        m_markPass = m_site.TakeQuickMark() && !m_dc->IsPrinting();
    }
    m_site.ClearPrintedCellCount();
    if (m_doc.form.IsPlain()) {
        DrawPlainPage();
    } else {
        DrawLabels();
    }
}

int SheetRenderer::Mark(bool current, int index) const {
    if (m_markPass && index == m_site.GetPreviousLabelIndex()) {
        return -3;
    }
    return current ? 3 : 0;
}

bool SheetRenderer::LeftOut(int index) const {
    if (!m_doc.selectedLabels) {
        return false;
    }
    if (index < 0 || index >= static_cast<int>(m_doc.printFlags.size())) {
        AfxThrowInvalidArgException();
    }
    return m_doc.printFlags[static_cast<size_t>(index)] == 0;
}

void SheetRenderer::DrawLabels() {
    const CSheetForm& form = m_doc.form;
    CVxPartsList* current = m_site.GetCurrentPage();
    const int currentLabel = m_blockEditor ? -1 : m_site.GetCurrentLabelIndex();
    int index = 0;
    int pageIndex = 0;
    for (const SheetFormEntry& entry : form.items) {
        if (const auto* group =
                form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&entry) : nullptr) {
            const DPoint size{group->labelWidth, group->labelHeight};
            const LabelCell label = LabelCell::Of(*group);
            // With the group-design flag every label of the group shows the group's page.
            CVxPartsList* groupPage = nullptr;
            if (m_doc.groupDesign) {
                if (pageIndex >= m_doc.GetPageCount()) {
                    return;
                }
                groupPage = m_doc.GetPage(pageIndex++);
            }
            for (double row : group->rowPositions) {
                for (double column : group->columnPositions) {
                    // A page list shorter than the labels is an internal error here.
                    CVxPartsList* page = groupPage ? groupPage : m_doc.GetPage(pageIndex++);
                    // The sheet view marks a group's label by its index, not by the page.
                    const bool isCurrent =
                        groupPage && !m_blockEditor ? index == currentLabel : page == current;
                    m_pass.SetCell(page, label);
                    DrawCell({page,
                              {column, row},
                              size,
                              group->shape,
                              group->bleed,
                              index,
                              Mark(isCurrent, index)},
                             m_doc.PrintPageAsBitmap(m_dc, page));
                    ++index;
                }
            }
        } else if (const auto* label =
                       form.IsFree() ? std::get_if<CSheetFormFreeItem>(&entry) : nullptr) {
            if (pageIndex >= m_doc.GetPageCount()) {
                return;
            }
            CVxPartsList* page = m_doc.GetPage(pageIndex++);
            m_pass.SetCell(page, LabelCell::Of(*label));
            DrawCell({page,
                      {label->x, label->y},
                      {label->labelWidth, label->labelHeight},
                      label->shape,
                      label->bleed,
                      index,
                      Mark(page == current, index)},
                     m_doc.PrintPageAsBitmap(m_dc, page));
            ++index;
        }
    }
}

void SheetRenderer::DrawCell(const Cell& cell, bool bitmap) {
    const bool leftOut = LeftOut(cell.index);
    DPoint position = cell.position;
    DPoint size = cell.size;
    if (bitmap) {
        if (!leftOut) {
            // Printing through an image: the cell grown by the bleed or by its margin.
            const double m = m_bleed ? 30.0 : cell.radius / 100.0;
            const DRect paper = m_doc.GetPaperRect();
            OffscreenJob job;
            job.page = cell.page;
            job.extent = DPoint{size.x + 2 * m, size.y + 2 * m};
            job.windowExtent[0] = 2 * Trunc(job.extent.x / 2);
            job.windowExtent[1] = 2 * Trunc(job.extent.y / 2);
            job.topLeft = DPoint{paper.left + position.x - m, paper.top + position.y - m};
            // Placed so that the grown cell's top-left corner is the band's window origin.
            const DPoint at{m - paper.left, m - paper.top};
            job.draw = [&, at](CDC* band) {
                DPoint where = at;
                m_doc.ClipSheetCell(band, cell.page, -1, where.x, where.y, size.x, size.y,
                                    cell.shape, m_bleed);
                m_doc.DrawBlock(band, cell.page, 2, m_env, &where, &size, cell.mark);
            };
            job.clipTarget = [&] {
                m_doc.ClipCellAgainstNeighbours(m_dc, cell.page, cell.index, m_bleed);
            };
            RenderOffscreen(job);
        }
    } else if (leftOut) {
        // On screen the cell shows as not printed; a printer gets nothing.
        if (!m_dc->IsPrinting()) {
            m_doc.DrawBlock(m_dc, cell.page, 0, m_env, &position, &size, cell.mark);
        }
    } else if (m_markPass) {
        m_doc.DrawBlock(m_dc, cell.page, 1, m_env, &position, &size, cell.mark);
    } else {
        DrawDirect(cell);
    }
    m_site.CountDrawnCell(m_dc, leftOut ? 0 : 1);
}

void SheetRenderer::DrawDirect(const Cell& cell) {
    DPoint position = cell.position;
    DPoint size = cell.size;
    // A metafile sets its own clip while it plays, so a round label is clipped to its rectangle
    // and the corners are painted white again afterwards. The block editor's printing always
    // does so.
    const bool round = cell.shape == 1 || cell.shape == 3;
    const bool overlay = round && (m_blockEditor || cell.page->HasWmfPart());
    const int saved = m_dc->SaveDC();
    m_doc.ClipSheetCell(m_dc, cell.page, cell.index, position.x, position.y, size.x, size.y,
                        overlay ? 0 : cell.shape, m_bleed);
    m_doc.DrawBlock(m_dc, cell.page, 2, m_env, &position, &size, cell.mark);
    if (overlay) {
        m_doc.DrawLabelShapeOverlay(m_dc, cell.page, position.x, position.y, size.x, size.y,
                                    cell.shape, m_bleed);
    }
    m_dc->RestoreDC(saved);
}

void SheetRenderer::DrawPlainPage() {
    if (m_doc.GetPageCount() == 0) {
        return;
    }
    CVxPartsList* page = m_doc.GetPage(0);
    DPoint paperSize = m_doc.GetPaperSize(FALSE);
    const DRect paper = m_doc.GetPaperRect();
    if (m_doc.PrintPageAsBitmap(m_dc, page)) {
        OffscreenJob job;
        job.page = page;
        job.extent = paperSize;
        int extent[2] = {2 * Trunc(paperSize.x / 2), 2 * Trunc(paperSize.y / 2)};
        // Split printing moves the tile into view and magnifies the page.
        DPoint tile{};
        m_doc.GetSplitPrintOrigin(&tile, m_dc, extent, nullptr);
        job.windowExtent[0] = extent[0];
        job.windowExtent[1] = extent[1];
        job.topLeft = DPoint{paper.left, paper.top};
        const DPoint at{-paper.left + tile.x, -paper.top + tile.y};
        job.draw = [&, at](CDC* band) {
            DPoint where = at;
            m_doc.ClipSheetCell(band, page, -1, where.x, where.y, paperSize.x, paperSize.y, 0, 0);
            m_doc.DrawBlock(band, page, 2, m_env, &where, &paperSize, 0);
            if (m_env && band->IsPrinting() && ShouldDrawFrame(band) == 1) {
                m_doc.OffsetOriginForCell(band, band->GetWindowOrg(), DPoint{paper.left, paper.top},
                                          where, paperSize);
                m_doc.DrawCellDecorations(band, page, &paperSize, nullptr);
            }
        };
        RenderOffscreen(job);
    } else {
        const int saved = m_dc->SaveDC();
        m_doc.ClipSheetCell(m_dc, page, -1, 0, 0, paperSize.x, paperSize.y, 0, 0);
        m_doc.DrawBlock(m_dc, page, 2, m_env, nullptr, nullptr, 0);
        if (m_env && m_dc->IsPrinting() && ShouldDrawFrame(m_dc) == 1) {
            m_doc.DrawCellDecorations(m_dc, page, &paperSize, nullptr);
        }
        m_dc->RestoreDC(saved);
    }
    if (m_doc.selectedLabels && m_doc.printFlags.empty()) {
        AfxThrowInvalidArgException();
    }
    const int printed = m_doc.selectedLabels && m_doc.printFlags.front() == 0 ? 0 : 1;
    m_site.CountDrawnCell(m_dc, printed);
}

void SheetRenderer::RenderOffscreen(const OffscreenJob& job) {
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const int bytesPerPixel = (screen.GetDeviceCaps(BITSPIXEL) + 7) / 8;

    SIZE pixels{Trunc(job.extent.x), Trunc(job.extent.y)};
    m_dc->LPtoDP(&pixels);
    int pw = std::abs(static_cast<int>(pixels.cx));
    int ph = std::abs(static_cast<int>(pixels.cy));
    int dpiX = m_dc->GetDeviceCaps(LOGPIXELSX);
    int dpiY = m_dc->GetDeviceCaps(LOGPIXELSY);
    FitRenderToResolution(pw, ph, dpiX, dpiY, GetPrintResolution(kDefaultPrintResolution));
    if (m_env) {
        m_env->SetExtent(dpiX, dpiY);
    }
    if (pw < 1 || ph < 1) {
        return;
    }
    const long long bands = static_cast<long long>(pw) * ph * bytesPerPixel / kBandBytes + 1;
    const int bandHeight = Trunc(static_cast<double>(ph) / bands + 0.99999);

    POINT device[2] = {{Trunc(job.topLeft.x), Trunc(job.topLeft.y)},
                       {Trunc(job.topLeft.x + job.extent.x), Trunc(job.topLeft.y + job.extent.y)}};
    m_dc->LPtoDP(device, 2);
    const int x1 = device[0].x;
    const int y1 = device[0].y;
    const int x2 = device[1].x;
    const int y2 = device[1].y;
    const double deviceBandHeight = Trunc((y2 - y1) / static_cast<double>(bands) + 0.99999);
    int width = x2 - x1;
    // One pixel short is a rounding difference, not a wish to scale.
    if (width == pw - 1) {
        width = pw;
    }
    const PictureWindow window = VisiblePart(pw, x1, width, y1, y2);
    // A label off the target draws nothing: neither its clip nor a band is worth making.
    if (window.firstColumn >= window.endColumn || window.deviceTop >= window.deviceBottom) {
        job.page->ClearRenderCaches();
        return;
    }
    const int columns = window.endColumn - window.firstColumn;
    // The device columns of a picture column, as the picture is stretched over the target.
    const auto deviceColumn = [&](int column) {
        return static_cast<int>(static_cast<long long>(column) * width / pw);
    };
    const int deviceLeft = deviceColumn(window.firstColumn);
    const int deviceWidth = deviceColumn(window.endColumn) - deviceLeft;
    // A picture much wider than its visible part takes several of its bands at a time, so that
    // a band holds as many pixels as a whole one would.
    const long long bandsAtOnce = columns == pw ? 1 : std::max(1, pw / columns);

    const int saved = m_dc->SaveDC();
    if (job.clipTarget) {
        job.clipTarget();
    }
    m_dc->SetMapMode(MM_TEXT);
    m_dc->SetViewportOrg(0, 0);
    for (long long k = 0; k < bands; k += bandsAtOnce) {
        const long long end = std::min(bands, k + bandsAtOnce);
        const int top = static_cast<int>(k) * bandHeight;
        const bool last = end == bands;
        const int rows = last ? ph - top : static_cast<int>(end - k) * bandHeight;
        if (rows < 1) {
            break;
        }
        const int deviceTop = Trunc(static_cast<double>(k) * deviceBandHeight);
        const int deviceBottom = last ? y2 - y1 : Trunc(end * deviceBandHeight);
        if (y1 + deviceBottom <= window.deviceTop || y1 + deviceTop >= window.deviceBottom) {
            continue;
        }
        CDC band;
        band.CreateCompatibleDC(&screen);
        // A sheet's labels share one bitmap: a fresh one of megabytes costs its pages' first
        // writes again.
        if (!m_band.GetSafeHandle() || m_bandSize.cx != columns || m_bandSize.cy != rows) {
            m_band.DeleteObject();
            if (!m_band.CreateCompatibleBitmap(&screen, columns, rows)) {
                m_dc->RestoreDC(saved);
                AfxThrowResourceException();
            }
            m_bandSize = {columns, rows};
        }
        CBitmap* old = band.SelectObject(&m_band);
        band.SetPrinting(m_dc->IsPrinting());
        auto drawBand = [&](bool hardEdges) {
            band.FillSolidRect(0, 0, columns, rows, RGB(255, 255, 255));
            band.SetHardEdges(hardEdges);
            const int bandSaved = band.SaveDC();
            band.SetMapMode(MM_ANISOTROPIC);
            band.SetViewportOrg(-window.firstColumn, -top);
            band.SetViewportExt(pw, ph);
            band.SetWindowExt(job.windowExtent[0], job.windowExtent[1]);
            band.SetWindowOrg(0, 0);
            job.draw(&band);
            band.RestoreDC(bandSaved);
        };
        // On paper a picture of black and white alone goes as exact dots, a fraction of the size
        // and the time of the colour form of other pictures; the smoothed edges of text and
        // shapes would make it one of those. A label with colour, grey or a photo is drawn
        // again smoothed, and so are its page's later labels.
        const bool tryHardEdges = m_dc->IsPrinting() && m_dc->TargetImage() == nullptr &&
                                  std::find(m_smoothedPages.begin(), m_smoothedPages.end(),
                                            job.page) == m_smoothedPages.end();
        drawBand(tryHardEdges);
        if (tryHardEdges && !band.HoldsBlackAndWhiteOnly()) {
            m_smoothedPages.push_back(job.page);
            drawBand(false);
        }
        int height = deviceBottom - deviceTop;
        if (height == rows - 1) {
            height = rows;
        }
        m_dc->SetWindowOrg(-x1, -(y1 + deviceTop));
        // The band goes to the target as it was drawn, without a copy into a packed picture
        // and back.
        const BOOL drawn = m_dc->StretchBlt(deviceLeft, 0, deviceWidth, height, &band, 0, 0,
                                            columns, rows, SRCCOPY);
        band.SelectObject(old);
        if (!drawn) {
            m_dc->RestoreDC(saved);
            AfxThrowResourceException();
        }
    }
    m_dc->RestoreDC(saved);
    job.page->ClearRenderCaches();
}

SheetRenderer::PictureWindow SheetRenderer::VisiblePart(int pw, int x1, int width, int y1,
                                                        int y2) const {
    const PictureWindow whole{0, pw, INT_MIN, INT_MAX};
    if (width <= 0 || y2 <= y1) {
        return whole;
    }
    // The target's own pixels, whatever clip it has now: the clip is replaced on the way.
    const RECT pixels = CellShapes::ClipWindow(m_dc);
    const auto pictureColumn = [&](long long deviceX, bool up) {
        const long long scaled = (deviceX - x1) * pw;
        const long long column = scaled / width - (!up && scaled % width < 0 ? 1 : 0) +
                                 (up && scaled % width > 0 ? 1 : 0);
        return static_cast<int>(std::clamp<long long>(column, 0, pw));
    };
    // Hatches and patterns repeat every 8 pixels from the band's corner: a band that starts on
    // such a step draws them as the whole picture does.
    const int first = pictureColumn(pixels.left, false) / 8 * 8;
    const int end = pictureColumn(pixels.right, true);
    const int top = std::max(y1, static_cast<int>(pixels.top));
    const int bottom = std::min(y2, static_cast<int>(pixels.bottom));
    // A picture mostly on the target is rendered whole, as the labels inside the page are: the
    // labels of a sheet then share one band, a label drawn like the one before packs into the
    // same picture, and the page stores that once instead of once a label.
    if ((end - first) * 2 > pw) {
        return PictureWindow{0, pw, top, bottom};
    }
    return PictureWindow{first, std::max(first, end), top, bottom};
}

// The document's whole-sheet passes --------------------------------------------------------------

void CVexaroDoc::DrawSheet(CDC* dc, SheetDrawSite* view) {
    CellClipCache::Pass pass(KeptCellClips(m_cellClips), form, upright);
    SheetRenderer(*this, dc, *view, false, pass).Draw();
}

void CVexaroDoc::DrawLayout(CDC* dc, SheetDrawSite* view) {
    if (!dc->IsPrinting()) {
        // The view has drawn the page background itself.
        DrawBlock(dc, view->GetCurrentPage(), 3, view->GetEnvironment(), nullptr, nullptr, 0);
        return;
    }
    CellClipCache::Pass pass(KeptCellClips(m_cellClips), form, upright);
    SheetRenderer(*this, dc, *view, true, pass).Draw();
}
