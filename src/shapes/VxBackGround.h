// The page background of one label cell: a colour, a hatch, a gradient (optionally in tiles)
// or a picture (fitted, stretched or in tiles, with its adjustments), with an optional frame
// ring along the cell's outline. The parts list keeps it in its background slot and the
// document keeps its rectangle equal to the cell.
#pragma once

#include "engine/VxRectParts.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/GlobalMemory.h"

#include <cstdint>

class CDIB;
class CVxImageItem;
struct DibMaskBlock;
class CStockParamBackgroundParts;

// Stored in files as it stands in memory: every padding byte is a field and stays zero.
struct BackgroundFillBlock {
    std::uint16_t kind; // 0 colour, 1 hatch, 2 gradient, 3 picture
    std::uint16_t padding0;
    std::int32_t hatch;
    COLORREF colour;
    COLORREF colour2;
    std::int32_t gradientKind;
    std::int32_t reserved0;
    double rotation;
    double offsetX;
    double offsetY;
    std::int16_t stopCount;
    std::uint16_t positions[8];
    std::uint16_t padding1;
    COLORREF stopColours[8];
    std::uint16_t flagWord;
    std::uint16_t parameterA;
    std::uint16_t parameterB;
    std::uint8_t reserved1[4];
    std::uint16_t multiplier;
    std::int32_t tiled;
    std::int32_t tilesPerRow; // 1 gives 4, 2 gives 6, other values 2
    std::int32_t brickOffset;
    std::int32_t reserved2;
};
static_assert(sizeof(BackgroundFillBlock) == 128 && offsetof(BackgroundFillBlock, rotation) == 24 &&
              offsetof(BackgroundFillBlock, stopColours) == 68 &&
              offsetof(BackgroundFillBlock, multiplier) == 110 &&
              offsetof(BackgroundFillBlock, tiled) == 112);

struct BackgroundFrameBlock {
    std::int32_t width;
    std::uint16_t kind;
    std::uint16_t padding0;
    std::int32_t hatch;
    COLORREF colour;
    COLORREF colour2;
    std::int32_t gradientKind;
    double rotation;
    double offsetX;
    double offsetY;
    std::int16_t stopCount;
    std::uint16_t positions[8];
    std::uint16_t padding1;
    COLORREF stopColours[8];
    std::uint16_t flagWord;
    std::uint16_t parameterA;
    std::uint16_t parameterB;
    std::uint8_t reserved1[4];
    std::uint16_t multiplier;
};
static_assert(sizeof(BackgroundFrameBlock) == 112 &&
              offsetof(BackgroundFrameBlock, rotation) == 24 &&
              offsetof(BackgroundFrameBlock, stopColours) == 68 &&
              offsetof(BackgroundFrameBlock, multiplier) == 110);

class CVxBackGround : public CVxRectParts {
    DECLARE_SERIAL(CVxBackGround)

public:
    CVxBackGround();
    ~CVxBackGround() override;
    CVxBackGround(const CVxBackGround&) = delete;
    CVxBackGround& operator=(const CVxBackGround&) = delete;

    void Serialize(CArchive& ar) override;
    CVxParts* Clone() const override { return Clone(1); }
    // A copy sharing the pictures by use count (share set) or with its own copies of them.
    CVxParts* Clone(int share) const;

    void ResetAttributes();
    void SetRect(double left, double top, double right, double bottom);
    // Loads a picture file as the background, all else reset; 1 when it was loaded.
    int LoadImageFile(const char* path, int* photoCdResolution = nullptr,
                      int* photoCdFormat = nullptr);
    int SetImageItem(CVxImageItem* item);
    // Takes the packed picture block (with the mask, when given) as the background picture;
    // non-zero when taken (the part then owns the block), 0 when refused (the caller keeps it).
    int SetImageFromSelection(HGLOBAL dib, const DibMaskBlock* mask = nullptr);
    // Draws when visible.
    void Draw(CDC* dc, CVxEventDefine* env, int frameShape, int margin);
    void DrawBackground(CDC* dc, CVxEventDefine* env, const RECT* clip, int frameShape, int margin);
    // The settings pages' view: rect filled white, then the background drawn into rect shrunk
    // by a tenth of its size on each side and clipped to it.
    void DrawPreview(CDC* dc, const RECT& rect, int frameShape);
    // The background drawn into target as a preview: the frame line twice as wide as on paper,
    // so that it shows at a preview's small scale. The preview mark is put back afterwards,
    // also when drawing throws.
    void DrawPreviewInto(CDC* dc, const RECT& target, int frameShape);
    // The adjusted picture follows the picture and its adjustments.
    void RebuildAdjusted();
    std::unique_ptr<CStockParamBackgroundParts> Snapshot() const;

    // The tiles of an area: n rows and columns (one more in the shifted odd rows of bricks).
    static std::vector<RECT> TileRects(const RECT& area, const BackgroundFillBlock& fill);

    BackgroundFillBlock m_fillBlock{};
    ImageAdjustSettings m_adjust;
    CVxImageItem* m_picture = nullptr;
    BackgroundFrameBlock m_frameBlock{};
    CVxImageItem* m_framePicture = nullptr;
    int m_frameOn = 0;
    int m_edgeShape = 3;
    ImageAdjustSettings m_backupAdjust;
    // The placement of the last cut-out, kept while a fit is chosen instead. A record of its
    // own: the adjusted picture's settings above are renewed with every rebuild.
    FramePlacement m_cutOut;
    CDIB* m_adjusted = nullptr;
    int m_previewScale = 0;
    int m_fitMode = 3;

private:
    void ReleasePictures();
    void ReleaseAdjusted();
    void DrawPicture(CDC* dc, const RECT& area, const std::vector<RECT>& tiles, BOOL printing);
    void DrawFrame(CDC* dc, const RECT& area, const RECT* clip, int frameShape, BOOL printing);
};
