// The calendar part as a frame of the engine: resizing, scaling, squaring, turning, mirroring,
// its face names and its drawing, straight or through the transparency render.
#include "calendar/StockParamCalenderParts.h"
#include "calendar/VxCalendarParts.h"
#include "engine/FrameResize.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/RenderSettings.h"
#include "engine/XorFeedback.h"
#include "images/ShapeRender.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cstring>

namespace {

// One face field takes the new name of the first entry whose old name it is; an empty face
// stays. True when it was replaced.
bool SubstituteFace(CalendarFace& face, const FaceSubstitutionList& list) {
    if (face[0] == '\0') {
        return false;
    }
    for (const FaceSubstitution& entry : list) {
        // The comparison stops at the size of the field, so a name that fills it without a
        // terminator is not read beyond its end.
        if (std::strncmp(face, entry.oldName.c_str(), sizeof(CalendarFace)) == 0) {
            // Clearing the field and copying one byte less than its size keeps the new name
            // terminated; a longer name is cut.
            std::memset(face, 0, sizeof(CalendarFace));
            std::strncpy(face, entry.newName.c_str(), sizeof(CalendarFace) - 1);
            // Stopping at the first match keeps a new name from being replaced again by a later
            // entry, so a list that swaps A and B works.
            return true;
        }
    }
    return false;
}

} // namespace

void CVxCalendarParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    if (IsLocked()) {
        return;
    }
    CVxRectParts::ScaleAbout(env, sx, sy, ax, ay);
}

void CVxCalendarParts::ResizeByHandle(CVxEventDefine* /*env*/, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    // ResizeFrameByHandle takes these two factors, but nothing here needs them after the call.
    double xFactor = 1.0;
    double yFactor = 1.0;
    ResizeFrameByHandle(*this, handle, dx, dy, xFactor, yFactor);
}

int CVxCalendarParts::RotateBy(double degrees, const DPoint* centre) {
    return RotateFrameAboutCentre(nullptr, degrees, centre);
}

// Makes the frame a square of its shorter side, so 300 by 200 becomes 200 by 200. The square is
// built from the first point, and then the whole part is moved so that the top left of the box
// around its corners is where it was before.
void CVxCalendarParts::RestoreStandardRatio() {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    DRect before;
    GetPointsBoundingBox(&before, corners, 4);
    DRect frame;
    GetPointsBoundingBox(&frame, m_points.get(), m_pointCount);
    double side = std::min(frame.right - frame.left, frame.bottom - frame.top);
    if (side == 0.0) {
        // A frame with no width or no height gets a side of 1, so it does not collapse to a point.
        side = 1.0;
    }
    m_points[1] = DPoint{m_points[0].x + side, m_points[0].y + side};
    // The draw points must follow the changed frame point before the corners are taken again for
    // the move.
    UpdateDrawPoints();
    GetFrameCorners(corners, 0.0);
    DRect after;
    GetPointsBoundingBox(&after, corners, 4);
    MoveBy(before.left - after.left, before.top - after.top);
}

void CVxCalendarParts::SetNaturalSize(const void* data) {
    if (data == nullptr || m_pointCount < 2) {
        return;
    }
    // The data is read as two doubles, width and then height. The first point stays in place and
    // the second is set from it.
    const auto* size = static_cast<const double*>(data);
    m_points[1] = DPoint{m_points[0].x + size[0], m_points[0].y + size[1]};
    UpdateDrawPoints();
}

void CVxCalendarParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    FlipWithFold(horizontal);
}

void CVxCalendarParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx,
                                              double dy) {
    if (m_pointCount != 2) {
        return;
    }
    // The resize runs on a copy, so the outline shows the result of the drag while the part itself
    // stays unchanged.
    CVxRectParts probe(*this);
    double xFactor = 1.0;
    double yFactor = 1.0;
    ResizeFrameByHandle(probe, handle, dx, dy, xFactor, yFactor);
    DPoint corners[4];
    probe.GetFrameCorners(corners, 0.0);
    DrawClosedXorFeedback(env, corners);
}

void CVxCalendarParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    const int flips = m_flips & 3;
    // Mirrored in one direction only, the part turns the other way, so 30 degrees becomes -30.
    // Mirrored in both, the two reversals cancel out and the angle stays.
    CVxRectParts::DrawRotateFeedback(env, flips == 1 || flips == 2 ? -degrees : degrees);
}

int CVxCalendarParts::GetParam(int id, void* value, int /*extra*/) {
    if (id != kParamFaceNames || value == nullptr) {
        return 0;
    }
    auto* request = static_cast<FaceNameRequest*>(value);
    for (const CalendarFace* face : {&style.weekdayFace, &style.dateFace}) {
        // The length is bounded by the field, because a face name may fill it without a
        // terminator.
        request->names.AddTail(
            CString(*face, static_cast<int>(strnlen(*face, sizeof(CalendarFace)))));
    }
    return 1;
}

int CVxCalendarParts::SetParam(int id, const void* value, int extra) {
    if (id != kParamFaceNames) {
        return 0;
    }
    if (extra != 0) {
        // A call with extra set is answered with 1 and changes nothing, even when value is null.
        return 1;
    }
    if (value == nullptr) {
        return 0;
    }
    const auto& list = *static_cast<const FaceSubstitutionList*>(value);
    int replaced = 0;
    for (CalendarFace* face :
         {&style.weekdayFace, &style.dateFace, &style.spareFace1, &style.spareFace2}) {
        replaced += SubstituteFace(*face, list) ? 1 : 0;
    }
    for (CalendarFace& face : style3.itemFaces) {
        replaced += SubstituteFace(face, list) ? 1 : 0;
    }
    // The kept render may still show the old faces.
    drawImage.ClearRenderCache();
    return replaced == 10 ? 1 : 0;
}

void CVxCalendarParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    if (!IsDrawnOn(*this, dc) || m_pointCount < 2) {
        return;
    }
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    DrawTransparent(dc, static_cast<int>(box.left), static_cast<int>(box.top),
                    static_cast<int>(box.right), static_cast<int>(box.bottom));
}

// Without transparency and blur, or on a context that is not rendering to a bitmap, both passes
// are drawn straight with mask 3. Otherwise pass 1 goes through the shape render, which applies
// the two effects, and pass 2 is drawn directly over it, so it stays opaque and sharp.
void CVxCalendarParts::DrawTransparent(CDC* dc, int left, int top, int right, int bottom) {
    const int saved = dc->SaveDC();
    if ((transparency == 0 && edgeBlur == 0) || !IsBitmapRendering(dc)) {
        DrawLayout(dc, left, top, right, bottom, 3);
        dc->RestoreDC(saved);
        return;
    }
    DPoint corners[4];
    GetPaintCorners(corners, 0.0);
    // The lambda refers to this function's own variables, so the render has to run before it
    // returns.
    ShapeRender render{*this, dc, PaintRectOf(corners), [&](CDC* band, COffscreenRender::Pass) {
                           DrawLayout(band, left, top, right, bottom, 1);
                       }};
    render.transparency = transparency;
    // One pass of edgeBlur / 4; a blur below 4 is no blur.
    render.blurStep = 1;
    render.blurAmount = edgeBlur / 4;
    render.keyMatches = [this](const CStockParam* kept) {
        // No kept key, or one of another part type, fails the cast and counts as no match.
        const auto* key = dynamic_cast<const CStockParamCalenderParts*>(kept);
        return key != nullptr && *key == *MakeRenderKey();
    };
    render.makeKey = [this]() -> std::unique_ptr<CStockParam> { return MakeRenderKey(); };
    render.Run();
    DrawLayout(dc, left, top, right, bottom, 2);
    dc->RestoreDC(saved);
}

// Collects the settings and images that a kept render is compared by. A new setting that changes
// the drawing must be copied here and compared in the key's operator==, or an outdated render
// would pass for a current one.
std::unique_ptr<CStockParamCalenderParts> CVxCalendarParts::MakeRenderKey() const {
    auto key = std::make_unique<CStockParamCalenderParts>();
    key->style = style;
    key->fill = fill;
    key->fillImage = m_fillImage;
    key->fillFit = fillFit;
    key->style2 = style2;
    key->weekdayCellImage = m_weekdayCellImage.get();
    key->dateCellImage = m_dateCellImage.get();
    key->style3 = style3;
    key->style5 = style5;
    key->style6 = style6;
    return key;
}
