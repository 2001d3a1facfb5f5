// The barcode part: a frame that shows one linear barcode of nine kinds. It keeps the code data
// and the drawing options as texts and flags, measures the symbol those options give (which
// sets its frame), fits bar height, narrow width and text size to a frame the user resized, and
// hands the symbol to the barcode renderer to draw.
#pragma once

#include "dataparts/BarcodeKinds.h"
#include "dataparts/BarcodeParams.h"
#include "engine/VxRectParts.h"
#include "platform/base/CSize.h"
#include "platform/base/CString.h"
#include "platform/gdi/CFont.h"

#include <cstdint>

class CVxBarcodeParts : public CVxRectParts {
    DECLARE_SERIAL(CVxBarcodeParts)

public:
    CVxBarcodeParts();
    CVxBarcodeParts(const CVxBarcodeParts& other);
    CVxBarcodeParts& operator=(const CVxBarcodeParts&) = delete;
    ~CVxBarcodeParts() override;

    // Copies every option of other, the frame excepted; the special codes only for CODE 128.
    void CopyOptions(const CVxBarcodeParts& other);

    // The symbol's size in logical units of dc, taken as 0.1 mm.
    CSize MeasureSize(CDC* dc);
    void UpdateNaturalSize(CDC* dc);
    // Adapts narrow width, bar height and text size so that the symbol fits size (in/out, two
    // int32), stores it as the natural size and sets tooSmall when even the smallest symbol does
    // not fit. Always TRUE.
    BOOL FitToSize(CDC* dc, std::int32_t size[2]);
    // The record handed to the renderer for data.
    BarcodeParams MakeParams(const CString& symbolData) const;
    // Draws the symbol of data with its top-left corner at (left, top), mirrored by the flip
    // bits and turned by the angle in degrees.
    void RenderSymbol(CDC* dc, const CString& symbolData, int left, int top, int flips,
                      double angle);
    // The human-readable text's font (escapement 0).
    BOOL CreateTextFont(CFont& font) const;
    // The number of code-set changes a CODE 128 symbol of the data needs.
    int CountCode128SetChanges();

    void Serialize(CArchive& ar) override;
    // The face and, for CODE 128, the special-code block, as both the barcode and the numbering
    // part store them last. Reading refuses kinds below lowestKind or above GTIN-14 and more
    // than 32 special codes.
    void WriteFaceAndCodes(CArchive& ar) const;
    void ReadFaceAndCodes(CArchive& ar, int lowestKind);
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    void RestoreStandardRatio() override;
    void SetNaturalSize(const void* data) override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void GetFrameCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    std::int32_t naturalWidth = 0;
    std::int32_t naturalHeight = 0;
    std::int32_t kind = kBarcodeJan13;
    CString data;
    CString heightText;
    CString moduleText;
    std::int32_t checkDigit = 1;
    std::int32_t sideMargins = 1;
    std::int32_t showText = 1;
    CString ratioText;
    std::int32_t textSize = 100;
    char faceName[32] = {};
    std::int32_t tooSmall = 0;
    std::int32_t bearerFrame = 0;
    std::int32_t specialCodeCount = 0;
    std::int32_t specialCodes[kMaxSpecialCodes] = {};
    std::int32_t specialCodeIndex = 0;

private:
    enum class Side { width, height };
    void FitByFactors(CDC* dc, double fx, double fy, const std::int32_t target[2]);
    void GrowValueToFit(CDC* dc, double v, int target, CString& field, double highest, Side side);
    BOOL ShrinkValueToFit(CDC* dc, double v, int target, CString& field, double lowest, Side side);
    void ShrinkTextToFit(CDC* dc, int target);
    // Fits the symbol to the old frame size times the factors.
    void FitToScaledFrame(CDC* dc, const DRect& oldBox, double fx, double fy);
};

// The "PrintDirect" value of the profile: element widths snap to printer dots when non-zero.
bool BarcodePrintsDirect();
