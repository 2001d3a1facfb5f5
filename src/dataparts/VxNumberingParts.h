// The numbering part: a frame that prints a serial number, its own value in every label cell,
// formatted by a number format with digit placeholders, prefix, suffix, zero fill and group
// separators, and drawn as text in one font or as one of the barcode kinds.
#pragma once

#include "dataparts/NumberingTextStyle.h"
#include "dataparts/VxBarcodeParts.h"
#include "engine/VxRectParts.h"
#include "platform/base/CSize.h"
#include "platform/base/CString.h"

#include <cstdint>

class CVxNumberingParts : public CVxRectParts {
    DECLARE_SERIAL(CVxNumberingParts)

public:
    CVxNumberingParts();
    CVxNumberingParts(const CVxNumberingParts& other);
    CVxNumberingParts& operator=(const CVxNumberingParts&) = delete;
    ~CVxNumberingParts() override;

    // Formats the decimal value text with formatText into displayText; answers the nominal
    // character count, max(digits, 3) + prefix + suffix.
    int FormatNumber(const CString& value);
    // The text's size in logical units: in the part's font for kind -1, else the barcode's.
    CSize MeasureText(CDC* dc, const CString& text, int spacing);
    // Sets charSpacing and textOffset for the placement.
    void LayoutCharacters(int count, int boxW, int boxH, int textW, int textH);
    void UpdateText(CDC* dc, BOOL fontSizeChanged);
    void UpdateNaturalSize(CDC* dc);
    // Fits font and layout, or the barcode, to a new box size; FALSE when a side is 0.
    BOOL ApplyFrameSize(int keyFlags, CDC* dc, const std::int32_t size[2]);
    // The value text of the label being drawn: the environment's, else the start text.
    CString LabelValue(CDC* dc, CVxEventDefine* env);
    // Of the given number of labels numbered in a row, the first (counted from 0) whose value
    // the barcode kind cannot show, so that it would be left out in print; -1 when every one
    // fits, and always for a number drawn as text.
    int FirstLabelBeyondBarcode(int labels) const;

    void Serialize(CArchive& ar) override;
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    void RestoreStandardRatio() override;
    void SetNaturalSize(const void* data) override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    void BeginHandleDrag(CVxEventDefine* env, UINT keyFlags, int& handle, DPoint& offset,
                         const DPoint& start) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void GetFrameCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    std::int32_t boxWidth = 0;
    std::int32_t boxHeight = 0;
    CString incrementText;
    CString startText;
    CString formatText;
    std::int32_t charSpacing = 0;
    std::int32_t textOffset = 0;
    NumberingTextStyle textStyle;
    CString displayText;
    CVxBarcodeParts barcodePart;
    std::int32_t drawFlipH = 0;
    std::int32_t drawFlipV = 0;
    std::int32_t dragKeyFlags = 0;

private:
    BOOL CreateNumberFont(CFont& font, CDC* dc, int escapement) const;
    void DrawAsText(CDC* dc);
    void DrawAsBarcode(CDC* dc);
    // The display text passes the barcode kind's rule; JAN texts longer than their length are
    // cut to it first.
    bool BarcodeTextFits(CString& text) const;
    void DrawGlyphs(CDC* dc, const char* ch, int length, double x, double y, double w, double h,
                    int descent);
    void FitToScaledBox(CDC* dc, double sx, double sy);
};

// The number of characters of a Shift-JIS text, a lead byte and its trail byte counting one.
int CountCharacters(const CString& text);
