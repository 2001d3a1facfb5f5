// Painting the inside of shapes: solid colour, hatch, gradient bitmap and fill image. Bitmap
// fills are cut to the shape by a path clip; in XOR mode the bitmap itself is drawn through a
// rectangular clip only, inverted around a black copy of the shape.
#include "engine/FDC.h"
#include "engine/Geometry.h"
#include "engine/GradientBitmap.h"
#include "images/DibUtil.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiFunctions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

constexpr COLORREF kNoColour = 0xFFFFFFFF;
constexpr double kDegree = std::numbers::pi / 180.0;

// An 8 x 8 monochrome bitmap, every pixel black: stretched over a shape it blackens exactly
// what the clip lets through.
struct BlackMask {
    // The members follow packed DIB order, header, colours, bits, so the address of the header
    // serves as the whole bitmap. Rows are padded to 4 bytes, which makes 8 rows 32 bytes.
    BITMAPINFOHEADER header{40, 8, 8, 1, 1, BI_RGB, 32, 2835, 2835, 2, 2};
    RGBQUAD colours[2] = {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    BYTE bits[32] = {};
};

const BlackMask kBlackMask;

// The 24-bit picture, stretched over the frame and turned by radians about the pivot, as a
// picture of size pixels over the logical box, with a mask: the picture's own inside the frame
// (opaque when it has none) and 0 outside it.
bool TurnPicture(const CDIB& source, const DRect& frame, double radians, DPoint pivot,
                 const RECT& box, SIZE size, CDIB& out) {
    HGLOBAL pixels = AllocDib(size.cx, size.cy, 24);
    HGLOBAL mask = MakeGreyDib8(size.cx, size.cy, FALSE);
    if (!pixels || !mask) {
        GlobalFree(pixels);
        GlobalFree(mask);
        return false;
    }
    // The locks live in their own block so that they are released before the handles are attached
    // to the result or freed.
    bool filled = false;
    {
        const DibLock from(source.GetHandle());
        const DibLock fromMask(source.GetMask().hMask);
        const DibLock to(pixels);
        const DibLock toMask(mask);
        filled = from && to && toMask;
        const BITMAPINFOHEADER* src = from.header();
        const BITMAPINFOHEADER* srcMask = fromMask ? fromMask.header() : nullptr;
        // A mask is used only if it has 8 bits per pixel and the picture's exact size, since it is
        // read at the picture's own coordinates. Otherwise the picture counts as opaque.
        if (srcMask && (!filled || srcMask->biBitCount != 8 || srcMask->biWidth != src->biWidth ||
                        srcMask->biHeight != src->biHeight)) {
            srcMask = nullptr;
        }
        const int width = filled ? src->biWidth : 0;
        const int height = filled ? src->biHeight : 0;
        const double stepX = static_cast<double>(box.right - box.left) / size.cx;
        const double stepY = static_cast<double>(box.bottom - box.top) / size.cy;
        const double frameWidth = frame.right - frame.left;
        const double frameHeight = frame.bottom - frame.top;
        for (int j = 0; filled && j < size.cy; ++j) {
            // Rows are stored bottom-up while j counts from the top of the box, so j = 0 writes
            // the last stored row.
            BYTE* row = DibRow(to.header(), size.cy - 1 - j);
            BYTE* maskRow = DibRow(toMask.header(), size.cy - 1 - j);
            for (int i = 0; i < size.cx; ++i) {
                // The loop runs over target pixels and turns each one's centre back into the
                // unturned frame, so no target pixel is left as a gap. With 100 units over 50
                // pixels, the first centre is 1 unit in.
                DPoint p{box.left + (i + 0.5) * stepX, box.top + (j + 0.5) * stepY};
                RotatePoint(-radians, pivot.x, pivot.y, p);
                // The position in the frame scaled to source pixels: 100 units into a frame 200
                // wide is column 25 of a picture 50 wide.
                const double u = (p.x - frame.left) / frameWidth * width;
                const double v = (p.y - frame.top) / frameHeight * height;
                // Points outside the frame are skipped, so their mask values stay as created.
                if (u < 0.0 || v < 0.0 || u >= width || v >= height) {
                    continue;
                }
                const int x = static_cast<int>(u);
                const int y = height - 1 - static_cast<int>(v);
                std::memcpy(row + 3 * i, DibRow(src, y) + 3 * x, 3);
                maskRow[i] = srcMask ? DibRow(srcMask, y)[x] : 255;
            }
        }
    }
    DibMaskBlock block{mask, static_cast<DWORD>(GlobalSize(mask)), size.cx, size.cy};
    // On success the picture takes over both blocks; on failure they are still owned here and must
    // be freed.
    if (!filled || out.Attach(pixels, &block) != kDibOk) {
        GlobalFree(pixels);
        GlobalFree(mask);
        return false;
    }
    return true;
}

void StretchWhole(HDC dc, const BITMAPINFOHEADER* dib, const RECT& to, DWORD rop) {
    ::StretchDIBits(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, 0, 0, dib->biWidth,
                    dib->biHeight, DibBits(dib), reinterpret_cast<const BITMAPINFO*>(dib),
                    DIB_RGB_COLORS, rop);
}

std::vector<POINT> RoundAll(const DPoint* points, int count) {
    std::vector<POINT> rounded(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rounded[static_cast<size_t>(i)] = DPointToPoint(points[i]);
    }
    return rounded;
}

} // namespace

template <class Body>
void CFDC::WithPathClip(const POINT* points, const int* counts, int polygons, Body&& body) {
    // The path is intersected with the clip already in force, and the saved state brings that clip
    // back afterwards. If the path cannot be selected, body is not run, as it would paint beyond
    // the shape.
    BeginPath();
    PolyPolygon(points, counts, polygons);
    CloseFigure();
    EndPath();
    const int saved = SaveDC();
    if (SelectClipPath(RGN_AND)) {
        body();
    }
    RestoreDC(saved);
}

void CFDC::FillPolygon(const DPoint* points, int count, const DRect& frame, double angle,
                       DPoint pivot) {
    FillPolyPolygon(points, &count, 1, frame, angle, pivot);
}

void CFDC::FillPolyPolygon(const DPoint* points, const int* counts, int polygons,
                           const DRect& frame, double angle, DPoint pivot) {
    if (m_fillType == 0 || m_fillColour == kNoColour || !points || !counts || polygons < 1) {
        return;
    }
    int total = 0;
    for (int k = 0; k < polygons; ++k) {
        // A negative count is refused before the total sizes the point array.
        if (counts[k] < 0) {
            return;
        }
        total += counts[k];
    }
    const std::vector<POINT> rounded = RoundAll(points, total);
    // Without a pen the polygons get no outline here.
    CGdiObject* oldPen = SelectStockObject(NULL_PEN);
    switch (m_fillType) {
    case 2: {
        // The lines in the hatch colour on a ground of the fill colour; without a line colour
        // the ground alone.
        CBrush brush;
        if (m_hatchColour == kNoColour) {
            brush.CreateSolidBrush(m_fillColour);
        } else {
            brush.CreateHatchBrush(HatchStyleOfPattern(m_hatchPattern), m_hatchColour);
        }
        CBrush* oldBrush = SelectObject(&brush);
        // A hatch brush paints the space between its lines only in opaque mode, and in the
        // background colour, so both are set for this call and put back.
        const COLORREF oldBkColour = SetBkColor(m_fillColour);
        const int oldBkMode = SetBkMode(OPAQUE);
        PolyPolygon(rounded.data(), counts, polygons);
        SetBkColor(oldBkColour);
        SetBkMode(oldBkMode);
        // The brush must leave the context before it is destroyed at the end of this block.
        SelectObject(oldBrush);
        break;
    }
    case 3:
    case 4:
        WithPathClip(rounded.data(), counts, polygons, [&] {
            DRect box;
            // The box spans the points of all polygons, so one bitmap runs across them instead of
            // starting afresh in each.
            GetPointsBoundingBox(&box, points, total);
            if (m_fillType == 4) {
                DrawImageFill(box);
            } else {
                DrawGradientRect(box, frame, angle, pivot);
            }
        });
        break;
    default: {
        CBrush brush(m_fillColour);
        CBrush* oldBrush = SelectObject(&brush);
        PolyPolygon(rounded.data(), counts, polygons);
        SelectObject(oldBrush);
        break;
    }
    }
    SelectObject(oldPen);
}

void CFDC::StretchFill(const BITMAPINFOHEADER* dib, int x, int y, int w, int h, const RECT& shape) {
    const RECT to{x, y, x + w, y + h};
    const auto stretch = [&](DWORD rop) { StretchWhole(m_hDC, dib, to, rop); };
    if (!m_xorMode) {
        stretch(SRCCOPY);
        return;
    }
    RECT clip;
    // The clip box comes in logical units but a clip region is in device units, hence the
    // conversion. The minimum and maximum below put the edges in order in case the mapping
    // reverses an axis.
    GetClipBox(&clip);
    LPtoDP(&clip);
    CRgn region;
    region.CreateRectRgn(std::min(clip.left, clip.right), std::min(clip.top, clip.bottom),
                         std::max(clip.left, clip.right), std::max(clip.top, clip.bottom));
    const auto inverted = [&] {
        const int saved = SaveDC();
        // This replaces the shape's clip with its bounding rectangle for one stretch; the restore
        // brings the shape back in time for the black copy.
        SelectClipRgn(&region);
        stretch(SRCINVERT);
        RestoreDC(saved);
    };
    // Inverting twice cancels out except where black was drawn in between. For a screen byte 5A
    // and a bitmap byte 0F the first pass gives 55; outside the shape the second returns 5A,
    // inside it turns 00 into 0F. Both passes must therefore use the same bitmap, rectangle and
    // clip.
    inverted();
    StretchWhole(m_hDC, &kBlackMask.header, shape, SRCCOPY);
    inverted();
}

void CFDC::DrawGradientRect(const DRect& box, const DRect& frame, double angle, DPoint pivot) {
    if (box.right - box.left == 0.0 || box.bottom - box.top == 0.0) {
        return;
    }
    HGLOBAL bitmap = MakeGradientBitmap(box, frame, angle, pivot);
    if (!bitmap) {
        return;
    }
    const int x = TruncateToInt(box.left);
    const int y = TruncateToInt(box.top);
    const int w = TruncateToInt(box.right - box.left);
    const int h = TruncateToInt(box.bottom - box.top);
    SetStretchBltMode(COLORONCOLOR);
    {
        // The lock ends with this block, before the bitmap is freed.
        const DibLock lock(bitmap);
        if (lock) {
            StretchFill(lock.header(), x, y, w, h, RECT{x, y, x + w, y + h});
        }
    }
    GlobalFree(bitmap);
}

void CFDC::DrawImageFill(const DRect& box) {
    if (box.right - box.left == 0.0 || box.bottom - box.top == 0.0 || !m_fillImage) {
        return;
    }
    const DibLock lock(m_fillImage);
    // The block is borrowed; a header that does not describe it is never drawn from.
    if (!lock || !DibHeaderUsable(lock.header()) || lock.header()->biCompression != BI_RGB ||
        DibByteSize(lock.header()) > GlobalSize(m_fillImage)) {
        return;
    }
    const int x0 = TruncateToInt(box.left);
    const int y0 = TruncateToInt(box.top);
    const int width = TruncateToInt(box.right - box.left);
    const int height = TruncateToInt(box.bottom - box.top);
    // The scale divides, so a larger percentage draws a smaller image: a width of 300 at 200 gives
    // 150. ValidateAttributes keeps the scales at 1 or more, so the divisor is not 0.
    const int dw = MulDiv(width, 100, m_imageScaleX);
    const int dh = MulDiv(height, 100, m_imageScaleY);
    const int ox = MulDiv(dw, m_imageOffsetX, 100);
    const int oy = MulDiv(dh, m_imageOffsetY, 100);
    // The image is centred in the box and then moved back by the offset, a percentage of its own
    // drawn size. For width 300, drawn width 150 and offset 10, x is 75 - 15 = 60 from the left
    // edge.
    const int x = (width - dw) / 2 + x0 - ox;
    const int y = (height - dh) / 2 + y0 - oy;
    SetStretchBltMode(COLORONCOLOR);
    StretchFill(lock.header(), x, y, dw, dh, RECT{x0, y0, x0 + width, y0 + height});
}

HGLOBAL CFDC::MakeGradientBitmap(const DRect& box, const DRect& frame, double frameAngle,
                                 DPoint pivot) {
    return GradientBitmap(m_gradient, m_gamma).Make(box, frame, frameAngle, pivot);
}

void CFDC::FillRotatedImageRect(double left, double top, double right, double bottom, double angle,
                                DPoint pivot) {
    if (m_fillType != 4 || !m_fillImage || right - left == 0.0 || bottom - top == 0.0) {
        return;
    }
    const double radians = NormalizeAngle360(angle) * kDegree;
    DPoint corners[4];
    RectToCorners(left, top, right, bottom, corners);
    RotatePoints(radians, pivot.x, pivot.y, corners, 4);
    POINT turned[4];
    for (int i = 0; i < 4; ++i) {
        turned[i] = DPointToPoint(corners[i]);
    }
    DRect bounds;
    GetPointsBoundingBox(&bounds, corners, 4);
    const RECT box{TruncateToInt(bounds.left), TruncateToInt(bounds.top),
                   TruncateToInt(bounds.right), TruncateToInt(bounds.bottom)};
    RECT boxDevice = box;
    LPtoDP(&boxDevice);
    // The edges are put in order because TurnPicture divides by the frame's width and height and
    // expects positions inside it to come out positive.
    const DRect frame{std::min(left, right), std::min(top, bottom), std::max(left, right),
                      std::max(top, bottom)};
    RECT frameDevice{TruncateToInt(frame.left), TruncateToInt(frame.top),
                     TruncateToInt(frame.right), TruncateToInt(frame.bottom)};
    LPtoDP(&frameDevice);
    // Sizes are taken in device units so that the turned picture gets about one pixel per device
    // pixel; the absolute value covers a reversed axis.
    const SIZE boxSize{std::abs(boxDevice.right - boxDevice.left),
                       std::abs(boxDevice.bottom - boxDevice.top)};
    // A frame thinner than a pixel is raised to 1, so the resampling is never asked for an empty
    // picture.
    const SIZE frameSize{std::max<LONG>(1, std::abs(frameDevice.right - frameDevice.left)),
                         std::max<LONG>(1, std::abs(frameDevice.bottom - frameDevice.top))};
    // TurnPicture divides by this size, so an empty box must stop here.
    if (boxSize.cx == 0 || boxSize.cy == 0) {
        return;
    }
    const int count = 4;
    WithPathClip(turned, &count, 1, [&] {
        // The image class works on a copy; the lent blocks go back untouched, whatever
        // happens on the way.
        struct Lent {
            CDIB dib;
            ~Lent() {
                DibMaskBlock back;
                dib.Detach(&back);
            }
        } lent;
        if (lent.dib.Attach(m_fillImage, &m_imageMask) != 0) {
            return;
        }
        std::unique_ptr<CDIB> copy(lent.dib.Clone());
        // TurnPicture copies 3 bytes per pixel, so the conversion to 24 bits is a precondition.
        // Resampling to the frame's device size lets it pick single pixels without further
        // scaling.
        if (!copy || !copy->ConvertTo24() || !copy->Resample(frameSize.cx, frameSize.cy)) {
            return;
        }
        CDIB picture;
        if (TurnPicture(*copy, frame, radians, pivot, box, boxSize, picture)) {
            // The picture covers the whole upright box; the path clip and the picture's mask limit
            // it to the turned rectangle.
            picture.DrawInRect(this, box, FALSE, FALSE);
        }
    });
}
