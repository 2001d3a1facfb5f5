// A paper form: the sheet a design is printed on, its size and unit, the printer offset, and how
// the sheet is cut into labels. Kind 0 is plain paper (items are decorations of the paper), kind 1
// a fixed grid (items are label groups), kind 2 free labels (items are single labels); a form
// read with any other kind is refused, one made with it counts as plain.
#pragma once

#include "engine/DRect.h"
#include "platform/base/CString.h"
#include "platform/base/CStringList.h"
#include "platform/base/WinTypes.h"
#include "print/FormDataDeco.h"
#include "print/SheetFormFreeItem.h"
#include "print/SheetFormItem.h"

#include <span>
#include <variant>
#include <vector>

class CArchive;
class CBrush;
class CDC;

using SheetFormEntry = std::variant<FORMDATA_DECO, CSheetFormItem, CSheetFormFreeItem>;

enum SheetFormUnit { kFormUnitMillimetre = 0, kFormUnitInch = 1, kFormUnitTenthMillimetre = 2 };
enum SheetFormKind { kFormKindPlain = 0, kFormKindFixed = 1, kFormKindFree = 2 };
// The user sheet's A1 paper, a class of its own beside the printer's named paper sizes.
constexpr int kPaperClassA1 = 15;

class CSheetForm {
public:
    CSheetForm();
    CSheetForm(const CSheetForm& other) = default;
    CSheetForm& operator=(const CSheetForm& other) = default;

    void CopyFrom(const CSheetForm& other) { *this = other; }
    // Empties every string, zeroes every number and frees the items; the version stays.
    void Clear();
    void ClearItems() { items.clear(); }
    std::vector<SheetFormEntry>& GetItemList() { return items; }
    const std::vector<SheetFormEntry>& GetItemList() const { return items; }

    // Number of labels; columns and rows are written only when columns is given. A fixed grid
    // counts the columns of all groups times the most rows of any group.
    int GetLabelCount(int* columns = nullptr, int* rows = nullptr) const;
    // The rectangle of label index in paper coordinates, bleed included; FALSE (outputs left
    // alone) for a plain form or an index past the last label.
    BOOL GetLabelRect(int index, DRect& rect, int* shape = nullptr) const;

    // Millimetres and inches become tenths of a millimetre; a form in tenths stays as it is.
    void ToTenthMillimetres();
    // Turns the form by 90 degrees.
    void Rotate(BOOL anticlockwise);
    BOOL IsSameProduct(const CSheetForm& other) const;

    void Serialize(CArchive& ar);

    // The text form of the paper-form files. ReadText reads one record from pos on (advancing
    // pos and lineCount past the lines consumed) and sets complete when the record can be
    // taken; it returns 0 when "END" begins what is left or no line was left, else 1. A record
    // that runs into "END" ends there, as at an empty line. A user sheet read from a record the
    // writer would not give back whole keeps that record's lines.
    int ReadText(const CStringList& lines, POSITION& pos, int& lineCount, int& complete);
    // Appends the lines of a user sheet and returns their number; other forms add nothing.
    int WriteText(CStringList& lines) const;
    // As WriteText, but a user sheet unchanged since it was read from a record the writer would
    // not give back whole appends that record as it stood.
    int WriteRecord(CStringList& lines) const;
    // A form of the user's own, the only one written to the user file.
    bool IsUserSheet() const;

    // Previews in a dialog box. The mapping is isotropic, paper centred in the box, logical
    // units the form's own (hundredths for an inch form, so its labels keep their places);
    // offset moves the paper by that many units, exchange lays it the other way round.
    void SetPreviewMapping(CDC* dc, const RECT& box, const double* offset, BOOL exchange) const;
    // Logical (0, 0) becomes the paper's top-left corner.
    void MoveOriginToCorner(CDC* dc) const;
    // Logical units per unit of the form in a preview.
    int PreviewScale() const { return unit == kFormUnitInch ? 100 : 1; }
    // Both draw in the mapping SetPreviewMapping set.
    // Draws the paper and every label with its bleed, centre hole and decorations; a form not
    // drawn as it is is turned first (anticlockwise or not). The marked label is outlined in
    // red; labels whose entry of hatched is non-zero are hatched (the first entry hatches a
    // plain form's decorations).
    void DrawPreview(CDC* dc, BOOL asIs, BOOL innerInsets, BOOL anticlockwise,
                     const int* markedLabel = nullptr, std::span<const int> hatched = {},
                     const COLORREF* paperColor = nullptr) const;
    // Only the cut line of one label, with the context's pen and raster operation.
    void DrawLabelOutline(CDC* dc, BOOL asIs, BOOL anticlockwise, int index) const;
    // One outline in the current pen (logical coordinates, truncated), filled with the brush
    // or hollow.
    static void DrawShape(CDC* dc, const DRect& rect, int shape, CBrush* brush);

    bool IsFixedGrid() const { return kind == kFormKindFixed; }
    bool IsFree() const { return kind == kFormKindFree; }
    bool IsPlain() const { return !IsFixedGrid() && !IsFree(); }
    // The kind is one of the three, and the paper size, the print offset, every label's size,
    // position and hole, and every decoration's corners are numbers a printer and a screen can
    // take, no label's side is longer than the user sheet editor's longest label or the paper's
    // longer side, no label lies farther than the editor places one, and no label's margin is
    // wider than a label sheet (see SheetFormLimits.h).
    bool HasSaneValues() const;

    WORD version = 256;
    CString groupName;
    CString companyName;
    CString productName;
    CString sheetUse;
    CString sheetSurfaces;
    int unit = kFormUnitTenthMillimetre;
    int kind = kFormKindPlain;
    int paperClass = 2;
    int typeExtra = 0;
    double width = 2100.0;
    double height = 2970.0;
    double printOffsetX = 0.0;
    double printOffsetY = 0.0;
    int banner = 0;
    CString mediaTypeE;
    CString mediaTypeC;
    // Entries that do not match the kind are left out of the geometry and the stored forms.
    std::vector<SheetFormEntry> items;
    // The lines of the record a user sheet was read from, as they stood, when it held lines the
    // form does not keep (of another version, values refused, comments); empty otherwise.
    std::vector<CString> recordLines;
};

// The lines of a form file from start up to end as they stand, without the blank lines around
// them.
std::vector<CString> FormRecordLines(const CStringList& lines, POSITION start, POSITION end);

// The name the paper information text shows for a paper class ("ﾌﾘｰ" for any other value).
CString PaperClassName(int paperClass);
