// The stamp: one picture stamped at every point the user clicks with the point tool. It lives
// only while the tool runs: the view draws it (and the picture at the pointer), and when the
// user ends the tool its clone, a group of photo parts, one per point, takes its place. Its
// stored form is the part base alone, so a stamp read back holds no picture: it then draws
// nothing and covers no more than its points.
#pragma once

#include "engine/VxParts.h"
#include "platform/base/WinTypes.h"

#include <memory>

class CVxImageParts;

// The point with each coordinate truncated toward zero (saturating at the 32-bit range).
POINT DPointToPointTrunc(const DPoint& p);

class CZelnarStampParts : public CVxParts {
    DECLARE_SERIAL(CZelnarStampParts)

public:
    CZelnarStampParts();
    ~CZelnarStampParts() override;

    // The picture stamped; the stamp owns it.
    void SetPicture(std::unique_ptr<CVxImageParts> picture);
    const CVxImageParts* GetPicture() const { return m_picture.get(); }
    // One stamp's width and height in 0.1 mm: the picture's pixels halved; 0, 0 without one.
    SIZE GetStampSize() const;
    // The rectangle of the stamp centred (truncated) on p.
    RECT GetStampRect(const DPoint& p) const;

    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    int SetAngle(double /*degrees*/) override { return 0; }
    void SetNaturalSize(const void* /*data*/) override {}
    void FitContentAspect(const void* /*data*/) override {}
    void MoveInPlaceEditor(const void* /*data*/) override {}
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* /*dc*/, const DPoint* /*extra*/) override {}
    // data is the DPoint of the pointer.
    void DrawPreviewAt(CDC* dc, const void* data) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    // A group of photo parts, one per point in order, each with its own copy of the picture;
    // an empty group without points, null without a picture.
    CVxParts* Clone() const override;
    void ResetCreation() override { RemoveLastPoint(1); }

private:
    void DrawAt(CDC* dc, const DPoint& p) const;

    std::unique_ptr<CVxImageParts> m_picture;
};
