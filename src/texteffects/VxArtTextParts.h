// The art text part: one line of art text in a frame, deformed into an envelope or laid along a
// path, optionally extruded. Both effects always exist; the one chosen when the part was made
// is the active one, the only one drawn and stored. The working style is the truth between
// edits and is copied into the active effect after every change.
#pragma once

#include "engine/DPoint.h"
#include "engine/VxRectParts.h"
#include "texteffects/ArtTextStyle.h"
#include "texteffects/Henkei.h"
#include "texteffects/TypeAlign.h"

#include <cstdint>

class CDC;

class CVxArtTextParts : public CVxRectParts {
    DECLARE_SERIAL(CVxArtTextParts)

public:
    // The smallest frame of envelope text, in world units.
    static constexpr double kMinimumEnvelopeSize = 50.0;
    // Drag key flags.
    static constexpr UINT kShiftKey = 4;

    CVxArtTextParts();
    CVxArtTextParts(const CVxArtTextParts& other);
    CVxArtTextParts& operator=(const CVxArtTextParts&) = delete;
    ~CVxArtTextParts() override;

    void Serialize(CArchive& ar) override;
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    void RestoreStandardRatio() override;
    void BeginHandleDrag(CVxEventDefine* env, UINT keyFlags, int& handle, DPoint& offset,
                         const DPoint& start) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    CVxParts* Clone() const override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;
    // The frame takes the content's size from its first corner.
    virtual void InitNewPart();
    // id 1 a face name (const char*), 2 a size in tenths of a point (int16), 3 the bold and
    // italic bits (two int32 values, mask: two int32 flags saying which to apply), 4 the fill
    // colour (COLORREF). 1 for those ids, 0 for any other.
    virtual int ApplyAttribute(CDC* dc, int id, const void* value, const void* mask);

    void SyncStyle();
    // Lays the active effect out from the working style: keeping its shape and size, or afresh
    // at the part's scale.
    void ApplyStyle(CDC* dc, BOOL keepShape);
    DPoint GetContentSize() const;
    void FitFrameToContent(BOOL centred);
    // Measures the working style again; 0 (nothing changed) when its font cannot be made.
    int Remeasure(CDC* dc);
    DPoint GetMinimumSize(CDC* dc) const;
    // Scales the frame for a drag of handle 0..7 by (dx, dy); the factors go to factors.
    void ScaleFrameByHandle(int handle, double dx, double dy, DPoint& factors);
    DRect GetMinimumFrame(CVxEventDefine* env, int handle, const DRect& box);
    // Mirrors the working style's gradient the way the frame is flipped.
    void MirrorGradient();

    BOOL m_envelopeMode = FALSE;
    double m_scale = 0.0;
    ArtTextStyle m_style;
    CTypeAlign m_typeAlign;
    CHenkei m_henkei;
    UINT m_dragKeys = 0;

private:
    DRect FrameBox() const;
    // Steps 3 and 4 of a scale: commit the frame and fit the effect to its new box.
    void FitEffectToFrame(CVxEventDefine* env, double sx, double sy);
};
