// What the polygon and the curve share: both keep every point in world coordinates with a line,
// arrowheads when open, a fill (a picture fill with its adjustments) when closed, and the
// figure-part mark of the palette's shapes. Scaling, mirroring and turning move the points, and
// their archive forms begin alike. The base has no run-time class of its own: the archive and
// the object list know only the two kinds.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/VxParts.h"
#include "images/ImageAdjustSettings.h"

#include <memory>

class CVxImageItem;

// The render cache's key fields both kinds share.
class CStockParamPointShape : public CStockParam {
public:
    LineAttr line;
    ArrowAttr arrow;
    FillAttr fill;
    const CVxImageItem* picture = nullptr;
    int closed = 0;
    int figurePart = 0;
    std::unique_ptr<ImageAdjustSettings> adjust;
};

class CVxPointShapeParts : public CVxParts {
public:
    ~CVxPointShapeParts() override;

    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    int SetAngle(double /*degrees*/) override { return 0; }
    void Flip(CVxEventDefine* env, int horizontal) override;
    bool CanEditPoints() override { return true; }
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    CVxParts* Clone() const override { return Clone(1); }
    void ResetCreation() override { RemoveLastPoint(1); }
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    // A copy that shares the picture (share set) or holds a clone of it.
    CVxParts* Clone(int share) const;
    void SetFillImage(CVxImageItem* item);
    void ReleaseFillImage();
    CVxImageItem* GetFillImage() const { return m_fillImage; }
    // Sets the points of a new shape of the figure-part palette, open or closed.
    void PlaceFigurePart(const DPoint* pts, int count, int closed);

    LineAttr m_line;
    ArrowAttr m_arrow;
    FillAttr m_fill;
    int m_closed = 0;
    int m_figurePart = 0;
    ImageAdjustSettings m_imageAdjust;
    int m_shadow = 0;
    int m_shadowX = 10;
    int m_shadowY = 10;
    FillAttr m_shadowFill;
    int m_shadowSoft = 0;
    int m_shadowLink = 0;

protected:
    CVxPointShapeParts();
    // A copy without the picture: Clone decides how the picture is shared.
    CVxPointShapeParts(const CVxPointShapeParts& other);

    // The copy of the kind, without its picture.
    virtual CVxPointShapeParts* CopyWithoutPicture() const = 0;
    // The shape through pts (n points) in XOR with the tracking pen.
    virtual void DrawFeedback(CVxEventDefine* env, const DPoint* pts, int n) = 0;

    // The archive form's opening, the same in both kinds: the base part, line, arrowheads,
    // fill, the closed flag and the kind's own word. Reading drops the held picture first.
    void SerializeOpening(CArchive& ar, int& ownWord);
    // What follows the kind's own word: the fill picture, the figure-part mark and the picture
    // adjustments.
    void SerializeFillTail(CArchive& ar);
    // The margin the stroke needs beyond the points: the pen, or on an open shape with
    // arrowheads the arrowheads; at least margin.
    double StrokeExtent(double margin) const;
    void FillKey(CStockParamPointShape& key) const;
    bool KeyMatches(const CStockParamPointShape& key) const;

    CVxImageItem* m_fillImage = nullptr;
};
