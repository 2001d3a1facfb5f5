// Clip regions, masks and line frames of the frame shapes and turned rectangles.
#include "engine/DPoint.h"
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "images/ImageAdjustSettings.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiFunctions.h"

#include <cstring>

// Turns the polygon from FrameShapePolygon into GDI regions, 1-bit masks and drawn outlines, and
// builds the region of a turned rectangle from the rotation members of CDIB. MakeShapeMaskDib goes
// through MakeShapeRegion, so both follow m_bInvertShape, while DrawLineFrame works on the polygon
// itself and does not. The region builders return 1 only when the region was made.
int CDIB::MakeShapeRegion(CRgn& rgn, const RECT& dest, const ImageAdjustSettings& settings,
                          int flags, int angle) {
    std::vector<POINT> points;
    if (!FrameShapePolygon(dest, settings, flags, angle, points) || points.empty()) {
        return 0;
    }
    if (!rgn.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE)) {
        return 0;
    }
    if (m_bInvertShape) {
        CRgn box;
        box.CreateRectRgn(dest.left, dest.top, dest.right, dest.bottom);
        // XOR with the destination leaves the rectangle without the shape. Parts of the shape that
        // reach outside the rectangle stay in the region.
        rgn.CombineRgn(&rgn, &box, RGN_XOR);
    }
    return 1;
}

int CDIB::MakeRotatedRectRegion(CRgn& rgn, RECT& rect, int angle) {
    angle %= 360;
    if (angle < 0) {
        angle += 360;
    }
    // These turns leave the rectangle as it is, so no region is made; the 0 returned is the same
    // as for a failure.
    if (angle == 0 || angle == 180) {
        return 0;
    }
    const int cx = (rect.left + rect.right + 1) / 2;
    const int cy = (rect.top + rect.bottom + 1) / 2;
    if (angle == 90 || angle == 270) {
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        // The sides change places around the centre, and rect is updated for the caller: 0, 0,
        // 100, 40 becomes 30, -30, 70, 70. At slanted angles rect is left alone.
        rect.left = cx - h / 2;
        rect.top = cy - w / 2;
        rect.right = rect.left + h;
        rect.bottom = rect.top + w;
        return rgn.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom) ? 1 : 0;
    }
    // Replaces the object's stored rotation, which the RotatePoint calls below read.
    SetRotationAngle(-angle);
    const POINT corners[4] = {RotatePoint(POINT{rect.left, rect.top}, cx, cy),
                              RotatePoint(POINT{rect.right, rect.top}, cx, cy),
                              RotatePoint(POINT{rect.right, rect.bottom}, cx, cy),
                              RotatePoint(POINT{rect.left, rect.bottom}, cx, cy)};
    return rgn.CreatePolygonRgn(corners, 4, ALTERNATE) ? 1 : 0;
}

// The mask has black where the region lies and white elsewhere. The caller must free the block;
// null stands for a size below 1, an empty shape or a GDI failure.
HGLOBAL CDIB::MakeShapeMaskDib(const ImageAdjustSettings& settings, int width, int height) {
    if (width < 1 || height < 1) {
        return nullptr;
    }
    CRgn rgn;
    if (!MakeShapeRegion(rgn, RECT{0, 0, width, height}, settings, 0, 0)) {
        return nullptr;
    }
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(width, height, 1, 1, nullptr)) {
        return nullptr;
    }
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, width, height, WHITENESS);
    CBrush black(RGB(0, 0, 0));
    dc.FillRgn(&rgn, &black);
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // first.
    dc.SelectObject(old);

    HGLOBAL h = AllocDib(width, height, 1);
    int lines = 0;
    {
        DibLock lock(h);
        BITMAPINFOHEADER* bih = lock.header();
        if (bih) {
            lines = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), DibBits(bih),
                                reinterpret_cast<BITMAPINFO*>(bih), DIB_RGB_COLORS);
            // The fields are set after the call, so the packed header is right whatever GetDIBits
            // left in it.
            bih->biSize = kDibHeaderSize;
            bih->biWidth = width;
            bih->biHeight = height;
            bih->biPlanes = 1;
            bih->biBitCount = 1;
            bih->biCompression = BI_RGB;
            // Rows are padded to 32 bits: a width of 33 takes 8 bytes a row.
            bih->biSizeImage = static_cast<DWORD>(((width + 31) / 32) * 4 * height);
            bih->biClrUsed = 0;
        }
    }
    // Also covers a failed allocation, where lines is still 0 and height is at least 1.
    if (lines < height) {
        GlobalFree(h);
        return nullptr;
    }
    return h;
}

void CDIB::DrawLineFrame(CDC* dc, const RECT& dest, const ImageAdjustSettings& settings, int flags,
                         int angle) {
    std::vector<POINT> points;
    if (!FrameShapePolygon(dest, settings, flags, angle, points) || points.empty()) {
        // Without a usable shape the frame follows the destination itself, neither turned nor
        // mirrored.
        points = {POINT{dest.left, dest.top}, POINT{dest.right, dest.top},
                  POINT{dest.right, dest.bottom}, POINT{dest.left, dest.bottom}};
    }
    CPen pen(PS_SOLID, settings.lineFrameWidth, settings.lineFrameColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // The null brush leaves the picture inside the frame unpainted.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Polygon(points.data(), static_cast<int>(points.size()));
    // The pen must leave the device context before its destructor runs at the end of the function.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void OffsetCornerPoints(DPoint& a, DPoint& b, double dx, double dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
}
