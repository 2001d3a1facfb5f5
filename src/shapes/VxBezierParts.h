// The smooth curve: the user clicks anchors and the part lays a chain of cubic segments
// through them, placing every control point itself so that the curve passes smoothly through
// each anchor. Open it carries arrowheads; closed it is filled. A curve of s segments keeps its
// anchors at 0, 3, ..., 3s, and after the last one a closing segment to a copy of point 0.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/VxParts.h"
#include "images/ImageAdjustSettings.h"

#include <memory>

class CVxImageItem;

class CStockParamBezierParts : public CStockParam {
public:
    LineAttr line;
    ArrowAttr arrow;
    FillAttr fill;
    const CVxImageItem* picture = nullptr;
    int closed = 0;
    int segments = 0;
    int figurePart = 0;
    std::unique_ptr<ImageAdjustSettings> adjust;
};

class CVxBezierParts : public CVxParts {
    DECLARE_SERIAL(CVxBezierParts)

public:
    CVxBezierParts();
    // A copy without the picture: Clone decides how the picture is shared.
    CVxBezierParts(const CVxBezierParts& other);
    ~CVxBezierParts() override;

    // The control points beside anchor a, for a tangent parallel to its neighbours' chord.
    static void SmoothAnchor(DPoint* pts, int segments, int anchor, bool closed);
    // The control point next to an end anchor of an open curve, a third of the way along.
    static void PlaceEndControl(DPoint* pts, int index, int segments, bool closed);
    static void UpdateControlPoints(DPoint* pts, int segments, int anchor, bool closed);

    void Serialize(CArchive& ar) override;
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    int SetAngle(double /*degrees*/) override { return 0; }
    void Flip(CVxEventDefine* env, int horizontal) override;
    void AddPoint(double x, double y) override;
    void ToggleVariant() override;
    int GetHandleCount(CVxEventDefine* env) override;
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    bool CanEditPoints() override { return true; }
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    bool CanEditFreely(CVxEventDefine* env) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    void ResetCreation() override { RemoveLastPoint(1); }
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    CVxParts* Clone(int share) const;
    void SetFillImage(CVxImageItem* item);
    void ReleaseFillImage();
    CVxImageItem* GetFillImage() const { return m_fillImage; }
    // Opens a path on dc holding the curve mapped from the points' box onto the device
    // rectangle. False, with no path, when the box has no width or no height.
    bool MakePathInRect(CDC* dc, int left, int top, int right, int bottom);

    LineAttr m_line;
    ArrowAttr m_arrow;
    FillAttr m_fill;
    int m_closed = 0;
    int m_segments = 0;
    int m_figurePart = 0;
    ImageAdjustSettings m_imageAdjust;
    // Edited by the figure sheet; the curve neither stores nor draws a shadow.
    int m_shadow = 0;
    int m_shadowX = 10;
    int m_shadowY = 10;
    FillAttr m_shadowFill;
    int m_shadowSoft = 0;
    int m_shadowLink = 0;

private:
    bool DrawsClosed() const { return m_closed != 0 && m_segments > 1; }
    // The curve through pts (n points) in XOR with the tracking pen.
    void DrawFeedback(CVxEventDefine* env, const DPoint* pts, int n);
    void DrawCurve(CDC* dc, const DPoint* pts, int n, bool closed);
    std::unique_ptr<CStockParam> MakeKey() const;

    CVxImageItem* m_fillImage = nullptr;
};
