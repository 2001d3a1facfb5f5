// The smooth curve: the user clicks anchors and the part lays a chain of cubic segments
// through them, placing every control point itself so that the curve passes smoothly through
// each anchor. Open it carries arrowheads; closed it is filled. A curve of s segments keeps its
// anchors at 0, 3, ..., 3s, and after the last one a closing segment to a copy of point 0.
#pragma once

#include "shapes/VxPointShapeParts.h"

#include <memory>

class CStockParamBezierParts : public CStockParamPointShape {
public:
    int segments = 0;
};

// The curve neither stores nor draws a shadow: its shadow fields keep their defaults.
class CVxBezierParts : public CVxPointShapeParts {
    DECLARE_SERIAL(CVxBezierParts)

public:
    CVxBezierParts() = default;
    // A copy without the picture: Clone decides how the picture is shared.
    CVxBezierParts(const CVxBezierParts& other) = default;

    // The control points beside anchor a, for a tangent parallel to its neighbours' chord.
    static void SmoothAnchor(DPoint* pts, int segments, int anchor, bool closed);
    // The control point next to an end anchor of an open curve, a third of the way along.
    static void PlaceEndControl(DPoint* pts, int index, int segments, bool closed);
    static void UpdateControlPoints(DPoint* pts, int segments, int anchor, bool closed);

    void Serialize(CArchive& ar) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    void AddPoint(double x, double y) override;
    void ToggleVariant() override;
    int GetHandleCount(CVxEventDefine* env) override;
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    bool CanEditFreely(CVxEventDefine* env) override;
    void GetPaintCorners(DPoint out[4], double margin) override;

    // Opens a path on dc holding the curve mapped from the points' box onto the device
    // rectangle. False, with no path, when the box has no width or no height.
    bool MakePathInRect(CDC* dc, int left, int top, int right, int bottom);

    int m_segments = 0;

protected:
    CVxPointShapeParts* CopyWithoutPicture() const override { return new CVxBezierParts(*this); }
    void DrawFeedback(CVxEventDefine* env, const DPoint* pts, int n) override;

private:
    bool DrawsClosed() const { return m_closed != 0 && m_segments > 1; }
    void DrawCurve(CDC* dc, const DPoint* pts, int n, bool closed);
    std::unique_ptr<CStockParam> MakeKey() const;
};
