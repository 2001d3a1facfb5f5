#include "RenderFakes.h"

#include "engine/VxEventDefine.h"
#include "engine/VxFDC.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiplusGraphics.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(TestBackground, CVxRectParts, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TestShape, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// Sorts the two corner points, so a part given right to left still yields an ordered rectangle;
// fractions are cut towards zero.
RECT Frame(const CVxParts& part) {
    const DPoint* p = part.GetPoints();
    return RECT{
        static_cast<LONG>(std::min(p[0].x, p[1].x)), static_cast<LONG>(std::min(p[0].y, p[1].y)),
        static_cast<LONG>(std::max(p[0].x, p[1].x)), static_cast<LONG>(std::max(p[0].y, p[1].y))};
}

// Hands back the pointer it was given, so a new part can be framed in one expression; the caller
// still owns it.
template <typename Part>
Part* Framed(Part* part, double left, double top, double right, double bottom) {
    const DPoint pts[2] = {{left, top}, {right, bottom}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

} // namespace

void TestShape::Draw(CDC* dc, const PartDrawOptions* options) {
    // Counted before the throw and the visibility test, so failed and skipped draws count too.
    ++draws;
    if (outOfBitmaps) {
        AfxThrowResourceException();
    }
    if (watched) {
        printInvertSeen = watched->printInvert;
    }
    {
        // Setting the mode returns the previous one, so the second call reads back what the
        // context took and leaves it at 0.
        CVxFDC fdc(dc->m_hDC);
        fdc.SetImageFillXorMode(options ? options->imageFillXor : 0);
        imageFillXorSeen = fdc.SetImageFillXorMode(0);
    }
    printValueSeen = options ? options->printValue : 0;
    // Being hidden stops the draw only off the printer; on a printing context the shape paints
    // regardless.
    if (!IsVisible() && !dc->IsPrinting()) {
        return;
    }
    if (smoothTriangle) {
        const RECT r = Frame(*this);
        POINT corners[3] = {
            {r.left, r.bottom}, {(r.left + r.right) / 2, r.top}, {r.right, r.bottom}};
        // The path is built from device pixels, so the mapping mode is applied here.
        dc->LPtoDP(corners, 3);
        Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
        const Gdiplus::Point points[3] = {{corners[0].x, corners[0].y},
                                          {corners[1].x, corners[1].y},
                                          {corners[2].x, corners[2].y}};
        path.AddLines(points, 3);
        path.CloseFigure();
        Gdiplus::Graphics graphics(dc->GetSafeHdc());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::SolidBrush brush(
            Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        graphics.FillPath(&brush, &path);
        return;
    }
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    const RECT r = Frame(*this);
    if (ellipse) {
        dc->Ellipse(&r);
    } else {
        dc->Rectangle(&r);
    }
    // The brush must be out of the context before it is destroyed on return.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void RenderPartKinds::SetBackgroundRect(CVxParts& background, const DRect& r) {
    Framed(&background, r.left, r.top, r.right, r.bottom);
}

void RenderPartKinds::DrawBackground(CVxParts& background, CDC* dc, CVxEventDefine* /*env*/,
                                     const RECT* clip, int shapeKind, int margin) {
    auto& b = static_cast<TestBackground&>(background);
    b.calls.push_back({shapeKind, margin, dc->IsPrinting() != 0});
    // A clip replaces the frame and the margin is then ignored; without one, a frame from -200 to
    // 200 with margin 5 fills -205 to 205.
    RECT r = clip ? *clip : Frame(b);
    if (!clip) {
        r.left -= margin;
        r.top -= margin;
        r.right += margin;
        r.bottom += margin;
    }
    dc->FillSolidRect(&r, b.colour);
}

std::unique_ptr<CStockParamBackgroundParts>
RenderPartKinds::SnapshotBackground(CVxParts& background) {
    auto& b = static_cast<TestBackground&>(background);
    auto s = std::make_unique<CStockParamBackgroundParts>();
    // The colour's raw bytes serve as the fill, so snapshots of different colours differ.
    s->fill.resize(sizeof b.colour);
    std::memcpy(s->fill.data(), &b.colour, sizeof b.colour);
    s->picture = b.picture;
    s->frameOn = b.frameOn;
    s->edgeShape = b.fitKind;
    return s;
}

TestShape* Shape(double left, double top, double right, double bottom, COLORREF colour,
                 bool ellipse) {
    auto* shape = Framed(new TestShape, left, top, right, bottom);
    shape->colour = colour;
    shape->ellipse = ellipse;
    return shape;
}

TestBackground* Background(double left, double top, double right, double bottom, COLORREF colour) {
    auto* background = Framed(new TestBackground, left, top, right, bottom);
    background->colour = colour;
    return background;
}
