// What changes when blocks go to a printer: the choice between a bitmap and direct drawing, and
// split printing, which magnifies one design over several sheets of paper (tiles) with the
// origin shifted for each tile, frame lines between the tiles and crop marks around them.
#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/VxPartsList.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/print/PrintInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// The width of the crop marks and of the tiles' overlap, 3 mm.
constexpr int kMarkWidth = 30;
// The farthest a tile's origin and extent may reach, in the magnified page's units. The
// printer's mapping adds the paper's and the printer's offsets to them in whole units; a
// printable width only a little over the crop marks' gap magnifies a long paper past what those
// hold, and such a page is too narrow to tile.
constexpr double kFarthestTileCoordinate = 1 << 28;

bool HasCurrentTile(const SplitPrintSettings& split) {
    return split.on && split.column >= 0 && split.row >= 0;
}

// The pagth tile (1-based) in print order, rows outer and columns inner, of the tiles chosen.
void ChooseTile(SplitPrintSettings& split, UINT page) {
    split.column = -1;
    split.row = -1;
    UINT visited = 0;
    for (int row = 0; row < SplitPrintSettings::kMaxTiles; ++row) {
        for (int column = 0; column < SplitPrintSettings::kMaxTiles; ++column) {
            if (column >= split.columns || row >= split.rows ||
                !split.tiles[row + SplitPrintSettings::kMaxTiles * column]) {
                continue;
            }
            if (++visited == page) {
                split.column = column;
                split.row = row;
                return;
            }
        }
    }
}

RECT Truncated(const DRect& r) {
    return RECT{static_cast<LONG>(std::trunc(r.left)), static_cast<LONG>(std::trunc(r.top)),
                static_cast<LONG>(std::trunc(r.right)), static_cast<LONG>(std::trunc(r.bottom))};
}

void Line(CDC* dc, int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

void Polyline3(CDC* dc, POINT a, POINT b, POINT c) {
    const POINT points[3] = {a, b, c};
    dc->Polyline(points, 3);
}

} // namespace

BOOL CVexaroDoc::PrintPageAsBitmap(CDC* dc, const CVxPartsList* page) const {
    if (!dc->IsPrinting() || !IsBitmapRendering(dc)) {
        return FALSE;
    }
    return !page || page->HasBackground() || !page->GetParts().IsEmpty();
}

int CVexaroDoc::GetTileScale() const {
    const SplitPrintSettings& split = m_host->AppData().splitPrint;
    if (!split.on) {
        return 1;
    }
    // A record without columns or rows still magnifies by one, never by nothing.
    return std::max(1, std::min(split.columns, split.rows));
}

DPoint* CVexaroDoc::GetSplitPrintOrigin(DPoint* out, CDC* dc, int extent[2], CPrintInfo* info) {
    *out = DPoint{0, 0};
    DocumentAppData& app = m_host->AppData();
    SplitPrintSettings& split = app.splitPrint;
    if (!dc->IsPrinting() || !split.on) {
        return out;
    }
    if (info) {
        ChooseTile(split, info->m_nCurPage);
    }
    if (!HasCurrentTile(split)) {
        return out;
    }
    split.markWidthX = kMarkWidth;
    split.markWidthY = kMarkWidth;
    const int f = GetTileScale();
    const DPoint paper = GetPaperSize(FALSE);
    const int gap = split.overlap ? 4 * kMarkWidth : 6 * kMarkWidth;
    double usableW = static_cast<double>(app.printer.printableWidth - gap) * f;
    double usableH = static_cast<double>(app.printer.printableHeight - gap) * f;
    if (split.overlap) {
        usableW -= 2.0 * kMarkWidth * (((split.columns - f) % 2) + f - 1);
        usableH -= 2.0 * kMarkWidth * (((split.rows - f) % 2) + f - 1);
    }
    // Without a paper or a printable area there is nothing to magnify onto.
    if (paper.x <= 0 || paper.y <= 0 || usableW <= 0 || usableH <= 0) {
        return out;
    }
    const double sx = usableW / paper.x;
    const double sy = usableH / paper.y;
    const bool direct = GetUserProfile().GetProfileInt("Config", "PrintDirect", 0) == 1;
    if ((info != nullptr) != direct) {
        return out;
    }
    const int oldX = extent[0];
    const int oldY = extent[1];
    const double newX = oldX / sx;
    const double newY = oldY / sy;
    const double cx = split.columns - 2 * split.column - 1;
    const double cy = split.rows - 2 * split.row - 1;
    const double ox = app.printer.offsetX;
    const double oy = app.printer.offsetY;
    DPoint origin;
    if (direct) {
        origin.x = -cx * (paper.x / 2) / sx + cx * ox / sx + 3 * cx * kMarkWidth / sx;
        origin.y = -cy * (paper.y / 2) / sy + cy * oy / sy + 3 * cy * kMarkWidth / sy;
    } else {
        origin.x = (paper.x / 2 / sx) * (split.columns - sx - 2 * split.column) - cx * ox / sx -
                   3 * cx * kMarkWidth / sx;
        origin.y = (paper.y / 2 / sy) * (split.rows - sy - 2 * split.row) - cy * oy / sy -
                   3 * cy * kMarkWidth / sy;
    }
    const auto near = [](double v) { return std::abs(v) <= kFarthestTileCoordinate; };
    if (!near(newX) || !near(newY) || !near(origin.x) || !near(origin.y)) {
        return out;
    }
    extent[0] = RoundHalfAway(newX);
    extent[1] = RoundHalfAway(newY);
    split.scaledMarkWidthX = oldX ? MulDiv(extent[0], kMarkWidth, oldX) : 0;
    split.scaledMarkWidthY = oldY ? MulDiv(extent[1], kMarkWidth, oldY) : 0;
    *out = origin;
    return out;
}

int CVexaroDoc::GetTileRect(CDC* dc, DRect* out) const {
    const SplitPrintSettings& split = m_host->AppData().splitPrint;
    if (!dc->IsPrinting() || !HasCurrentTile(split)) {
        return 0;
    }
    const int f = GetTileScale();
    const DRect paper = GetPaperRect();
    const double g = (paper.right - paper.left) / f;
    const double h = (paper.bottom - paper.top) / f;
    // The f x f central tiles cover the paper; further columns and rows lie beyond it evenly.
    DRect tile;
    tile.left = paper.left - g * (split.columns - f) / 2 + g * split.column;
    tile.right = tile.left + g;
    tile.top = paper.top - h * (split.rows - f) / 2 + h * split.row;
    tile.bottom = tile.top + h;
    tile.left = std::max(tile.left, paper.left);
    tile.top = std::max(tile.top, paper.top);
    tile.right = std::min(tile.right, paper.right);
    tile.bottom = std::min(tile.bottom, paper.bottom);
    if (tile.right <= tile.left || tile.bottom <= tile.top) {
        tile = DRect{0, 0, 0, 0};
    } else if (split.overlap) {
        // Inner edges reach into the neighbouring tiles.
        if (tile.left != paper.left) {
            tile.left -= split.scaledMarkWidthX;
        }
        if (tile.right != paper.right) {
            tile.right += split.scaledMarkWidthX;
        }
        if (tile.top != paper.top) {
            tile.top -= split.scaledMarkWidthY;
        }
        if (tile.bottom != paper.bottom) {
            tile.bottom += split.scaledMarkWidthY;
        }
    }
    *out = tile;
    return 1;
}

int CVexaroDoc::DrawTileMarks(CDC* dc, CVxEventDefine* env) {
    const SplitPrintSettings& split = m_host->AppData().splitPrint;
    if (!env || !dc->IsPrinting() || !HasCurrentTile(split) || (!split.frame && !split.cropMarks)) {
        return 0;
    }
    DRect tileD;
    if (!GetTileRect(dc, &tileD)) {
        return 0;
    }
    const RECT tile = Truncated(tileD);
    const RECT paper = Truncated(GetPaperRect());
    RECT clip{};
    dc->GetClipBox(&clip);
    const RECT box{std::min(clip.left, clip.right) - 1, std::min(clip.top, clip.bottom) - 1,
                   std::max(clip.left, clip.right) + 1, std::max(clip.top, clip.bottom) + 1};
    if (tile.right < box.left || tile.left > box.right || tile.bottom < box.top ||
        tile.top > box.bottom) {
        return 0;
    }
    const int saved = dc->SaveDC();
    dc->SelectClipRgn(nullptr);
    dc->SetBkMode(TRANSPARENT);
    CPen solid(PS_SOLID, 1, RGB(0, 0, 0));
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    if (split.frame) {
        const struct {
            bool onPaper;
            int x0, y0, x1, y1;
        } edges[] = {
            {tile.top == paper.top, tile.left, tile.top, tile.right, tile.top},
            {tile.right == paper.right, tile.right, tile.top, tile.right, tile.bottom},
            {tile.bottom == paper.bottom, tile.left, tile.bottom, tile.right, tile.bottom},
            {tile.left == paper.left, tile.left, tile.top, tile.left, tile.bottom},
        };
        for (const auto& e : edges) {
            dc->SelectObject(e.onPaper ? &solid : &dotted);
            Line(dc, e.x0, e.y0, e.x1, e.y1);
        }
    }
    if (split.cropMarks) {
        dc->SelectObject(&solid);
        const int b = split.scaledMarkWidthX;
        const int c = split.scaledMarkWidthY;
        int l = tile.left;
        int t = tile.top;
        int r = tile.right;
        int bt = tile.bottom;
        if (split.overlap) {
            l += b;
            r -= b;
            t += c;
            bt -= c;
        }
        // At each corner two L-shaped marks outside the tile; sx and sy point away from it.
        const struct {
            int x, y, sx, sy;
        } corners[] = {{l, t, -1, -1}, {r, t, 1, -1}, {l, bt, -1, 1}, {r, bt, 1, 1}};
        for (const auto& k : corners) {
            Polyline3(dc, {k.x + k.sx * 3 * b, k.y}, {k.x + k.sx * b, k.y},
                      {k.x + k.sx * b, k.y + k.sy * 3 * c});
            Polyline3(dc, {k.x + k.sx * 3 * b, k.y + k.sy * c}, {k.x, k.y + k.sy * c},
                      {k.x, k.y + k.sy * 3 * c});
        }
        const int mx = (l + r) / 2;
        const int my = (t + bt) / 2;
        Line(dc, mx - 2 * b, t, mx + 2 * b, t);
        Line(dc, mx - 2 * b, bt, mx + 2 * b, bt);
        Line(dc, l, my - 2 * c, l, my + 2 * c);
        Line(dc, r, my - 2 * c, r, my + 2 * c);
    }
    dc->RestoreDC(saved);
    return 1;
}
