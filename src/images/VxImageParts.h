// The picture part: one picture in a turnable, mirrorable frame. It holds the picture through a
// shared image item, the adjustments the user set, an adjusted copy of the picture made from
// them, a drop shadow and a fill that recolours frame pictures. Every change of picture,
// adjustments or fill rebuilds the adjusted copy, so that drawing only ever reads it.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/StockParam.h"
#include "engine/VxRectParts.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/GlobalMemory.h"

#include <cstdint>

class CDIB;
class CScreen;
class CVxImageItem;
struct DibMaskBlock;

// The fill that recolours a frame picture. Copied whole through parameter 61, so its padding
// is explicit and zero.
struct ImageFillBlock {
    // Bit 0: recolour the picture with the fill.
    std::uint16_t flags = 0;
    std::uint16_t padding0 = 0;
    std::uint32_t padding1 = 0;
    FillAttr fill;
};
static_assert(sizeof(ImageFillBlock) == 144 && offsetof(ImageFillBlock, fill) == 8);

// What parameter 61 carries: the fill block and the picture of a picture fill. A set hands the
// picture over to the part, which holds it with use count 1; a get lends the part's own.
struct ImageFillParam {
    ImageFillBlock block;
    CVxImageItem* picture = nullptr;
};

// What a picture part was rendered with, beside the engine's snapshots in its render cache.
class CStockParamImageParts : public CStockParam {
public:
    const CVxImageItem* item = nullptr;
    ImageAdjustSettings settings;
    ImageAdjustSettings applied;
    const CDIB* adjusted = nullptr;
};

class CVxImageParts : public CVxRectParts {
    DECLARE_SERIAL(CVxImageParts)

public:
    CVxImageParts();
    // Copies the frame, both adjustment records, the fill block and the photo layout; the copy
    // holds no picture: Clone decides how pictures are shared.
    CVxImageParts(const CVxImageParts& other);
    ~CVxImageParts() override;

    void Serialize(CArchive& ar) override;
    void RestoreStandardRatio() override;
    // data: a FitAspectRequest.
    void FitContentAspect(const void* data) override;
    bool IsEmpty() override { return m_item == nullptr; }
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override { return Clone(1); }
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;
    // The frame takes the picture's size in pixels as world units, scaled down into maximum
    // (width, height) when given, and never below 10 units a side.
    virtual void SizeFromImage(const double* maximum);
    // A picture placed by a click takes its own size within the size given (two doubles, the
    // cell's), as SizeFromImage.
    void SetNaturalSize(const void* data) override;

    // A copy that shares the pictures (share set, use counts incremented) or holds its own
    // copies of them; null when memory runs out.
    virtual CVxImageParts* Clone(int share) const;

    // --- picture ---
    void ReleaseImages();
    // Fill flags 1 and a solid fill when recolour is set, else flags 0; the default fill
    // record either way and no fill picture.
    void ResetFill(int recolour);
    // 1 when the picture file was loaded; on 0, after telling the user, the caller deletes the
    // part.
    int LoadFile(const char* path, const int* photoCdResolution = nullptr,
                 const int* photoCdFormat = nullptr);
    // Takes the packed DIB (and mask); 0, and the caller still owns them, when it cannot.
    int SetDib(HGLOBAL hDib, const DibMaskBlock* mask = nullptr);
    // A PNG picture from memory, kept as a file with its transparency; 0 when it is not one.
    int SetPngBytes(const BYTE* bytes, size_t size);
    CDIB* GetDib() const;
    // Takes the other part's frame, picture (its own copy) and adjustments, with the tone
    // curve off, as the picker does for a new frame. 0 when the other holds no picture.
    int CopyImageFrom(const CVxImageParts& other);
    // Shows a copy of the other part's picture in this frame with this part's adjustments; 0,
    // and nothing changed, when the other has no picture.
    int TakePictureFrom(const CVxImageParts& other);
    void KeepAdjustSettings() { m_appliedSettings = m_settings; }
    void UpdateAdjustedImage();
    // The picture of a pattern, gradient (or other non-solid) fill at width x height pixels, or
    // null.
    static CDIB* MakeFillImage(const FillAttr& fill, int width, int height);
    // A frame picture recoloured by a fill, as the part shows it: its key-coloured pixels stay,
    // the others take a shade of a solid fill's colour or the fill's picture (fillPicture for a
    // picture fill). A transparent fill leaves every pixel as it is.
    static void RecolourByFill(CDIB& picture, const FillAttr& fill, const CDIB* fillPicture,
                               COLORREF key);

    CVxImageItem* GetImageItem() const { return m_item; }
    CDIB* GetAdjustedImage() const { return m_adjusted; }
    CVxImageItem* GetFillImage() const { return m_fillImage; }

    // --- drawing ---
    // Draws the clone (this part) as the shadow of a part whose picture is picture.
    void RenderShadow(CDC* dc, const PartDrawOptions* options, CDIB* picture);
    // The cached render when it still shows the part at that size, else null.
    CScreen* FindCachedRender(int width, int height);
    int StoreRenderCache(const CScreen& render, int width, int height);
    // margin raised to what the line frame and the shadow reach beyond the frame.
    double GetEffectMargin(double margin);
    // The soft-edge mask fitted into rect (in buffer pixels) and turned by the angle; rect
    // becomes the turned mask's bounds from (0, 0). Takes the mask block; null when it fails.
    static HGLOBAL FitSoftEdgeMask(HGLOBAL mask, RECT& rect, double angle);
    // The rectangle the picture is drawn into: the frame, enlarged so that a frame shape fills
    // it, in whole logical units.
    RECT GetDrawRect() const;

    ImageAdjustSettings m_settings;
    ImageAdjustSettings m_appliedSettings;
    PhotoLayout m_photoLayout;
    ImageFillBlock m_fillBlock;

    // Gives copy this part's pictures: the same ones counted once more with share, else its
    // own copies. The kinds built on this part copy their pictures through it.
    void CopyPicturesInto(CVxImageParts& copy, int share) const;

private:
    void ReleaseAdjusted();
    void NewItem();
    // The picture drawn, and the settings it is drawn with.
    CDIB* DrawnPicture(const ImageAdjustSettings*& settings) const;
    // The direct path into dc: the picture and its line frame.
    void DrawDirect(CDC* dc, CDIB& picture, const ImageAdjustSettings& settings, int printValue,
                    BOOL fillBlack);
    // The transparency render; shadowOf is the drawn part's picture when this is a shadow.
    void DrawRendered(CDC* dc, CDIB& picture, const ImageAdjustSettings& settings, int printValue,
                      CDIB* shadowOf);
    void DrawShadow(CDC* dc, const PartDrawOptions* options, CDIB* picture);
    std::unique_ptr<CStockParam> MakeKey() const;
    bool KeyMatches(const CStockParam* kept) const;

    CVxImageItem* m_item = nullptr;
    CDIB* m_adjusted = nullptr;
    CVxImageItem* m_fillImage = nullptr;
};
