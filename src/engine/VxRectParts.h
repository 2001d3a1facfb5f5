// The frame part: a rectangle given by two corner points, turned by an angle about its centre
// and optionally mirrored. The points always hold the ordered, unturned frame; the draw points
// are the turned copy every edit works on before it is committed back. Most part kinds derive
// from it.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/TurnedCornersMemo.h"
#include "engine/VxParts.h"

class CVxRectParts : public CVxParts {
    DECLARE_SERIAL(CVxRectParts)

public:
    CVxRectParts();
    CVxRectParts(const CVxRectParts& other);
    ~CVxRectParts() override;

    // The new colour of the first pair whose old colour is colour, else colour itself.
    static COLORREF MapColour(const ColourMap* map, COLORREF colour);

    // Bit 0 mirrored left-right, bit 1 top-bottom.
    short GetFlips() const { return m_flips; }
    void SetFlips(short flips) { m_flips = flips; }

    void Serialize(CArchive& ar) override;
    void ClearGeometry() override;
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    int SetAngle(double degrees) override;
    void RestoreStandardRatio() override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    void AddPoint(double x, double y) override;
    void RemoveLastPoint(int /*all*/) override {}
    int GetHandleCount(CVxEventDefine* env) override;
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    bool IsRotated() override { return m_angle != 0.0; }
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    bool CanEditFreely(CVxEventDefine* env) override;
    double GetAngle() override { return m_angle; }
    DPoint* GetDrawPoints() override;
    void UpdateDrawPoints() override;
    int CommitDrawPoints(int rebuild) override;
    void GetFrameCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;

protected:
    // The mirror of the figure, barcode and numbering parts: a half turn mirrored both ways is
    // folded back into no turn and no mirror.
    int FlipWithFold(int horizontal);
    // The turn of the text, barcode, numbering and calendar parts: about centre, or the frame's
    // own centre without one. A part mirrored one way only turns the other way, so that it turns
    // as it is seen; a half turn mirrored both ways is folded back into no turn and no mirror.
    int RotateFrameAboutCentre(CVxEventDefine* env, double degrees, const DPoint* centre);

    // The hit test reads the angle, whether there are draw points and the memo's first entry:
    // they follow the base in this order, in the two cache lines after its first.
    double m_angle = 0.0;

private:
    // The copy of the draw points a resize by that handle gives; false when the handle is not
    // one of the eight.
    bool ResizedDrawPoints(int handle, double dx, double dy, bool creation, DPoint out[2]);
    // The outline of a feedback frame: the box of pts turned back about its centre, then turned
    // by the part's angle.
    void FeedbackFrame(const DPoint pts[2], DPoint out[4]) const;
    bool IsCreationFrame() const;

    std::unique_ptr<DPoint[]> m_drawPoints;
    TurnedCornersMemo m_turnedCorners;

protected:
    short m_flips = 0;
};
