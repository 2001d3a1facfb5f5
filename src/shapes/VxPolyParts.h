// The free-form point part: a polyline drawn click by click, a freehand line drawn by
// dragging, either of them closed into a filled polygon, and the polygons of the figure-parts
// palette. Every point is kept in world coordinates and every edit moves the points.
#pragma once

#include "shapes/VxPointShapeParts.h"

#include <memory>

class CStockParamPolyParts : public CStockParamPointShape {
public:
    int createMode = 0;
    int fillMode = 0;
    int polyCount = 0;
    const int* polyCounts = nullptr;
};

class CVxPolyParts : public CVxPointShapeParts {
    DECLARE_SERIAL(CVxPolyParts)

public:
    CVxPolyParts();
    // A copy without the picture: Clone decides how the picture is shared.
    CVxPolyParts(const CVxPolyParts& other);

    void Serialize(CArchive& ar) override;
    void ClearGeometry() override;
    void ToggleVariant() override { m_closed = !m_closed; }
    int GetCreateMode() override { return m_createMode; }
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    // The shadow fill (65) beside what both point shapes exchange.
    int SetParam(int id, const void* value, int extra) override;

    // Replaces the points by the first points of pts: count polygons of the given point
    // counts, or count points when no counts are given.
    virtual void SetPolyPoints(const POINT* pts, int count, const int* counts);
    virtual void DrawShadow(CDC* dc, int imageFillXor);

    // Opens a path on dc holding the polygon mapped from the points' box onto the device
    // rectangle. False, with no path, when the box has no width or no height.
    bool MakePathInRect(CDC* dc, int left, int top, int right, int bottom);

    int m_createMode = 0;
    int m_fillMode = 0;
    int m_polyCount = 0;
    std::unique_ptr<int[]> m_polyCounts;

protected:
    CVxPointShapeParts* CopyWithoutPicture() const override { return new CVxPolyParts(*this); }
    void DrawFeedback(CVxEventDefine* env, const DPoint* pts, int n) override;

private:
    bool DrawsAsPolygon() const { return m_closed != 0 && m_pointCount > 2; }
    void DrawWith(CDC* dc, int imageFillXor);
    std::unique_ptr<CStockParam> MakeKey() const;
};
