// The closed figure: rectangle, rounded rectangle, regular polygon or star, ellipse, fan, bow
// and arc, one class told apart by its shape kind, drawn inside a turnable, mirrorable frame
// with a line, a fill (solid, hatch, gradient or picture), arrowheads on the arc and a drop
// shadow.
#pragma once

#include "shapes/VxStrokeParts.h"

class CVxFDC;
class CVxImageItem;

class CStockParamFigParts : public CStockParam {
public:
    LineAttr line;
    ArrowAttr arrow;
    FillAttr fill;
    SectorGeometry geometry;
    const CVxImageItem* picture = nullptr;
    int kind = 0;
};

class CVxFigParts : public CVxStrokeParts {
    DECLARE_SERIAL(CVxFigParts)

public:
    enum Kind {
        kRectangle = 0,
        kRoundRect = 1,
        kPolygon = 2,
        kEllipse = 3,
        kFan = 4,
        kBow = 5,
        kArc = 6,
    };

    CVxFigParts();
    // A copy without the picture: Clone and CopyTo decide how the picture is shared.
    CVxFigParts(const CVxFigParts& other);
    ~CVxFigParts() override;

    void Serialize(CArchive& ar) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    void RestoreStandardRatio() override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    void AddPoint(double x, double y) override;
    void ToggleVariant() override;
    int GetHandleCount(CVxEventDefine* env) override;
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    DPoint* GetOppositeHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    bool NeedsMoreClicks(CVxEventDefine* env) override;
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    void ResetCreation() override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    virtual int HitTestShapeHandle(double x, double y, int* handle, CVxEventDefine* env);
    virtual void DrawWithoutLine(CDC* dc, const PartDrawOptions* options);
    virtual void DrawWithoutFill(CDC* dc, const PartDrawOptions* options);
    virtual void DrawShadow(CDC* dc, int imageFillXor);

    // A copy that shares the picture (share set) or holds a clone of it.
    CVxParts* Clone(int share) const;
    void SetFillImage(CVxImageItem* item);
    void ReleaseFillImage();
    CVxImageItem* GetFillImage() const { return m_fillImage; }
    // Copies the figure (not its shadow) into a freshly made target.
    void CopyTo(CVxFigParts* target, int share) const;
    // Draws the shape of the kind in the box, turned by angle degrees about centre (the box's
    // centre when null), with the attributes already set on fdc.
    void DrawShape(CVxFDC& fdc, double left, double top, double right, double bottom, double angle,
                   const DPoint* centre);
    // The vertices of the polygon or star: 2 x corner count room in out; returns how many.
    int MakePolygonPoints(DPoint* out, double left, double top, double right, double bottom,
                          double angle, const DPoint& centre) const;
    // A sector direction: from the frame's centre toward p, 1000 long.
    DPoint DirectionFromPoint(const DPoint& p) const;
    DPoint GetRadiusHandlePoint() const;
    void GetShadowPaintCorners(int shift, DPoint out[4], double margin);

    FillAttr m_fill;
    SectorGeometry m_geometry;
    int m_kind = kRoundRect;
    int m_clicks = 0;

private:
    bool IsSector() const { return m_kind >= kFan && m_kind <= kArc; }
    DRect FrameBox() const;
    double StrokeMargin() const;
    void DrawWith(CDC* dc, int imageFillXor);
    void DrawShapeFeedback(CVxEventDefine* env, const DPoint pts[2], double angle);
    std::unique_ptr<CStockParam> MakeKey() const;

    CVxImageItem* m_fillImage = nullptr;
};
