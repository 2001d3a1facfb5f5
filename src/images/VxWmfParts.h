// The metafile part: one metafile picture in a turnable frame. It turns the picture with the
// context's world transform, and draws transparency and edge blur through the banded offscreen
// render of the other parts. It cannot be mirrored, and its frame keeps whatever proportions the
// user gave it when the standard-ratio command runs over a selection.
#pragma once

#include "engine/StockParam.h"
#include "engine/VxRectParts.h"

class CWMF;
struct FitAspectRequest;

// What a metafile part was rendered with, beside the engine's snapshots in its render cache.
class CStockParamWmfParts : public CStockParam {
public:
    const CWMF* metafile = nullptr;
};

class CVxWmfParts : public CVxRectParts {
    DECLARE_SERIAL(CVxWmfParts)

public:
    CVxWmfParts() = default;
    // The frame copied and the metafile copied into a new one.
    CVxWmfParts(const CVxWmfParts& other);
    ~CVxWmfParts() override;

    void Serialize(CArchive& ar) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    void RestoreStandardRatio() override;
    // data: a FitAspectRequest.
    void FitContentAspect(const void* data) override;
    bool CanFlip() override { return false; }
    void Flip(CVxEventDefine* /*env*/, int /*horizontal*/) override {}
    bool IsEmpty() override { return m_metafile == nullptr; }
    bool CanRestoreRatio() override { return false; }
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    CVxParts* Clone() const override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;
    // The frame takes the metafile's size in its own units as world units, scaled down into
    // maximum (width, height) when given, and never below 10 units a side.
    virtual void SizeFromImage(const double* maximum);

    void ReleaseMetafile();
    // 1 when the file was loaded; on 0, after telling the user, the part keeps the metafile with
    // its fallback bounds.
    int LoadFile(const char* path);
    CWMF* GetMetafile() const { return m_metafile; }
    // Shows a copy of the other part's metafile in this frame; 0, and nothing changed, when the
    // other has none or it cannot be copied.
    int TakeMetafileFrom(const CVxWmfParts& other);

    // Plays the metafile into (left, top, right, bottom) turned by the part's angle about the
    // rectangle's centre.
    void PlayRotated(CDC* dc, int left, int top, int right, int bottom);

private:
    void DrawRendered(CDC* dc);

    CWMF* m_metafile = nullptr;
};
