// The straight line: two points with a line style, arrowheads at either end and a drop
// shadow. It is a frame part whose frame never turns: its direction lives in its points.
#pragma once

#include "shapes/VxStrokeParts.h"

class CStockParamLineParts : public CStockParam {
public:
    LineAttr line;
    ArrowAttr arrow;
};

class CVxLineParts : public CVxStrokeParts {
    DECLARE_SERIAL(CVxLineParts)

public:
    CVxLineParts();
    CVxLineParts(const CVxLineParts& other) = default;

    // The margin the line's pen and arrowheads need beyond its points.
    static double StrokeMargin(const LineAttr& line, const ArrowAttr& arrow);

    void Serialize(CArchive& ar) override;
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    int SetAngle(double degrees) override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    void AddPoint(double x, double y) override;
    int GetHandleCount(CVxEventDefine* /*env*/) override { return 2; }
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    bool IsStraightLine() override { return true; }
    bool IsRotated() override { return false; }
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    bool CanEditFreely(CVxEventDefine* /*env*/) override { return true; }
    double GetAngle() override;
    DPoint* GetDrawPoints() override { return m_points.get(); }
    void UpdateDrawPoints() override {}
    int CommitDrawPoints(int rebuild) override;
    void GetFrameCorners(DPoint out[4], double margin) override;
    void GetRegionCorners(DPoint corners[4], CVxEventDefine* env) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    // The arrowheads (30) beside the line.
    int GetParam(int id, void* value, int extra) override;

    virtual void DrawShadow(CDC* dc, int imageFillXor);

    // The paint area of the line moved to the two points a and b.
    void GetPaintCornersOf(const DPoint& a, const DPoint& b, DPoint out[4], double margin);

private:
    // The drawing with the draw options' image-fill word.
    void DrawWith(CDC* dc, int imageFillXor);
    std::unique_ptr<CStockParam> MakeKey() const;
};
