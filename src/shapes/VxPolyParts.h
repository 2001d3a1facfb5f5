// The free-form point part: a polyline drawn click by click, a freehand line drawn by
// dragging, either of them closed into a filled polygon, and the polygons of the figure-parts
// palette. Every point is kept in world coordinates and every edit moves the points.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/VxParts.h"
#include "images/ImageAdjustSettings.h"

#include <memory>

class CVxImageItem;

class CStockParamPolyParts : public CStockParam {
public:
    LineAttr line;
    ArrowAttr arrow;
    FillAttr fill;
    const CVxImageItem* picture = nullptr;
    int closed = 0;
    int createMode = 0;
    int fillMode = 0;
    int polyCount = 0;
    const int* polyCounts = nullptr;
    int figurePart = 0;
    std::unique_ptr<ImageAdjustSettings> adjust;
};

class CVxPolyParts : public CVxParts {
    DECLARE_SERIAL(CVxPolyParts)

public:
    CVxPolyParts();
    // A copy without the picture: Clone decides how the picture is shared.
    CVxPolyParts(const CVxPolyParts& other);
    ~CVxPolyParts() override;

    void Serialize(CArchive& ar) override;
    void ClearGeometry() override;
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    int SetAngle(double /*degrees*/) override { return 0; }
    void Flip(CVxEventDefine* env, int horizontal) override;
    void ToggleVariant() override { m_closed = !m_closed; }
    int GetCreateMode() override { return m_createMode; }
    bool CanEditPoints() override { return true; }
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    void ResetCreation() override { RemoveLastPoint(1); }
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    // Replaces the points by the first points of pts: count polygons of the given point
    // counts, or count points when no counts are given.
    virtual void SetPolyPoints(const POINT* pts, int count, const int* counts);
    virtual void DrawShadow(CDC* dc, int imageFillXor);

    CVxParts* Clone(int share) const;
    void SetFillImage(CVxImageItem* item);
    void ReleaseFillImage();
    CVxImageItem* GetFillImage() const { return m_fillImage; }
    // Opens a path on dc holding the polygon mapped from the points' box onto the device
    // rectangle. False, with no path, when the box has no width or no height.
    bool MakePathInRect(CDC* dc, int left, int top, int right, int bottom);

    LineAttr m_line;
    ArrowAttr m_arrow;
    FillAttr m_fill;
    int m_closed = 0;
    int m_createMode = 0;
    int m_fillMode = 0;
    int m_polyCount = 0;
    std::unique_ptr<int[]> m_polyCounts;
    int m_figurePart = 0;
    ImageAdjustSettings m_imageAdjust;
    int m_shadow = 0;
    int m_shadowX = 10;
    int m_shadowY = 10;
    FillAttr m_shadowFill;
    int m_shadowSoft = 0;
    int m_shadowLink = 0;

private:
    bool DrawsAsPolygon() const { return m_closed != 0 && m_pointCount > 2; }
    void DrawWith(CDC* dc, int imageFillXor);
    // The polygon or polyline of pts in XOR with the tracking pen.
    void DrawFeedback(CVxEventDefine* env, const DPoint* pts, int n);
    std::unique_ptr<CStockParam> MakeKey() const;

    CVxImageItem* m_fillImage = nullptr;
};
