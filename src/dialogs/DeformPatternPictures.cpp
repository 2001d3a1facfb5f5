/*
 * Renders small sample pictures of text deformation patterns and paints them into cells. Draw asks
 * Picture for the bitmap of a mode and index; the first request renders it through DrawSample, and
 * later ones reuse the stored bitmap. The sample is a real text part drawn at full deformation,
 * over a pale fill of the pattern's outline.
 */
#include "dialogs/DeformPatternPictures.h"

#include "engine/DRect.h"
#include "engine/Geometry.h"
#include "engine/PartDrawOptions.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"
#include "text/VexaTextParts.h"
#include "texteffects/HenkeiPrc.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr char kFace[] = "ＭＳ ゴシック";
// Free room around the sample, as a share of its size.
constexpr double kRoom = 1.15;
// The shape the pattern bends the text into, drawn faintly behind the sample.
constexpr COLORREF kShapeColour = RGB(214, 228, 248);

CString SampleText(int mode) {
    return mode == 3 ? SJ("ブロック") : SJ("文字");
}

// The pattern's shape over the frame, at full amount: its two curves joined at their ends.
void DrawShape(CDC& dc, const TextDeformationBlock& deformation, const DRect& frame) {
    // LoadShape works on a copy, so the block of the part about to be drawn stays as DrawSample
    // set it.
    TextDeformationBlock shape = deformation;
    const CHenkeiPrc prc;
    prc.LoadShape(shape, frame.left, frame.top, frame.right, frame.bottom, shape.mode);
    HenkeiRequest request;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k) {
            request.curves[c][k] = {shape.envelope[c][k][0] + frame.left,
                                    shape.envelope[c][k][1] + frame.top};
        }
    }
    request.blend = 100;
    CubicCurve a;
    CubicCurve b;
    prc.BlendEnvelopeCurves(request, a, b);
    // Straight joins are curves whose control points sit on their ends.
    const DPoint outline[] = {a.p[0], a.p[1], a.p[2], a.p[3], a.p[3], b.p[3], b.p[3],
                              b.p[2], b.p[1], b.p[0], b.p[0], a.p[0], a.p[0]};
    // PolyBezier needs one start point plus three per curve: 1 + 4 x 3 = 13. The four curves run
    // along a, straight across to the end of b, back along b, and straight to the start of a.
    POINT points[std::size(outline)];
    for (size_t i = 0; i < std::size(outline); ++i) {
        points[i] = {RoundHalfAway(outline[i].x), RoundHalfAway(outline[i].y)};
    }
    CBrush brush(kShapeColour);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    if (dc.BeginPath()) {
        dc.PolyBezier(points, static_cast<int>(std::size(points)));
        dc.CloseFigure();
        dc.EndPath();
        dc.FillPath();
    }
    // The brush must be out of the device context before it is destroyed at the end of the
    // function.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void DrawSample(CDC& dc, int mode, int index) {
    CVexaTextParts part;
    part.m_text = SampleText(mode);
    const CString face = SJ(kFace);
    std::memcpy(part.m_decoration.faceName, face.c_str(),
                std::min<size_t>(face.GetLength(), sizeof part.m_decoration.faceName - 1));
    part.m_decoration.size = 1200;
    part.m_decoration.letterFill.type = 1;
    part.m_decoration.letterFill.colour1 = RGB(0, 0, 0);
    part.m_deformation.mode = static_cast<std::uint16_t>(mode);
    part.m_deformation.patternIndex = static_cast<std::uint16_t>(index);
    part.m_deformation.amount = 100;
    part.UpdateDeformFlag();

    double w = 0.0;
    double h = 0.0;
    part.MeasureText(&dc, &w, &h);
    // A minimum of 1 keeps the ratio below from dividing by zero and the window extents from being
    // empty.
    w = std::max(w, 1.0);
    h = std::max(h, 1.0);
    // The picture's shape decides which side of the sample leaves room.
    double windowW = w * kRoom;
    double windowH = h * kRoom;
    const double aspect =
        static_cast<double>(DeformPatternPictures::kWidth) / DeformPatternPictures::kHeight;
    // Widens one side so that the sample is not distorted. A 200 x 100 text gives a 230 x 115
    // window; for a picture three times as wide as high the width grows to 345, leaving 72.5 at
    // left and right and 7.5 above and below.
    if (windowW / windowH < aspect) {
        windowW = windowH * aspect;
    } else {
        windowH = windowW / aspect;
    }
    // Must come before the extents, which the default mapping mode ignores.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(RoundHalfAway(windowW), RoundHalfAway(windowH));
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(DeformPatternPictures::kWidth, DeformPatternPictures::kHeight);
    const double left = (windowW - w) / 2.0;
    const double top = (windowH - h) / 2.0;
    part.SetFrame(left, top, left + w, top + h);
    DrawShape(dc, part.m_deformation, DRect{left, top, left + w, top + h});
    PartDrawOptions options;
    options.suppressGuides = 1;
    part.Draw(&dc, &options);
}

} // namespace

DeformPatternPictures::DeformPatternPictures() = default;
DeformPatternPictures::~DeformPatternPictures() = default;

CBitmap& DeformPatternPictures::Picture(CDC& dc, int mode, int index) {
    // The key stays unique while index is below 1000: mode 1 with index 1000 would share 2000 with
    // mode 2, index 0.
    std::unique_ptr<CBitmap>& slot = m_pictures[mode * 1000 + index];
    if (slot == nullptr) {
        slot = std::make_unique<CBitmap>();
        // Made from the target context, since a new memory context holds a monochrome bitmap and
        // would give a monochrome picture.
        slot->CreateCompatibleBitmap(&dc, kWidth, kHeight);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(slot.get());
        memory.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        // DrawSample changes the mapping mode; the white fill above relies on the default one,
        // where units are pixels.
        const int saved = memory.SaveDC();
        DrawSample(memory, mode, index);
        memory.RestoreDC(saved);
        // A bitmap can be selected into one device context at a time, so it is freed here for Draw
        // to select.
        memory.SelectObject(old);
    }
    return *slot;
}

void DeformPatternPictures::Draw(CDC& dc, int mode, int index, const RECT& cell) {
    CBitmap& picture = Picture(dc, mode, index);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture);
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, &memory, 0,
                  0, kWidth, kHeight, SRCCOPY);
    dc.SetStretchBltMode(oldMode);
    memory.SelectObject(old);
}
